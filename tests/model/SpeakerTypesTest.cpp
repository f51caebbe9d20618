// Speaker-type combination rules, duplicates, pairs and position groups.

#include "model/SpeakerTypes.h"

#include "model/DataDefine.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{

// S and A are the table's own selected and available constants, so rows that check byte 0 can name
// them instead of writing a raw digit.
constexpr BYTE S = SPEAKER_SELECTED;
constexpr BYTE A = SPEAKER_AVAILABLE;

// Writes the listed types into consecutive output bytes starting at SPEAKER_TABLE_OUTPUTS, in list
// order. Outputs past the end of the list keep whatever they held. Values are cast to BYTE, so 200
// is stored as written.
void SetTypes(std::initializer_list<int> types)
{
    int k = 0;
    for (int t : types)
        g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + k++] = static_cast<BYTE>(t);
}

// States of types nFirst.. as a string of digits, easy to compare with a rule table.
std::string States(int nFirst, int nCount)
{
    // Each table byte is added to '0' and appended as one character, so "233131" means type nFirst
    // holds 2, the next holds 3, and so on.
    std::string s;
    for (int t = nFirst; t < nFirst + nCount; ++t)
        s += static_cast<char>('0' + g_speakerTypeTable[t]);
    return s;
}

// Joins the eight outputs read back through GetOutputSpeakerType into a comma list such as
// "3,9,0,0,0,0,22,0". It serves both as a trace label and for whole-row comparisons.
std::string OutputTypes()
{
    std::string s;
    for (int k = 0; k < 8; ++k)
        s += std::to_string(GetOutputSpeakerType(k)) + (k < 7 ? "," : "");
    return s;
}

// The table is global, so each test resets it first and does not depend on the tests run before
// it.
class SpeakerTypesTest : public ::testing::Test
{
protected:
    void SetUp() override { ResetSpeakerTypes(); }
};

