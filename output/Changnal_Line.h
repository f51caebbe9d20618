#pragma once
// The curve visibility panel beside the output page's EQ graph: one toggle
// per output. A pressed toggle has the graph draw that output's curve too,
// in its channel colour, so that outputs can be compared while one is
// edited. The panel keeps no data: it sets the output's g_bCurveVisible
// flag and asks its page to refresh.

#include "controls/BitButton.h"
#include "platform/gui/Dialog.h"

constexpr UINT IDD_CURVE_PANEL = 982;
// Toggle of output n (0..9) is control 2847 + n; 2855 and 2856 stay hidden.
constexpr int IDC_CURVE_FIRST = 2847;
constexpr int CURVE_TOGGLES = 10;
constexpr int IDC_CURVE_LAST = IDC_CURVE_FIRST + CURVE_TOGGLES - 1;

// The background (the window shows its top-left 40 x 170), and per output
// n three toggle faces: 984 + 3n unchecked, 985 + 3n hovered, 986 + 3n
// pressed and every checked state.
constexpr UINT IDB_CURVE_PANEL_BACK = 983;
constexpr UINT IDB_CURVE_TOGGLE_FIRST = 984;
constexpr int SKIN_CURVE_PANEL_CX = 46;
constexpr int SKIN_CURVE_PANEL_CY = 222;
constexpr int SKIN_CURVE_TOGGLE_CX = 30;
constexpr int SKIN_CURVE_TOGGLE_CY = 14;
// Where the page puts the panel.
constexpr int CURVE_PANEL_X = 919;
constexpr int CURVE_PANEL_Y = 16;
constexpr int CURVE_PANEL_CX = 40;
constexpr int CURVE_PANEL_CY = 170;

// What the panel asks of its page.
class ICurvePanelOwner {
public:
    // Shows the selected output on the graph again, with every output whose
    // curve is to be visible.
    virtual void RefreshPage() = 0;

protected:
    ~ICurvePanelOwner() = default;
};

class CChangnal_Line : public CDialog {
    DECLARE_DYNAMIC(CChangnal_Line)
public:
    explicit CChangnal_Line(CWnd* pParent = nullptr);
    ~CChangnal_Line() override;
    BOOL Create(CWnd* pParent);

    // Set by the page once it created the panel; not owned.
    ICurvePanelOwner* m_pOwner = nullptr;
    CBitmap m_bmpBack;
    // Element i is control 2856 - i: element 9 toggles output 0.
    CBitButton m_btnCurve[CURVE_TOGGLES];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    // Enter and Esc never close the panel.
    void OnOK() override {}
    void OnCancel() override {}
    afx_msg void OnPaint();
    afx_msg void OnCurveToggle(UINT nID);
    DECLARE_MESSAGE_MAP()
};

// Template 982 and the panel's pictures.
void RegisterCurvePanel();
