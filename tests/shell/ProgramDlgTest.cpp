// The device preset slot dialog without a unit: its grid and texts in the
// three languages, the keys it keeps from closing it, the name checks of a
// save, the delete question, the preset menu's device items and the name
// a click and Ctrl+C copy.

#include "ProgramDlgProbe.h"
#include "QtInput.h"
#include "ShellTestApp.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "platform/core/CodePage.h"
#include "shell/DisplayDlg.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/ProgramDlg.h"
#include "shell/SaveDlg.h"
#include "shell/ShellResources.h"

#include <gtest/gtest.h>

#include <QClipboard>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Writes a name into the 1-based slot's stored record, so slot 1 is g_storedRecords[0]. The whole
// PRESET_NAME_LEN buffer is zeroed first, so a shorter name leaves no tail of the previous one.
// The copy then adds no terminator of its own, and callers pass names shorter than PRESET_NAME_LEN
// so that a zeroed byte still ends the name.
void SetStoredName(int nSlot, const char* pszName)
{
    std::memset(g_storedRecords[nSlot - 1].szName, 0, PRESET_NAME_LEN);
    std::memcpy(g_storedRecords[nSlot - 1].szName, pszName, std::strlen(pszName));
}

// Reads a window's caption or control text and turns it into std::string, so gtest can compare it
// with a literal and print both sides when they differ.
std::string Text(const CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return std::string(str);
}

class ProgramDlgTest : public ::testing::Test {
protected:
    // Creates the shared fonts and the dialog brush only when they are missing, because they are
    // globals that outlive a single test. Every stored slot is then renamed "Slot n" and the
    // device is marked as unconnected, so each test starts from the same names and with no link.
    void SetUp() override
    {
        AfxEnsureGuiApplication();
        SetGuiThread();
        TestApp();
        RegisterShellResources();
        if (!g_fontArial16.GetSafeHandle())
            CreateSharedFonts();
        if (!g_brushDialog.GetSafeHandle())
            g_brushDialog.CreateSolidBrush(DIALOG_BACK_COLOR);
        for (int n = 1; n <= NUM_STORED_PRESETS; ++n) {
            CString name;
            name.Format("Slot %d", n);
            SetStoredName(n, name);
        }
        // With no link, any step that needs the unit does nothing, which the delete-key test
        // relies on when its Yes answer still leaves the name in place.
        g_bDeviceConnected = 0;
    }
    // Destroys the dialog only if its window still exists, since a test may already have closed
    // it. It clears g_pProgramDlg, which points at the open dialog, so later tests do not see a
    // stale pointer, and pumps messages so that destruction finishes before the next test starts.
    void TearDown() override
    {
        if (::IsWindow(m_dlg.m_hWnd))
            m_dlg.DestroyWindow();
        g_pProgramDlg = nullptr;
        g_bDeviceConnected = 0;
        AfxPumpMessages();
    }
    // The mode is set before Create because the title and the action button text come from it when
    // the window is built, as the texts test shows without ever showing the dialog.
    void Open(int nMode)
    {
        m_dlg.m_nMode = nMode;
        ASSERT_TRUE(m_dlg.Create(IDD_PROGRAM, nullptr));
        m_dlg.ShowWindow(SW_SHOW);
        AfxPumpMessages();
    }
    void Key(CWnd& wnd, UINT vk)
    {
        // Sends the key straight to the control's window procedure, with a repeat count of one in
        // lParam. It then pumps messages so that anything the handler posted has run before the
        // test checks the result.
        MSG msg{wnd.m_hWnd, WM_KEYDOWN, vk, 1, 0, {0, 0}};
        ::DispatchMessage(&msg);
        AfxPumpMessages();
    }
    CProbeProgramDlg m_dlg;
};

