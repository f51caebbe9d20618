// The output page's pictures in the main window's palette: the three
// backgrounds with the EQ card, the band wells and row captions, the EQ
// button card and the crossover card; the band sliders and BY buttons, the
// crossover drop-downs, the EQ buttons and the pair buttons; and plain
// faces for the controls the page keeps hidden.

#include "output/OutputPageSkinIds.h"

#include "controls/SkinPainters.h"
#include "output/OutputPageIds.h"
#include "output/OutputPageLayout.h"
#include "pages/PanelSkins.h"
#include "pages/StripSkinPainters.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

#include <algorithm>

namespace skin {

namespace {

// Behind the strips, as the strips' own gutters are.
constexpr COLORREF CLR_STRIP_ROW = RGB(13, 15, 20);
// The red gradient and border shared by BypassStyle and the BY face's border, so every bypassed
// control reads alike.
constexpr COLORREF CLR_BYPASS_TOP = RGB(104, 38, 36);
constexpr COLORREF CLR_BYPASS_BOTTOM = RGB(70, 26, 26);
constexpr COLORREF CLR_BYPASS_BORDER = RGB(150, 56, 50);
// Gradient of anything switched on (LitStyle): the chosen half of the mode switch, a linked pair
// button, lit plain faces.
constexpr COLORREF CLR_LIT_TOP = RGB(0, 120, 152);
constexpr COLORREF CLR_LIT_BOTTOM = RGB(0, 88, 114);

// Captions of one language; rows follows the order of the rows array in PaintBandArea, and
// crossoverRows the frequency, family and slope rows.
struct PageTexts {
    LPCTSTR rows[6];  // band, frequency, Q, gain, slider, bypass
    LPCTSTR eqCard;
    LPCTSTR crossoverCard;
    LPCTSTR hpf, lpf;
    LPCTSTR crossoverRows[3];  // frequency, family, slope
    LPCTSTR unit;
};

// LANG_ZH gets Chinese, LANG_DE German and any other value English; the statics are built on first
// call, so the returned reference stays valid for painters that run later.
const PageTexts& TextsOf(int nLanguage)
{
    static const PageTexts en{{"BAND", "FREQ", "Q", "GAIN", "dB", "BYP"}, "EQUALIZER", "CROSSOVER",
                              "HIGH-PASS", "LOW-PASS", {"Hz", "Type", "Slope"}, "DISTANCE UNIT"};
    static const PageTexts zh{{"频段", "频率", "Q值", "增益", "dB", "旁通"}, "均衡器", "分频器",
                              "高通", "低通", {"频率", "类型", "斜率"}, "距离单位"};
    static const PageTexts de{{"BAND", "FREQ", "GÜTE", "PEGEL", "dB", "BYP"}, "EQUALIZER", "FREQUENZWEICHE",
                              "HOCHPASS", "TIEFPASS", {"Hz", "Typ", "Flanke"}, "DISTANZ-EINHEIT"};
    return nLanguage == LANG_ZH ? zh : nLanguage == LANG_DE ? de : en;
}

BoxStyle LitStyle()
{
    return BoxStyle{CLR_LIT_TOP, CLR_LIT_BOTTOM, CLR_ACCENT, 1.0, 3.5, 50};
}

// Hover swaps only the border, to CLR_LED_OFF, keeping the red fill.
BoxStyle BypassStyle(bool bHover)
{
    return BoxStyle{CLR_BYPASS_TOP, CLR_BYPASS_BOTTOM, bHover ? CLR_LED_OFF : CLR_BYPASS_BORDER, 1.0, 3.5, 30};
}

// A card of the page: the panels' card at a place of the page.
void Card(CDC& dc, int x, int y, int cx, int cy, LPCTSTR lpszTitle)
{
    // The half-pixel offset and one-pixel shrink put the 1.0-wide border on pixel centres, so the
    // card fills exactly x..x + cx - 1.
    RoundBox(dc, x + 0.5, y + 0.5, cx - 1, cy - 1, BoxStyle{CLR_PANEL, CLR_PANEL, CLR_PANEL_BORDER, 1.0, 5.0, 16});
    // A null or empty title gives a bare card, as the graph and band cards of the background use.
    if (!lpszTitle || !*lpszTitle)
        return;
    // The title sits in a 13-pixel strip 3 pixels down, with a 16-pixel accent bar centred under
    // it at y + 16.
    Label(dc, lpszTitle, x, y + 3, cx, 13, 9.5, true, CLR_TEXT_DIM);
    RoundBox(dc, x + cx / 2.0 - 8, y + 16, 16, 1.4, BoxStyle{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 0.7, 0, 200});
}

// A caption shrunk until it fits its width.
void FittedLabel(CDC& dc, LPCTSTR lpszText, double x, double y, double cx, double cy, double dPixels, bool bBold,
                 COLORREF clr, int nAlign)
{
    // Shrinks half a pixel at a time but never below 7.0, so a very long caption may still
    // overflow; from 9.0 it takes at most four steps.
    while (dPixels > 7.0 && LabelWidth(dc, lpszText, dPixels, bBold) > cx)
        dPixels -= 0.5;
    Label(dc, lpszText, x, y, cx, cy, dPixels, bBold, clr, nAlign);
}

// Pixel rectangle of one band's cell: the column starts at 20 + 21 * nBand dialog units, so band
// 30 starts at 650.
CRect BandRect(int nBand, BandRow row)
{
    return PageRect(BandCell(nBand, row));
}

void PaintBandArea(CDC& dc, const PageTexts& t)
{
    // Same order as PageTexts::rows, so r indexes both arrays.
    const BandRow rows[] = {BAND_ROW_LABEL, BAND_ROW_FREQ, BAND_ROW_Q, BAND_ROW_GAIN, BAND_ROW_SLIDER, BAND_ROW_BYPASS};
    // Band 0's left edge bounds the caption column, which runs from x = 4 up to it.
    const CRect first = BandRect(0, BAND_ROW_FREQ);
    for (int r = 0; r < 6; ++r) {
        const CRect rc = BandRect(0, rows[r]);
        // The slider row shows a +12/0/-12 scale instead of a caption.
        if (r == 4) {
            // The slider row: the gain scale of the thumbs' travel.
            const CRect rcSlider = PageRect(BandCell(0, BAND_ROW_SLIDER, BAND_SLIDER_INSET));
            // Top and bottom are the thumb centre's extremes, 1 pixel plus half the 9-pixel thumb
            // in from each end of the 58-pixel channel (top + 5.5 and top + 52.5), the same travel
            // PaintBandChannel marks, so these labels line up with its outer and middle ticks.
            const double top = rcSlider.top + 1 + SKIN_BAND_THUMB_CY / 2.0;
            const double bottom = rcSlider.top + SKIN_BAND_SLIDER_CY - 1 - SKIN_BAND_THUMB_CY / 2.0;
            const struct {
                LPCTSTR text;
                double y;
            } marks[] = {{"+12", top}, {"0", (top + bottom) / 2}, {"-12", bottom}};
            for (const auto& m : marks)
                Label(dc, m.text, 4, m.y - 6, first.left - 8, 12, 8.5, false, CLR_TEXT_DIM, 2);
            continue;
        }
        FittedLabel(dc, t.rows[r], 4, rc.top, first.left - 7, rc.Height(), 9.0, true, CLR_TEXT_DIM, 2);
    }
    // Each row of edits is one well with a rule between the bands.
    for (BandRow row : {BAND_ROW_FREQ, BAND_ROW_Q, BAND_ROW_GAIN}) {
        // One well spans band 0's cell to band 30's.
        const CRect rcFirst = BandRect(0, row);
        const CRect rcLast = BandRect(PAGE_BANDS - 1, row);
        EditWell(dc, CRect(rcFirst.left, rcFirst.top, rcLast.right, rcLast.bottom));
        // Rules half a pixel left of bands 1..30, 30 in all, split the well into cells.
        for (int i = 1; i < PAGE_BANDS; ++i) {
            const double x = BandRect(i, row).left - 0.5;
            Line(dc, x, rcFirst.top + 1, x, rcFirst.bottom - 1, 1.0, CLR_WELL_BORDER, 150);
        }
    }
    // The 0 dB line through the slider row, between the columns.
    const CRect rcSlider = PageRect(BandCell(0, BAND_ROW_SLIDER, BAND_SLIDER_INSET));
    // The channel's middle: with a 58-pixel channel it is top + 29, the average of 5.5 and 52.5,
    // so the line meets the middle tick.
    const double yZero = rcSlider.top + SKIN_BAND_SLIDER_CY / 2.0;
    const CRect last = BandRect(PAGE_BANDS - 1, BAND_ROW_FREQ);
    Line(dc, first.left, yZero, last.right, yZero, 1.0, CLR_ACCENT_DIM, 110);
}

void PaintCrossoverCard(CDC& dc, const PageTexts& t)
{
    // Pixel rectangles of the two frequency edits and the HPF slope button; the card is sized
    // around them.
    const CRect hpf = PageRect({CROSSOVER_HPF_X, CROSSOVER_FREQ_Y, CROSSOVER_CX, CROSSOVER_CY});
    const CRect lpf = PageRect({CROSSOVER_LPF_X, CROSSOVER_FREQ_Y, CROSSOVER_CX, CROSSOVER_CY});
    const CRect slope = PageRect({CROSSOVER_HPF_X, CROSSOVER_SLOPE_Y, CROSSOVER_CX, CROSSOVER_CY});
    // The card starts 41 pixels above the frequency row, leaving room for its title and the filter
    // captions, and 5 pixels left of the HPF column.
    const int top = hpf.top - 41;
    const int left = hpf.left - 5;
    // It runs to 3 pixels short of the page's right edge and ends 8 pixels below the slope button,
    // measured with the drop-down skin's 20-pixel height rather than the template height.
    Card(dc, left, top, PAGE_CX - 3 - left, slope.top + SKIN_CROSSOVER_CY + 8 - top, t.crossoverCard);
    // Each filter's caption is fitted over its own column, 19 pixels above the frequency edits.
    for (const CRect* pColumn : {&hpf, &lpf})
        FittedLabel(dc, pColumn == &hpf ? t.hpf : t.lpf, pColumn->left, hpf.top - 19, pColumn->Width(), 14, 9.5, true,
                    CLR_TEXT, 1);
    // Only the frequency edits get wells; the family and slope buttons paint their own skinned
    // faces.
    EditWell(dc, hpf);
    EditWell(dc, lpf);
}

void PaintEqCard(CDC& dc, const PageTexts& t)
{
    // The card reaches 6 pixels left and 22 above the EQ mode button for its title, 4 pixels short
    // of the page's right edge, and 8 pixels below the ALL BYPASS button's 26-pixel skin.
    const CRect mode = PageRect(PAGE_EQ_MODE);
    const CRect all = PageRect(PAGE_ALL_BYPASS);
    Card(dc, mode.left - 6, mode.top - 22, PAGE_CX - 4 - (mode.left - 6), all.top + SKIN_EQ_BUTTON_CY + 8 - (mode.top - 22),
         t.eqCard);
}

// Painting order matters: plain fills first, then cards, then everything drawn inside them, each
// step covering the one before.
void PaintPageBackground(CDC& dc, int cx, int cy, int nLanguage)
{
    const PageTexts& t = TextsOf(nLanguage);
    dc.FillSolidRect(0, 0, cx, cy, CLR_BODY_TOP);
    // The strip row runs from 2 pixels above the strip area to the bottom and 2 pixels past its
    // right edge, to x = 996.
    dc.FillSolidRect(0, PAGE_STRIP_AREA.top - 2, PAGE_STRIP_AREA.right + 2, cy - PAGE_STRIP_AREA.top + 2, CLR_STRIP_ROW);
    // One card around the graph (with the curve panel beside it) and the
    // wider band table under it: two boxes whose joint is painted over.
    const CRect graph = PageRect(PAGE_GRAPH);
    // The band card ends 5 pixels below the last BY cell; the graph card spans from x = 3 to 6
    // pixels past the curve panel, which gives nGraphRight = 959 + 6 = 965.
    const CRect lastBypass = BandRect(PAGE_BANDS - 1, BAND_ROW_BYPASS);
    const int nGraphRight = PAGE_CURVE_PANEL.right + 6;
    const int nJoint = graph.bottom + 2;
    // The band card starts 6 pixels above the joint and the graph card ends 6 below it; the
    // 13-pixel fill that follows covers both borders where they overlap, so the two read as one
    // card.
    Card(dc, 3, nJoint - 6, lastBypass.right + 3, lastBypass.bottom + 5 - (nJoint - 6), nullptr);
    Card(dc, 3, 3, nGraphRight - 3, nJoint + 6 - 3, nullptr);
    dc.FillSolidRect(4, nJoint - 6, nGraphRight - 5, 13, CLR_PANEL);
    // A well behind the graph, so its frame sits in the card.
    RoundBox(dc, graph.left - 2, graph.top - 2, graph.Width() + 4, graph.Height() + 4,
             BoxStyle{CLR_WELL, CLR_WELL, CLR_WELL_BORDER, 1.0, 3.0});
    PaintBandArea(dc, t);
    PaintEqCard(dc, t);
    PaintCrossoverCard(dc, t);
    // The distance-unit caption sits 16 pixels above its control, fitted to the control's width.
    FittedLabel(dc, t.unit, PAGE_DELAY_UNIT.left, PAGE_DELAY_UNIT.top - 16, PAGE_DELAY_UNIT.Width(), 14, 9.0, true,
                CLR_TEXT_DIM, 1);
}

// Painter of the band slider channel: a 3-pixel groove under the thumb's middle, x = 4 + 8 = 12,
// and five ticks on both edges.
void PaintBandChannel(CDC& dc, int cx, int cy)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    // The thumb runs 4 pixels in from the left, the groove under its middle.
    const double x = 4 + SKIN_BAND_THUMB_CX / 2.0;
    const double top = 1 + SKIN_BAND_THUMB_CY / 2.0;
    const double bottom = cy - 1 - SKIN_BAND_THUMB_CY / 2.0;
    RoundBox(dc, x - 1.5, top - 1.5, 3, bottom - top + 3, BoxStyle{CLR_WELL, CLR_WELL, CLR_WELL_BORDER, 1.0, 1.5});
    for (int k = 0; k <= 4; ++k) {
        // Ticks at quarter steps of the thumb's travel; for cy = 58 they fall at 5.5, 17.25, 29,
        // 40.75 and 52.5, the middle one (k == 2) in the accent colour.
        const double y = top + (bottom - top) * k / 4.0;
        const bool bZero = k == 2;
        Line(dc, 1, y, 3, y, 1.0, bZero ? CLR_ACCENT : CLR_TEXT_DIM, bZero ? 255 : 140);
        Line(dc, cx - 3, y, cx - 1, y, 1.0, bZero ? CLR_ACCENT : CLR_TEXT_DIM, bZero ? 255 : 140);
    }
}

void PaintBandThumb(CDC& dc, int cx, int cy, bool bActive)
{
    // The panel colour at (0, 0) is the thumb's transparent colour.
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    // FaceStyle's hover look doubles as the active thumb, with a tighter 2-pixel radius.
    BoxStyle style = FaceStyle(bActive);
    style.dRadius = 2.0;
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, style);
    // A 1.4-wide grip line across the thumb's middle, accented while active.
    Line(dc, 3, cy / 2.0, cx - 3, cy / 2.0, 1.4, bActive ? CLR_ACCENT : CLR_TEXT);
}

