// The grid's window: painting (double-buffered, only what meets the clip
// box), the font and system colours it takes up, size, cursor and the
// auto-scroll timer.

#include "grid/GridCtrl.h"

#include "platform/gui/SysInfo.h"

#include <algorithm>
#include <cstring>

namespace {

// Cells nFirst to nLast laid one after the other from nStart: each one's
// span into nFrom and nTo (inclusive), then visit, for those meeting the
// clip range [nClipFrom, nClipTo].
template <class SizeOf, class Visit>
void walkSpans(int nFirst, int nLast, int nStart, const SizeOf& sizeOf, LONG nClipFrom, LONG nClipTo, LONG& nFrom,
               LONG& nTo, const Visit& visit)
{
    nTo = nStart - 1;
    for (int i = nFirst; i <= nLast; ++i) {
        nFrom = nTo + 1;
        nTo = nFrom + sizeOf(i) - 1;
        if (nFrom > nClipTo)
            break;
        if (nTo < nClipFrom)
            continue;
        visit(i);
    }
}

} // namespace

// The local CFont only carries m_logFont into ApplyFont, which reads its LOGFONT back and builds
// m_font of its own, so the handle need not outlive this call. The scroll bars are then set for
// the window as it now is.
void CGridCtrl::PreSubclassWindow()
{
    CWnd::PreSubclassWindow();
    CFont font;
    font.CreateFontIndirect(&m_logFont);
    ApplyFont(static_cast<HFONT>(font.GetSafeHandle()));
    ResetScrollBars();
}

// With m_bDoubleBuffer set, OnDraw draws into a CMemDC built on the paint DC; otherwise it draws
// straight onto the paint DC.
void CGridCtrl::OnPaint()
{
    CPaintDC dc(this);
    if (m_bDoubleBuffer) {
        CMemDC memDC(&dc);
        OnDraw(&memDC);
    } else {
        OnDraw(&dc);
    }
}

// Returning TRUE tells Windows the background is already done, so nothing is erased before
// painting; EraseBkgnd fills it later from OnDraw, on the same DC the cells are drawn to.
BOOL CGridCtrl::OnEraseBkgnd(CDC* pDC)
{
    (void)pDC;
    return TRUE;
}

// Fills up to five strips of the clip box: the fixed column and fixed row with the fixed colour,
// the visible non-fixed cells with the text background, and the space past the last visible column
// and row with the plain background. A strip is filled only where it meets the clip box.
void CGridCtrl::EraseBkgnd(CDC* pDC)
{
    CRect clipRect;
    if (pDC->GetClipBox(&clipRect) == ERROR)
        return;
    CRect visRect;
    GetVisibleNonFixedCellRange(&visRect);
    CBrush fixedBack(GetFixedBkColor());
    CBrush textBack(GetTextBkColor());
    CBrush back(GetBkColor());
    const int nFixedColumnWidth = GetFixedColumnWidth();
    const int nFixedRowHeight = GetFixedRowHeight();

    if (clipRect.left < nFixedColumnWidth && clipRect.top < visRect.bottom) {
        CRect r(clipRect.left, clipRect.top, nFixedColumnWidth, visRect.bottom);
        pDC->FillRect(&r, &fixedBack);
    }
    if (clipRect.top < nFixedRowHeight && clipRect.right > nFixedColumnWidth && clipRect.left < visRect.right) {
        // The strip starts one pixel left of the fixed column width, overlapping the fixed
        // column's last pixel.
        CRect r(nFixedColumnWidth - 1, clipRect.top, visRect.right, nFixedRowHeight);
        pDC->FillRect(&r, &fixedBack);
    }
    CRect rect;
    // IntersectRect returns zero when the visible cells and the clip box do not overlap; the cell
    // area is then left unfilled.
    if (rect.IntersectRect(&visRect, &clipRect)) {
        // Left and top are held at the fixed sizes, so the text background never covers the fixed
        // row or column strips.
        CRect cellRect(std::max(nFixedColumnWidth, static_cast<int>(rect.left)),
                       std::max(nFixedRowHeight, static_cast<int>(rect.top)), rect.right, rect.bottom);
        pDC->FillRect(&cellRect, &textBack);
    }
    if (visRect.right < clipRect.right) {
        CRect r(visRect.right, clipRect.top, clipRect.right, clipRect.bottom);
        pDC->FillRect(&r, &back);
    }
    if (visRect.bottom < clipRect.bottom && clipRect.left < visRect.right) {
        CRect r(clipRect.left, visRect.bottom, visRect.right, clipRect.bottom);
        pDC->FillRect(&r, &back);
    }
}

