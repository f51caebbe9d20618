/*
 * Edits output link groups. OnInitDialog reads each output's link key from the page's strips and
 * marks which channels share a non-zero key. It folds those marks into up to five group records
 * and fills two lists: operable channels and group members. Clicks set per-row flags. Add
 * (new-group mode) or a join button (join mode) moves the flagged rows across, after offering to
 * bring their group-mates along, and Undo rebuilds both lists from the opening keys. Rows carry
 * their channel only in the digits that end their name. OK writes one key into the member strips
 * and posts the result to the page.
 */
#include "output/Link_Dlg.h"

#include "controls/ListFonts.h"
#include "controls/SkinPainters.h"
#include "model/AppGlobals.h"
#include "output/LinkDlgSkinIds.h"
#include "output/OutRoute_Dlg.h"
#include "output/OutputDlg.h"
#include "output/OutputPageIds.h"
#include "platform/gui/App.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Language 1 selects the Chinese texts; any other value gives English.
bool Chinese()
{
    return g_nLanguage == 1;
}

// Row name for a zero-based channel, shown one-based: channel 2 gives "Channel3". ChannelOfRow
// reads the trailing digits back.
CString ChannelName(int nChannel)
{
    CString s;
    s.Format(Chinese() ? "通道%d" : "Channel%d", nChannel + 1);
    return s;
}

CString Number(int n)
{
    CString s;
    s.Format("%d", n);
    return s;
}

} // namespace

// Drops all members and the built name.
void LinkGroupRecord::Clear()
{
    std::fill(std::begin(m_member), std::end(m_member), 0);
    m_strName.Empty();
}

// Indexes outside 0..LINK_SLOTS-1 are ignored, and GetMember returns 0 for them.
void LinkGroupRecord::SetMember(int i)
{
    if (i >= 0 && i < LINK_SLOTS)
        m_member[i] = 1;
}

int LinkGroupRecord::GetMember(int i) const
{
    return i >= 0 && i < LINK_SLOTS ? m_member[i] : 0;
}

BOOL LinkGroupRecord::HasMember() const
{
    return std::any_of(m_member, m_member + 8, [](int m) { return m != 0; });
}

// Appends one name per member to whatever m_strName already holds and returns the result.
CString LinkGroupRecord::BuildName()
{
    for (int i = 0; i < 8; ++i)
        if (m_member[i]) {
            CString s;
            s.Format(Chinese() ? "通道%d " : "channel%d ", i + 1);
            m_strName += s;
        }
    return m_strName;
}

int LinkGroupRecord::FirstMember() const
{
    for (int i = 0; i < LINK_SLOTS; ++i)
        if (m_member[i])
            return i;
    return -1;
}

IMPLEMENT_DYNAMIC(CLink_Dlg, CDialog)

BEGIN_MESSAGE_MAP(CLink_Dlg, CDialog)
    ON_BN_CLICKED(IDC_LINK_ADD, OnAddChannel)
    ON_BN_CLICKED(IDC_LINK_UNDO, OnClearGroup)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_LINK_JOIN_1, IDC_LINK_JOIN_5, OnJoinButton)
    ON_NOTIFY(NM_CLICK, IDC_LINK_OPERABLE, OnListClick)
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CLink_Dlg::CLink_Dlg(CWnd* pParent) : CDialog(IDD_LINK_GROUP, pParent)
{
    // -1 marks a channel whose key has not been noted; AnyPartnerLinked counts only keys above 0.
    std::fill(std::begin(m_savedLinkKey), std::end(m_savedLinkKey), -1);
}

void CLink_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (int k = 0; k < LINK_GROUPS; ++k)
        DDX_Control(pDX, static_cast<int>(LINK_JOIN_IDS[k]), m_btnJoin[k]);
    DDX_Control(pDX, IDC_LINK_MEMBERS, m_listMembers);
    DDX_Control(pDX, IDC_LINK_OPERABLE, m_listOperable);
    DDX_Control(pDX, IDC_LINK_UNDO, m_btnUndo);
    DDX_Control(pDX, IDC_LINK_ADD, m_btnAdd);
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDC_LINK_OPERABLE_LABEL, m_lblOperable);
    DDX_Control(pDX, IDC_LINK_MEMBERS_LABEL, m_lblMembers);
}

