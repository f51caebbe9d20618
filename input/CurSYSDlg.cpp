/*
 * Runs the dynamics page. For each output it binds one edit and one spin per table row, with ids
 * at the row's base plus the output index, and draws a limiter curve. Commands from those ids map
 * back to a row and output through DynControlOf, and Apply writes the spin's value into the
 * output, keeps the limiter level at or above the compressor threshold, and redraws the curves of
 * that output and its linked outputs. A knee drag arrives as UM_LIMIT_KNEE_MOVED and gets the same
 * ordering and link refresh. Painting copies from a cached background bitmap that is rebuilt only
 * when the client size changes.
 */
#include "input/CurSYSDlg.h"

#include "controls/SkinPainters.h"
#include "input/ChildRect.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/Music_InData.h"
#include "pages/PanelSkins.h"
#include "platform/core/Sync.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CCurSYSDlg, CDialog)

const NumericFieldRow DYN_FAMILY_TABLE[DYN_FAMILIES] = {
    {5620, 5650, {NUM_TYPE_DBU, 0.1, 30.0, "", 0, 420}},
    {5630, 5660, {NUM_TYPE_TIME_MS, 0.0, 0.0, "", 0, 206}},
    {5700, 5710, {NUM_TYPE_INT_UNIT, 0.0, 0.0, "ms", 50, 5000}},
    {9500, 9540, {NUM_TYPE_DBU, 0.1, 30.0, "", 0, 360}},
    {9510, 9550, {NUM_TYPE_RATIO, 0.0, 0.0, "", 1, 191}},
    {9520, 9560, {NUM_TYPE_TIME_MS, 0.0, 0.0, "", 0, 206}},
    {9530, 9570, {NUM_TYPE_INT_UNIT, 0.0, 0.0, "ms", 50, 5000}},
};

// Index order matters: OnInitDialog treats the first eight entries as row labels.
const UINT DYN_LABEL_IDS[DYN_LABELS] = {5600, 5601, 5602, 5603, 5604, 5605, 9136, 9137, 2061, 2062};

namespace {

// Shown release = model + 50 ms.
constexpr int RELEASE_SHOWN_OFFSET = 50;
// Noise gate range; the model's value is clamped into 0..100 before the spin shows it.
constexpr int NOISE_GATE_MAX = 100;
constexpr int LABEL_FONT_PX = 15;
constexpr COLORREF CLR_PAGE = RGB(17, 20, 25);
constexpr COLORREF CLR_CAPTION = RGB(190, 200, 212);

LPCTSTR PageTitle(int nLanguage)
{
    // Language 0 gives the English title; any other value gives the other one.
    return nLanguage == 0 ? "System" : "系统";
}

CBrush& PageBrush()
{
    // One brush for the whole process, created on first use and shared by every instance of the
    // page.
    static CBrush s_brush(CLR_PAGE);
    return s_brush;
}

}  // namespace

bool DynControlOf(UINT nID, DynFamily& family, int& nOutput)
{
    // Example: id 9553 falls in the ratio row's spin range 9550..9557, giving that row and output
    // 3. An id in a gap between bases, such as 5640, gives false.
    for (int f = 0; f < DYN_FAMILIES; ++f) {
        for (UINT nBase : {DYN_FAMILY_TABLE[f].nEdit, DYN_FAMILY_TABLE[f].nSpin}) {
            if (nID >= nBase && nID < nBase + DYN_OUTPUTS) {
                family = static_cast<DynFamily>(f);
                nOutput = static_cast<int>(nID - nBase);
                return true;
            }
        }
    }
    return false;
}

BEGIN_MESSAGE_MAP(CDynSpin, CNumSpin)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CDynSpin::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    using namespace skin;
    dc.FillSolidRect(&rc, skin::CLR_PANEL);
    // Two rounded halves, one for each button, each with a chevron. The chevron's half-width is 3
    // px, or a quarter of the width on spins narrower than 12 px.
    const double cx = rc.Width();
    const double half = rc.Height() / 2.0;
    const BoxStyle face{CLR_FACE_TOP, CLR_FACE_BOTTOM, CLR_FACE_BORDER, 1.0, 2.0};
    RoundBox(dc, 0.5, 0.5, cx - 1, half - 1, face);
    RoundBox(dc, 0.5, half + 0.5, cx - 1, half - 1, face);
    const double x = cx / 2.0;
    const double d = std::min(3.0, cx / 4.0);
    Line(dc, x - d, half / 2.0 + d / 2, x, half / 2.0 - d / 2, 1.3, CLR_TEXT);
    Line(dc, x, half / 2.0 - d / 2, x + d, half / 2.0 + d / 2, 1.3, CLR_TEXT);
    Line(dc, x - d, half * 1.5 - d / 2, x, half * 1.5 + d / 2, 1.3, CLR_TEXT);
    Line(dc, x, half * 1.5 + d / 2, x + d, half * 1.5 - d / 2, 1.3, CLR_TEXT);
}