TEST_F(SpeakerTypesTest, ResetMakesEveryStateAndTypeByteThree)
{
    // Zeroing the table first proves that ResetSpeakerTypes writes every byte and does not just
    // leave the starting contents alone.
    std::memset(g_speakerTypeTable, 0, sizeof(g_speakerTypeTable));
    ResetSpeakerTypes();
    for (int i = 0; i < SPEAKER_TABLE_SIZE; ++i)
        ASSERT_EQ(g_speakerTypeTable[i], 3) << i;
    // With every output byte at 3 the check reports 1, and once all eight outputs are set to 0 it
    // reports 0.
    EXPECT_EQ(AnyOutputTyped(), 1);
    SetTypes({0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(AnyOutputTyped(), 0);
}

TEST_F(SpeakerTypesTest, RecomputedFrontLayouts)
{
    // Each row gives the eight output types, the expected state digits of types 1..6 and 7..12,
    // and the expected byte 0.
    struct Case
    {
        std::initializer_list<int> types;
        const char* pszFrontLeft;   // states of 1..6
        const char* pszFrontRight;  // states of 7..12
        BYTE byNone;
    };
    const Case cases[] = {
        // Tweeters on both sides.
        {{1, 7, 0, 0, 0, 0, 0, 0}, "233131", "233131", S},
        // A left midrange-woofer shows as available on the right.
        {{5, 0, 0, 0, 0, 0, 0, 0}, "311121", "311131", S},
        // Tweeter and woofer leave the midrange free and block the combined parts.
        {{1, 3, 7, 9, 0, 0, 0, 0}, "232111", "232111", S},
        {{1, 2, 3, 7, 8, 9, 13, 16}, "222111", "222111", A},
    };
    for (const Case& c : cases)
    {
        // Each case resets first, because SetTypes only overwrites the outputs it lists and
        // RecomputeSpeakerTypes derives every state from the output bytes.
        ResetSpeakerTypes();
        SetTypes(c.types);
        RecomputeSpeakerTypes();
        SCOPED_TRACE(OutputTypes());
        EXPECT_EQ(States(1, 6), c.pszFrontLeft);
        EXPECT_EQ(States(7, 6), c.pszFrontRight);
        EXPECT_EQ(g_speakerTypeTable[0], c.byNone);
    }
}

TEST_F(SpeakerTypesTest, SelectionRowsOfTheFrontLeftSide)
{
    // Unlike the recompute test, these rows build the states step by step through
    // SelectSpeakerType(type, output).
    struct Case
    {
        int nSelectedBefore;  // a type already selected, 0 for none
        int nChosen;
        const char* pszLeft;
    };
    const Case cases[] = {
        {0, 1, "233131"},
        {5, 1, "211121"},   // with a mid-woofer the midrange and woofer are out
        {0, 2, "323111"},
        {0, 3, "332311"},
        {10, 3, "112311"},  // a mid-tweeter on the right blocks tweeter and midrange
        {0, 4, "113211"},
        {0, 5, "311121"},
        {0, 6, "111112"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.nSelectedBefore << " then " << c.nChosen);
        ResetSpeakerTypes();
        // The earlier type goes to output 0 and the chosen one to output 1. In the row {10, 3,
        // "112311"}, the right-side type 10 already blocks left types 1 and 2 before type 3 is
        // selected.
        if (c.nSelectedBefore)
            SelectSpeakerType(c.nSelectedBefore, 0);
        SelectSpeakerType(c.nChosen, 1);
        EXPECT_EQ(States(1, 6), c.pszLeft);
    }
}

TEST_F(SpeakerTypesTest, OtherPositionsUseTheThreeTypeRule)
{
    // Rear, centre and subwoofer use groups of three types each: 13..15, 16..18, 19..21 and
    // 22..24. Selecting the rear-left woofer turns its group into "321".
    SelectSpeakerType(SPEAKER_TYPE_REAR_LEFT_WOOFER, 0);
    EXPECT_EQ(States(13, 3), "321");
    EXPECT_EQ(States(16, 3), "331");  // mirrored, the selected woofer as available
    SelectSpeakerType(SPEAKER_TYPE_CENTER_FULL, 1);
    EXPECT_EQ(States(19, 3), "112");
    SelectSpeakerType(SPEAKER_TYPE_L_SUBWOOFER, 2);
    SelectSpeakerType(SPEAKER_TYPE_R_SUBWOOFER, 3);
    EXPECT_EQ(States(22, 3), "221");
    // Selections in the rear, centre and subwoofer groups must leave all twelve front bytes at
    // their reset value.
    EXPECT_EQ(States(1, 12), "333333333333");  // the front is untouched

    // Releasing recomputes the group from the selections that remain. The subwoofers go from "221"
    // to "321", because the right one on output 3 is still selected.
    ReleaseSpeakerType(SPEAKER_TYPE_L_SUBWOOFER, 2);
    EXPECT_EQ(States(22, 3), "321");  // the right one is still selected
    ReleaseSpeakerType(SPEAKER_TYPE_R_SUBWOOFER, 3);
    EXPECT_EQ(States(22, 3), "333");
    ReleaseSpeakerType(SPEAKER_TYPE_CENTER_FULL, 1);
    EXPECT_EQ(States(19, 3), "333");
    ReleaseSpeakerType(SPEAKER_TYPE_REAR_LEFT_WOOFER, 0);
    EXPECT_EQ(States(13, 6), "333333");
}

TEST_F(SpeakerTypesTest, ReleasingFrontTypesFreesWhatTheyBlocked)
{
    SelectSpeakerType(SPEAKER_TYPE_FRONT_LEFT_TWEETER, 0);
    SelectSpeakerType(SPEAKER_TYPE_FRONT_LEFT_WOOFER, 1);
    // The tweeter and the woofer together give "232111", which is the same row the recompute test
    // expects for types {1, 3, 7, 9}.
    ASSERT_EQ(States(1, 6), "232111");
    ReleaseSpeakerType(SPEAKER_TYPE_FRONT_LEFT_WOOFER, 1);
    // The mid-woofer comes back, the full range stays out while the tweeter is on.
    EXPECT_EQ(States(1, 6), "233131");
    ReleaseSpeakerType(SPEAKER_TYPE_FRONT_LEFT_TWEETER, 0);
    EXPECT_EQ(States(1, 6), "333333");
    EXPECT_EQ(States(7, 6), "333333");
}

TEST_F(SpeakerTypesTest, ReleasingOneFullRangeKeepsTheOtherSideBlocked)
{
    // With both full-range types selected, each side shows "111112", since each full-range type
    // blocks all five part types on its own side.
    SelectSpeakerType(SPEAKER_TYPE_FRONT_LEFT_FULL, 0);
    SelectSpeakerType(SPEAKER_TYPE_FRONT_RIGHT_FULL, 1);
    ASSERT_EQ(States(1, 12), "111112111112");
    ReleaseSpeakerType(SPEAKER_TYPE_FRONT_LEFT_FULL, 0);
    // Releasing the left full range only changes its own byte, to 3. The other left parts stay at
    // 1 because the right full range is still selected.
    EXPECT_EQ(States(1, 6), "111113");
    ReleaseSpeakerType(SPEAKER_TYPE_FRONT_RIGHT_FULL, 1);
    EXPECT_EQ(States(1, 12), "333333333333");
}

// For SPEAKER_TYPE_NULL, the release sets byte 0 from the other outputs. It becomes A when output
// 0 is the only untyped output, and S when output 1 is also 0.
TEST_F(SpeakerTypesTest, ReleasingNoTypeLooksAtTheOtherOutputs)
{
    SetTypes({0, 3, 3, 3, 3, 3, 3, 3});
    ReleaseSpeakerType(SPEAKER_TYPE_NULL, 0);
    EXPECT_EQ(g_speakerTypeTable[0], A);
    SetTypes({0, 0, 3, 3, 3, 3, 3, 3});
    ReleaseSpeakerType(SPEAKER_TYPE_NULL, 0);
    EXPECT_EQ(g_speakerTypeTable[0], S);
}

TEST_F(SpeakerTypesTest, TypesAboveTheCatalogueAreSkipped)
{
    // 25 and 200 lie above type 24, so the recompute leaves all 24 states at their reset value.
    SetTypes({25, 200, 0, 0, 0, 0, 0, 0});
    RecomputeSpeakerTypes();
    EXPECT_EQ(States(1, 24), std::string(24, '3'));
    EXPECT_EQ(GetTwinType(200), -1);
    // Output index 8 is past the eight outputs, so the lookup gives 0. Type 25 has no short name,
    // so it gives nullptr. The BOOL argument selects the English or the Chinese name.
    EXPECT_EQ(GetOutputSpeakerType(8), 0);
    EXPECT_EQ(SpeakerTypeShortName(25, FALSE), nullptr);
    EXPECT_STREQ(SpeakerTypeShortName(4, FALSE), "FL-M && T");
    EXPECT_STREQ(SpeakerTypeShortName(24, TRUE), "超低频");
}

TEST_F(SpeakerTypesTest, DuplicatesKeepTheFirstOutput)
{
    // Type 3 is on outputs 0, 2 and 3, type 9 on 1 and 5, and type 22 on 6 and 7. Only the first
    // output of each keeps its type, which gives "3,9,0,0,0,0,22,0".
    SetTypes({3, 9, 3, 3, 0, 9, 22, 22});
    // The call returns 1 when it cleared something. A second call on the cleaned outputs returns
    // 0.
    EXPECT_EQ(RemoveDuplicateSpeakerTypes(), 1);
    EXPECT_EQ(OutputTypes(), "3,9,0,0,0,0,22,0");
    EXPECT_EQ(RemoveDuplicateSpeakerTypes(), 0);
}

TEST_F(SpeakerTypesTest, OutputMapIsCleanedWhenLoaded)
{
    const BYTE map[8] = {1, 7, 1, 0, 22, 23, 0, 200};
    std::memcpy(g_outputMap, map, sizeof(map));
    // LoadSpeakerTypesFromMap rewrites g_outputMap in place before loading it. The return value of
    // 1 shows that the map was changed.
    EXPECT_EQ(LoadSpeakerTypesFromMap(), 1);
    // The duplicate 1 goes, and so does 200, which is no speaker type.
    const BYTE cleaned[8] = {1, 7, 0, 0, 22, 23, 0, 0};
    EXPECT_EQ(0, std::memcmp(g_outputMap, cleaned, 8));
    EXPECT_EQ(OutputTypes(), "1,7,0,0,22,23,0,0");
    // The loaded types then drive the states: the front tweeters give "233131", and subwoofer
    // types 22 and 23 give "221".
    EXPECT_EQ(States(1, 6), "233131");
    EXPECT_EQ(States(22, 3), "221");

    const BYTE clean[8] = {2, 8, 0, 0, 0, 0, 0, 0};
    std::memcpy(g_outputMap, clean, sizeof(clean));
    // A map with no duplicates and no invalid types loads with a return of 0, and its bytes stay
    // as they were.
    EXPECT_EQ(LoadSpeakerTypesFromMap(), 0);
    EXPECT_EQ(0, std::memcmp(g_outputMap, clean, 8));
}

TEST_F(SpeakerTypesTest, TypesAboveTwentyFourAloneAreCleanedToo)
{
    // 25 and 255 are each cleared even with no duplicate present, while 24, the highest catalogue
    // type, is kept.
    const BYTE map[8] = {25, 2, 255, 0, 0, 0, 0, 24};
    std::memcpy(g_outputMap, map, sizeof(map));
    EXPECT_EQ(LoadSpeakerTypesFromMap(), 1);
    EXPECT_EQ(OutputTypes(), "0,2,0,0,0,0,0,24");
}

TEST_F(SpeakerTypesTest, PairsAreTwinsFoundInOutputOrder)
{
    // Types 1 and 7 are twins. FindSpeakerPairsLeftFirst puts output 2 (type 1) in nLeft and
    // output 0 (type 7) in nRight of table 1, and marks the next entry invalid.
    SetTypes({7, 0, 1, 0, 0, 0, 0, 0});
    EXPECT_EQ(FindSpeakerPairsLeftFirst(), 1);
    EXPECT_EQ(g_speakerPairs[1][0].nLeft, 2);
    EXPECT_EQ(g_speakerPairs[1][0].nRight, 0);
    EXPECT_EQ(g_speakerPairs[1][0].bValid, 1);
    EXPECT_EQ(g_speakerPairs[1][1].bValid, 0);

    EXPECT_EQ(FindSpeakerPairs(), 1);
    EXPECT_EQ(g_speakerPairs[0][0].nLeft, 0);  // the first table keeps output order
    EXPECT_EQ(g_speakerPairs[0][0].nRight, 2);

    // No listed type has its twin on another output, so the call returns 0 and the first entry of
    // table 1 is invalid.
    SetTypes({19, 24, 6, 0, 21, 20, 0, 0});  // no type with a twin partner here
    EXPECT_EQ(FindSpeakerPairsLeftFirst(), 0);
    EXPECT_EQ(g_speakerPairs[1][0].bValid, 0);

    SetTypes({1, 7, 2, 8, 3, 9, 22, 23});
    EXPECT_EQ(FindSpeakerPairs(), 1);
    // The four twin pairs fill table 0 in output order, so entry 3 is the subwoofer pair on
    // outputs 6 and 7.
    EXPECT_EQ(g_speakerPairs[0][3].nLeft, 6);
    EXPECT_EQ(g_speakerPairs[0][3].nRight, 7);
    EXPECT_EQ(GetSpeakerSide(1), 1);
    EXPECT_EQ(GetSpeakerSide(6), 0);
}

TEST_F(SpeakerTypesTest, SamePositionPartByTheFirstOutputsType)
{
    // The result depends on the type of the first output given. Outputs 0 and 1 (types 1 and 5)
    // are both front-left parts, and outputs 3 and 4 (types 13 and 14) are both rear-left parts.
    SetTypes({1, 5, 7, 13, 14, 19, 6, 16});
    EXPECT_EQ(IsSamePositionPart(0, 1), 1);
    EXPECT_EQ(IsSamePositionPart(0, 2), 0);  // other side
    EXPECT_EQ(IsSamePositionPart(3, 4), 1);
    EXPECT_EQ(IsSamePositionPart(3, 7), 0);
    EXPECT_EQ(IsSamePositionPart(6, 0), 0);  // full range has no part group
}

TEST_F(SpeakerTypesTest, GroupIndexIsBuiltFromTheTypeBytes)
{
    // In each row, a value of -1 means Build found no group of that kind in the output types.
    struct Case
    {
        std::initializer_list<int> types;
        int nFrontLeftState;
        int nFrontLeftKind;
        int nFrontRightKind;
        int nRearLeftState;
        int nSubState;
    };
    const Case cases[] = {
        {{1, 2, 7, 8, 13, 14, 22, 23}, 0, 1, 1, 0, 0},
        {{1, 3, 9, 7, 0, 0, 0, 0}, 0, 2, 2, -1, -1},
        {{2, 5, 8, 0, 0, 0, 0, 0}, 0, 3, -1, -1, -1},
        {{1, 2, 3, 7, 8, 9, 0, 0}, 0, 4, 4, -1, -1},
        {{1, 2, 3, 4, 0, 0, 0, 0}, -1, -1, -1, -1, -1},  // four drivers are no group
        {{6, 12, 15, 18, 21, 24, 0, 0}, -1, -1, -1, -1, -1},
    };
    for (const Case& c : cases)
    {
        SetTypes(c.types);
        SCOPED_TRACE(OutputTypes());
        g_speakerGroups.Build();
        EXPECT_EQ(g_speakerGroups.m_nFrontLeftState, c.nFrontLeftState);
        EXPECT_EQ(g_speakerGroups.m_nFrontLeftKind, c.nFrontLeftKind);
        EXPECT_EQ(g_speakerGroups.m_nFrontRightKind, c.nFrontRightKind);
        EXPECT_EQ(g_speakerGroups.m_nRearLeftState, c.nRearLeftState);
        EXPECT_EQ(g_speakerGroups.m_nSubState, c.nSubState);
    }

    // Type 19 is on output 1 and type 20 on output 3, while front-left types 3 and 1 are on
    // outputs 2 and 4.
    SetTypes({0, 19, 3, 20, 1, 0, 0, 0});
    g_speakerGroups.m_nCentreState = 1;  // linked by a page; a rebuild unlinks
    bool bHidden = false;
    // Build takes a callback. Here it runs because the linked centre state is set back to 0.
    g_speakerGroups.Build([&bHidden] { bHidden = true; });
    EXPECT_TRUE(bHidden);
    EXPECT_EQ(g_speakerGroups.m_nCentreState, 0);
    // m_nCentreOutputs has ten entries. It holds each centre output's number at that output's own
    // index (1 and 3) and -1 everywhere else.
    const int centre[10] = {-1, 1, -1, 3, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(0, std::memcmp(g_speakerGroups.m_nCentreOutputs, centre, sizeof(centre)));
    EXPECT_EQ(g_speakerGroups.m_nFrontLeftTypes[0], 3);  // output order
    EXPECT_EQ(g_speakerGroups.m_nFrontLeftTypes[1], 1);
    EXPECT_EQ(g_speakerGroups.m_nFrontLeftTypes[2], -1);
    // Types 3 and 1 give kind 2, the same kind as the {1, 3, 9, 7} row above.
    EXPECT_EQ(g_speakerGroups.m_nFrontLeftKind, 2);
}

}  // namespace
