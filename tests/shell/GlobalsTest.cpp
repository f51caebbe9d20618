/*
 * Tests the shared objects and small helpers: CreateSharedFonts fills the global fonts,
 * GetListFont picks one of them by g_nLanguage until ReleaseSharedObjects, and pure functions
 * clamp font weights, print integers in a radix, turn counter ticks into seconds with
 * g_perfFrequency, and build a GDI+ image from registered PNG bytes. The tests that change
 * g_nLanguage or g_perfFrequency reset them before they end.
 */
#include "shell/Globals.h"

#include "controls/ListFonts.h"
#include "model/AppGlobals.h"

#include "platform/gui/GdiPlus.h"
#include "platform/gui/Resources.h"
#include "platform/gui/Wnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// One expected font: the global object with the face, height and weight its LOGFONT must report.
struct FontCase {
    const CFont* font;
    const char* face;
    int height;
    int weight;
};

TEST(Globals, SharedFontsHaveTheirFacesHeightsAndWeights)
{
    AfxEnsureGuiApplication();
    CreateSharedFonts();
    const FontCase cases[] = {
        {&g_fontArial16, "Arial", 16, 400},
        {&g_fontArial14, "Arial", 14, 400},
        {&g_fontArial12, "Arial", 12, 400},
        {&g_fontListChinese, "宋体", 16, 400},
        {&g_fontListLatin, "Arial", 16, 400},
        // Asked for with 1200, beyond what a font takes.
        {&g_fontArial16Heavy, "Arial", 16, 1000},
    };
    for (const auto& c : cases) {
        // Every font must hold a handle and report ANSI_CHARSET and FF_SWISS, whatever its face.
        ASSERT_NE(c.font->GetSafeHandle(), nullptr) << c.face << " " << c.height;
        LOGFONT lf{};
        ASSERT_GT(c.font->GetLogFont(&lf), 0);
        EXPECT_STREQ(lf.lfFaceName, c.face);
        EXPECT_EQ(lf.lfHeight, c.height) << c.face;
        EXPECT_EQ(lf.lfWeight, c.weight) << c.face << " " << c.height;
        EXPECT_EQ(lf.lfCharSet, ANSI_CHARSET);
        EXPECT_EQ(lf.lfPitchAndFamily, FF_SWISS);
    }
}

TEST(Globals, ListsTakeTheSharedListFontOfTheLanguage)
{
    AfxEnsureGuiApplication();
    CreateSharedFonts();
    // Language 1 takes the Chinese list font; languages 0 and 2 take the Latin one.
    g_nLanguage = 1;
    EXPECT_EQ(GetListFont(), &g_fontListChinese);
    for (int nLanguage : {0, 2}) {
        g_nLanguage = nLanguage;
        EXPECT_EQ(GetListFont(), &g_fontListLatin);
    }
    // After ReleaseSharedObjects GetListFont returns null rather than a released font.
    ReleaseSharedObjects();
    EXPECT_EQ(GetListFont(), nullptr) << "no font past its release";
    g_nLanguage = 0;
}

TEST(Globals, CreatingTheFontsAgainReplacesThem)
{
    AfxEnsureGuiApplication();
    CreateSharedFonts();
    // Calling CreateSharedFonts a second time must still leave each font with a handle and its own
    // height, here 14 for g_fontArial14.
    CreateSharedFonts();
    LOGFONT lf{};
    ASSERT_GT(g_fontArial14.GetLogFont(&lf), 0);
    EXPECT_EQ(lf.lfHeight, 14);
}

TEST(Globals, FontWeightIsClampedToTheValidRange)
{
    // Weights below 0 clamp to 0 and weights above 1000 to 1000; values inside the range stay as
    // given.
    const struct { int in, out; } cases[] = {{-5, 0}, {0, 0}, {400, 400}, {1000, 1000}, {1200, 1000}, {99999, 1000}};
    for (const auto& c : cases)
        EXPECT_EQ(ClampFontWeight(c.in), c.out) << c.in;
}

TEST(Globals, IntToTextPadsOnlyShortHexNumbers)
{
    // Radix 16 pads to four digits only when shorter, so 74565 keeps its five digits; -1 in radix
    // 16 prints as its unsigned 32-bit pattern, while radix 10 keeps the sign down to the smallest
    // int. Radix 1 and radix 37 give an empty string.
    const struct { int value, radix; const char* text; } cases[] = {
        {255, 16, "00FF"}, {0, 16, "0000"}, {0xABC, 16, "0ABC"}, {74565, 16, "12345"},
        {-1, 10, "-1"},    {1234, 10, "1234"}, {-2147483647 - 1, 10, "-2147483648"},
        {5, 2, "101"},     {-1, 16, "FFFFFFFF"}, {35, 36, "Z"},
        {10, 1, ""},       {10, 37, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(std::string(IntToText(c.value, c.radix)), c.text) << c.value << " radix " << c.radix;
}

TEST(Globals, CounterSecondsUseTheStoredFrequency)
{
    const LONGLONG saved = g_perfFrequency;
    // At 10,000,000 ticks per second, 10,000,000 ticks give 1.000000 and 25,000 ticks give
    // 0.002500 seconds, printed with six decimals and a trailing space.
    g_perfFrequency = 10'000'000;
    EXPECT_EQ(std::string(FormatCounterSeconds(10'000'000)), "延时(秒)=1.000000 ");
    EXPECT_EQ(std::string(FormatCounterSeconds(25'000)), "延时(秒)=0.002500 ");
    g_perfFrequency = 0;  // never read: no division by zero
    EXPECT_EQ(std::string(FormatCounterSeconds(5)), "延时(秒)=0.000000 ");
    g_perfFrequency = saved;
}

TEST(Globals, ResourceImageIsMadeFromThePngBytesOrLeftAlone)
{
    AfxEnsureGuiApplication();
    // A 3 x 2 opaque red PNG.
    AfxRegisterPng(9901, {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A, 0x00, 0x00, 0x00, 0x0D, 0x49, 0x48, 0x44,
                          0x52, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x00, 0x02, 0x08, 0x06, 0x00, 0x00, 0x00, 0x9D,
                          0x74, 0x66, 0x1A, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9C, 0x63, 0xF8,
                          0xCF, 0xC0, 0xF0, 0x1F, 0x86, 0x19, 0x90, 0x39, 0x00, 0x9B, 0x7E, 0x0B, 0xF5, 0x72, 0xB0,
                          0xB9, 0x3C, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4E, 0x44, 0xAE, 0x42, 0x60, 0x82});
    AfxRegisterPng(9902, {0x89, 0x50, 0x4E, 0x47, 0x00, 0x01});  // cut short

    // A non-null marker shows that a failed load leaves the output pointer as it was; it is never
    // dereferenced.
    Gdiplus::Image* const untouched = reinterpret_cast<Gdiplus::Image*>(0x1);
    Gdiplus::Image* pImage = untouched;
    // The failures are an id with nothing registered, a registered id asked for under another
    // type, and PNG bytes cut short.
    EXPECT_FALSE(LoadResourceImage(9900, "PNG", &pImage));
    EXPECT_FALSE(LoadResourceImage(9901, "WAVE", &pImage));
    EXPECT_FALSE(LoadResourceImage(9902, "PNG", &pImage));
    EXPECT_EQ(pImage, untouched);

    // On success the caller owns the new image and must delete it.
    ASSERT_TRUE(LoadResourceImage(9901, "PNG", &pImage));
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetWidth(), 3u);
    EXPECT_EQ(pImage->GetHeight(), 2u);
    delete pImage;
}

}  // namespace