// These three ranges take the edits and spins of every table row for all eight outputs; for
// example, 5620..5667 holds the level and attack edits (5620.., 5630..) and their spins (5650..,
// 5660..). Ids in a range but in no row are dropped by DynControlOf.
BEGIN_MESSAGE_MAP(CCurSYSDlg, CDialog)
    ON_COMMAND_RANGE(5620, 5667, OnFamilyCommand)
    ON_COMMAND_RANGE(5700, 5717, OnFamilyCommand)
    ON_COMMAND_RANGE(9500, 9577, OnFamilyCommand)
    ON_COMMAND(IDC_NOISE_GATE_EDIT, OnNoiseGate)
    ON_COMMAND(IDC_NOISE_GATE_SPIN, OnNoiseGate)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_DYN_RELEASE_LIST_FIRST, IDC_DYN_RELEASE_LIST_FIRST + DYN_HIDDEN_LISTS - 1,
                     OnReleaseListChange)
    ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_DYN_SIDE_LIST_FIRST, IDC_DYN_SIDE_LIST_FIRST + DYN_HIDDEN_LISTS - 1,
                     OnSideSelChange)
    ON_CBN_SELCHANGE(IDC_DYN_SOURCE_LIST, OnSourceSelChange)
    ON_MESSAGE(UM_LIMIT_KNEE_MOVED, OnKneeMoved)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CCurSYSDlg::CCurSYSDlg(CWnd* pParent) : CDialog(IDD_DYNAMICS, pParent) {}

CCurSYSDlg::~CCurSYSDlg() = default;

void CCurSYSDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < DYN_OUTPUTS; ++k) {
        // Control ids follow the table's base + k rule, so the arrays are indexed by row and then
        // output.
        DDX_Control(pDX, static_cast<int>(IDC_DYN_GROUP_FIRST + k), m_group[k]);
        DDX_Control(pDX, static_cast<int>(IDC_DYN_GRAPH_FIRST + k), m_graph[k]);
        for (int f = 0; f < DYN_FAMILIES; ++f) {
            DDX_Control(pDX, static_cast<int>(DYN_FAMILY_TABLE[f].nEdit + k), m_edit[f][k]);
            DDX_Control(pDX, static_cast<int>(DYN_FAMILY_TABLE[f].nSpin + k), m_spin[f][k]);
        }
    }
    DDX_Control(pDX, IDC_NOISE_GATE_EDIT, m_editNoiseGate);
    DDX_Control(pDX, IDC_NOISE_GATE_SPIN, m_spinNoiseGate);
    DDX_Control(pDX, IDC_DYN_SOURCE_LIST, m_listSource);
    for (int k = 0; k < DYN_HIDDEN_LISTS; ++k) {
        DDX_Control(pDX, static_cast<int>(IDC_DYN_RELEASE_LIST_FIRST + k), m_listRelease[k]);
        DDX_Control(pDX, static_cast<int>(IDC_DYN_SIDE_LIST_FIRST + k), m_listSide[k]);
    }
    for (int i = 0; i < DYN_LABELS; ++i)
        DDX_Control(pDX, static_cast<int>(DYN_LABEL_IDS[i]), m_label[i]);
}

