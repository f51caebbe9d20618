// The advanced settings dialog's edits, channel list, source menu, network
// fields and keys.

#include "input/Adv_Seting.h"

#include "controls/ControlMessages.h"
#include "input/InPutDlg.h"
#include "input/InputView.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "pages/FocusWalk.h"
#include "platform/core/Sync.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Backgrounds for a row's link cell: grey when its mark is cleared, red when it is linked to the
// selected row.
constexpr COLORREF GREY = RGB(128, 128, 128);
constexpr COLORREF RED = RGB(255, 0, 0);
// Rows of the channel list; selection and link scans stay within 0 to 7.
constexpr int CHANNEL_ROWS = 8;

// Rows are linked when distinct and sharing a nonzero key; e.g. keys 2, 0, 2 link rows 0 and 2,
// while row 1 links to none.
bool LinkedTo(int nRow, int nOther)
{
    return nRow != nOther && g_outputLinkKey[nRow] != 0 && g_outputLinkKey[nOther] == g_outputLinkKey[nRow];
}

} // namespace

void CAdv_Seting::OnMixThreshold()
{
    // Copies the spin position into its input setup byte and flags the input setup dirty on the
    // view; nothing is sent from here. Attenuation and release do the same.
    WriteSystemByte(g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD], m_spin[ADV_MIX_THRESHOLD].GetPos());
    if (m_pView)
        m_pView->SetInputSetupDirty(TRUE);
}

void CAdv_Seting::OnMixAttenuation()
{
    WriteSystemByte(g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN], m_spin[ADV_MIX_ATTEN].GetPos());
    if (m_pView)
        m_pView->SetInputSetupDirty(TRUE);
}

void CAdv_Seting::OnMixRelease()
{
    WriteSystemByte(g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE], m_spin[ADV_MIX_RELEASE].GetPos());
    if (m_pView)
        m_pView->SetInputSetupDirty(TRUE);
}

void CAdv_Seting::OnGroupDelay()
{
    // Group delay goes into the master setup and flags that instead.
    WriteSystemByte(g_masterSetup[MASTER_SETUP_SETTING], m_spin[ADV_GROUP_DELAY].GetPos());
    if (m_pView)
        m_pView->SetMasterSetupDirty(TRUE);
}

void CAdv_Seting::OnNoiseThreshold()
{
    m_nNoiseThreshold = m_spin[ADV_NOISE].GetPos();
    // An unchanged value skips the write and the dirty flag; m_nNoiseThreshold is updated either
    // way.
    if (m_nNoiseThreshold == g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD])
        return;
    WriteSystemByte(g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD], m_nNoiseThreshold);
    if (m_pView)
        m_pView->SetMasterSetupDirty(TRUE);
}

// Items 174..180 are commands: the menu runs no update handler that would
// pick every source in turn.
void CAdv_Seting::OnSourceButton()
{
    CMenu* pPopup = m_menuSource.GetSubMenu(0);
    if (!pPopup)
        return;
    // Language 0 picks the first label of each pair; any other value picks the second.
    const bool bEnglish = g_nLanguage == 0;
    const struct {
        UINT nID;
        LPCTSTR en, zh;
    } labels[] = {{ID_SOURCE_FIRST, "S/PDIF", "数字"},
                  {ID_SOURCE_FIRST + 1, "Hi.Level", "高电平"},
                  {ID_SOURCE_FIRST + 2, "Phone", "蓝牙"},
                  {ID_SOURCE_LAST, "OFF", "关闭"}};
    // Relabelled by command ID each time the menu opens.
    for (const auto& l : labels)
        pPopup->ModifyMenu(l.nID, MF_BYCOMMAND | MF_STRING, l.nID, bEnglish ? l.en : l.zh);
    // Availability is reread on every opening, so greyed items follow the current source table.
    for (int i = 0; i < MIXER_SOURCE_COUNT; ++i)
        pPopup->EnableMenuItem(ID_SOURCE_FIRST + static_cast<UINT>(i),
                               MF_BYCOMMAND | (g_inputSourceTable.m_bAvailable[i] ? MF_ENABLED : MF_GRAYED));
    CRect rc;
    m_btnSource.GetWindowRect(&rc);
    // Opens two units below the button; its commands come back to this dialog.
    pPopup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rc.left, rc.bottom + 2, this);
}

