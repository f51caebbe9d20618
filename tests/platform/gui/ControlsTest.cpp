// Standard controls driven by the messages a user's input makes.

#include "GuiTestSupport.h"

#include "platform/core/CodePage.h"
#include "platform/gui/Controls.h"
#include "platform/gui/WndImpl.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QPixmap>
#include <QStyle>

#include <thread>
#include <vector>

namespace {

class CParent : public CTestHost {
public:
    // Records the low and high words of each command; refuseSelChanging is the answer given to
    // TCN_SELCHANGING.
    std::vector<std::pair<int, int>> commands;  // id, code
    std::vector<UINT> notifies;
    LRESULT refuseSelChanging = 0;

    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CTestHost::OnCommand(wParam, lParam);
    }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        notifies.push_back(hdr->code);
        if (hdr->code == TCN_SELCHANGING) {
            *pResult = refuseSelChanging;
            return TRUE;
        }
        return CTestHost::OnNotify(wParam, lParam, pResult);
    }
    size_t count(int id, int code) const
    {
        // Counts matching (id, code) pairs, so tests can check how often a notification came.
        return static_cast<size_t>(std::count(commands.begin(), commands.end(), std::make_pair(id, code)));
    }
};

// Digits only, as the program's numeric edits filter their characters.
class CDigitsEdit : public CEdit {
public:
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
    {
        // Any other character is dropped before the base handler, so it never reaches the control.
        if ((nChar >= '0' && nChar <= '9') || nChar == VK_BACK)
            CEdit::OnChar(nChar, nRepCnt, nFlags);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CDigitsEdit, CEdit)
    ON_WM_CHAR()
END_MESSAGE_MAP()

void type(CWnd& wnd, const char* text)
{
    // Each byte passes through unsigned char, so bytes from 0x80 up are not sign-extended into the
    // WPARAM.
    for (const char* p = text; *p; ++p)
        wnd.SendMessage(WM_CHAR, static_cast<WPARAM>(static_cast<unsigned char>(*p)), 1);
}

// The fixture provides `parent`, a CParent host of 300 by 200.
class Controls : public HostedGuiTest<CParent, 300, 200> {};

TEST_F(Controls, EditTypesThroughItsSubclassAndCountsTheLimitInBytes)
{
    CDigitsEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 10));
    // The letters are filtered out, leaving "123"; each accepted digit sends one EN_CHANGE, three
    // in all.
    type(edit, "1a2b3");
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(text, "123");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_EQ(parent.count(10, EN_CHANGE), 3u);

    edit.SetWindowText("9");
    EXPECT_FALSE(edit.GetModify()) << "program text clears the modified flag";

    CEdit name;
    ASSERT_TRUE(name.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 50), &parent, 11));
    // With a limit of 5, "abcdefg" keeps "abcde", and the refused characters raise EN_MAXTEXT.
    name.LimitText(5);
    type(name, "abcdefg");
    name.GetWindowText(text);
    EXPECT_EQ(text, "abcde");
    EXPECT_GE(parent.count(11, EN_MAXTEXT), 1u);
    name.SetWindowText("");
    // The limit is counted in bytes of the system code page; the two double-byte characters fill 4
    // and the 'x' is refused.
    name.LimitText(4);
    // On a Chinese system two double-byte characters fill four bytes.
    UINT savedCodePage = GetSystemCodePage();
    SetSystemCodePage(CP_GBK);
    name.SendMessage(WM_CHAR, 0x4E2D, 1);
    name.SendMessage(WM_CHAR, 0x6587, 1);
    name.SendMessage(WM_CHAR, 'x', 1);
    // The code page is restored before any check, so later tests see the saved one.
    SetSystemCodePage(savedCodePage);
    name.GetWindowText(text);
    EXPECT_EQ(text, "\xE4\xB8\xAD\xE6\x96\x87");

    name.SetWindowText("hello");
    // Selecting 1 to 3 of "hello" covers "el"; a backspace deletes the selection, leaving "hlo".
    name.SetSel(1, 3);
    int start = 0;
    int end = 0;
    name.GetSel(start, end);
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);
    name.SendMessage(WM_CHAR, VK_BACK, 1);
    name.GetWindowText(text);
    EXPECT_EQ(text, "hlo");
}