BOOL CCurSYSDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    for (int i = 0; i < DYN_LABELS; ++i) {
        m_label[i].SetFontSize(LABEL_FONT_PX);
        m_label[i].SetTextColor(skin::CLR_TEXT_DIM);
        // The row labels stand left; "Source" and "NoiseGate" keep theirs.
        if (i < 8)
            m_label[i].SetAlignLeft(TRUE);
    }
    SetWindowText(PageTitle(g_nLanguage));

    BindNumericField({NUM_TYPE_DBU_OFF_ZERO, 1.0, 120.0, "", 0, NOISE_GATE_MAX, 8}, m_editNoiseGate, m_spinNoiseGate);

    for (int k = 0; k < DYN_OUTPUTS; ++k) {
        for (int f = 0; f < DYN_FAMILIES; ++f)
            BindNumericField(DYN_FAMILY_TABLE[f].field, m_edit[f][k], m_spin[f][k]);
        // The page draws the boxes into its background: a box over the
        // edits would be repainted with every value they show.
        m_group[k].ShowWindow(SW_HIDE);
        // Geometry is taken here, after the template has sized the graph and before SetMode and
        // the first draw.
        m_graph[k].CalcGeometry();
        m_graph[k].SetMode(LIM_MODE_CURVE);
        // A knee drag edits the level as a typed one does.
        m_graph[k].SetThresholdControls(&m_spin[DYN_LIMIT_LEVEL][k], &m_edit[DYN_LIMIT_LEVEL][k]);
    }

    // m_pKtvData must be set before the dialog is created; without it no values are shown and the
    // graphs get no data.
    if (CMusic_InData* pMusic = m_pKtvData ? m_pKtvData->GetMusic(0) : nullptr)
        m_spinNoiseGate.SetPos(std::clamp(pMusic->GetNoiseGate(), 0, NOISE_GATE_MAX));
    for (int k = 0; k < DYN_OUTPUTS; ++k) {
        if (CKTV_OutData* pOutput = m_pKtvData ? m_pKtvData->GetOutput(k) : nullptr)
            for (int f = 0; f < DYN_FAMILIES; ++f)
                ShowValue(static_cast<DynFamily>(f), k, ModelValue(static_cast<DynFamily>(f), *pOutput));
        // The data pointer has to be in place before SelectChannel, which reads output k and draws
        // it.
        m_graph[k].SetOutputs(m_pKtvData);
        m_graph[k].SelectChannel(k);
    }
    return TRUE;
}

int CCurSYSDlg::ModelValue(DynFamily family, const CKTV_OutData& output)
{
    switch (family) {
    case DYN_LIMIT_LEVEL: return output.GetLimitThreshold();
    case DYN_LIMIT_ATTACK: return output.GetLimitAttack();
    // Example: a model release of 0 shows as 50 ms, and 4950 shows as 5000.
    case DYN_LIMIT_RELEASE: return output.GetLimitRelease() + RELEASE_SHOWN_OFFSET;
    case DYN_COMP_THRESHOLD: return output.GetCompThreshold();
    case DYN_COMP_RATIO: return output.GetCompRatio();
    case DYN_COMP_ATTACK: return output.GetCompAttack();
    case DYN_COMP_RELEASE: return output.GetCompRelease() + RELEASE_SHOWN_OFFSET;
    default: return 0;
    }
}

void CCurSYSDlg::ShowValue(DynFamily family, int nOutput, int nValue)
{
    const NumericField& f = DYN_FAMILY_TABLE[family].field;
    // Values from the unit or the defaults outside the range (a ratio of 0)
    // show at the nearest end; nothing writes them back unasked.
    m_spin[family][nOutput].SetPos(std::clamp(nValue, f.nMin, f.nMax));
}

void CCurSYSDlg::RefreshLinked(DynFamily family, int nOutput, bool bCurve)
{
    // A key of 0 means the output is unlinked. Outputs that share a nonzero key only read the
    // model again here; nothing is written to them.
    const int nKey = g_outputLinkKey[nOutput];
    if (nKey == 0 || !m_pKtvData)
        return;
    for (int j = 0; j < DYN_OUTPUTS; ++j) {
        CKTV_OutData* pOther = m_pKtvData->GetOutput(j);
        if (j == nOutput || g_outputLinkKey[j] != nKey || !pOther)
            continue;
        ShowValue(family, j, ModelValue(family, *pOther));
        if (bCurve)
            m_graph[j].Refresh();
    }
}