// A bypassed band's button is lit red; a working band's stays quiet.
void PaintBypassFace(CDC& dc, int cx, int cy, bool bBypassed, bool bHover)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    // Bypassed: red border, CLR_LED_OFF on hover, and red text; working: the well border, accent
    // on hover.
    const BoxStyle style = bBypassed ? BoxStyle{CLR_WELL, CLR_WELL, bHover ? CLR_LED_OFF : CLR_BYPASS_BORDER, 1.0, 2.5}
                                     : BoxStyle{CLR_WELL, CLR_WELL, bHover ? CLR_ACCENT : CLR_WELL_BORDER, 1.0, 2.5};
    RoundBox(dc, 0, 0, cx, cy, style);
    const COLORREF clr = bBypassed ? RGB(238, 112, 100) : bHover ? CLR_TEXT_HOVER : CLR_TEXT_DIM;
    Label(dc, "BY", 0, 0, cx, cy - 1, 8.5, true, clr);
}

void PaintCrossoverField(CDC& dc, int cx, int cy, bool bHover)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    RoundBox(dc, 0, 0, cx, cy, BoxStyle{CLR_WELL, CLR_WELL, bHover ? CLR_ACCENT : CLR_WELL_BORDER, 1.0, 3.0});
    // A divider 15.5 pixels from the right sets off the chevron zone; the chevron is centred 8
    // pixels from the right edge.
    Line(dc, cx - 15.5, 4, cx - 15.5, cy - 4, 1.0, CLR_WELL_BORDER);
    Chevron(dc, cx - 8, cy / 2.0, 3.0, bHover ? CLR_ACCENT : CLR_TEXT);
}

