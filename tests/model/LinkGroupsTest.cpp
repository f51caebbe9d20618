#include "model/LinkGroups.h"

#include <gtest/gtest.h>

TEST(LinkGroups, FindFreeLinkGroup)
{
    struct Case
    {
        int nUsed;  // groups 0..nUsed-1 in use
        int expected;
    };
    const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {9, 9}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUsed);
        CLinkGroupBlock block = {};
        for (int i = 0; i < c.nUsed; ++i)
            block.m_bLinkGroupUsed[i] = 1;
        EXPECT_EQ(block.FindFreeLinkGroup(), c.expected);
    }

    // A gap is found before the groups after it.
    CLinkGroupBlock block = {};
    for (int i : {0, 1, 3})
        block.m_bLinkGroupUsed[i] = 1;
    EXPECT_EQ(block.FindFreeLinkGroup(), 2);
}

TEST(LinkGroups, ClearOutputTablesClearsAllTenGroupsAndKeepsGroupReferences)
{
    CLinkGroupBlock block = {};
    for (int i = 0; i < 10; ++i) {
        block.m_bOutputEdited[i] = 1;
        block.m_bLinkGroupUsed[i] = 1;
        block.m_nLinkGroupCount[i] = 2;
        block.m_nLinkGroupMask[i] = 3;
        block.m_bPairLinked[i] = 1;
    }
    block.m_outputGroupRef[5] = {1, 9};
    block.ClearOutputTables();
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(block.m_bOutputEdited[i], 0);
        EXPECT_EQ(block.m_bLinkGroupUsed[i], 0);
        EXPECT_EQ(block.m_nLinkGroupCount[i], 0);
        EXPECT_EQ(block.m_nLinkGroupMask[i], 0);
        EXPECT_EQ(block.m_bPairLinked[i], 0);
    }
    EXPECT_EQ(block.m_outputGroupRef[5].bLeft, 1);
    EXPECT_EQ(block.m_outputGroupRef[5].nGroup, 9);
}
