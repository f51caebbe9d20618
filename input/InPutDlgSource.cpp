// What the input page chooses: the selected input (its buttons and the
// picker), the AUX mode, the Hi.Level mode and the mixer source. The page
// writes the input-setup and master-setup bytes under the send lock
// together with their send, so the worker never copies half a change.

#include "input/InPutDlg.h"

#include "input/InputPageSkinIds.h"
#include "input/InputView.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/Music_InData.h"
#include "platform/core/PostedMessages.h"
#include "platform/core/Sync.h"

namespace {

// Only inputs 0 to 5 have a button in m_btnInput; the handlers test an index with this before
// touching that array, so -1 or a larger value never reaches it.
bool IsInput(int n)
{
    return n >= 0 && n <= 5;
}

// A nonzero master-setup mixer byte means mixing is on: the input buttons take their mixed checked
// art and the EQ controls are disabled.
bool MixerFlag()
{
    return g_masterSetup[MASTER_SETUP_MIXER_MODE] != 0;
}

// Menu texts of sources 0, 1, 2 and 6; AUX1..AUX3 keep theirs.
struct SourceText {
    UINT nID;
    LPCTSTR lpszZh;
    LPCTSTR lpszEn;
};
constexpr SourceText SOURCE_TEXTS[4] = {
    {174, "数字", "S/PDIF"}, {175, "高电平", "Hi.Level"}, {176, "蓝牙", "Phone"}, {180, "关闭", "OFF"}};

} // namespace

// Asks the view to send one system item; with no view attached nothing is sent, though the
// caller's byte changes stay. Callers hold g_sendLock around this call so the bytes and their send
// form one change.
void CInPutDlg::SendSetup(int nItem)
{
    if (m_pView)
        m_pView->SendCommand(nItem, 0);
}

void CInPutDlg::OnInputButton(UINT nID)
{
    // Buttons are numbered from IDC_IN_INPUT0, so button 3963 chooses input 3.
    ChooseInput(static_cast<int>(nID - IDC_IN_INPUT0), FALSE);
}

LRESULT CInPutDlg::OnInputPicked(WPARAM, LPARAM lParam)
{
    // The picker posts the chosen input in lParam.
    ChooseInput(static_cast<int>(lParam), TRUE);
    return 0;
}

void CInPutDlg::ChooseInput(int nInput, BOOL bFromPicker)
{
    if (!IsInput(nInput))
        return;
    // Runs before g_nSelectedInput changes, so mixing is switched off and the other page is told
    // the old input even when the same input is chosen again.
    NotifyInputChanged();
    const bool bSame = nInput == g_nSelectedInput;
    // The picker sends and shows the selected input again; its button does not.
    if (bSame && !bFromPicker)
        return;
    // The old button is unchecked only when the input really changes; a repeat from the picker
    // keeps it checked, and ShowInput checks the selected button again anyway.
    if (!bSame && IsInput(g_nSelectedInput))
        m_btnInput[g_nSelectedInput].SetCheck(FALSE);
    // Uses the current group; choosing an input never changes the group.
    SelectSourceRow(nInput, g_nInputGroup);
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_nSelectedInput = nInput;
        g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(nInput);
        SendSetup(SYS_INPUT_SETUP);
    }
    ShowInput(bFromPicker);
    PumpViewMessages();
}

void CInPutDlg::NotifyInputChanged()
{
    // The level-and-delay page follows; this page has done its own part.
    if (g_pChannelDlg && g_pChannelDlg != this && g_pChannelDlg->GetSafeHwnd())
        g_pChannelDlg->PostMessage(UM_INPUT_CHANGED, MixerFlag() ? 1 : 0, g_nSelectedInput);
    // Runs only while mixing is on: clears the byte and sends the master setup under the lock,
    // then unchecks the mixer button and restores the unmixed look.
    if (!MixerFlag())
        return;
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_masterSetup[MASTER_SETUP_MIXER_MODE] = 0;
        SendSetup(SYS_MASTER_SETUP);
    }
    m_btnMixer.SetCheck(FALSE);
    UpdateInputButtonsLook();
}

// Receives UM_INPUT_CHANGED: wParam nonzero means the sender switched mixing off, and lParam is
// the input selected before the sender's change. For example, lParam 2 with g_nSelectedInput now 4
// unchecks button 2 and shows input 4; equal values redraw nothing.
LRESULT CInPutDlg::OnInputChanged(WPARAM wParam, LPARAM lParam)
{
    if (wParam) {
        m_btnMixer.SetCheck(FALSE);
        UpdateInputButtonsLook();
    }
    const int nBefore = static_cast<int>(lParam);
    if (nBefore != g_nSelectedInput) {
        if (IsInput(nBefore))
            m_btnInput[nBefore].SetCheck(FALSE);
        ShowInput(FALSE);
    }
    return 0;
}