// An EQ button: a face with a caption; lit (accent) or bypassed (red) when
// its state is on.
enum class EqLook { Plain, Lit, Bypassed };

// Painter of one EQ button face; Plain follows hover, Lit and Bypassed override it.
void PaintEqButton(CDC& dc, int cx, int cy, LPCTSTR lpszCaption, EqLook look, bool bHover)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    const BoxStyle style = look == EqLook::Lit ? LitStyle() : look == EqLook::Bypassed ? BypassStyle(bHover)
                                                                                       : FaceStyle(bHover);
    RoundBox(dc, 0, 0, cx, cy, style);
    // Bypassed text is pale red; lit or hovered text is bright; plain text is normal.
    const COLORREF clr = look == EqLook::Bypassed ? RGB(255, 206, 200)
                         : look == EqLook::Lit || bHover ? CLR_TEXT_HOVER
                                                         : CLR_TEXT;
    FittedLabel(dc, lpszCaption, 4, 0, cx - 8, cy - 1, 11.0, true, clr, 1);
    // A hover underline 2.5 pixels above the bottom, left off the red bypassed face.
    if (bHover && look != EqLook::Bypassed)
        RoundBox(dc, 6, cy - 2.5, cx - 12, 1.2, BoxStyle{CLR_ACCENT, CLR_ACCENT, CLR_ACCENT, 0.0, 1.0, 0, 150});
}

