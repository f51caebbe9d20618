#pragma once
// The input-mix page (dialog 1014), run modally by the main view: the level
// of each of the twelve sources in each of the eight outputs, one level
// panel per output with the source names at the left and a highlight frame
// around the panel last used. While an output pair is linked the right
// output's panel gives way to a pair panel that shows the left one's levels.
// The panels write the outputs; the page passes each change on to the view
// (UM_MIX_CELL_CHANGED) and sends nothing itself.

#include "controls/FontStatic.h"
#include "input/RouteMixCom.h"
#include "pages/BTLMixRoute.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

class CKTV_Data;

constexpr UINT IDD_INPUT_MIX_PAGE = 1014;
constexpr int MIX_PANELS = 8;
constexpr int MIX_PAIR_PANELS = 4;

// The page's labels of row r (1..12): the source's name and the speaker
// position under it.
constexpr UINT IDC_MIX_SOURCE_NAME_FIRST = 2854;
constexpr UINT IDC_MIX_POSITION_FIRST = 2869;

// Where level panel i (0..7) lies on the page, in pixels.
CRect MixPanelRect(int nPanel);
// The highlight frame of panel i: a pixel around it, its caption included.
CRect MixFrameRect(int nPanel);
// The speaker-position hint of row r (1..12) in a language; Chinese has none.
LPCTSTR MixPositionHint(int nRow, int nLanguage);

class CMixInPutCom : public CDialog {
    DECLARE_DYNAMIC(CMixInPutCom)
public:
    CMixInPutCom();
    ~CMixInPutCom() override;

    // The sliders of every panel and pair panel draw nothing until given
    // their art again.
    void ReleasePanelBitmaps();

    // Set by the view before each run.
    CWnd* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;

    CFontStatic m_lblSource[MIX_ROWS];
    CFontStatic m_lblPosition[MIX_ROWS];
    CBitmap m_bmpBack;
    CRouteMixCom m_mixPanel[MIX_PANELS];
    int m_nFramePanel = 0;
    int m_nFocusPanel = 0;
    CRect m_rcFrame[MIX_PANELS];
    CBTLMixRoute m_pairPanel[MIX_PAIR_PANELS];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void CreatePanels();
    void CreatePairPanels();
    void ShowLabels();

    afx_msg LRESULT OnMixCellEdited(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnPanelFocus(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CFont m_fontPage;
    // The pair panels' levels, as the level panels show theirs.
    CFont m_fontPairValue;
};
