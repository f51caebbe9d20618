// The output page's set-up: every control of template 136 configured, then
// the child panels created and placed, in the order the page builds itself.

#include "output/OutputDlg.h"

#include "controls/SharedFonts.h"
#include "model/AppGlobals.h"
#include "output/OutputPageLayout.h"
#include "output/OutputPageSkinIds.h"
#include "output/PanelSkinIds.h"
#include "pages/NumericField.h"

#include <algorithm>

namespace {

// Configures the output page's controls in a fixed sequence: the pair-link buttons, the hidden
// level and delay fields, the crossover buttons and their drop lists, and each band column. After
// those come the strips, position buttons, master strip, delay-unit selector, curve panel and
// distance panel. BindNumericField ties each numeric edit to its spin, and to a slider where one
// is given, using the NumericField limits declared here. The crossover drop lists are created
// before FillCrossoverLists fills them. FillCrossoverLists keeps each list's selection index
// across the refill.
constexpr int DELAY_MAX = 960;
// Bounds of the crossover frequency edits, used only by CROSSOVER_FIELD.
constexpr int FREQ_MIN = 20;
constexpr int FREQ_MAX = 20000;
// The band columns: white numbers, the page's own slider pictures.
constexpr EqBandLook BAND_LOOK{0, IDB_BAND_SLIDER_CHANNEL, 0, IDB_BAND_SLIDER_THUMB, IDB_BAND_SLIDER_THUMB_ACTIVE, 0, 4, 4,
                               RGB(255, 255, 255)};

// Delay edits by unit.
constexpr NumericField DELAY_FIELDS[3] = {
    {NUM_TYPE_DELAY_MS, 0.0, 0.0, "MS", 0, DELAY_MAX, 10},
    {NUM_TYPE_DELAY_CM, 0.0, 0.0, "CM", 0, DELAY_MAX, 10},
    {NUM_TYPE_DELAY_INCH, 0.0, 0.0, "INCH", 0, DELAY_MAX, 10},
};
// The HPF and LPF edits share this one description, so their limits cannot differ.
constexpr NumericField CROSSOVER_FIELD{NUM_TYPE_FREQ_HZ, 0.0, 0.0, "", FREQ_MIN, FREQ_MAX, 7};

// Position buttons by id: normal, hover and down images.
struct PositionSkin {
    UINT nID;
    PositionFaces faces;
};
// Several ids share one face triple. InitPositionButtons skips any id whose control is missing or
// is not a CBtnPng.
constexpr PositionSkin POSITION_SKINS[] = {
    {4600, {7123, 7124, 7125}}, {4602, {7123, 7124, 7125}}, {4601, {7120, 7121, 7122}},
    {4605, {7100, 7101, 7102}}, {4616, {7100, 7101, 7102}}, {4604, {7103, 7104, 7105}},
    {4606, {7103, 7104, 7105}}, {4607, {7103, 7104, 7105}}, {4608, {7103, 7104, 7105}},
    {4603, {7106, 7107, 7108}}, {4615, {7106, 7107, 7108}}, {4619, {7106, 7107, 7108}},
    {4611, {7110, 7111, 7112}}, {4618, {7110, 7111, 7112}}, {4610, {7113, 7114, 7115}},
    {4612, {7113, 7114, 7115}}, {4613, {7113, 7114, 7115}}, {4614, {7113, 7114, 7115}},
    {4609, {7116, 7117, 7118}}, {4617, {7116, 7117, 7118}}, {4620, {7116, 7117, 7118}},
    {4621, {585, 586, 587}},    {4623, {582, 583, 584}},    {4622, {588, 589, 590}},
};

} // namespace

