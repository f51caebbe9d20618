// The parameter list exported to an Excel workbook: LibreOffice reads the
// sheet back with every cell a string as the list held it; an existing file
// is replaced only by a complete workbook and a new name is taken, a
// failure is reported and leaves the old file as it was; nothing is asked
// outside the work modes.

#include "GridTestKit.h"

#include "grid/DataViewDlg.h"
#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "platform/gui/App.h"
#include "platform/gui/ShellServices.h"
#include "support/FileSizeLimit.h"
#include "support/FlatSpreadsheet.h"
#include "support/MessageBoxRecorder.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {


// Each process gets its own empty folder, also used as the start folder. The file chooser records
// every request and answers with m_answer, which is the target path unless a test changes it.
class DataViewExport : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        RegisterReportResources();
        m_dir = fs::path(::testing::TempDir()) / ("nerio-export-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
        // The start folder is copied in with truncation to the buffer size.
        std::snprintf(g_szStartDir, sizeof(g_szStartDir), "%s", m_dir.c_str());
        m_target = m_dir / "Rintu.xlsx";
        AfxSetFileDialogChooser([this](BOOL bOpen, const CString& initial, const CString& filter) {
            m_asked.push_back({bOpen, std::string(initial), std::string(filter)});
            return m_answer;
        });
        m_answer = m_target.c_str();
    }
    void TearDown() override
    {
        AfxSetFileDialogChooser(nullptr);
        if (::IsWindow(m_dlg.m_hWnd))
            m_dlg.DestroyWindow();
        fs::remove_all(m_dir);
        GridTest::TearDown();
    }
    void OpenFilled(int nLanguage)
    {
        g_nLanguage = nLanguage;
        ASSERT_TRUE(m_dlg.Create(IDD_DATA_VIEW, nullptr));
        m_dlg.m_pKtvData = &m_data;
        m_dlg.FillParameterList();
    }
    void ClickExport()
    {
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DATA_EXPORT, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_dlg.m_btnExport.m_hWnd));
    }
    // Sorted, so the comparison does not depend on directory order.
    std::vector<std::string> FolderNames() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(m_dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    struct Asked {
        BOOL bOpen;
        std::string initial;
        std::string filter;
    };
    // Records every message box the export shows.
    CMessageBoxRecorder m_app;
    CDataViewDlg m_dlg;
    CKTV_Data m_data;
    fs::path m_dir;
    fs::path m_target;
    CString m_answer;
    std::vector<Asked> m_asked;
};

TEST_F(DataViewExport, LibreOfficeReadsEveryCellBackAsTheStringTheListHeld)
{
    if (!HaveProgram("soffice")) {
        // A missing soffice fails the test under CI and only skips it elsewhere.
        if (std::getenv("CI"))
            FAIL() << "soffice is missing: scripts/install-deps.sh installs it";
        GTEST_SKIP() << "soffice is missing";
    }
    OpenFilled(1);
    CListCtrl& list = m_dlg.m_list;
    // Quotes, commas, semicolons, brackets and the digits "12" check that each cell is written as
    // the very string the list held.
    list.SetItemText(5, 1, "O'Brien's 'EQ'");
    list.SetItemText(5, 2, "12");
    list.SetItemText(5, 3, "a, b; \"c\" [d]");
    // An older file is placed at the target first, so the export must replace it.
    std::ofstream(m_target) << "an older file";
    ClickExport();
    ASSERT_EQ(m_asked.size(), 1u);
    EXPECT_FALSE(m_asked[0].bOpen);
    // The name offered is always the start folder's MusicFile/Rintu.
    EXPECT_EQ(m_asked[0].initial, m_dir.string() + "/MusicFile/Rintu");
    EXPECT_NE(m_asked[0].filter.find("*.xlsx"), std::string::npos);
    EXPECT_TRUE(m_app.m_boxes.empty());
    // An xlsx workbook is a zip archive, which starts with "PK".
    EXPECT_EQ(FileBytes(m_target).substr(0, 2), "PK") << "the older file replaced by a workbook";

    // A private profile, so the conversion neither needs nor touches one.
    const fs::path out = m_dir / "out";
    // The workbook is converted to a flat spreadsheet in the out folder, then read back as sheets.
    ASSERT_TRUE(ConvertToFlatSpreadsheet(m_target, out, m_dir / "profile"));
    const std::vector<FlatSheet> sheets = ReadFlatSpreadsheet(FileBytes(out / "Rintu.fods"));
    ASSERT_EQ(sheets.size(), 1u);
    const FlatSheet& sheet = sheets[0];
    EXPECT_EQ(sheet.name, "Rintu");
    EXPECT_TRUE(sheet.bAllStrings) << "every cell a string, \"12\" too";

    // Expected rows are the column titles followed by each list row. Trailing empty cells and rows
    // are trimmed because the sheet rows are compared in that form.
    std::vector<std::vector<std::string>> expected(1);
    const int nCols = list.GetHeaderCtrl()->GetItemCount();
    for (int col = 0; col < nCols; ++col)
        expected[0].push_back(std::string(m_dlg.m_strColTitle[col]));
    for (int row = 0; row < list.GetItemCount(); ++row) {
        std::vector<std::string>& cells = expected.emplace_back();
        for (int col = 0; col < nCols; ++col)
            cells.push_back(std::string(list.GetItemText(row, col)));
    }
    for (auto& row : expected)
        while (!row.empty() && row.back().empty())
            row.pop_back();
    while (!expected.empty() && expected.back().empty())
        expected.pop_back();
    // Row 0 of expected is the header, so list row 5 appears as expected[6] and list row 84 as
    // expected[85].
    ASSERT_EQ(expected[0][0], "参数");
    ASSERT_EQ(expected[6][1], "O'Brien's 'EQ'");
    ASSERT_EQ(expected[85][0], "相  位");
    ASSERT_EQ(sheet.rows.size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r)
        EXPECT_EQ(sheet.rows[r], expected[r]) << "row " << r;
}

