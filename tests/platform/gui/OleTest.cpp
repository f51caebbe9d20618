// Clipboard text through data sources and data objects, a drop target fed
// Qt's drag events (client point, Ctrl as MK_CONTROL, effects as actions),
// and a drag run through the test runner.

#include "platform/gui/Ole.h"

#include "GuiTestSupport.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>

#include "platform/gui/WndImpl.h"

#include <vector>

namespace {

// One callback as the target saw it: the handler's name, plus the effect for a drop or the text
// for an enter, with its key state and point. Drop and leave store 0 as the key state.
struct Call {
    std::string what;
    DWORD dwKeyState;
    CPoint pt;
};

// Records every callback in order and returns `answer` from enter and over, so a test picks the
// effect the layer turns into a Qt action.
class CRecordingTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* pData, DWORD dwKeyState, CPoint pt) override
    {
        CString text;
        // The CF_TEXT data read at enter time goes into the record, so mime text "x" gives "enter
        // x".
        pData->GetGlobalData(CF_TEXT, text);
        calls.push_back({"enter " + std::string(text), dwKeyState, pt});
        return answer;
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD dwKeyState, CPoint pt) override
    {
        calls.push_back({"over", dwKeyState, pt});
        return answer;
    }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT effect, CPoint pt) override
    {
        // Records the effect the layer passes to the drop; it shows which answer the drop
        // followed.
        calls.push_back({"drop " + std::to_string(effect), 0, pt});
        return TRUE;
    }
    void OnDragLeave(CWnd*) override { calls.push_back({"leave", 0, CPoint()}); }
    std::vector<Call> calls;
    DROPEFFECT answer = DROPEFFECT_COPY;
};

class OleTest : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        // Emptied before each test so the clipboard test starts with no CF_TEXT on offer.
        QGuiApplication::clipboard()->clear();
        ASSERT_TRUE(m_host.CreateHost(200, 150));
    }
    void TearDown() override
    {
        // Cleared so a runner lambda holding references into a finished test is not kept.
        AfxSetDragRunner(nullptr);
        QGuiApplication::clipboard()->clear();
        m_host.DestroyWindow();
        GuiTest::TearDown();
    }
    template <class Event>
    Qt::DropAction Send(QPoint pt, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // Every event offers copy and move, carries m_mime and holds the left button, so
        // MK_LBUTTON always appears in the key state. It goes straight to the host's widget, whose
        // coordinates are the client coordinates.
        Event e(pt, Qt::CopyAction | Qt::MoveAction, &m_mime, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(AfxWindowData(&m_host)->Widget(), &e);
        m_bAccepted = e.isAccepted();
        // m_bAccepted is kept apart because an accepted event can still carry IgnoreAction, and
        // the return value alone cannot show that.
        return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
    }
    CTestHost m_host;
    QMimeData m_mime;
    bool m_bAccepted = false;
};

TEST_F(OleTest, TextGoesThroughTheClipboardAsItWasWritten)
{
    COleDataObject obj;
    // Attached before anything is cached, and the check after SetClipboard needs no new attach, so
    // the object reads the clipboard each time it is asked.
    ASSERT_TRUE(obj.AttachClipboard());
    EXPECT_FALSE(obj.IsDataAvailable(CF_TEXT));

    auto* pSource = new COleDataSource;
    pSource->CacheGlobalData(CF_TEXT, "a\t\tc\nÄ");
    pSource->SetClipboard();
    EXPECT_TRUE(obj.IsDataAvailable(CF_TEXT));
    CString text;
    ASSERT_TRUE(obj.GetGlobalData(CF_TEXT, text));
    EXPECT_EQ(text, "a\t\tc\nÄ");
    // Seven bytes: five ASCII characters plus two UTF-8 bytes for Ä. The CString holds bytes, not
    // characters.
    EXPECT_EQ(text.GetLength(), 7);
    // Qt reads the same bytes back as UTF-8, which ties CF_TEXT bytes to UTF-8 text.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("a\t\tc\nÄ"));
    EXPECT_FALSE(obj.IsDataAvailable(2)) << "text only";
}

TEST_F(OleTest, ADropTargetGetsClientPointsKeyStatesAndAnswersWithActions)
{
    CRecordingTarget target;
    ASSERT_TRUE(target.Register(&m_host));
    // A second Register on the same window fails.
    EXPECT_FALSE(target.Register(&m_host));
    m_mime.setText("x");

    EXPECT_EQ(Send<QDragEnterEvent>(QPoint(10, 20), Qt::ControlModifier), Qt::CopyAction);
    ASSERT_EQ(target.calls.size(), 1u);
    EXPECT_EQ(target.calls[0].what, "enter x");
    // Ctrl arrives as MK_CONTROL beside MK_LBUTTON from the held button.
    EXPECT_EQ(target.calls[0].dwKeyState, static_cast<DWORD>(MK_LBUTTON | MK_CONTROL));
    EXPECT_EQ(target.calls[0].pt, CPoint(10, 20));

    target.answer = DROPEFFECT_MOVE;
    EXPECT_EQ(Send<QDragMoveEvent>(QPoint(30, 40)), Qt::MoveAction);
    EXPECT_EQ(target.calls.back().what, "over");
    EXPECT_EQ(Send<QDropEvent>(QPoint(30, 40)), Qt::MoveAction);
    EXPECT_EQ(target.calls.back().what, "drop " + std::to_string(DROPEFFECT_MOVE));

    target.calls.clear();
    target.answer = DROPEFFECT_NONE;
    EXPECT_EQ(Send<QDragEnterEvent>(QPoint(5, 5)), Qt::IgnoreAction);
    // With DROPEFFECT_NONE the event is still accepted, but its action is IgnoreAction, so Send
    // returns IgnoreAction.
    EXPECT_TRUE(m_bAccepted) << "taken, so that later moves still come";
    EXPECT_EQ(Send<QDragMoveEvent>(QPoint(5, 5)), Qt::IgnoreAction);
    EXPECT_EQ(Send<QDropEvent>(QPoint(5, 5)), Qt::IgnoreAction);
    ASSERT_EQ(target.calls.size(), 3u);
    // The three calls are enter, over and leave. The refused drop reaches OnDragLeave, never
    // OnDrop.
    EXPECT_EQ(target.calls[2].what, "leave") << "a refused drop only leaves";

    target.Revoke();
    target.calls.clear();
    Send<QDragEnterEvent>(QPoint(10, 20));
    // After Revoke, events reach the widget but no callback runs.
    EXPECT_TRUE(target.calls.empty());
}

TEST_F(OleTest, ADragOffersTheTextAndAnswersTheEffectTaken)
{
    COleDataSource source;
    source.CacheGlobalData(CF_TEXT, "dragged");
    std::string seen;
    // DoDragDrop hands the runner its mime data and allowed effects and returns what the runner
    // answers. Here that is move whenever move is allowed.
    AfxSetDragRunner([&](QMimeData* data, DROPEFFECT dwAllowed) {
        seen = data->text().toStdString();
        return dwAllowed & DROPEFFECT_MOVE;
    });
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE), DROPEFFECT_MOVE);
    EXPECT_EQ(seen, "dragged");
    // With copy only, the mask gives 0, which is DROPEFFECT_NONE.
    EXPECT_EQ(source.DoDragDrop(DROPEFFECT_COPY), DROPEFFECT_NONE);
}

} // namespace
