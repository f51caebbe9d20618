#pragma once
// The input picker (dialog 653): a picture of the unit's input panel at the
// bottom of the input page, each input a clickable jack. A click tells the
// page (UM_INPUT_PICKED); the page selects and tells the picker which jack
// set to show and which jack to mark. The AUX jacks follow the AUX mode:
// three two-channel jacks (mode 0), four plus two channels (1), six (2).

#include "controls/BtnPng.h"
#include "input/InputPageIds.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/GdiPlus.h"

#include <memory>

class CInMode_Dlg : public CDialog {
    DECLARE_DYNAMIC(CInMode_Dlg)
public:
    explicit CInMode_Dlg(CWnd* pParent = nullptr);
    ~CInMode_Dlg() override;

    void ShowButtonSet();
    void ShowSelection();
    void ReleaseSelection();
    void ReleaseAllButtons();
    void InvalidateButtons();
    void ShowInput0Button(int nCmdShow);
    void ShowInput2Button(int nCmdShow);
    void CaptureBackground(CDC* pPageDC);
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The jack of an input in the AUX mode, 0 where the mode has none.
    static UINT JackOf(int nInput, int nGroup);
    // The input a jack stands for, -1 for another id.
    static int InputOfJack(UINT nID);
    CBtnPng& Jack(UINT nID);

    CWnd* m_pParent = nullptr;
    CBtnPng m_btnJack[11];
    std::unique_ptr<Gdiplus::Bitmap> m_pPanel;
    int m_nPanelHeight = 0;
    int m_nPanelWidth = 0;
    CDC m_dcBackground;
    CBitmap m_bmpBackground;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void CheckJack(int nInput, BOOL bCheck);

    afx_msg void OnPickInput(UINT nID);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()
};

// The Hi-Level source dialog (1030): an empty pop-up the main view carries
// as a member and never opens.
class CHiLevelSourceDlg : public CDialog {
    DECLARE_DYNAMIC(CHiLevelSourceDlg)
public:
    explicit CHiLevelSourceDlg(CWnd* pParent = nullptr);
    BOOL DestroyWindow() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Nothing calls it; it does nothing.
    void SetSourceBitmaps(UINT, UINT, UINT, UINT, UINT, UINT, UINT, UINT) {}

    CBitmap m_bmpSource[8];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