// The mode switch: two segments, the chosen mode lit.
void PaintModeSwitch(CDC& dc, int cx, int cy, LPCTSTR lpszParametric, LPCTSTR lpszGraphic, bool bGraphic,
                     bool bHover)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    RoundBox(dc, 0, 0, cx, cy, BoxStyle{CLR_WELL, CLR_WELL, bHover ? CLR_ACCENT : CLR_WELL_BORDER, 1.0, 4.0});
    // For the 134-pixel EQ button, half = 65: the lit segment starts at x = 2 for parametric or 67
    // for graphic, and each caption gets 61 pixels.
    const double half = (cx - 4) / 2.0;
    const double x = bGraphic ? 2 + half : 2;
    RoundBox(dc, x, 2, half, cy - 4, LitStyle());
    FittedLabel(dc, lpszParametric, 4, 0, half - 4, cy - 1, 10.0, true, bGraphic ? CLR_TEXT_DIM : CLR_TEXT_HOVER, 1);
    FittedLabel(dc, lpszGraphic, 2 + half + 2, 0, half - 4, cy - 1, 10.0, true,
                bGraphic ? CLR_TEXT_HOVER : CLR_TEXT_DIM, 1);
}

// A chain link and the pair's caption.
void PaintPairButton(CDC& dc, int cx, int cy, LPCTSTR lpszCaption, bool bLinked, bool bHover)
{
    // The background is the strip row colour because these buttons sit over the strips, not on a
    // panel.
    dc.FillSolidRect(0, 0, cx, cy, CLR_STRIP_ROW);
    // Linked wins over hover, so a linked button shows no hover look.
    BoxStyle style = bLinked ? LitStyle() : FaceStyle(bHover);
    style.dRadius = 3.0;
    RoundBox(dc, 0, 0, cx, cy, style);
    const COLORREF clr = bLinked || bHover ? CLR_TEXT_HOVER : CLR_TEXT_DIM;
    const double y = cy / 2.0;
    Ellipse(dc, 9, y, 3.2, 2.2, 1.1, clr);
    Ellipse(dc, 14, y, 3.2, 2.2, 1.1, bLinked ? CLR_TEXT_HOVER : clr);
    // The caption starts at x = 19, right of the link; on the 56-pixel skin it gets 34 pixels.
    FittedLabel(dc, lpszCaption, 19, 0, cx - 22, cy - 1, 8.5, true, clr, 1);
}