LRESULT CInPutDlg::OnSelectInput(WPARAM, LPARAM lParam)
{
    // lParam carries the input to show.
    ShowInputIndex(static_cast<int>(lParam));
    return 0;
}

void CInPutDlg::ShowInputIndex(int nInput)
{
    // Skips an invalid input, the one already selected, or a current selection outside 0 to 6. The
    // selection is set under the lock but nothing is sent and the mixer is left alone.
    if (!IsInput(nInput) || nInput == g_nSelectedInput || g_nSelectedInput < 0 || g_nSelectedInput > 6)
        return;
    if (IsInput(g_nSelectedInput))
        m_btnInput[g_nSelectedInput].SetCheck(FALSE);
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_nSelectedInput = nInput;
        g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(nInput);
    }
    ShowInput(FALSE);
}

// The argument takes no part in the redraw. All AUX group buttons are released, then the group
// decides which input buttons hide and which group button is checked; a group outside 0 to 2 hides
// nothing and checks no group button.
void CInPutDlg::ShowInput(BOOL)
{
    if (!GetSafeHwnd())
        return;
    ShowInputName();
    ReleaseGroupButtons();
    m_picker.ShowButtonSet();
    switch (g_nInputGroup) {
    case 0:
        m_btnAuxMode[0].SetCheck(TRUE);
        break;
    case 1:
        m_btnInput[5].ShowWindow(SW_HIDE);
        m_btnAuxMode[1].SetCheck(TRUE);
        break;
    case 2:
        m_btnInput[4].ShowWindow(SW_HIDE);
        m_btnInput[5].ShowWindow(SW_HIDE);
        m_btnAuxMode[2].SetCheck(TRUE);
        break;
    default:
        break;
    }
    m_picker.ShowSelection();
    if (IsInput(g_nSelectedInput))
        m_btnInput[g_nSelectedInput].SetCheck(TRUE);
    RefreshInput();
}

void CInPutDlg::OnAuxMode(UINT nID)
{
    // Group buttons are numbered from IDC_IN_AUX_MODE0, so 3956, 3957 and 3958 are groups 0, 1 and
    // 2.
    SetInputGroup(static_cast<int>(nID - IDC_IN_AUX_MODE0));
}

void CInPutDlg::ShowHiddenAuxButtons(int nFromGroup)
{
    // Shows again what ShowInput hid for the group being left: leaving group 1 shows input 5,
    // leaving group 2 shows inputs 4 and 5.
    if (nFromGroup >= 1)
        m_btnInput[5].ShowWindow(SW_SHOW);
    if (nFromGroup == 2)
        m_btnInput[4].ShowWindow(SW_SHOW);
}

void CInPutDlg::SetInputGroup(int nGroup)
{
    if (nGroup < 0 || nGroup > 2)
        return;
    NotifyInputChanged();
    // Choosing the current group only switches mixing off.
    if (nGroup == g_nInputGroup)
        return;
    // Must run before g_nInputGroup changes, since it reads the group being left.
    ShowHiddenAuxButtons(g_nInputGroup);
    g_nInputGroup = nGroup;
    ReleaseGroupButtons();
    int nInput = g_nSelectedInput;
    // Group 1 has no input 5 and group 2 neither 4 nor 5, so a selection that would be hidden
    // moves to input 3; input 5 chosen in group 2 becomes 3.
    if ((nGroup == 1 && nInput == 5) || (nGroup == 2 && (nInput == 4 || nInput == 5)))
        nInput = 3;
    if (IsInput(g_nSelectedInput))
        m_btnInput[g_nSelectedInput].SetCheck(FALSE);
    SelectSourceRow(nInput, nGroup);
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_nSelectedInput = nInput;
        g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(nInput);
        g_inputSetup[INPUT_SETUP_AUX_MODE] = static_cast<BYTE>(nGroup);
        // Source and AUX mode bytes travel together in one send.
        SendSetup(SYS_INPUT_SETUP);
    }
    ShowInput(TRUE);
    PumpViewMessages();
}

