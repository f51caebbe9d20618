// Skins of the input-mix page, its level panels and the Hi-Level mixing
// dialog: the output page's dark cards, hairlines and accent, drawn at the
// templates' places.

#include "input/InputSkinIds.h"

#include "controls/SkinPainters.h"
#include "input/InputNoise.h"
#include "input/MixInPutCom.h"
#include "input/RouteMixCom.h"
#include "model/AppGlobals.h"
#include "pages/BTLMixRoute.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

namespace {

using namespace skin;

// Converts a packed colour to a COLORREF by taking its three low bytes as red, green and blue and
// dropping the top byte; for example 0xFF336699 gives RGB(0x33, 0x66, 0x99).
COLORREF ColourOf(ARGB argb)
{
    return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF);
}

void PaintLevelPanel(CDC& dc, int cx, int cy, int nSource)
{
    // Marks each of the MIX_ROWS rows as lit or not for the given source, with rows numbered from
    // 1 but stored from index 0, before the whole column is painted.
    bool lit[MIX_ROWS] = {};
    for (int r = 1; r <= MIX_ROWS; ++r)
        lit[r - 1] = IsMixRowOfSource(r, nSource);
    PaintMixColumn(dc, cx, cy, lit, true);
}

void PaintInputMixBack(CDC& dc, int cx, int cy)
{
    const CRect rcAll(0, 0, cx, cy);
    // Fills a vertical gradient from the body's top colour to its bottom colour, each row y mixed
    // by the fraction y / cy.
    FillRows(dc, rcAll, [cy](int y) { return Mix(CLR_BODY_TOP, CLR_BODY_BOTTOM, y / double(cy)); });

    // The source names' column, its rows those of the panels.
    const CRect rcFirst = MixPanelRect(0);
    // The names column runs from x 4.5 to 11 pixels short of the first panel, over that panel's
    // height; the half-pixel offsets put its 1-pixel border on whole pixels.
    RoundBox(dc, 4.5, rcFirst.top + 0.5, rcFirst.left - 11, rcFirst.Height() - 1,
             BoxStyle{CLR_PANEL, CLR_PANEL, CLR_PANEL_BORDER, 1.0, 5.0, 16});
    // Draws one separator per boundary between rows, so MIX_ROWS rows get MIX_ROWS - 1 lines, each
    // at a row's template top shifted by the panel's top.
    for (int r = 1; r < MIX_ROWS; ++r) {
        const double y = rcFirst.top + StripTemplateRect(0, MixRowTop(r), 0, 0).top + 0.5;
        Line(dc, 10, y, rcFirst.left - 12, y, 1.0, CLR_PANEL_BORDER);
    }

    // One accent colour per column; the loop below indexes this array, so it covers at most eight
    // panels.
    const ARGB channels[8] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4,
                              g_clrChannel5, g_clrChannel6, g_clrChannel7, g_clrChannel8};
    for (int i = 0; i < MIX_PANELS; ++i) {
        const CRect rc = MixPanelRect(i);
        // Each caption card sits 4 pixels below its panel, 22 pixels high and inset 4 pixels on
        // each side; the colour bar inside is 3 pixels wide and inset 6 pixels from the card's top
        // and bottom.
        const double top = rc.bottom + 4;
        const double height = 22;
        RoundBox(dc, rc.left + 4, top, rc.Width() - 8, height,
                 BoxStyle{RGB(36, 44, 54), RGB(28, 34, 42), CLR_PANEL_BORDER, 1.0, 4.0, 20});
        RoundBox(dc, rc.left + 12, top + 6, 3, height - 12,
                 BoxStyle{ColourOf(channels[i]), ColourOf(channels[i]), ColourOf(channels[i]), 0.0, 1.5});
        CString str;
        str.Format("CH %d", i + 1);
        Label(dc, str, rc.left, top, rc.Width(), height, 12.0, true, CLR_TEXT);
    }
}

struct HiLevelLabels {
    // Entry 0 is the caption of the switch row; entries 1..NOISE_VALUES label the value rows, in
    // the same order as NOISE_ROW_Y.
    LPCTSTR text[1 + NOISE_VALUES];
};

