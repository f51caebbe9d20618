// Standard controls driven by real Qt key and mouse events, the way the
// user's input reaches them: into the window's widget or the Qt widget
// inside it (line edit, combo box), then through the layer's messages.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/core/CodePage.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"

#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTimer>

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

// Drops 'x', as a filtering edit drops what it refuses.
class CNoXEdit : public CEdit {
public:
    int nChars = 0;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_CHAR && ++nChars && wParam == 'x')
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

class RealInput : public HostedGuiTest<CParent, 300, 200> {};

TEST_F(RealInput, EditTakesClicksAndKeysOnceEachThroughItsMessages)
{
    CCountingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 10));
    QtClick(edit, CPoint(50, 10));
    EXPECT_EQ(CWnd::GetFocus(), &edit);
    EXPECT_EQ(edit.counts[WM_LBUTTONDOWN], 1);
    EXPECT_EQ(edit.counts[WM_LBUTTONUP], 1);
    EXPECT_EQ(parent.count(10, EN_SETFOCUS), 1u);

    QtType(edit, "1a2");
    EXPECT_EQ(TextOf(edit), "12") << "the subclass filters the characters";
    EXPECT_EQ(edit.counts[WM_KEYDOWN], 3);
    EXPECT_EQ(edit.counts[WM_CHAR], 3);
    EXPECT_EQ(parent.count(10, EN_CHANGE), 2u);

    // Keys the line edit does not use end in the edit, as in the default
    // window procedure: no second key-down, nothing for the parent.
    for (UINT vk : {VK_UP, VK_DOWN, VK_F1 + 4, VK_PRIOR})
        QtKey(edit, vk);
    EXPECT_EQ(edit.counts[WM_KEYDOWN], 7);
    EXPECT_EQ(parent.nKeyDowns, 0);
    EXPECT_EQ(TextOf(edit), "12");

    // Editing keys act once: at key-down (Delete) or as a character (Backspace).
    QtType(edit, "34");
    QtKey(edit, VK_HOME);
    QtKey(edit, VK_DELETE);
    EXPECT_EQ(TextOf(edit), "234");
    QtKey(edit, VK_END);
    QtKey(edit, VK_BACK);
    EXPECT_EQ(TextOf(edit), "23");
    EXPECT_TRUE(edit.GetModify());

    // Ctrl+A, Ctrl+C, Ctrl+V: the clipboard text goes in once.
    QtKey(edit, 'A', Qt::ControlModifier);
    QtKey(edit, 'C', Qt::ControlModifier);
    QtKey(edit, VK_END);
    QtKey(edit, 'V', Qt::ControlModifier);
    EXPECT_EQ(TextOf(edit), "2323");
    QtKey(edit, VK_LEFT, Qt::ShiftModifier);
    QtKey(edit, VK_LEFT, Qt::ShiftModifier);
    QtType(edit, "7");
    EXPECT_EQ(TextOf(edit), "237") << "Shift with an arrow selects";

    // A click places the caret where it lands.
    edit.SetWindowText("8888");
    QtClick(edit, CPoint(1, 10));
    QtType(edit, "5");
    EXPECT_EQ(TextOf(edit), "58888");
}

TEST_F(RealInput, InputMethodTextArrivesAsCharactersThroughFiltersAndLimit)
{
    UINT savedCodePage = GetSystemCodePage();
    SetSystemCodePage(CP_GBK);
    CNoXEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 10));
    edit.LimitText(5);
    QtClick(edit, CPoint(50, 10));
    QtType(edit, "12");
    auto* line = static_cast<QLineEdit*>(QtKeyWidget(edit));
    QInputMethodEvent composing(QStringLiteral("zhong"), {});
    QApplication::sendEvent(line, &composing);
    QInputMethodEvent commit;
    commit.setCommitString(QString::fromUtf8("中文3x"));
    QApplication::sendEvent(line, &commit);
    AfxPumpMessages();
    EXPECT_EQ(edit.nChars, 6);
    EXPECT_EQ(TextOf(edit), "12\xE4\xB8\xAD" "3") << "the filter drops x, the byte limit the second character";
    EXPECT_EQ(edit.SendMessage(EM_LINELENGTH), 5) << "code-page bytes";
    SetSystemCodePage(savedCodePage);
}