void CCurSYSDlg::Apply(DynFamily family, int k)
{
    CKTV_OutData* pOutput = m_pKtvData ? m_pKtvData->GetOutput(k) : nullptr;
    if (!pOutput)
        return;
    int v = m_spin[family][k].GetPos();
    // The thresholds stay in order; the correction shows before it applies.
    if (family == DYN_LIMIT_LEVEL && v < pOutput->GetCompThreshold()) {
        // Example: with a compressor threshold of 300 and a level of 250 entered, the spin shows
        // 300 and 300 is what gets applied.
        v = pOutput->GetCompThreshold();
        ShowValue(family, k, v);
    } else if (family == DYN_COMP_THRESHOLD && v > pOutput->GetLimitThreshold()) {
        // In the same way, a compressor threshold above the limiter level is pulled down to the
        // level.
        v = pOutput->GetLimitThreshold();
        ShowValue(family, k, v);
    }
    // Against the value held: one outside the range shows at its nearest
    // end, and entering that shown value must reach the unit.
    if (v != ModelValue(family, *pOutput)) {
        // Every family except release goes in as shown; release takes the 50 ms offset back off,
        // so a shown 5000 writes 4950.
        const auto value = static_cast<short>(v);
        switch (family) {
        case DYN_LIMIT_LEVEL: pOutput->SetLimitThreshold(value); break;
        case DYN_LIMIT_ATTACK: pOutput->SetLimitAttack(value); break;
        case DYN_LIMIT_RELEASE: pOutput->SetLimitRelease(static_cast<short>(v - RELEASE_SHOWN_OFFSET)); break;
        case DYN_COMP_THRESHOLD: pOutput->SetCompThreshold(value); break;
        case DYN_COMP_RATIO: {
            // The ratio is byte 0 of group 34, written into the live image.
            CCriticalSectionGuard guard(g_sendLock);
            pOutput->SetMixOpticalL(static_cast<BYTE>(v));
            break;
        }
        case DYN_COMP_ATTACK: pOutput->SetCompAttack(value); break;
        case DYN_COMP_RELEASE: pOutput->SetCompRelease(static_cast<short>(v - RELEASE_SHOWN_OFFSET)); break;
        default: break;
        }
    }
    // Only these three families change the drawn curve. It is redrawn even when the model already
    // held the value.
    const bool bCurve = family == DYN_LIMIT_LEVEL || family == DYN_COMP_THRESHOLD || family == DYN_COMP_RATIO;
    if (bCurve)
        m_graph[k].Refresh();
    RefreshLinked(family, k, bCurve);
}

void CCurSYSDlg::OnFamilyCommand(UINT nID)
{
    DynFamily family;
    int nOutput = 0;
    // A click into a field enters nothing.
    if (DynControlOf(nID, family, nOutput) && !m_edit[family][nOutput].IsClickNotice())
        Apply(family, nOutput);
}

void CCurSYSDlg::OnNoiseGate()
{
    if (m_editNoiseGate.IsClickNotice())
        return;
    // Only the first music input carries the gate; an unchanged value writes nothing.
    CMusic_InData* pMusic = m_pKtvData ? m_pKtvData->GetMusic(0) : nullptr;
    const int v = m_spinNoiseGate.GetPos();
    if (pMusic && v != pMusic->GetNoiseGate())
        pMusic->SetNoiseGate(v);
}

void CCurSYSDlg::OnReleaseListChange(UINT nID)
{
    // Applies whatever the output's limiter release spin holds; the list's own selection is not
    // read here. The list id's offset from the first list gives the output.
    Apply(DYN_LIMIT_RELEASE, static_cast<int>(nID - IDC_DYN_RELEASE_LIST_FIRST));
}

void CCurSYSDlg::OnSideSelChange(UINT nID)
{
    const int k = static_cast<int>(nID - IDC_DYN_SIDE_LIST_FIRST);
    CKTV_OutData* pOutput = m_pKtvData ? m_pKtvData->GetOutput(k) : nullptr;
    if (!pOutput || k < 0 || k >= DYN_HIDDEN_LISTS)
        return;
    // "L", "R", "L+R": which inputs stay on.
    switch (m_listSide[k].GetCurSel()) {
    case 0:
        pOutput->SetInputLeftOff(FALSE);
        pOutput->SetInputRightOff(TRUE);
        break;
    case 1:
        pOutput->SetInputLeftOff(TRUE);
        pOutput->SetInputRightOff(FALSE);
        break;
    case 2:
        pOutput->SetInputLeftOff(FALSE);
        pOutput->SetInputRightOff(FALSE);
        break;
    default:
        break;
    }
}

void CCurSYSDlg::OnSourceSelChange() {}

LRESULT CCurSYSDlg::OnKneeMoved(WPARAM wParam, LPARAM lParam)
{
    // Graph ids are 2513 + k, so wParam gives the output; ids outside 0..7 are ignored.
    const int k = static_cast<int>(wParam) - static_cast<int>(IDC_DYN_GRAPH_FIRST);
    CKTV_OutData* pOutput = m_pKtvData && k >= 0 && k < DYN_OUTPUTS ? m_pKtvData->GetOutput(k) : nullptr;
    if (!pOutput)
        return 0;
    // Dragged below the compressor threshold: held there, as typed.
    if (lParam < pOutput->GetCompThreshold()) {
        ShowValue(DYN_LIMIT_LEVEL, k, pOutput->GetCompThreshold());
        // The graph has already written lParam; this overwrites it with the compressor threshold
        // and redraws. Example: threshold 300 and the knee dropped at 280 leave the level at 300.
        pOutput->SetLimitThreshold(pOutput->GetCompThreshold());
        m_graph[k].Refresh();
    }
    // Linked outputs refresh whether or not the value was held.
    RefreshLinked(DYN_LIMIT_LEVEL, k, true);
    return 0;
}

