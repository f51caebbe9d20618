/*
 * Keeps one record per row in m_items, parallel to the list box's own rows and kept in step by
 * every add, insert and delete. A record marks a group header and holds the row's text colours.
 * DrawItem points m_pItem at a row's record and DrawEntry paints from it. Mouse moves shift the
 * list selection without notifying, and losing focus restores m_nLastSel and hides the pop-up
 * parent.
 */
#include "controls/DropBtnList.h"

#include "platform/gui/WheelTarget.h"

namespace {

const COLORREF CELL_COLOR = RGB(27, 34, 50);
const COLORREF SELECTED_COLOR = RGB(13, 133, 138);

} // namespace

BEGIN_MESSAGE_MAP(CDropBtnList, CListBox)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_KILLFOCUS()
    ON_WM_MOUSEMOVE()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CDropBtnList::~CDropBtnList() = default;

int CDropBtnList::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CListBox::OnCreate(lpCreateStruct) == -1)
        return -1;
    // These are made here, so drawing before creation finds them null and skips them.
    m_pBrush = std::make_unique<CBrush>(CELL_COLOR);
    m_pPen = std::make_unique<CPen>(PS_SOLID, 1, CELL_COLOR);
    m_pSelBrush = std::make_unique<CBrush>(SELECTED_COLOR);
    SetItemHeight(0, 16);
    // The wheel over the open list scrolls it, wherever the focus is.
    AfxTakeWheelUnderPointer(m_hWnd);
    return 0;
}

void CDropBtnList::OnSize(UINT nType, int cx, int cy)
{
    CListBox::OnSize(nType, cx, cy);
    GetClientRect(&m_rcClient);
}

void CDropBtnList::SetFont(CFont* pFont, BOOL bRedraw)
{
    // Only the first non-null font is taken, so the bold header font always matches it.
    if (m_pFont || !pFont)
        return;
    m_pFont = pFont;
    CWnd::SetFont(pFont, bRedraw);
    LOGFONT lf{};
    pFont->GetLogFont(&lf);
    lf.lfWeight = FW_BOLD;
    m_pBoldFont = std::make_unique<CFont>();
    m_pBoldFont->CreateFontIndirect(&lf);
    // Row height is the font's height, e.g. lfHeight -13 gives 13-pixel rows.
    SetItemHeight(0, static_cast<UINT>(lf.lfHeight < 0 ? -lf.lfHeight : lf.lfHeight));
}

void CDropBtnList::PrepareRecord(DropBtnItem* pRecord)
{
    // The first record counts as opening a group, so rows added only by AddString make one group.
    // With one row present, the list selection goes back to m_nLastSel.
    m_pItem = pRecord;
    if (m_items.empty())
        ++m_nGroups;
    else if (m_items.size() == 1)
        CListBox::SetCurSel(m_nLastSel);
}

int CDropBtnList::AddString(LPCTSTR lpszText)
{
    m_pPending = std::make_unique<DropBtnItem>();
    PrepareRecord(m_pPending.get());
    return AppendItem(1, lpszText ? lpszText : "");
}

int CDropBtnList::InsertString(int nIndex, LPCTSTR lpszText)
{
    auto pRecord = std::make_unique<DropBtnItem>();
    PrepareRecord(pRecord.get());
    int nResult = CListBox::InsertString(nIndex, lpszText);
    if (nResult < 0)
        return nResult;
    // For nIndex -1 the list box appends and returns the last row, which equals the old record
    // count, so the record also goes last.
    size_t nAt = std::min(static_cast<size_t>(nResult), m_items.size());
    m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(nAt), std::move(pRecord));
    return nResult;
}

int CDropBtnList::AddGroupItem(LPCTSTR lpszText, int nGroup, COLORREF crText, COLORREF crSelText)
{
    // Example: with 2 groups, nGroup 3 opens group 3 with this item as its header, 1 or 2 append a
    // plain item at the end, and 4 returns -1.
    if (nGroup > m_nGroups + 1)
        return -1;
    m_pPending = std::make_unique<DropBtnItem>();
    m_pPending->crText = crText;
    m_pPending->crSelText = crSelText;
    if (nGroup == m_nGroups + 1) {
        m_pPending->bHeader = 1;
        ++m_nGroups;
    }
    m_pItem = m_pPending.get();
    return AppendItem(nGroup, lpszText ? lpszText : "");
}

int CDropBtnList::AppendItem(int, const CString& strText)
{
    // The record is kept only when the row was added, which holds m_items one-to-one with the
    // rows; the group number is not stored.
    int nIndex = CListBox::AddString(strText);
    if (nIndex < 0) {
        m_pPending.reset();
        return nIndex;
    }
    m_items.push_back(std::move(m_pPending));
    return nIndex;
}

const DropBtnItem* CDropBtnList::GetItemRecord(int nIndex) const
{
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= m_items.size())
        return nullptr;
    return m_items[static_cast<size_t>(nIndex)].get();
}

