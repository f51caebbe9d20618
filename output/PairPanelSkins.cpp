// Skins of the pair panel (dimmed strip faces: it only shows) and of the
// mix sliders panel.

#include "controls/SkinPainters.h"
#include "output/PanelSkinIds.h"
#include "pages/BTLMixRoute.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"
#include "pages/StripSkinPainters.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

namespace {

using namespace skin;
using namespace stripskin;


// Background of pair panel nPanel, painted once per language. nPanel 0..4 names the channel pair
// in the header: nPanel 2 gives "CH5 + CH6".
void PaintPairBackground(CDC& dc, int cx, int cy, int nPanel, bool bChinese)
{
    PanelCard(dc, cx, cy, "");
    BoxStyle plate{RGB(36, 44, 54), RGB(28, 34, 42), RGB(0, 104, 134), 1.0, 4.0, 20};
    // The header plate spans the card less 6 px on each side and is 17 px tall. The chain glyph
    // sits at its left, so the pair's title starts at x 22 to clear it.
    RoundBox(dc, 6, 3, cx - 12, 17, plate);
    ChainGlyph(dc, 15, 11.5, CLR_ACCENT);
    CString str;
    str.Format("CH%d + CH%d", 2 * nPanel + 1, 2 * nPanel + 2);
    Label(dc, str, 22, 3, cx - 30, 17, 10.0, true, CLR_TEXT);
    // A rule runs under the header. A vertical rule at x 58.5 splits the mix column on the left
    // from the level column.
    Hairline(dc, 6, 22.5, cx - 6, 22.5);
    Hairline(dc, 58.5, 27, 58.5, 205);
    Caption(dc, bChinese ? "混音" : "MIX", 6, 23, 48, 9, 0);
    Caption(dc, bChinese ? "电平" : "LEVEL", 61, 23, 46, 9, 0);
    // Wells and the fader scale are placed with StripTemplateRect, so they sit under the edits and
    // fader that the template puts at the same template coordinates.
    const CRect rcLevel = StripTemplateRect(50, 26, 32, 9);
    EditWell(dc, rcLevel);
    CRect rcFader = StripTemplateRect(50, 38, 0, 0);
    // Only the template rect's origin is kept, and the fader takes FADER_CX by FADER_CY. Its scale
    // is drawn 3 px right of it, with marks spaced for a thumb SKIN_LEVEL_THUMB_CY tall.
    rcFader = CRect(rcFader.left, rcFader.top, rcFader.left + FADER_CX, rcFader.top + FADER_CY);
    FaderScale(dc, rcFader, SKIN_LEVEL_THUMB_CY, rcFader.right + 3);
    const CRect rcUnit = StripTemplateRect(69, 143, 0, 0);
    // The delay caption runs from x 60 to 1 px short of the unit button's left edge. The Chinese
    // word is drawn a pixel larger than the others.
    Caption(dc, bChinese ? "延时" : "DELAY", 60, rcUnit.top, rcUnit.left - 61, UNIT_CY, 0, bChinese ? 8.0 : 7.0);
    const CRect rcDelay = StripTemplateRect(54, 154, 30, 9);
    EditWell(dc, rcDelay);
}

void RegisterPairFaces()
{
    // Registers ten backgrounds, a Chinese and a non-Chinese one for each of the five pair panels.
    // Each lambda holds its own copy of n.
    for (int n = 0; n < 5; ++n) {
        AfxRegisterBitmap(PAIR_BACKS_ZH[n], PAIR_BACK_CX, PAIR_BACK_CY,
                          [n](CDC& dc, int cx, int cy) { PaintPairBackground(dc, cx, cy, n, true); });
        AfxRegisterBitmap(PAIR_BACKS[n], PAIR_BACK_CX, PAIR_BACK_CY,
                          [n](CDC& dc, int cx, int cy) { PaintPairBackground(dc, cx, cy, n, false); });
    }
    // The last argument is true here and in every painter call below, where the output strip
    // passes false for the same painters.
    for (bool bOn : {false, true})
        AfxRegisterBitmap(bOn ? IDB_PAIR_MARK_ON : IDB_PAIR_MARK_OFF, TOGGLE_CX, TOGGLE_CY,
                          [bOn](CDC& dc, int cx, int cy) {
                              PaintToggle(dc, cx, cy, bOn, true);
                          });
    const struct {
        UINT nID;
        LPCTSTR word;
        bool bInverted;
    } phases[] = {{IDB_PAIR_PHASE_ZH, "正相", false},
                  {IDB_PAIR_PHASE_INVERTED_ZH, "反相", true},
                  {IDB_PAIR_PHASE, "0°", false},
                  {IDB_PAIR_PHASE_INVERTED, "180°", true}};
    // The inverted phase gets the lit face and the normal phase the plain one. No hover faces are
    // registered for this panel.
    for (const auto& p : phases)
        AfxRegisterBitmap(p.nID, WIDE_CX, WIDE_CY, [p](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_PHASE, p.word,
                          p.bInverted ? FACE_LIT : FACE_PLAIN, true);
        });
    // A muted output shows the ..._MUTE_OFF id and an unmuted one the ..._MUTE_ON id.
    for (bool bMuted : {false, true})
        AfxRegisterBitmap(bMuted ? IDB_PAIR_MUTE_OFF : IDB_PAIR_MUTE_ON, WIDE_CX, WIDE_CY,
                          [bMuted](CDC& dc, int cx, int cy) {
                              PaintMuteFace(dc, cx, cy, bMuted, false, true);
                          });
    const std::pair<UINT, LPCTSTR> links[] = {
        {IDB_PAIR_LINK_ZH, "配对"}, {IDB_PAIR_LINK_EN, "PAIR"}, {IDB_PAIR_LINK_DE, "PAAR"}};
    // The pair link face exists in Chinese, English and German, always in the lit look.
    for (const auto& [nID, word] : links)
        AfxRegisterBitmap(nID, WIDE_CX, WIDE_CY, [word](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_CHAIN, word, FACE_LIT, true);
        });
    // ms is the lit unit face and cm the plain one.
    for (bool bMs : {false, true})
        AfxRegisterBitmap(bMs ? IDB_PAIR_UNIT_MS : IDB_PAIR_UNIT_CM, UNIT_CX, UNIT_CY, [bMs](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_NONE, bMs ? "ms" : "cm",
                          bMs ? FACE_LIT : FACE_PLAIN, true);
        });
    AfxRegisterBitmap(IDB_PAIR_CHANNEL, FADER_CX, FADER_CY,
                      [](CDC& dc, int cx, int cy) { PaintFaderChannel(dc, cx, cy); });
    for (bool bActive : {false, true})
        AfxRegisterBitmap(bActive ? IDB_PAIR_THUMB_ACTIVE : IDB_PAIR_THUMB, SKIN_LEVEL_THUMB_CX, SKIN_LEVEL_THUMB_CY,
                          [bActive](CDC& dc, int cx, int cy) { PaintDimThumb(dc, cx, cy, bActive); });
}