// Order matters: background first, then four blocks of cells (the fixed corner, the fixed column
// beside the visible rows, the fixed row above the visible columns, the visible non-fixed cells),
// then grid lines over the non-fixed area only.
void CGridCtrl::OnDraw(CDC* pDC)
{
    CRect clipRect;
    if (pDC->GetClipBox(&clipRect) == ERROR)
        return;
    EraseBkgnd(pDC);

    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();
    const CCellID idTopLeft = GetTopleftNonFixedCell();
    const int minVisibleRow = idTopLeft.row;
    const int minVisibleCol = idTopLeft.col;
    CRect visRect;
    const CCellRange visCellRange = GetVisibleNonFixedCellRange(&visRect);
    const int maxVisibleRow = visCellRange.GetMaxRow();
    const int maxVisibleCol = visCellRange.GetMaxCol();

    // Rows [firstRow, lastRow] from y0 by columns [firstCol, lastCol] from
    // x0, skipping what lies outside the clip box.
    auto drawBlock = [&](int firstRow, int lastRow, int y0, int firstCol, int lastCol, int x0, bool bFixed) {
        CRect rect;
        auto height = [this](int row) { return GetRowHeight(row); };
        auto width = [this](int col) { return GetColumnWidth(col); };
        walkSpans(firstRow, lastRow, y0, height, clipRect.top, clipRect.bottom, rect.top, rect.bottom, [&](int row) {
            walkSpans(firstCol, lastCol, x0, width, clipRect.left, clipRect.right, rect.left, rect.right, [&](int col) {
                if (bFixed)
                    DrawFixedCell(pDC, row, col, rect, FALSE);
                else
                    DrawCell(pDC, row, col, rect, FALSE);
            });
        });
    };

    // With no fixed rows or columns the range is 0 to -1 and walkSpans visits nothing.
    drawBlock(0, m_nFixedRows - 1, 0, 0, m_nFixedCols - 1, 0, true);
    // Non-fixed rows start just below the fixed rows at minVisibleRow, so rows scrolled off the
    // top are never measured or drawn.
    drawBlock(minVisibleRow, maxVisibleRow, nFixedRowHeight, 0, m_nFixedCols - 1, 0, true);
    drawBlock(0, m_nFixedRows - 1, 0, minVisibleCol, maxVisibleCol, nFixedColWidth, true);
    drawBlock(minVisibleRow, maxVisibleRow, nFixedRowHeight, minVisibleCol, maxVisibleCol, nFixedColWidth, false);

    // If the pen cannot be created, the cells stay drawn but no grid lines are.
    CPen pen;
    if (!pen.CreatePen(PS_SOLID, 0, m_crGridColor))
        return;
    pDC->SelectObject(&pen);
    // m_nGridLines 2 or 3 gives vertical lines, 1 or 3 horizontal ones; any other value gives
    // none. Each line lies on a cell's last pixel (x - 1), matching walkSpans' inclusive ends:
    // fixed width 30 and a first column of 50 put the line at x 79.
    if (m_nGridLines == 2 || m_nGridLines == 3) {
        int x = nFixedColWidth;
        for (int col = minVisibleCol; col <= maxVisibleCol; ++col) {
            x += GetColumnWidth(col);
            pDC->MoveTo(x - 1, nFixedRowHeight);
            pDC->LineTo(x - 1, visRect.bottom);
        }
    }
    if (m_nGridLines == 1 || m_nGridLines == 3) {
        int y = nFixedRowHeight;
        for (int row = minVisibleRow; row <= maxVisibleRow; ++row) {
            y += GetRowHeight(row);
            pDC->MoveTo(nFixedColWidth, y - 1);
            pDC->LineTo(visRect.right, y - 1);
        }
    }
    // The stock pen replaces the local one, so the local pen is no longer selected in the DC when
    // it is destroyed at the end of the function.
    pDC->SelectStockObject(NULL_PEN);
}

