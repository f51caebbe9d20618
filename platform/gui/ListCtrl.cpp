// CListCtrl: the MFC wrapper over the list view class, each member one
// message to the window (the class itself is in ListViewProc.cpp).

#include "platform/gui/ListView.h"

#include "platform/gui/ControlProc.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_OWNERDRAW_REFLECT(CListCtrl)

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // The class name is the one AfxRegisterListViewClass registers, so every message sent by the
    // members below is answered by ListViewProc, which also makes the header child itself.
    return CWnd::Create("SysListView32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CListCtrl::InsertColumn(int nCol, const LVCOLUMN* pColumn)
{
    return static_cast<int>(SendMessage(LVM_INSERTCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

// Text and format are always sent; -1 for the width or the sub-item leaves that field out of the
// mask. InsertColumn(0, "Name") sets only text and left alignment, while InsertColumn(0, "Name",
// LVCFMT_LEFT, 80) also sets a width of 80.
int CListCtrl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    LVCOLUMN col;
    col.mask = LVCF_TEXT | LVCF_FMT;
    col.pszText = const_cast<LPTSTR>(lpszColumnHeading);
    col.fmt = nFormat;
    if (nWidth != -1) {
        col.mask |= LVCF_WIDTH;
        col.cx = nWidth;
    }
    if (nSubItem != -1) {
        col.mask |= LVCF_SUBITEM;
        col.iSubItem = nSubItem;
    }
    return InsertColumn(nCol, &col);
}

BOOL CListCtrl::GetColumn(int nCol, LVCOLUMN* pColumn) const
{
    return static_cast<BOOL>(SendMessage(LVM_GETCOLUMN, static_cast<WPARAM>(nCol), reinterpret_cast<LPARAM>(pColumn)));
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const
{
    // The list answers with its header child's handle, which is then wrapped as a CHeaderCtrl.
    HWND h = reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER));
    return CWnd::FromHandleAs<CHeaderCtrl>(h);
}

int CListCtrl::InsertItem(const LVITEM* pItem)
{
    return static_cast<int>(SendMessage(LVM_INSERTITEM, 0, reinterpret_cast<LPARAM>(pItem)));
}

// Only the text of sub-item 0 is set. The list clamps nItem into 0..count, so the returned index
// is where the row actually went: 7 on a list of 3 rows yields 3.
int CListCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    LVITEM item;
    item.mask = LVIF_TEXT;
    item.iItem = nItem;
    item.pszText = const_cast<LPTSTR>(lpszItem);
    return InsertItem(&item);
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCTSTR lpszText)
{
    // Only iSubItem and pszText are read; the row travels in wParam, and the list stores a null
    // text as empty.
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPTSTR>(lpszText);
    return static_cast<BOOL>(SendMessage(LVM_SETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

CString CListCtrl::GetItemText(int nItem, int nSubItem) const
{
    // Texts of a list item are at most 256 characters, as the program reads them.
    char buf[1025] = "";
    // The buffer starts empty, so a failed read returns an empty string.
    GetItemText(nItem, nSubItem, buf, sizeof buf);
    return buf;
}

int CListCtrl::GetItemText(int nItem, int nSubItem, LPTSTR lpszText, int nLen) const
{
    LVITEM item;
    item.iSubItem = nSubItem;
    item.pszText = lpszText;
    item.cchTextMax = nLen;
    return static_cast<int>(SendMessage(LVM_GETITEMTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData)
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = static_cast<LPARAM>(dwData);
    return SetItem(&item);
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const
{
    LVITEM item;
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    // A row that does not exist reads as 0, the same as a row whose stored value is 0.
    return GetItem(&item) ? static_cast<DWORD_PTR>(item.lParam) : 0;
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask)
{
    LVITEM item;
    item.state = nState;
    item.stateMask = nMask;
    // An nItem of -1 makes the list apply the state to every row.
    return static_cast<BOOL>(SendMessage(LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item)));
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const
{
    // iItem starts at -1. The list overwrites it with the hit row or -1, and overwrites the flags
    // with LVHT_ONITEMLABEL or LVHT_NOWHERE.
    LVHITTESTINFO info{pt, 0, -1, 0};
    int n = static_cast<int>(SendMessage(LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&info)));
    if (pFlags)
        *pFlags = info.flags;
    return n;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const
{
    if (!lpRect)
        return FALSE;
    // The part code travels in the left field of the rectangle; the list reads it there and then
    // overwrites the whole rectangle with the result.
    lpRect->left = static_cast<LONG>(nCode);
    return static_cast<BOOL>(SendMessage(LVM_GETITEMRECT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(lpRect)));
}

BOOL CListCtrl::GetSubItemRect(int iItem, int iSubItem, int nArea, CRect& ref) const
{
    // The area code travels in left and the sub-item in top. ref stays untouched when the list
    // refuses, for example for a sub-item at or past the column count.
    RECT rc{nArea, iSubItem, 0, 0};
    BOOL bOk = static_cast<BOOL>(SendMessage(LVM_GETSUBITEMRECT, static_cast<WPARAM>(iItem), reinterpret_cast<LPARAM>(&rc)));
    if (bOk)
        ref = rc;
    return bOk;
}
