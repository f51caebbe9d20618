// The output page's side of its master level strip, delay-unit selector
// and speaker distance panel: set-up, language, refresh, and the two
// messages the strip and the selector post.

#include "output/OutputDlg.h"

#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "output/OutputView.h"
#include "output/PanelSkinIds.h"

namespace {

// FillUnits adds these texts in the order ms, cm, inch, so list indices 0, 1 and 2 mean the same
// unit in every language.
struct UnitTexts {
    LPCTSTR ms, cm, inch;
};

const UnitTexts& UnitTextsOf(int nLanguage)
{
    static const UnitTexts zh{"毫秒", "厘米", "英寸"};
    static const UnitTexts other{"Millisecond", "Centimeter", "Inch"};
    // Language 1 gets the Chinese texts; every other value gets the English ones.
    return nLanguage == 1 ? zh : other;
}

void FillUnits(CGainDlg& strip, const UnitTexts& texts)
{
    // The list is emptied first, so refilling it after a language change does not append a second
    // set.
    strip.ResetUnits();
    for (LPCTSTR lpsz : {texts.ms, texts.cm, texts.inch})
        strip.AddUnit(lpsz);
}

} // namespace

void COutputDlg::InitMasterStrip()
{
    // The strip starts with the zh background and zh unit texts. SkinMasterPanels later switches
    // both to g_nLanguage.
    m_gainDlg.SetBackground(IDB_MASTER_BACK_ZH);
    if (!m_gainDlg.Create(this))
        return;
    m_gainDlg.SetUnitButtonBitmaps(IDB_MASTER_UNIT, IDB_MASTER_UNIT_HOVER);
    FillUnits(m_gainDlg, UnitTextsOf(1));
    // This reapplies m_nUnitSel, the selection SkinMasterPanels saved.
    m_gainDlg.SetUnitSel(m_nUnitSel);
    m_gainDlg.SetSliderChannel(IDB_MASTER_SLIDER);
    m_gainDlg.SetSliderThumb(IDB_LEVEL_THUMB, IDB_LEVEL_THUMB_ACTIVE);
    m_gainDlg.SetSliderRange(0, MASTER_LEVEL_MAX, FALSE);
    m_gainDlg.m_nSpare = 0;
    m_gainDlg.MoveWindow(970, 16, SKIN_MASTER_CX, SKIN_MASTER_CY);
    m_gainDlg.ShowWindow(SW_SHOW);
    m_gainDlg.m_pPage = this;
}

void COutputDlg::InitDelayUnitSelector()
{
    if (!m_delayUnitDlg.Create(this))
        return;
    m_delayUnitDlg.MoveWindow(1070, 340, SKIN_UNIT_SELECTOR_CX, SKIN_UNIT_SELECTOR_CY);
    // The selector starts with the cm button checked.
    m_delayUnitDlg.m_btnCm.SetCheck(TRUE);
    m_delayUnitDlg.ShowWindow(SW_SHOW);
}

void COutputDlg::InitDistancePanel()
{
    if (!m_carDlg.Create(this))
        return;
    m_carDlg.m_pPage = this;
    m_carDlg.MoveWindow(998, 389, SKIN_CAR_CX, SKIN_CAR_CY);
    m_carDlg.ShowWindow(SW_SHOW);
}

void COutputDlg::SkinMasterPanels()
{
    // All three child windows must exist, because each one is reskinned below.
    if (!m_gainDlg.GetSafeHwnd() || !m_delayUnitDlg.GetSafeHwnd() || !m_carDlg.GetSafeHwnd())
        return;
    m_gainDlg.RefreshEditLanguage();
    m_carDlg.SetLanguageSkin();
    m_gainDlg.m_btnMute.SetBitmaps(IDB_MASTER_ON, IDB_MASTER_ON_HOVER, IDB_MASTER_MUTED, IDB_MASTER_MUTED,
                                   IDB_MASTER_MUTED_HOVER, IDB_MASTER_ON);

    const bool bChinese = g_nLanguage == 1;
    const std::pair<CBitButton*, UnitFaceIds> units[] = {
        {&m_delayUnitDlg.m_btnCm, bChinese ? IDB_UNIT_CM_ZH : IDB_UNIT_CM},
        {&m_delayUnitDlg.m_btnMs, bChinese ? IDB_UNIT_MS_ZH : IDB_UNIT_MS},
        {&m_delayUnitDlg.m_btnInch, bChinese ? IDB_UNIT_INCH_ZH : IDB_UNIT_INCH},
    };
    for (const auto& [pButton, ids] : units)
        pButton->SetBitmaps(ids.normal, ids.hover, ids.down, ids.down, ids.down, ids.down);

    // ResetUnits drops the selection, so it is read before the refill and put back afterwards. The
    // index stays valid because every language has the same three entries.
    m_nUnitSel = m_gainDlg.GetUnitSel();
    FillUnits(m_gainDlg, UnitTextsOf(g_nLanguage));
    m_gainDlg.SetUnitSel(m_nUnitSel);
    m_gainDlg.SetBackground(bChinese ? IDB_MASTER_BACK_ZH : IDB_MASTER_BACK);
}

void COutputDlg::RefreshMasterStrip()
{
    if (!m_gainDlg.GetSafeHwnd() || !m_delayUnitDlg.GetSafeHwnd())
        return;
    // The level is set before the unit sync, whose posted message arrives later.
    m_gainDlg.SetLevel(g_nMasterLevel);
    // Posts the stored unit, which reaches the distance panel after the
    // rest of the refresh.
    m_delayUnitDlg.SyncFromFlags();
}

void COutputDlg::RefreshDistancePanel()
{
    if (!m_carDlg.GetSafeHwnd())
        return;
    m_carDlg.m_pData = m_pData;
    m_carDlg.LoadFromDelays();
}

LRESULT COutputDlg::OnMasterLevelChanged(WPARAM, LPARAM)
{
    // The slider holds the level whichever control moved it.
    const int nLevel = m_gainDlg.GetLevel();
    // An unchanged level takes no lock and marks nothing dirty.
    if (nLevel == g_nMasterLevel)
        return 0;
    {
        // The worker copies the master setup into its frame.
        CCriticalSectionGuard guard(g_sendLock);
        g_nMasterLevel = nLevel;
        // Any level change switches the master on and unchecks the mute button.
        if (g_bMasterOn == 0)
            g_bMasterOn = 1;
    }
    if (m_gainDlg.m_btnMute.GetCheck())
        m_gainDlg.m_btnMute.SetCheck(FALSE);
    if (g_pOutputView)
        g_pOutputView->SetMasterSetupDirty(TRUE);
    return 0;
}

LRESULT COutputDlg::OnDelayUnitSelected(WPARAM, LPARAM lParam)
{
    // lParam carries the selector's unit mode straight to the distance panel.
    m_carDlg.SetUnitMode(static_cast<int>(lParam));
    return 0;
}