// Seven rows are the fixed header row plus six slots. Two columns are the fixed number column plus
// the name column.
TEST_F(ProgramDlgTest, TheGridShowsTheSixSlotsAtOnce)
{
    Open(PROGRAM_MODE_LOAD);
    CComboGridCtrl& grid = m_dlg.m_grid;
    EXPECT_EQ(grid.GetRowCount(), 7);
    EXPECT_EQ(grid.GetColumnCount(), 2);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetColumnWidth(1), 262);
    EXPECT_EQ(grid.GetGridColor(), static_cast<COLORREF>(0xFF9933));
    EXPECT_FALSE(grid.IsEditable());
    // Names are centred on a single line and shortened with an ellipsis when they do not fit.
    EXPECT_EQ(grid.GetItemFormat(3, 1), static_cast<UINT>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS));
    for (int n = 1; n <= 6; ++n) {
        EXPECT_EQ(std::string(grid.GetItemText(n, 0)), std::to_string(n));
        EXPECT_EQ(std::string(grid.GetItemText(n, 1)), "Slot " + std::to_string(n));
    }
    // Focus starts on the first slot's name cell, which is row 1 because row 0 is the header.
    EXPECT_EQ(grid.GetFocusCell(), CCellID(1, 1));
    EXPECT_EQ(g_pProgramDlg, &m_dlg);

    CRect client;
    grid.GetClientRect(&client);

    // The sixth row's bottom edge within the client area and no scroll styles together mean all
    // six slots are visible without scrolling.
    CRect last;
    ASSERT_TRUE(grid.GetCellRect(6, 1, &last));
    EXPECT_LE(last.bottom, client.bottom) << "the sixth slot wholly in view";
    EXPECT_FALSE(grid.GetStyle() & (WS_VSCROLL | WS_HSCROLL)) << "no scroll bar";
}

// Modes 0, 1 and 2 give the load, save and delete texts. The two German delete cases differ only
// in the locale and expect different strings, so the German texts depend on g_nSystemLcid as well
// as g_nLanguage.
TEST_F(ProgramDlgTest, TextsFollowTheLanguageModeAndLocale)
{
    struct Case {
        int nLanguage;
        int nLcid;
        int nMode;
        const char* title;
        const char* action;
        const char* name;
        const char* cancel;
    } cases[] = {
        {1, 0x0804, 0, "加载 机器预置场景", "加载", "场景名", "退出"},
        {1, 0x0804, 2, "删除 机器预置场景", "删除", "场景名", "退出"},
        {0, 0x0409, 0, "Load saved Sound Setup from DSP", "Load", "Sound-Setup File", "Quit"},
        {0, 0x0409, 1, "Choose Sound-Setup Name", "Save", "Sound-Setup File", "Quit"},
        {2, 0x0409, 0, "Gespeichertes DSP Sound Setup laden", "Laden", "Sound-Setup Datei", "Abbrechen"},
        {2, 0x0409, 2, "Sound Setup auf Gerät löschen", "Löschen", "Sound-Setup Datei", "Abbrechen"},
        {2, 0x0407, 1, "Sound Setup auf Gerät speichern", "Speichern", "Sound-Setup Datei", "Abbrechen"},
        {2, 0x0804, 2, "Sound Setup auf Gerāt lǒschen", "Lǒschen", "Sound-Setup Datei", "Abbrechen"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nLanguage) + " " + std::to_string(c.nMode) + " " + std::to_string(c.nLcid));
        g_nLanguage = c.nLanguage;
        g_nSystemLcid = c.nLcid;
        // A fresh dialog is created for each case and never shown, because its texts are fixed at
        // creation.
        CProbeProgramDlg dlg;
        dlg.m_nMode = c.nMode;
        ASSERT_TRUE(dlg.Create(IDD_PROGRAM, nullptr));
        EXPECT_EQ(Text(dlg), c.title);
        EXPECT_EQ(Text(dlg.m_btnAction), c.action);
        EXPECT_EQ(Text(dlg.m_btnCancel), c.cancel);
        EXPECT_EQ(std::string(dlg.m_grid.GetItemText(0, 1)), c.name);
        // The number column's header has its own Chinese text in language 1 and is "No." in the
        // other two languages.
        EXPECT_EQ(std::string(dlg.m_grid.GetItemText(0, 0)), c.nLanguage == 1 ? "序号" : "No.");
        dlg.DestroyWindow();
    }
}

// The mode is set to the language number, so the three pictures also cover the load, save and
// delete modes. Each picture is taken with row 3 focused and selected, and the test checks only
// that rendering succeeds.
TEST_F(ProgramDlgTest, TheDialogRendersInEveryLanguage)
{
    const std::string out = PictureDir();
    for (int nLanguage : {0, 1, 2}) {
        g_nLanguage = nLanguage;
        CProbeProgramDlg dlg;
        dlg.m_nMode = nLanguage;
        ASSERT_TRUE(dlg.Create(IDD_PROGRAM, nullptr));
        dlg.ShowWindow(SW_SHOW);
        dlg.m_grid.SetFocusCell(3, 1);
        dlg.m_grid.SetSelectedRange(3, 1, 3, 1);
        AfxPumpMessages();
        dlg.UpdateWindow();
        const std::string png = out + "/slot-dialog-" + std::to_string(nLanguage) + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str())) << png;
        dlg.DestroyWindow();
    }
}

