#pragma once
// What the strip and pair-panel skins share: the panel card they sit on (the
// output page's panels' own) and the small faces drawn over it. Every face
// fills its corners with the card's flat colour, so it blends wherever it
// sits.

#include "platform/core/Geometry.h"
#include "platform/core/WinTypes.h"

class CDC;

namespace stripskin {

// Sizes of the faces the strip and the pair panel share: input toggle,
// phase, mute and link faces, unit face, level fader channel.
constexpr int TOGGLE_CX = 15, TOGGLE_CY = 12;
constexpr int WIDE_CX = 44, WIDE_CY = 15;
constexpr int UNIT_CX = 24, UNIT_CY = 13;
constexpr int FADER_CX = 24, FADER_CY = 70;

// Fills a face's bitmap with the card's colour.
void FaceBackdrop(CDC& dc, int cx, int cy);
// A caption in the card's dim capitals.
void Caption(CDC& dc, LPCTSTR lpszText, double x, double y, double cx, double cy, int nAlign = 1,
             double dPixels = 8.0);
// A horizontal or vertical hairline on the card.
void Hairline(CDC& dc, double x1, double y1, double x2, double y2);

// Looks of a small face: plain, hovered, lit (pressed or on), lit hovered.
enum FaceLook { FACE_PLAIN, FACE_HOVER, FACE_LIT, FACE_LIT_HOVER };
// A rounded face; lit faces carry the accent.
void Face(CDC& dc, int cx, int cy, FaceLook look, bool bDim = false);
COLORREF FaceTextColor(FaceLook look, bool bDim = false);

// Dim faces are the pair panel's, which only shows.
// A small input toggle, lit when on.
void PaintToggle(CDC& dc, int cx, int cy, bool bOn, bool bDim);
// The mute face: a speaker, crossed out on red when muted.
void PaintMuteFace(CDC& dc, int cx, int cy, bool bMuted, bool bHover, bool bDim);
// Two links of a chain, centred on (x, y).
void ChainGlyph(CDC& dc, double x, double y, COLORREF clr);
enum Glyph { GLYPH_NONE, GLYPH_PHASE, GLYPH_CHAIN };
// A face with an optional glyph on the left and a word.
void PaintWordFace(CDC& dc, int cx, int cy, Glyph glyph, LPCTSTR lpszWord, FaceLook look,
                   bool bDim);
// The link face carrying a group number on a badge.
void PaintBadgeFace(CDC& dc, int cx, int cy, LPCTSTR lpszWord, int nGroupNumber);

// Vertical fader channel of a level slider, and the pair panel's dimmed
// thumb (the strips' thumbs are the master strip's).
void PaintFaderChannel(CDC& dc, int cx, int cy);
void PaintDimThumb(CDC& dc, int cx, int cy, bool bActive);
// A dB scale beside a level fader over the slider's travel: ticks every
// 10 dB and labels every 20 dB, level 600 (0 dB) at the top.
void FaderScale(CDC& dc, const CRect& rcSlider, int nThumbCy, double xTicks);

}  // namespace stripskin

// Registration of the strip's and the pair and mix panels' bitmaps.
void RegisterStripSkins();
void RegisterPairAndMixSkins();
