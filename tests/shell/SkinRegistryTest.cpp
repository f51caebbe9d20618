// The main window's skins: every id the view and its buttons load exists at
// its size, the language faces differ, and the buttons blend into the
// background where the form places them.

#include "platform/gui/Dc.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Wnd.h"
#include "shell/SkinIds.h"
#include "controls/SkinPainters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct SkinSize {
    UINT nID;
    int cx;
    int cy;
};

// Ids as the view and its buttons load them, with the size each shows at.
const std::vector<SkinSize>& AllSkins()
{
    static const std::vector<SkinSize> skins = [] {
        std::vector<SkinSize> v;
        auto add = [&v](std::initializer_list<UINT> ids, int cx, int cy) {
            for (UINT nID : ids)
                v.push_back({nID, cx, cy});
        };
        add({285, 284, 1058}, 1200, 695);
        add({718, 716}, SKIN_PRESET_NAME_CX, SKIN_PRESET_NAME_CY);
        add({763, 764}, SKIN_INPUT_SOURCE_CX, SKIN_INPUT_SOURCE_CY);
        add({1044, 1045, 1046}, SKIN_HILEVEL_MIX_CX, SKIN_HILEVEL_MIX_CY);
        add({4946, 4947, 4948, 4949}, SKIN_WINDOW_BUTTON_CX, SKIN_WINDOW_BUTTON_CY);
        add({1022, 1023, 1024, 1025, 1063, 1064}, SKIN_INPUT_MIX_CX, SKIN_INPUT_MIX_CY);
        add({4300, 4301, 4302, 4303, 4304, 4305, 4306, 4307, 4308, 4310, 4311, 4312, 4313, 4314, 4315, 4316, 4317,
             4318},
            SKIN_PAGE_BUTTON_CX, SKIN_PAGE_BUTTON_CY);
        add({1051, 1052, 1053, 1054, 1055, 1056}, SKIN_LANGUAGE_CX, SKIN_LANGUAGE_CY);
        add({8701, 8710, 8720, 8730, 1059, 1060, 8702, 8711, 8721, 8731, 1061, 1062}, SKIN_MENU_BUTTON_CX,
            SKIN_MENU_BUTTON_CY);
        add({8741, 8750, 8751, 8740, 8743, 8752, 8753, 8742, 1065, 1066, 1067, 1068}, SKIN_CONNECT_CX, SKIN_CONNECT_CY);
        return v;
    }();
    return skins;
}

// The pixels of a bitmap resource, row by row; empty when it is missing.
struct Picture {
    int cx = 0;
    int cy = 0;
    std::vector<COLORREF> pixels;
    COLORREF At(int x, int y) const { return pixels[static_cast<size_t>(y) * cx + x]; }
};

Picture Load(UINT nID)
{
    Picture pic;
    CBitmap bmp;
    if (!bmp.LoadBitmap(nID))
        return pic;
    BITMAP info{};
    bmp.GetBitmap(&info);
    pic.cx = info.bmWidth;
    pic.cy = info.bmHeight;
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOld = dc.SelectObject(&bmp);
    for (int y = 0; y < pic.cy; ++y)
        for (int x = 0; x < pic.cx; ++x)
            pic.pixels.push_back(dc.GetPixel(x, y));
    dc.SelectObject(pOld);
    return pic;
}

// Pixels in which two equally sized pictures differ (all when the sizes do).
size_t Difference(const Picture& a, const Picture& b)
{
    if (a.pixels.size() != b.pixels.size())
        return std::max(a.pixels.size(), b.pixels.size());
    size_t n = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i)
        n += a.pixels[i] != b.pixels[i];
    return n;
}

// A label or a glyph changes far more pixels than this.
constexpr size_t VISIBLY = 20;

class Skins : public ::testing::Test {
protected:
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        RegisterSkins();
    }
};