void RegisterMixPanelFaces()
{
    // The back bitmap takes the pixel size of the mix panel's template rect, so it covers the
    // whole panel.
    const CRect rcPanel = StripTemplateRect(0, 0, MIX_PANEL_CX, MIX_PANEL_CY);
    AfxRegisterBitmap(IDB_MIX_PANEL_BACK, rcPanel.Width(), rcPanel.Height(), [](CDC& dc, int cx, int cy) {
        // Every one of the MIX_PANEL_ROWS flags is false, so no row is flagged in the painted
        // column.
        const bool none[MIX_PANEL_ROWS] = {};
        PaintMixColumn(dc, cx, cy, none, true);
    });
    AfxRegisterBitmap(IDB_MIX_PANEL_CHANNEL, MIX_CHANNEL_CX, MIX_CHANNEL_CY,
                      [](CDC& dc, int cx, int cy) { PaintMixChannel(dc, cx, cy, false); });
    for (bool bActive : {false, true})
        AfxRegisterBitmap(bActive ? IDB_MIX_PANEL_THUMB_ACTIVE : IDB_MIX_PANEL_THUMB, MIX_THUMB_CX, MIX_THUMB_CY,
                          [bActive](CDC& dc, int cx, int cy) {
                              PaintMixThumb(dc, cx, cy, bActive ? MIX_THUMB_ACTIVE : MIX_THUMB_PLAIN);
                          });
}

} // namespace

// Registers the pair panel's faces first, then the mix sliders panel's.
void RegisterPairAndMixSkins()
{
    RegisterPairFaces();
    RegisterMixPanelFaces();
}
