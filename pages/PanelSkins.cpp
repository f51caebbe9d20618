// What the panels' painters share: the template font's rectangles, the
// card and well every panel draws, the level thumb, and the mix columns
// of the mix sliders panel and the input-mix page's level panels.

#include "pages/PanelSkins.h"

#include "controls/BitmapSlider.h"
#include "controls/SkinPainters.h"
#include "pages/BTLMixRoute.h"
#include "pages/StripResources.h"
#include "pages/StripSkinPainters.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Resources.h"

#include <algorithm>
#include <cmath>

// The rectangle is scaled with the base units that AfxGetDialogBaseUnits gives for the panels'
// template font.
CRect PanelRect(int x, int y, int cx, int cy)
{
    return AfxMapDialogRect(CRect(x, y, x + cx, y + cy), AfxGetDialogBaseUnits(PANEL_FONT_FACE, PANEL_FONT_POINTS));
}

void PaintPanelBackground(CWnd& wnd, CDC& dc, CBitmap& bmp)
{
    BITMAP bm{};
    // With no bitmap attached, or when its size cannot be read, the whole client rectangle is
    // filled with the panel colour instead.
    if (!bmp.GetSafeHandle() || !bmp.GetBitmap(&bm)) {
        CRect rc;
        wnd.GetClientRect(&rc);
        dc.FillSolidRect(&rc, skin::CLR_PANEL);
        return;
    }
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    // The old bitmap is selected back so that bmp is not left in memDC when memDC is destroyed.
    CBitmap* pOld = memDC.SelectObject(&bmp);
    // The copy is the bitmap's own size from (0,0); client area beyond it is left unpainted here.
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

namespace skin {

BoxStyle FaceStyle(bool bHover)
{
    // Hover swaps in the hover gradient and the accent border and raises the last field from 30 to
    // 46; the border width and the 3.5 radius stay the same.
    if (bHover)
        return BoxStyle{CLR_FACE_HOVER_TOP, CLR_FACE_HOVER_BOTTOM, CLR_ACCENT, 1.0, 3.5, 46};
    return BoxStyle{CLR_FACE_TOP, CLR_FACE_BOTTOM, CLR_FACE_BORDER, 1.0, 3.5, 30};
}

void PaintLevelThumb(CDC& dc, int cx, int cy, bool bActive)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    BoxStyle style = FaceStyle(bActive);
    // The thumb keeps the face's colours but uses a tighter 2.5 radius. The half-pixel origin with
    // cx-1 by cy-1 keeps the one-pixel border inside the bitmap.
    style.dRadius = 2.5;
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, style);
    // The grip line runs across the middle, 4 pixels in from each side, in the accent colour only
    // while the thumb is active.
    Line(dc, 4, cy / 2.0, cx - 4, cy / 2.0, 1.4, bActive ? CLR_ACCENT : CLR_TEXT);
}

void PanelCard(CDC& dc, int cx, int cy, LPCTSTR lpszTitle)
{
    // The corners outside the rounded card keep CLR_BODY_TOP, the colour behind it.
    dc.FillSolidRect(0, 0, cx, cy, CLR_BODY_TOP);
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, BoxStyle{CLR_PANEL, CLR_PANEL, CLR_PANEL_BORDER, 1.0, 5.0, 16});
    // A null or empty title draws the card only, with no caption and no accent bar.
    if (!lpszTitle || !*lpszTitle)
        return;
    Label(dc, lpszTitle, 0, 2, cx, 13, 9.5, true, CLR_TEXT_DIM);
    // The 16-pixel accent bar is centred under the caption, at y 15, just below the 13-pixel label
    // that starts at y 2.
    RoundBox(dc, cx / 2.0 - 8, 15, 16, 1.4, BoxStyle{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 0.7, 0, 200});
}

void EditWell(CDC& dc, const CRect& rc)
{
    // Fields at the panel's edge stay inside its border.
    const int left = std::max<int>(rc.left - 1, 2);
    // The well extends one pixel around rc. When rc.left is 0, left would be -1 and is clamped to
    // 2, so the width becomes rc.right - 1; when rc.left is 10, the well spans 9 to rc.right+1.
    RoundBox(dc, left, rc.top - 1, rc.right + 1 - left, rc.Height() + 2,
             BoxStyle{CLR_WELL, CLR_WELL, CLR_WELL_BORDER, 1.0, 3.0});
}

