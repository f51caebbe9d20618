#pragma once
// The dynamics page (dialog 108), opened by the main view's button 8803:
// for each of the eight outputs the limiter (level, attack, release) and the
// compressor (threshold, ratio, attack, release) with the limiter's transfer
// curve, and the noise gate of the first music input. Every edit goes into
// the model at once (linked outputs follow there; the page shows them);
// the limiter level never lies below the compressor threshold. The
// compressor threshold is kept by the model for the session only: no device
// group carries it, so it is never sent.

#include "controls/FontStatic.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "input/COM_EXT_LIMStatic.h"
#include "pages/NumericField.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

class CKTV_Data;

constexpr UINT IDD_DYNAMICS = 108;
constexpr int DYN_OUTPUTS = 8;

// The seven edit and spin families of an output, in table order.
enum DynFamily {
    DYN_LIMIT_LEVEL,
    DYN_LIMIT_ATTACK,
    DYN_LIMIT_RELEASE,
    DYN_COMP_THRESHOLD,
    DYN_COMP_RATIO,
    DYN_COMP_ATTACK,
    DYN_COMP_RELEASE,
    DYN_FAMILIES
};
// Edit and spin ids are those of the first output; the others follow.
extern const NumericFieldRow DYN_FAMILY_TABLE[DYN_FAMILIES];
// The family and output of an edit or spin id; false for another id.
bool DynControlOf(UINT nID, DynFamily& family, int& nOutput);

constexpr UINT IDC_DYN_GRAPH_FIRST = 2513;
constexpr UINT IDC_DYN_GROUP_FIRST = 5610;
constexpr UINT IDC_NOISE_GATE_EDIT = 2059;
constexpr UINT IDC_NOISE_GATE_SPIN = 2060;
constexpr UINT IDC_DYN_SOURCE_LIST = 2063;
// Hidden lists of outputs 1 to 6: release multiplier and input side.
constexpr UINT IDC_DYN_RELEASE_LIST_FIRST = 5640;
constexpr UINT IDC_DYN_SIDE_LIST_FIRST = 9130;
constexpr int DYN_HIDDEN_LISTS = 6;
// Labels: Level, At.Time, Re.Time of both rows of boxes, Ratio of both,
// Source, NoiseGate.
constexpr int DYN_LABELS = 10;
extern const UINT DYN_LABEL_IDS[DYN_LABELS];

// A spin drawn in the page's colours; it steps as any other.
class CDynSpin : public CNumSpin {
protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

class CCurSYSDlg : public CDialog {
    DECLARE_DYNAMIC(CCurSYSDlg)
public:
    explicit CCurSYSDlg(CWnd* pParent = nullptr);
    ~CCurSYSDlg() override;

    CKTV_Data* m_pKtvData = nullptr;

    CCOM_EXT_LIMStatic m_graph[DYN_OUTPUTS];
    CNumEdit m_edit[DYN_FAMILIES][DYN_OUTPUTS];
    CDynSpin m_spin[DYN_FAMILIES][DYN_OUTPUTS];
    CNumEdit m_editNoiseGate;
    CDynSpin m_spinNoiseGate;
    // Captions only: the page draws the boxes.
    CButton m_group[DYN_OUTPUTS];
    CComboBox m_listSource;
    CComboBox m_listRelease[DYN_HIDDEN_LISTS];
    CComboBox m_listSide[DYN_HIDDEN_LISTS];
    CFontStatic m_label[DYN_LABELS];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The model's value of a family as its spin shows it.
    static int ModelValue(DynFamily family, const CKTV_OutData& output);
    // Spin and edit show v, held to the family's range.
    void ShowValue(DynFamily family, int nOutput, int nValue);
    // Output k's linked outputs show the family's model value; their curves
    // are drawn again when bCurve.
    void RefreshLinked(DynFamily family, int nOutput, bool bCurve);
    void Apply(DynFamily family, int nOutput);

    afx_msg void OnFamilyCommand(UINT nID);
    afx_msg void OnNoiseGate();
    afx_msg void OnReleaseListChange(UINT nID);
    afx_msg void OnSideSelChange(UINT nID);
    afx_msg void OnSourceSelChange();
    afx_msg LRESULT OnKneeMoved(WPARAM wParam, LPARAM lParam);
    // The page's cards and edit wells, under the controls.
    void PaintBackground(CDC& dc, const CRect& rcClient);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()

    CBitmap m_bmpBack;
};