// OnInitDialog reads the opening keys through this pointer and OnOK writes the new ones in place
// on the page's strips.
int* CLink_Dlg::StripKey(int nChannel) const
{
    if (!m_pStrip || !m_pStrip->m_pPage || nChannel < 0 || nChannel >= NUM_OUTPUTS)
        return nullptr;
    return &m_pStrip->m_pPage->m_strip[nChannel].m_nLinkKey;
}

BOOL CLink_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    ResetSelection();
    SetLanguageLook();

    m_listOperable.InsertColumn(0, "ID", LVCFMT_CENTER, 40);
    m_listOperable.InsertColumn(1, m_strNameTitle, LVCFMT_LEFT, 104);
    m_listMembers.InsertColumn(0, m_strGroupTitle, LVCFMT_CENTER, 60);
    m_listMembers.InsertColumn(1, m_strNameTitle, LVCFMT_LEFT, 104);
    // Both lists get the operable list's extended style plus grid lines and full-row selection.
    const DWORD dwEx = m_listOperable.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT;
    for (CListCtrl* pList : {&m_listOperable, &m_listMembers}) {
        pList->SetExtendedStyle(dwEx);
        pList->SetBkColor(RGB(247, 247, 255));
        pList->SetTextBkColor(RGB(247, 247, 255));
        pList->SetTextColor(RGB(0, 0, 0));
    }

    // A slot with no strip reads as key 0, which never links.
    for (int i = 0; i < LINK_SLOTS; ++i) {
        const int* pKey = StripKey(i);
        m_startKey[i] = pKey ? *pKey : 0;
    }
    // Diagonal entries are set for every channel with a non-zero key, which is why IsChannelLinked
    // skips j == i: a key held by one channel alone is not a link. Example: keys 2,0,2 set [0][2]
    // and [2][0] and leave row 1 clear.
    for (int i = 0; i < LINK_SLOTS; ++i)
        for (int j = 0; j < LINK_SLOTS; ++j)
            m_linkMatrix[i][j] = m_startKey[i] != 0 && m_startKey[i] == m_startKey[j];

    BuildGroupsFromMatrix();
    FillLists();
    m_strJoinGroup.Empty();
    // New-group mode adds only through the Add button. Join mode keeps just the join buttons of
    // groups that FillLists found in the member list.
    if (m_bNewGroup) {
        for (CBitButton& b : m_btnJoin)
            b.ShowWindow(SW_HIDE);
    } else {
        m_btnAdd.ShowWindow(SW_HIDE);
        for (int k = 0; k < LINK_GROUPS; ++k)
            if (!m_bGroupPresent[k])
                m_btnJoin[k].ShowWindow(SW_HIDE);
    }
    return TRUE;
}

void CLink_Dlg::SetLanguageLook()
{
    const bool zh = Chinese();
    SetWindowText(zh ? "联调设置" : "Joint Debug Settings");
    m_lblOperable.SetText(zh ? "可操作通道:" : "Operable channel:");
    m_lblMembers.SetText(zh ? "联调关系:" : "joint debug relations:");
    m_strGroupTitle = zh ? "联调组" : "Link set";
    m_strNameTitle = zh ? "通道名:" : "Channel Name:";
    // The font is applied only when GetListFont returns one.
    if (CFont* pFont = GetListFont())
        for (CWnd* pWnd : std::initializer_list<CWnd*>{&m_listOperable, &m_listMembers, &m_lblOperable, &m_lblMembers})
            pWnd->SetFont(pFont);
    m_lblOperable.SetTextColor(skin::CLR_TEXT);
    m_lblMembers.SetTextColor(skin::CLR_TEXT);
    const LinkFaceIds& ids = zh ? LINK_FACES_ZH : LINK_FACES_EN;
    m_btnAdd.SetBitmaps(ids.nAdd, ids.nAddHover, ids.nAddHover);
    m_btnUndo.SetBitmaps(ids.nUndo, ids.nUndoHover, ids.nUndoHover);
    m_btnOK.SetBitmaps(ids.nOK, ids.nOKHover, ids.nOKHover);
    // Join face IDs are one-based, hence k + 1 for button index k.
    for (int k = 0; k < LINK_GROUPS; ++k)
        m_btnJoin[k].SetBitmaps(ids.nJoin + k + 1, ids.nJoinHover + k + 1, ids.nJoinHover + k + 1);
}

