#pragma once
// What the panels' painters share: the panels' template font and its
// dialog-unit mapping, the card every panel is drawn on and its numeric
// wells, the raised button face (FaceStyle), the level slider's thumb
// (PaintLevelThumb), the mix level columns, and the copy of a panel's
// background bitmap in its paint handler.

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

struct BoxStyle;

// Inside every panel card: flat, so that the opaque pictures of controls
// placed on it (slider channel, buttons, speaker marks) blend with it.
constexpr COLORREF CLR_PANEL = RGB(27, 31, 39);
constexpr COLORREF CLR_PANEL_BORDER = RGB(56, 64, 77);
constexpr COLORREF CLR_WELL_BORDER = RGB(62, 72, 86);

// A button face on a panel, raised, with the accent border when hovered.
BoxStyle FaceStyle(bool bHover);
// The page behind, the card and its title (empty: none).
void PanelCard(CDC& dc, int cx, int cy, LPCTSTR lpszTitle);
// A recessed field where a numeric edit shows its value.
void EditWell(CDC& dc, const CRect& rc);
// A level slider's thumb (the master strip's and the output strips'),
// lit while the slider or its edit has the focus.
void PaintLevelThumb(CDC& dc, int cx, int cy, bool bActive);

// The mix level columns of the mix sliders panel (output/PairPanelSkins.cpp)
// and the input-mix page's level panels (input/InputSkins.cpp). Rows of
// the input source are lit: a lighter band with an accent edge, a lit
// slider channel and thumb.
constexpr int MIX_CHANNEL_CX = 75, MIX_CHANNEL_CY = 17;
constexpr int MIX_THUMB_CX = 10, MIX_THUMB_CY = 13;
// Mix thumbs are drawn through this colour, their top-left pixel.
constexpr COLORREF CLR_MIX_THUMB_KEY = RGB(255, 0, 255);
constexpr COLORREF CLR_MIX_ROW_LIT = RGB(31, 45, 56);
enum MixThumbLook { MIX_THUMB_PLAIN, MIX_THUMB_LIT, MIX_THUMB_ACTIVE };
void PaintMixChannel(CDC& dc, int cx, int cy, bool bLit);
void PaintMixThumb(CDC& dc, int cx, int cy, MixThumbLook look);
// A column of twelve rows (dialog units of the panels' templates) on a
// card; litRows[r] lights row r, bValueWells draws the fields of the row
// values.
void PaintMixColumn(CDC& dc, int cx, int cy, const bool (&litRows)[12], bool bValueWells);

}  // namespace skin

// Copies the bitmap to the window's (0,0) at its own size; the panel colour
// where it has none.
void PaintPanelBackground(CWnd& wnd, CDC& dc, CBitmap& bmp);