TEST_F(RealInput, DropDownListOpensOnAClickAndStepsWithArrowKeys)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &parent, 20));
    for (const char* s : {"Main", "AUX", "High", "Bluetooth"})
        combo.AddString(s);
    combo.SetCurSel(0);

    QtClick(combo, CPoint(50, 10));
    EXPECT_EQ(CWnd::GetFocus(), &combo);
    EXPECT_TRUE(combo.GetDroppedState());
    combo.ShowDropDown(FALSE);

    QtKey(combo, VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 1);
    EXPECT_EQ(parent.count(20, CBN_SELCHANGE), 1u);
    QtKey(combo, VK_END);
    EXPECT_EQ(combo.GetCurSel(), 3);
    QtKey(combo, VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 3) << "stays on the last item";
    EXPECT_EQ(parent.count(20, CBN_SELCHANGE), 2u);
    EXPECT_EQ(parent.nKeyDowns, 0);
}

// A combo whose subclass handles the press (a source menu on a click, say)
// hears it first; when it does not pass it on, the list stays shut.
class CPressTakingCombo : public CComboBox {
public:
    bool bPassOn = false;
    int nPresses = 0;
    bool bDroppedAtPress = false;

protected:
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point)
    {
        ++nPresses;
        bDroppedAtPress = GetDroppedState() != FALSE;
        if (bPassOn)
            CComboBox::OnLButtonDown(nFlags, point);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPressTakingCombo, CComboBox)
    ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

TEST_F(RealInput, ASubclassTakingThePressGetsItBeforeTheListOpens)
{
    for (bool bPassOn : {false, true}) {
        CPressTakingCombo combo;
        combo.bPassOn = bPassOn;
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 120, 200), &parent, 22));
        combo.AddString("One");
        QtClick(combo, CPoint(50, 10));
        EXPECT_EQ(combo.nPresses, 1);
        EXPECT_FALSE(combo.bDroppedAtPress);
        EXPECT_EQ(combo.GetDroppedState() != FALSE, bPassOn) << (bPassOn ? "passed on" : "taken");
        combo.ShowDropDown(FALSE);
        combo.DestroyWindow();
    }
}

TEST_F(RealInput, EditableComboTypesIntoItsEditField)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWN, CRect(0, 0, 120, 200), &parent, 21));
    combo.AddString("One");
    combo.AddString("Two");
    // As on Windows, the field is an edit window of its own, id 1001.
    CWnd* pEdit = combo.GetDlgItem(1001);
    ASSERT_NE(pEdit, nullptr);

    QtClick(combo, CPoint(10, 10));
    EXPECT_EQ(CWnd::GetFocus(), pEdit) << "the click lands in the edit field, which keeps the focus";
    EXPECT_EQ(parent.count(21, CBN_SETFOCUS), 1u);
    QtType(*pEdit, "ab");
    QtKey(*pEdit, VK_BACK);
    QtType(*pEdit, "c");
    EXPECT_EQ(TextOf(combo), "ac");
    EXPECT_EQ(parent.count(21, CBN_EDITCHANGE), 4u);
    EXPECT_EQ(parent.nKeyDowns, 0);

    QtKey(*pEdit, VK_DOWN);
    EXPECT_EQ(combo.GetCurSel(), 0) << "up and down in the field step through the items";
    EXPECT_EQ(TextOf(combo), "One");
    combo.SetCurSel(1);
    EXPECT_EQ(TextOf(*pEdit), "Two");
    EXPECT_EQ(parent.count(21, CBN_EDITCHANGE), 4u) << "the program's text is no edit";
}

