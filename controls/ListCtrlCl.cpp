/*
 * Draws a report list row by row and its header column by column, with colours looked up in four
 * rule lists and alignment taken from one character per column. InsertColumn appends the title and
 * alignment code the header paints with. The colour setters append or replace rules that DrawItem
 * consults per cell, for background and text alike, with cell rules applied over column rules. The
 * header is subclassed along with the list, and its layout handler scales the header height, which
 * also moves where the rows begin.
 */
#include "controls/ListCtrlCl.h"

#include "controls/ListFonts.h"
#include "platform/core/Debug.h"
#include "platform/gui/SysInfo.h"

IMPLEMENT_DYNAMIC(CHeaderCtrlCl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CListCtrlCl, CListCtrl)

namespace {

// Alignment of a column's code; unknown codes centre.
UINT AlignmentOf(const CString& strFormat, int nCol)
{
    // A column with no code counts as '1' and centres; '0' gives left and '2' gives right.
    char code = nCol >= 0 && nCol < strFormat.GetLength() ? strFormat[nCol] : '1';
    return code == '0' ? DT_LEFT : code == '2' ? DT_RIGHT : DT_CENTER;
}

// The list font of the language selected into the DC; its previous font.
CFont* SelectListFont(CDC& dc)
{
    CFont* pFont = GetListFont();
    if (pFont && pFont->GetSafeHandle())
        return dc.SelectObject(pFont);
    // Without a usable list font, the stock GUI font is selected instead.
    return static_cast<CFont*>(dc.SelectStockObject(DEFAULT_GUI_FONT));
}

BOOL FindEntry(const std::vector<ListColorEntry>& list, int nCol, const int* pRow, COLORREF& cr)
{
    // The first matching entry wins, and a null row matches every row. After SetColumnBkColor(2,
    // red) and then SetColumnBkColor(2, blue), column 2 still finds red.
    for (const ListColorEntry& e : list)
        if (e.nCol == nCol && (!pRow || e.nRow == *pRow)) {
            cr = e.rgb;
            return TRUE;
        }
    return FALSE;
}

} // namespace

BEGIN_MESSAGE_MAP(CHeaderCtrlCl, CHeaderCtrl)
    ON_WM_PAINT()
    ON_MESSAGE(HDM_LAYOUT, OnLayout)
END_MESSAGE_MAP()

void CHeaderCtrlCl::PaintGradient(CDC& dc, int left, int right, int top, int bottom) const
{
    int r = m_nBkR, g = m_nBkG, b = m_nBkB;
    for (int y = top; y <= bottom; ++y) {
        dc.FillSolidRect(left, y, right - left, 1, RGB(r, g, b));
        // Each row darkens by m_nGradient, floored at 0: from 180,179,179 with 3, the next row is
        // 177,176,176.
        r = std::max(0, r - m_nGradient);
        g = std::max(0, g - m_nGradient);
        b = std::max(0, b - m_nGradient);
    }
}

void CHeaderCtrlCl::OnPaint()
{
    CPaintDC dc(this);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(m_crText);
    CFont* pOldFont = SelectListFont(dc);
    int nCount = GetItemCount();
    CRect last;
    for (int i = 0; i < nCount; ++i) {
        CRect r;
        GetItemRect(i, &r);
        last = r;
        PaintGradient(dc, r.left + 1, r.right, r.top, r.bottom);
        UINT nAlign = AlignmentOf(m_strFormat, i);
        if (nAlign == DT_LEFT)
            r.left += 3;
        else if (nAlign == DT_RIGHT)
            r.right -= 3;
        TEXTMETRIC tm{};
        dc.GetTextMetrics(&tm);
        // The rect moves down by half the spare height: a 24-pixel column with 16-pixel text moves
        // down 4.
        r.OffsetRect(0, (r.Height() - tm.tmHeight) / 2);
        // After ClearHeadings the columns still paint, but with empty titles.
        CString title = static_cast<size_t>(i) < m_astrHeading.size() ? m_astrHeading[static_cast<size_t>(i)] : CString();
        dc.DrawText(title, &r, nAlign);
    }
    // Without columns the strip has no height to take.
    if (nCount > 0) {
        CRect client;
        GetClientRect(&client);
        // The strip right of the last column gets the same gradient, using that column's top and
        // bottom.
        if (last.right + 1 < client.right)
            PaintGradient(dc, last.right + 1, client.right, last.top, last.bottom);
    }
    dc.SelectObject(pOldFont);
}

