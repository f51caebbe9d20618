// The output strip's skins: its card per language, the channel faces of the
// eight outputs, mix, mute, phase, unit and link faces, the link badges of
// groups 1..10 per language and the level fader.

#include "controls/SkinPainters.h"
#include "model/AppGlobals.h"
#include "output/OutRoute_Dlg.h"
#include "output/PanelSkinIds.h"
#include "pages/PanelSkins.h"
#include "pages/StripResources.h"
#include "pages/StripSkinPainters.h"
#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"

namespace {

using namespace skin;
using namespace stripskin;

// Pixel size of each output's channel button faces.
constexpr int CHANNEL_CX = 106, CHANNEL_CY = 17;

// Texts of a strip's background and of its phase and link faces for one language.
struct StripTexts {
    LPCTSTR mix, level, delay;
    double dDelayPixels;  // the delay caption fits left of the unit button
    LPCTSTR phaseNormal, phaseInverted;
    LPCTSTR link;
};

const StripTexts& TextsOf(Language lang)
{
    static const StripTexts zh{"混音", "电平", "延时", 8.0, "正相", "反相", "联调"};
    static const StripTexts en{"MIX", "LEVEL", "DELAY", 7.0, "0°", "180°", "LINK"};
    static const StripTexts de{"MIX", "LEVEL", "DELAY", 7.0, "0°", "180°", "GRP"};
    // Any language other than Chinese or German gets the English texts. The German set differs
    // from English only in its link word.
    return lang == LANG_ZH ? zh : lang == LANG_DE ? de : en;
}

COLORREF ChannelColor(int nOutput)
{
    // Outputs 0..7 index the eight global channel colours. The value is read each time a painter
    // runs.
    static const ARGB* const colors[8] = {&g_clrChannel1, &g_clrChannel2, &g_clrChannel3, &g_clrChannel4,
                                          &g_clrChannel5, &g_clrChannel6, &g_clrChannel7, &g_clrChannel8};
    const ARGB c = *colors[nOutput];
    // Drops the alpha byte and unpacks red, green and blue from bits 16, 8 and 0: 0xFF2080C0 gives
    // RGB(0x20, 0x80, 0xC0).
    return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF);
}

void PaintBackground(CDC& dc, int cx, int cy, const StripTexts& t)
{
    PanelCard(dc, cx, cy, "");
    Hairline(dc, 6, 22.5, cx - 6, 22.5);
    // The vertical rule at x 60.5 splits the mix column from the level column.
    Hairline(dc, 60.5, 27, 60.5, 205);
    Caption(dc, t.mix, 6, 23, 50, 9, 0);
    Caption(dc, t.level, 63, 23, 50, 9, 0);
    const CRect rcLevel = StripTemplateRect(51, 26, 30, 9);
    EditWell(dc, rcLevel);
    CRect rcFader = StripTemplateRect(51, 38, 0, 0);
    // Only the template origin is kept; the fader takes FADER_CX by FADER_CY, and its scale is
    // drawn 3 px to its right.
    rcFader = CRect(rcFader.left, rcFader.top, rcFader.left + FADER_CX, rcFader.top + FADER_CY);
    FaderScale(dc, rcFader, SKIN_LEVEL_THUMB_CY, rcFader.right + 3);
    const CRect rcUnit = StripTemplateRect(70, 143, 0, 0);
    // The caption width is the unit button's left edge minus 63, with the font size taken from the
    // language's texts.
    Caption(dc, t.delay, 62, rcUnit.top, rcUnit.left - 63, UNIT_CY, 0, t.dDelayPixels);
    const CRect rcDelay = StripTemplateRect(54, 154, 27, 9);
    EditWell(dc, rcDelay);
}

void PaintChannel(CDC& dc, int cx, int cy, int nOutput, FaceLook look)
{
    FaceBackdrop(dc, cx, cy);
    Face(dc, cx, cy, look);
    // A 3 px bar at x 5 in the output's colour spans the face's height less 4.5 px at each end.
    // The label counts from 1, so output 0 reads "CH 1".
    BoxStyle bar{ChannelColor(nOutput), ChannelColor(nOutput), ChannelColor(nOutput), 0.0, 1.2};
    RoundBox(dc, 5, 4.5, 3, cy - 9, bar);
    CString str;
    str.Format("CH %d", nOutput + 1);
    Label(dc, str, 0, 0, cx, cy, 11.0, true, FaceTextColor(look));
}

void RegisterLinkFace(UINT nID, LPCTSTR lpszWord, FaceLook look)
{
    // The word is captured as a pointer. Every caller passes a field of a static StripTexts.
    AfxRegisterBitmap(nID, WIDE_CX, WIDE_CY, [lpszWord, look](CDC& dc, int cx, int cy) {
        PaintWordFace(dc, cx, cy, GLYPH_CHAIN, lpszWord, look, false);
    });
}

void RegisterBadge(UINT nID, LPCTSTR lpszWord, int nGroupNumber)
{
    AfxRegisterBitmap(nID, WIDE_CX, WIDE_CY, [lpszWord, nGroupNumber](CDC& dc, int cx, int cy) {
        PaintBadgeFace(dc, cx, cy, lpszWord, nGroupNumber);
    });
}