// A parent reading the edit's modified flag when it hears of new text, as a
// numeric edit's update handler does.
class CModifyReader : public CParent {
public:
    std::vector<BOOL> seen;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // Reads the flag at the moment EN_UPDATE arrives, sending EM_GETMODIFY to the control
        // handle passed in lParam.
        if (HIWORD(wParam) == EN_UPDATE)
            seen.push_back(static_cast<BOOL>(::SendMessage(reinterpret_cast<HWND>(lParam), EM_GETMODIFY, 0, 0)));
        return CParent::OnCommand(wParam, lParam);
    }
};

TEST_F(Controls, ProgramTextIsNoChangeEvenToItsOwnUpdateNotice)
{
    CModifyReader reader;
    ASSERT_TRUE(reader.CreateHost(200, 100));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &reader, 12));
    type(edit, "4");
    edit.SetWindowText("5");
    // Typed text reads as modified at its update notice, program text as unmodified.
    EXPECT_EQ(reader.seen, (std::vector<BOOL>{TRUE, FALSE}));
}

TEST_F(Controls, HiddenCaretStaysHiddenUntilShownAsOftenOrTheFocusGoes)
{
    CEdit edit;
    CEdit other;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 20), &parent, 13));
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE, CRect(0, 30, 100, 50), &parent, 14));
    EXPECT_FALSE(::HideCaret(edit.m_hWnd)) << "no focus, no caret";
    edit.SetFocus();
    auto* line = AfxWindowData(&edit)->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The style's text cursor width stands in for caret visibility: 0 when hidden.
    auto caretWidth = [line] { return line->style()->pixelMetric(QStyle::PM_TextCursorWidth, nullptr, line); };
    int nShown = caretWidth();
    EXPECT_GT(nShown, 0);
    // This hide counts, so the next hide makes two.
    EXPECT_TRUE(::HideCaret(nullptr)) << "NULL: the focused window";
    edit.HideCaret();
    EXPECT_EQ(caretWidth(), 0);
    edit.ShowCaret();
    EXPECT_EQ(caretWidth(), 0) << "hidden twice, shown once";
    edit.ShowCaret();
    EXPECT_EQ(caretWidth(), nShown);
    // Hidden once more, then the focus moves away; the width returns to nShown because the hide
    // does not outlast the focus.
    edit.HideCaret();
    other.SetFocus();
    EXPECT_EQ(caretWidth(), nShown) << "the caret goes with the focus";
}

TEST_F(Controls, ComboFindsByPrefixAndSelectsSilently)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 20));
    // Strings are appended in order at indices 0 to 3.
    for (const char* s : {"Main", "AUX", "High", "Bluetooth"})
        combo.AddString(s);
    EXPECT_EQ(combo.GetCount(), 4);
    EXPECT_EQ(combo.GetCurSel(), CB_ERR);
    // Prefix search ignores case: "hi" finds "High" at 2; from 2 the search starts after it and
    // wraps back to 2.
    EXPECT_EQ(combo.FindString(-1, "hi"), 2);
    EXPECT_EQ(combo.FindString(2, "hi"), 2) << "the search wraps round";
    EXPECT_EQ(combo.FindString(-1, "x"), CB_ERR);
    // "blue" selects "Bluetooth" at 3.
    EXPECT_EQ(combo.SelectString(-1, "blue"), 3);
    EXPECT_EQ(combo.GetCurSel(), 3);
    EXPECT_EQ(combo.SetCurSel(7), CB_ERR);
    EXPECT_EQ(combo.SetCurSel(1), 1);
    CString text;
    combo.GetLBText(1, text);
    EXPECT_EQ(text, "AUX");
    combo.SetItemData(1, 0xABCD);
    EXPECT_EQ(combo.GetItemData(1), 0xABCDu);
    EXPECT_EQ(combo.DeleteString(9), CB_ERR);
    // DeleteString returns the count left, 3 of 4; index 9 does not exist.
    EXPECT_EQ(combo.DeleteString(0), 3);
    EXPECT_EQ(parent.count(20, CBN_SELCHANGE), 0u) << "programmatic changes do not notify";
}

