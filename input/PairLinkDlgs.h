#pragma once
// Two small questions asked before two channels are linked as a pair: which
// way a left/right pair's data is copied (dialog 369), and which channel of
// CH1/CH2, CH3/CH4 or CH5/CH6 supplies it (dialog 370). Each only keeps the
// choice for its opener; nothing opens them yet.

#include "controls/ButtonRadio.h"
#include "controls/TransparentStatic.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_ALL_LINK = 369;
constexpr UINT IDD_CH_LINK = 370;
constexpr UINT IDC_ALL_LINK_PROMPT = 2754;
constexpr UINT IDC_COPY_RIGHT_TO_LEFT = 2251;
constexpr UINT IDC_COPY_LEFT_TO_RIGHT = 2252;
constexpr UINT IDC_FIRST_CHANNEL = 2259;
constexpr UINT IDC_SECOND_CHANNEL = 2258;

class CAll_Link_Dlg : public CDialog {
    DECLARE_DYNAMIC(CAll_Link_Dlg)
public:
    explicit CAll_Link_Dlg(CWnd* pParent = nullptr);

    CButton m_btnOK;
    CButton m_btnCancel;
    CTransparentStatic m_prompt;
    CButtonRadio m_radioFirst;
    CButtonRadio m_radioSecond;
    // 0: radio 2251, 1: radio 2252.
    int m_nCopyDirection = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnCopyRightToLeft();
    afx_msg void OnCopyLeftToRight();
    DECLARE_MESSAGE_MAP()
};

class CCH_Link_Dlg : public CDialog {
    DECLARE_DYNAMIC(CCH_Link_Dlg)
public:
    explicit CCH_Link_Dlg(CWnd* pParent = nullptr);

    // 0: the pair's first channel (radio 2259), 1: its second (2258).
    int m_nChoice = 0;
    // 0 CH1/CH2, 1 CH3/CH4, 2 CH5/CH6, set by the opener; any other value
    // keeps the template's texts.
    int m_nPair = -1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnFirstChannel();
    afx_msg void OnSecondChannel();
    DECLARE_MESSAGE_MAP()
};

void RegisterPairLinkDialogs();