// Paints the whole client area and returns TRUE so the default erase does not paint over the
// panel.
BOOL CLink_Dlg::OnEraseBkgnd(CDC* pDC)
{
    CRect rc;
    GetClientRect(&rc);
    PaintLinkGroupBack(*pDC, rc.Width(), rc.Height());
    return TRUE;
}

// Returns the flags, the noted keys, the group records and the shown-group marks to the opening
// state; the callers clear or refill the lists.
void CLink_Dlg::ResetSelection()
{
    std::fill(std::begin(m_bRowSelected), std::end(m_bRowSelected), FALSE);
    std::fill(std::begin(m_savedLinkKey), std::end(m_savedLinkKey), -1);
    m_bListsChanged = FALSE;
    for (LinkGroupRecord& g : m_groups)
        g.Clear();
    std::fill(std::begin(m_bGroupPresent), std::end(m_bGroupPresent), FALSE);
}

BOOL CLink_Dlg::IsChannelLinked(int nChannel) const
{
    for (int j = 0; j < LINK_SLOTS; ++j)
        if (j != nChannel && m_linkMatrix[nChannel][j])
            return TRUE;
    return FALSE;
}

// This includes the strip itself when it has a non-zero key, since diagonal entries are set.
BOOL CLink_Dlg::IsLinkedToStrip(int nChannel) const
{
    return m_linkMatrix[nChannel][m_nChannel] != 0;
}

// Walks back over the digits ending the name column and converts them, so "Channel10" gives 9. A
// name ending in no digit converts an empty string to 0 and so gives -1.
int CLink_Dlg::ChannelOfRow(const CListCtrl& list, int nRow)
{
    const CString name = list.GetItemText(nRow, 1);
    int n = name.GetLength();
    while (n > 0 && name[n - 1] >= '0' && name[n - 1] <= '9')
        --n;
    return std::atoi(name.Mid(n)) - 1;
}

int CLink_Dlg::RowOf(const CListCtrl& list, int nChannel) const
{
    for (int r = 0; r < list.GetItemCount(); ++r)
        if (ChannelOfRow(list, r) == nChannel)
            return r;
    return -1;
}

BOOL CLink_Dlg::IsInOperableList(int nChannel) const
{
    return RowOf(m_listOperable, nChannel) >= 0;
}

int CLink_Dlg::GroupOf(int nChannel) const
{
    for (int g = 0; g < LINK_GROUPS; ++g)
        if (m_groups[g].GetMember(nChannel))
            return g;
    return -1;
}

// Each linked channel not yet in a record starts the next record with its whole matrix row, so
// records follow their lowest channel. Example: keys 2,0,2,5,5 give record 0 = {0,2} and record 1
// = {3,4}. The loop stops after LINK_GROUPS records.
void CLink_Dlg::BuildGroupsFromMatrix()
{
    int g = 0;
    for (int i = 0; i < LINK_SLOTS && g < LINK_GROUPS; ++i) {
        if (!IsChannelLinked(i) || GroupOf(i) >= 0)
            continue;
        bool bAny = false;
        for (int j = 0; j < LINK_SLOTS; ++j)
            if (m_linkMatrix[i][j]) {
                m_groups[g].SetMember(j);
                bAny = true;
            }
        if (bAny)
            ++g;
    }
}

// Appends at the end: strFirst (a row number or group number) in column 0 and the channel name in
// column 1.
void CLink_Dlg::AddRow(CListCtrl& list, int nChannel, const CString& strFirst)
{
    const int r = list.InsertItem(list.GetItemCount(), strFirst);
    list.SetItemText(r, 1, ChannelName(nChannel));
}

// Numbers operable rows 1.. in list order again after rows have been removed.
void CLink_Dlg::RenumberOperable()
{
    for (int r = 0; r < m_listOperable.GetItemCount(); ++r)
        m_listOperable.SetItemText(r, 0, Number(r + 1));
}