void COutputDlg::InitControls()
{
    // The other pair buttons take their faces from the language pass.
    const PairButtonFaces& f = IDB_PAIR_BUTTON_ZH;
    // Only ids 4700 and 4701 get faces here, all from IDB_PAIR_BUTTON_ZH. The linked face fills
    // the third to fifth states, and the normal face fills the last.
    for (UINT nID : {4700u, 4701u})
        PairButton(nID).SetBitmaps(f.normal, f.hover, f.linked, f.linked, f.linked, f.normal);

    // The selected output's level, phase and delay are kept hidden.
    BindNumericField(CHANNEL_LEVEL_FIELD, m_editLevel, m_spinLevel, &m_sliderLevel);
    m_editLevel.SetFont(&g_fontArial14);
    m_sliderLevel.SetBitmapChannel(IDB_LEVEL_CHANNEL, IDB_LEVEL_CHANNEL_ACTIVE, FALSE);
    m_sliderLevel.SetBitmapThumb(IDB_LEVEL_THUMB_PAGE, IDB_LEVEL_THUMB_ACTIVE, TRUE);
    // The slider runs from 0 up to the level field's own maximum, so slider and edit share their
    // upper limit.
    m_sliderLevel.SetRange(0, CHANNEL_LEVEL_FIELD.nMax);
    m_sliderLevel.SetMargin(38, 0, 1, 2);
    m_sliderLevel.EnableMoveNotify(1);
    // u is the unit index in DELAY_FIELDS order: MS, CM, INCH. The spin-button and spin-buddy ids
    // are offset from the MS ids by u, so the CM and INCH ids must follow the MS ids
    // consecutively.
    for (int u = 0; u < 3; ++u) {
        BindNumericField(DELAY_FIELDS[u], m_editDelay[u], m_spinDelay[u]);
        m_spinDelay[u].SetValueType(NUM_SPIN_DELAY);
        m_editDelay[u].SetValue(0);
        m_editDelay[u].SetFont(&g_fontArial14);
        m_editDelay[u].CreateSpinButton(IDC_DELAY_MS_BUTTON + static_cast<UINT>(u));
        m_editDelay[u].GetSpinButton().SetBitmaps(IDB_SPIN_ZONES, IDB_SPIN_ZONES + 1, IDB_SPIN_ZONES + 2,
                                                  IDB_SPIN_ZONES + 3);
        m_editDelay[u].SetSpinBuddy(IDC_DELAY_MS_SPIN + static_cast<UINT>(u), &m_spinDelay[u]);
    }

    // These four buttons are walked twice: bitmaps and move notify are set before the drop lists
    // are created, and fonts only after the lists are filled.
    for (CComBoxBtn* pButton : {&m_btnHpfType, &m_btnHpfSlope, &m_btnLpfType, &m_btnLpfSlope}) {
        pButton->SetBitmaps(IDB_CROSSOVER_BUTTON, IDB_CROSSOVER_BUTTON_HOVER);
        pButton->EnableMoveNotify(TRUE);
    }
    m_btnHpfType.CreateDropList(this, IDC_HPF_TYPE_LIST);
    m_btnHpfSlope.CreateDropList(this, IDC_HPF_SLOPE_LIST);
    m_btnLpfType.CreateDropList(this, IDC_LPF_TYPE_LIST);
    m_btnLpfSlope.CreateDropList(this, IDC_LPF_SLOPE_LIST);
    FillCrossoverLists();
    BindNumericField(CROSSOVER_FIELD, m_editLpf, m_spinLpf);
    m_editLpf.SetFont(&g_fontArial14);
    BindNumericField(CROSSOVER_FIELD, m_editHpf, m_spinHpf);
    m_editHpf.SetFont(&g_fontArial14);
    for (CComBoxBtn* pButton : {&m_btnHpfType, &m_btnHpfSlope, &m_btnLpfType, &m_btnLpfSlope})
        pButton->SetFont(&g_fontArial14);

    for (int i = 0; i < PAGE_BANDS; ++i)
        InitBandControls(i);

    m_btnGainLegend.SetDisabledBitmaps(IDB_LEGEND_DB, IDB_LEGEND_GAIN);
    InitStripsAndPairPanels();
    InitPositionButtons();
    InitMasterStrip();
    InitDelayUnitSelector();
    InitCurvePanel();
    InitDistancePanel();
}