TEST_F(RealInput, ListBoxSelectsByClickAndArrowKeys)
{
    CListBox list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY, CRect(0, 0, 100, 150), &parent, 30));
    for (const char* s : {"a", "b", "c", "d"})
        list.AddString(s);
    int h = list.GetItemHeight(0);

    QtClick(list, CPoint(5, h + h / 2));
    EXPECT_EQ(list.GetCurSel(), 1);
    EXPECT_EQ(CWnd::GetFocus(), &list);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 1u);

    QtKey(list, VK_DOWN);
    EXPECT_EQ(list.GetCurSel(), 2);
    QtKey(list, VK_HOME);
    EXPECT_EQ(list.GetCurSel(), 0);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 3u);

    QtDoubleClick(list, CPoint(5, 3 * h + h / 2));
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(parent.count(30, LBN_DBLCLK), 1u);
}

TEST_F(RealInput, ButtonsClickOnReleaseOverThemselvesAndOnSpace)
{
    CButton push;
    CButton check;
    ASSERT_TRUE(push.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24), &parent, 40));
    ASSERT_TRUE(check.Create("On", WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX, CRect(0, 30, 80, 50), &parent, 41));

    QtClick(push, CPoint(40, 12));
    EXPECT_EQ(parent.count(40, BN_CLICKED), 1u);
    EXPECT_EQ(CWnd::GetFocus(), &push);

    QtMousePress(push, CPoint(5, 5));
    EXPECT_TRUE(push.GetState() & BST_PUSHED);
    QtMouseReleaseOutside(push, CPoint(150, 5));
    EXPECT_EQ(parent.count(40, BN_CLICKED), 1u) << "released outside: no click";
    EXPECT_FALSE(push.GetState() & BST_PUSHED);

    QtKey(push, VK_SPACE);
    EXPECT_EQ(parent.count(40, BN_CLICKED), 2u);

    QtClick(check, CPoint(5, 10));
    EXPECT_EQ(check.GetCheck(), BST_CHECKED);
    QtKey(check, VK_SPACE);
    EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
    EXPECT_EQ(parent.count(41, BN_CLICKED), 2u);
}

class CKeysDlg : public CDialog {
public:
    CKeysDlg() : CDialog(IDD_KEYS) {}
    static constexpr UINT IDD_KEYS = 960;
    int nOk = 0;
    int nCancel = 0;
    void OnOK() override { ++nOk; }
    void OnCancel() override { ++nCancel; }
};

TEST_F(RealInput, DialogKeysFromAnEditMoveTheFocusAndEndTheDialog)
{
    AfxRegisterDialog(CKeysDlg::IDD_KEYS, AfxDlgTemplate(DLG_POPUP, 160, 60, "Arial", 9, "Keys").Items({
        {"EDIT", "", 1001, WS_BORDER | WS_TABSTOP, 4, 4, 80, 12},
        {"EDIT", "", 1002, WS_BORDER | WS_TABSTOP, 4, 20, 80, 12},
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 40, 50, 14},
    }));
    CKeysDlg dlg;
    ASSERT_TRUE(dlg.Create(CKeysDlg::IDD_KEYS, nullptr));
    dlg.ShowWindow(SW_SHOW);
    CWnd& first = *dlg.GetDlgItem(1001);
    CWnd& second = *dlg.GetDlgItem(1002);

    QtClick(first, CPoint(10, 6));
    EXPECT_EQ(CWnd::GetFocus(), &first);
    QtKey(first, VK_TAB);
    EXPECT_EQ(CWnd::GetFocus(), &second);
    QtKey(second, VK_TAB, Qt::ShiftModifier);
    EXPECT_EQ(CWnd::GetFocus(), &first);
    QtType(first, "ab");
    EXPECT_EQ(TextOf(first), "ab") << "the dialog does not take typed keys";

    QtKey(first, VK_RETURN);
    EXPECT_EQ(dlg.nOk, 1);
    QtKey(first, VK_ESCAPE);
    EXPECT_EQ(dlg.nCancel, 1);
    EXPECT_EQ(TextOf(first), "ab");
    dlg.DestroyWindow();
}

} // namespace

namespace {

// Takes its keys before the dialog's handling, as an in-place editor does.
class CSelfTranslatingEdit : public CEdit {
public:
    int nTranslated = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) {
            nTranslated += ::TranslateMessage(pMsg) ? 1 : 0;
            ::SendMessage(pMsg->hwnd, pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        return CEdit::PreTranslateMessage(pMsg);
    }
};

} // namespace

