// A new control written on the shared scaffolding: a class procedure that
// notifies its parent, has its items drawn and measured by the owner and
// answers text requests; and a control whose face is a Qt widget.

#include "GuiTestSupport.h"
#include "QtInput.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DcImpl.h"

#include <QPlainTextEdit>

#include <map>

namespace {

// Private messages above WM_USER: one asks an item's length, the other copies its text;
// SWATCH_PICKED is the command code sent to the parent.
constexpr UINT UM_GETITEMLEN = WM_USER + 1;
constexpr UINT UM_GETITEM = WM_USER + 2;
constexpr UINT SWATCH_PICKED = 7;

// A strip of named colour swatches, one procedure and a paint.
class SwatchProc : public WndClassProc {
public:
    std::vector<CString> m_names{"Red", "Green", "Blue"};
    int m_nPicked = -1;

    // Swatch i spans x from 20i to 20i+20; for i = 2 that is 40 to 60.
    CRect swatchRect(int i) const { return CRect(i * 20, 0, i * 20 + 20, 20); }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case UM_GETITEMLEN:
            // An index past the list answers -1, which the item-text helper turns into an empty
            // string.
            return wParam < m_names.size() ? m_names[wParam].GetLength() : -1;
        case UM_GETITEM:
            return wParam < m_names.size() ? AfxCopyText(m_names[wParam], reinterpret_cast<LPTSTR>(lParam)) : -1;
        case WM_LBUTTONDOWN:
            // The swatch index is x divided by 20; a click at x = 25 picks swatch 1.
            m_nPicked = CPoint(lParam).x / 20;
            // The parent first gets the NM_CLICK notification, then a command carrying
            // SWATCH_PICKED.
            AfxSendNotify(wd.hWnd, NM_CLICK);
            AfxNotifyParent(wd.hWnd, SWATCH_PICKED);
            return 0;
        case WM_LBUTTONDBLCLK:
            AfxSendNotify(wd.hWnd, NM_DBLCLK);
            return 0;
        case WM_PAINT: {
            PAINTSTRUCT ps;
            HDC hdc = BeginPaint(wd.hWnd, &ps);
            // The owner is asked for the item height with 20 as the default; CSwatch answers 14,
            // so each drawn rectangle is 14 high.
            UINT h = AfxSendMeasureItem(wd, ODT_LISTVIEW, 0, 20);
            for (int i = 0; i < static_cast<int>(m_names.size()); ++i) {
                CRect rc = swatchRect(i);
                rc.bottom = rc.top + static_cast<int>(h);
                // Only the picked swatch carries ODS_SELECTED, and the item data 100+i lets the
                // test see that the data reaches the owner.
                AfxSendDrawItem(wd, ODT_LISTVIEW, static_cast<UINT>(i), i == m_nPicked ? ODS_SELECTED : 0u, hdc, rc,
                                static_cast<ULONG_PTR>(100 + i));
            }
            EndPaint(wd.hWnd, &ps);
            return 0;
        }
        default:
            return AfxBaseDefProc(wd, message, wParam, lParam);
        }
    }
};

class CSwatch : public CWnd {
public:
    std::vector<std::pair<UINT, ULONG_PTR>> drawn;  // item, data
    std::vector<CRect> rects;
    void DrawItem(LPDRAWITEMSTRUCT dis) override
    {
        // The selected flag is folded into bit 0x100 of the item ID, so one pair records both the
        // index and the state.
        drawn.emplace_back(dis->itemID | (dis->itemState & ODS_SELECTED ? 0x100 : 0), dis->itemData);
        rects.push_back(dis->rcItem);
    }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 14; }
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        // Owner-draw requests that the parent receives are reflected back here, so this control's
        // DrawItem and MeasureItem run; anything else goes to CWnd.
        return AfxReflectOwnerDraw(this, message, lParam) || CWnd::OnChildNotify(message, wParam, lParam, pResult);
    }
    CString Item(int i) const
    {
        CString s;
        // The text is fetched in two messages: the length first, then a copy into a buffer of that
        // size.
        AfxGetItemText(*this, UM_GETITEMLEN, UM_GETITEM, i, s);
        return s;
    }
};

class CParent : public CTestHost {
public:
    std::vector<std::pair<UINT_PTR, UINT>> notifies;  // id, code
    std::vector<std::pair<int, int>> commands;        // id, code
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override
    {
        auto* hdr = reinterpret_cast<NMHDR*>(lParam);
        // The control ID must arrive both as wParam and in the header, and it must match the
        // sending window's ID.
        EXPECT_EQ(hdr->idFrom, wParam);
        EXPECT_EQ(::GetDlgCtrlID(hdr->hwndFrom), static_cast<int>(wParam));
        notifies.emplace_back(hdr->idFrom, hdr->code);
        return CTestHost::OnNotify(wParam, lParam, pResult);
    }
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override
    {
        // A command carries the control ID in the low word and the notification code in the high
        // word.
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CTestHost::OnCommand(wParam, lParam);
    }
};