// Draws one cell at once, on the caller's DC or on a window DC taken here. Returns FALSE when
// drawing is off, the cell is not visible or has no rectangle; without any DC it invalidates the
// cell's rectangle for the next paint and returns TRUE.
BOOL CGridCtrl::RedrawCell(int nRow, int nCol, CDC* pDC)
{
    if (!m_bAllowDraw || !IsCellVisible(nRow, nCol))
        return FALSE;
    CRect rect;
    if (!GetCellRect(nRow, nCol, &rect))
        return FALSE;

    // Only a DC taken here is released here; a caller's DC stays the caller's to release.
    BOOL bMustReleaseDC = FALSE;
    if (!pDC) {
        pDC = GetDC();
        bMustReleaseDC = pDC != nullptr;
    }
    BOOL bResult = TRUE;
    if (!pDC) {
        InvalidateRect(&rect, TRUE);
        return bResult;
    }
    // Fixed cells are drawn without lines; a non-fixed cell gets its bottom and right grid lines,
    // as OnDraw would draw them. LineTo leaves out its end point, so the + 1 takes each line up to
    // the corner pixel.
    if (nRow < m_nFixedRows || nCol < m_nFixedCols) {
        bResult = DrawFixedCell(pDC, nRow, nCol, rect, TRUE);
    } else {
        bResult = DrawCell(pDC, nRow, nCol, rect, TRUE);
        CPen pen(PS_SOLID, 0, m_crGridColor);
        CPen* pOldPen = pDC->SelectObject(&pen);
        if (m_nGridLines == 1 || m_nGridLines == 3) {
            pDC->MoveTo(rect.left, rect.bottom);
            pDC->LineTo(rect.right + 1, rect.bottom);
        }
        if (m_nGridLines == 2 || m_nGridLines == 3) {
            pDC->MoveTo(rect.right, rect.top);
            pDC->LineTo(rect.right, rect.bottom + 1);
        }
        // The old pen goes back before the local pen is destroyed.
        pDC->SelectObject(pOldPen);
    }
    if (bMustReleaseDC)
        ReleaseDC(pDC);
    return bResult;
}

// Covers every column, fixed ones included.
BOOL CGridCtrl::RedrawRow(int row)
{
    return RedrawCells(CCellRange(row, 0, row, GetColumnCount() - 1));
}

BOOL CGridCtrl::RedrawColumn(int col)
{
    return RedrawCells(CCellRange(0, col, GetRowCount() - 1, col));
}

BOOL CGridCtrl::RedrawCells(const CCellRange& cells)
{
    // One DC serves every cell; if GetDC fails, each RedrawCell falls back on invalidating. A
    // failing cell makes the result FALSE, but the rest are still drawn; an empty range returns
    // TRUE.
    CDC* pDC = GetDC();
    BOOL bResult = TRUE;
    for (int row = cells.GetMinRow(); row <= cells.GetMaxRow(); ++row)
        for (int col = cells.GetMinCol(); col <= cells.GetMaxCol(); ++col)
            if (!RedrawCell(row, col, pDC))
                bResult = FALSE;
    if (pDC)
        ReleaseDC(pDC);
    return bResult;
}

void CGridCtrl::SetRedraw(BOOL bAllowDraw, BOOL bResetScrollBars)
{
    TRACE("%s: Setting redraw to %s\n", GetRuntimeClass()->m_lpszClassName, bAllowDraw ? "TRUE" : "FALSE");
    // Only the change from off to on repaints the whole window, since RedrawCell drew nothing
    // while drawing was off.
    if (bAllowDraw && !m_bAllowDraw)
        Invalidate();
    m_bAllowDraw = bAllowDraw;
    if (bResetScrollBars)
        ResetScrollBars();
}

