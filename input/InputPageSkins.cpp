// Pictures of the input page and its picker, in the main window's visual
// language: dark cards, hairlines, one accent colour. Texts per language;
// the Chinese pictures carry Chinese captions.

#include "controls/SkinPainters.h"
#include "input/InPutDlg.h"
#include "input/InputPageSkinIds.h"
#include "pages/PanelSkins.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

#include <utility>

// Declared before the anonymous namespace so that the definition at the end of the file keeps
// external linkage. InputPageTemplate.cpp repeats this declaration and calls the function.
void RegisterInputPageSkins();

namespace {

using namespace skin;

// Top and bottom of the gradient on a lit (down) face. The bottom is the darker end.
constexpr COLORREF CLR_LIT_TOP = RGB(0, 122, 156);
constexpr COLORREF CLR_LIT_BOTTOM = RGB(0, 82, 108);
// Fill of the chips painted behind the band numbers on the background.
constexpr COLORREF CLR_CHIP = RGB(170, 196, 220);
// Rim colour shared by every connector kind in the jack pictures.
constexpr COLORREF CLR_JACK_METAL = RGB(150, 158, 170);

// Captions for one language: the four left-column titles, the EQ card title, the name caption,
// then the four band-row captions in the order of rowY in PaintBackground.
struct PageTexts {
    LPCTSTR inputs, mixer, hiLevel, aux, eq, name;
    LPCTSTR rows[4];
};
// The function-local statics are built on the first call, so the returned reference stays valid
// for the rest of the program.
const PageTexts& TextsOf(bool bChinese)
{
    static const PageTexts en{"INPUT SELECT", "MIXER SOURCE", "HI.LEVEL MODE", "AUX MODE", "EQUALIZER", "INPUT",
                              {"BAND", "FREQ", "Q", "GAIN"}};
    static const PageTexts zh{"输入选择", "混音源", "高电平模式", "AUX模式", "均衡器", "当前输入",
                              {"频段", "频率", "Q值", "增益"}};
    return bChinese ? zh : en;
}

// Normal, Hover and Lit give a button's normal, hover and down pictures. Mixed is an input
// button's checked look while the mixer flag is set, and Disabled greys a face out.
enum class Look { Normal, Hover, Lit, Mixed, Disabled };

// Maps a look to a face style. Any look not listed, which here is only Normal, falls to the
// default face.
BoxStyle StyleOf(Look look)
{
    switch (look) {
    case Look::Hover:
        return BoxStyle{CLR_FACE_HOVER_TOP, CLR_FACE_HOVER_BOTTOM, CLR_ACCENT, 1.0, 4.0, 46};
    case Look::Lit:
        return BoxStyle{CLR_LIT_TOP, CLR_LIT_BOTTOM, CLR_ACCENT, 1.0, 4.0, 50};
    case Look::Mixed:
        // The mixed face stays dark and is marked by a thicker, dim accent border rather than a
        // bright fill.
        return BoxStyle{RGB(30, 36, 44), RGB(22, 26, 32), CLR_ACCENT_DIM, 1.5, 4.0, 10};
    case Look::Disabled:
        return BoxStyle{RGB(34, 38, 46), RGB(30, 34, 41), RGB(48, 54, 64), 1.0, 4.0, 0};
    default:
        return BoxStyle{CLR_FACE_TOP, CLR_FACE_BOTTOM, CLR_FACE_BORDER, 1.0, 4.0, 30};
    }
}

// Caption colour per look. Lit shares the hover text colour, while mixed takes the accent so that
// the checked input stands out on its dark face.
COLORREF TextOf(Look look)
{
    switch (look) {
    case Look::Hover:
    case Look::Lit:
        return CLR_TEXT_HOVER;
    case Look::Mixed:
        return CLR_ACCENT;
    case Look::Disabled:
        return RGB(84, 92, 104);
    default:
        return CLR_TEXT;
    }
}

// Shrinks the font in half-pixel steps until the text fits cx, stopping at 7 pixels even if it
// still overflows. Example: from 12, a caption that fits only at 10.5 takes three steps.
void FittedLabel(CDC& dc, LPCTSTR lpszText, double x, double y, double cx, double cy, double dPixels, COLORREF clr)
{
    while (dPixels > 7.0 && LabelWidth(dc, lpszText, dPixels, true) > cx)
        dPixels -= 0.5;
    Label(dc, lpszText, x, y, cx, cy, dPixels, true, clr);
}

// A button face with a caption; a lit face has a light at its left.
void PaintFace(CDC& dc, int cx, int cy, LPCTSTR lpszCaption, Look look)
{
    // Fills the whole bitmap with the panel colour first, so the corners left outside the rounded
    // box match the panel behind the button.
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, StyleOf(look));
    // Lit and mixed faces carry a lamp disc centred at x 12. Their caption then starts at 20
    // instead of 6 and gives up 26 pixels of width instead of 12.
    const bool bLamp = look == Look::Lit || look == Look::Mixed;
    if (bLamp)
        Disc(dc, 12, cy / 2.0, 3.0, look == Look::Lit ? CLR_TEXT_HOVER : CLR_ACCENT);
    // Example: a 134-wide lit face gets a caption box at x 20 that is 108 wide; unlit, it is at x
    // 6 and 122 wide.
    FittedLabel(dc, lpszCaption, bLamp ? 20 : 6, 0, cx - (bLamp ? 26 : 12), cy - 1, 12.0, TextOf(look));
}

