// The view's immediate commands: what they send is built by the link
// (CSystemCommands, CConnectionSetup); what they show on the form and on the
// output page is done here.

#include "shell/VelmarView.h"

#include "grid/DataViewDlg.h"
#include "link/LinkGlobals.h"
#include "link/LinkRules.h"
#include "model/AppGlobals.h"
#include "model/AppMessages.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "shell/INIT.h"
#include "shell/MessageBoxRules.h"
#include "shell/Language.h"

namespace {

// Index of the byte in g_memorySlots that holds the current slot number, 0..3 when a slot is
// current.
constexpr int MEMORY_SLOT_CURRENT = 64;
constexpr int MEMORY_SLOT_COUNT = 4;

} // namespace

// These transfers, and most commands below, only forward to the link's setup or its command set,
// which build and send the frames; the view adds nothing of its own to them.
void CVelmarView::WriteAllPresets()
{
    m_link.Setup().WriteAllPresets();
}

void CVelmarView::WritePreset(int nPreset, int bPackLive)
{
    m_link.Setup().WritePreset(nPreset, bPackLive);
}

int CVelmarView::ReadAllPresets()
{
    return m_link.Setup().ReadAllPresets();
}

void CVelmarView::ReadPreset(int nPreset, int nUnused)
{
    m_link.Setup().ReadPreset(nPreset, nUnused);
}

void CVelmarView::SendCommand(int nItem, int nArgument)
{
    m_link.Setup().Commands().SendCommand(nItem, nArgument);
}

void CVelmarView::SetMasterSetupDirty(int bDirty)
{
    m_link.Setup().Commands().SetMasterSetupDirty(bDirty);
}

void CVelmarView::SetInputSetupDirty(int bDirty)
{
    m_link.Setup().Commands().SetInputSetupDirty(bDirty);
}

void CVelmarView::SetMute(int bRestore)
{
    m_link.Setup().Commands().SetMute(bRestore);
}

void CVelmarView::SendInputBlock(int nInput, int nUnused)
{
    m_link.Setup().Commands().SendInputBlock(nInput, nUnused);
}

void CVelmarView::SendOutputBlock(int nOutput)
{
    m_link.Setup().Commands().SendOutputBlock(nOutput);
}

void CVelmarView::SendOutputBlockLocked(int nOutput)
{
    m_link.Setup().Commands().SendOutputBlockLocked(nOutput);
}

// Appends straight to m_command without locking; the caller must already hold g_sendLock.
void CVelmarView::Enqueue(CSendData* pFrame)
{
    m_command.Enqueue(pFrame);
}

// Input numbers are 1-based and stored at nInput - 1, so GetMixCell(2, 1) reads m_nMixCell[2][0];
// any pair out of range reads as 0 instead of indexing outside the table.
int CVelmarView::GetMixCell(int nOutput, int nInput)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS || nInput < 1 || nInput > MIX_ROWS)
        return 0;
    return m_nMixCell[nOutput][nInput - 1];
}

void CVelmarView::SendOutputOff(int nOutput)
{
    m_link.Setup().Commands().SendOutputOff(nOutput);
}

void CVelmarView::CopyOutputSettings(int nFrom, int nTo)
{
    m_link.Setup().Commands().CopyOutputSettings(nFrom, nTo);
}

void CVelmarView::CopyOutputChannel(int nFrom, int nTo)
{
    m_link.Setup().Commands().CopyOutputChannel(nFrom, nTo);
}

void CVelmarView::CopyOutputSettingsForType(int nFrom, int nTo)
{
    m_link.Setup().Commands().CopyOutputSettingsForType(nFrom, nTo);
}

void CVelmarView::CopySpeakerPairs(int nDirection)
{
    m_link.Setup().Commands().CopySpeakerPairs(nDirection);
}

void CVelmarView::SendOutputType(int nOutput, int nMode)
{
    m_link.Setup().Commands().SendOutputType(nOutput, nMode);
}

void CVelmarView::SendPresetNameClearCurrent(int nPreset)
{
    m_link.Setup().Commands().SendPresetNameClearCurrent(nPreset);
}

void CVelmarView::ResetOutputEq()
{
    m_link.Setup().Commands().ResetOutputEq();
    // Reloaded after the reset call, so the output page picks up whatever the reset changed.
    m_outputDlg.LoadEqBands();
}

void CVelmarView::ResetInputEq(int nInput)
{
    m_link.Setup().Commands().ResetInputEq(nInput);
}

void CVelmarView::RefreshInputPage()
{
    // The input page's source buttons are refreshed only while page 0 is current.
    if (g_nCurrentPage == 0)
        m_inputDlg.UpdateSourceButtons();
}

