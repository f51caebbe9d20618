// The output page's language pass: the faces and list texts of its own
// controls and of its children in the interface language.

#include "output/OutputDlg.h"

#include "model/AppGlobals.h"
#include "output/OutputPageSkinIds.h"

namespace {

// Bitmap ids for the language-dependent buttons on this page. FacesOf keeps one instance per
// language, and SetLanguageSkin applies whichever set it returns.
struct PageFaces {
    EqButtonFaces resetEq;
    EqButtonFaces allBypass;
    EqButtonFaces eqMode;
    PairButtonFaces pair;
    UINT nPhase;
};

// Language 1 picks the zh set and 2 the de set; any other value, 0 or out of range, falls to en.
// The sets are function-local statics built on the first call, so the returned reference stays
// valid after the call.
const PageFaces& FacesOf(int nLanguage)
{
    // Reset: normal and hover in both check states.
    static const PageFaces zh{{IDB_RESET_EQ_ZH, IDB_RESET_EQ_HOVER_ZH, IDB_RESET_EQ_ZH, IDB_RESET_EQ_HOVER_ZH},
                              IDB_ALL_BYPASS_ZH, IDB_EQ_MODE_ZH, IDB_PAIR_BUTTON_ZH, IDB_PHASE_ZH};
    static const PageFaces de{{IDB_RESET_EQ, IDB_RESET_EQ_HOVER, IDB_RESET_EQ, IDB_RESET_EQ_HOVER},
                              IDB_ALL_BYPASS, IDB_EQ_MODE_DE, IDB_PAIR_BUTTON_DE, IDB_PHASE};
    static const PageFaces en{{IDB_RESET_EQ, IDB_RESET_EQ_HOVER, IDB_RESET_EQ, IDB_RESET_EQ_HOVER},
                              IDB_ALL_BYPASS, IDB_EQ_MODE_EN, IDB_PAIR_BUTTON_EN, IDB_PHASE};
    return nLanguage == 1 ? zh : nLanguage == 2 ? de : en;
}

void SetXpFaces(CXPButton& button, const EqButtonFaces& f)
{
    // The checked faces fill the first three slots and the unchecked faces the last three, with
    // each state's hover face repeated in its third slot.
    button.SetBitmaps(f.checked, f.checkedHover, f.checkedHover, f.normal, f.hover, f.hover);
}

} // namespace

void COutputDlg::SetLanguageSkin()
{
    // This returns at once unless the master strip, unit selector and distance panel windows all
    // exist, so the language pass may run before they are created.
    SkinMasterPanels();

    const PageFaces& faces = FacesOf(g_nLanguage);
    FillCrossoverLists();
    // The old menu is destroyed first so LoadMenu loads into an empty object. Only language 1 gets
    // the zh menu; German shares the EN one.
    g_menuSpeakerType.DestroyMenu();
    g_menuSpeakerType.LoadMenu(g_nLanguage == 1 ? IDR_SPEAKER_TYPE_ZH : IDR_SPEAKER_TYPE_EN);
    const UINT p = faces.nPhase;
    // The phase faces must be six consecutive resource ids: with nPhase = IDB_PHASE the slots get
    // IDB_PHASE through IDB_PHASE + 5.
    m_btnPhase.SetBitmaps(p, p + 1, p + 2, p + 3, p + 4, p + 5);
    SetXpFaces(m_btnResetEq, faces.resetEq);
    SetXpFaces(m_btnAllBypass, faces.allBypass);
    SetXpFaces(m_btnEqMode, faces.eqMode);
    for (CBitButton& button : m_btnPairLink) {
        const PairButtonFaces& f = faces.pair;
        // The linked face fills the third to fifth slots, and the normal face both the first and
        // the last.
        button.SetBitmaps(f.normal, f.hover, f.linked, f.linked, f.linked, f.normal);
    }
    SkinStripsAndPairPanels();

    // The legend is checked for every language except 0.
    m_btnGainLegend.SetCheck(g_nLanguage != 0);
    for (CNumEdit& edit : m_editDelay)
        edit.RefreshLanguage();
    m_editLevel.RefreshLanguage();
    ShowInputSourcePicture();
    NameStripsAndPairPanels();
}