void CInPutDlg::SetInputAndGroup(int nGroup, int nInput)
{
    // Takes the pair as given: the input is not moved to fit the group, and the mixer byte is not
    // touched.
    if (nGroup < 0 || nGroup > 2 || !IsInput(nInput))
        return;
    {
        CCriticalSectionGuard guard(g_sendLock);
        g_nInputGroup = nGroup;
        g_nSelectedInput = nInput;
        g_inputSetup[INPUT_SETUP_AUX_MODE] = static_cast<BYTE>(nGroup);
        g_inputSetup[INPUT_SETUP_SOURCE] = static_cast<BYTE>(nInput);
        SendSetup(SYS_INPUT_SETUP);
    }
    ShowInput(TRUE);
}

void CInPutDlg::ReleaseGroupButtons()
{
    for (CBitButton& button : m_btnAuxMode)
        button.SetCheck(FALSE);
}

void CInPutDlg::OnMixerButton()
{
    CMenu* pPopup = m_menuSource.GetSubMenu(0);
    if (!pPopup)
        return;
    // Item texts are set again on every open, so a language change shows at the next click.
    for (const SourceText& t : SOURCE_TEXTS)
        pPopup->ModifyMenu(t.nID, MF_BYCOMMAND | MF_STRING, t.nID, g_nLanguage != 0 ? t.lpszZh : t.lpszEn);
    // Unavailable sources cannot be chosen, though they keep their look.
    for (int s = 0; s <= 6; ++s)
        pPopup->EnableMenuItem(static_cast<UINT>(s),
                               MF_BYPOSITION | (g_inputSourceTable.m_bAvailable[s] ? MF_ENABLED : MF_DISABLED));
    CRect rcButton;
    m_btnMixer.GetWindowRect(&rcButton);
    // The menu opens left-aligned 2 pixels below the mixer button, in screen coordinates from
    // GetWindowRect.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rcButton.left, rcButton.bottom + 2, this);
}

void CInPutDlg::OnSourceMenu(UINT nID)
{
    // Menu items 174 to 180 are sources 0 to 6; item 176 picks source 2.
    SetSource(static_cast<int>(nID - ID_SOURCE_FIRST));
}

void CInPutDlg::SetSource(int nSource)
{
    // Out-of-range sources and the current one do nothing.
    if (nSource < 0 || nSource > 6 || nSource == g_inputSourceTable.m_nSource)
        return;
    g_inputSourceTable.m_nSource = nSource;
    UpdateSourceButtons();
    SendSetup(SYS_INPUT_SETUP);
}

void CInPutDlg::SelectSourceRow(int nInput, int nGroup)
{
    if (!g_inputSourceTable.SelectRow(nInput, nGroup))
        SkinMixerButton(g_nLanguage != 0);
}

void CInPutDlg::SkinMixerButton(BOOL bChinese)
{
    if (!m_btnMixer.GetSafeHwnd())
        return;
    const UINT s = static_cast<UINT>(g_inputSourceTable.m_nSource);
    const UINT nBase = bChinese ? IDB_MIXER_SOURCE_ZH : IDB_MIXER_SOURCE_EN;
    // Normal art is nBase plus the source, hover and down are 10 further; source 3 gives nBase +
    // 3, nBase + 13, nBase + 13.
    m_btnMixer.SetBitmaps(nBase + s, nBase + 10 + s, nBase + 10 + s);
}

void CInPutDlg::UpdateSourceButtons()
{
    // The view's instance without a window has nothing to redraw.
    if (!GetSafeHwnd())
        return;
    SkinMixerButton(g_nLanguage != 0);
    const BYTE nMode = g_inputSetup[INPUT_SETUP_HILEVEL_MODE];
    // Only modes 0 and 1 have a button; any other byte leaves both buttons as they are.
    if (nMode <= 1) {
        m_btnHiLevelMode[0].SetCheck(nMode == 0);
        m_btnHiLevelMode[1].SetCheck(nMode == 1);
    }
}

void CInPutDlg::OnHiLevelMode0()
{
    SetHiLevelMode(0);
}

void CInPutDlg::OnHiLevelMode1()
{
    SetHiLevelMode(1);
}

void CInPutDlg::SetHiLevelMode(int nMode)
{
    // Choosing the current mode does nothing. The buttons change before the lock; the guard then
    // lasts to the end and covers both the byte and the send.
    if (g_inputSetup[INPUT_SETUP_HILEVEL_MODE] == nMode)
        return;
    m_btnHiLevelMode[nMode].SetCheck(TRUE);
    m_btnHiLevelMode[1 - nMode].SetCheck(FALSE);
    CCriticalSectionGuard guard(g_sendLock);
    g_inputSetup[INPUT_SETUP_HILEVEL_MODE] = static_cast<BYTE>(nMode);
    SendSetup(SYS_INPUT_SETUP);
}