// In new-group mode, a linked strip puts its whole group, itself included, into the members under
// its group number, and everything else is operable. An unlinked strip goes alone into the members
// as group 1. In join mode, the strip's group (or the unlinked strip alone) is operable, and every
// other linked channel becomes a member under its group number. That member marks its group
// present, so its join button stays.
void CLink_Dlg::FillLists()
{
    const int m = m_nChannel;
    int nOperable = 0;
    auto operable = [&](int i) { AddRow(m_listOperable, i, Number(++nOperable)); };
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        if (m_bNewGroup) {
            if (IsChannelLinked(m)) {
                if (m_linkMatrix[m][i])
                    AddRow(m_listMembers, i, Number(GroupOf(m) + 1));
                else
                    operable(i);
            } else if (i == m) {
                AddRow(m_listMembers, i, "1");
            } else {
                operable(i);
            }
        } else if (IsChannelLinked(i)) {
            if (IsLinkedToStrip(i)) {
                operable(i);
            } else {
                const int g = GroupOf(i);
                AddRow(m_listMembers, i, Number(g + 1));
                if (g >= 0)
                    m_bGroupPresent[g] = TRUE;
            }
        } else if (i == m) {
            operable(i);
        }
    }
    if (!m_bNewGroup)
        SortMemberList();
}

// Orders member rows by group text, then by channel, and rebuilds the list. Group texts here are
// single digits 1..5, so text order is numeric order.
void CLink_Dlg::SortMemberList()
{
    std::vector<std::pair<CString, int>> rows;
    for (int r = 0; r < m_listMembers.GetItemCount(); ++r)
        rows.emplace_back(m_listMembers.GetItemText(r, 0), ChannelOfRow(m_listMembers, r));
    std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
        const int c = std::string(a.first).compare(std::string(b.first));
        return c != 0 ? c < 0 : a.second < b.second;
    });
    m_listMembers.DeleteAllItems();
    for (const auto& [group, channel] : rows)
        AddRow(m_listMembers, channel, group);
}

// Only a click reaches the flags: a selection moved with the keys alone
// is not what a move acts on.
void CLink_Dlg::OnListClick(NMHDR*, LRESULT* pResult)
{
    ApplySelection();
    *pResult = 0;
}

// The flags mirror the list's selection for the first LINK_SLOTS rows only.
void CLink_Dlg::ApplySelection()
{
    std::fill(std::begin(m_bRowSelected), std::end(m_bRowSelected), FALSE);
    for (int r = 0; r < m_listOperable.GetItemCount() && r < LINK_SLOTS; ++r)
        m_bRowSelected[r] = (m_listOperable.GetItemState(r, LVIS_SELECTED) & LVIS_SELECTED) != 0;
}

// Channels of the flagged rows, in row order.
std::vector<int> CLink_Dlg::FlaggedChannels() const
{
    std::vector<int> channels;
    for (int r = 0; r < m_listOperable.GetItemCount() && r < LINK_SLOTS; ++r)
        if (m_bRowSelected[r])
            channels.push_back(ChannelOfRow(m_listOperable, r));
    return channels;
}

// Saves the opening key of each flagged channel for AnyPartnerLinked.
void CLink_Dlg::NoteFlaggedKeys()
{
    for (int c : FlaggedChannels())
        if (c >= 0 && c < LINK_SLOTS)
            m_savedLinkKey[c] = m_startKey[c];
}

// TRUE when a noted channel had a key and shares it with another channel, so a partner question
// may be due.
BOOL CLink_Dlg::AnyPartnerLinked() const
{
    for (int c = 0; c < LINK_SLOTS; ++c)
        if (m_savedLinkKey[c] > 0 && IsChannelLinked(c))
            return TRUE;
    return FALSE;
}

