// Standard controls driven by real Qt key and mouse events, the way the
// user's input reaches them: into the window's widget or the Qt widget
// inside it (line edit, combo box), then through the layer's messages.

#include "GuiTestSupport.h"
#include "RealInput.h"

#include "platform/gui/Controls.h"

#include <QLineEdit>

#include <map>

namespace {

class CParent : public CTestHost {
public:
    std::vector<std::pair<int, int>> commands;  // id, code
    int nKeyDowns = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND)
            commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        if (message == WM_KEYDOWN)
            ++nKeyDowns;
        return CTestHost::WindowProc(message, wParam, lParam);
    }
    size_t count(int id, int code) const
    {
        return static_cast<size_t>(std::count(commands.begin(), commands.end(), std::make_pair(id, code)));
    }
};

// Counts the messages the control gets; digits only, as numeric edits do.
class CCountingEdit : public CEdit {
public:
    std::map<UINT, int> counts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        ++counts[message];
        if (message == WM_CHAR && wParam >= 32 && (wParam < '0' || wParam > '9'))
            return 0;
        return CEdit::WindowProc(message, wParam, lParam);
    }
};

CString TextOf(CWnd& wnd)
{
    CString s;
    wnd.GetWindowText(s);
    return s;
}

class RealInput : public GuiTest {
protected:
    CParent parent;
    void SetUp() override
    {
        GuiTest::SetUp();
        ASSERT_TRUE(parent.CreateHost(300, 200));
        parent.ShowWindow(SW_SHOW);
    }
};

TEST_F(RealInput, EditTakesClicksAndKeysOnceEachThroughItsMessages)
{
    CCountingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 10));
    RealClick(edit, CPoint(50, 10));
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(edit.counts[WM_LBUTTONDOWN], 1);
    EXPECT_EQ(edit.counts[WM_LBUTTONUP], 1);
    EXPECT_EQ(parent.count(10, EN_SETFOCUS), 1u);

    RealType(edit, "1a2");
    EXPECT_EQ(TextOf(edit), "12") << "the subclass filters the characters";
    EXPECT_EQ(edit.counts[WM_KEYDOWN], 3);
    EXPECT_EQ(edit.counts[WM_CHAR], 3);
    EXPECT_EQ(parent.count(10, EN_CHANGE), 2u);

    // Keys the line edit does not use end in the edit, as in the default
    // window procedure: no second key-down, nothing for the parent.
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_F5, Qt::Key_PageUp})
        RealKey(edit, key);
    EXPECT_EQ(edit.counts[WM_KEYDOWN], 7);
    EXPECT_EQ(parent.nKeyDowns, 0);
    EXPECT_EQ(TextOf(edit), "12");

    // Editing keys act once: at key-down (Delete) or as a character (Backspace).
    RealType(edit, "34");
    RealKey(edit, Qt::Key_Home);
    RealKey(edit, Qt::Key_Delete);
    EXPECT_EQ(TextOf(edit), "234");
    RealKey(edit, Qt::Key_End);
    RealKey(edit, Qt::Key_Backspace);
    EXPECT_EQ(TextOf(edit), "23");
    EXPECT_TRUE(edit.GetModify());

    // Ctrl+A, Ctrl+C, Ctrl+V: the clipboard text goes in once.
    RealKey(edit, Qt::Key_A, Qt::ControlModifier);
    RealKey(edit, Qt::Key_C, Qt::ControlModifier);
    RealKey(edit, Qt::Key_End);
    RealKey(edit, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(TextOf(edit), "2323");
    RealKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    RealKey(edit, Qt::Key_Left, Qt::ShiftModifier);
    RealType(edit, "7");
    EXPECT_EQ(TextOf(edit), "237") << "Shift with an arrow selects";

    // A click places the caret where it lands.
    edit.SetWindowText("8888");
    RealClick(edit, CPoint(1, 10));
    RealType(edit, "5");
    EXPECT_EQ(TextOf(edit), "58888");
}

TEST_F(RealInput, DropDownListOpensOnAClickAndStepsWithArrowKeys)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &parent, 20));
    for (const char* s : {"Main", "AUX", "High", "Bluetooth"})
        combo.AddString(s);
    combo.SetCurSel(0);

    RealClick(combo, CPoint(50, 10));
    EXPECT_EQ(CWnd::GetFocus(), &combo);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);

    RealKey(combo, Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.count(20, CBN_SELCHANGE), 1u);
    RealKey(combo, Qt::Key_End);
    EXPECT_EQ(combo.GetCurSel(), 3);
    RealKey(combo, Qt::Key_Down);
    EXPECT_EQ(combo.GetCurSel(), 3) << "stays on the last item";
    EXPECT_EQ(parent.count(20, CBN_SELCHANGE), 2u);
    EXPECT_EQ(parent.nKeyDowns, 0);
}

TEST_F(RealInput, EditableComboTypesIntoItsEditField)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 120, 200), &parent, 21));
    combo.AddString("One");
    QPoint local;
    ASSERT_EQ(WidgetAt(combo, CPoint(10, 10), &local), InputWidgetOf(combo)->findChild<QLineEdit*>())
        << "the click lands in the edit field";

    RealClick(combo, CPoint(10, 10));
    EXPECT_EQ(CWnd::GetFocus(), &combo);
    RealType(combo, "ab");
    RealKey(combo, Qt::Key_Backspace);
    RealType(combo, "c");
    EXPECT_EQ(TextOf(combo), "ac");
    EXPECT_EQ(parent.count(21, CBN_EDITCHANGE), 4u);
    EXPECT_EQ(parent.nKeyDowns, 0);
}

TEST_F(RealInput, ListBoxSelectsByClickAndArrowKeys)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 150), &parent, 30));
    for (const char* s : {"a", "b", "c", "d"})
        list.AddString(s);
    int h = list.GetItemHeight(0);

    RealClick(list, CPoint(5, h + h / 2));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &list);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 1u);

    RealKey(list, Qt::Key_Down);
    EXPECT_EQ(list.GetCurSel(), 2);
    RealKey(list, Qt::Key_Home);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 3u);

    RealDoubleClick(list, CPoint(5, 3 * h + h / 2));
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(parent.count(30, LBN_DBLCLK), 1u);
}

TEST_F(RealInput, ButtonsClickOnReleaseOverThemselvesAndOnSpace)
{
    CButton push;
    CButton check;
    ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24), &parent, 40));
    ASSERT_TRUE(check.Create("On", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 30, 80, 50), &parent, 41));

    RealClick(push, CPoint(40, 12));
    EXPECT_EQ(parent.count(40, BN_CLICKED), 1u);
    EXPECT_EQ(CWnd::GetFocus(), &push);

    RealPress(push, CPoint(5, 5));
    EXPECT_TRUE(push.GetState() & BST_PUSHED);
    QTest::mouseRelease(WindowWidgetOf(push), Qt::LeftButton, {}, QPoint(150, 5));
    EXPECT_EQ(parent.count(40, BN_CLICKED), 1u) << "released outside: no click";
    EXPECT_FALSE(push.GetState() & BST_PUSHED);

    RealKey(push, Qt::Key_Space);
    EXPECT_EQ(parent.count(40, BN_CLICKED), 2u);

    RealClick(check, CPoint(5, 10));
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    RealKey(check, Qt::Key_Space);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.count(41, BN_CLICKED), 2u);
}

} // namespace