// A flat, panel-coloured card. The title is drawn only when it is non-null and non-empty, so cards
// given "" get none.
void Card(CDC& dc, int x, int y, int cx, int cy, LPCTSTR lpszTitle)
{
    RoundBox(dc, x + 0.5, y + 0.5, cx - 1, cy - 1, BoxStyle{CLR_PANEL, CLR_PANEL, CLR_PANEL_BORDER, 1.0, 5.0, 16});
    if (lpszTitle && *lpszTitle)
        Label(dc, lpszTitle, x + 10, y + 4, cx - 20, 14, 10.0, true, CLR_TEXT_DIM, 0);
}

// A left-column section title at x 18, up to 170 wide, with a short accent underline from x 18 to
// 48 drawn 16.5 pixels below its top.
void Caption(CDC& dc, LPCTSTR lpszText, int y)
{
    Label(dc, lpszText, 18, y, 170, 14, 10.0, true, CLR_TEXT_DIM, 0);
    Line(dc, 18, y + 16.5, 48, y + 16.5, 1.4, CLR_ACCENT);
}

void PaintBackground(CDC& dc, int cx, int cy, bool bChinese)
{
    const PageTexts& t = TextsOf(bChinese);
    // Vertical gradient: row y mixes the two body colours by the fraction y / cy. Row 0 is the top
    // colour and the last row comes close to the bottom one.
    FillRows(dc, CRect(0, 0, cx, cy), [cy](int y) { return Mix(CLR_BODY_TOP, CLR_BODY_BOTTOM, y / double(cy)); });
    // The left column: inputs, mixer, Hi.Level and AUX modes.
    Card(dc, 8, 8, 196, cy - 16, "");
    // The group captions sit 26 pixels above the first button of their group, the same MIXER_Y,
    // HILEVEL_MODE_Y and AUX_MODE_Y places the page template uses.
    Caption(dc, t.inputs, 18);
    Caption(dc, t.mixer, MIXER_Y - 26);
    Caption(dc, t.hiLevel, HILEVEL_MODE_Y[0] - 26);
    Caption(dc, t.aux, AUX_MODE_Y[0] - 26);
    // The band columns under the graph, their rows captioned at the left.
    Card(dc, GRAPH_X - 4, BAND_LABEL_Y - 6, GRAPH_CX + 8, BAND_BYPASS_Y + 22 - BAND_LABEL_Y, "");
    // Row captions in the order of PageTexts::rows. The number row is 15 high like the band number
    // statics; the others are BAND_FIELD_CY high like the edit fields.
    const int rowY[4] = {BAND_LABEL_Y, BAND_FREQ_Y, BAND_Q_Y, BAND_GAIN_Y};
    for (int r = 0; r < 4; ++r)
        Label(dc, t.rows[r], GRAPH_X + 2, rowY[r], BAND_X - GRAPH_X - 4, r == 0 ? 15 : BAND_FIELD_CY, 9.5, true,
              CLR_TEXT_DIM, 0);
    // Only live bands get a chip. The chip at x + 17.5, 23 wide, lies under the 24-wide band
    // number static that the template places at x + 17.
    for (int i = 0; i < INPUT_LIVE_BANDS; ++i) {
        const int x = BAND_X + i * BAND_PITCH;
        RoundBox(dc, x + 17.5, BAND_LABEL_Y + 0.5, 23, 14, BoxStyle{CLR_CHIP, RGB(146, 174, 200), CLR_CHIP, 0.0, 3.0});
    }
    // The EQ buttons and the name of the shown input.
    Card(dc, EQ_BUTTON_X - 10, EQ_BUTTON_Y[0] - 26, 154, NAME_PICTURE_Y + 34 - EQ_BUTTON_Y[0] + 26, t.eq);
    // The name caption sits 20 pixels above the name picture and takes the EQ buttons' width.
    Label(dc, t.name, EQ_BUTTON_X, NAME_PICTURE_Y - 20, 134, 16, 9.5, true, CLR_TEXT_DIM, 0);
}

