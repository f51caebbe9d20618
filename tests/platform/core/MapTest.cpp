/*
 * Exercises CMap lookup, insertion through SetAt and operator[], and removal of the current entry
 * during a GetNextAssoc walk. Also checks CTime field access and strftime-style formatting.
 */
#include "platform/core/Map.h"
#include "platform/core/Time.h"

#include <gtest/gtest.h>

TEST(CMap, LookupSetAtAndRemovalWhileWalking)
{
    CMap<DWORD, DWORD, int, int> cells;
    for (DWORD row = 0; row < 6; ++row)
        cells.SetAt((1u << 16) | row, static_cast<int>(row));
    cells[(2u << 16) | 0] = 99;
    EXPECT_EQ(cells.GetCount(), 7);
    int value = 0;
    EXPECT_TRUE(cells.Lookup((2u << 16) | 0, value));
    EXPECT_EQ(value, 99);
    EXPECT_FALSE(cells.Lookup(12345, value));

    // Remove every even entry while walking.
    int seen = 0;
    POSITION pos = cells.GetStartPosition();
    while (pos) {
        DWORD key = 0;
        cells.GetNextAssoc(pos, key, value);
        ++seen;
        // Removing the entry just returned must not disturb the walk: all 7 entries are still
        // seen, and the even values 0, 2 and 4 are removed.
        if (value % 2 == 0) {
            EXPECT_TRUE(cells.RemoveKey(key));
        }
    }
    EXPECT_EQ(seen, 7);
    EXPECT_EQ(cells.GetCount(), 4);  // 1, 3, 5 and 99
    EXPECT_FALSE(cells.RemoveKey(12345));
    cells.RemoveAll();
    EXPECT_EQ(cells.GetStartPosition(), nullptr);

    CMapPtrToPtr pointers(10);
    int a = 0;
    pointers.SetAt(&a, &seen);
    void* found = nullptr;
    EXPECT_TRUE(pointers.Lookup(&a, found));
    EXPECT_EQ(found, &seen);
}

TEST(CTime, FieldsAndFormat)
{
    CTime t(2024, 2, 29, 13, 5, 9);
    EXPECT_EQ(t.GetYear(), 2024);
    EXPECT_EQ(t.GetMonth(), 2);
    EXPECT_EQ(t.GetDay(), 29);
    EXPECT_EQ(t.GetHour(), 13);
    EXPECT_EQ(t.GetMinute(), 5);
    EXPECT_EQ(t.GetSecond(), 9);
    // Counting Sunday as 1, Thursday is 5.
    EXPECT_EQ(t.GetDayOfWeek(), 5);  // Thursday
    EXPECT_EQ(t.Format("%Y-%m-%d %H:%M:%S"), "2024-02-29 13:05:09");
    EXPECT_FALSE(CTime::GetCurrentTime().Format("%c").IsEmpty());
}