TEST_F(Controls, ADroppedListShowsItsFirstItemWhenAllFit)
{
    CComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(0, 0, 100, 200), &parent, 23));
    for (const char* s : {"Main", "AUX", "High", "Bluetooth", "Optical"})
        combo.AddString(s);
    // The last of five is selected before dropping; the pump lets the list show.
    combo.SetCurSel(4);
    combo.ShowDropDown(TRUE);
    AfxPumpMessages();
    auto* pCombo = AfxWindowData(&combo)->Widget()->findChild<QComboBox*>();
    ASSERT_NE(pCombo, nullptr);
    QAbstractItemView* view = pCombo->view();
    ASSERT_TRUE(view->isVisible());
    // The row at the top-left is 0, so the list is not scrolled to the selection when all five
    // items fit.
    EXPECT_EQ(view->indexAt(QPoint(2, 2)).row(), 0);
    const QRect choice = view->visualRect(pCombo->model()->index(4, 0));
    EXPECT_LE(choice.bottom(), view->viewport()->rect().bottom()) << "the choice too";
    combo.ShowDropDown(FALSE);
}

TEST_F(Controls, ADropDownIsOnlyAsTallAsItsSelectionField)
{
    for (DWORD kind : {CBS_DROPDOWN, CBS_DROPDOWNLIST}) {
        SCOPED_TRACE(kind);
        CComboBox combo;
        // The 180-pixel height asked for belongs to the dropped list; the window keeps only the
        // field's height.
        ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | kind, CRect(10, 10, 110, 190), &parent, 22));
        CRect rc;
        combo.GetWindowRect(&rc);
        EXPECT_LT(rc.Height(), 40) << "the rectangle's lower part is the list's";
        combo.SetItemHeight(-1, 20);
        EXPECT_EQ(combo.GetItemHeight(-1), 20);
        combo.GetWindowRect(&rc);
        // An item height of 20 gives a window 26 high, 6 more than the item height.
        EXPECT_EQ(rc.Height(), 26);
        combo.MoveWindow(10, 10, 100, 150);
        combo.GetWindowRect(&rc);
        EXPECT_EQ(rc.Height(), 26) << "a taller rectangle sizes the list, not the window";
        // Point (60, 100) in the parent lies within the asked rectangle, 10 to 160 high, but below
        // the 26-pixel window, so another window must be found there.
        CPoint below(60, 100);
        parent.ClientToScreen(&below);
        EXPECT_NE(CWnd::WindowFromPoint(below), &combo) << "what lies below stays clickable";
        // The edit field is looked up by child ID 1001.
        if (CWnd* pEdit = combo.GetDlgItem(1001)) {
            CRect field;
            pEdit->GetWindowRect(&field);
            EXPECT_EQ(field.Height(), 26);
        } else {
            EXPECT_EQ(kind, static_cast<DWORD>(CBS_DROPDOWNLIST)) << "only a pick list has no edit field";
        }
        combo.DestroyWindow();
    }
}