// For each row flagged before asking, finds its group-mates still in the operable list and not
// flagged, and asks whether to add them. New-group mode asks Yes/No. Join mode adds Cancel, which
// returns FALSE at once and leaves flagged any rows an earlier Yes added. Yes flags the partner
// rows so the caller moves them too.
BOOL CLink_Dlg::AddWithPartners()
{
    const bool zh = Chinese();
    std::vector<bool> bAddedByYes(LINK_SLOTS, false);
    std::vector<int> asked;
    for (int r = 0; r < m_listOperable.GetItemCount() && r < LINK_SLOTS; ++r)
        if (m_bRowSelected[r])
            asked.push_back(r);
    for (int r : asked) {
        const int c = ChannelOfRow(m_listOperable, r);
        const int g = GroupOf(c);
        if (g < 0 || (c >= 0 && c < LINK_SLOTS && bAddedByYes[static_cast<size_t>(c)]))
            continue;
        std::vector<int> partnerRows;
        CString partners;
        for (int j = 0; j < LINK_SLOTS; ++j) {
            // Skips the channel itself, non-members, channels already moved out of the operable
            // list and rows beyond the flag array.
            const int pr = j == c || !m_groups[g].GetMember(j) ? -1 : RowOf(m_listOperable, j);
            if (pr < 0 || pr >= LINK_SLOTS || m_bRowSelected[pr])
                continue;
            partnerRows.push_back(pr);
            CString s;
            s.Format(zh ? "通道%d " : "channel%d ", j + 1);
            partners += s;
        }
        if (partnerRows.empty())
            continue;
        const CString text = m_listOperable.GetItemText(r, 1) + (zh ? "与" : " with ") + partners +
                             (zh ? "联调，是否添加未选中的联调项？" : "joint debugging, whether to add unselected joint debugging item?");
        int nAnswer;
        if (m_bNewGroup)
            nAnswer = AfxMessageBox(text, MB_YESNO, 0);
        else
            nAnswer = ::MessageBox(m_hWnd, text, AfxGetAppName(), MB_YESNOCANCEL);
        if (nAnswer == IDCANCEL && !m_bNewGroup)
            return FALSE;
        if (nAnswer == IDYES)
            for (int pr : partnerRows) {
                m_bRowSelected[pr] = TRUE;
                bAddedByYes[static_cast<size_t>(ChannelOfRow(m_listOperable, pr))] = true;
            }
    }
    return TRUE;
}

// Deletes from the last row down so that the indexes of rows still to check do not shift, then
// clears all flags.
void CLink_Dlg::DeleteFlaggedRows()
{
    for (int r = std::min(m_listOperable.GetItemCount(), LINK_SLOTS) - 1; r >= 0; --r)
        if (m_bRowSelected[r])
            m_listOperable.DeleteItem(r);
    std::fill(std::begin(m_bRowSelected), std::end(m_bRowSelected), FALSE);
}

// New-group Add: the flagged channels, plus any partners answered Yes, join the members. The
// member list is rebuilt in channel order under the first member row's group number, or "1" when
// it was empty. Yes/No answers cannot cancel, so AddWithPartners' result is not needed here.
void CLink_Dlg::OnAddChannel()
{
    if (FlaggedChannels().empty())
        return;
    NoteFlaggedKeys();
    if (AnyPartnerLinked())
        AddWithPartners();
    std::vector<int> members = FlaggedChannels();
    for (int r = 0; r < m_listMembers.GetItemCount(); ++r)
        members.push_back(ChannelOfRow(m_listMembers, r));
    std::sort(members.begin(), members.end());
    const CString group = m_listMembers.GetItemCount() > 0 ? m_listMembers.GetItemText(0, 0) : CString("1");
    DeleteFlaggedRows();
    m_listMembers.DeleteAllItems();
    for (int c : members)
        AddRow(m_listMembers, c, group);
    RenumberOperable();
    m_bListsChanged = TRUE;
}

// Maps the button to its one-based group number; IDs outside LINK_JOIN_IDS are ignored.
void CLink_Dlg::OnJoinButton(UINT nID)
{
    const auto* it = std::find(std::begin(LINK_JOIN_IDS), std::end(LINK_JOIN_IDS), nID);
    if (it == std::end(LINK_JOIN_IDS))
        return;
    MoveItems(static_cast<int>(it - std::begin(LINK_JOIN_IDS)) + 1);
}

void CLink_Dlg::MoveItems(int nGroup)
{
    std::vector<int> flagged = FlaggedChannels();
    if (flagged.empty())
        return;
    // One join at a time: OK writes only the group chosen last, so the
    // lists go back to the start before another group is joined.
    if (!m_strJoinGroup.IsEmpty() && m_bListsChanged) {
        OnClearGroup();
        // Undo cleared the flags, so the same channels are found again by channel and reselected
        // in both the flags and the list.
        for (int c : flagged) {
            const int r = RowOf(m_listOperable, c);
            if (r >= 0 && r < LINK_SLOTS) {
                m_bRowSelected[r] = TRUE;
                m_listOperable.SetItemState(r, LVIS_SELECTED, LVIS_SELECTED);
            }
        }
    }
    m_strJoinGroup = Number(nGroup);
    NoteFlaggedKeys();
    // A Cancel leaves both lists as they were and forgets the chosen group.
    if (AnyPartnerLinked() && !AddWithPartners()) {
        m_strJoinGroup.Empty();
        return;
    }
    // The flagged rows now include any partners answered Yes.
    for (int c : FlaggedChannels())
        AddRow(m_listMembers, c, m_strJoinGroup);
    DeleteFlaggedRows();
    SortMemberList();
    m_bListsChanged = TRUE;
}