// Slider channel: the groove under the thumb's middle, ticks at +12, +6,
// 0 (accent), -6 and -12 dB.
void PaintChannel(CDC& dc, int cx, int cy, int nTrackX)
{
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    // The groove runs between the thumb's centre positions at either end, half a thumb plus 1
    // pixel in from each edge. A thumb centred on either end therefore stays inside the bitmap.
    const double top = 1 + THUMB_CY / 2.0;
    const double bottom = cy - 1 - THUMB_CY / 2.0;
    RoundBox(dc, nTrackX - 1.5, top - 1.5, 3, bottom - top + 3, BoxStyle{CLR_WELL, CLR_WELL, CLR_WELL_BORDER, 1.0, 1.5});
    // Five ticks split the groove into quarters. Example: with cy 200 and THUMB_CY 10, top is 6
    // and bottom 194, giving ticks at 6, 53, 100, 147 and 194. k 2 is the middle one.
    for (int k = 0; k <= 4; ++k) {
        const double y = top + (bottom - top) * k / 4.0;
        const bool bZero = k == 2;
        const COLORREF clr = bZero ? CLR_ACCENT : CLR_TEXT_DIM;
        // Ticks stand 7 to 11 pixels out on each side of the track. Zero is drawn opaque, the
        // others at 140 of 255.
        Line(dc, nTrackX - 11, y, nTrackX - 7, y, 1.0, clr, bZero ? 255 : 140);
        Line(dc, nTrackX + 7, y, nTrackX + 11, y, 1.0, clr, bZero ? 255 : 140);
    }
}

void PaintThumb(CDC& dc, int cx, int cy, Look look)
{
    // The panel colour at (0, 0) is the thumb's transparent colour.
    dc.FillSolidRect(0, 0, cx, cy, CLR_PANEL);
    // A lit thumb reuses the hover box and differs only by its accent grip line.
    BoxStyle style = StyleOf(look == Look::Lit ? Look::Hover : look);
    // Tighter corners than the 4.0 that StyleOf gives faces.
    style.dRadius = 2.0;
    RoundBox(dc, 0.5, 0.5, cx - 1, cy - 1, style);
    Line(dc, 4, cy / 2.0, cx - 4, cy / 2.0, 1.4, look == Look::Lit ? CLR_ACCENT : TextOf(look));
}

// The picker's panel: the unit's face with the jack field recessed.
void PaintPanel(CDC& dc, int cx, int cy)
{
    // The outer face is inset 1 pixel. The recessed jack field lies 14 pixels in from the sides
    // and 12 from the top and bottom.
    RoundBox(dc, 1, 1, cx - 2, cy - 2, BoxStyle{RGB(44, 50, 60), RGB(24, 28, 34), CLR_PANEL_BORDER, 1.5, 12.0, 40});
    RoundBox(dc, 14, 12, cx - 28, cy - 24, BoxStyle{CLR_WELL, RGB(18, 21, 26), RGB(40, 46, 56), 1.0, 8.0, 0, 230});
}

