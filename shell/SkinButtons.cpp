/*
 * Paints the main form's owner-drawn buttons, switch, name plate and page tabs. Each painter first
 * fills the backdrop for its spot, then draws its face from the shared painters. RaisedStyle and
 * RaisedFace give the common raised look and its hover variant. LayOut centres an optional icon,
 * the label and an optional chevron as one group, shrinking the label until the group fits.
 */
#include "shell/SkinButtons.h"

#include "platform/gui/Dc.h"
#include "controls/SkinPainters.h"

#include <algorithm>

namespace skin {

namespace {

// This is the label size LayOut starts from before shrinking.
constexpr double LABEL_PIXELS = 12.0;

BoxStyle RaisedStyle(bool bHover)
{
    // Hovering swaps in the hover face colours and an accent border.
    if (bHover)
        return BoxStyle{CLR_FACE_HOVER_TOP, CLR_FACE_HOVER_BOTTOM, CLR_ACCENT, 1.0, 4.0, 46};
    return BoxStyle{CLR_FACE_TOP, CLR_FACE_BOTTOM, CLR_FACE_BORDER, 1.0, 4.0, 30};
}

// Backdrop, raised face and, when hovered, a soft accent glow along the
// bottom edge.
void RaisedFace(CDC& dc, int cx, int cy, int top, bool bHover)
{
    FillBackdrop(dc, cx, cy, top);
    RoundBox(dc, 0, 0, cx, cy, RaisedStyle(bHover));
    if (bHover) {
        // When hovered, a thin accent bar sits 5 pixels in from each side and 2.5 above the
        // bottom.
        BoxStyle line{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 1.0, 0, 150};
        RoundBox(dc, 5, cy - 2.5, cx - 10, 1.2, line);
    }
}

COLORREF LabelColor(bool bHover)
{
    return bHover ? CLR_TEXT_HOVER : CLR_TEXT;
}

void Globe(CDC& dc, double x, double y, double r, COLORREF clr)
{
    Ring(dc, x, y, r, 1.2, clr);
    Ellipse(dc, x, y, r * 0.42, r, 1.0, clr);
    Line(dc, x - r, y, x + r, y, 1.0, clr);
    Line(dc, x - r * 0.85, y - r * 0.5, x + r * 0.85, y - r * 0.5, 0.8, clr, 170);
    Line(dc, x - r * 0.85, y + r * 0.5, x + r * 0.85, y + r * 0.5, 0.8, clr, 170);
}

void FaderIcon(CDC& dc, double x, double y, double h, COLORREF clrTrack, COLORREF clrKnob)
{
    // Knob positions are fractions of the track height. The three tracks are 5 pixels apart.
    const double knobs[3] = {0.65, 0.3, 0.55};
    for (int i = 0; i < 3; ++i) {
        const double fx = x + i * 5.0;
        Line(dc, fx, y, fx, y + h, 1.0, clrTrack);
        BoxStyle knob{clrKnob, clrKnob, clrKnob, 0.0, 1.0};
        RoundBox(dc, fx - 2, y + h * knobs[i] - 1.5, 4, 3, knob);
    }
}

// Icon, label and chevron laid out as one group, centred on the face; the
// label shrinks when the group would not fit between the side margins.
struct FaceContent {
    double dIcon = 0;  // width of the icon before the label, 0 none
    bool bChevron = false;
};

struct FaceLayout {
    double xIcon;     // left of the icon
    double xLabel;    // left of the label
    double dLabel;    // label width
    double dPixels;   // label size
    double xChevron;  // centre of the chevron
};

FaceLayout LayOut(CDC& dc, int cx, LPCTSTR lpszLabel, const FaceContent& content)
{
    constexpr double MARGIN = 7.0, GAP = 5.0, CHEVRON = 7.0;
    FaceLayout l{};
    // A gap is added only next to an icon or chevron that is present. For example, a chevron alone
    // adds 5+7=12.
    const double extras = (content.dIcon > 0 ? content.dIcon + GAP : 0) + (content.bChevron ? GAP + CHEVRON : 0);
    l.dPixels = LABEL_PIXELS;
    l.dLabel = LabelWidth(dc, lpszLabel, l.dPixels, true);
    // The label shrinks in 0.5 steps until the group fits or the size reaches 9. At 9 a long label
    // may still cross the margins. For example, cx 100 with a chevron leaves 74 for the label.
    while (l.dPixels > 9.0 && extras + l.dLabel > cx - 2 * MARGIN) {
        l.dPixels -= 0.5;
        l.dLabel = LabelWidth(dc, lpszLabel, l.dPixels, true);
    }
    const double total = extras + l.dLabel;
    // The group's left edge is xIcon even with no icon, so the label then starts there.
    l.xIcon = (cx - total) / 2.0;
    l.xLabel = l.xIcon + (content.dIcon > 0 ? content.dIcon + GAP : 0);
    // The chevron centre is worked out even without a chevron, but only the painters that draw one
    // use it.
    l.xChevron = l.xLabel + l.dLabel + GAP + CHEVRON / 2.0;
    return l;
}

void DrawLabel(CDC& dc, const FaceLayout& l, int cy, LPCTSTR lpszLabel, bool bHover)
{
    // The label box is 2 pixels wider on each side than its measured width.
    Label(dc, lpszLabel, l.xLabel - 2, 0, l.dLabel + 4, cy - 1, l.dPixels, true, LabelColor(bHover));
}

}  // namespace

void PaintMenuButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bHover)
{
    RaisedFace(dc, cx, cy, top, bHover);
    const FaceLayout l = LayOut(dc, cx, lpszLabel, FaceContent{0, true});
    DrawLabel(dc, l, cy, lpszLabel, bHover);
    Chevron(dc, l.xChevron, cy / 2.0, 3.0, bHover ? CLR_ACCENT : CLR_TEXT_DIM);
}

void PaintInputMixButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bHover)
{
    RaisedFace(dc, cx, cy, top, bHover);
    const FaceLayout l = LayOut(dc, cx, lpszLabel, FaceContent{12, false});
    // The fader sits 1.5 pixels into its 12-pixel slot and runs from 5 pixels below the top to 5
    // above the bottom.
    FaderIcon(dc, l.xIcon + 1.5, 5.0, cy - 10.0, bHover ? CLR_TEXT : CLR_TEXT_DIM, bHover ? CLR_ACCENT : CLR_TEXT);
    DrawLabel(dc, l, cy, lpszLabel, bHover);
}

void PaintLanguageButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bHover)
{
    RaisedFace(dc, cx, cy, top, bHover);
    const FaceLayout l = LayOut(dc, cx, lpszLabel, FaceContent{11, true});
    // The globe is centred in its 11-pixel slot with radius 5.5, half a pixel above the middle.
    Globe(dc, l.xIcon + 5.5, cy / 2.0 - 0.5, 5.5, bHover ? CLR_ACCENT : CLR_TEXT_DIM);
    DrawLabel(dc, l, cy, lpszLabel, bHover);
    Chevron(dc, l.xChevron, cy / 2.0, 3.0, bHover ? CLR_ACCENT : CLR_TEXT_DIM);
}

void PaintConnectButton(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, bool bConnected, bool bHover)
{
    FillBackdrop(dc, cx, cy, top);
    BoxStyle style = RaisedStyle(bHover);
    // Hovering names the click: connect in the accent, disconnect in red.
    if (bHover && bConnected) {
        style.clrTop = RGB(92, 44, 46);
        style.clrBottom = RGB(64, 28, 30);
        style.clrBorder = CLR_LED_OFF;
    }
    RoundBox(dc, 0, 0, cx, cy, style);
    // The lamp takes an 8-pixel slot and is centred 4 pixels in. The colour follows bConnected,
    // and hovering only brightens the glow.
    const FaceLayout l = LayOut(dc, cx, lpszLabel, FaceContent{8, false});
    const COLORREF lamp = bConnected ? CLR_LED_ON : CLR_LED_OFF;
    const double lx = l.xIcon + 4.0, ly = cy / 2.0;
    Glow(dc, lx, ly, 8.0, lamp, bHover ? 150 : 110);
    // The glow, a darkened rim, the lamp and a small white highlight are drawn in that order to
    // shade it.
    Disc(dc, lx, ly, 3.6, Mix(lamp, RGB(0, 0, 0), 0.35));
    Disc(dc, lx, ly, 2.8, lamp);
    Disc(dc, lx - 0.9, ly - 1.0, 1.0, RGB(255, 255, 255), 170);
    DrawLabel(dc, l, cy, lpszLabel, bHover);
}