void CGridCtrl::OnSize(UINT nType, int cx, int cy)
{
    // Shared by every grid: the focus change below may size again.
    static BOOL bAlreadyInsideThisProcedure = FALSE;
    // A nested call, from this grid or any other, while the guard is set returns at once, as does
    // a call once the window is gone. The guard is set before SetFocus and cleared only after the
    // scroll bars are reset.
    if (bAlreadyInsideThisProcedure || !::IsWindow(m_hWnd))
        return;
    bAlreadyInsideThisProcedure = TRUE;
    SetFocus();
    CWnd::OnSize(nType, cx, cy);
    ResetScrollBars();
    bAlreadyInsideThisProcedure = FALSE;
}

LRESULT CGridCtrl::OnSetFont(WPARAM hFont, LPARAM lParam)
{
    (void)lParam;
    // The default handling takes the message first; its result is what the sender gets back.
    LRESULT result = Default();
    ApplyFont(reinterpret_cast<HFONT>(hFont));
    return result;
}

// A null handle, or one GetObject cannot read, leaves everything as it was. Otherwise the font
// goes into m_logFont and onto every cell, and with a window m_font, m_nMargin and the default
// cell sizes are rebuilt from it.
void CGridCtrl::ApplyFont(HFONT hFont)
{
    LOGFONT lf;
    if (!hFont || !::GetObject(hFont, sizeof(LOGFONT), &lf))
        return;
    m_logFont = lf;
    for (int row = 0; row < GetRowCount(); ++row)
        for (int col = 0; col < GetColumnCount(); ++col)
            SetItemFont(row, col, &m_logFont);

    // Before the window exists, only m_logFont and the cell fonts change; m_font, m_nMargin and
    // the default sizes are left as they were.
    if (CDC* pDC = GetSafeHwnd() ? GetDC() : nullptr) {
        m_font.DeleteObject();
        m_font.CreateFontIndirect(&m_logFont);
        CFont* pOldFont = pDC->SelectObject(&m_font);
        TEXTMETRIC tm{};
        pDC->GetTextMetrics(&tm);
        // The margin is the width of one space in the new font.
        m_nMargin = pDC->GetTextExtent(" ", 1).cx;
        pDC->SelectObject(pOldFont);
        ReleaseDC(pDC);
        // New rows and columns take these; existing ones keep their sizes.
        m_nDefCellHeight = tm.tmHeight + tm.tmExternalLeading + 2 * m_nMargin;
        // Example: tmHeight 16, tmExternalLeading 0 and a 4-pixel space give a height of 16 + 0 +
        // 8 = 24; tmAveCharWidth 7 gives a width of 7 × 12 + 8 = 92.
        m_nDefCellWidth = tm.tmAveCharWidth * 12 + 2 * m_nMargin;
    }
    if (::IsWindow(GetSafeHwnd()))
        Invalidate();
}

LRESULT CGridCtrl::OnGetFont(WPARAM hFont, LPARAM lParam)
{
    (void)hFont;
    (void)lParam;
    // Returns m_font's handle, which stays null until ApplyFont has created the font with a window
    // DC.
    return reinterpret_cast<LRESULT>(m_font.GetSafeHandle());
}

// Each colour still equal to the system colour recorded last time follows the new system colour,
// and colours set to anything else are kept. The records are updated only after all comparisons,
// so a colour compares with the old value. The text and fixed text colours are both checked
// against the same window-text record.
void CGridCtrl::TakeUpSystemColours()
{
    if (GetTextColor() == m_crSysWindowText)
        SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    if (GetTextBkColor() == m_crSysWindow)
        SetTextBkColor(::GetSysColor(COLOR_WINDOW));
    if (GetBkColor() == m_crSysBtnShadow)
        SetBkColor(::GetSysColor(COLOR_BTNSHADOW));
    if (GetFixedTextColor() == m_crSysWindowText)
        SetFixedTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    if (GetFixedBkColor() == m_crSysBtnFace)
        SetFixedBkColor(::GetSysColor(COLOR_BTNFACE));
    m_crSysWindowText = ::GetSysColor(COLOR_WINDOWTEXT);
    m_crSysWindow = ::GetSysColor(COLOR_WINDOW);
    m_crSysBtnFace = ::GetSysColor(COLOR_BTNFACE);
    m_crSysBtnShadow = ::GetSysColor(COLOR_BTNSHADOW);
}

void CGridCtrl::OnSysColorChange()
{
    CWnd::OnSysColorChange();
    TakeUpSystemColours();
}