TEST_F(Skins, EveryIdLoadsAtItsSize)
{
    for (const SkinSize& s : AllSkins()) {
        const Picture pic = Load(s.nID);
        EXPECT_EQ(pic.cx, s.cx) << "bitmap " << s.nID;
        EXPECT_EQ(pic.cy, s.cy) << "bitmap " << s.nID;
    }
}

TEST_F(Skins, LanguageFacesAndStateFacesDiffer)
{
    // Each row: the same face in Chinese, English and German (0 where the
    // language shares English).
    const UINT rows[][3] = {
        {IDB_BACKGROUND_ZH, IDB_BACKGROUND_EN, IDB_BACKGROUND_DE},
        {IDB_INPUT_MIX_ZH, IDB_INPUT_MIX_EN, IDB_INPUT_MIX_DE},
        {IDB_INPUT_MIX_HOVER_ZH, IDB_INPUT_MIX_HOVER_EN, IDB_INPUT_MIX_HOVER_DE},
        {IDB_LANGUAGE_ZH, IDB_LANGUAGE_EN, IDB_LANGUAGE_DE},
        {IDB_LANGUAGE_HOVER_ZH, IDB_LANGUAGE_HOVER_EN, IDB_LANGUAGE_HOVER_DE},
        {IDB_PRESET_MENU_ZH, IDB_PRESET_MENU_EN, IDB_PRESET_MENU_DE},
        {IDB_PRESET_MENU_HOVER_ZH, IDB_PRESET_MENU_HOVER_EN, IDB_PRESET_MENU_HOVER_DE},
        {IDB_SETTINGS_MENU_ZH, IDB_SETTINGS_MENU_EN, IDB_SETTINGS_MENU_DE},
        {IDB_SETTINGS_MENU_HOVER_ZH, IDB_SETTINGS_MENU_HOVER_EN, IDB_SETTINGS_MENU_HOVER_DE},
        {IDB_LINK_ON_ZH, IDB_LINK_ON_EN, IDB_LINK_ON_DE},
        {IDB_LINK_ON_HOVER_ZH, IDB_LINK_ON_HOVER_EN, IDB_LINK_ON_HOVER_DE},
        {IDB_LINK_OFF_ZH, IDB_LINK_OFF_EN, IDB_LINK_OFF_DE},
        {IDB_LINK_OFF_HOVER_ZH, IDB_LINK_OFF_HOVER_EN, IDB_LINK_OFF_HOVER_DE},
        {IDB_PAGE_OUTPUT_ZH, IDB_PAGE_OUTPUT_EN, 0},
        {IDB_PAGE_INPUT_ZH, IDB_PAGE_INPUT_EN, 0},
        {IDB_PAGE_THIRD_ZH, IDB_PAGE_THIRD_EN, 0},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 3; ++i) {
            for (int j = i + 1; j < 3; ++j) {
                if (row[i] && row[j]) {
                    EXPECT_GT(Difference(Load(row[i]), Load(row[j])), VISIBLY) << row[i] << " vs " << row[j];
                }
            }
        }
    }

    // Faces a button switches between must be told apart.
    const std::pair<UINT, UINT> states[] = {
        {IDB_INPUT_SOURCE, IDB_INPUT_SOURCE_HOVER},
        {IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_ON},
        {IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_UNAVAILABLE},
        {IDB_MINIMIZE, IDB_MINIMIZE_HOVER},
        {IDB_CLOSE, IDB_CLOSE_HOVER},
        {IDB_MINIMIZE, IDB_CLOSE},
        {IDB_PRESET_NAME_EMPTY, IDB_PRESET_NAME_SHOWN},
        {IDB_LINK_ON_EN, IDB_LINK_OFF_EN},
        {IDB_PAGE_OUTPUT_EN, IDB_PAGE_OUTPUT_HOVER_EN},
        {IDB_PAGE_OUTPUT_HOVER_EN, IDB_PAGE_OUTPUT_DOWN_EN},
        {IDB_PAGE_OUTPUT_EN, IDB_PAGE_INPUT_EN},
        {IDB_PRESET_MENU_EN, IDB_SETTINGS_MENU_EN},
    };
    for (const auto& [a, b] : states)
        EXPECT_GT(Difference(Load(a), Load(b)), VISIBLY) << a << " vs " << b;
}