// Both keys are sent to the grid and to the action button, and the dialog must still be visible
// after each. Only the Cancel command, which carries the button's handle as a real click does,
// hides it.
TEST_F(ProgramDlgTest, EnterAndEscapeNeverCloseIt)
{
    Open(PROGRAM_MODE_LOAD);
    for (UINT vk : {VK_RETURN, VK_ESCAPE}) {
        Key(m_dlg.m_grid, vk);
        Key(m_dlg.m_btnAction, vk);
        EXPECT_TRUE(m_dlg.IsWindowVisible()) << vk;
    }
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(m_dlg.m_btnCancel.m_hWnd));
    EXPECT_FALSE(m_dlg.IsWindowVisible()) << "its Cancel button closes it";
}

TEST_F(ProgramDlgTest, SaveRefusesEmptyBlankAndTakenNamesAndKeepsBlanksAtTheEnds)
{
    // Slot 5 is renamed after the dialog opens, so the duplicate check must read the stored
    // records and not the grid's text.
    Open(PROGRAM_MODE_SAVE);
    SetStoredName(5, "Bass");
    struct Case {
        int nRow;
        const char* name;
        const char* refusal;
    } cases[] = {
        {2, "", "The machine preset name can not be empty!"},
        {2, "             ", "The machine preset name can not be all spaces!"},
        {2, "Bass", "Have been the same machine preset name!"},
        {5, "Bass", nullptr},
        {3, " Bass ", nullptr},
    };
    // A name is refused when it is empty or all spaces, or when it equals another slot's name.
    // "Bass" into row 5 matches only that slot's own name and is accepted. " Bass " is accepted
    // and kept with its blanks.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " into " + std::to_string(c.nRow));
        // The record is copied before the attempt so that a refusal can be checked byte for byte
        // across the whole PresetRecord, not just the name.
        const PresetRecord before = g_storedRecords[c.nRow - 1];
        m_dlg.m_refusals.clear();
        m_dlg.m_strNameAnswer = c.name;
        m_dlg.m_grid.SetFocusCell(c.nRow, 1);
        m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROGRAM_ACTION, BN_CLICKED),
                          reinterpret_cast<LPARAM>(m_dlg.m_btnAction.m_hWnd));
        // The name is asked for before any check, so even a refused case records its row in
        // m_nameSlots.
        ASSERT_FALSE(m_dlg.m_nameSlots.empty());
        EXPECT_EQ(m_dlg.m_nameSlots.back(), c.nRow);
        if (c.refusal) {
            ASSERT_EQ(m_dlg.m_refusals.size(), 1u);
            EXPECT_EQ(m_dlg.m_refusals[0].first, c.refusal);
            EXPECT_EQ(m_dlg.m_refusals[0].second, -3);
            EXPECT_EQ(std::memcmp(&before, &g_storedRecords[c.nRow - 1], sizeof(PresetRecord)), 0) << "nothing changed";
        } else {
            EXPECT_TRUE(m_dlg.m_refusals.empty());
            EXPECT_STREQ(g_storedRecords[c.nRow - 1].szName, c.name);
            // A save that is accepted also renames the live record and the grid cell.
            EXPECT_STREQ(g_liveRecord.szName, c.name);
            EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(c.nRow, 1)), c.name);
        }
    }
    // A cancelled name entry changes nothing.
    m_dlg.m_bNameOk = FALSE;
    m_dlg.m_grid.SetFocusCell(4, 1);
    m_dlg.OnOK();
    EXPECT_STREQ(g_storedRecords[3].szName, "Slot 4");
}