void CGridCtrl::OnSettingChange(UINT uFlags, LPCTSTR lpszSection)
{
    CWnd::OnSettingChange(uFlags, lpszSection);
    TakeUpSystemColours();
    // A setting change also makes the grid re-read m_nWheelScrollLines from GetMouseScrollLines.
    m_nWheelScrollLines = GetMouseScrollLines();
}

// Outside the client area the default cursor applies. Inside, m_nMouseMode picks it: sizing arrows
// over a column or row divide, no change while dragging, the arrow otherwise. Returning TRUE keeps
// the default handling from setting the cursor again.
BOOL CGridCtrl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message)
{
    if (nHitTest != HTCLIENT)
        return CWnd::OnSetCursor(pWnd, nHitTest, message);
    switch (m_nMouseMode) {
    case MOUSE_OVER_COL_DIVIDE:
        ::SetCursor(AfxLoadStandardCursor(IDC_SIZEWE));
        break;
    case MOUSE_OVER_ROW_DIVIDE:
        ::SetCursor(AfxLoadStandardCursor(IDC_SIZENS));
        break;
    case MOUSE_DRAGGING:
        break;
    default:
        ::SetCursor(AfxLoadStandardCursor(IDC_ARROW));
        break;
    }
    return TRUE;
}

// The auto-scroll timer uses the WM_LBUTTONDOWN value as its id; any other id is ignored. Each
// tick steps along both axes in turn, so one tick can scroll down and right together.
void CGridCtrl::OnTimer(UINT_PTR nIDEvent)
{
    ASSERT(nIDEvent == WM_LBUTTONDOWN);
    if (nIDEvent != WM_LBUTTONDOWN)
        return;
    CPoint origPt;
    if (!::GetCursorPos(&origPt))
        return;
    ScreenToClient(&origPt);
    CRect rect;
    GetClientRect(&rect);
    const int nFixedRowHeight = GetFixedRowHeight();
    const int nFixedColWidth = GetFixedColumnWidth();

    // Past the far edge, or over the fixed cells, along one axis: the arrow
    // that way, then the selection to the cell just inside, the point kept
    // within the client across the axis.
    auto stepAlong = [&](LONG POINT::*pAlong, LONG nFar, int nFixed, UINT vkFar, UINT vkNear, LONG POINT::*pAcross,
                         LONG nAcrossFrom, LONG nAcrossTo) {
        CPoint pt = origPt;
        LONG nTo = 0;
        // Example: client bottom 300 and fixed rows 20 pixels high. A cursor at y 340 sends
        // VK_DOWN and selects at y 300, one at y 10 sends VK_UP and selects at y 21, and one at y
        // 150 does nothing on this axis.
        if (pt.*pAlong > nFar) {
            SendMessage(WM_KEYDOWN, vkFar, 0);
            nTo = nFar;
        } else if (pt.*pAlong < nFixed) {
            SendMessage(WM_KEYDOWN, vkNear, 0);
            nTo = nFixed + 1;
        } else {
            return;
        }
        // Clamping across the axis keeps the point passed to GetCellFromPt within the client area:
        // x -50 becomes rect.left.
        pt.*pAcross = std::clamp(pt.*pAcross, nAcrossFrom, nAcrossTo);
        pt.*pAlong = nTo;
        OnSelecting(GetCellFromPt(pt));
    };
    stepAlong(&POINT::y, rect.bottom, nFixedRowHeight, VK_DOWN, VK_UP, &POINT::x, rect.left, rect.right);
    stepAlong(&POINT::x, rect.right, nFixedColWidth, VK_RIGHT, VK_LEFT, &POINT::y, rect.top, rect.bottom);
}

void CGridCtrl::OnCaptureChanged(CWnd* pWnd)
{
    // Capture passing to this window itself changes nothing.
    if (pWnd && pWnd->GetSafeHwnd() == GetSafeHwnd())
        return;
    if (m_nTimerID != 0) {
        KillTimer(m_nTimerID);
        m_nTimerID = 0;
    }
    // Only drag mode is dropped; a mode such as hovering over a divide is kept.
    if (m_nMouseMode == MOUSE_DRAGGING)
        m_nMouseMode = MOUSE_NOTHING;
}