// A face for controls the page keeps hidden: a caption on a plain or lit box.
void PaintPlainFace(CDC& dc, int cx, int cy, LPCTSTR lpszCaption, bool bLit)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    RoundBox(dc, 0, 0, cx, cy, bLit ? LitStyle() : FaceStyle(false));
    FittedLabel(dc, lpszCaption, 2, 0, cx - 4, cy - 1, 9.0, true, CLR_TEXT, 1);
}

// A speaker seen from the front, for the hidden position buttons.
void PaintPositionFace(CDC& dc, int cx, int cy, int nLook)
{
    // nLook 0, 1, 2 are the normal, hover and down faces, the order of the registration loop
    // below.
    const COLORREF clr = nLook == 0 ? CLR_TEXT_DIM : nLook == 1 ? CLR_TEXT_HOVER : CLR_ACCENT;
    // For the 24-pixel skin: a ring of radius 10 with a disc of radius 4 at its centre.
    Ring(dc, cx / 2.0, cy / 2.0, cx / 2.0 - 2, 1.4, clr);
    Disc(dc, cx / 2.0, cy / 2.0, cx / 6.0, clr);
}

// Registers one language's EQ, mode-switch and pair faces; called once per language.
void RegisterEqButtons(int nLanguage)
{
    struct Captions {
        LPCTSTR reset, allBypass, parametric, graphic, pair;
    };
    static const Captions en{"Reset EQ", "All Bypass", "Parametric", "Graphic", "PAIR"};
    static const Captions zh{"EQ重置", "全部旁通", "参量均衡", "图示均衡", "配对"};
    static const Captions de{"EQ zurücksetzen", "Alle Bypass", "Parametrisch", "Grafisch", "PAAR"};
    const Captions& c = nLanguage == LANG_ZH ? zh : nLanguage == LANG_DE ? de : en;
    const int w = SKIN_EQ_BUTTON_CX, h = SKIN_EQ_BUTTON_CY;

    // The reset and ALL BYPASS ids exist only as Chinese and one shared set for the rest, so
    // German skips them: registering them would replace the English "All Bypass" caption on the
    // shared ids.
    if (nLanguage != LANG_DE) {
        const bool bZh = nLanguage == LANG_ZH;
        for (bool bHover : {false, true}) {
            AfxRegisterBitmap(bZh ? (bHover ? IDB_RESET_EQ_HOVER_ZH : IDB_RESET_EQ_ZH)
                                  : (bHover ? IDB_RESET_EQ_HOVER : IDB_RESET_EQ),
                              w, h, [c, bZh, bHover](CDC& dc, int cx, int cy) {
                                  // The shared non-Chinese reset face always reads "Reset EQ",
                                  // whichever captions c holds.
                                  PaintEqButton(dc, cx, cy, bZh ? c.reset : "Reset EQ", EqLook::Plain, bHover);
                              });
        }
        const EqButtonFaces& all = bZh ? IDB_ALL_BYPASS_ZH : IDB_ALL_BYPASS;
        // Checked means bypassed, drawn red; unchecked is the plain face.
        const std::pair<UINT, std::pair<EqLook, bool>> allLooks[] = {
            {all.checked, {EqLook::Bypassed, false}}, {all.checkedHover, {EqLook::Bypassed, true}},
            {all.normal, {EqLook::Plain, false}}, {all.hover, {EqLook::Plain, true}}};
        for (const auto& [nID, look] : allLooks) {
            // The lambdas copy c, whose pointers refer to string literals, so the captions outlive
            // this call.
            AfxRegisterBitmap(nID, w, h, [c, look](CDC& dc, int cx, int cy) {
                PaintEqButton(dc, cx, cy, c.allBypass, look.first, look.second);
            });
        }
    }
    // Checked means graphic mode, the right half lit.
    const EqButtonFaces& mode = nLanguage == LANG_ZH ? IDB_EQ_MODE_ZH : nLanguage == LANG_DE ? IDB_EQ_MODE_DE
                                                                                            : IDB_EQ_MODE_EN;
    const std::pair<UINT, std::pair<bool, bool>> modeLooks[] = {{mode.checked, {true, false}},
                                                                {mode.checkedHover, {true, true}},
                                                                {mode.normal, {false, false}},
                                                                {mode.hover, {false, true}}};
    for (const auto& [nID, look] : modeLooks) {
        AfxRegisterBitmap(nID, w, h, [c, look](CDC& dc, int cx, int cy) {
            PaintModeSwitch(dc, cx, cy, c.parametric, c.graphic, look.first, look.second);
        });
    }
    const PairButtonFaces& pair = nLanguage == LANG_ZH ? IDB_PAIR_BUTTON_ZH : nLanguage == LANG_DE ? IDB_PAIR_BUTTON_DE
                                                                                                 : IDB_PAIR_BUTTON_EN;
    // Linked has no hover face; all three use the pair button's own 56 x 13 size.
    const std::pair<UINT, std::pair<bool, bool>> pairLooks[] = {
        {pair.normal, {false, false}}, {pair.hover, {false, true}}, {pair.linked, {true, false}}};
    for (const auto& [nID, look] : pairLooks) {
        AfxRegisterBitmap(nID, SKIN_PAIR_BUTTON_CX, SKIN_PAIR_BUTTON_CY, [c, look](CDC& dc, int cx, int cy) {
            PaintPairButton(dc, cx, cy, c.pair, look.first, look.second);
        });
    }
}