LRESULT CHeaderCtrlCl::OnLayout(WPARAM, LPARAM lParam)
{
    // The default layout is computed first, then its height is scaled and prc->top, where the rows
    // start, follows it: 20 pixels with factor 1.5 give 30.
    LRESULT lResult = Default();
    auto* pLayout = reinterpret_cast<HDLAYOUT*>(lParam);
    if (pLayout && pLayout->pwpos && pLayout->prc) {
        int nHeight = static_cast<int>(static_cast<float>(pLayout->pwpos->cy) * m_fHeightFactor);
        pLayout->pwpos->cy = nHeight;
        pLayout->prc->top = nHeight;
    }
    return lResult;
}

BEGIN_MESSAGE_MAP(CListCtrlCl, CListCtrl)
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

void CListCtrlCl::PreSubclassWindow()
{
    // Owner-drawn fixed rows make the list call MeasureItem and DrawItem, and subclassing the
    // header makes its paint and layout handlers here run.
    ModifyStyle(0, LVS_OWNERDRAWFIXED);
    CListCtrl::PreSubclassWindow();
    if (CHeaderCtrl* pHeader = GetHeaderCtrl()) {
        pHeader->ModifyStyle(0, HDS_HOTTRACK);
        m_header.SubclassWindow(pHeader->m_hWnd);
    }
}

int CListCtrlCl::InsertColumn(int nCol, LPCTSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem)
{
    // Title and code are appended in call order, not at nCol, so they match the columns only when
    // columns are inserted left to right.
    m_header.m_astrHeading.push_back(lpszColumnHeading ? lpszColumnHeading : "");
    m_header.m_strFormat += nFormat == LVCFMT_LEFT ? '0' : nFormat == LVCFMT_RIGHT ? '2' : '1';
    return CListCtrl::InsertColumn(nCol, lpszColumnHeading, nFormat, nWidth, nSubItem);
}

BOOL CListCtrlCl::ClearHeadings()
{
    m_header.m_astrHeading.clear();
    return TRUE;
}

void CListCtrlCl::SetHeaderBkColor(int R, int G, int B, int nGradient)
{
    m_header.m_nBkR = R;
    m_header.m_nBkG = G;
    m_header.m_nBkB = B;
    m_header.m_nGradient = nGradient;
}

void CListCtrlCl::SetHeaderHeight(float fFactor)
{
    m_header.m_fHeightFactor = fFactor;
}

void CListCtrlCl::SetHeaderFontHW(int nHeight, int nWidth)
{
    m_header.m_nFontHeight = nHeight;
    m_header.m_nFontWidth = nWidth;
}

void CListCtrlCl::SetHeaderTextColor(COLORREF cr)
{
    m_header.m_crText = cr;
}

void CListCtrlCl::SetRowHeight(int nHeight)
{
    m_nRowHeight = nHeight;
    CRect rc;
    GetWindowRect(&rc);
    WINDOWPOS pos{m_hWnd, nullptr, 0, 0, rc.Width(), rc.Height(),
                  SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOOWNERZORDER | SWP_NOZORDER};
    // A WM_WINDOWPOSCHANGED with the unchanged size makes the list ask for its row height again
    // through MeasureItem.
    SendMessage(WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&pos));
}

BOOL CListCtrlCl::SetTextColor(COLORREF cr)
{
    m_crText = cr;
    return TRUE;
}

void CListCtrlCl::SetFontHW(int nHeight, int nWidth)
{
    m_nFontHeight = nHeight;
    m_nFontWidth = nWidth;
}

void CListCtrlCl::SetColumnBkColor(int nCol, COLORREF cr)
{
    m_listColumnBk.push_back({0, nCol, cr});
}

void CListCtrlCl::SetColumnTextColor(int nCol, COLORREF cr)
{
    m_listColumnText.push_back({0, nCol, cr});
}

void CListCtrlCl::SetRowBkColor(int nRow, COLORREF cr)
{
    // Only columns the header has now get an entry, so columns added later have none for this row.
    for (int nCol = 0; nCol < m_header.GetItemCount(); ++nCol)
        m_listCellBk.push_back({nRow, nCol, cr});
}