// The delete question's code differs by language: -3 for English, -2 for Chinese and -6 for
// German. The German case under the second locale asks in different words but refuses an empty
// name with the same text.
TEST_F(ProgramDlgTest, RefusalsAndTheDeleteQuestionSpeakTheLanguage)
{
    struct Case {
        int nLanguage;
        int nLcid;
        const char* question;
        const char* empty;
        int nCode;
    } cases[] = {
        {0, 0x0409, "Are you delete No.3 sound-Setup File?", "The machine preset name can not be empty!", -3},
        {1, 0x0804, "是否删除第3组场景?", "机器预置场景名不能为空!", -2},
        {2, 0x0409, "Möchten Sie die 3. Audiodatei löschen?",
         "Der Name der Maschinenvoreinstellung darf nicht leer sein!", -6},
        {2, 0x0804, "Ob No.3 Szenen gelǒscht werden sollen?",
         "Der Name der Maschinenvoreinstellung darf nicht leer sein!", -6},
    };
    // One dialog serves all the cases while the language changes between them, so the question and
    // refusal texts must be built at each call, not when the dialog is created.
    Open(PROGRAM_MODE_DELETE);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLanguage);
        g_nLanguage = c.nLanguage;
        g_nSystemLcid = c.nLcid;
        m_dlg.m_asked.clear();
        m_dlg.m_refusals.clear();
        // Setting m_nSlot directly bypasses the grid. Slot 3 shows up in the question as "No.3",
        // "第3组" or "3.".
        m_dlg.m_nSlot = 3;
        m_dlg.DeleteSlot();
        ASSERT_EQ(m_dlg.m_asked.size(), 1u);
        EXPECT_EQ(m_dlg.m_asked[0].first, c.question);
        EXPECT_EQ(m_dlg.m_asked[0].second, c.nCode);
        // With m_strName empty, SaveSlot must give the language's empty-name refusal.
        m_dlg.m_strName.Empty();
        m_dlg.SaveSlot();
        ASSERT_EQ(m_dlg.m_refusals.size(), 1u);
        EXPECT_EQ(m_dlg.m_refusals[0].first, c.empty);
    }
}

// The Delete key asks even in load mode. No keeps the name in the cell, and Yes without a link
// deletes nothing, in the stored record or in the grid.
TEST_F(ProgramDlgTest, DeleteKeyAsksAndShowsTheNameAgainUnlessDeleted)
{
    Open(PROGRAM_MODE_LOAD);
    m_dlg.m_grid.SetFocusCell(4, 1);
    m_dlg.m_grid.SetFocus();
    m_dlg.m_nAnswer = IDNO;
    Key(m_dlg.m_grid, VK_DELETE);
    ASSERT_EQ(m_dlg.m_asked.size(), 1u) << "in every mode";
    EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(4, 1)), "Slot 4") << "No keeps the name, shown again";

    m_dlg.m_nAnswer = IDYES;
    Key(m_dlg.m_grid, VK_DELETE);
    EXPECT_STREQ(g_storedRecords[3].szName, "Slot 4") << "without the link nothing is deleted";
    EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(4, 1)), "Slot 4");
}

// UM_PRESET_SLOT_DELETE takes its cell from m_cellDelete. Rows 0, 7 and -1 ask nothing, while row
// 6 asks even with a cell in the number column, so only the row is checked.
TEST_F(ProgramDlgTest, OnlyRowsOneToSixAreActedOn)
{
    Open(PROGRAM_MODE_DELETE);
    for (int nRow : {0, 7, -1}) {
        m_dlg.m_cellDelete = {nRow, 1};
        m_dlg.SendMessage(UM_PRESET_SLOT_DELETE);
    }
    EXPECT_TRUE(m_dlg.m_asked.empty());
    m_dlg.m_cellDelete = {6, 0};
    m_dlg.SendMessage(UM_PRESET_SLOT_DELETE);
    EXPECT_EQ(m_dlg.m_asked.size(), 1u);
}

// The menu chooser lists the item IDs and returns the save command as if the user had picked it.
// Even in load mode the menu holds all three commands, and the save asks a name for slot 2 and
// stores "Kick" with no link.
TEST_F(ProgramDlgTest, TheGridMenuOffersAllThreeCommandsInEveryMode)
{
    Open(PROGRAM_MODE_LOAD);
    m_dlg.m_strNameAnswer = "Kick";
    std::vector<UINT> shown;
    // The chooser replaces the interactive popup: its return value is the chosen command ID. It is
    // reset to nullptr afterwards so later tests get the normal menu back.
    AfxSetPopupMenuChooser([&](const CMenu& menu, CPoint) {
        for (UINT i = 0; i < menu.GetMenuItemCount(); ++i)
            shown.push_back(menu.GetMenuItemID(static_cast<int>(i)));
        return static_cast<UINT>(ID_GRID_PRESET_SAVE);
    });
    CRect cell;
    ASSERT_TRUE(m_dlg.m_grid.GetCellRect(2, 1, &cell));
    // The cell centre's client coordinates are packed into lParam, as a real right-button press
    // sends them.
    m_dlg.m_grid.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(cell.CenterPoint().x, cell.CenterPoint().y));
    AfxPumpMessages();
    AfxSetPopupMenuChooser(nullptr);
    EXPECT_EQ(shown, (std::vector<UINT>{ID_GRID_PRESET_LOAD, ID_GRID_PRESET_SAVE, ID_GRID_PRESET_DELETE}));
    EXPECT_EQ(m_dlg.m_nameSlots, std::vector<int>{2}) << "saving from the load mode";
    EXPECT_STREQ(g_storedRecords[1].szName, "Kick");
}

