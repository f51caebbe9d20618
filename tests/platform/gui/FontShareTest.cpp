// Painters make a font per cell per paint: fonts made from equal LOGFONTs
// share one Qt font with its metrics, and outlive each other's deletion.

#include "GuiTestSupport.h"

#include "platform/gui/DcImpl.h"

#include <cstring>

namespace {

LOGFONT ArialFont(LONG nHeight)
{
    LOGFONT lf{};
    lf.lfHeight = nHeight;
    lf.lfWeight = FW_NORMAL;
    std::strncpy(lf.lfFaceName, "Arial", LF_FACESIZE - 1);
    return lf;
}

class FontShare : public GuiTest {};

TEST_F(FontShare, FontsOfEqualDescriptionsShareTheirQtFont)
{
    LOGFONT lf = ArialFont(-14);
    CFont first;
    ASSERT_TRUE(first.CreateFontIndirect(&lf));
    // What lies past the face name's terminator is not part of it.
    std::strcpy(lf.lfFaceName + 6, "junk");
    CFont second;
    ASSERT_TRUE(second.CreateFontIndirect(&lf));
    LOGFONT larger = ArialFont(-20);
    CFont other;
    ASSERT_TRUE(other.CreateFontIndirect(&larger));

    auto shared = AfxDcFont(AfxGdiLookup(first.GetSafeHandle()));
    EXPECT_EQ(AfxDcFont(AfxGdiLookup(second.GetSafeHandle())), shared);
    EXPECT_NE(AfxDcFont(AfxGdiLookup(other.GetSafeHandle())), shared);

    first.DeleteObject();
    CBitmap bmp;
    ASSERT_TRUE(bmp.CreateBitmap(40, 20, 1, 32, nullptr));
    CDC dc;
    dc.CreateCompatibleDC(nullptr);
    CBitmap* pOldBitmap = dc.SelectObject(&bmp);
    CFont* pOldFont = dc.SelectObject(&second);
    EXPECT_EQ(dc.GetTextExtent("MM").cx, shared->fm.horizontalAdvance(QStringLiteral("MM")));
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOldBitmap);
}

} // namespace
