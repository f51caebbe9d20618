/*
 * A self-deleting combo box over a grid cell, with the edit field inside it. The constructor sizes
 * it to cover the drop-down, fills and widens it to the options and shows the start text. For
 * styles other than a pure pick list it subclasses the field and starts it like the plain editor,
 * except that Tab and Space are typed. The field passes ending keys, and Ctrl with arrow and page
 * keys, up to the combo box, which records m_nEndKey and gives the focus to the grid. The
 * resulting focus loss, in the field or in a pick list, calls EndEdit.
 */
#include "grid/InPlaceList.h"

#include "grid/GridCell.h"
#include "grid/InPlaceEdit.h"
#include "grid/InPlaceKeys.h"

#include "platform/gui/SysInfo.h"

namespace {

bool isEndingKey(UINT nChar)
{
    return nChar == VK_TAB || nChar == VK_RETURN || nChar == VK_ESCAPE;
}

LPARAM keyLParam(UINT nRepCnt, UINT nFlags)
{
    // Rebuilds a key message's lParam: repeat count in the low word, flags in the high word.
    // Repeat 1 with flags 0x1C gives 0x001C0001.
    return static_cast<LPARAM>(nRepCnt + (nFlags << 16));
}

} // namespace

BEGIN_MESSAGE_MAP(CInPlaceListEdit, CEdit)
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

BOOL CInPlaceListEdit::PreTranslateMessage(MSG* pMsg)
{
    // Keys go straight to the field: the dialog never sees Tab, Enter or Esc.
    if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
        ::TranslateMessage(pMsg);
        ::SendMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
        // The message has already been sent, so TRUE keeps it from being dispatched again.
        return TRUE;
    }
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceListEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Only the field with id 1001 passes Ctrl with an arrow or page key to its owner, the combo
    // box, which ends the edit because Ctrl is down.
    if (IsArrowOrPageKey(nChar) && IsKeyDown(VK_CONTROL) && GetDlgCtrlID() == static_cast<int>(IDC_INPLACE_LIST_EDIT)) {
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_KEYDOWN, nChar, keyLParam(nRepCnt, nFlags));
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceListEdit::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Releases of Tab, Enter and Esc go to the owner, whose OnKeyUp ends the edit.
    if (isEndingKey(nChar)) {
        if (CWnd* pOwner = GetOwner())
            pOwner->SendMessage(WM_KEYUP, nChar, keyLParam(nRepCnt, nFlags));
        return;
    }
    CEdit::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CInPlaceListEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    // An owner that is not a CInPlaceList gives null, and then nothing ends.
    if (auto* pOwner = dynamic_cast<CInPlaceList*>(GetOwner()))
        pOwner->EndEdit();
}

BEGIN_MESSAGE_MAP(CInPlaceList, CComboBox)
    ON_WM_KILLFOCUS()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
END_MESSAGE_MAP()

CInPlaceList::CInPlaceList(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           const CStringArray& options, CString strStartText, UINT nFirstKey)
    : m_strStartText(strStartText), m_nRow(nRow), m_nCol(nColumn)
{
    // A combo box's window rectangle covers its drop-down part.
    const int nHeight = rect.Height();
    // Example: a cell 20 high, m_nDropRows 4 and a 17-pixel scroll bar make the rectangle 80 + 17
    // = 97 pixels taller.
    rect.bottom = rect.bottom + m_nDropRows * nHeight + ::GetSystemMetrics(SM_CYHSCROLL);
    const DWORD dwComboStyle = WS_BORDER | WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_AUTOHSCROLL | dwStyle;
    if (!Create(dwComboStyle, rect, pParent, nID))
        return;
    for (INT_PTR i = 0; i < options.GetSize(); ++i)
        AddString(options.GetAt(i));

    // As wide as the widest option with a scroll bar and two spaces.
    {
        CClientDC dc(pParent);
        CFont* pOldFont = dc.SelectObject(pParent->GetFont());
        int nMaxLength = 0;
        for (INT_PTR i = 0; i < options.GetSize(); ++i)
            nMaxLength = std::max(nMaxLength, static_cast<int>(dc.GetTextExtent(options.GetAt(i)).cx));
        nMaxLength += ::GetSystemMetrics(SM_CXVSCROLL) + 2 * dc.GetTextExtent(" ", 1).cx;
        // The list only widens; it never becomes narrower than the cell.
        if (nMaxLength > rect.Width())
            rect.right = rect.left + nMaxLength;
        dc.SelectObject(pOldFont);
        MoveWindow(&rect);
        SetFont(pParent->GetFont());
        // Index -1 sets the selection field's height to the cell's height.
        SetItemHeight(-1, static_cast<UINT>(nHeight));
        SetDroppedWidth(static_cast<UINT>(nMaxLength));
        SetHorizontalExtent(0);
    }

    // Start text that is not one of the options is shown as the window text instead.
    if (SelectString(-1, strStartText) == CB_ERR)
        SetWindowText(strStartText);

    // A pure pick list has no field to subclass or select in, so it only takes the focus.
    if ((dwStyle & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST) {
        SetFocus();
        return;
    }
    // A combo box's own edit field has control id 1001.
    m_edit.SubclassDlgItem(IDC_INPLACE_LIST_EDIT, this);
    SetFocus();
    // Passing false types Tab and Space into the field rather than treating them as moving keys.
    const EditStart start = StartOfEdit(nFirstKey, strStartText.GetLength(), false);
    SetEditSel(start.nSelStart, -1);
    if (start.bTypeKey)
        SendMessage(WM_CHAR, nFirstKey);
}

void CInPlaceList::PostNcDestroy()
{
    CComboBox::PostNcDestroy();
    delete this;
}

void CInPlaceList::OnKillFocus(CWnd* pNewWnd)
{
    CComboBox::OnKillFocus(pNewWnd);
    // Focus moving to the combo box itself is ignored.
    if (pNewWnd && pNewWnd->GetSafeHwnd() == GetSafeHwnd())
        return;
    // A list with an edit field ends through the field's focus loss.
    if ((GetStyle() & CBS_DROPDOWNLIST) == CBS_DROPDOWNLIST)
        EndEdit();
}

void CInPlaceList::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (IsArrowOrPageKey(nChar) && (m_bArrowsEnd || IsKeyDown(VK_CONTROL))) {
        m_nEndKey = nChar;
        GetParent()->SetFocus();
        return;
    }
    CComboBox::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceList::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Esc puts the start text back before isEndingKey ends the edit, so the report carries the
    // unchanged text.
    if (nChar == VK_ESCAPE)
        SetWindowText(m_strStartText);
    if (isEndingKey(nChar)) {
        m_nEndKey = nChar;
        GetParent()->SetFocus();
        return;
    }
    CComboBox::OnKeyUp(nChar, nRepCnt, nFlags);
}

void CInPlaceList::EndEdit()
{
    SendEndOfEdit(*this, m_nRow, m_nCol, m_nEndKey);
}
