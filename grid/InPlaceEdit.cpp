/*
 * A self-deleting edit control over one grid cell. The constructor creates it, sets the start
 * text, places the selection by StartOfEdit and may type the first key into it. Tab, Enter, Esc
 * and (given m_bArrowsEnd or Ctrl) arrow and page keys record m_nEndKey and give the focus to the
 * parent. The resulting focus loss calls EndEdit, which reports through SendEndOfEdit and posts
 * WM_CLOSE; PostNcDestroy then deletes the object, so it must be made with new.
 */
#include "grid/InPlaceEdit.h"

#include "grid/GridCell.h"
#include "grid/InPlaceKeys.h"

#include "platform/core/CodePage.h"

BEGIN_MESSAGE_MAP(CInPlaceEdit, CEdit)
    ON_WM_KILLFOCUS()
    ON_WM_CHAR()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_CONTEXTMENU()
END_MESSAGE_MAP()

namespace {

// The most characters LimitText lets the user type.
constexpr int MAX_EDIT_CHARS = 8;

} // namespace

CInPlaceEdit::CInPlaceEdit(CWnd* pParent, CRect& rect, DWORD dwStyle, UINT nID, int nRow, int nColumn,
                           CString strStartText, UINT nFirstKey)
    : m_nRow(nRow), m_nCol(nColumn), m_strStartText(strStartText), m_bArrowsEnd(nFirstKey != VK_LBUTTON),
      m_rect(rect)
{
    const DWORD dwEditStyle = WS_BORDER | WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL | dwStyle;
    if (!Create(dwEditStyle, rect, pParent, nID))
        return;
    SetFont(pParent->GetFont());
    LimitText(MAX_EDIT_CHARS);
    SetWindowText(strStartText);
    SetFocus();

    // Passing true makes Tab and Space moving keys, so they are not typed. Example: first key 'A'
    // with start text "12" selects from 0, the whole text, and typing 'A' replaces it.
    const EditStart start = StartOfEdit(nFirstKey, strStartText.GetLength(), true);
    SetSel(start.nSelStart, -1);
    if (start.bTypeKey)
        SendMessage(WM_CHAR, nFirstKey);
}

CInPlaceEdit::~CInPlaceEdit() = default;

void CInPlaceEdit::PostNcDestroy()
{
    CEdit::PostNcDestroy();
    // Runs after the window is gone, so the object can delete itself.
    delete this;
}

BOOL CInPlaceEdit::PreTranslateMessage(MSG* pMsg)
{
    // No Alt+key menu access while editing.
    if (pMsg->message == WM_SYSCHAR)
        return TRUE;
    return CEdit::PreTranslateMessage(pMsg);
}

void CInPlaceEdit::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // m_bArrowsEnd is set when a key, not a click, opened the editor.
    if (IsArrowOrPageKey(nChar) && (m_bArrowsEnd || IsKeyDown(VK_CONTROL))) {
        m_nEndKey = nChar;
        GetParent()->SetFocus();
        return;
    }
    CEdit::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CInPlaceEdit::OnKillFocus(CWnd* pNewWnd)
{
    CEdit::OnKillFocus(pNewWnd);
    EndEdit();
}

void CInPlaceEdit::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    // Double-byte characters cannot be entered.
    if (IsDBCSChar(nChar))
        return;
    // Ending keys are not passed on to the edit control; moving the focus to the parent makes
    // OnKillFocus report the edit with m_nEndKey.
    if (nChar == VK_TAB || nChar == VK_RETURN) {
        m_nEndKey = nChar;
        GetParent()->SetFocus();
        return;
    }
    if (nChar == VK_ESCAPE) {
        // Esc puts the start text back first, so the report carries the unchanged text.
        SetWindowText(m_strStartText);
        m_nEndKey = nChar;
        GetParent()->SetFocus();
        return;
    }
    CEdit::OnChar(nChar, nRepCnt, nFlags);

    // Grows to the right with its text, never past the grid, never back.
    CString str;
    GetWindowText(str);
    str += "  ";
    CWindowDC dc(this);
    CFont* pOldFont = dc.SelectObject(GetFont());
    const CSize size = dc.GetTextExtent(str);
    dc.SelectObject(pOldFont);
    if (size.cx <= m_rect.Width())
        return;
    CRect parentRect;
    GetParent()->GetClientRect(&parentRect);
    // Example: left 100, text extent 150, parent right 220. Since 250 is not below 220, right
    // becomes 220.
    m_rect.right = size.cx + m_rect.left < parentRect.right ? m_rect.left + size.cx : parentRect.right;
    MoveWindow(&m_rect);
}

UINT CInPlaceEdit::OnGetDlgCode()
{
    // Asking for all keys keeps a dialog from taking Tab, Enter or Esc before OnChar sees them.
    return DLGC_WANTALLKEYS;
}

// The empty handler means no context menu appears.
void CInPlaceEdit::OnContextMenu(CWnd* pWnd, CPoint point)
{
    (void)pWnd;
    (void)point;
}

void CInPlaceEdit::EndEdit()
{
    SendEndOfEdit(*this, m_nRow, m_nCol, m_nEndKey);
}

void SendEndOfEdit(CWnd& editor, int nRow, int nCol, UINT nEndKey)
{
    CString str;
    editor.GetWindowText(str);

    GridDispInfo dispinfo{};
    dispinfo.hdr.hwndFrom = editor.GetSafeHwnd();
    dispinfo.hdr.idFrom = static_cast<UINT_PTR>(editor.GetDlgCtrlID());
    dispinfo.hdr.code = GVN_ENDLABELEDIT;
    dispinfo.item.mask = GVIM_TEXT | GVIM_PARAM;
    dispinfo.item.row = nRow;
    dispinfo.item.col = nCol;
    dispinfo.item.strText = str;
    // The ending key travels in lParam; it is 0 when no key ended the edit.
    dispinfo.item.lParam = static_cast<LPARAM>(nEndKey);

    if (CWnd* pOwner = editor.GetOwner())
        pOwner->SendMessage(WM_NOTIFY, dispinfo.hdr.idFrom, reinterpret_cast<LPARAM>(&dispinfo));
    // Posting rather than sending lets the notify above finish while the editor still exists.
    editor.PostMessage(WM_CLOSE, 0, 0);
}
