/*
 * Keeps one colour entry per cell and applies the entries through list-view custom draw, asking
 * for item and then subitem notifications so each cell can take its own colours. Setters add or
 * replace entries and repaint at once. Deleting rows keeps the entries in step with row numbers,
 * and header track notifications are refused so column widths stay fixed.
 */
#include "input/ColorListCtrl.h"

#include "platform/gui/SysInfo.h"

#include <algorithm>

// Cells without an entry draw with this default: the system window text and window background
// colours.
ColorListEntry::ColorListEntry() : text(::GetSysColor(COLOR_WINDOWTEXT)), back(::GetSysColor(COLOR_WINDOW)) {}

IMPLEMENT_DYNAMIC(CColorListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CColorListCtrl, CListCtrl)
    ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

void CColorListCtrl::Repaint()
{
    // Setters may run before the control has a window; the colours are then only stored.
    if (!m_hWnd)
        return;
    Invalidate(TRUE);
    UpdateWindow();
}

void CColorListCtrl::SetItemColor(int nItem, int nSubItem, COLORREF crText, COLORREF crBack)
{
    auto it = std::find_if(m_colors.begin(), m_colors.end(),
                           [&](const ColorListEntry& e) { return e.item == nItem && e.subitem == nSubItem; });
    if (it == m_colors.end()) {
        m_colors.emplace_back();
        it = m_colors.end() - 1;
    }
    it->item = nItem;
    it->subitem = nSubItem;
    it->text = crText;
    it->back = crBack;
    Repaint();
}

void CColorListCtrl::SetRowColor(int nItem, COLORREF crText, COLORREF crBack)
{
    CHeaderCtrl* pHeader = GetHeaderCtrl();
    if (!pHeader)
        return;
    for (int c = 0; c < pHeader->GetItemCount(); ++c)
        SetItemColor(nItem, c, crText, crBack);
}

void CColorListCtrl::ClearColors()
{
    m_colors.clear();
    Repaint();
}

BOOL CColorListCtrl::DeleteAllItems()
{
    BOOL bOk = CListCtrl::DeleteAllItems();
    ClearColors();
    return bOk;
}

BOOL CColorListCtrl::DeleteItem(int nItem)
{
    BOOL bOk = CListCtrl::DeleteItem(nItem);
    if (bOk) {
        // Example: entries for rows 2, 3 and 5, then row 3 is deleted: row 3's entries go and row
        // 5's become row 4, matching the list's own renumbering.
        std::erase_if(m_colors, [&](const ColorListEntry& e) { return e.item == nItem; });
        for (ColorListEntry& e : m_colors)
            if (e.item > nItem)
                --e.item;
    }
    return bOk;
}

BOOL CColorListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
    // Header notifications reach the list as the header's parent; answering 1 to a begin-track, in
    // either character set, refuses the divider drag.
    if (pHdr && (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW)) {
        *pResult = 1;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}

void CColorListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult)
{
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    *pResult = 0;
    switch (cd->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        *pResult = CDRF_NOTIFYITEMDRAW;
        return;
    case CDDS_ITEMPREPAINT:
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        return;
    // Takes the last matching entry, or the system colours when none matches; CDRF_DODEFAULT then
    // lets the control draw the cell with them.
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const int nItem = static_cast<int>(cd->nmcd.dwItemSpec);
        ColorListEntry colors;
        for (const ColorListEntry& e : m_colors)
            if (e.item == nItem && e.subitem == cd->iSubItem)
                colors = e;
        cd->clrText = colors.text;
        cd->clrTextBk = colors.back;
        *pResult = CDRF_DODEFAULT;
        return;
    }
    default:
        return;
    }
}