// m_btnMemorySlot holds the buttons of slots 4..1.
void CVelmarView::SelectMemorySlot(int nSlot, int bSelect)
{
    // Buttons are stored in reverse order: slot 0 is m_btnMemorySlot[3] (2066) and slot 3 is [0]
    // (2069). Selecting slot 2 while slot 0 is current releases [3] and stores 2; the new slot's
    // button is not pressed here.
    const int nCurrent = g_memorySlots[MEMORY_SLOT_CURRENT];
    // Selecting the slot that is already current changes nothing, not even its button.
    if (bSelect && nSlot == nCurrent)
        return;
    // A stored value outside 0..3 has no button to release.
    if (nCurrent >= 0 && nCurrent < MEMORY_SLOT_COUNT)
        m_btnMemorySlot[MEMORY_SLOT_COUNT - 1 - nCurrent].SetCheck(FALSE);
    // With bSelect 0, or a slot out of range, only the old button is released and the current slot
    // stays as it was.
    if (bSelect && nSlot >= 0 && nSlot < MEMORY_SLOT_COUNT)
        g_memorySlots[MEMORY_SLOT_CURRENT] = static_cast<BYTE>(nSlot);
}

void CVelmarView::OnMemorySlotButton(UINT nID)
{
    // IDs 2066..2069 give slots 0..3, so 2068 gives slot 2; a click on the current slot sends
    // nothing.
    const int nSlot = static_cast<int>(nID - IDC_MEMORY_SLOT1);
    if (nSlot == g_memorySlots[MEMORY_SLOT_CURRENT])
        return;
    SelectMemorySlot(nSlot, 1);
    // The whole memory-slot table goes out once the new current slot is stored.
    SendCommand(SYS_MEMORY_SLOTS, 0);
}

void CVelmarView::SetMemorySlot(int nSlot)
{
    if (nSlot < 0 || nSlot >= MEMORY_SLOT_COUNT)
        return;
    g_memorySlots[MEMORY_SLOT_CURRENT] = static_cast<BYTE>(nSlot);
    m_btnMemorySlot[MEMORY_SLOT_COUNT - 1 - nSlot].SetCheck(TRUE);
    SendCommand(SYS_MEMORY_SLOTS, 0);
}

void CVelmarView::SetSystemType(int nSource, int bSend)
{
    // The output page's input labels follow every call, even for a source with no combo item.
    m_outputDlg.HighlightInputLabels(nSource);
    // A negative source gives -1, so the combo and the two buttons are left as they are.
    const int nItem = nSource >= 0 ? InputSourceItemOf(static_cast<BYTE>(nSource)) : -1;
    if (nItem >= 0) {
        // Button 2823 stands in for the Hi-Level mixing button while the
        // Hi-Level input itself is the source.
        const bool bHiLevel = nSource == 1;
        m_btnInputSource.SetCurSel(nItem);
        m_btn2823.ShowWindow(bHiLevel ? SW_SHOW : SW_HIDE);
        m_btnHiLevelMixing.ShowWindow(bHiLevel ? SW_HIDE : SW_SHOW);
    }
    // Sending does not depend on whether the source had a combo item.
    if (bSend)
        m_link.Setup().SendInputSource(nSource);
}

LRESULT CVelmarView::OnSystemTypeChanged(WPARAM wParam, LPARAM lParam)
{
    if (wParam != IDC_INPUT_SOURCE)
        return 0;
    // Combo items run in a different order from source numbers: item 0 is source 1, item 1 is 3,
    // item 2 is 0, item 3 is 2; any other lParam is taken as a source number as it stands.
    static const int s_sourceOfItem[4] = {1, 3, 0, 2};
    const int nSource = lParam >= 0 && lParam < 4 ? s_sourceOfItem[lParam] : static_cast<int>(lParam);
    // Only an input the unit has may become its source.
    if (!IsValidInputSource(nSource) || nSource == g_inputSetup[INPUT_SETUP_SOURCE])
        return 0;
    // Reached only for a valid source that differs from the one set, so the same source is never
    // sent twice in a row.
    SetSystemType(nSource, 1);
    return 0;
}

LRESULT CVelmarView::OnMixCellChanged(WPARAM wParam, LPARAM lParam)
{
    // MixCellOf unpacks the output and the 1-based row from wParam; lParam is the new cell value,
    // and any nonzero value counts as mixed.
    const MixCell cell = MixCellOf(wParam);
    // A cell outside the table changes nothing.
    if (cell.nOutput < 0 || cell.nOutput >= NUM_OUTPUTS || cell.nRow < 1 || cell.nRow > MIX_ROWS)
        return 0;
    const int nOutput = cell.nOutput;
    const int nRow = cell.nRow;
    m_nMixCell[nOutput][nRow - 1] = static_cast<int>(lParam);
    const BOOL bMixed = lParam != 0;
    // Only a linked pair's shared panel is updated, at index nOutput / 2, so outputs 4 and 5 both
    // update panel 2; every strip shows its own mark.
    if (g_linkGroups.m_bPairLinked[nOutput] == 1)
        m_outputDlg.ShowPairPanelMix(nOutput / 2, nRow, bMixed);
    m_outputDlg.ShowStripMix(nOutput, nRow, bMixed);
    return 0;
}

