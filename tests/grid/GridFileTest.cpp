// The grid's comma-separated text files: what Save writes byte for byte,
// the grid Load rebuilds from it, and the failures reported in the file
// error box.

#include "GridTestKit.h"

#include "platform/core/Notice.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Each test uses one temporary file, removed in TearDown; recorded notices are cleared before and
// after, so a count covers only that test's reports.
class GridFile : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        TakeRecordedNotices();
        m_owner.CreateAt(420, 300);
        AttachGrid(m_grid, m_owner, CRect(0, 0, 400, 250));
        m_path = std::filesystem::path(::testing::TempDir()) / "nerio-grid-file.csv";
    }
    void TearDown() override
    {
        std::filesystem::remove(m_path);
        TakeRecordedNotices();
        GridTest::TearDown();
    }
    // Reads in binary so line endings are compared byte for byte.
    std::string FileText() const
    {
        std::ifstream in(m_path, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        return ss.str();
    }
    // Writes in binary so "\r\n" reaches the file unchanged.
    void WriteFile(const std::string& text) const
    {
        std::ofstream(m_path, std::ios::binary) << text;
    }
    CGridOwner m_owner;
    CTestGrid m_grid;
    std::filesystem::path m_path;
};

// Save writes every row once, fields joined by commas and each line ended by a line feed, an empty
// cell as nothing between commas; Load rebuilds 3 rows and 3 columns with the same texts, the
// header cells centred and the columns given a width.
TEST_F(GridFile, SaveWritesEachRowOnceAndLoadRebuildsTheSameCells)
{
    ShapeGrid(m_grid, 3, 3, 1, 1, 20, {40, 60, 60});
    m_grid.SetItemText(0, 0, "No.");
    m_grid.SetItemText(0, 1, "Name");
    m_grid.SetItemText(0, 2, "Gain");
    m_grid.SetItemText(1, 0, "1");
    m_grid.SetItemText(1, 1, "Bass");
    m_grid.SetItemText(1, 2, "");
    m_grid.SetItemText(2, 0, "2");
    m_grid.SetItemText(2, 1, "Hoch");
    m_grid.SetItemText(2, 2, "-3");
    ASSERT_TRUE(m_grid.Save(m_path.c_str()));
    EXPECT_EQ(FileText(), "No.,Name,Gain\n1,Bass,\n2,Hoch,-3\n");

    CTestGrid loaded;
    AttachGrid(loaded, m_owner, CRect(0, 0, 200, 100), 2725);
    ASSERT_TRUE(loaded.Load(m_path.c_str()));
    ASSERT_EQ(loaded.GetRowCount(), 3);
    ASSERT_EQ(loaded.GetColumnCount(), 3);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            EXPECT_EQ(loaded.GetItemText(r, c), m_grid.GetItemText(r, c)) << r << "," << c;
    EXPECT_EQ(loaded.GetItemFormat(0, 1), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    EXPECT_GT(loaded.GetColumnWidth(1), 0) << "columns sized to their texts";
}

// Load drops a CR before the LF, keeps a 3000-character line as one row, and with three columns
// drops the fourth field "three".
TEST_F(GridFile, LoadSplitsOnEveryCommaAndTakesALongLineAsOneRow)
{
    const std::string longText(3000, 'w');
    WriteFile("A,B,C\nr1,x,y\r\nr2,one,two,three\nr3," + longText + "\n");
    ASSERT_TRUE(m_grid.Load(m_path.c_str()));
    ASSERT_EQ(m_grid.GetRowCount(), 4);
    EXPECT_EQ(m_grid.GetItemText(1, 2), "y") << "a CR before the LF goes";
    EXPECT_EQ(m_grid.GetItemText(2, 1), "one");
    EXPECT_EQ(m_grid.GetItemText(2, 2), "two") << "fields past the last column are dropped";
    EXPECT_EQ(std::string(m_grid.GetItemText(3, 1)), longText);
    EXPECT_EQ(m_grid.GetItemText(3, 0), "r3");

    // Fields are written without quotes, so "a,b" loads back as "a" with "b" past the last of two
    // columns.
    ShapeGrid(m_grid, 2, 2, 1, 1, 20, {40, 60});
    for (auto [r, c, text] : {std::tuple{0, 0, "k"}, {0, 1, "v"}, {1, 0, "1"}, {1, 1, "a,b"}})
        m_grid.SetItemText(r, c, text);
    ASSERT_TRUE(m_grid.Save(m_path.c_str()));
    ASSERT_TRUE(m_grid.Load(m_path.c_str()));
    EXPECT_EQ(m_grid.GetItemText(1, 1), "a") << "unquoted: a comma splits the text";
}

// A missing file answers false, keeps the grid and reports once; a missing folder and a full
// device each report once.
TEST_F(GridFile, OpenAndWriteFailuresAreReportedAndAnswerFalse)
{
    ShapeGrid(m_grid, 2, 2, 1, 1, 20, {40, 60});
    EXPECT_FALSE(m_grid.Load((m_path.string() + ".missing").c_str()));
    EXPECT_EQ(m_grid.GetRowCount(), 2) << "the grid is kept when nothing opens";
    EXPECT_EQ(TakeRecordedNotices().size(), 1u);

    EXPECT_FALSE(m_grid.Save("/nonexistent-folder/grid.csv"));
    EXPECT_EQ(TakeRecordedNotices().size(), 1u);

    // /dev/full opens for writing but fails every write, so this checks the write failure rather
    // than the open failure.
    EXPECT_FALSE(m_grid.Save("/dev/full")) << "the disk is full";
    EXPECT_EQ(TakeRecordedNotices().size(), 1u);
}

} // namespace
