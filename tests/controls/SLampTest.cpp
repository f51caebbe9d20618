/*
 * Tests the segmented level lamp by reading back the pixels its painted parent shows. The lamp
 * sits at 10,10 of the parent. Shown samples the centre of each 11-pixel segment slot and turns
 * the unlit grey into '.' and any other colour into '#'. The cases cover how SetLevel's value maps
 * to lit segments, the segment geometry and colours, and repainting only on change.
 */
#include "ControlTestKit.h"

#include "controls/SLamp.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// LEVEL is a lit level segment, UNLIT an off segment, and BACK the lamp background between
// segments.
constexpr COLORREF LEVEL = RGB(0, 200, 51), UNLIT = RGB(102, 102, 102), BACK = RGB(127, 127, 127);

class SLampTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_parent.CreateAt(180, 180, 200, 60);
        CreateAttached(m_lamp, "STATIC", "", SS_LEFT, CRect(10, 10, 140, 22), &m_parent, 4800);
        m_lamp.InitLayout();
    }
    // Pumping at teardown processes any pending paints before the lamp goes away.
    void TearDown() override { Pump(); }
    // The lit segments as the screen shows them: '#' lit, '.' unlit.
    std::string Shown()
    {
        CShownPixels shot(m_parent);
        std::string s;
        for (int i = 0; i < CSLamp::SEGMENTS; ++i)
            s += shot.At(10 + i * 11 + 5, 10 + 6) == UNLIT ? '.' : '#';
        return s;
    }
    CPaintedParent m_parent;
    CSLamp m_lamp;
};

TEST_F(SLampTest, FlagsLightLevelAndFlagSegments)
{
    m_lamp.Reset();
    struct Case {
        int nFlags;
        const char* expected;
    } cases[] = {
        {0, "............"},  {9, "#########..."},  {0x49, "##########.."}, {3, "###........."},
        {0x3C, "###.......##"},  // 10..15 keep the level segments, flags follow their bits
        {0x10, "...........#"}, {0x70, ".........###"},
    };
    // Per the cases, 0x10 alone lights only the last segment and 0x70 the last three, while small
    // values light that many segments from the left.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nFlags);
        m_lamp.SetLevel(c.nFlags);
        EXPECT_EQ(Shown(), c.expected);
    }
}

TEST_F(SLampTest, SegmentsSitElevenPixelsApartWithColoursOfTheirKind)
{
    // 0x79 combines 9 and 0x70, which lights all twelve segments, so every colour kind can be
    // sampled.
    m_lamp.SetLevel(0x79);
    CShownPixels shot(m_parent);
    EXPECT_EQ(shot.At(10 + 0, 10 + 5), LEVEL);
    EXPECT_EQ(shot.At(10 + 9, 10 + 5), LEVEL);
    EXPECT_EQ(shot.At(10 + 10, 10 + 5), BACK) << "one-pixel gap";
    EXPECT_EQ(shot.At(10 + 11, 10 + 5), LEVEL);
    EXPECT_EQ(shot.At(10 + 5, 10 + 0), BACK) << "the top row stays background";
    EXPECT_EQ(shot.At(10 + 9 * 11 + 5, 10 + 5), RGB(255, 204, 74));
    EXPECT_EQ(shot.At(10 + 10 * 11 + 5, 10 + 5), RGB(255, 127, 39));
    // The last segment starts at 11*11 = 121 in a 130-wide lamp, so only 9 of its pixels show.
    // Column 131 already lies in the parent.
    EXPECT_EQ(shot.At(10 + 121, 10 + 5), RGB(237, 0, 0));
    EXPECT_EQ(shot.At(10 + 129, 10 + 5), RGB(237, 0, 0)) << "the last segment is cut at the edge";
    EXPECT_EQ(shot.At(10 + 131, 10 + 5), m_parent.m_crBack);
}

TEST_F(SLampTest, OnlyAChangedSegmentRepaints)
{
    m_lamp.SetLevel(5);
    m_lamp.UpdateWindow();
    auto scribble = [this] {
        // Paints over the lamp without invalidating it, so the marker stays until the control
        // paints that area itself.
        CClientDC dc(&m_lamp);
        dc.FillSolidRect(0, 0, 130, 12, RGB(1, 2, 3));
    };
    scribble();
    m_lamp.SetLevel(5);
    // Parent pixel 15,16 is lamp pixel 5,6, inside segment 0.
    EXPECT_EQ(ShownPixelOf(m_parent, 15, 16), RGB(1, 2, 3)) << "nothing changed, nothing painted";
    m_lamp.SetLevel(6);
    EXPECT_EQ(ShownPixelOf(m_parent, 15, 16), LEVEL);
    m_lamp.Reset();
    scribble();
    m_lamp.SetLevel(0);
    EXPECT_EQ(ShownPixelOf(m_parent, 15, 16), UNLIT) << "the first level after a reset always paints";
    EXPECT_FALSE(m_lamp.IsSegmentLit(0));
}

} // namespace