void RegisterLanguage(Language lang, UINT nBackground, const PhaseFaces& phase, const LinkFaces& link,
                      const UINT (&badges)[12])
{
    const StripTexts& t = TextsOf(lang);
    // t refers to one of the static sets in TextsOf, so capturing it by reference stays valid
    // after this function returns.
    AfxRegisterBitmap(nBackground, STRIP_BACK_CX, STRIP_BACK_CY,
                      [&t](CDC& dc, int cx, int cy) { PaintBackground(dc, cx, cy, t); });
    const std::pair<UINT, FaceLook> phaseFaces[] = {{phase.nNormal, FACE_PLAIN},
                                                    {phase.nNormalHover, FACE_HOVER},
                                                    {phase.nInverted, FACE_LIT},
                                                    {phase.nInvertedHover, FACE_LIT_HOVER}};
    for (const auto& [nID, look] : phaseFaces) {
        // The inverted phase uses the lit and lit-hover looks; the normal phase uses plain and
        // hover.
        const bool bInverted = look == FACE_LIT || look == FACE_LIT_HOVER;
        AfxRegisterBitmap(nID, WIDE_CX, WIDE_CY, [&t, look, bInverted](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_PHASE,
                          bInverted ? t.phaseInverted : t.phaseNormal, look, false);
        });
    }
    const std::pair<UINT, FaceLook> linkFaces[] = {
        {link.nPlain, FACE_PLAIN}, {link.nLit, FACE_LIT}, {link.nLitHover, FACE_LIT_HOVER}};
    for (const auto& [nID, look] : linkFaces)
        RegisterLinkFace(nID, t.link, look);
    // Badges for groups 1..10 take the first ten ids of the array.
    for (int g = 0; g < 10; ++g)
        RegisterBadge(badges[g], t.link, g + 1);
}

} // namespace

void RegisterStripSkins()
{
    RegisterLanguage(LANG_ZH, IDB_STRIP_BACK_ZH, STRIP_PHASE_FACES_ZH, STRIP_LINK_FACES_ZH, LINK_BADGES_ZH);
    RegisterLanguage(LANG_EN, IDB_STRIP_BACK, STRIP_PHASE_FACES_EN, STRIP_LINK_FACES_EN, LINK_BADGES_EN);
    // German shares the English background and phase faces.
    const StripTexts& de = TextsOf(LANG_DE);
    // German gets only plain and lit link faces; no lit-hover face is registered for it.
    const std::pair<UINT, FaceLook> germanLink[] = {{STRIP_LINK_FACES_DE.nPlain, FACE_PLAIN},
                                                    {STRIP_LINK_FACES_DE.nLit, FACE_LIT}};
    for (const auto& [nID, look] : germanLink)
        RegisterLinkFace(nID, de.link, look);
    for (int g = 0; g < 10; ++g)
        RegisterBadge(LINK_BADGES_DE[g], de.link, g + 1);

    // Registers 24 channel faces: plain, hover and pressed (lit) for each of the eight outputs.
    for (int n = 0; n < 8; ++n) {
        const std::pair<UINT, FaceLook> faces[] = {
            {StripChannelNormal(n), FACE_PLAIN}, {StripChannelHover(n), FACE_HOVER}, {StripChannelDown(n), FACE_LIT}};
        for (const auto& [nID, look] : faces)
            AfxRegisterBitmap(nID, CHANNEL_CX, CHANNEL_CY,
                              [n, look](CDC& dc, int cx, int cy) { PaintChannel(dc, cx, cy, n, look); });
    }
    for (bool bOn : {false, true})
        AfxRegisterBitmap(bOn ? IDB_STRIP_MIX_ON : IDB_STRIP_MIX_OFF, TOGGLE_CX, TOGGLE_CY, [bOn](CDC& dc, int cx, int cy) {
            PaintToggle(dc, cx, cy, bOn, false);
        });
    // A muted output shows the ..._MUTE_OFF ids and an unmuted one the ..._MUTE_ON ids.
    const struct {
        UINT nID;
        bool bMuted, bHover;
    } mutes[] = {{IDB_STRIP_MUTE_ON, false, false},
                 {IDB_STRIP_MUTE_ON_HOVER, false, true},
                 {IDB_STRIP_MUTE_OFF, true, false},
                 {IDB_STRIP_MUTE_OFF_HOVER, true, true}};
    for (const auto& m : mutes)
        AfxRegisterBitmap(m.nID, WIDE_CX, WIDE_CY, [m](CDC& dc, int cx, int cy) {
            PaintMuteFace(dc, cx, cy, m.bMuted, m.bHover, false);
        });
    // ms is the lit unit face and cm the plain one, each with a hover variant.
    const struct {
        UINT nID;
        LPCTSTR unit;
        FaceLook look;
    } units[] = {{IDB_STRIP_UNIT_CM, "cm", FACE_PLAIN},
                 {IDB_STRIP_UNIT_CM_HOVER, "cm", FACE_HOVER},
                 {IDB_STRIP_UNIT_MS, "ms", FACE_LIT},
                 {IDB_STRIP_UNIT_MS_HOVER, "ms", FACE_LIT_HOVER}};
    for (const auto& u : units)
        AfxRegisterBitmap(u.nID, UNIT_CX, UNIT_CY, [u](CDC& dc, int cx, int cy) {
            PaintWordFace(dc, cx, cy, GLYPH_NONE, u.unit, u.look, false);
        });
    AfxRegisterBitmap(IDB_STRIP_LEVEL_CHANNEL, FADER_CX, FADER_CY,
                      [](CDC& dc, int cx, int cy) { PaintFaderChannel(dc, cx, cy); });
    // The normal thumb is the master strip's; the active one is drawn alike.
    AfxRegisterBitmap(IDB_STRIP_LEVEL_THUMB_ACTIVE, SKIN_LEVEL_THUMB_CX, SKIN_LEVEL_THUMB_CY,
                      [](CDC& dc, int cx, int cy) { PaintLevelThumb(dc, cx, cy, true); });
}