// Does nothing until a move has been made. Rebuilding from the matrix restores the opening lists,
// because moves change neither the matrix nor the start keys.
void CLink_Dlg::OnClearGroup()
{
    if (!m_bListsChanged)
        return;
    m_listOperable.DeleteAllItems();
    m_listMembers.DeleteAllItems();
    ResetSelection();
    BuildGroupsFromMatrix();
    FillLists();
    m_strJoinGroup.Empty();
    m_bListsChanged = FALSE;
}

// Posting returns without waiting for the page's handler.
void CLink_Dlg::Notify(WPARAM wParam, LPARAM lParam)
{
    CWnd* pTarget = m_pNotifyWnd ? m_pNotifyWnd : m_pStrip ? m_pStrip->m_pPage : nullptr;
    if (pTarget && pTarget->GetSafeHwnd())
        pTarget->PostMessage(UM_LINK_GROUP_EDITED, wParam, lParam);
}

// wParam names the channel whose key is the reference, and lParam names the channel that joined,
// or is -1 for a new group.
void CLink_Dlg::OnOK()
{
    std::vector<int> members;
    int nKey = 0;
    WPARAM wSource = static_cast<WPARAM>(m_nChannel);
    LPARAM lJoining = -1;
    if (m_bNewGroup) {
        for (int r = 0; r < m_listMembers.GetItemCount(); ++r)
            members.push_back(ChannelOfRow(m_listMembers, r));
        // TRUE when any channel outside the new member list held key k at opening.
        auto heldOutside = [&](int k) {
            for (int i = 0; i < LINK_SLOTS; ++i)
                if (m_startKey[i] == k && std::find(members.begin(), members.end(), i) == members.end())
                    return true;
            return false;
        };
        // The strip's own key stays when only the group holds it.
        nKey = m_startKey[m_nChannel];
        // Otherwise the key is the lowest one from 1 that no outside channel holds, and the search
        // stops at LINK_SLOTS. Example: keys 0,1,0,2 with members 0 and 2. The strip's 0 is out of
        // range, 1 and 2 are held outside, so the key is 3.
        if (nKey < 1 || nKey > LINK_SLOTS || heldOutside(nKey))
            for (nKey = 1; nKey < LINK_SLOTS && heldOutside(nKey); ++nKey) {
            }
    } else {
        // No join was made, so the dialog closes without writing.
        if (m_strJoinGroup.IsEmpty()) {
            EndDialog(IDOK);
            return;
        }
        // The joined group's key is its lowest member's opening key. The members are every row
        // under that group number, which includes the moved channels.
        const int first = m_groups[std::atoi(m_strJoinGroup) - 1].FirstMember();
        if (first < 0) {
            EndDialog(IDOK);
            return;
        }
        for (int r = 0; r < m_listMembers.GetItemCount(); ++r)
            if (m_listMembers.GetItemText(r, 0) == m_strJoinGroup)
                members.push_back(ChannelOfRow(m_listMembers, r));
        nKey = m_startKey[first];
        wSource = static_cast<WPARAM>(first);
        lJoining = m_nChannel;
    }
    // Members without a strip are skipped.
    for (int c : members)
        if (int* pKey = StripKey(c))
            *pKey = nKey;
    Notify(wSource, lJoining);
    EndDialog(IDOK);
}

// Runs modally; the strip's m_nLinkKey is handed over as m_nMemberMask in new-group mode only.
void RunLinkEditor(COutRoute_Dlg& strip, BOOL bNewGroup)
{
    CLink_Dlg dlg;
    dlg.m_nChannel = strip.m_nOutput;
    dlg.m_pStrip = &strip;
    dlg.m_bNewGroup = bNewGroup;
    dlg.m_bJoinGroup = !bNewGroup;
    dlg.m_nGroupNo = strip.m_nLinkGroupNo;
    if (bNewGroup)
        dlg.m_nMemberMask = strip.m_nLinkKey;
    dlg.DoModal();
}