class CWellCombo : public CComboBox {
public:
    CBrush m_brush{RGB(20, 30, 40)};
    // The reflected colour request sets light text and returns m_brush, which lives as long as the
    // control.
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        pDC->SetTextColor(RGB(220, 220, 220));
        return static_cast<HBRUSH>(m_brush.GetSafeHandle());
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CWellCombo, CComboBox)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// WS_VSCROLL on a pick list is its list's: the field keeps the whole width.
// The field takes the colours its colour request gives; without an answer
// it keeps the style's light face.
TEST_F(Controls, APickListHasNoScrollBarOfItsOwnAndTakesItsColours)
{
    CWellCombo dark;
    CComboBox plain;
    ASSERT_TRUE(dark.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 0, 100, 200), &parent, 23));
    ASSERT_TRUE(plain.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(0, 40, 100, 240), &parent, 24));
    for (CComboBox* pCombo : {static_cast<CComboBox*>(&dark), &plain}) {
        pCombo->AddString("Main");
        pCombo->SetCurSel(0);
        CRect rcClient;
        CRect rcWindow;
        pCombo->GetClientRect(&rcClient);
        pCombo->GetWindowRect(&rcWindow);
        // Client and window widths are equal, so no room is reserved for WS_VSCROLL beside the
        // field.
        EXPECT_EQ(rcClient.Width(), rcWindow.Width()) << "no bar beside the field";
    }
    // Pumps so the fields are painted before they are grabbed.
    AfxPumpMessages();
    auto brightness = [](CWnd& wnd) {
        auto* pField = AfxWindowData(&wnd)->Widget()->findChild<QComboBox*>();
        const QImage img = pField ? pField->grab().toImage() : QImage();
        // Samples one pixel at 60% of the width and half the height; the sum of its channels runs
        // from 0 to 765.
        const QColor c = img.isNull() ? QColor() : img.pixelColor(img.width() * 6 / 10, img.height() / 2);
        return c.red() + c.green() + c.blue();
    };
    // The dark brush, RGB(20, 30, 40), sums to 90, under 200; the unanswered plain field keeps a
    // light face over 500.
    EXPECT_LT(brightness(dark), 200);
    EXPECT_GT(brightness(plain), 500);
}

class COwnerList : public CListBox {
public:
    std::vector<UINT> drawn;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override { drawn.push_back(lpDrawItemStruct->itemID); }
    // Every item is 20 high, so y = 45 falls in item 2 (40 to 60), and a 100-pixel list shows
    // items 0 to 4.
    void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override { lpMeasureItemStruct->itemHeight = 20; }
};

TEST_F(Controls, ListBoxSelectsOnClickAndNotifiesOnRelease)
{
    COwnerList list;
    // LBS_NOTIFY enables LBN_SELCHANGE; owner-draw fixed asks MeasureItem once for the height;
    // LBS_HASSTRINGS keeps the text.
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_NOTIFY | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS,
                            CRect(0, 0, 100, 100), &parent, 30));
    for (const char* s : {"a", "b", "c", "d", "e", "f", "g"})
        list.AddString(s);
    EXPECT_EQ(list.GetItemHeight(0), 20) << "asked of the owner";
    // Seven items, so index 7 is past the end.
    EXPECT_EQ(list.DeleteString(7), LB_ERR);
    list.SetCurSel(1);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 0u);

    // The press selects item 2 at once, but the notification waits for the release.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 45));
    EXPECT_EQ(list.GetCurSel(), 2);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 0u);
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 45));
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 1u);

    // A click on the item already selected is still reported.
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 45));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(5, 45));
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 2u);

    // A key moves the selection from 2 to 3 and notifies at once.
    list.SendMessage(WM_KEYDOWN, VK_DOWN, 1);
    EXPECT_EQ(list.GetCurSel(), 3);
    EXPECT_EQ(parent.count(30, LBN_SELCHANGE), 3u);
    // End selects item 6, which lies below the five visible rows, so the top index must move.
    list.SendMessage(WM_KEYDOWN, VK_END, 1);
    EXPECT_EQ(list.GetCurSel(), 6);
    EXPECT_GT(list.GetTopIndex(), 0) << "the selection is scrolled into view";

    CRect rc;
    list.GetItemRect(6, &rc);
    EXPECT_EQ(rc.Height(), 20);
    list.UpdateWindow();
    EXPECT_FALSE(list.drawn.empty());
    // Item 6 is drawn once it has scrolled into view.
    EXPECT_NE(std::find(list.drawn.begin(), list.drawn.end(), 6u), list.drawn.end());
}

