#include "platform/core/Archive.h"
#include "platform/core/CodePage.h"

#include <gtest/gtest.h>

TEST(CArchive, Smoke)
{
    SetSystemCodePage(CP_WESTERN);
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << CString("abc") << static_cast<WORD>(0x1234);
        ar.Close();
    }
    std::vector<BYTE> expected{3, 'a', 'b', 'c', 0x34, 0x12};
    EXPECT_EQ(file.GetData(), expected);
}