INT_PTR CVelmarView::RunFactoryResetPrompt()
{
    CINIT dlg;
    // OnFactoryReset goes on only when this returns IDOK.
    return dlg.DoModal();
}

BOOL CVelmarView::RefuseWhileTransferBusy()
{
    // Only g_bTransferBusy is checked; on TRUE the caller must give up, the user having been told
    // by the timed box.
    if (!g_bTransferBusy)
        return FALSE;
    ShowMessage(TransferBusyText(g_nLanguage), MSGBOX_CODE_TIMED_INFO);
    return TRUE;
}

void CVelmarView::OnFactoryReset()
{
    if (RefuseWhileTransferBusy())
        return;
    // Taken before the prompt, so a link lost while the prompt was open can be told apart from one
    // that never existed.
    const BOOL bLinkBefore = m_bConnected;
    if (RunFactoryResetPrompt() != IDOK)
        return;
    // A link that went while the prompt was open is not "no device": its
    // loss was told already.
    if (bLinkBefore && !m_link.Setup().LinkStillUp())
        return;
    // The reset is sent before the link is checked; the no-device box comes only afterwards.
    SendCommand(SYS_FACTORY_RESET, 0);
    if (!m_bConnected) {
        ShowMessage(NoDeviceText(g_nLanguage, g_nSystemLcid), MSGBOX_CODE_TIMED_INFO);
        return;
    }
    // The screen shows what the unit holds after the reset, not the old
    // settings.
    m_link.Setup().ReadBackAfterReset();
}

void CVelmarView::ApplyPairAndLinkState()
{
    // The link table is rebuilt only once the data pointer has been cached.
    if (m_pData)
        m_pData->BuildLinkTable();
    for (int nPair = 0; nPair < NUM_OUTPUTS / 2; ++nPair) {
        // A pair's state comes only from the limiter flag of its even output and is copied to
        // both: pair 1 reads output 2 and sets the flags of outputs 2 and 3.
        const int bPaired = g_liveRecord.outputs[2 * nPair].limiter[LIMITER_PAIR_FLAG] != 0;
        g_linkGroups.m_bPairLinked[2 * nPair] = bPaired;
        g_linkGroups.m_bPairLinked[2 * nPair + 1] = bPaired;
        if (bPaired)
            m_outputDlg.RefreshPairPanel(nPair);
        m_outputDlg.ShowPairLinked(nPair, bPaired);
    }

    // A selected output out of range falls back to output 0.
    const int nSelected = g_nSelectedOutput >= 0 && g_nSelectedOutput < NUM_OUTPUTS ? g_nSelectedOutput : 0;
    const int nSelectedKey = g_outputLinkKey[nSelected];
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        m_outputDlg.SelectStrip(i, FALSE);
    // Every strip is cleared first, then the strips sharing the selected output's nonzero key are
    // selected, then the selected one; key 0 links to nothing.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (i != nSelected && nSelectedKey != 0 && g_outputLinkKey[i] == nSelectedKey)
            m_outputDlg.SelectStrip(i, TRUE);
    m_outputDlg.SelectStrip(nSelected, TRUE);

    // Link key k puts output i into group k - 1: bit i of the group's mask is set, its count is
    // raised and the output points back at the group.
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        const int nKey = g_outputLinkKey[i];
        if (nKey != 0) {
            const int nGroup = nKey - 1;
            g_linkGroups.m_bLinkGroupUsed[nGroup] = 1;
            g_linkGroups.m_nLinkGroupMask[nGroup] |= 1 << i;
            ++g_linkGroups.m_nLinkGroupCount[nGroup];
            g_linkGroups.m_outputGroupRef[i] = {0, nGroup};
        }
        m_outputDlg.ShowStripLinkKey(i, nKey);
    }
    // The join stays open only while the selected output belongs to a group.
    g_bLinkJoinOpen = nSelectedKey != 0;
    m_outputDlg.RedrawGraph(-1);
}

void CVelmarView::ShowParameterList()
{
    // The dialog gets the view and the cached data pointer, which is null until CacheDataPointer
    // has set it.
    CDataViewDlg dlg;
    dlg.m_pView = this;
    dlg.m_pKtvData = m_pData;
    dlg.DoModal();
}