void CListCtrlCl::SetRowTextColor(int nRow, COLORREF cr)
{
    for (int nCol = 0; nCol < m_header.GetItemCount(); ++nCol)
        m_listCellText.push_back({nRow, nCol, cr});
}

void CListCtrlCl::SetCellBkColor(int nCol, int nRow, COLORREF cr)
{
    // Clearing drops every earlier cell entry, including those SetRowBkColor added.
    m_listCellBk.clear();
    m_listCellBk.push_back({nRow, nCol, cr});
}

void CListCtrlCl::SetCellTextColor(int nCol, int nRow, COLORREF cr)
{
    m_listCellText.clear();
    m_listCellText.push_back({nRow, nCol, cr});
}

BOOL CListCtrlCl::FindColumnBkColor(int nCol, COLORREF& cr) const
{
    return FindEntry(m_listColumnBk, nCol, nullptr, cr);
}

BOOL CListCtrlCl::FindColumnTextColor(int nCol, COLORREF& cr) const
{
    return FindEntry(m_listColumnText, nCol, nullptr, cr);
}

BOOL CListCtrlCl::FindCellBkColor(int nCol, int nRow, COLORREF& cr) const
{
    return FindEntry(m_listCellBk, nCol, &nRow, cr);
}

BOOL CListCtrlCl::FindCellTextColor(int nCol, int nRow, COLORREF& cr) const
{
    return FindEntry(m_listCellText, nCol, &nRow, cr);
}

void CListCtrlCl::MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct)
{
    // A height of 0 or less leaves the height the list proposed.
    if (m_nRowHeight > 0)
        lpMeasureItemStruct->itemHeight = static_cast<UINT>(m_nRowHeight);
}

void CListCtrlCl::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct)
{
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    const int nRow = static_cast<int>(lpDrawItemStruct->itemID);
    LVITEM item;
    item.mask = LVIF_STATE;
    item.iItem = nRow;
    VERIFY(GetItem(&item));
    const bool bSelected = (lpDrawItemStruct->itemState & ODS_SELECTED) != 0;
    // Text drawn without a box, so a cell's fill shows around its letters.
    pDC->SetBkMode(TRANSPARENT);
    LVCOLUMN col;
    col.mask = LVCF_FMT;
    for (int i = 0; GetColumn(i, &col); ++i) {
        CRect rcCell;
        if (!GetSubItemRect(nRow, i, LVIR_LABEL, rcCell))
            continue;
        CString text = GetItemText(nRow, i);
        CRect rcFill = rcCell;
        // The first column's fill reaches 2 pixels further left to cover the gap before its label.
        if (i == 0)
            rcFill.left -= 2;
        COLORREF cr;
        if (bSelected) {
            pDC->FillSolidRect(&rcFill, ::GetSysColor(COLOR_HIGHLIGHT));
        } else {
            // The base colour, the column rule and the cell rule are painted in that order, so a
            // cell rule shows over a column rule.
            pDC->FillSolidRect(&rcFill, GetBkColor());
            if (FindColumnBkColor(i, cr))
                pDC->FillSolidRect(&rcFill, cr);
            if (FindCellBkColor(i, nRow, cr))
                pDC->FillSolidRect(&rcFill, cr);
        }
        pDC->SelectStockObject(DEFAULT_GUI_FONT);
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        // Vertical centring uses the metrics of the stock GUI font selected just above, while the
        // text itself is drawn in the list font.
        rcCell.OffsetRect(0, (rcCell.Height() - tm.tmHeight) / 2);
        // A selected row's text keeps its own colour on the highlight.
        COLORREF crText = m_crText;
        if (FindColumnTextColor(i, cr))
            crText = cr;
        if (FindCellTextColor(i, nRow, cr))
            crText = cr;
        pDC->SetTextColor(crText);
        SelectListFont(*pDC);
        pDC->DrawText(text, &rcCell, AlignmentOf(m_header.m_strFormat, i));
        pDC->SelectStockObject(SYSTEM_FONT);
    }
}

void CListCtrlCl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    switch (nChar) {
    case VK_TAB:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
    case VK_DELETE:
        // These keys never reach the list's own handling; Page Up is not among them and still
        // passes.
        return;
    default:
        CListCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

BOOL CListCtrlCl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    // No column divider may be dragged.
    if (pHdr && (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW)) {
        *pResult = 1;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}
