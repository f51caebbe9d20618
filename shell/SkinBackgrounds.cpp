#include "shell/SkinBackgrounds.h"

#include "platform/gui/Dc.h"
#include "shell/SkinIds.h"
#include "controls/SkinPainters.h"

#include <cmath>

namespace skin {

namespace {

constexpr double CAPTION_PIXELS = 11.0;

// A groove between groups of the title strip.
void Separator(CDC& dc, int x, int nStrip)
{
    dc.FillSolidRect(x, 8, 1, nStrip - 16, RGB(14, 17, 21));
    dc.FillSolidRect(x + 1, 8, 1, nStrip - 16, RGB(58, 66, 78));
}

// The accent line under the title strip, brightest in the middle.
void AccentLine(CDC& dc, int cx, int y)
{
    constexpr int STEP = 3;
    for (int x = 0; x < cx; x += STEP) {
        const double t = (x + STEP / 2.0 - cx / 2.0) / (cx / 2.0);
        dc.FillSolidRect(x, y, STEP, 1, Mix(CLR_ACCENT_DIM, CLR_ACCENT, std::exp(-3.0 * t * t)));
    }
}

void Logo(CDC& dc, int nStrip)
{
    const double mid = REGION_INSET + (nStrip - REGION_INSET) / 2.0;
    // Five level bars as on the unit's meters.
    const double heights[5] = {0.45, 0.8, 0.6, 1.0, 0.7};
    for (int i = 0; i < 5; ++i) {
        const double h = 14.0 * heights[i];
        const double x = 14.0 + i * 4.0;
        const COLORREF clr = Mix(CLR_ACCENT, RGB(120, 236, 255), heights[i] - 0.45);
        RoundBox(dc, x, mid + 7.0 - h, 2.6, h, BoxStyle{clr, Mix(clr, CLR_ACCENT_DIM, 0.6), clr, 0.0, 1.0});
    }
    const double x = SpacedLabel(dc, "NERIO", 42, 0, nStrip + 1.0, 15.0, 2.2, RGB(236, 241, 247)) + 8;
    BoxStyle tag{CLR_ACCENT_DIM, RGB(0, 78, 102), CLR_ACCENT, 1.0, 3.0};
    RoundBox(dc, x, mid - 7.5, 30, 15, tag);
    Label(dc, "DSP", x, mid - 7.5, 30, 15, 10.0, true, RGB(226, 248, 255));
}

// The page area under the strip is where the tab control sits; it stays a
// plain dark surface, so any sliver the pages leave open looks clean, framed
// by a faint edge along the window's visible border.
void PageArea(CDC& dc, int cx, int cy, int nStrip)
{
    const COLORREF clrEdge = RGB(40, 46, 56);
    dc.FillSolidRect(REGION_INSET, nStrip, 1, cy - nStrip, clrEdge);
    dc.FillSolidRect(cx - 1, nStrip, 1, cy - nStrip, clrEdge);
    dc.FillSolidRect(REGION_INSET, cy - 1, cx - REGION_INSET, 1, clrEdge);
}

}  // namespace

void PaintBackground(CDC& dc, int cx, int cy, const BackgroundTexts& texts)
{
    const int nStrip = TitleStripHeight();
    FillBackdrop(dc, cx, cy, 0);
    AccentLine(dc, cx, nStrip - 1);
    // The left edge to match the light top edge of the strip.
    dc.FillSolidRect(REGION_INSET, REGION_INSET, 1, nStrip - REGION_INSET - 1, RGB(54, 62, 74));
    PageArea(dc, cx, cy, nStrip);
    Logo(dc, nStrip);

    const CPoint settings = FormPoint(PLACE_SETTINGS_MENU);
    const CPoint inputMix = FormPoint(PLACE_INPUT_MIX);
    const CPoint source = FormPoint(PLACE_INPUT_SOURCE);
    const CPoint mix = FormPoint(PLACE_HILEVEL_MIX);
    const CPoint language = FormPoint(PLACE_LANGUAGE);
    const int nMixRight = inputMix.x + SKIN_INPUT_MIX_CX;
    const int nSourceRight = source.x + SKIN_INPUT_SOURCE_CX;
    const int nSwitchRight = mix.x + SKIN_HILEVEL_MIX_CX;

    Separator(dc, settings.x - 10, nStrip);
    Separator(dc, nMixRight + 8, nStrip);
    Separator(dc, nSourceRight + 10, nStrip);
    Separator(dc, (nSwitchRight + language.x) / 2, nStrip);

    // Captions sit on the drop-down's and the switch's middle rows.
    const double sourceMid = source.y + SKIN_INPUT_SOURCE_CY / 2.0;
    const double mixMid = mix.y + SKIN_HILEVEL_MIX_CY / 2.0;
    Label(dc, texts.lpszSource, nMixRight + 12, sourceMid - 8, source.x - 8 - (nMixRight + 12), 16, CAPTION_PIXELS,
          true, CLR_TEXT_DIM, 2);
    Label(dc, texts.lpszMix, nSourceRight + 14, mixMid - 8, mix.x - 8 - (nSourceRight + 14), 16, CAPTION_PIXELS, true,
          CLR_TEXT_DIM, 2);
}

}  // namespace skin
