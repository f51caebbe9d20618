/*
 * Puts the view's texts, bitmaps and menu labels into the language held in g_nLanguage.
 * SwitchLanguage (which can first flip the value between 0 and 1) and ChooseLanguage (which sets a
 * given value) both call RefreshLanguageTexts and then repaint the whole view; the language menu
 * handlers reach them through these two. RefreshLanguageTexts takes every look from the
 * LanguageSkin of the language, keeps the input source choice across the list refill, and ends by
 * saving the settings, so the language name it stores is persisted.
 */
#include "shell/VelmarView.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "platform/core/CodePage.h"
#include "platform/gui/DialogLanguage.h"
#include "shell/Language.h"

namespace {

// Commands relabeled on every refresh; each one is offered to all three menus, so one list serves
// the preset, settings and language menus.
const UINT s_menuCommands[] = {ID_DEVICE_PRESET_LOAD, ID_DEVICE_PRESET_SAVE, ID_DEVICE_PRESET_DELETE,
                               ID_PRESET_FILE_READ,   ID_ALL_PRESETS_FILE_READ, ID_PRESET_FILE_SAVE,
                               ID_ALL_PRESETS_FILE_SAVE, ID_FIRMWARE_UPDATE, ID_ADVANCED_SETTINGS,
                               ID_FACTORY_RESET,      ID_LANGUAGE_CHINESE,   ID_LANGUAGE_ENGLISH,
                               ID_LANGUAGE_GERMAN,    ID_HELP_FILE,          ID_HELP_VERSION};

// Unpacks a skin's six bitmap ids into SetBitmaps in array order.
void SetBitButton(CBitButton& button, const UINT (&ids)[6])
{
    button.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

void SetXPButton(CXPButton& button, const UINT (&ids)[6])
{
    button.SetBitmaps(ids[0], ids[1], ids[2], ids[3], ids[4], ids[5]);
}

// Relabels the item wherever it sits in the menu's popups.
void SetMenuText(CMenu& menu, UINT nCommand, const CString& strText)
{
    CMenu* pPopup = menu.GetSubMenu(0);
    if (!pPopup)
        return;
    CString strOld;
    if (pPopup->GetMenuString(nCommand, strOld, MF_BYCOMMAND) < 0)
        return;
    // The command id is passed again as the new id, so only the label changes and clicks still
    // reach the same handler.
    pPopup->ModifyMenu(nCommand, MF_BYCOMMAND | MF_STRING, nCommand, strText);
}

// Erased as well: a page or control repainted without its background would
// show the form's picture through it.
void RepaintAll(CWnd& view)
{
    // RDW_ALLCHILDREN takes the redraw down into every child, so buttons given new bitmaps show
    // them at once.
    view.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

}  // namespace

void CVelmarView::SwitchLanguage(BOOL bToggle)
{
    // Any value other than 0 becomes 0: 1 gives 0, and 2 also gives 0.
    if (bToggle)
        g_nLanguage = g_nLanguage == 0 ? 1 : 0;
    RefreshLanguageTexts();
    RepaintAll(*this);
}

void CVelmarView::RefreshLanguageTexts()
{
    m_btnOutputPage.ShowWindow(SW_HIDE);
    m_btnInputPage.ShowWindow(SW_HIDE);
    m_btnThirdPage.ShowWindow(SW_HIDE);
    m_linkStatus.ShowWindow(SW_HIDE);

    // The file dialogs speak the program's language too.
    AfxSetToolkitDialogLanguage(static_cast<LANGID>(g_nLanguage == LANGUAGE_CHINESE  ? LCID_CHINESE_PRC
                                                    : g_nLanguage == LANGUAGE_GERMAN ? LCID_GERMAN
                                                                       : LCID_ENGLISH_US));

    const LanguageSkin& skin = SkinOfLanguage(g_nLanguage);
    SetBitButton(m_btnInputMix, skin.inputMix);
    // Set before SaveDspMcuSettings at the end, which writes it as the stored language name.
    g_strLanguageName = skin.name;
    SetBitButton(m_btnOutputPage, skin.pageOutput);
    SetBitButton(m_btnInputPage, skin.pageInput);
    SetBitButton(m_btnThirdPage, skin.pageThird);
    SetXPButton(m_btnLanguage, skin.language);

    // The old selection is read before ResetContent clears it; the item for the device's source
    // setting wins, and the old index is kept only when InputSourceItemOf gives a negative result.
    const int nSel = m_btnInputSource.GetCurSel();
    m_btnInputSource.ResetContent();
    for (LPCTSTR lpszSource : skin.sources)
        m_btnInputSource.AddString(lpszSource);
    const int nItem = InputSourceItemOf(g_inputSetup[INPUT_SETUP_SOURCE]);
    m_btnInputSource.SetCurSel(nItem >= 0 ? nItem : nSel);

    SetXPButton(m_btnPresetMenu, skin.presetMenu);
    SetXPButton(m_btnMenu, skin.settingsMenu);
    const BOOL bConnected = g_bDeviceConnected != 0;
    SetXPButton(m_btnConnect, bConnected ? skin.connectOn : skin.connectOff);
    m_linkStatus.SetText(bConnected ? skin.statusOn : skin.statusOff);

    for (UINT nCommand : s_menuCommands) {
        const CString strText = MenuItemText(nCommand, g_nLanguage, g_nSystemLcid);
        SetMenuText(m_menuPreset, nCommand, strText);
        SetMenuText(m_menuSettings, nCommand, strText);
        SetMenuText(m_menuLanguage, nCommand, strText);
    }

    // While connected on preset 0, the text already on the name button is rewritten for the new
    // language by ConvertCustomName.
    if (bConnected && GetCurrentPreset() == 0) {
        CString strShown;
        m_btnPresetName.GetWindowText(strShown);
        m_btnPresetName.SetWindowText(ConvertCustomName(strShown, g_nLanguage));
    }

    SaveDspMcuSettings();
    m_outputDlg.SetLanguageSkin();
}

void CVelmarView::OnLanguageButton()
{
    CMenu* pPopup = m_menuLanguage.GetSubMenu(0);
    if (!pPopup)
        return;
    // The first three positions are enabled by position, whatever commands sit there.
    for (UINT nPos = 0; nPos < 3; ++nPos)
        pPopup->EnableMenuItem(nPos, MF_BYPOSITION | MF_ENABLED);
    TrackButtonMenu(m_menuLanguage, m_btnLanguage, TPM_RIGHTBUTTON);
}

void CVelmarView::ChooseLanguage(int nLanguage)
{
    g_nLanguage = nLanguage;
    RefreshLanguageTexts();
    RepaintAll(*this);
}

void CVelmarView::OnLanguageReapply()
{
    // Reapplies the present language without flipping it.
    SwitchLanguage(FALSE);
}

void CVelmarView::OnLanguageChinese()
{
    ChooseLanguage(LANGUAGE_CHINESE);
}

void CVelmarView::OnLanguageEnglish()
{
    ChooseLanguage(LANGUAGE_ENGLISH);
}

void CVelmarView::OnLanguageGerman()
{
    ChooseLanguage(LANGUAGE_GERMAN);
}