TEST_F(Controls, ProgressClampsStepsAndTakesPositionsFromOtherThreads)
{
    CProgressCtrl bar;
    ASSERT_TRUE(bar.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 10), &parent, 40));
    bar.SetRange(0, 50);
    // SetPos returns the previous position, 0, and clamps 80 to the range's end of 50.
    EXPECT_EQ(bar.SetPos(80), 0);
    EXPECT_EQ(bar.GetPos(), 50);
    bar.SetPos(45);
    bar.SetStep(10);
    // 45 + 10 = 55 runs past 50, and the expected 5 is the overshoot 55 − 50 counted from the
    // range's start.
    bar.StepIt();
    EXPECT_EQ(bar.GetPos(), 5) << "stepping past the end starts again";
    int lo = -1;
    int hi = -1;
    bar.GetRange(lo, hi);
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 50);

    HWND h = bar.m_hWnd;
    // A post from another thread is only queued: the position stays 5 until the GUI thread pumps.
    std::thread worker([h] { ::PostMessage(h, PBM_SETPOS, 30, 0); });
    worker.join();
    EXPECT_EQ(bar.GetPos(), 5);
    AfxPumpMessages();
    EXPECT_EQ(bar.GetPos(), 30);
}

TEST_F(Controls, TabClickAsksSelChangingThenNotifiesSelChange)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 150), &parent, 50));
    tab.InsertItem(0, "Output");
    tab.InsertItem(1, "Input");
    EXPECT_EQ(tab.GetCurSel(), 0);
    CRect second;
    ASSERT_TRUE(tab.GetItemRect(1, &second));
    // The centre of the second tab, packed as 16-bit x and y into the click's LPARAM.
    LPARAM click = MAKELPARAM(static_cast<WORD>(second.CenterPoint().x), static_cast<WORD>(second.CenterPoint().y));

    // The parent refuses, so the click asks TCN_SELCHANGING but the selection stays 0 and no
    // TCN_SELCHANGE follows.
    parent.refuseSelChanging = 1;
    tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, click);
    EXPECT_EQ(tab.GetCurSel(), 0);
    parent.refuseSelChanging = 0;
    tab.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, click);
    EXPECT_EQ(tab.GetCurSel(), 1);
    EXPECT_EQ(parent.notifies, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGING, TCN_SELCHANGE}));

    // SetCurSel returns the previous index, 1, and sends no notification.
    EXPECT_EQ(tab.SetCurSel(0), 1);
    EXPECT_EQ(parent.notifies.size(), 3u);

    CRect display(0, 0, 300, 150);
    // FALSE turns a window rectangle into its display area and TRUE turns it back; the round trip
    // must restore the rectangle, and the display area must start below the tab row.
    tab.AdjustRect(FALSE, &display);
    CRect back = display;
    tab.AdjustRect(TRUE, &back);
    EXPECT_EQ(back, CRect(0, 0, 300, 150));
    EXPECT_GT(display.top, second.bottom - 1);

    char buf[4];
    TCITEM item{};
    item.mask = TCIF_TEXT;
    item.pszText = buf;
    // A 4-byte buffer holds three characters and the terminator, so "Output" reads as "Out".
    item.cchTextMax = sizeof buf;
    ASSERT_TRUE(tab.GetItem(0, &item));
    EXPECT_STREQ(buf, "Out");
}

