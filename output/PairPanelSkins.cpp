// Skins of the pair panel (dimmed strip faces: it only shows) and of the
// mix sliders panel.

#include "controls/SkinPainters.h"
#include "output/BTLMixRoute.h"
#include "output/PanelSkinIds.h"
#include "output/PanelSkins.h"
#include "output/StripResources.h"
#include "output/StripSkinPainters.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

namespace {

using namespace skin;
using namespace stripskin;


void PaintPairBackground(CDC& dc, int cx, int cy, int nPanel, bool bChinese)
{
    PanelCard(dc, cx, cy, "");
    BoxStyle plate{RGB(36, 44, 54), RGB(28, 34, 42), RGB(0, 104, 134), 1.0, 4.0, 20};
    RoundBox(dc, 6, 3, cx - 12, 17, plate);
    ChainGlyph(dc, 15, 11.5, CLR_ACCENT);
    CString str;
    str.Format("CH%d + CH%d", 2 * nPanel + 1, 2 * nPanel + 2);
    Label(dc, str, 22, 3, cx - 30, 17, 10.0, true, CLR_TEXT);
    Hairline(dc, 6, 22.5, cx - 6, 22.5);
    Hairline(dc, 58.5, 27, 58.5, 205);
    Caption(dc, bChinese ? "混音" : "MIX", 6, 23, 48, 9, 0);
    Caption(dc, bChinese ? "电平" : "LEVEL", 61, 23, 46, 9, 0);
    const CRect rcLevel = StripTemplateRect(50, 26, 32, 9);
    EditWell(dc, rcLevel);
    CRect rcFader = StripTemplateRect(50, 38, 0, 0);
    rcFader = CRect(rcFader.left, rcFader.top, rcFader.left + FADER_CX, rcFader.top + FADER_CY);
    FaderScale(dc, rcFader, SKIN_LEVEL_THUMB_CY, rcFader.right + 3);
    const CRect rcUnit = StripTemplateRect(69, 143, 0, 0);
    Caption(dc, bChinese ? "延时" : "DELAY", 60, rcUnit.top, rcUnit.left - 61, UNIT_CY, 0, bChinese ? 8.0 : 7.0);
    const CRect rcDelay = StripTemplateRect(54, 154, 30, 9);
    EditWell(dc, rcDelay);
}

void RegisterPairFaces()
{
    for (int n = 0; n < 5; ++n) {
        AfxRegisterBitmap(PAIR_BACKS_ZH[n], PAIR_BACK_CX, PAIR_BACK_CY,
                          [n](CDC& dc, int cx, int cy) { PaintPairBackground(dc, cx, cy, n, true); });
        AfxRegisterBitmap(PAIR_BACKS[n], PAIR_BACK_CX, PAIR_BACK_CY,
                          [n](CDC& dc, int cx, int cy) { PaintPairBackground(dc, cx, cy, n, false); });
    }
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
    for (const auto& p : phases)
        AfxRegisterBitmap(p.nID, WIDE_CX, WIDE_CY, [p](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_PHASE, p.word,
                          p.bInverted ? FACE_LIT : FACE_PLAIN, true);
        });
    for (bool bMuted : {false, true})
        AfxRegisterBitmap(bMuted ? IDB_PAIR_MUTE_OFF : IDB_PAIR_MUTE_ON, WIDE_CX, WIDE_CY,
                          [bMuted](CDC& dc, int cx, int cy) {
                              PaintMuteFace(dc, cx, cy, bMuted, false, true);
                          });
    const std::pair<UINT, LPCTSTR> links[] = {
        {IDB_PAIR_LINK_ZH, "配对"}, {IDB_PAIR_LINK_EN, "PAIR"}, {IDB_PAIR_LINK_DE, "PAAR"}};
    for (const auto& [nID, word] : links)
        AfxRegisterBitmap(nID, WIDE_CX, WIDE_CY, [word](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_CHAIN, word, FACE_LIT, true);
        });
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
    const CRect rcPanel = StripTemplateRect(0, 0, MIX_PANEL_CX, MIX_PANEL_CY);
    AfxRegisterBitmap(IDB_MIX_PANEL_BACK, rcPanel.Width(), rcPanel.Height(), [](CDC& dc, int cx, int cy) {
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

namespace skin {

using stripskin::Hairline;

void PaintMixColumn(CDC& dc, int cx, int cy, const bool (&litRows)[12], bool bValueWells)
{
    PanelCard(dc, cx, cy, "");
    for (int row = 0; row < MIX_PANEL_ROWS; ++row) {
        const CRect rcRow = StripTemplateRect(0, MixRowTop(row), 0, MIX_ROW_PITCH);
        if (litRows[row]) {
            dc.FillSolidRect(2, rcRow.top + 1, cx - 4, rcRow.Height() - 1, CLR_MIX_ROW_LIT);
            dc.FillSolidRect(2, rcRow.top + 5, 2, rcRow.Height() - 9, CLR_ACCENT);
        }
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
    const Colours& c = s_looks[look];
    dc.FillSolidRect(0, 0, cx, cy, CLR_MIX_THUMB_KEY);
    dc.FillSolidRect(1, 1, cx - 2, cy - 2, c.bottom);
    dc.FillSolidRect(1, 1, cx - 2, (cy - 2) / 2, c.top);
    dc.FillSolidRect(cx / 2 - 1, 3, 2, cy - 6, c.grip);
}

}  // namespace skin

void RegisterPairAndMixSkins()
{
    RegisterPairFaces();
    RegisterMixPanelFaces();
}
