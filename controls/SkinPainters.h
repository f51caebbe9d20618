#pragma once
// Drawing helpers shared by the skin painters: the palette, where the main
// form's controls sit, anti-aliased rounded boxes, labels and small glyphs.

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

#include <functional>

class CDC;

namespace skin {

// Languages as g_nLanguage numbers them.
enum Language { LANG_EN = 0, LANG_ZH = 1, LANG_DE = 2 };

// Palette.
constexpr COLORREF CLR_STRIP_TOP = RGB(40, 46, 56);
constexpr COLORREF CLR_STRIP_BOTTOM = RGB(24, 28, 35);
constexpr COLORREF CLR_BODY_TOP = RGB(19, 22, 28);
constexpr COLORREF CLR_BODY_BOTTOM = RGB(11, 13, 17);
constexpr COLORREF CLR_ACCENT = RGB(0, 186, 232);
constexpr COLORREF CLR_ACCENT_DIM = RGB(0, 104, 134);
constexpr COLORREF CLR_FACE_TOP = RGB(58, 66, 79);
constexpr COLORREF CLR_FACE_BOTTOM = RGB(38, 44, 54);
constexpr COLORREF CLR_FACE_HOVER_TOP = RGB(46, 78, 98);
constexpr COLORREF CLR_FACE_HOVER_BOTTOM = RGB(28, 52, 68);
constexpr COLORREF CLR_FACE_BORDER = RGB(80, 90, 106);
constexpr COLORREF CLR_WELL = RGB(14, 17, 21);
constexpr COLORREF CLR_TEXT = RGB(214, 221, 230);
constexpr COLORREF CLR_TEXT_DIM = RGB(128, 138, 152);
constexpr COLORREF CLR_TEXT_HOVER = RGB(255, 255, 255);
constexpr COLORREF CLR_LED_ON = RGB(64, 226, 98);
constexpr COLORREF CLR_LED_OFF = RGB(238, 72, 60);
constexpr COLORREF CLR_CLOSE_HOVER = RGB(214, 52, 46);

COLORREF Mix(COLORREF a, COLORREF b, double t);

// The main window's region cuts this many pixels off every edge.
constexpr int REGION_INSET = 2;

// Top-left corners of the main form's visible skinned controls, in dialog
// units of the form.
struct FormPlace {
    int x;
    int y;
};
constexpr FormPlace PLACE_SETTINGS_MENU{137, 2};
constexpr FormPlace PLACE_PRESET_MENU{190, 2};
constexpr FormPlace PLACE_INPUT_MIX{243, 2};
constexpr FormPlace PLACE_INPUT_SOURCE{358, 4};
constexpr FormPlace PLACE_HILEVEL_MIX{504, 4};
constexpr FormPlace PLACE_LANGUAGE{579, 3};
constexpr FormPlace PLACE_CONNECT{653, 3};
constexpr FormPlace PLACE_MINIMIZE{740, 0};
constexpr FormPlace PLACE_CLOSE{761, 0};
// Where the hidden buttons' faces assume they sit.
constexpr FormPlace PLACE_HIDDEN{0, 2};

// Pixel position of a place.
CPoint FormPoint(FormPlace place);

// Pixel rectangle of a control of the main form given in dialog units,
// mapped with the form's font (Arial, 8 points) as the form itself does.
CRect FormRect(int x, int y, int cx, int cy);
// Height of the title strip: down to the top of the page tab control.
int TitleStripHeight();
// Colour of the background at row y of the form (title strip, then body).
COLORREF BackgroundAt(int y);
// Fills a cx x cy picture with the background rows from top on, so a
// control's rounded corners blend with the strip behind it.
void FillBackdrop(CDC& dc, int cx, int cy, int top);
// Fills each row of the rectangle with the colour given for its y.
void FillRows(CDC& dc, const CRect& rc, const std::function<COLORREF(int y)>& colorAt);

// Anti-aliased rounded box (fractional pixel rectangle) with a vertical
// gradient and a border; nBorder 0 draws no border.
struct BoxStyle {
    COLORREF clrTop;
    COLORREF clrBottom;
    COLORREF clrBorder;
    double dBorder = 1.0;
    double dRadius = 4.0;
    // Light line just inside the top edge, 0..255.
    int nSheen = 0;
    // Alpha of the whole box, 0..255.
    int nAlpha = 255;
};
void RoundBox(CDC& dc, double x, double y, double cx, double cy, const BoxStyle& style);
// Soft round glow of a colour, fading out at the radius.
void Glow(CDC& dc, double cx, double cy, double dRadius, COLORREF clr, int nAlpha);
void Disc(CDC& dc, double cx, double cy, double dRadius, COLORREF clr, int nAlpha = 255);

// Labels (UTF-8): Latin in Liberation Sans, text with Chinese characters in
// WenQuanYi Micro Hei. nAlign: 0 left, 1 centre, 2 right; centred vertically.
void Label(CDC& dc, LPCTSTR lpszText, double x, double y, double cx, double cy, double dPixels, bool bBold,
           COLORREF clr, int nAlign = 1, int nAlpha = 255);
double LabelWidth(CDC& dc, LPCTSTR lpszText, double dPixels, bool bBold);
// Spaced capitals for the logo; returns the right end.
double SpacedLabel(CDC& dc, LPCTSTR lpszText, double x, double y, double cy, double dPixels, double dSpacing,
                   COLORREF clr);

// An on/off switch: a rounded track and its knob, left off, right on.
enum MixSwitchLook { SWITCH_OFF, SWITCH_ON, SWITCH_UNAVAILABLE };
void ToggleSwitch(CDC& dc, double x, double y, double cx, double cy, MixSwitchLook look);

// Small glyphs, anti-aliased, centred on (x, y).
void Chevron(CDC& dc, double x, double y, double dSize, COLORREF clr);
void Line(CDC& dc, double x1, double y1, double x2, double y2, double dWidth, COLORREF clr, int nAlpha = 255);
void Ring(CDC& dc, double x, double y, double dRadius, double dWidth, COLORREF clr, int nAlpha = 255);
void Ellipse(CDC& dc, double x, double y, double rx, double ry, double dWidth, COLORREF clr, int nAlpha = 255);

}  // namespace skin