// Inserting or setting a tab item takes only the parts its mask names; a
// new item has no text, no image (-1) and 0 for what its mask leaves out.
TEST_F(Controls, TabItemsTakeOnlyTheMaskedParts)
{
    CTabCtrl tab;
    ASSERT_TRUE(tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 12));
    struct Parts {
        const char* text;
        int nImage;
        LPARAM lParam;
    };
    struct Case {
        UINT mask;  // of a change to "In", 4, 9
        Parts inserted;
        Parts set;  // over "Out", 1, 7
    };
    // Each row lists what a masked insert leaves (text, image, param) and what a masked SetItem
    // leaves over "Out", 1, 7.
    const Case cases[] = {
        {TCIF_TEXT, {"In", -1, 0}, {"In", 1, 7}},
        {TCIF_IMAGE, {"", 4, 0}, {"Out", 4, 7}},
        {TCIF_PARAM, {"", -1, 9}, {"Out", 1, 9}},
        {TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, {"In", 4, 9}, {"In", 4, 9}},
    };
    auto item = [](UINT mask, const char* text, int nImage, LPARAM lParam) {
        TCITEM t{};
        t.mask = mask;
        t.pszText = const_cast<LPTSTR>(text);
        t.iImage = nImage;
        t.lParam = lParam;
        return t;
    };
    auto expectItem = [&](const Parts& want, const char* what) {
        char buf[8] = "";
        // All three parts are asked for, with image and param starting at 0, so each read
        // overwrites them.
        TCITEM got = item(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, buf, 0, 0);
        got.cchTextMax = sizeof buf;
        ASSERT_TRUE(tab.GetItem(0, &got));
        EXPECT_STREQ(buf, want.text) << what;
        EXPECT_EQ(got.iImage, want.nImage) << what;
        EXPECT_EQ(got.lParam, want.lParam) << what;
    };
    for (const Case& c : cases) {
        TCITEM change = item(c.mask, "In", 4, 9);
        // Each case starts from an empty control, so the inserted item is index 0.
        tab.DeleteAllItems();
        ASSERT_EQ(tab.InsertItem(0, &change), 0);
        expectItem(c.inserted, "inserted");
        tab.DeleteAllItems();
        TCITEM full = item(TCIF_TEXT | TCIF_IMAGE | TCIF_PARAM, "Out", 1, 7);
        ASSERT_EQ(tab.InsertItem(0, &full), 0);
        // Only the masked parts of "In", 4, 9 may replace the full item's parts.
        ASSERT_TRUE(tab.SetItem(0, &change));
        expectItem(c.set, "set");
    }
}

// The reflected colour request comes first, on the DC the drawing gets.
class COwnerButton : public CButton {
public:
    std::vector<UINT> states;
    std::vector<HDC> colourDcs;
    bool bColourFirst = false;
    void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override
    {
        // True only if the last colour request came before this draw and used the same DC.
        bColourFirst = !colourDcs.empty() && colourDcs.back() == lpDrawItemStruct->hDC;
        states.push_back(lpDrawItemStruct->itemState);
        CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
        pDC->FillSolidRect(&lpDrawItemStruct->rcItem, RGB(1, 2, 3));
    }
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        colourDcs.push_back(pDC->m_hDC);
        // No brush is returned; only the DC is recorded.
        return nullptr;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerButton, CButton)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

TEST_F(Controls, OwnerDrawnButtonDrawsThroughItsOwnDrawItem)
{
    COwnerButton btn;
    // BS_OWNERDRAW makes the button paint through DrawItem, once on the first update.
    ASSERT_TRUE(btn.Create("", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 20, 20), &parent, 60));
    btn.UpdateWindow();
    ASSERT_EQ(btn.states.size(), 1u);
    EXPECT_TRUE(btn.bColourFirst);
    EXPECT_EQ(btn.states[0] & ODS_SELECTED, 0u);
    btn.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
    btn.UpdateWindow();
    ASSERT_EQ(btn.states.size(), 2u);
    // Pressing repaints the button as both selected and focused.
    EXPECT_EQ(btn.states[1] & (ODS_SELECTED | ODS_FOCUS), ODS_SELECTED | ODS_FOCUS);
    btn.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(3, 3));
    // The click is reported on release.
    EXPECT_EQ(parent.count(60, BN_CLICKED), 1u);
}