TEST_F(RealInput, AKeyTranslatedInPreTranslationTypesItsCharacterOnce)
{
    CSelfTranslatingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 12));
    edit.SetFocus();
    QtType(edit, "ab");
    AfxPumpMessages();
    EXPECT_EQ(TextOf(edit), "ab");
    EXPECT_EQ(edit.nTranslated, 2) << "key-downs with characters; key-ups have none";
    QtKey(edit, VK_LEFT);
    QtType(edit, "c");
    AfxPumpMessages();
    EXPECT_EQ(TextOf(edit), "acb");
    MSG notKey{edit.m_hWnd, WM_CHAR, 'x', 1, 0, {0, 0}};
    EXPECT_FALSE(::TranslateMessage(&notKey));
}

namespace {

constexpr UINT UM_MOVE_ON = WM_USER + 90;

// Return posts a focus move to the parent, as the pages' numeric fields do.
class CWalkingEdit : public CEdit {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        const LRESULT lResult = CEdit::WindowProc(message, wParam, lParam);
        if (message == WM_KEYDOWN && wParam == VK_RETURN)
            GetParent()->PostMessage(UM_MOVE_ON, static_cast<WPARAM>(GetDlgCtrlID()), 0);
        return lResult;
    }
};

constexpr UINT UM_ASK = WM_USER + 91;
constexpr UINT IDD_ASK = 961;

class CWalkHost : public CParent {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == UM_MOVE_ON) {
            if (CWnd* pNext = GetDlgItem(static_cast<int>(wParam) + 1))
                pNext->SetFocus();
            return 0;
        }
        if (message == UM_ASK) {
            // A box the user answers at once.
            CDialog box(IDD_ASK, this);
            QTimer::singleShot(0, [&box] { box.EndDialog(IDOK); });
            box.DoModal();
            return 0;
        }
        return CParent::WindowProc(message, wParam, lParam);
    }
};

class RealInputAhead : public HostedGuiTest<CWalkHost, 300, 200> {};

} // namespace

// As on Windows, a message posted by one key's handler is taken before the
// keys typed after it, however many wait: typed-ahead keys land in the field
// the posted focus move went to.
TEST_F(RealInputAhead, KeysQueuedBehindAPostedFocusMoveReachTheFieldItMovedTo)
{
    CWalkingEdit edits[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(edits[i].Create(WS_CHILD | WS_VISIBLE, CRect(0, 30 * i, 100, 30 * i + 20), &parent, 20 + i));
    edits[0].SetFocus();
    AfxPumpMessages();

    QtQueueKeys(edits[0], "1\r2\r3");
    AfxPumpMessages();
    EXPECT_EQ(TextOf(edits[0]), "1");
    EXPECT_EQ(TextOf(edits[1]), "2");
    EXPECT_EQ(TextOf(edits[2]), "3");
    EXPECT_EQ(CWnd::GetFocus(), &edits[2]);
}

// A posted message that runs a modal box before a waiting key: the box's
// loop has the input given while it was up, and the older key, aimed at the
// window the box blocked, reaches nothing once the box is gone.
TEST_F(RealInputAhead, AKeyWaitingBehindAPostedModalBoxDoesNotLandAfterIt)
{
    AfxRegisterDialog(IDD_ASK, AfxDlgTemplate(DLG_POPUP, 120, 40, "Arial", 9, "Ask").Items({
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 20, 50, 14},
    }));
    CWalkingEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 20));
    edit.SetFocus();
    AfxPumpMessages();

    QtQueueKeys(edit, "4");
    AfxPumpMessages();
    ASSERT_EQ(TextOf(edit), "4") << "input reaches the field with nothing posted";
    // The key waits in the event loop when the message is posted.
    QtQueueKeys(edit, "5");
    parent.PostMessage(UM_ASK, 0, 0);
    AfxPumpMessages();
    EXPECT_EQ(TextOf(edit), "4");
}