BOOL CCurSYSDlg::PreTranslateMessage(MSG* pMsg)
{
    // The focused edit commits; neither key closes the page.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        // Focus moves to the page. Skipping CDialog's handling keeps the dialog manager from
        // turning the key into IDOK or IDCANCEL.
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CCurSYSDlg::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    // The cards and wells are drawn once: a child's change repaints only
    // what lies under it from the picture.
    BITMAP bm{};
    // Rebuilt when missing or when the client size changes. Cards and wells follow the children's
    // positions and visibility only at the moment of a rebuild.
    if (!m_bmpBack.GetSafeHandle() || !m_bmpBack.GetBitmap(&bm) || bm.bmWidth != rcClient.Width() ||
        bm.bmHeight != rcClient.Height()) {
        m_bmpBack.DeleteObject();
        m_bmpBack.CreateCompatibleBitmap(&dc, rcClient.Width(), rcClient.Height());
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* pOld = mem.SelectObject(&m_bmpBack);
        PaintBackground(mem, rcClient);
        mem.SelectObject(pOld);
    }
    // Only what is due: the page is large, a value's change is small.
    const CRect rcPaint(dc.m_ps.rcPaint);
    // An empty update rectangle copies the whole client area.
    const CRect& rc = rcPaint.IsRectEmpty() ? rcClient : rcPaint;
    CDC mem;
    mem.CreateCompatibleDC(&dc);
    CBitmap* pOld = mem.SelectObject(&m_bmpBack);
    dc.BitBlt(rc.left, rc.top, rc.Width(), rc.Height(), &mem, rc.left, rc.top, SRCCOPY);
    mem.SelectObject(pOld);
}

void CCurSYSDlg::PaintBackground(CDC& dc, const CRect& rcClient)
{
    skin::FillRows(dc, rcClient, [&](int y) {
        // A vertical gradient by row; max(1) keeps a zero-height client from dividing by zero.
        return skin::Mix(skin::CLR_BODY_TOP, skin::CLR_BODY_BOTTOM, y / std::max(1.0, double(rcClient.Height())));
    });
    using skin::BoxStyle;
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(CLR_CAPTION);
    for (CButton& group : m_group) {
        if (!group.m_hWnd)
            continue;
        const CRect rc = ChildRectIn(*this, group);
        skin::RoundBox(dc, rc.left + 0.5, rc.top + 0.5, rc.Width() - 1, rc.Height() - 1,
                       BoxStyle{skin::CLR_PANEL, skin::CLR_PANEL, skin::CLR_PANEL_BORDER, 1.0, 5.0, 16});
        // The caption as a group box shows it: "&&" is one "&".
        CString strText;
        group.GetWindowText(strText);
        CFont* pOldFont = dc.SelectObject(group.GetFont());
        // The caption sits 10 px in from the box's left edge, in a band 16 px high that starts 3
        // px below its top.
        CRect rcText(rc.left + 10, rc.top + 3, rc.right - 6, rc.top + 19);
        dc.DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
        dc.SelectObject(pOldFont);
    }
    auto well = [&](CWnd& edit) {
        // Hidden edits get no well; their visibility is read when the background is built.
        if (edit.m_hWnd && (edit.GetStyle() & WS_VISIBLE))
            skin::EditWell(dc, ChildRectIn(*this, edit));
    };
    for (auto& family : m_edit)
        for (CNumEdit& edit : family)
            well(edit);
    well(m_editNoiseGate);
}

BOOL CCurSYSDlg::OnEraseBkgnd(CDC*)
{
    // OnPaint covers every pixel from the bitmap, so skipping the erase avoids a flash of the
    // default colour.
    return TRUE;
}

HBRUSH CCurSYSDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    // That difference is CTLCOLOR_DLG: the page's own background takes the page brush.
    if (nCtlColor == WM_CTLCOLORDLG - WM_CTLCOLORMSGBOX)
        return static_cast<HBRUSH>(PageBrush().GetSafeHandle());
    // The source list sits in a well as the edits do.
    if (pWnd && pWnd->m_hWnd == m_listSource.m_hWnd) {
        // Static, so this brush is created on first use and lives for the rest of the process.
        static CBrush s_brushWell(skin::CLR_WELL);
        pDC->SetTextColor(skin::CLR_TEXT);
        pDC->SetBkColor(skin::CLR_WELL);
        return static_cast<HBRUSH>(s_brushWell.GetSafeHandle());
    }
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