void CInPutDlg::SkinInputButtons(BOOL bChinese, BOOL bMixer)
{
    for (int k = 0; k < 6; ++k) {
        const UINT n = static_cast<UINT>(k);
        const UINT nBase = bChinese ? IDB_INPUT_ZH : IDB_INPUT_EN;
        // Normal is nBase + k, hover nBase + 10 + k, down nBase + 20 + k; the three checked faces
        // repeat the down art, or the mixed art + k while mixing. Input 2 unmixed is checked with
        // nBase + 22.
        const UINT nChecked = bMixer ? (bChinese ? IDB_INPUT_MIXED_ZH : IDB_INPUT_MIXED_EN) + n : nBase + 20 + n;
        m_btnInput[k].SetBitmaps(nBase + n, nBase + 10 + n, nBase + 20 + n, nChecked, nChecked, nChecked);
    }
}

void CInPutDlg::UpdateInputButtonsLook()
{
    if (!GetSafeHwnd())
        return;
    // The graphic-EQ flag is read from the shown input only when there is one; otherwise the old
    // value stays.
    if (CMusic_InData* pInput = ShownInput())
        m_bGraphicEq = pInput->GetGraphicEq();
    const BOOL bMixer = MixerFlag();
    const BOOL bEnable = !bMixer;
    m_btnEqBypass.EnableWindow(bEnable);
    m_btnEqMode.EnableWindow(bEnable);
    m_btnEqReset.EnableWindow(bEnable);
    for (int i = 0; i < INPUT_BANDS; ++i) {
        m_bands.m_editFreq[i].EnableWindow(bEnable);
        m_bands.m_editQ[i].EnableWindow(bEnable);
        m_bands.m_editGain[i].EnableWindow(bEnable);
        m_bands.m_sliderGain[i].Enable(bEnable);
        m_bands.m_btnBypass[i].EnableWindow(bEnable);
    }
    SkinInputButtons(g_nLanguage != 0, bMixer);
    // While mixing, band and edit highlights are cleared with -1, since their controls are
    // disabled.
    if (bMixer) {
        HighlightBandNumber(-1, FALSE);
        HighlightEdit(-1, 0, FALSE);
    }
    m_graph.Enable(bEnable);
}

void CInPutDlg::ArrangeInputButtons()
{
    const BYTE nLayout = g_inputSetup[INPUT_SETUP_LAYOUT];
    // Inputs in slot order per layout, -1 where the slot stays empty.
    static const int s_slots[4][6] = {
        {1, 3, 4, 5, -1, -1},
        {1, 2, 3, 4, 5, -1},
        {0, 1, 3, 4, 5, -1},
        {0, 1, 2, 3, 4, 5},
    };
    // Layouts above 3 have no row, so nothing moves or hides.
    if (nLayout > 3)
        return;
    bool bShown[6] = {};
    for (int nSlot = 0; nSlot < 6; ++nSlot) {
        const int k = s_slots[nLayout][nSlot];
        if (k < 0)
            continue;
        bShown[k] = true;
        // Each listed input moves to its slot's top-left and keeps its size; with layout 0, inputs
        // 1, 3, 4 and 5 fill slots 0 to 3.
        m_btnInput[k].SetWindowPos(nullptr, m_rcInputButton[nSlot].left, m_rcInputButton[nSlot].top, 0, 0,
                                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Inputs in no slot are hidden; with layout 0 that is 0 and 2, and the picker hides its own
    // buttons for those two as well.
    for (int k = 0; k < 6; ++k)
        m_btnInput[k].ShowWindow(bShown[k] ? SW_SHOW : SW_HIDE);
    m_picker.ShowInput0Button(bShown[0] ? SW_SHOW : SW_HIDE);
    m_picker.ShowInput2Button(bShown[2] ? SW_SHOW : SW_HIDE);
}

void CInPutDlg::RefreshSourceControls()
{
    UpdateSourceButtons();
    SkinInputButtons(g_nLanguage != 0, MixerFlag());
    ArrangeInputButtons();
}

void CInPutDlg::PumpViewMessages()
{
    // The view's waiting status replies are dropped (the link asks again);
    // everything else runs after this handler, from the loop, in order.
    if (g_hMainViewWnd)
        RemovePostedMessages(g_hMainViewWnd, UM_STATUS_RECEIVED);
}