TEST_F(DataViewExport, AnExistingFileIsReplacedOnlyByACompleteWorkbook)
{
    OpenFilled(0);
    struct Case {
        const char* name;
        rlim_t nDiskBytes;
        enum { NONE, OLD_FILE, FOLDER } before;
        bool bWritten;
    } cases[] = {
        {"a full disk", 2000, Case::OLD_FILE, false},
        {"a folder in the way", RLIM_INFINITY, Case::FOLDER, false},
        {"a complete workbook", RLIM_INFINITY, Case::OLD_FILE, true},
        {"a new name", RLIM_INFINITY, Case::NONE, true},
        {"a name of the longest length", RLIM_INFINITY, Case::OLD_FILE, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case's target is removed. For the long case the target becomes 250 letters
        // plus ".xlsx", 255 characters.
        fs::remove_all(m_target);
        if (c.name == std::string("a name of the longest length")) {
            m_target = m_dir / (std::string(250, 'n') + ".xlsx");
            m_answer = m_target.c_str();
        }
        if (c.before == Case::FOLDER)
            fs::create_directory(m_target);
        else if (c.before == Case::OLD_FILE)
            std::ofstream(m_target) << "an older file";
        m_app.Clear();
        {
            // The limit is scoped, so it is lifted before the checks run.
            CFileSizeLimit disk(c.nDiskBytes);
            ASSERT_TRUE(disk.IsSet());
            ClickExport();
        }
        // Only the target remains in the folder, whether the export worked or failed.
        EXPECT_EQ(FolderNames(), std::vector<std::string>{m_target.filename().string()}) << "no temporary file left";
        if (c.bWritten) {
            EXPECT_EQ(FileBytes(m_target).substr(0, 2), "PK");
            EXPECT_GT(fs::file_size(m_target), 2000u);
            EXPECT_TRUE(m_app.m_boxes.empty());
            continue;
        }
        // On failure the folder or old file is left as it was, and exactly one box reports the
        // failure and names the target.
        if (c.before == Case::FOLDER)
            EXPECT_TRUE(fs::is_directory(m_target));
        else
            EXPECT_TRUE(FileBytes(m_target) == "an older file");
        ASSERT_EQ(m_app.m_boxes.size(), 1u);
        EXPECT_NE(m_app.m_boxes[0].find("Export failed"), std::string::npos) << m_app.m_boxes[0];
        EXPECT_NE(m_app.m_boxes[0].find(m_target.string()), std::string::npos) << m_app.m_boxes[0];
    }
}

TEST_F(DataViewExport, OnlyTheWorkModesAskAndEveryExportStartsFromTheSameName)
{
    OpenFilled(0);
    // An empty answer acts as a cancelled dialog.
    m_answer.Empty();
    for (int nMode : {0, 3})
        g_nWorkMode = nMode, ClickExport();
    EXPECT_TRUE(m_asked.empty());
    for (int nMode : {1, 2})
        g_nWorkMode = nMode, ClickExport();
    // Modes 1 and 2 each ask once, and both start from the same name.
    ASSERT_EQ(m_asked.size(), 2u);
    EXPECT_EQ(m_asked[0].initial, m_dir.string() + "/MusicFile/Rintu");
    EXPECT_EQ(m_asked[1].initial, m_asked[0].initial);
    EXPECT_EQ(FolderNames(), std::vector<std::string>{}) << "a cancelled dialog writes nothing";
    EXPECT_TRUE(m_app.m_boxes.empty());
}

} // namespace