enum class JackKind { Rca, Optical, Block, Wireless };

// One jack picture: its connectors, its name; hover rings it, down lights it.
void PaintJack(CDC& dc, int cx, int cy, JackKind kind, int nPorts, LPCTSTR lpszName, Look look)
{
    // The ring is accent when down, hover text on hover and the face border otherwise. Any look
    // but Normal gets a 2-pixel ring.
    const COLORREF clrRing = look == Look::Lit ? CLR_ACCENT : look == Look::Hover ? CLR_TEXT_HOVER : CLR_FACE_BORDER;
    RoundBox(dc, 2, 2, cx - 4, cy - 4,
             BoxStyle{look == Look::Lit ? RGB(16, 52, 66) : RGB(30, 35, 43), RGB(20, 24, 30), clrRing,
                      look == Look::Normal ? 1.0 : 2.0, 8.0, 20, 235});
    if (look == Look::Lit)
        Glow(dc, cx / 2.0, cy * 0.42, cy * 0.45, CLR_ACCENT, 60);
    // Connectors centre at 42% of the height, leaving the strip from cy - 30 downwards for the
    // name.
    const double y = cy * 0.42;
    switch (kind) {
    case JackKind::Optical:
        RoundBox(dc, cx / 2.0 - 16, y - 12, 32, 24, BoxStyle{RGB(12, 12, 14), RGB(8, 8, 10), CLR_JACK_METAL, 1.5, 3.0});
        Disc(dc, cx / 2.0, y, 5, look == Look::Lit ? RGB(255, 70, 60) : RGB(90, 30, 30));
        break;
    case JackKind::Block:
        RoundBox(dc, 18, y - 16, cx - 36, 32, BoxStyle{RGB(40, 44, 52), RGB(28, 32, 38), CLR_JACK_METAL, 1.5, 4.0});
        for (int p = 0; p < nPorts; ++p) {
            // Block ports share the width less 30 pixels at each side, each centred in its share.
            // Example: cx 194 with 6 ports gives shares 22.33 wide and centres from 41.2 to 152.8.
            // Every table entry has nPorts of at least 1.
            const double px = 30 + (cx - 60) * (p + 0.5) / nPorts;
            RoundBox(dc, px - 6, y - 8, 12, 16, BoxStyle{RGB(10, 10, 12), RGB(10, 10, 12), CLR_JACK_METAL, 1.0, 2.0});
        }
        break;
    case JackKind::Wireless:
        Ring(dc, cx / 2.0, y, 18, 2.0, CLR_JACK_METAL);
        Ellipse(dc, cx / 2.0, y, 6, 10, 2.0, look == Look::Lit ? CLR_ACCENT : CLR_TEXT);
        break;
    default:
        for (int p = 0; p < nPorts; ++p) {
            // RCA ports share the full width. Example: cx 229 with 4 ports puts centres at 28.6,
            // 85.9, 143.1 and 200.4.
            const double px = cx * (p + 0.5) / nPorts;
            // Cores alternate white and red from the left, one pair per stereo input.
            const COLORREF clrCore = p % 2 ? RGB(200, 50, 46) : RGB(226, 226, 230);
            Disc(dc, px, y, 15, CLR_JACK_METAL);
            Disc(dc, px, y, 11, RGB(36, 38, 44));
            Disc(dc, px, y, 4, clrCore);
        }
        break;
    }
    FittedLabel(dc, lpszName, 6, cy - 30, cx - 12, 22, 13.0, look == Look::Normal ? CLR_TEXT : CLR_TEXT_HOVER);
}