// A right-click on row 4's number cell, with the menu dismissed, still selects and focuses that
// row's name cell. The action button then loads row 4, Down moves both focus and selection to row
// 5, and Delete asks about No.5.
TEST_F(ProgramDlgTest, LoadDownAndDeleteActOnTheRowARightClickSelected)
{
    Open(PROGRAM_MODE_LOAD);
    CComboGridCtrl& grid = m_dlg.m_grid;
    CRect number;
    ASSERT_TRUE(grid.GetCellRect(4, 0, &number));
    AfxSetPopupMenuChooser([](const CMenu&, CPoint) { return 0u; });  // the menu dismissed
    QtClick(grid, number.CenterPoint(), Qt::RightButton);
    AfxPumpMessages();
    AfxSetPopupMenuChooser(nullptr);
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(4, 1, 4, 1)) << "the row shown selected";
    EXPECT_EQ(grid.GetFocusCell(), CCellID(4, 1));

    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PROGRAM_ACTION, BN_CLICKED),
                      reinterpret_cast<LPARAM>(m_dlg.m_btnAction.m_hWnd));
    EXPECT_EQ(m_dlg.m_cellLoad.row, 4) << "Load";

    grid.SetFocus();
    QtKey(grid, VK_DOWN);
    EXPECT_EQ(grid.GetFocusCell(), CCellID(5, 1)) << "Down";
    EXPECT_EQ(grid.GetSelectedCellRange(), CCellRange(5, 1, 5, 1));

    QtKey(grid, VK_DELETE);
    ASSERT_EQ(m_dlg.m_asked.size(), 1u) << "Delete";
    EXPECT_EQ(m_dlg.m_asked[0].first, "Are you delete No.5 sound-Setup File?");
}

// The name dialog for slot 2 opens with the stored name "Slot 2" from SetUp and limits input to 13
// characters. OnOK copies the edit text into m_strName unchanged, including its leading and
// trailing blanks.
TEST_F(ProgramDlgTest, TheNameEntryStartsFromTheStoredName)
{
    struct Case {
        int nLanguage;
        const char* label;
        const char* title;
        const char* ok;
    } cases[] = {
        {0, "No.2", "Please enter the preset name", "OK"},
        {1, "序号:2", "请输入场景名", "确定"},
        {2, "No.2", "Bitte geben Sie den voreingestellten Namen ein", "Anwenden"},
    };
    const std::string out = PictureDir();
    for (const Case& c : cases) {
        g_nLanguage = c.nLanguage;
        CSaveDlg dlg;
        dlg.m_nSlot = 2;
        ASSERT_TRUE(dlg.Create(IDD_SAVE_NAME, nullptr));
        EXPECT_EQ(Text(dlg.m_editName), "Slot 2");
        EXPECT_EQ(Text(dlg.m_stcSlot), c.label);
        EXPECT_EQ(Text(dlg), c.title);
        EXPECT_EQ(Text(dlg.m_btnOK), c.ok);
        EXPECT_EQ(dlg.m_editName.GetLimitText(), 13u);
        EXPECT_TRUE(dlg.m_editName.GetChineseInput());
        dlg.ShowWindow(SW_SHOW);
        dlg.UpdateWindow();
        const std::string png = out + "/slot-name-" + std::to_string(c.nLanguage) + ".png";
        EXPECT_TRUE(dlg.RenderToImageFile(png.c_str()));
        dlg.m_editName.SetWindowText(" Bass ");
        dlg.OnOK();
        EXPECT_EQ(std::string(dlg.m_strName), " Bass ");
        dlg.DestroyWindow();
    }
}

} // namespace

// The clipboard is cleared first so that earlier content cannot pass the check, and cleared again
// at the end so no later test sees "Slot 3".
TEST_F(ProgramDlgTest, AClickOnARowAndCtrlCPutTheSlotsNameOnTheClipboard)
{
    QGuiApplication::clipboard()->clear();
    Open(PROGRAM_MODE_LOAD);
    CRect rc;
    ASSERT_TRUE(m_dlg.m_grid.GetCellRect(3, 1, &rc));
    QtClick(m_dlg.m_grid, rc.CenterPoint());
    QtKey(m_dlg.m_grid, 'C', Qt::ControlModifier);
    AfxPumpMessages();
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "Slot 3");
    EXPECT_TRUE(m_dlg.IsWindowVisible());
    EXPECT_EQ(std::string(m_dlg.m_grid.GetItemText(3, 1)), "Slot 3") << "copied, not cut";
    QGuiApplication::clipboard()->clear();
}