void PaintHiLevelBack(CDC& dc, int cx, int cy, const HiLevelLabels& labels)
{
    PanelCard(dc, cx, cy, "");
    // A first byte with its high bit set, meaning a non-ASCII lead byte, selects the slightly
    // larger 13-pixel text.
    const bool bChinese = labels.text[0][0] & 0x80;
    const double dPixels = bChinese ? 13.0 : 12.0;
    for (int i = 0; i <= NOISE_VALUES; ++i) {
        // Row 0 holds the switch and takes its height, while the other rows take the edit height;
        // every label spans from the label column to the edit column.
        const int cyRow = i == 0 ? NOISE_SWITCH_CY : NOISE_EDIT_CY;
        const CRect rcRow = StripTemplateRect(NOISE_LABEL_X, NOISE_ROW_Y[i], NOISE_EDIT_X - NOISE_LABEL_X, cyRow);
        Label(dc, labels.text[i], rcRow.left, rcRow.top, rcRow.Width(), rcRow.Height(), dPixels, i == 0,
              i == 0 ? CLR_TEXT : CLR_TEXT_DIM, 0);
        if (i > 0)
            EditWell(dc, StripTemplateRect(NOISE_EDIT_X, NOISE_ROW_Y[i], NOISE_EDIT_CX, NOISE_EDIT_CY));
        if (i < NOISE_VALUES) {
            // Each separator lies halfway between the bottom of row i and the top of row i + 1, so
            // none is drawn after the last row.
            const double y = (StripTemplateRect(0, NOISE_ROW_Y[i], 0, cyRow).bottom +
                              StripTemplateRect(0, NOISE_ROW_Y[i + 1], 0, 0).top) / 2.0 + 0.5;
            Line(dc, 10, y, cx - 10, y, 1.0, CLR_PANEL_BORDER);
        }
    }
}

void PaintSwitch(CDC& dc, int cx, int cy, bool bOn)
{
    // Fills the panel colour first, so the switch's rounded shape sits on the card's colour.
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    ToggleSwitch(dc, 0, 0, cx, cy, bOn ? SWITCH_ON : SWITCH_OFF);
}

}  // namespace

void RegisterInputSkins()
{
    // Each bitmap is registered with its id, its size and a painter that draws it at that size.
    AfxRegisterBitmap(IDB_MIX_ROW_CHANNEL_LIT, MIX_CHANNEL_CX, MIX_CHANNEL_CY,
                      [](CDC& dc, int cx, int cy) { PaintMixChannel(dc, cx, cy, true); });
    AfxRegisterBitmap(IDB_MIX_ROW_THUMB_LIT, MIX_THUMB_CX, MIX_THUMB_CY,
                      [](CDC& dc, int cx, int cy) { PaintMixThumb(dc, cx, cy, MIX_THUMB_LIT); });
    AfxRegisterBitmap(IDB_MIX_ROW_THUMB_ACTIVE, MIX_THUMB_CX, MIX_THUMB_CY,
                      [](CDC& dc, int cx, int cy) { PaintMixThumb(dc, cx, cy, MIX_THUMB_ACTIVE); });

    // Source numbers are the ones passed to IsMixRowOfSource; the plain panel passes -1.
    const struct {
        UINT nID;
        int nSource;
    } panels[] = {{IDB_MIX_PANEL_SPDIF, 0},
                  {IDB_MIX_PANEL_HILEVEL, 1},
                  {IDB_MIX_PANEL_BLUETOOTH, 2},
                  {IDB_MIX_PANEL_AUX1, 3},
                  {IDB_MIX_PANEL_PLAIN, -1}};
    // The source number is captured by value, so each registered painter keeps its own source
    // after the loop ends.
    for (const auto& p : panels)
        AfxRegisterBitmap(p.nID, MIX_LEVEL_PANEL_CX, MIX_LEVEL_PANEL_CY,
                          [n = p.nSource](CDC& dc, int cx, int cy) { PaintLevelPanel(dc, cx, cy, n); });
    AfxRegisterBitmap(IDB_INPUT_MIX_BACK, INPUT_MIX_BACK_CX, INPUT_MIX_BACK_CY, PaintInputMixBack);

    const struct {
        UINT nID;
        HiLevelLabels labels;
    } dialogs[] = {
        {IDB_HILEVEL_BACK_ZH, {{"高电平混入", "信号阈值", "主音源衰减", "释放时间", "噪声门"}}},
        {IDB_HILEVEL_BACK_EN, {{"Hi.Level mixing", "Threshold", "Attenuation", "Release", "Noise threshold"}}},
        {IDB_HILEVEL_BACK_DE, {{"High Level Mix", "Schwellenwert", "Absenkung", "Haltezeit", "Lärm"}}},
    };
    // Each dialog's painter holds its own copy of the label set, that is, of the pointers to the
    // string literals.
    for (const auto& d : dialogs)
        AfxRegisterBitmap(d.nID, HILEVEL_BACK_CX, HILEVEL_BACK_CY,
                          [labels = d.labels](CDC& dc, int cx, int cy) { PaintHiLevelBack(dc, cx, cy, labels); });
    // Registers the off art and the on art of the switch under their two ids.
    for (bool bOn : {false, true})
        AfxRegisterBitmap(bOn ? IDB_HILEVEL_SWITCH_ON : IDB_HILEVEL_SWITCH_OFF, HILEVEL_SWITCH_CX, HILEVEL_SWITCH_CY,
                          [bOn](CDC& dc, int cx, int cy) { PaintSwitch(dc, cx, cy, bOn); });
}