// Faces for controls the page keeps hidden: legends, source pictures, phase button, level channel,
// spin zones, two pictures and position buttons.
void RegisterHiddenFaces()
{
    AfxRegisterBitmap(IDB_LEGEND_DB, 30, 12, [](CDC& dc, int cx, int cy) { PaintPlainFace(dc, cx, cy, "dB", false); });
    AfxRegisterBitmap(IDB_LEGEND_GAIN, 30, 12,
                      [](CDC& dc, int cx, int cy) { PaintPlainFace(dc, cx, cy, "增益", false); });
    static const LPCTSTR s_sources[SOURCE_PICTURES] = {"Optical", "Hi-Level", "Bluetooth", "AUX1", "AUX2", "AUX3"};
    static const LPCTSTR s_sourcesZh[SOURCE_PICTURES] = {"光纤", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3"};
    // Six source faces per language at consecutive ids, each 60 x 20; the lambdas keep only the
    // index and read the static arrays when they paint.
    for (int s = 0; s < SOURCE_PICTURES; ++s) {
        const UINT n = static_cast<UINT>(s);
        AfxRegisterBitmap(IDB_SOURCE_PICTURE + n, 60, 20,
                          [s](CDC& dc, int cx, int cy) { PaintPlainFace(dc, cx, cy, s_sources[s], false); });
        AfxRegisterBitmap(IDB_SOURCE_PICTURE_ZH + n, 60, 20,
                          [s](CDC& dc, int cx, int cy) { PaintPlainFace(dc, cx, cy, s_sourcesZh[s], false); });
    }
    // Six phase faces per base: k 0..2 read 0° unlit, k 3..5 read 180° lit; hover and down look
    // the same as normal.
    for (UINT nBase : {IDB_PHASE, IDB_PHASE_ZH}) {
        for (UINT k = 0; k < 6; ++k) {
            AfxRegisterBitmap(nBase + k, 40, 18, [k](CDC& dc, int cx, int cy) {
                PaintPlainFace(dc, cx, cy, k < 3 ? "Ø 0°" : "Ø 180°", k >= 3);
            });
        }
    }
    // The hidden level slider's active channel, as the strips' channel.
    AfxRegisterBitmap(IDB_LEVEL_CHANNEL_ACTIVE, stripskin::FADER_CX, stripskin::FADER_CY, stripskin::PaintFaderChannel);
    // Four zone faces: k = 0 has no marker, k = 1..3 an accent bar under the left, middle or right
    // third; at cx = 60 the bars start at 0, 20 and 40 and are 20 wide.
    for (UINT k = 0; k < 4; ++k) {
        AfxRegisterBitmap(IDB_SPIN_ZONES + k, 60, 18, [k](CDC& dc, int cx, int cy) {
            dc.FillSolidRect(0, 0, cx, cy, CLR_WELL);
            if (k > 0)
                dc.FillSolidRect(k == 1 ? 0 : k == 2 ? cx / 3 : 2 * cx / 3, cy - 2, cx / 3, 2, CLR_ACCENT);
        });
    }
    AfxRegisterBitmap(IDB_PICTURE_A, 24, 24, [](CDC& dc, int cx, int cy) { dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL); });
    AfxRegisterBitmap(IDB_PICTURE_B, 24, 24, [](CDC& dc, int cx, int cy) { dc.FillSolidRect(0, 0, cx, cy, CLR_WELL); });
    // Each first id is followed by its hover and down faces at +1 and +2, so eleven first ids give
    // 33 PNG painters.
    const UINT positions[] = {7100, 7103, 7106, 7110, 7113, 7116, 7120, 7123, 582, 585, 588};
    for (UINT nFirst : positions) {
        for (int nLook = 0; nLook < 3; ++nLook) {
            AfxRegisterPngPainter(nFirst + static_cast<UINT>(nLook), SKIN_POSITION_CX, SKIN_POSITION_CY,
                                  [nLook](CDC& dc, int cx, int cy) { PaintPositionFace(dc, cx, cy, nLook); });
        }
    }
}

}  // namespace

}  // namespace skin

