/*
 * Checks CRect and CPoint arithmetic against Windows rules: right and bottom edges lie outside the
 * rectangle, empty results collapse to zeros, and mouse coordinates unpack as signed words.
 */
#include "platform/core/Geometry.h"

#include <gtest/gtest.h>

TEST(CRect, MembersFollowWindowsRules)
{
    CRect r(10, 20, 110, 70);
    EXPECT_EQ(r.Width(), 100);
    EXPECT_EQ(r.Height(), 50);
    // The center is ((10+110)/2, (20+70)/2), which is (60, 45).
    EXPECT_EQ(r.CenterPoint(), CPoint(60, 45));
    EXPECT_EQ(r.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(r.BottomRight(), CPoint(110, 70));
    EXPECT_TRUE(r.PtInRect(CPoint(10, 20)));
    EXPECT_FALSE(r.PtInRect(CPoint(110, 20)));  // right and bottom are outside
    EXPECT_FALSE(r.PtInRect(CPoint(50, 70)));

    struct Case {
        CRect actual;
        CRect expected;
    };
    CRect inflated = r;
    inflated.InflateRect(2, 3);
    CRect deflated = r;
    deflated.DeflateRect(1, 2, 3, 4);
    CRect offset = r;
    offset.OffsetRect(-10, 5);
    CRect normalized(5, 8, 1, 2);
    normalized.NormalizeRect();
    CRect moved = r;
    moved.MoveToXY(0, 0);
    // For example, InflateRect(2, 3) moves each side out: 10-2, 20-3, 110+2, 70+3. DeflateRect
    // takes its four amounts for left, top, right and bottom in turn: 10+1, 20+2, 110-3, 70-4.
    const Case cases[] = {
        {inflated, CRect(8, 17, 112, 73)},
        {deflated, CRect(11, 22, 107, 66)},
        {offset, CRect(0, 25, 100, 75)},
        {normalized, CRect(1, 2, 5, 8)},
        {moved, CRect(0, 0, 100, 50)},
        {r & CRect(100, 60, 200, 200), CRect(100, 60, 110, 70)},
        {r & CRect(200, 200, 300, 300), CRect(0, 0, 0, 0)},
        {r | CRect(0, 0, 5, 5), CRect(0, 0, 110, 70)},
        {r | CRect(), r},
        {r + CPoint(1, 1), CRect(11, 21, 111, 71)},
        {CRect(CPoint(1, 2), CSize(3, 4)), CRect(1, 2, 4, 6)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected);

    CRect empty;
    EXPECT_TRUE(empty.IsRectEmpty());
    EXPECT_TRUE(empty.IsRectNull());
    EXPECT_FALSE(empty.IntersectRect(&r, CRect(500, 500, 600, 600)));
    CRect u;
    // The union fails because both inputs are empty; the second has zero width.
    EXPECT_FALSE(u.UnionRect(CRect(), CRect(3, 3, 3, 9)));  // both empty
    // TopLeft returns a reference, so assigning to it moves left and top while right and bottom
    // stay.
    r.TopLeft() = CPoint(0, 0);
    EXPECT_EQ(r, CRect(0, 0, 110, 70));
}

TEST(CPoint, FromMouseLParamIsSigned)
{
    // The low word holds 0xFFFB, which must read as -5, not 65531.
    CPoint p(static_cast<LPARAM>(MAKELPARAM(static_cast<WORD>(-5), 7)));
    EXPECT_EQ(p, CPoint(-5, 7));
    EXPECT_EQ(CPoint(5, 5) - CPoint(2, 1), CSize(3, 4));
    EXPECT_EQ(CPoint(1, 1) + CSize(2, 2), CPoint(3, 3));
}
