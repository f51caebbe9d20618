/*
 * Tests the link-group block and the two free functions built on link keys. FindFreeLinkGroup and
 * ClearOutputTables run on local CLinkGroupBlock values. LinkedOutputOrder reads the globals
 * g_outputLinkKey and g_linkGroups.m_bPairLinked, which each case overwrites for all eight outputs
 * before calling it. RenumberLinkKeys runs on a local PresetRecord and is checked for the keys it
 * writes, the bitmask of outputs it reports, and that no other byte of the record changes.
 */
#include "model/LinkGroups.h"

#include "model/DataDefine.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

TEST(LinkGroups, FindFreeLinkGroup)
{
    struct Case
    {
        int nUsed;  // groups 0..nUsed-1 in use
        int expected;
    };
    // With none used the answer is group 0; with all ten used it also comes back 0.
    const Case cases[] = {{0, 0}, {1, 1}, {4, 4}, {9, 9}, {10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nUsed);
        // Zero-initialized so every flag the loop does not set is 0.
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
    // A group reference is set on output 5 to show ClearOutputTables keeps it.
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
    // Trace of "group, member paired, own pair": output 2 has key 5, shared by 4 and 6; 4 is even
    // and paired, so 5 follows it; 6 is not paired; 2's own partner 3 comes last, giving 4, 5, 6,
    // 3. When 5 also holds key 5 it appears twice, once as 4's partner and once as a member.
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
        // Keys and pair flags are written for all eight outputs each case, so no state from the
        // previous case remains.
        std::copy(std::begin(c.keys), std::end(c.keys), g_outputLinkKey);
        for (int i = 0; i < 8; ++i)
            g_linkGroups.m_bPairLinked[i] = c.paired[i];
        const LinkedOutputs targets = LinkedOutputOrder(c.nSelected);
        EXPECT_EQ(std::vector<int>(targets.begin(), targets.end()), c.expected);
    }
    // Index 8 is past the last output and yields no targets.
    EXPECT_EQ(LinkedOutputOrder(8).nCount, 0) << "no output";
}

// Keys of other tools' channel masks become group numbers in the order
// their first output appears; a record of group numbers keeps its keys. The
// answer names the outputs whose key changed, not those that kept theirs.
TEST(LinkGroups, RenumberLinkKeys)
{
    struct Case {
        const char* name;
        std::vector<BYTE> keys;
        std::vector<BYTE> expected;
    };
    // In "masks" all eight keys change, so the answer is 255; in "group numbers that keep their
    // numbers" only outputs 2 and 3 change, so it is 4 + 8 = 12.
    const Case cases[] = {
        {"masks", {3, 3, 4, 8, 112, 112, 112, 128}, {1, 1, 2, 3, 4, 4, 4, 5}},
        {"masks and unlinked", {0, 112, 0, 112, 3, 3, 0, 0}, {0, 1, 0, 1, 2, 2, 0, 0}},
        {"one mask among group numbers", {5, 5, 11, 0, 2, 0, 0, 0}, {1, 1, 2, 0, 3, 0, 0, 0}},
        {"group numbers that keep their numbers", {1, 1, 40, 40, 0, 0, 0, 3}, {1, 1, 2, 2, 0, 0, 0, 3}},
        {"all in one mask", {255, 255, 255, 255, 255, 255, 255, 255}, {1, 1, 1, 1, 1, 1, 1, 1}},
        {"eight masks", {200, 201, 202, 203, 204, 205, 206, 207}, {1, 2, 3, 4, 5, 6, 7, 8}},
        {"group numbers kept", {10, 10, 1, 0, 7, 7, 0, 3}, {10, 10, 1, 0, 7, 7, 0, 3}},
        {"none", {0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PresetRecord record{};
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            record.outputs[i].limiter[LIMITER_LINK_KEY] = c.keys[static_cast<size_t>(i)];
        // Copy of the record before renumbering, for the byte comparison at the end.
        const PresetRecord before = record;
        const int nChanged = RenumberLinkKeys(record);
        // The answer is zero exactly when no key changes.
        EXPECT_EQ(nChanged != 0, c.keys != c.expected);
        int nExpectedChanged = 0;
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            if (c.keys[static_cast<size_t>(i)] != c.expected[static_cast<size_t>(i)])
                nExpectedChanged |= 1 << i;
        EXPECT_EQ(nChanged, nExpectedChanged) << "the outputs whose key changed";
        std::vector<BYTE> keys;
        for (const OutputBlock& block : record.outputs)
            keys.push_back(block.limiter[LIMITER_LINK_KEY]);
        EXPECT_EQ(keys, c.expected);
        // Nothing but the link keys changes.
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            record.outputs[i].limiter[LIMITER_LINK_KEY] = c.keys[static_cast<size_t>(i)];
        EXPECT_EQ(std::memcmp(&record, &before, sizeof record), 0);
    }
}