TEST_F(Skins, LabelsStayInsideTheirFaces)
{
    // Long labels (German above all) must shrink rather than run into the
    // rounded edge: no label-bright pixel in the outer columns. The switches
    // and the red close face have no label.
    constexpr int EDGE = 4;
    const std::vector<UINT> unlabelled = {IDB_BACKGROUND_EN,   IDB_BACKGROUND_ZH,  IDB_BACKGROUND_DE,
                                          IDB_HILEVEL_MIX_OFF, IDB_HILEVEL_MIX_ON, IDB_HILEVEL_MIX_UNAVAILABLE,
                                          IDB_CLOSE_HOVER};
    for (const SkinSize& s : AllSkins()) {
        if (std::find(unlabelled.begin(), unlabelled.end(), s.nID) != unlabelled.end())
            continue;
        const Picture face = Load(s.nID);
        ASSERT_EQ(face.cx, s.cx) << s.nID;
        for (int y = 0; y < face.cy; ++y) {
            for (int x : {0, 1, 2, 3, face.cx - EDGE, face.cx - 3, face.cx - 2, face.cx - 1}) {
                const COLORREF c = face.At(x, y);
                const int nMin = std::min({GetRValue(c), GetGValue(c), GetBValue(c)});
                EXPECT_LT(nMin, 150) << "bitmap " << s.nID << " at " << x << "," << y;
            }
        }
    }
}

// Buttons of the title strip in the places of the form.
struct Placed {
    UINT nID;
    skin::FormPlace place;
};

const Placed STRIP_EN[] = {
    {IDB_SETTINGS_MENU_EN, skin::PLACE_SETTINGS_MENU},
    {IDB_PRESET_MENU_EN, skin::PLACE_PRESET_MENU},
    {IDB_INPUT_MIX_EN, skin::PLACE_INPUT_MIX},
    {IDB_INPUT_SOURCE, skin::PLACE_INPUT_SOURCE},
    {IDB_HILEVEL_MIX_ON, skin::PLACE_HILEVEL_MIX},
    {IDB_LANGUAGE_EN, skin::PLACE_LANGUAGE},
    {IDB_LINK_OFF_EN, skin::PLACE_CONNECT},
    {IDB_MINIMIZE, skin::PLACE_MINIMIZE},
    {IDB_CLOSE, skin::PLACE_CLOSE},
};

TEST_F(Skins, StripButtonsFitTheStripAndBlendIntoTheBackground)
{
    const Picture back = Load(IDB_BACKGROUND_EN);
    ASSERT_EQ(back.cx, SKIN_BACKGROUND_CX);
    const int nStrip = skin::TitleStripHeight();
    int nPrevRight = 0;
    for (const Placed& p : STRIP_EN) {
        const Picture face = Load(p.nID);
        const CPoint at = skin::FormPoint(p.place);
        EXPECT_LE(at.y + face.cy, nStrip - 1) << p.nID << " reaches into the page area";
        EXPECT_LE(at.x + face.cx, SKIN_BACKGROUND_CX - 2) << p.nID;
        EXPECT_GE(at.x, nPrevRight + 4) << p.nID << " overlaps its left neighbour";
        nPrevRight = at.x + face.cx;
        // The outermost corner pixels show the background behind the button.
        for (const CPoint corner : {CPoint(0, 0), CPoint(face.cx - 1, face.cy - 1)})
            EXPECT_EQ(face.At(corner.x, corner.y), back.At(at.x + corner.x, at.y + corner.y))
                << p.nID << " corner " << corner.x << "," << corner.y;
    }
}

}  // namespace
