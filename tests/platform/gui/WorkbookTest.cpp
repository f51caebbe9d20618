// A workbook of any cell text reads back whole: text XML cannot hold is
// replaced where it stands, and every other cell keeps its own text.

#include "platform/gui/Workbook.h"
#include "support/FlatSpreadsheet.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(Workbook, IllFormedTextIsReplacedAndTheRestOfTheSheetReadsBack)
{
    // Without soffice the test is skipped, except when CI is set, where it fails so that a missing
    // tool cannot pass as a skip.
    if (!HaveProgram("soffice")) {
        if (std::getenv("CI"))
            FAIL() << "soffice is missing: scripts/install-deps.sh installs it";
        GTEST_SKIP() << "soffice is missing";
    }
    // The directory name carries the process id so concurrent runs stay apart, and it is emptied
    // first so output left by an earlier run is never read back.
    const fs::path dir = fs::path(::testing::TempDir()) / ("nerio-workbook-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);

    struct Case {
        const char* text;
        const char* readBack;
    };
    // Each case pairs a written text with what must read back. As the table shows, a cut sequence
    // becomes one '?', but two lone continuation bytes become two. Well-formed text, including the
    // last case, is kept as written.
    const Case cases[] = {
        {"plain", "plain"},
        {"bad\xFF" "byte", "bad?byte"},
        {"\xE5\x8F\x82\xE6\x95\xB0", "\xE5\x8F\x82\xE6\x95\xB0"},  // 参数
        {"cut \xE4\xB8", "cut ?"},
        {"lone \x80\x80 continuations", "lone ?? continuations"},
        {"overlong \xC0\xAF slash", "overlong ? slash"},
        {"surrogate \xED\xA0\x80", "surrogate ?"},
        {"past \xF4\x90\x80\x80 the end", "past ? the end"},
        {"not XML \xEF\xBF\xBE \xEF\xBF\xBF", "not XML ? ?"},
        {"\xEF\xBF\xBD kept", "\xEF\xBF\xBD kept"},
    };
    std::vector<std::vector<CString>> rows = {{"Args", "CH1"}};
    std::vector<std::vector<std::string>> expected = {{"Args", "CH1"}};
    // Every text cell has an "after" cell beside it, so a replacement that spilled into its
    // neighbour would fail the row comparison.
    for (const Case& c : cases) {
        rows.push_back({c.text, "after"});
        expected.push_back({c.readBack, "after"});
    }

    const fs::path target = dir / "Rintu.xlsx";
    CString strError;
    ASSERT_TRUE(AfxWriteExcelSheet(target.c_str(), "Rintu", rows, strError)) << strError.GetString();
    // The written file is checked through soffice's conversion to a flat spreadsheet, not by
    // reading the xlsx back directly.
    ASSERT_TRUE(ConvertToFlatSpreadsheet(target, dir / "out", dir / "profile"));
    const std::vector<FlatSheet> sheets = ReadFlatSpreadsheet(FileBytes(dir / "out" / "Rintu.fods"));
    ASSERT_EQ(sheets.size(), 1u);
    EXPECT_EQ(sheets[0].name, "Rintu");
    // The row count is asserted before the loop so that sheets[0].rows is only indexed in range;
    // row 0 is the header row.
    ASSERT_EQ(sheets[0].rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(sheets[0].rows[r], expected[r]) << "row " << r;
    fs::remove_all(dir);
}

} // namespace