void PaintWindowButton(CDC& dc, int cx, int cy, int top, bool bClose, bool bHover)
{
    FillBackdrop(dc, cx, cy, top);
    // The window's region cuts the top two rows, so the face starts below them.
    const double y0 = 2.0, h = cy - y0;
    if (bHover) {
        const COLORREF clr = bClose ? CLR_CLOSE_HOVER : RGB(70, 80, 96);
        RoundBox(dc, 0, y0, cx, h, BoxStyle{Mix(clr, RGB(255, 255, 255), 0.08), clr, clr, 0.0, 3.0});
    }
    const COLORREF glyph = bHover ? CLR_TEXT_HOVER : CLR_TEXT;
    const double mx = cx / 2.0, my = y0 + h / 2.0;
    if (bClose) {
        Line(dc, mx - 4, my - 4, mx + 4, my + 4, 1.5, glyph);
        Line(dc, mx - 4, my + 4, mx + 4, my - 4, 1.5, glyph);
    } else {
        // The other window button is a single dash just under the middle.
        Line(dc, mx - 5, my + 0.75, mx + 5, my + 0.75, 1.5, glyph);
    }
}

void PaintSourceField(CDC& dc, int cx, int cy, int top, bool bHover)
{
    FillBackdrop(dc, cx, cy, top);
    RoundBox(dc, 0, 0, cx, cy,
             BoxStyle{CLR_WELL, Mix(CLR_WELL, CLR_FACE_BOTTOM, 0.5), bHover ? CLR_ACCENT : CLR_FACE_BORDER, 1.0, 4.0});
    // A divider 20.5 pixels from the right edge marks off the chevron's cell, and the chevron is
    // centred 10 pixels in from the edge.
    Line(dc, cx - 20.5, 4, cx - 20.5, cy - 4, 1.0, bHover ? CLR_ACCENT_DIM : CLR_FACE_BORDER);
    Chevron(dc, cx - 10.0, cy / 2.0, 3.0, bHover ? CLR_ACCENT : CLR_TEXT);
}

void PaintMixSwitch(CDC& dc, int cx, int cy, int top, MixSwitchLook look)
{
    FillBackdrop(dc, cx, cy, top);
    ToggleSwitch(dc, 0, 0, cx, cy, look);
}

void PaintNamePlate(CDC& dc, int cx, int cy, int top, bool bShown)
{
    FillBackdrop(dc, cx, cy, top);
    RoundBox(
        dc, 0, 0, cx, cy,
        BoxStyle{CLR_WELL, Mix(CLR_WELL, CLR_FACE_BOTTOM, 0.4), bShown ? CLR_ACCENT_DIM : CLR_FACE_BORDER, 1.0, 4.0});
    // A shown plate gets an accent bar along its left side.
    if (bShown)
        RoundBox(dc, 3, 5, 3, cy - 10, BoxStyle{CLR_ACCENT, CLR_ACCENT_DIM, CLR_ACCENT, 0.0, 1.5});
}

void PaintPageTab(CDC& dc, int cx, int cy, int top, LPCTSTR lpszLabel, PageTabLook look)
{
    FillBackdrop(dc, cx, cy, top);
    // Both hover and down light the label.
    const bool bLit = look != TAB_NORMAL;
    BoxStyle face = RaisedStyle(false);
    if (look == TAB_HOVER)
        face = BoxStyle{Mix(CLR_FACE_TOP, RGB(255, 255, 255), 0.06), CLR_FACE_TOP, CLR_FACE_BORDER, 1.0, 4.0, 40};
    else if (look == TAB_DOWN)
        face = BoxStyle{CLR_FACE_HOVER_TOP, CLR_FACE_HOVER_BOTTOM, CLR_ACCENT_DIM, 1.0, 4.0, 30};
    RoundBox(dc, 0, 0, cx, cy, face);
    // Only the down tab gets the accent underline near its bottom.
    if (look == TAB_DOWN)
        RoundBox(dc, 8, cy - 4, cx - 16, 2, BoxStyle{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 1.0});
    Label(dc, lpszLabel, 4, 0, cx - 8, cy - 2, 13.0, true, bLit ? CLR_TEXT_HOVER : CLR_TEXT);
}

}  // namespace skin