class ControlScaffold : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // CS_DBLCLKS lets double clicks reach the procedure as WM_LBUTTONDBLCLK.
        AfxRegisterClassProc<SwatchProc>("TestSwatch", CS_DBLCLKS);
        ASSERT_TRUE(parent.CreateHost(300, 200));
        parent.ShowWindow(SW_SHOW);
    }
    CParent parent;
};

TEST(ControlText, CopiedWithinTheCallersRoom)
{
    struct Case {
        int nMax;
        const char* expected;
        int nCopied;
    } cases[] = {{-1, "hello", 5}, {6, "hello", 5}, {3, "he", 2}, {1, "", 0}, {0, "untouched", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nMax);
        char buf[16] = "untouched";
        EXPECT_EQ(AfxCopyText("hello", buf, c.nMax), c.nCopied);
        EXPECT_STREQ(buf, c.expected);
    }
}

TEST_F(ControlScaffold, ANewControlIsAProcedureAndAPaint)
{
    CSwatch a;
    CSwatch b;
    // Two windows of one class with different IDs, so the notifications can be told apart by ID.
    ASSERT_TRUE(a.Create("TestSwatch", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 60, 20), &parent, 31));
    ASSERT_TRUE(b.Create("TestSwatch", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 40, 60, 60), &parent, 32));

    // x = 25 lies in swatch 1 of a.
    QtClick(a, CPoint(25, 5));
    EXPECT_EQ(parent.notifies, (std::vector<std::pair<UINT_PTR, UINT>>{{31, NM_CLICK}}));
    EXPECT_EQ(parent.commands, (std::vector<std::pair<int, int>>{{31, static_cast<int>(SWATCH_PICKED)}}));
    QtDoubleClick(b, CPoint(5, 5));
    EXPECT_EQ(parent.notifies.back(), (std::pair<UINT_PTR, UINT>{32, NM_DBLCLK})) << "the class's double clicks";

    a.Invalidate();
    a.UpdateWindow();
    EXPECT_EQ(a.drawn, (std::vector<std::pair<UINT, ULONG_PTR>>{{0, 100}, {1 | 0x100, 101}, {2, 102}}))
        << "each window has its own procedure: only a's click picked";
    ASSERT_EQ(a.rects.size(), 3u);
    // Swatch 2 spans x from 40 to 60, and its height of 14 comes from CSwatch::MeasureItem rather
    // than the default 20.
    EXPECT_EQ(a.rects[2], CRect(40, 0, 60, 14)) << "height from the owner's measure";

    EXPECT_EQ(a.Item(1), "Green");
    EXPECT_EQ(a.Item(7), "") << "an error length gives an empty text";
}

// A control whose face is a Qt text editor: the base hosts it, gives it
// the font and enabled state, and the clicks and caret keys.
class NotesProc : public InnerWidgetProc {
public:
    // A QPointer reads as null once its widget is destroyed, which is why Proc checks it before
    // use.
    QPointer<QPlainTextEdit> m_notes;
    void OnCreated(WindowData& wd) override
    {
        m_notes = new QPlainTextEdit(wd.Widget());
        Host(wd, m_notes);
    }
    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Only characters from 32 up are inserted at the cursor; control characters go on to the
        // base procedure.
        if (message == WM_CHAR && m_notes && wParam >= 32) {
            m_notes->insertPlainText(QString(QChar(static_cast<char16_t>(wParam))));
            return 0;
        }
        return InnerWidgetProc::Proc(wd, message, wParam, lParam);
    }
};

TEST_F(ControlScaffold, QtWidgetControlGetsFocusFontStateAndKeys)
{
    AfxRegisterClassProc<NotesProc>("TestNotes", CS_DBLCLKS);
    CWnd notes;
    ASSERT_TRUE(notes.Create("TestNotes", nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &parent, 40));
    auto* editor = static_cast<QPlainTextEdit*>(QtKeyWidget(notes));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->geometry(), QRect(0, 0, 200, 100)) << "fills the window";

    QtClick(notes, CPoint(50, 50));
    EXPECT_EQ(CWnd::GetFocus(), &notes);
    // Typing "ac", moving left one place and typing "b" puts the b between them.
    QtType(notes, "ac");
    QtKey(notes, VK_LEFT);
    QtType(notes, "b");
    EXPECT_EQ(editor->toPlainText(), "abc");

    CFont font;
    font.CreatePointFont(140, "Arial");
    notes.SetFont(&font);
    LOGFONT lf{};
    font.GetLogFont(&lf);
    // The font given through SetFont must reach the editor as the Qt font converted from its
    // LOGFONT.
    EXPECT_EQ(editor->font(), AfxFontFromLogFont(lf));
    notes.EnableWindow(FALSE);
    EXPECT_FALSE(editor->isEnabled());
}

} // namespace
