#include "model/LinkGroups.h"

#include "model/DataDefine.h"

#include <algorithm>
#include <vector>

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

// The fan-out order of an edit on the selected output: link-group members
// ascending, each with its partner when it is the even output of a linked
// pair, the selected output's own partner last.
TEST(LinkGroups, LinkedOutputOrder)
{
    struct Case {
        const char* name;
        int nSelected;
        int keys[8];
        int paired[8];
        std::vector<int> expected;
    };
    const Case cases[] = {
        {"alone", 2, {}, {}, {}},
        {"pair only", 0, {}, {1, 1}, {1}},
        {"odd output of a pair", 1, {}, {1, 1}, {}},
        {"group, member paired, own pair", 2, {0, 0, 5, 0, 5, 0, 5, 0}, {0, 0, 1, 1, 1, 1}, {4, 5, 6, 3}},
        {"partner also a member", 2, {0, 0, 5, 0, 5, 5, 5, 0}, {0, 0, 1, 1, 1, 1}, {4, 5, 5, 6, 3}},
        {"odd member brings nobody", 4, {0, 0, 0, 5, 5, 0, 0, 0}, {0, 0, 1, 1}, {3}},
        {"other keys ignored", 6, {7, 0, 0, 0, 0, 0, 7, 2}, {}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::copy(std::begin(c.keys), std::end(c.keys), g_outputLinkKey);
        for (int i = 0; i < 8; ++i)
            g_linkGroups.m_bPairLinked[i] = c.paired[i];
        const LinkedOutputs targets = LinkedOutputOrder(c.nSelected);
        EXPECT_EQ(std::vector<int>(targets.begin(), targets.end()), c.expected);
    }
    EXPECT_EQ(LinkedOutputOrder(8).nCount, 0) << "no output";
}