using stripskin::Hairline;

void PaintMixColumn(CDC& dc, int cx, int cy, const bool (&litRows)[12], bool bValueWells)
{
    PanelCard(dc, cx, cy, "");
    for (int row = 0; row < MIX_PANEL_ROWS; ++row) {
        // Only the row's vertical extent, in template dialog units, is used; horizontally the row
        // spans the card from 2 to cx-2. litRows holds 12 entries, and the loop reads
        // MIX_PANEL_ROWS of them.
        const CRect rcRow = StripTemplateRect(0, MixRowTop(row), 0, MIX_ROW_PITCH);
        if (litRows[row]) {
            // The lit band starts one pixel below the row top, so the hairline there stays
            // visible. The 2-pixel accent edge is inset 5 pixels at the top and ends 4 pixels
            // above the bottom.
            dc.FillSolidRect(2, rcRow.top + 1, cx - 4, rcRow.Height() - 1, CLR_MIX_ROW_LIT);
            dc.FillSolidRect(2, rcRow.top + 5, 2, rcRow.Height() - 9, CLR_ACCENT);
        }
        // Hairlines go only between rows, never above the first, and stop 8 pixels short of each
        // side.
        if (row > 0)
            Hairline(dc, 8, rcRow.top + 0.5, cx - 8, rcRow.top + 0.5);
        if (bValueWells)
            EditWell(dc, StripTemplateRect(MIX_ROW_VALUE_X, MixRowTop(row) + MIX_ROW_CONTROL_Y, MIX_ROW_VALUE_CX,
                                           MIX_ROW_CY));
    }
}

void PaintMixChannel(CDC& dc, int cx, int cy, bool bLit)
{
    dc.FillSolidRect(0, 0, cx, cy, bLit ? CLR_MIX_ROW_LIT : CLR_PANEL);
    BoxStyle slot{RGB(8, 10, 13), RGB(12, 14, 18), bLit ? CLR_ACCENT_DIM : RGB(44, 51, 62), 1.0, 2.0};
    RoundBox(dc, 4, cy / 2.0 - 1.5, cx - 6, 5, slot);
    const COLORREF clrTick = bLit ? RGB(92, 132, 150) : RGB(70, 79, 92);
    for (int i = 0; i <= 10; ++i) {
        // The 11 ticks start at x 11 and step (cx - 7 - MIX_THUMB_CX) / 10. For cx 75 that gives
        // 11, 16.8 .. 69. Ticks 0, 5 and 10 reach cy-1 and the rest only cy-2.
        const double x = 6 + 5 + (cx - 6 - 1 - MIX_THUMB_CX) * i / 10.0;
        Line(dc, x, cy - 3.5, x, cy - (i % 5 == 0 ? 1.0 : 2.0), 1.0, clrTick);
    }
}

void PaintMixThumb(CDC& dc, int cx, int cy, MixThumbLook look)
{
    struct Colours {
        COLORREF top, bottom, grip;
    };
    static const Colours s_looks[] = {
        {RGB(110, 120, 136), RGB(64, 72, 84), RGB(214, 221, 230)},
        {RGB(226, 232, 240), RGB(150, 160, 174), RGB(40, 46, 56)},
        {RGB(60, 150, 180), RGB(16, 96, 122), RGB(220, 246, 255)},
    };
    // look indexes the table directly, so it must be one of the three enum values, in the order
    // plain, lit, active.
    const Colours& c = s_looks[look];
    // The outer one-pixel ring keeps the key colour, including the top-left pixel the thumb is
    // drawn through.
    dc.FillSolidRect(0, 0, cx, cy, CLR_MIX_THUMB_KEY);
    dc.FillSolidRect(1, 1, cx - 2, cy - 2, c.bottom);
    // The top colour covers the upper half of the bottom fill; for cy 13 that is the first 5 rows.
    dc.FillSolidRect(1, 1, cx - 2, (cy - 2) / 2, c.top);
    // The 2-pixel grip is centred horizontally and inset 3 pixels at the top and bottom.
    dc.FillSolidRect(cx / 2 - 1, 3, 2, cy - 6, c.grip);
}

}  // namespace skin
