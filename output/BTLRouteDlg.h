#pragma once
// The pair panel (dialog 958): stands in the place of the right output's
// strip while two neighbouring outputs are linked as a left/right pair and
// shows what the page writes into it: the left output's input mix, level,
// phase and mute, and a delay text. It only displays: its marks, slider and
// link button change nothing, and Enter, Esc and the marks with the ids of
// OK and Cancel close nothing.

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/FontStatic.h"
#include "controls/TransparentStatic.h"
#include "output/OutRoute_Dlg.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

enum : UINT {
    IDC_PAIR_PHASE = 11,
    IDC_PAIR_MUTE = 12,
    IDC_PAIR_LEVEL_SLIDER = 2816,
    IDC_PAIR_LINK = 2844,
    IDC_PAIR_LEVEL_TEXT = 2845,
    IDC_PAIR_DELAY_TEXT = 2846,
    IDC_PAIR_UNIT = 2878,
};

// The input marks and labels in the strip's input order.
struct PairInput {
    UINT nMark;
    UINT nLabel;
};
inline constexpr PairInput PAIR_INPUT_TABLE[STRIP_INPUTS] = {
    {1, 2856},  {2, 2857},  {3, 2858},  {4, 2859},  {5, 2860},   {6, 2861},
    {7, 2862},  {8, 2863},  {9, 2864},  {10, 2865}, {13, 2866},  {14, 2867},
};

class CBTLRouteDlg : public CDialog {
    DECLARE_DYNAMIC(CBTLRouteDlg)
public:
    CBTLRouteDlg();
    ~CBTLRouteDlg() override;

    // A child of the page from template 958 (the page keeps it hidden until
    // its pair is linked).
    BOOL Create(CWnd* pParentWnd);
    // Label texts for g_nLanguage: 1 Chinese, any other English.
    void SetLanguageTexts();

    // Written by the page directly; index = input in the strip's order.
    CBitButton m_btnUnit;
    CFontStatic m_lblInput[STRIP_INPUTS];
    CBitButton m_btnInput[STRIP_INPUTS];
    CTransparentStatic m_txtLevel;
    CTransparentStatic m_txtDelay;
    CBitmapSlider m_sliderLevel;
    CBitButton m_btnPhase;
    CBitButton m_btnMute;
    CBitButton m_btnLink;
    CBitmap m_bmpBackZh;
    CBitmap m_bmpBack;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