void COutputDlg::InitCurvePanel()
{
    // If creating the curve panel fails, the owner is not set and nothing is placed or shown.
    if (!m_curveDlg.Create(this))
        return;
    m_curveDlg.m_pOwner = this;
    m_curveDlg.MoveWindow(CURVE_PANEL_X, CURVE_PANEL_Y, CURVE_PANEL_CX, CURVE_PANEL_CY);
    m_curveDlg.ShowWindow(SW_SHOW);
}

CBitButton& COutputDlg::PairButton(UINT nID)
{
    const UINT* pEnd = PAIR_BUTTON_IDS + PAIR_BUTTONS;
    const UINT* pFound = std::find(PAIR_BUTTON_IDS, pEnd, nID);
    // An id missing from PAIR_BUTTON_IDS falls back to button 0, so a wrong id reconfigures the
    // first pair button instead of failing.
    return m_btnPairLink[pFound == pEnd ? 0 : pFound - PAIR_BUTTON_IDS];
}

void COutputDlg::InitBandControls(int i)
{
    m_bands.SetupBand(i, BAND_LOOK);
}

void COutputDlg::InitPositionButtons()
{
    for (const PositionSkin& skin : POSITION_SKINS) {
        CWnd* pWnd = GetDlgItem(skin.nID);
        // FromHandlePermanent finds only a CWnd already attached to the handle, and the
        // dynamic_cast rejects any window that is not a CBtnPng. Either miss skips the id.
        auto* pButton = pWnd ? dynamic_cast<CBtnPng*>(CWnd::FromHandlePermanent(pWnd->m_hWnd)) : nullptr;
        if (!pButton)
            continue;
        pButton->SetPngImages(skin.faces.normal, skin.faces.hover, skin.faces.down);
        pButton->SetCheckedPngImages(skin.faces.down, skin.faces.down, skin.faces.down);
    }
    // The centre buttons' template places, where showing them puts them.
    const CRect rcNone;
    for (int i = 0; i < 4; ++i)
        m_rcPosButton[i] = rcNone;
    if (CWnd* pCentreTweeter = GetDlgItem(IDC_POSITION_CENTRE_TWEETER)) {
        pCentreTweeter->GetWindowRect(&m_rcPosButton[0]);
        ScreenToClient(&m_rcPosButton[0]);
    }
    m_rcPosButton[1] = m_rcPosButton[0];
    if (CWnd* pCentreWoofer = GetDlgItem(IDC_POSITION_CENTRE_WOOFER)) {
        pCentreWoofer->GetWindowRect(&m_rcPosButton[2]);
        ScreenToClient(&m_rcPosButton[2]);
    }
    m_rcPosButton[3] = m_rcPosButton[2];
}

void COutputDlg::FillCrossoverLists()
{
    static const LPCTSTR s_familiesZh[] = {"宁克", "贝塞尔", "巴特沃斯"};
    static const LPCTSTR s_families[] = {"Link_Ril", "Bessel", "Butter_W"};
    static const LPCTSTR s_slopes[] = {"12dB/Oct", "18dB/Oct", "24dB/Oct", "30dB/Oct",
                                       "36dB/Oct", "42dB/Oct", "48dB/Oct"};
    const bool bChinese = g_nLanguage == 1;
    for (CComBoxBtn* pButton : {&m_btnHpfType, &m_btnLpfType}) {
        // The selection index is read before ResetContent empties the list and restored
        // afterwards, so a refill in the other language keeps the chosen family.
        const int nSel = pButton->GetCurSel();
        pButton->ResetContent();
        for (LPCTSTR lpsz : bChinese ? s_familiesZh : s_families)
            pButton->AddString(lpsz);
        pButton->SetCurSel(nSel);
    }
    const int nSel = m_btnLpfSlope.GetCurSel();
    m_btnLpfSlope.ResetContent();
    for (LPCTSTR lpsz : s_slopes)
        m_btnLpfSlope.AddString(lpsz);
    // The LPF slope list gets one extra entry after the seven slopes, at index 7. m_btnHpfSlope is
    // not filled in this method; FillSlopeList runs last.
    m_btnLpfSlope.AddString(bChinese ? "关闭" : "OFF");
    m_btnLpfSlope.SetCurSel(nSel);
    FillSlopeList();
}