// One jack's picture set: the first English and Chinese ids, size, connector kind, port count and
// names. nZh 0 means no Chinese set.
struct JackArt {
    UINT nEn;
    UINT nZh;
    int cx, cy;
    JackKind kind;
    int nPorts;
    LPCTSTR lpszEn;
    LPCTSTR lpszZh;
};
// Each first id starts three consecutive pictures: normal, hover and down. Widths grow with the
// RCA port count: 114 for 2, 229 for 4, 343 for 6.
constexpr JackArt JACK_ART[] = {
    {673, 4448, 120, 100, JackKind::Optical, 1, "S/PDIF", "数字"},
    {676, 4451, 194, 120, JackKind::Block, 6, "Hi.Level", "高电平"},
    {688, 4454, 114, 100, JackKind::Wireless, 1, "Phone", "蓝牙"},
    {655, 4430, 114, 100, JackKind::Rca, 2, "AUX1", "AUX1"},
    {658, 4433, 114, 100, JackKind::Rca, 2, "AUX2", "AUX2"},
    {661, 4436, 114, 100, JackKind::Rca, 2, "AUX3", "AUX3"},
    {667, 4439, 229, 100, JackKind::Rca, 4, "AUX1 (4CH)", "AUX1 (4声道)"},
    {700, 4442, 114, 100, JackKind::Rca, 2, "AUX2", "AUX2"},
    {670, 4445, 343, 100, JackKind::Rca, 6, "AUX1 (6CH)", "AUX1 (6声道)"},
    {703, 0, 114, 100, JackKind::Rca, 2, "AUX3", ""},
    {710, 0, 114, 100, JackKind::Rca, 2, "AUX2", ""},
};

void RegisterJacks()
{
    const Look looks[3] = {Look::Normal, Look::Hover, Look::Lit};
    for (const JackArt& j : JACK_ART) {
        for (UINT k = 0; k < 3; ++k) {
            // The lambda copies the whole entry and the look, so the painter does not depend on
            // loop variables once the loop ends.
            AfxRegisterPngPainter(j.nEn + k, j.cx, j.cy, [j, look = looks[k]](CDC& dc, int cx, int cy) {
                PaintJack(dc, cx, cy, j.kind, j.nPorts, j.lpszEn, look);
            });
            // Entries with nZh 0 register no Chinese pictures at all, instead of writing to ids 0
            // to 2.
            if (j.nZh)
                AfxRegisterPngPainter(j.nZh + k, j.cx, j.cy, [j, look = looks[k]](CDC& dc, int cx, int cy) {
                    PaintJack(dc, cx, cy, j.kind, j.nPorts, j.lpszZh, look);
                });
        }
    }
    // The picker's panel is registered as a PNG like the jacks, at the 860 x 175 size the picker
    // template also uses.
    AfxRegisterPngPainter(IDP_PICKER_PANEL, PICKER_PANEL_CX, PICKER_PANEL_CY, PaintPanel);
}

// Normal, hover and down faces from a first id.
void RegisterTriple(UINT nFirst, int cx, int cy, LPCTSTR lpszCaption)
{
    // Ids nFirst, nFirst + 1 and nFirst + 2 become the normal, hover and down faces. Only the
    // caption pointer is captured, so every caller passes an entry of a static array.
    const Look looks[3] = {Look::Normal, Look::Hover, Look::Lit};
    for (UINT k = 0; k < 3; ++k)
        AfxRegisterBitmap(nFirst + k, cx, cy, [lpszCaption, look = looks[k]](CDC& dc, int w, int h) {
            PaintFace(dc, w, h, lpszCaption, look);
        });
}