int CDropBtnList::DeleteString(UINT nIndex)
{
    if (nIndex >= m_items.size() || static_cast<int>(nIndex) >= GetCount())
        return -1;
    auto removeAt = [this](UINT n) {
        if (m_pItem == m_items[n].get())
            m_pItem = nullptr;
        m_items.erase(m_items.begin() + n);
        return CListBox::DeleteString(n);
    };
    if (!m_items[nIndex]->bHeader)
        return removeAt(nIndex);
    // A header takes its group along, up to the next header: [H1, a, b, H2, c] minus index 0
    // leaves [H2, c] and returns 1. With no header after it, the last deletion's result comes
    // back.
    --m_nGroups;
    int nResult = removeAt(nIndex);
    while (nIndex < m_items.size() && !m_items[nIndex]->bHeader)
        nResult = removeAt(nIndex);
    return nIndex < m_items.size() ? 1 : nResult;
}

void CDropBtnList::DeleteAllItems()
{
    // This clears the records only; ResetContent also empties the rows.
    m_items.clear();
    m_pItem = nullptr;
    m_nGroups = 0;
    m_nLastSel = 0;
}

void CDropBtnList::ResetContent()
{
    DeleteAllItems();
    CListBox::ResetContent();
}

void CDropBtnList::OnMouseMove(UINT nFlags, CPoint point)
{
    int nCount = GetCount();
    // CListBox::SetCurSel sends no LBN_SELCHANGE, so hovering a row highlights it without
    // reporting a choice.
    for (int i = 0; i < nCount; ++i) {
        CRect rc;
        GetItemRect(i, &rc);
        if (rc.PtInRect(point))
            CListBox::SetCurSel(i);
    }
    CListBox::OnMouseMove(nFlags, point);
}

void CDropBtnList::OnKillFocus(CWnd* pNewWnd)
{
    CListBox::OnKillFocus(pNewWnd);
    // Closed without a choice: the hot-tracked item is not a selection, the
    // list goes back to the one its button shows.
    if (m_nLastSel >= 0 && m_nLastSel < GetCount())
        CListBox::SetCurSel(m_nLastSel);
    // The parent is the pop-up, so leaving the list closes the drop-down.
    if (CWnd* pParent = GetParent())
        pParent->ShowWindow(SW_HIDE);
}

HBRUSH CDropBtnList::CtlColor(CDC*, UINT)
{
    return m_pBrush ? static_cast<HBRUSH>(*m_pBrush) : nullptr;
}

void CDropBtnList::MeasureItem(LPMEASUREITEMSTRUCT) {}

void CDropBtnList::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    if (static_cast<int>(lpDrawItemStruct->itemID) == -1)
        return;
    int nIndex = static_cast<int>(lpDrawItemStruct->itemID);
    GetText(nIndex, m_strText);
    const DropBtnItem* pRecord = GetItemRecord(nIndex);
    if (!pRecord)
        return;
    // DrawEntry takes the colours and the header flag from m_pItem.
    m_pItem = const_cast<DropBtnItem*>(pRecord);
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    if (!pDC)
        return;
    CRect rc(lpDrawItemStruct->rcItem);
    rc.InflateRect(1, 1);
    UINT nState = lpDrawItemStruct->itemState;
    BOOL bHighlight = (nState & ODS_FOCUS) ? TRUE : (nState & ODS_SELECTED) != 0;
    DrawEntry(*pDC, rc, bHighlight);
}

void CDropBtnList::DrawEntry(CDC& dc, CRect rc, BOOL bHighlight)
{
    CPen* pOldPen = m_pPen ? dc.SelectObject(m_pPen.get()) : nullptr;
    CBrush* pOldBrush = m_pBrush ? dc.SelectObject(m_pBrush.get()) : nullptr;
    dc.SetTextColor(m_pItem->crText);
    if (bHighlight && !m_pItem->bHeader && m_pSelBrush) {
        dc.SelectObject(m_pSelBrush.get());
        dc.SetTextColor(m_pItem->crSelText);
    }
    dc.Rectangle(&rc);
    dc.SetBkMode(TRANSPARENT);
    CRect rcText(4, rc.top, rc.right - 5, rc.bottom);
    CFont* pOldFont = nullptr;
    if (m_pItem->bHeader) {
        if (m_pBoldFont)
            pOldFont = dc.SelectObject(m_pBoldFont.get());
        const UINT nFlags = DT_SINGLELINE | DT_VCENTER | DT_CENTER;
        CRect rcCalc = rcText;
        // DT_CALCRECT only measures: rcCalc keeps its left at x 4 and ends where the title ends,
        // then gets the row's height back so the title centres vertically.
        dc.DrawText(m_strText, &rcCalc, nFlags | DT_CALCRECT);
        rcCalc.top = rcText.top;
        rcCalc.bottom = rcText.bottom;
        dc.DrawText(m_strText, &rcCalc, nFlags);
        CPen rule(PS_SOLID, 1, m_pItem->crText);
        CPen* pPrev = dc.SelectObject(&rule);
        // The rule runs at mid-row from two pixels past the title to two pixels before the
        // client's right edge, which OnSize keeps.
        int y = (rcCalc.top + rcCalc.bottom) / 2;
        dc.MoveTo(rcCalc.right + 2, y);
        dc.LineTo(m_rcClient.right - 2, y);
        dc.SelectObject(pPrev);
    } else {
        if (m_pFont)
            pOldFont = dc.SelectObject(m_pFont);
        dc.DrawText(m_strText, &rcText, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS);
    }
    if (pOldFont)
        dc.SelectObject(pOldFont);
    if (pOldBrush)
        dc.SelectObject(pOldBrush);
    if (pOldPen)
        dc.SelectObject(pOldPen);
}
