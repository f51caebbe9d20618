// The input page's language skins: the buttons it skins by language take
// Chinese art for Chinese only; the art the refreshes redraw (background,
// name picture, mixer and input buttons) takes it for every language but
// English.

#include "input/InPutDlg.h"

#include "input/InputPageSkinIds.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "pages/EqPageSkinIds.h"

namespace {

// Normal, hover, down, checked normal, checked hover, checked down, then
// the disabled pair.
struct EqFaces {
    UINT ids[6];
    UINT nDisabled;
    UINT nDisabledChecked;
};
constexpr EqFaces RESET_ZH{{7004, 7003, 7003, 7004, 7003, 7003}, IDB_EQ_RESET_OFF_ZH, IDB_EQ_RESET_OFF_ZH + 1};
constexpr EqFaces RESET_EN{{359, 360, 360, 359, 360, 360}, IDB_EQ_RESET_OFF_EN, IDB_EQ_RESET_OFF_EN + 1};
constexpr EqFaces BYPASS_ZH{{7000, 7005, 7005, 7002, 7001, 7001}, IDB_EQ_BYPASS_OFF_ZH, IDB_EQ_BYPASS_OFF_ZH + 1};
constexpr EqFaces BYPASS_EN{{8820, 8821, 8821, 8822, 8823, 8823}, IDB_EQ_BYPASS_OFF_EN, IDB_EQ_BYPASS_OFF_EN + 1};
constexpr EqFaces MODE_ZH{{744, 747, 747, 746, 745, 745}, IDB_EQ_MODE_OFF_ZH[0], IDB_EQ_MODE_OFF_ZH[1]};
constexpr EqFaces MODE_EN{{740, 743, 743, 742, 741, 741}, IDB_EQ_MODE_OFF_EN[0], IDB_EQ_MODE_OFF_EN[1]};

void Skin(CBitButton& button, const EqFaces& f)
{
    button.SetBitmaps(f.ids[0], f.ids[1], f.ids[2], f.ids[3], f.ids[4], f.ids[5]);
    button.SetDisabledBitmaps(f.nDisabled, f.nDisabledChecked);
}

// Normal, hover, then the down face for the other four looks.
void SkinTriple(CBitButton& button, UINT nFirst)
{
    button.SetBitmaps(nFirst, nFirst + 1, nFirst + 2, nFirst + 2, nFirst + 2, nFirst + 2);
}

} // namespace

void CInPutDlg::SetLanguageSkin()
{
    if (!GetSafeHwnd())
        return;
    const BOOL bChinese = g_nLanguage == 1;
    Skin(m_btnEqReset, bChinese ? RESET_ZH : RESET_EN);
    Skin(m_btnEqBypass, bChinese ? BYPASS_ZH : BYPASS_EN);
    Skin(m_btnEqMode, bChinese ? MODE_ZH : MODE_EN);
    for (int g = 0; g < 3; ++g)
        SkinTriple(m_btnAuxMode[g], (bChinese ? IDB_AUX_MODE_ZH : IDB_AUX_MODE_EN) + 3 * static_cast<UINT>(g));
    for (int m = 0; m < 2; ++m)
        SkinTriple(m_btnHiLevelMode[m],
                   (bChinese ? IDB_HILEVEL_MODE_ZH : IDB_HILEVEL_MODE_EN) + 3 * static_cast<UINT>(m));
    SkinInputButtons(bChinese, g_masterSetup[MASTER_SETUP_MIXER_MODE] != 0);
    SkinMixerButton(bChinese);
    m_btnRowCaption.SetCheck(g_nLanguage != 0);
    ShowInputName();
    m_picker.InvalidateButtons();
    Invalidate();
}