void CAdv_Seting::OnSourceItem(UINT nID)
{
    // An ID below the first wraps to a negative index and is rejected, as is an unavailable
    // source.
    const int s = static_cast<int>(nID - ID_SOURCE_FIRST);
    if (s >= 0 && s < MIXER_SOURCE_COUNT && g_inputSourceTable.m_bAvailable[s])
        SetSource(s);
}

void CAdv_Seting::SetSource(int nSource)
{
    // Picking the current source again changes nothing and sends nothing.
    if (nSource == g_inputSourceTable.m_nSource)
        return;
    g_inputSourceTable.m_nSource = nSource;
    SetButtonImages();
    if (!m_pView)
        return;
    {
        // The lock is held only around the send, not the page refresh.
        CCriticalSectionGuard guard(g_sendLock);
        m_pView->SendCommand(SYS_INPUT_SETUP, 0);
    }
    m_pView->RefreshInputPage();
}

void CAdv_Seting::OnApplyWifi()
{
    CString ip, port;
    m_ip.GetWindowText(ip);
    m_editPort.GetWindowText(port);
    // Non-numeric text reads as 0 and becomes 1; 70000 becomes 65535.
    m_nPort = std::clamp(std::atoi(port), 1, 65535);
    SetDeviceEndpoint(std::string(ip), m_nPort);
}

void CAdv_Seting::OnPortChange()
{
    // Reacts only while the edit's modify flag is set.
    if (!m_editPort.GetModify())
        return;
    CString text;
    m_editPort.GetWindowText(text);
    int n = std::atoi(text);
    // Oversized entries are cut to 65535 in the field, with the caret after the last digit.
    if (n > 65535) {
        n = 65535;
        m_editPort.SetWindowText("65535");
        m_editPort.SetSel(5, 5);
    }
    // Apply is enabled when the entry differs from the stored port; nothing here disables it.
    if (n != m_nPort)
        m_btnApply.EnableWindow(TRUE);
}

void CAdv_Seting::OnPortKillFocus()
{
    CString text;
    m_editPort.GetWindowText(text);
    // Empty, non-numeric or zero entries are reset to 1 when focus leaves.
    if (std::atoi(text) < 1) {
        m_editPort.SetWindowText("1");
        m_editPort.SetSel(1, 1);
    }
}

void CAdv_Seting::OnIpFieldChanged(NMHDR*, LRESULT* pResult)
{
    CString ip;
    m_ip.GetWindowText(ip);
    // Apply turns on once the typed address differs from the stored one.
    if (std::string(ip) != GetDeviceIp())
        m_btnApply.EnableWindow(TRUE);
    LoseHighlights();
    *pResult = 0;
}

void CAdv_Seting::LoseHighlights()
{
    m_edit[ADV_LIMIT_DBU].SetHighlight(FALSE);
    m_edit[ADV_LIMIT_VPP].SetHighlight(FALSE);
}

void CAdv_Seting::OnListClick(NMHDR* pNMHDR, LRESULT* pResult)
{
    const auto* pItem = reinterpret_cast<NMITEMACTIVATE*>(pNMHDR);
    // Clicks outside the eight rows, such as on empty space, keep the selection but still clear
    // highlights.
    if (pItem->iItem >= 0 && pItem->iItem < CHANNEL_ROWS)
        SelectChannelRow(pItem->iItem);
    LoseHighlights();
    *pResult = 0;
}

// Clears the edit and link texts of the old row and, if any output is linked, of every row linked
// to it, giving those rows' link cells the GREY background.
void CAdv_Seting::ClearLinkMarks(int nOldRow)
{
    m_listChannels.SetItemText(nOldRow, 2, "");
    m_listChannels.SetItemText(nOldRow, 3, "");
    if (!g_bAnyOutputLinked)
        return;
    for (int j = 0; j < CHANNEL_ROWS; ++j)
        if (LinkedTo(nOldRow, j)) {
            m_listChannels.SetItemText(j, 2, "");
            m_listChannels.SetItemText(j, 3, "");
            m_listChannels.SetCellBkColor(3, j, GREY);
        }
}

