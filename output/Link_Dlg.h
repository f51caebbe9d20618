#pragma once
// The link-group editor (dialog 887), opened by an output strip's link
// menu: in new-group mode the strip's channel (with its present group) is
// the group and further channels are added to it; in join mode the strip's
// channel, and its group-mates if wanted, move into another existing group.
// Outputs whose link keys are equal and not 0 form a group; OK gives each
// member of the edited group one key in 1..10 that no other output holds (a
// join takes the joined group's key) and posts UM_LINK_GROUP_EDITED to the
// output page. Esc and the close box change nothing.

#include "controls/BitButton.h"
#include "controls/TransparentStatic.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListView.h"

class COutRoute_Dlg;

constexpr UINT IDD_LINK_GROUP = 887;
enum : UINT {
    IDC_LINK_JOIN_1 = 2819,
    IDC_LINK_JOIN_2 = 2820,
    IDC_LINK_ADD = 2821,
    IDC_LINK_JOIN_3 = 2822,
    IDC_LINK_JOIN_4 = 2823,
    IDC_LINK_UNDO = 2824,
    IDC_LINK_JOIN_5 = 2825,
    IDC_LINK_OPERABLE = 2840,
    IDC_LINK_MEMBERS = 2841,
    IDC_LINK_MEMBERS_LABEL = 2842,
    IDC_LINK_OPERABLE_LABEL = 2843,
};
// Join button of group k (1..5).
inline constexpr UINT LINK_JOIN_IDS[5] = {IDC_LINK_JOIN_1, IDC_LINK_JOIN_2, IDC_LINK_JOIN_3, IDC_LINK_JOIN_4,
                                          IDC_LINK_JOIN_5};

// Ten channel slots: the unit's eight outputs and two that stay empty.
constexpr int LINK_SLOTS = 10;
constexpr int LINK_GROUPS = 5;

// One group found among the keys.
class LinkGroupRecord {
public:
    void Clear();
    void SetMember(int i);
    int GetMember(int i) const;
    // One of channels 0..7 is a member.
    BOOL HasMember() const;
    // "通道%d " / "channel%d " per member among channels 0..7.
    CString BuildName();
    // The lowest member, -1 for none.
    int FirstMember() const;

    int m_member[LINK_SLOTS] = {};
    CString m_strName;
};

class CLink_Dlg : public CDialog {
    DECLARE_DYNAMIC(CLink_Dlg)
public:
    explicit CLink_Dlg(CWnd* pParent = nullptr);

    COutRoute_Dlg* m_pStrip = nullptr;
    // Where the result is posted; the strip's page when null.
    CWnd* m_pNotifyWnd = nullptr;
    CBitButton m_btnJoin[LINK_GROUPS];  // group k at k - 1
    CListCtrl m_listMembers;
    CListCtrl m_listOperable;
    CBitButton m_btnUndo;
    CBitButton m_btnAdd;
    CBitButton m_btnOK;
    CTransparentStatic m_lblOperable;
    CTransparentStatic m_lblMembers;
    BOOL m_bNewGroup = FALSE;
    BOOL m_bJoinGroup = FALSE;
    int m_nChannel = 0;
    // The strip's group number and, for a new group, its key, as the strip
    // hands them; the keys are read from the page's strips.
    int m_nGroupNo = 0;
    int m_nMemberMask = 0;
    LinkGroupRecord m_groups[LINK_GROUPS];  // group k at k - 1
    BOOL m_bGroupPresent[LINK_GROUPS] = {};
    CString m_strGroupTitle;
    CString m_strNameTitle;
    BOOL m_bRowSelected[LINK_SLOTS] = {};
    int m_savedLinkKey[LINK_SLOTS] = {};
    BOOL m_bListsChanged = FALSE;
    // [i][j]: channels i and j hold the same non-zero key, as at opening.
    int m_linkMatrix[LINK_SLOTS][LINK_SLOTS] = {};
    int m_startKey[LINK_SLOTS] = {};
    CString m_strJoinGroup;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;

    afx_msg void OnAddChannel();
    afx_msg void OnClearGroup();
    afx_msg void OnJoinButton(UINT nID);
    afx_msg void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    void ResetSelection();
    void SetLanguageLook();
    void BuildGroupsFromMatrix();
    void FillLists();
    void MoveItems(int nGroup);
    BOOL IsChannelLinked(int nChannel) const;
    BOOL IsLinkedToStrip(int nChannel) const;
    BOOL IsInOperableList(int nChannel) const;
    void ApplySelection();
    BOOL AnyPartnerLinked() const;
    // The partner questions; FALSE when one was cancelled.
    BOOL AddWithPartners();
    void SortMemberList();

    // The record holding the channel, -1 for none.
    int GroupOf(int nChannel) const;
    int RowOf(const CListCtrl& list, int nChannel) const;
    static int ChannelOfRow(const CListCtrl& list, int nRow);
    std::vector<int> FlaggedChannels() const;
    void AddRow(CListCtrl& list, int nChannel, const CString& strFirst);
    void RenumberOperable();
    void NoteFlaggedKeys();
    void DeleteFlaggedRows();
    // Keys as the strips hold them; NULL outside the page's strips.
    int* StripKey(int nChannel) const;
    void Notify(WPARAM wParam, LPARAM lParam);
};

// Registers the template and faces, and opens the editor for the strips'
// link menu commands.
void RegisterLinkGroupEditor();
// The strips' way in: runs the editor modally around the strip.
void RunLinkEditor(COutRoute_Dlg& strip, BOOL bNewGroup);
// The panel behind the lists (LinkDlgSkins.cpp).
void PaintLinkGroupBack(CDC& dc, int cx, int cy);
