// Dialog templates written as tables: what a row becomes, the soundness
// check, and a dialog built from such a table.

#include "GuiTestSupport.h"

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"

namespace {

// Each row is expected to gain WS_CHILD, and also WS_VISIBLE unless it carries ITEM_HIDDEN;
// ITEM_HIDDEN itself is stripped from the stored style.
TEST(DlgTemplateTable, RowsBecomeVisibleChildrenUnlessHidden)
{
    // DLG_POPUP is expected to expand to popup, caption, system menu, modal frame and set-font
    // styles, as checked below.
    AfxDlgTemplate t(DLG_POPUP, 200, 120, "Arial", 9, "Caption");
    // Items appends the rows in order, so they become items 0 to 2; a nullptr text is stored as an
    // empty string.
    t.Items({
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 10, 90, 50, 14},
        {"STATIC", "Off", 1001, SS_LEFT | ITEM_HIDDEN, 4, 4, 40, 8, WS_EX_STATICEDGE},
        {"COMBOBOX", nullptr, 1002, CBS_DROPDOWNLIST | WS_DISABLED, 60, 4, 60, 80},
    });
    // Item appends one row at a time, giving items 3 and 4 the IDs 1010 and 1011.
    for (int i = 0; i < 2; ++i)
        t.Item({"EDIT", "", 1010 + i, WS_BORDER, 4 + 30 * i, 30, 28, 12});
    // Strings finds its row by control ID, so this list lands on item 2, the combo box.
    t.Strings(1002, {"Main", "AUX", "High", "Bluetooth"});

    EXPECT_EQ(t.dwStyle, WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT);
    EXPECT_EQ(t.strCaption, "Caption");
    EXPECT_EQ(t.strFaceName, "Arial");
    EXPECT_EQ(t.wPointSize, 9);
    ASSERT_EQ(t.items.size(), 5u);
    EXPECT_EQ(t.items[0].dwStyle, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON);
    EXPECT_EQ(t.items[1].dwStyle, WS_CHILD | SS_LEFT) << "hidden: no WS_VISIBLE, and the marker bit is gone";
    EXPECT_EQ(t.items[1].dwExStyle, static_cast<DWORD>(WS_EX_STATICEDGE));
    EXPECT_EQ(t.items[2].dwStyle, WS_CHILD | WS_VISIBLE | WS_DISABLED | CBS_DROPDOWNLIST);
    EXPECT_EQ(t.items[2].strText, "");
    EXPECT_EQ(t.items[2].initStrings, (std::vector<CString>{"Main", "AUX", "High", "Bluetooth"}));
    EXPECT_EQ(t.items[4].nID, 1011);
    // Worked: item 4 has x = 4 + 30 × 1 = 34, y = 30, cx = 28 and cy = 12, so its right edge is 62
    // and its bottom edge is 42.
    EXPECT_EQ(CRect(t.items[4].x, t.items[4].y, t.items[4].x + t.items[4].cx, t.items[4].y + t.items[4].cy),
              CRect(34, 30, 62, 42));
    // All five rows have distinct IDs and fit inside 200 x 120. For example, the OK button reaches
    // y 90 + 14 = 104, and the combo reaches x 60 + 60 = 120.
    EXPECT_TRUE(AfxCheckDialogTemplate(t).empty());
}

// Each case adds one row to the same base: a button with ID 10 and a static with IDC_STATIC. The
// "id used twice" case collides with the button, and the IDC_STATIC case repeats the static's ID.
TEST(DlgTemplateTable, CheckNamesRepeatedIdsAndControlsOutsideTheDialog)
{
    struct Case {
        const char* what;
        AfxDlgItem row;
        const char* fault;  // nullptr: sound
    } cases[] = {
        {"inside, touching the edges", {"STATIC", "", 20, 0, 0, 0, 100, 50}, nullptr},
        {"IDC_STATIC may repeat", {"STATIC", "", IDC_STATIC, 0, 0, 0, 10, 10}, nullptr},
        {"id used twice", {"EDIT", "", 10, 0, 50, 20, 10, 10}, "id used twice: control 10 (EDIT) at (50, 20)"},
        {"left of the dialog", {"STATIC", "", 20, 0, -1, 0, 10, 10}, "outside the dialog of 100 x 50"},
        {"below the dialog", {"STATIC", "", 20, 0, 0, 45, 10, 6}, "outside the dialog of 100 x 50"},
        {"right of the dialog", {"STATIC", "", 20, 0, 91, 0, 10, 6}, "outside the dialog of 100 x 50"},
        {"no size", {"STATIC", "", 20, 0, 5, 5, 0, 6}, "empty: control 20"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AfxDlgTemplate t(DLG_CHILD, 100, 50, "Arial", 8);
        t.Items({{"BUTTON", "", 10, 0, 0, 0, 20, 10}, {"STATIC", "", IDC_STATIC, 0, 30, 0, 10, 10}});
        t.Item(c.row);
        std::vector<CString> faults = AfxCheckDialogTemplate(t);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << (faults.empty() ? "" : faults[0].GetString());
            continue;
        }
        ASSERT_EQ(faults.size(), 1u);
        // Find only needs the expected words as a substring, so the fault text may carry more
        // detail around them.
        EXPECT_NE(faults[0].Find(c.fault), -1) << faults[0].GetString();
    }
}

class DlgTemplateDialog : public GuiTest {};

TEST_F(DlgTemplateDialog, DialogFromATableHasItsControlsListsAndHiddenOnes)
{
    constexpr UINT IDD_TABLE = 950;
    // Items and Strings each return the template, so the whole table chains into one registration.
    AfxRegisterDialog(IDD_TABLE, AfxDlgTemplate(DLG_POPUP, 160, 60, "Arial", 9, "Table").Items({
        {"COMBOBOX", "", 2063, CBS_DROPDOWNLIST | WS_TABSTOP, 4, 4, 80, 60},
        {"STATIC", "Later", 2064, SS_LEFT | ITEM_HIDDEN, 4, 24, 40, 8},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 40, 50, 14},
    }).Strings(2063, {"Main", "AUX", "High", "Bluetooth"}));
    CDialog dlg(IDD_TABLE);
    ASSERT_TRUE(dlg.Create(IDD_TABLE, nullptr));
    CComboBox combo;  // bound as a page binds it: the bare window is no CComboBox
    ASSERT_TRUE(combo.SubclassDlgItem(2063, &dlg));
    // The four strings given with Strings are already in the combo when the dialog is created.
    EXPECT_EQ(combo.GetCount(), 4);
    CString text;
    combo.GetLBText(3, text);
    EXPECT_EQ(text, "Bluetooth");
    ASSERT_NE(dlg.GetDlgItem(2064), nullptr);
    // Creating the dialog does not show a row marked ITEM_HIDDEN.
    EXPECT_FALSE(dlg.GetDlgItem(2064)->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(dlg.GetDlgItem(IDOK)->GetStyle() & WS_VISIBLE);
    // The dialog is destroyed explicitly while dlg is still in scope.
    dlg.DestroyWindow();
}

} // namespace
