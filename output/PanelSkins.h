#pragma once
// What the panels' painters share: the panels' template font and its
// dialog-unit mapping, the card every panel is drawn on, and the copy of a
// panel's background bitmap in its paint handler.

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

class CBitmap;
class CDC;
class CWnd;

// The panels' templates are laid out in this font's dialog units.
constexpr const char* PANEL_FONT_FACE = "Arial";
constexpr int PANEL_FONT_POINTS = 7;

// Pixel rectangle of a panel control given in dialog units.
CRect PanelRect(int x, int y, int cx, int cy);

namespace skin {

// Inside every panel card: flat, so that the opaque pictures of controls
// placed on it (slider channel, buttons, speaker marks) blend with it.
constexpr COLORREF CLR_PANEL = RGB(27, 31, 39);
constexpr COLORREF CLR_PANEL_BORDER = RGB(56, 64, 77);
constexpr COLORREF CLR_WELL_BORDER = RGB(62, 72, 86);

// The page behind, the card and its title (empty: none).
void PanelCard(CDC& dc, int cx, int cy, LPCTSTR lpszTitle);
// A recessed field where a numeric edit shows its value.
void EditWell(CDC& dc, const CRect& rc);
// A level slider's thumb (the master strip's and the output strips'),
// lit while the slider or its edit has the focus.
void PaintLevelThumb(CDC& dc, int cx, int cy, bool bActive);

// The car picture of the distance panel for a language (CarSkin.cpp).
void PaintCarPanel(CDC& dc, int cx, int cy, int nLanguage);

}  // namespace skin

// Copies the bitmap to the window's (0,0) at its own size; the panel colour
// where it has none.
void PaintPanelBackground(CWnd& wnd, CDC& dc, CBitmap& bmp);