// Registers every page picture: per language the background and EQ faces, then the language-free
// band, bypass, crossover and hidden faces once.
void RegisterOutputPageSkins()
{
    using namespace skin;
    const std::pair<UINT, int> backgrounds[] = {
        {IDB_PAGE_BACK_EN, LANG_EN}, {IDB_PAGE_BACK_ZH, LANG_ZH}, {IDB_PAGE_BACK_DE, LANG_DE}};
    for (const auto& [nID, nLanguage] : backgrounds) {
        AfxRegisterBitmap(nID, PAGE_CX, PAGE_CY,
                          [nLanguage](CDC& dc, int cx, int cy) { PaintPageBackground(dc, cx, cy, nLanguage); });
        RegisterEqButtons(nLanguage);
    }
    AfxRegisterBitmap(IDB_BAND_SLIDER_CHANNEL, SKIN_BAND_SLIDER_CX, SKIN_BAND_SLIDER_CY, PaintBandChannel);
    // The outside thumb is painted exactly like the plain thumb, so a band outside the pass band
    // shows no active look.
    const std::pair<UINT, bool> thumbs[] = {{IDB_BAND_SLIDER_THUMB, false},
                                            {IDB_BAND_SLIDER_THUMB_OUTSIDE, false},
                                            {IDB_BAND_SLIDER_THUMB_ACTIVE, true}};
    for (const auto& [nID, bActive] : thumbs) {
        AfxRegisterBitmap(nID, SKIN_BAND_THUMB_CX, SKIN_BAND_THUMB_CY,
                          [bActive](CDC& dc, int cx, int cy) { PaintBandThumb(dc, cx, cy, bActive); });
    }
    // The four BY faces: working or bypassed, each with a hover variant, at the shared bypass
    // size.
    const struct {
        UINT nID;
        bool bBypassed, bHover;
    } bypasses[] = {{IDB_BYPASS_OFF, false, false},
                    {IDB_BYPASS_OFF_HOVER, false, true},
                    {IDB_BYPASS_ON, true, false},
                    {IDB_BYPASS_ON_HOVER, true, true}};
    for (const auto& b : bypasses) {
        AfxRegisterBitmap(b.nID, SKIN_BYPASS_CX, SKIN_BYPASS_CY,
                          [b](CDC& dc, int cx, int cy) { PaintBypassFace(dc, cx, cy, b.bBypassed, b.bHover); });
    }
    // Crossover drop-downs get only normal and hover faces; their choice is written over the face.
    for (bool bHover : {false, true}) {
        AfxRegisterBitmap(bHover ? IDB_CROSSOVER_BUTTON_HOVER : IDB_CROSSOVER_BUTTON, SKIN_CROSSOVER_CX,
                          SKIN_CROSSOVER_CY,
                          [bHover](CDC& dc, int cx, int cy) { PaintCrossoverField(dc, cx, cy, bHover); });
    }
    RegisterHiddenFaces();
}
