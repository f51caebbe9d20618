// The distance panel's picture: a car seen from above, the listener in the
// driver's seat, a dark pad under each speaker mark with the output's
// number beside it, and a field under each distance edit.

#include "controls/SkinPainters.h"
#include "output/PanelLayout.h"
#include "output/PanelSkinIds.h"
#include "pages/PanelSkins.h"
#include "platform/gui/Dc.h"

#include <cstdio>

namespace skin {

namespace {

constexpr COLORREF CLR_BODY_LIGHT = RGB(60, 68, 82);
constexpr COLORREF CLR_BODY_DARK = RGB(41, 47, 58);
constexpr COLORREF CLR_BODY_EDGE = RGB(88, 100, 118);
constexpr COLORREF CLR_GLASS_TOP = RGB(36, 62, 78);
constexpr COLORREF CLR_GLASS_BOTTOM = RGB(22, 38, 50);
constexpr COLORREF CLR_GLASS_EDGE = RGB(64, 104, 124);
constexpr COLORREF CLR_SEAT = RGB(70, 80, 96);
constexpr COLORREF CLR_SEAT_EDGE = RGB(94, 106, 124);
constexpr COLORREF CLR_TYRE = RGB(14, 16, 20);

struct CarTexts {
    LPCTSTR title;
    LPCTSTR hint;
};

const CarTexts& TextsOf(int nLanguage)
{
    static const CarTexts en{"SPEAKER DISTANCE", "Distance to the listener"};
    static const CarTexts zh{"扬声器距离", "扬声器到聆听位置的距离"};
    static const CarTexts de{"LAUTSPRECHERABSTAND", "Abstand zum Hörplatz"};
    return nLanguage == LANG_ZH ? zh : nLanguage == LANG_DE ? de : en;
}

CRect PlaceOf(const DluRect& r)
{
    return PanelRect(r.x, r.y, r.cx, r.cy);
}

void Box(CDC& dc, double x, double y, double cx, double cy, double r, COLORREF top, COLORREF bottom,
         COLORREF edge, int nSheen = 0)
{
    RoundBox(dc, x, y, cx, cy, BoxStyle{top, bottom, edge, 1.0, r, nSheen});
}

// The body spans the speaker marks' centres: door speakers sit on its
// sides, the rear pair on the parcel shelf.
void Car(CDC& dc)
{
    const CRect left = PlaceOf(CAR_PLACES[0].mark), right = PlaceOf(CAR_PLACES[1].mark);
    const double x0 = left.left + SKIN_SPEAKER_MARK_CX / 2.0;
    const double x1 = right.left + SKIN_SPEAKER_MARK_CX / 2.0;
    const double w = x1 - x0;
    constexpr double TOP = 44, BOTTOM = 226;

    for (double y : {58.0, 190.0}) {
        Box(dc, x0 - 5, y, 10, 24, 3, CLR_TYRE, CLR_TYRE, RGB(40, 44, 52));
        Box(dc, x1 - 5, y, 10, 24, 3, CLR_TYRE, CLR_TYRE, RGB(40, 44, 52));
    }
    Box(dc, x0, TOP, w, BOTTOM - TOP, 26, CLR_BODY_LIGHT, CLR_BODY_DARK, CLR_BODY_EDGE, 34);
    // Bonnet crease and boot lid.
    Line(dc, x0 + w * 0.3, TOP + 8, x0 + w * 0.3, 76, 1.0, CLR_BODY_EDGE, 120);
    Line(dc, x1 - w * 0.3, TOP + 8, x1 - w * 0.3, 76, 1.0, CLR_BODY_EDGE, 120);
    Box(dc, x0 + 9, 80, w - 18, 22, 8, CLR_GLASS_TOP, CLR_GLASS_BOTTOM, CLR_GLASS_EDGE, 40);
    Box(dc, x0 + 12, 104, w - 24, 66, 6, RGB(50, 57, 70), RGB(45, 52, 64), CLR_BODY_EDGE);
    const double seatW = (w - 24 - 14) / 2;
    Box(dc, x0 + 17, 110, seatW, 26, 5, CLR_SEAT, CLR_SEAT, CLR_SEAT_EDGE);
    Box(dc, x1 - 17 - seatW, 110, seatW, 26, 5, CLR_SEAT, CLR_SEAT, CLR_SEAT_EDGE);
    Box(dc, x0 + 17, 146, w - 34, 20, 5, CLR_SEAT, CLR_SEAT, CLR_SEAT_EDGE);
    // The listener, in the driver's seat.
    const double xHead = x0 + 17 + seatW / 2, yHead = 121;
    Glow(dc, xHead, yHead, 10, CLR_ACCENT, 90);
    Disc(dc, xHead, yHead, 4.5, CLR_ACCENT);
    Ring(dc, xHead, yHead, 7.5, 1.0, CLR_ACCENT, 140);
    Box(dc, x0 + 12, 172, w - 24, 14, 5, CLR_GLASS_TOP, CLR_GLASS_BOTTOM, CLR_GLASS_EDGE, 30);
    // Head and tail lights.
    const BoxStyle head{RGB(206, 240, 250), RGB(150, 214, 232), RGB(150, 214, 232), 0.0, 2.0, 0, 230};
    RoundBox(dc, x0 + 10, TOP + 3, 16, 4, head);
    RoundBox(dc, x1 - 26, TOP + 3, 16, 4, head);
    const BoxStyle tail{RGB(232, 70, 58), RGB(180, 40, 36), RGB(180, 40, 36), 0.0, 1.5, 0, 230};
    RoundBox(dc, x0 + 10, BOTTOM - 6, 14, 3, tail);
    RoundBox(dc, x1 - 24, BOTTOM - 6, 14, 3, tail);
}

// The marks' pictures are opaque on the well colour: each sits on a pad of
// it, numbered after its output.
void SpeakerPads(CDC& dc)
{
    for (int n = 0; n < 8; ++n) {
        const CRect rc = PlaceOf(CAR_PLACES[n].mark);
        Box(dc, rc.left - 1, rc.top - 1, SKIN_SPEAKER_MARK_CX + 2, SKIN_SPEAKER_MARK_CY + 2, 3, CLR_WELL, CLR_WELL,
            CLR_WELL_BORDER);
        char sz[4];
        std::snprintf(sz, sizeof sz, "%d", n + 1);
        const double yMid = rc.top + SKIN_SPEAKER_MARK_CY / 2.0;
        if (n >= 6)
            Label(dc, sz, rc.left - 4, rc.top - 12, SKIN_SPEAKER_MARK_CX + 8, 10, 8.5, true, CLR_TEXT, 1);
        else if (n % 2 == 0)
            Label(dc, sz, rc.left + SKIN_SPEAKER_MARK_CX + 2, yMid - 5, 9, 10, 8.5, true, CLR_TEXT, 0);
        else
            Label(dc, sz, rc.left - 11, yMid - 5, 9, 10, 8.5, true, CLR_TEXT, 2);
    }
}

}  // namespace

void PaintCarPanel(CDC& dc, int cx, int cy, int nLanguage)
{
    const CarTexts& t = TextsOf(nLanguage);
    PanelCard(dc, cx, cy, t.title);
    Car(dc);
    SpeakerPads(dc);
    for (const CarPlace& place : CAR_PLACES)
        EditWell(dc, PlaceOf(place.edit));
    Label(dc, t.hint, 4, cy - 30, cx - 8, 14, 9.0, false, CLR_TEXT_DIM);
}

}  // namespace skin
