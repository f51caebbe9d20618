// Mixer-source availability by selected input and AUX mode.

#include "model/InputSourceTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{

// Copies the availability flags into a vector so a whole row is compared in one expectation.
std::vector<int> Available()
{
    return std::vector<int>(g_inputSourceTable.m_bAvailable, g_inputSourceTable.m_bAvailable + MIXER_SOURCE_COUNT);
}

// Init sets the source back to off whatever it held before, and loads row 0 of AUX mode 0.
TEST(InputSourceTableTest, InitStartsWithSourceOffAndTheFirstRow)
{
    g_inputSourceTable.m_nSource = 2;
    g_inputSourceTable.Init();
    EXPECT_EQ(g_inputSourceTable.m_nSource, MIXER_SOURCE_OFF);
    EXPECT_EQ(Available(), std::vector<int>({0, 1, 1, 1, 1, 1, 1}));
}

// SelectRow(row, table) loads that row's flags. It returns 1 and keeps the source when the source
// is available in the row; otherwise it returns 0 and sets the source to off.
TEST(InputSourceTableTest, SelectRowKeepsAnAvailableSourceAndFallsBackToOffOtherwise)
{
    struct Case
    {
        int nSource;
        int nRow;
        int nTable;
        int nResult;
        int nSourceAfter;
        std::vector<int> row;
    };
    const std::vector<Case> cases = {
        {MIXER_SOURCE_AUX3, 0, 0, 1, MIXER_SOURCE_AUX3, {0, 1, 1, 1, 1, 1, 1}},
        // AUX3 exists in no row of AUX mode 1.
        {MIXER_SOURCE_AUX3, 0, 1, 0, MIXER_SOURCE_OFF, {0, 1, 1, 1, 1, 0, 1}},
        {MIXER_SOURCE_HILEVEL, 1, 0, 0, MIXER_SOURCE_OFF, {1, 0, 1, 1, 0, 0, 1}},
        {MIXER_SOURCE_SPDIF, 3, 2, 1, MIXER_SOURCE_SPDIF, {1, 0, 0, 0, 0, 0, 1}},
        {MIXER_SOURCE_AUX2, 2, 1, 1, MIXER_SOURCE_AUX2, {1, 1, 0, 0, 1, 0, 1}},
        {MIXER_SOURCE_OFF, 5, 0, 1, MIXER_SOURCE_OFF, {1, 0, 1, 1, 1, 0, 1}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "row " << c.nRow << " table " << c.nTable);
        g_inputSourceTable.Init();
        g_inputSourceTable.m_nSource = c.nSource;
        EXPECT_EQ(g_inputSourceTable.SelectRow(c.nRow, c.nTable), c.nResult);
        EXPECT_EQ(g_inputSourceTable.m_nSource, c.nSourceAfter);
        EXPECT_EQ(Available(), c.row);
    }
}

// A row or table outside the tables leaves the loaded flags as they were and returns 0. It still
// clears AUX2 to off, because AUX2 is not available in the kept row. SPDIF then returns 1 against
// the same kept row.
TEST(InputSourceTableTest, RowOrTableOutsideTheTablesKeepsTheCurrentRow)
{
    g_inputSourceTable.Init();
    g_inputSourceTable.SelectRow(1, 0);  // Hi.Level: AUX2 not available
    const std::vector<int> current = Available();

    struct Case
    {
        int nRow;
        int nTable;
    };
    for (const Case& c : {Case{5, 1}, Case{4, 2}, Case{0, 3}, Case{-1, 0}, Case{255, 255}})
    {
        g_inputSourceTable.m_nSource = MIXER_SOURCE_AUX2;
        EXPECT_EQ(g_inputSourceTable.SelectRow(c.nRow, c.nTable), 0);
        EXPECT_EQ(Available(), current);
        EXPECT_EQ(g_inputSourceTable.m_nSource, MIXER_SOURCE_OFF);
    }
    g_inputSourceTable.m_nSource = MIXER_SOURCE_SPDIF;
    EXPECT_EQ(g_inputSourceTable.SelectRow(5, 1), 1);
}

}  // namespace