void RegisterButtons()
{
    // Static, because the lambdas below name these arrays without capturing them, which only works
    // for objects with static storage. Only the index k or s is copied.
    static const LPCTSTR s_inputsEn[6] = {"S/PDIF", "Hi.Level", "Phone", "AUX1", "AUX2", "AUX3"};
    static const LPCTSTR s_inputsZh[6] = {"数字", "高电平", "蓝牙", "AUX1", "AUX2", "AUX3"};
    static const LPCTSTR s_sourcesEn[7] = {"Mixer: S/PDIF", "Mixer: Hi.Level", "Mixer: Phone", "Mixer: AUX1",
                                           "Mixer: AUX2",   "Mixer: AUX3",     "Mixer: OFF"};
    static const LPCTSTR s_sourcesZh[7] = {"混音: 数字", "混音: 高电平", "混音: 蓝牙", "混音: AUX1",
                                           "混音: AUX2", "混音: AUX3",   "混音: 关闭"};
    for (UINT k = 0; k < 6; ++k) {
        for (UINT s = 0; s < 3; ++s) {
            const Look look = s == 0 ? Look::Normal : s == 1 ? Look::Hover : Look::Lit;
            // Input k's looks lie 10 ids apart at base + 10 s + k. Example: AUX1 (k 3) hover is
            // 8113 in English, and its Chinese down look is 8153.
            AfxRegisterBitmap(IDB_INPUT_EN + 10 * s + k, INPUT_BUTTON_CX, INPUT_BUTTON_CY,
                              [k, look](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, s_inputsEn[k], look); });
            AfxRegisterBitmap(IDB_INPUT_ZH + 10 * s + k, INPUT_BUTTON_CX, INPUT_BUTTON_CY,
                              [k, look](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, s_inputsZh[k], look); });
        }
        // The mixed look has one picture per input and language, with no hover or down variant.
        AfxRegisterBitmap(IDB_INPUT_MIXED_EN + k, INPUT_BUTTON_CX, INPUT_BUTTON_CY,
                          [k](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, s_inputsEn[k], Look::Mixed); });
        AfxRegisterBitmap(IDB_INPUT_MIXED_ZH + k, INPUT_BUTTON_CX, INPUT_BUTTON_CY,
                          [k](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, s_inputsZh[k], Look::Mixed); });
    }
    for (UINT s = 0; s < 7; ++s) {
        for (UINT h = 0; h < 2; ++h) {
            const Look look = h ? Look::Hover : Look::Normal;
            // Mixer source s has normal at base + s and hover at base + 10 + s, with no down look.
            // Example: English OFF (s 6) hover is 3136.
            AfxRegisterBitmap(IDB_MIXER_SOURCE_EN + 10 * h + s, SIDE_BUTTON_CX, SIDE_BUTTON_CY,
                              [s, look](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, s_sourcesEn[s], look); });
            AfxRegisterBitmap(IDB_MIXER_SOURCE_ZH + 10 * h + s, SIDE_BUTTON_CX, SIDE_BUTTON_CY,
                              [s, look](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, s_sourcesZh[s], look); });
        }
    }
    // The plain mixer button shown before any source is chosen; its caption is the same in both
    // languages.
    AfxRegisterBitmap(IDB_MIXER, SIDE_BUTTON_CX, SIDE_BUTTON_CY,
                      [](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, "Mixer", Look::Normal); });
    AfxRegisterBitmap(IDB_MIXER_HOVER, SIDE_BUTTON_CX, SIDE_BUTTON_CY,
                      [](CDC& dc, int cx, int cy) { PaintFace(dc, cx, cy, "Mixer", Look::Hover); });
    static const LPCTSTR s_hiLevelEn[2] = {"1-Way", "2-Way"};
    static const LPCTSTR s_hiLevelZh[2] = {"单路", "双路"};
    static const LPCTSTR s_auxEn[3] = {"2+2+2 CH", "4+2 CH", "6 CH"};
    static const LPCTSTR s_auxZh[3] = {"2+2+2声道", "4+2声道", "6声道"};
    for (UINT m = 0; m < 2; ++m) {
        // Each mode takes three ids, so 2-Way starts at 3153 in English and 3143 in Chinese.
        RegisterTriple(IDB_HILEVEL_MODE_EN + 3 * m, SIDE_BUTTON_CX, SIDE_BUTTON_CY, s_hiLevelEn[m]);
        RegisterTriple(IDB_HILEVEL_MODE_ZH + 3 * m, SIDE_BUTTON_CX, SIDE_BUTTON_CY, s_hiLevelZh[m]);
    }
    for (UINT g = 0; g < 3; ++g) {
        // English AUX modes fill ids 679 to 687, and Chinese ones 4420 to 4428.
        RegisterTriple(IDB_AUX_MODE_EN + 3 * g, SIDE_BUTTON_CX, SIDE_BUTTON_CY, s_auxEn[g]);
        RegisterTriple(IDB_AUX_MODE_ZH + 3 * g, SIDE_BUTTON_CX, SIDE_BUTTON_CY, s_auxZh[g]);
    }
    // The EQ buttons' disabled looks (unchecked, checked).
    const struct {
        UINT nID;
        LPCTSTR lpszCaption;
    } disabled[] = {
        {IDB_EQ_BYPASS_OFF_ZH, "均衡直通"},     {IDB_EQ_BYPASS_OFF_ZH + 1, "均衡直通"},
        {IDB_EQ_RESET_OFF_ZH, "均衡复位"},      {IDB_EQ_RESET_OFF_ZH + 1, "均衡复位"},
        {IDB_EQ_BYPASS_OFF_EN, "EQ BYPASS"},    {IDB_EQ_BYPASS_OFF_EN + 1, "EQ BYPASS"},
        {IDB_EQ_RESET_OFF_EN, "EQ RESET"},      {IDB_EQ_RESET_OFF_EN + 1, "EQ RESET"},
        {IDB_EQ_MODE_OFF_ZH[0], "参量均衡"},    {IDB_EQ_MODE_OFF_ZH[1], "图示均衡"},
        {IDB_EQ_MODE_OFF_EN[0], "PEQ"},         {IDB_EQ_MODE_OFF_EN[1], "GEQ"},
    };
    // Every disabled face is 134 x 26, the size the page template gives the EQ buttons. Each
    // caption is a literal, so copying its pointer into the lambda is enough.
    for (const auto& d : disabled)
        AfxRegisterBitmap(d.nID, 134, 26, [c = d.lpszCaption](CDC& dc, int cx, int cy) {
            PaintFace(dc, cx, cy, c, Look::Disabled);
        });
}