class CColouredLabel : public CStatic {
public:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        pDC->SetTextColor(RGB(255, 0, 0));
        return static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CColouredLabel, CStatic)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A borderless edit a pixel wider than its text's advance shows all of the
// text's ink, as a Win32 edit does (one pixel beside the text, not two).
TEST_F(Controls, BorderlessEditShowsTextThatFitsWithOnePixelEachSide)
{
    CFont font;
    // A 12-pixel Arial, set on both edits so their text metrics match.
    ASSERT_TRUE(font.CreateFont(12, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Arial"));
    CEdit probe;
    // A 200-pixel probe measures the advance of "10000" and shows the whole text unclipped.
    ASSERT_TRUE(probe.Create(WS_CHILD | WS_VISIBLE | ES_CENTER, CRect(0, 0, 200, 18), &parent, 1));
    probe.SetFont(&font);
    auto* probeLine = AfxWindowData(&probe)->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(probeLine, nullptr);
    const int nAdvance = probeLine->fontMetrics().horizontalAdvance("10000");

    CEdit edit;
    // The edit under test is exactly one pixel wider than the text's advance.
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_CENTER, CRect(0, 20, nAdvance + 1, 38), &parent, 2));
    edit.SetFont(&font);
    edit.SetWindowText("10000");
    auto* line = AfxWindowData(&edit)->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // Ink columns of the text: all five digits, none cut at the sides.
    auto inkWidth = [](const QImage& image) {
        // Returns the span from the leftmost to the rightmost pixel whose grey is under 128; an
        // image with no ink gives −width.
        int nLeft = image.width(), nRight = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < 128) {
                    nLeft = std::min(nLeft, x);
                    nRight = std::max(nRight, x);
                }
        return nRight - nLeft + 1;
    };
    probe.SetWindowText("10000");
    const int nWhole = inkWidth(probeLine->grab().toImage());
    // An equal ink span means no column was clipped in the narrow edit; nAdvance is printed on
    // failure.
    EXPECT_EQ(inkWidth(line->grab().toImage()), nWhole) << nAdvance;
}

class CRedEdit : public CEdit {
public:
    afx_msg HBRUSH CtlColor(CDC* pDC, UINT)
    {
        pDC->SetTextColor(RGB(255, 0, 0));
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CRedEdit, CEdit)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

// A disabled edit shows its text in the system grey, not in the colour its
// colour request gives, as a Win32 edit does.
TEST_F(Controls, DisabledEditShowsItsTextGrey)
{
    CRedEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 80, 18), &parent, 1));
    edit.SetWindowText("8888");
    auto* line = AfxWindowData(&edit)->Widget()->findChild<QLineEdit*>();
    ASSERT_NE(line, nullptr);
    // The darkest ink of the text.
    auto ink = [line] {
        const QImage image = line->grab().toImage();
        QRgb darkest = qRgb(255, 255, 255);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qGray(image.pixel(x, y)) < qGray(darkest))
                    darkest = image.pixel(x, y);
        return darkest;
    };
    edit.UpdateWindow();
    EXPECT_GT(qRed(ink()), 200) << "enabled: the requested red";
    edit.EnableWindow(FALSE);
    edit.UpdateWindow();
    const QRgb grey = ink();
    // Red within 24 of blue means grey rather than the red asked for.
    EXPECT_LT(std::abs(qRed(grey) - qBlue(grey)), 24) << "disabled: grey";
}

TEST_F(Controls, StaticTakesItsColoursFromTheReflectedColourRequest)
{
    CColouredLabel label;
    // No text, so only the brush shows at the sampled pixel.
    ASSERT_TRUE(label.Create("", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &parent));
    label.UpdateWindow();
    CClientDC dc(&label);
    EXPECT_EQ(dc.GetPixel(5, 5), RGB(0, 0, 0));
}