void CAdv_Seting::MarkLinkedRows(int nRow)
{
    // Linked rows show the edit and link texts on RED. The selected row itself gets only the edit
    // text, selection and focus, and is scrolled into view.
    if (g_bAnyOutputLinked)
        for (int j = 0; j < CHANNEL_ROWS; ++j)
            if (LinkedTo(nRow, j)) {
                m_listChannels.SetItemText(j, 2, m_strEdit);
                m_listChannels.SetItemText(j, 3, m_strLink);
                m_listChannels.SetCellBkColor(3, j, RED);
            }
    m_listChannels.SetItemState(nRow, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_listChannels.SetItemText(nRow, 2, m_strEdit);
    m_listChannels.EnsureVisible(nRow, FALSE);
}

void CAdv_Seting::SelectChannelRow(int nRow)
{
    // The old row is cleared while m_nSelectedOutput still names it, and rows past the end clamp
    // to 7. A negative row selects row 0 without clearing the old one.
    if (nRow >= 0) {
        ClearLinkMarks(m_nSelectedOutput);
        m_listChannels.SetItemState(m_nSelectedOutput, 0, LVIS_SELECTED | LVIS_FOCUSED);
        m_nSelectedOutput = std::min(nRow, CHANNEL_ROWS - 1);
    } else {
        m_nSelectedOutput = 0;
    }
    MarkLinkedRows(m_nSelectedOutput);
    LoadChannelDynamics();
}

void CAdv_Seting::LoadChannelDynamics()
{
    // Cached for the limit handlers. Without KTV data or an output, the fields and edits keep
    // their old values and later handlers skip the write.
    m_pOutput = m_pKtvData ? m_pKtvData->GetOutput(m_nSelectedOutput) : nullptr;
    if (!m_pOutput)
        return;
    m_nLimitThreshold = m_pOutput->GetLimitThreshold();
    m_nLimitAttack = m_pOutput->GetLimitAttack();
    m_nLimitRelease = m_pOutput->GetLimitRelease();
    ShowPair(ADV_LIMIT_DBU, m_nLimitThreshold);
    // The dBu and Vpp edits are both loaded from the one stored threshold.
    ShowPair(ADV_LIMIT_VPP, m_nLimitThreshold);
    ShowPair(ADV_LIMIT_ATTACK, m_nLimitAttack);
    // The release is shown with ADV_RELEASE_SHOWN_OFFSET added; OnLimitRelease subtracts it again
    // before storing.
    ShowPair(ADV_LIMIT_RELEASE, m_nLimitRelease + ADV_RELEASE_SHOWN_OFFSET);
    m_curve.SelectChannel(m_nSelectedOutput);
}

// The dBu and Vpp edits set the same threshold; each refreshes the other's display, clears its
// highlight and redraws the curve.
void CAdv_Seting::OnLimitDbu()
{
    m_nLimitThreshold = m_spin[ADV_LIMIT_DBU].GetPos();
    if (m_pOutput)
        m_pOutput->SetLimitThreshold(static_cast<short>(m_nLimitThreshold));
    ShowPair(ADV_LIMIT_VPP, m_nLimitThreshold);
    m_edit[ADV_LIMIT_VPP].SetHighlight(FALSE);
    m_curve.Refresh();
}

void CAdv_Seting::OnLimitVpp()
{
    m_nLimitThreshold = m_spin[ADV_LIMIT_VPP].GetPos();
    ShowPair(ADV_LIMIT_DBU, m_nLimitThreshold);
    m_edit[ADV_LIMIT_DBU].SetHighlight(FALSE);
    if (m_pOutput)
        m_pOutput->SetLimitThreshold(static_cast<short>(m_nLimitThreshold));
    m_curve.Refresh();
}

void CAdv_Seting::OnLimitAttack()
{
    LoseHighlights();
    m_nLimitAttack = m_spin[ADV_LIMIT_ATTACK].GetPos();
    if (m_pOutput)
        m_pOutput->SetLimitAttack(static_cast<short>(m_nLimitAttack));
}

void CAdv_Seting::OnLimitRelease()
{
    m_nLimitRelease = m_spin[ADV_LIMIT_RELEASE].GetPos() - ADV_RELEASE_SHOWN_OFFSET;
    if (m_pOutput)
        m_pOutput->SetLimitRelease(static_cast<short>(m_nLimitRelease));
    LoseHighlights();
}

void CAdv_Seting::OnLoadDefaults()
{
    if (m_pView)
        m_pView->SendCommand(SYS_LOAD_DEFAULTS, 0);
}

void CAdv_Seting::OnLineSet()
{
    // Flips the check: checked gives 0 and unchecks, unchecked gives 1 and checks.
    const int nLineSet = m_btnLineSet.GetCheck() ? 0 : 1;
    m_btnLineSet.SetCheck(nLineSet);
    if (m_pView)
        m_pView->SetLineSet(nLineSet);
}

int CAdv_Seting::FindInFocusChain(UINT nID) const
{
    const auto* it = std::find(std::begin(m_focusChain), std::end(m_focusChain), nID);
    // Unknown IDs map to index 0, the start of the chain.
    return it == std::end(m_focusChain) ? 0 : static_cast<int>(it - std::begin(m_focusChain));
}

void CAdv_Seting::FocusPrevious(UINT nID)
{
    const int i = FindInFocusChain(nID);
    // Adding the chain length before subtracting keeps the index non-negative, so the first
    // control wraps to the last.
    if (CWnd* p = GetDlgItem(static_cast<int>(m_focusChain[(i + ADV_FOCUS_CHAIN - 1) % ADV_FOCUS_CHAIN])))
        p->SetFocus();
}

void CAdv_Seting::FocusNext(UINT nID)
{
    const int i = FindInFocusChain(nID);
    // The last control wraps to the first.
    if (CWnd* p = GetDlgItem(static_cast<int>(m_focusChain[(i + 1) % ADV_FOCUS_CHAIN])))
        p->SetFocus();
}

LRESULT CAdv_Seting::OnEditKey(WPARAM wParam, LPARAM lParam)
{
    WalkFocus(*this, wParam, lParam);
    return 0;
}

LRESULT CAdv_Seting::OnCtrlMouseMove(WPARAM, LPARAM lParam)
{
    // lParam carries a control ID; an unknown ID focuses the chain's first control.
    if (CWnd* p = GetDlgItem(static_cast<int>(m_focusChain[FindInFocusChain(static_cast<UINT>(lParam))])))
        p->SetFocus();
    return 0;
}

LRESULT CAdv_Seting::OnSliderMessage(WPARAM, LPARAM)
{
    return 0;
}

BOOL CAdv_Seting::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Tab move focus. The noise edit goes to the IP control and the other number edits
    // or the port step right. The IP control moves on as from the noise edit, and anywhere else
    // goes to the mix threshold edit.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_TAB)) {
        CWnd* pFocus = GetFocus();
        const UINT nID = pFocus ? static_cast<UINT>(pFocus->GetDlgCtrlID()) : 0;
        const bool bOurEdit = pFocus && (pFocus == &m_editPort ||
                                         std::any_of(std::begin(m_edit), std::end(m_edit),
                                                     [&](const CNumEdit& e) { return &e == pFocus; }));
        if (bOurEdit) {
            if (nID == IDC_ADV_NOISE)
                m_ip.SetFocus();
            else
                PostMessage(UM_FOCUS_MOVE, nID, VK_RIGHT);
        } else if (pFocus && (pFocus == &m_ip || pFocus->GetParent() == &m_ip)) {
            // The IP control's fields are its child windows, so a focused field counts as the
            // control; the move is posted, so it runs after this key.
            PostMessage(UM_FOCUS_MOVE, IDC_ADV_NOISE, VK_RIGHT);
        } else {
            m_edit[ADV_MIX_THRESHOLD].SetFocus();
        }
        // Returning FALSE without calling CDialog::PreTranslateMessage keeps these keys from the
        // dialog manager, so the walk above replaces its Tab and Enter handling.
        return FALSE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        // Escape takes focus off the edits and likewise bypasses CDialog::PreTranslateMessage.
        SetFocus();
        return FALSE;
    }
    return CDialog::PreTranslateMessage(pMsg);
}

void CAdv_Seting::OnDestroy()
{
    // Cleared only while the global still points at this dialog.
    if (g_pAdvSetingDlg == this)
        g_pAdvSetingDlg = nullptr;
    CDialog::OnDestroy();
}