void RegisterSliders()
{
    const struct {
        UINT nID;
        int cx, cy, nTrack;
    } channels[] = {
        {IDB_IN_CHANNEL_GEQ, SLIDER_CX, SLIDER_GEQ_CY, THUMB_MARGIN + THUMB_CX / 2},
        {IDB_IN_CHANNEL_GEQ_FIRST, SLIDER_EDGE_CX, SLIDER_GEQ_CY, THUMB_CX / 2},
        {IDB_IN_CHANNEL_GEQ_LAST, SLIDER_CX, SLIDER_GEQ_CY, THUMB_MARGIN + THUMB_CX / 2},
        {IDB_IN_CHANNEL_PEQ, SLIDER_CX, SLIDER_PEQ_CY, THUMB_MARGIN + THUMB_CX / 2},
        {IDB_IN_CHANNEL_PEQ_FIRST, SLIDER_EDGE_CX, SLIDER_PEQ_CY, THUMB_CX / 2},
        {IDB_IN_CHANNEL_PEQ_LAST, SLIDER_CX, SLIDER_PEQ_CY, THUMB_MARGIN + THUMB_CX / 2},
    };
    for (const auto& c : channels)
        AfxRegisterBitmap(c.nID, c.cx, c.cy, [t = c.nTrack](CDC& dc, int cx, int cy) { PaintChannel(dc, cx, cy, t); });
    const std::pair<UINT, Look> thumbs[] = {
        {IDB_IN_THUMB, Look::Normal}, {IDB_IN_THUMB_ACTIVE, Look::Lit}, {IDB_IN_THUMB_DISABLED, Look::Disabled}};
    // The init-capture look = look copies the binding into the lambda, since before C++20 a
    // structured binding cannot be captured by name.
    for (const auto& [nID, look] : thumbs)
        AfxRegisterBitmap(nID, THUMB_CX, THUMB_CY, [look = look](CDC& dc, int cx, int cy) { PaintThumb(dc, cx, cy, look); });
}

} // namespace

// Each background lambda fixes its language, so one PaintBackground serves both ids.
void RegisterInputPageSkins()
{
    AfxRegisterBitmap(IDB_INPUT_BACK_EN, INPUT_PAGE_CX, INPUT_PAGE_CY,
                      [](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, false); });
    AfxRegisterBitmap(IDB_INPUT_BACK_ZH, INPUT_PAGE_CX, INPUT_PAGE_CY,
                      [](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, true); });
    RegisterSliders();
    RegisterButtons();
    RegisterJacks();
}