// A new text or enabled state shows at once: the face is repainted.
TEST_F(Controls, ButtonAndStaticRepaintOnTextAndEnable)
{
    CButton button;
    CStatic label;
    ASSERT_TRUE(button.Create("Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(0, 0, 80, 24), &parent, 1));
    ASSERT_TRUE(label.Create("Gain", WS_CHILD | WS_VISIBLE | SS_LEFT, CRect(0, 40, 80, 60), &parent, 2));
    // Each control goes through text, disable and enable in order, so the last change restores the
    // enabled state.
    for (CWnd* pCtl : std::vector<CWnd*>{&button, &label}) {
        struct Change {
            const char* what;
            void (*apply)(CWnd&);
        };
        const Change changes[] = {
            {"text", [](CWnd& w) { w.SetWindowText("Stop"); }},
            {"disable", [](CWnd& w) { w.EnableWindow(FALSE); }},
            {"enable", [](CWnd& w) { w.EnableWindow(TRUE); }},
        };
        for (const Change& change : changes) {
            // Painting first leaves no pending region, so the whole client area found afterwards
            // comes from the change.
            pCtl->UpdateWindow();
            ASSERT_FALSE(pCtl->GetUpdateRect(nullptr));
            change.apply(*pCtl);
            CRect pending;
            EXPECT_TRUE(pCtl->GetUpdateRect(&pending)) << change.what;
            CRect client;
            pCtl->GetClientRect(&client);
            EXPECT_EQ(pending, client) << change.what;
        }
    }
}

} // namespace

namespace {

TEST_F(Controls, MultiLineEditKeepsWindowsLineEndsAndScrollsToItsLastLine)
{
    CEdit log;
    // ES_MULTILINE gives a QPlainTextEdit face with no QLineEdit.
    ASSERT_TRUE(log.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | ES_MULTILINE | ES_AUTOVSCROLL,
                           CRect(0, 0, 200, 60), &parent, 15));
    auto* editor = AfxWindowData(&log)->Widget()->findChild<QPlainTextEdit*>();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(editor->verticalScrollBar()->isVisible());
    EXPECT_EQ(AfxWindowData(&log)->Widget()->findChild<QLineEdit*>(), nullptr);

    // "\r\n" is stored as "\n" in the editor but read back as "\r\n"; the closing line end makes 3
    // lines.
    log.SetWindowText("first\r\nsecond\r\n");
    EXPECT_EQ(log.GetLineCount(), 3) << "a closing line end starts an empty line";
    EXPECT_EQ(editor->toPlainText(), "first\nsecond\n");
    CString text;
    log.GetWindowText(text);
    EXPECT_EQ(text, "first\r\nsecond\r\n");
    EXPECT_FALSE(log.GetModify());

    // Two lines plus 40 more plus the final empty line give 43.
    for (int i = 0; i < 40; ++i)
        text += "line\r\n";
    log.SetWindowText(text);
    // Processing events lets the layout settle before the first visible line is read.
    QApplication::processEvents();
    EXPECT_EQ(log.GetFirstVisibleLine(), 0);
    // Scrolling by the whole line count from the top stops at the last page, so the first visible
    // line must be above 30.
    log.LineScroll(log.GetLineCount());
    EXPECT_GT(log.GetFirstVisibleLine(), 30) << "the last lines are in view";

    log.SetSel(0, -1);
    // With all text selected, the replacement leaves just the two new lines.
    log.SendMessage(EM_REPLACESEL, 0, reinterpret_cast<LPARAM>("one\r\ntwo"));
    log.GetWindowText(text);
    EXPECT_EQ(text, "one\r\ntwo");
    EXPECT_EQ(log.GetLineCount(), 2);
    // The typed character goes in at the caret, after the replaced text, and as user input it sets
    // the modified flag.
    type(log, "!");
    log.GetWindowText(text);
    EXPECT_EQ(text, "one\r\ntwo!");
    EXPECT_TRUE(log.GetModify());
    EXPECT_GE(parent.count(15, EN_CHANGE), 1u);
}

} // namespace
