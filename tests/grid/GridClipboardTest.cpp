// Cell texts through the clipboard (copy layout, paste splitting, cut),
// the edit commands' enabling, and drag and drop with the grid's flag on
// and off: Qt's drag events sent to the grid, the drag source run through
// a test runner.

#include "GridTestKit.h"

#include "platform/gui/ShellServices.h"

#include <QClipboard>
#include <QDragEnterEvent>
#include <QMimeData>

namespace {

// Exposes the grid's drag-and-drop flag, its last drag-over cell and its drop target, so the tests
// can switch the feature on and inspect what it did.
class CDndGrid : public CTestGrid {
public:
    void AllowDragAndDrop(BOOL b) { m_bAllowDragAndDrop = b; }
    CCellID LastDragOverCell() const { return m_idLastDragOverCell; }
    CGridDropTarget& DropTarget() { return m_dropTarget; }
};

// Records the last value an update handler passed to Enable; m_bEnabled stays -1, which is neither
// TRUE nor FALSE, when no Enable call was made.
class CEnableRecorder : public CCmdUI {
public:
    void Enable(BOOL bOn) override { m_bEnabled = bOn; }
    BOOL m_bEnabled = -1;
};

class GridClipboard : public GridTest {
protected:
    // Each test starts from an empty clipboard and a 6-by-5 grid with one fixed row and one fixed
    // column; the tests expect every non-fixed cell to hold "row,col" after ShapeGrid. TakeNotes
    // drops the owner notifications the setup produced.
    void SetUp() override
    {
        GridTest::SetUp();
        QGuiApplication::clipboard()->clear();
        m_owner.CreateAt(420, 300);
        AttachGrid(m_grid, m_owner, CRect(0, 0, 400, 250));
        ShapeGrid(m_grid, 6, 5, 1, 1, 20, {40, 70, 70, 70, 70});
        m_owner.TakeNotes();
    }
    void TearDown() override
    {
        // Clears the drag runner so a lambda capturing one test's locals is never called after
        // that test ends.
        AfxSetDragRunner(nullptr);
        QGuiApplication::clipboard()->clear();
        GridTest::TearDown();
    }
    // Replaces the selection with exactly the listed cells by OR-ing GVIS_SELECTED into each
    // state, so flags such as GVIS_READONLY are kept.
    void Select(std::initializer_list<std::pair<int, int>> cells)
    {
        m_grid.ResetSelectedRange();
        for (auto [r, c] : cells)
            m_grid.SetItemState(r, c, m_grid.GetItemState(r, c) | GVIS_SELECTED);
    }
    static CString Clipboard()
    {
        CString s;
        AfxGetClipboardText(s);
        return s;
    }
    // Puts the text on the clipboard as CF_TEXT through a data source, so the grid reads it the
    // same way as text copied elsewhere.
    static void SetClipboard(const CString& text)
    {
        auto* pSource = new COleDataSource;
        pSource->CacheGlobalData(CF_TEXT, text);
        pSource->SetClipboard();
    }
    CString Text(int r, int c) { return m_grid.GetItemText(r, c); }
    // Runs the grid's update handler for one command ID and returns what it enabled, or -1 when
    // the handler called no Enable.
    BOOL Updated(UINT nID)
    {
        CEnableRecorder ui;
        ui.m_nID = nID;
        ui.DoUpdate(&m_grid, FALSE);
        return ui.m_bEnabled;
    }
    CGridOwner m_owner;
    CDndGrid m_grid;
};

// Copy writes the bounding rectangle of the selection, a tab between columns and a line feed
// between rows; unselected cells inside it give empty fields. For (1,1) and (2,2) the rectangle is
// rows 1-2, columns 1-2: "a", "" then "", " " gives "a\t\n\t ".
TEST_F(GridClipboard, CopyLaysTheSelectionsBoundingRangeOutInTabsAndLineFeeds)
{
    m_grid.SetItemText(1, 1, "a");
    m_grid.SetItemText(1, 3, "c");
    // A selected empty cell is copied as one space, while an unselected cell inside the rectangle,
    // such as (1,2) in the first case, is copied as nothing.
    m_grid.SetItemText(2, 2, "");
    struct Case {
        const char* name;
        std::initializer_list<std::pair<int, int>> cells;
        const char* text;
    } cases[] = {
        {"columns 1 and 3 of a row", {{1, 1}, {1, 3}}, "a\t\tc"},
        {"a selected empty cell", {{2, 2}}, " "},
        {"two rows, one cell missing", {{1, 1}, {2, 2}}, "a\t\n\t "},
        {"a rectangle", {{3, 3}, {3, 4}, {4, 3}, {4, 4}}, "3,3\t3,4\n4,3\t4,4"},
    };
    // Select resets the selection first, so each case copies only its own cells.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Select(c.cells);
        m_grid.OnEditCopy();
        EXPECT_EQ(Clipboard(), c.text);
    }
}

// With no selection CopyTextFromGrid answers null and Ctrl+C leaves the earlier clipboard text in
// place; once two cells are selected Ctrl+C copies them.
TEST_F(GridClipboard, CtrlCCopiesAndNothingSelectedCopiesNothing)
{
    m_grid.SetFocus();
    SetClipboard("before");
    m_grid.ResetSelectedRange();
    m_grid.SetFocusCell(2, 1);
    EXPECT_EQ(m_grid.CopyTextFromGrid(), nullptr);
    PressKey(m_grid, 'C', false, true);
    EXPECT_EQ(Clipboard(), "before");

    Select({{2, 1}, {2, 2}});
    m_grid.SetFocusCell(2, 1);
    PressKey(m_grid, 'C', false, true);
    EXPECT_EQ(Clipboard(), "2,1\t2,2");
}

// Pasting at (1,1): tabs and commas end a field and a run of them counts as one, but each line
// feed starts the next row, so an empty line still moves down. Fields are trimmed, a lone space
// empties its cell, fields past column 4 are dropped, the text ends at its first zero byte, and a
// trailing line feed starts no new row.
TEST_F(GridClipboard, PasteSplitsOnTabsCommasAndLineFeedsAndTrimsTheFields)
{
    struct Case {
        const char* name;
        CString text;
        std::vector<std::tuple<int, int, const char*>> cells;
    } cases[] = {
        {"commas and lines", "1,2\n3", {{1, 1, "1"}, {1, 2, "2"}, {2, 1, "3"}, {2, 2, "2,2"}}},
        {"CRLF and blanks trimmed", " x \r\ny\t z\r\n", {{1, 1, "x"}, {2, 1, "y"}, {2, 2, "z"}, {3, 1, "3,1"}}},
        {"runs of delimiters are one", "a\t\t,b", {{1, 1, "a"}, {1, 2, "b"}, {1, 3, "1,3"}}},
        {"a space empties the cell", " ", {{1, 1, ""}, {1, 2, "1,2"}}},
        {"an empty line moves down", "a\n\nb", {{1, 1, "a"}, {2, 1, ""}, {3, 1, "b"}}},
        {"past the edges dropped", "p,q,r,s,t", {{1, 1, "p"}, {1, 4, "s"}}},
        {"up to the first zero byte", CString("k\0l,m", 5), {{1, 1, "k"}, {1, 2, "1,2"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Reshaping restores every cell's "row,col" text, so one case's writes do not carry into
        // the next.
        ShapeGrid(m_grid, 6, 5, 1, 1, 20, {40, 70, 70, 70, 70});
        SetClipboard(c.text);
        // Attaches the data object to the current clipboard contents, the text SetClipboard just
        // put there.
        COleDataObject obj;
        obj.AttachClipboard();
        EXPECT_TRUE(m_grid.PasteTextToGrid(CCellID(1, 1), &obj));
        for (auto [r, col, text] : c.cells)
            EXPECT_EQ(Text(r, col), text) << r << "," << col;
    }
}

// Each written cell is marked modified and unselected and sends a begin and end label-edit note,
// cell by cell in column order; selected cells the text does not reach keep their selection.
TEST_F(GridClipboard, PasteMarksNotifiesAndUnselectsEveryCellItWrites)
{
    // Cells (1,1) to (2,3) are selected, but the one-line text "x\ty" reaches only (1,1) and
    // (1,2).
    m_grid.SetSelectedRange(1, 1, 2, 3);
    SetClipboard("x\ty");
    m_grid.SetFocusCell(1, 1);
    // Drops the notes from selecting and focusing, so only the paste's notes are compared.
    m_owner.TakeNotes();
    m_grid.OnEditPaste();
    EXPECT_EQ(Text(1, 1), "x");
    EXPECT_EQ(Text(1, 2), "y");
    for (int c : {1, 2}) {
        EXPECT_TRUE(m_grid.GetModified(1, c));
        EXPECT_FALSE(m_grid.GetItemState(1, c) & GVIS_SELECTED);
    }
    EXPECT_TRUE(m_grid.GetItemState(1, 3) & GVIS_SELECTED) << "not written, still selected";
    EXPECT_EQ(m_owner.TakeNotes(), (std::vector<GridNote>{{GVN_BEGINLABELEDIT, 1, 1},
                                                          {GVN_ENDLABELEDIT, 1, 1},
                                                          {GVN_BEGINLABELEDIT, 1, 2},
                                                          {GVN_ENDLABELEDIT, 1, 2}}));
}

// Only a read-only start cell refuses the paste; read-only cells further into the pasted area are
// written, and a grid that is not editable refuses any paste.
TEST_F(GridClipboard, ReadOnlyStartRefusesThePasteButLaterReadOnlyCellsAreWritten)
{
    SetClipboard("a,b\nc");
    COleDataObject obj;
    obj.AttachClipboard();
    // SetItemState replaces the whole state, so (1,1) becomes read-only and unselected.
    m_grid.SetItemState(1, 1, GVIS_READONLY);
    EXPECT_FALSE(m_grid.PasteTextToGrid(CCellID(1, 1), &obj));
    EXPECT_EQ(Text(1, 1), "1,1");
    EXPECT_EQ(Text(1, 2), "1,2");

    m_grid.SetItemState(1, 1, 0);
    m_grid.SetItemState(1, 2, GVIS_READONLY);
    // The clipboard still holds "a,b\nc", so the same data object pastes again, now over a
    // read-only (1,2).
    EXPECT_TRUE(m_grid.PasteTextToGrid(CCellID(1, 1), &obj));
    EXPECT_EQ(Text(1, 2), "b");

    m_grid.SetEditable(FALSE);
    EXPECT_FALSE(m_grid.PasteTextToGrid(CCellID(2, 2), &obj)) << "a grid that edits nothing";
    EXPECT_EQ(Text(2, 2), "2,2");
}

// Ctrl+V pastes at the focus cell; with no focus cell, (-1,-1), OnEditPaste starts at the first
// non-fixed cell (1,1).
TEST_F(GridClipboard, CtrlVPastesAtTheFocusCellOrTheTopLeftCell)
{
    SetClipboard("v");
    m_grid.SetFocus();
    m_grid.SetFocusCell(3, 2);
    PressKey(m_grid, 'V', false, true);
    EXPECT_EQ(Text(3, 2), "v");

    m_grid.SetFocusCell(-1, -1);
    m_grid.OnEditPaste();
    EXPECT_EQ(Text(1, 1), "v");
}

// Cut copies every selected cell, read-only ones too, then empties, marks and unselects only the
// editable ones, each with an end and a begin label-edit note.
TEST_F(GridClipboard, CutEmptiesMarksAndUnselectsTheEditableSelectedCells)
{
    Select({{2, 1}, {2, 2}, {2, 3}});
    // The OR keeps (2,3) selected while making it read-only.
    m_grid.SetItemState(2, 3, m_grid.GetItemState(2, 3) | GVIS_READONLY);
    m_owner.TakeNotes();
    m_grid.OnEditCut();
    EXPECT_EQ(Clipboard(), "2,1\t2,2\t2,3") << "read-only cells are copied";
    EXPECT_EQ(Text(2, 1), "");
    EXPECT_EQ(Text(2, 2), "");
    EXPECT_EQ(Text(2, 3), "2,3");
    for (int c : {1, 2}) {
        EXPECT_TRUE(m_grid.GetModified(2, c));
        EXPECT_FALSE(m_grid.GetItemState(2, c) & GVIS_SELECTED);
    }
    std::vector<GridNote> notes = m_owner.TakeNotes();
    // Sorting by column and code makes the comparison independent of the order in which the cut
    // sent its notes.
    std::sort(notes.begin(), notes.end(), [](auto& a, auto& b) { return std::tie(a.col, a.code) < std::tie(b.col, b.code); });
    EXPECT_EQ(notes, (std::vector<GridNote>{{GVN_ENDLABELEDIT, 2, 1},
                                            {GVN_BEGINLABELEDIT, 2, 1},
                                            {GVN_ENDLABELEDIT, 2, 2},
                                            {GVN_BEGINLABELEDIT, 2, 2}}));

    // With the grid not editable, Ctrl+X neither empties the selected cell nor replaces the
    // clipboard.
    Select({{3, 1}});
    m_grid.SetEditable(FALSE);
    SetClipboard("kept");
    PressKey(m_grid, 'X', false, true);
    EXPECT_EQ(Text(3, 1), "3,1");
    EXPECT_EQ(Clipboard(), "kept");
}

// Copy needs a selection; Cut also needs an editable grid; Paste needs an editable focus cell and
// text on the clipboard; Select All is enabled even with nothing selected and no focus cell.
TEST_F(GridClipboard, TheEditCommandsAreEnabledByTheSelectionTheFocusAndTheClipboard)
{
    m_grid.ResetSelectedRange();
    m_grid.SetFocusCell(-1, -1);
    EXPECT_FALSE(Updated(ID_EDIT_COPY));
    EXPECT_FALSE(Updated(ID_EDIT_CUT));
    EXPECT_FALSE(Updated(ID_EDIT_PASTE));
    EXPECT_TRUE(Updated(ID_EDIT_SELECT_ALL));

    Select({{1, 1}});
    m_grid.SetFocusCell(1, 1);
    SetClipboard("t");
    EXPECT_TRUE(Updated(ID_EDIT_COPY));
    EXPECT_TRUE(Updated(ID_EDIT_CUT));
    EXPECT_TRUE(Updated(ID_EDIT_PASTE));

    m_grid.SetItemState(1, 1, m_grid.GetItemState(1, 1) | GVIS_READONLY);
    EXPECT_FALSE(Updated(ID_EDIT_PASTE)) << "read-only focus cell";
    m_grid.SetEditable(FALSE);
    EXPECT_TRUE(Updated(ID_EDIT_COPY));
    EXPECT_FALSE(Updated(ID_EDIT_CUT));

    m_grid.SetEditable(TRUE);
    // Replacing the state clears GVIS_READONLY but keeps (1,1) selected, so only the emptied
    // clipboard disables Paste.
    m_grid.SetItemState(1, 1, GVIS_SELECTED);
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(Updated(ID_EDIT_PASTE)) << "nothing to paste";
}

// The drag-and-drop tests reuse the clipboard fixture's owner and grid, with the grid's flag off
// until a test turns it on.
class GridDragDrop : public GridClipboard {
protected:
    // Qt's drag events at a client point of the grid; the answered action
    // (IgnoreAction when refused).
    Qt::DropAction Send(QEvent::Type type, CPoint pt, bool bCtrl = false)
    {
        // Events go to the Qt widget behind the grid's window; pt is taken as a client point of
        // that widget.
        QWidget* w = QtWindowWidget(m_grid);
        Qt::KeyboardModifiers mods = bCtrl ? Qt::ControlModifier : Qt::NoModifier;
        // Both copy and move are offered, so the answered dropAction shows which one the grid
        // chose.
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        if (type == QEvent::DragEnter) {
            QDragEnterEvent e(QPoint(pt.x, pt.y), actions, &m_mime, Qt::LeftButton, mods);
            QCoreApplication::sendEvent(w, &e);
            return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
        }
        if (type == QEvent::DragMove) {
            QDragMoveEvent e(QPoint(pt.x, pt.y), actions, &m_mime, Qt::LeftButton, mods);
            QCoreApplication::sendEvent(w, &e);
            return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
        }
        if (type == QEvent::DragLeave) {
            // A drag leave carries no position and no data.
            QDragLeaveEvent e;
            QCoreApplication::sendEvent(w, &e);
            return Qt::IgnoreAction;
        }
        // Any other type is sent as a drop at the point.
        QDropEvent e(QPointF(pt.x, pt.y), actions, &m_mime, Qt::LeftButton, mods);
        QCoreApplication::sendEvent(w, &e);
        return e.isAccepted() ? e.dropAction() : Qt::IgnoreAction;
    }
    // True when the cell carries the drop-highlight flag the grid sets under a drag.
    bool Lit(int r, int c) { return (m_grid.GetItemState(r, c) & GVIS_DROPHILITED) != 0; }
    // Shared payload for every event a test sends; each test sets its text before the first Send.
    QMimeData m_mime;
};

// With the flag off, enter, move and drop are all ignored, no cell is highlighted or written, and
// OnBeginDrag does not even start the drag runner.
TEST_F(GridDragDrop, WithTheFlagOffNoDragShowsAnEffectAndADropDoesNothing)
{
    m_mime.setText("z");
    const CPoint pt = CellCentre(m_grid, 2, 2);
    EXPECT_EQ(Send(QEvent::DragEnter, pt), Qt::IgnoreAction);
    EXPECT_EQ(Send(QEvent::DragMove, pt), Qt::IgnoreAction);
    EXPECT_EQ(Send(QEvent::Drop, pt), Qt::IgnoreAction);
    EXPECT_EQ(Text(2, 2), "2,2");
    EXPECT_FALSE(Lit(2, 2));

    Select({{2, 2}});
    bool bRan = false;
    AfxSetDragRunner([&](QMimeData*, DROPEFFECT) {
        bRan = true;
        return DROPEFFECT_MOVE;
    });
    m_grid.OnBeginDrag();
    EXPECT_FALSE(bRan);
    EXPECT_EQ(Text(2, 2), "2,2");
}

// Entering over a cell answers Move and highlights it; holding Ctrl turns the answer into Copy and
// the highlight follows to the new cell. A read-only cell refuses but leaves the old highlight; a
// fixed-row cell refuses, clears it and resets the last drag-over cell to (-1,-1). The drop writes
// the text, clears the highlight and marks the cell modified.
TEST_F(GridDragDrop, TheHighlightFollowsTheDragAndCtrlCopies)
{
    m_grid.AllowDragAndDrop(TRUE);
    m_mime.setText("dropped");
    EXPECT_EQ(Send(QEvent::DragEnter, CellCentre(m_grid, 1, 1)), Qt::MoveAction);
    EXPECT_TRUE(Lit(1, 1));
    EXPECT_EQ(Send(QEvent::DragMove, CellCentre(m_grid, 3, 2), true), Qt::CopyAction);
    EXPECT_FALSE(Lit(1, 1));
    EXPECT_TRUE(Lit(3, 2));

    m_grid.SetItemState(4, 2, GVIS_READONLY);
    EXPECT_EQ(Send(QEvent::DragMove, CellCentre(m_grid, 4, 2)), Qt::IgnoreAction) << "read-only";
    EXPECT_TRUE(Lit(3, 2)) << "the highlight stays where it was";
    EXPECT_EQ(Send(QEvent::DragMove, CellCentre(m_grid, 0, 2)), Qt::IgnoreAction) << "fixed row";
    EXPECT_FALSE(Lit(3, 2));
    EXPECT_EQ(m_grid.LastDragOverCell(), CCellID(-1, -1));

    EXPECT_EQ(Send(QEvent::DragMove, CellCentre(m_grid, 2, 3)), Qt::MoveAction);
    EXPECT_EQ(Send(QEvent::Drop, CellCentre(m_grid, 2, 3)), Qt::MoveAction);
    EXPECT_EQ(Text(2, 3), "dropped");
    EXPECT_FALSE(Lit(2, 3));
    EXPECT_TRUE(m_grid.GetModified(2, 3));
}

// Entering over a fixed-column cell or a read-only cell is refused, as is a drop on the read-only
// cell; data without text is refused wherever it enters.
TEST_F(GridDragDrop, EnteringOverAFixedOrReadOnlyCellOrWithoutTextIsRefused)
{
    m_grid.AllowDragAndDrop(TRUE);
    m_mime.setText("t");
    EXPECT_EQ(Send(QEvent::DragEnter, CellCentre(m_grid, 2, 0)), Qt::IgnoreAction);
    m_grid.SetItemState(2, 2, GVIS_READONLY);
    EXPECT_EQ(Send(QEvent::DragEnter, CellCentre(m_grid, 2, 2)), Qt::IgnoreAction);
    EXPECT_FALSE(Lit(2, 2));
    EXPECT_EQ(Send(QEvent::Drop, CellCentre(m_grid, 2, 2)), Qt::IgnoreAction);
    EXPECT_EQ(Text(2, 2), "2,2");

    // This data object offers only an image format and no text.
    QMimeData image;
    image.setData("image/png", "x");
    COleDataObject obj;
    obj.Attach(&image);
    EXPECT_EQ(m_grid.OnDragEnter(&obj, 0, CellCentre(m_grid, 3, 3)), DROPEFFECT_NONE);
}

TEST_F(GridDragDrop, LeavingClearsTheHighlight)
{
    m_grid.AllowDragAndDrop(TRUE);
    m_mime.setText("t");
    Send(QEvent::DragEnter, CellCentre(m_grid, 2, 2));
    ASSERT_TRUE(Lit(2, 2));
    Send(QEvent::DragLeave, CPoint());
    EXPECT_FALSE(Lit(2, 2));
    EXPECT_EQ(Text(2, 2), "2,2");
}

// OnBeginDrag hands the runner the selection's copy text and allows copy and move; after a move
// the dragged cells are emptied, after a copy or no drop they keep their text. Its first owner
// note is GVN_BEGINDRAG at the first selected cell.
TEST_F(GridDragDrop, ADragOutCutsAfterAMoveAndKeepsTheCellsAfterACopy)
{
    m_grid.AllowDragAndDrop(TRUE);
    for (DROPEFFECT effect : {DROPEFFECT_COPY, DROPEFFECT_MOVE, DROPEFFECT_NONE}) {
        SCOPED_TRACE(effect);
        // Reshaping restores the dragged cells' text before each effect is tried.
        ShapeGrid(m_grid, 6, 5, 1, 1, 20, {40, 70, 70, 70, 70});
        Select({{2, 2}, {2, 3}});
        CString dragged;
        DROPEFFECT allowed = 0;
        AfxSetDragRunner([&](QMimeData* data, DROPEFFECT dwAllowed) {
            dragged = data->text().toStdString();
            allowed = dwAllowed;
            return effect;
        });
        m_owner.TakeNotes();
        m_grid.OnBeginDrag();
        EXPECT_EQ(dragged, "2,2\t2,3");
        EXPECT_EQ(allowed, DROPEFFECT_COPY | DROPEFFECT_MOVE);
        EXPECT_EQ(m_grid.MouseMode(), 12);
        std::vector<GridNote> notes = m_owner.TakeNotes();
        ASSERT_FALSE(notes.empty());
        EXPECT_EQ(notes.front(), (GridNote{GVN_BEGINDRAG, 2, 2}));
        EXPECT_EQ(Text(2, 2), effect == DROPEFFECT_MOVE ? "" : "2,2");
    }
}

// Register refuses null and a grid already registered, so the second grid's own target is revoked
// first. Calls naming a window other than m_pGridCtrl answer DROPEFFECT_NONE or false; for its own
// grid OnDragScroll answers copy with MK_CONTROL in the key state and move without it.
TEST_F(GridDragDrop, TheDropTargetServesOnlyItsGrid)
{
    CGridDropTarget target;
    EXPECT_FALSE(target.Register(nullptr));
    CDndGrid second;
    AttachGrid(second, m_owner, CRect(0, 0, 100, 100), 2725);
    second.DropTarget().Revoke();
    EXPECT_TRUE(target.Register(&second));
    EXPECT_FALSE(target.Register(&second)) << "registered already";

    m_grid.AllowDragAndDrop(TRUE);
    CGridOwner other;
    other.CreateAt(50, 50);
    QMimeData text;
    text.setText("t");
    COleDataObject obj;
    obj.Attach(&text);
    // Points the target straight at the fixture grid, without Register, so the calls below act on
    // m_grid.
    target.m_pGridCtrl = &m_grid;
    const CPoint pt = CellCentre(m_grid, 2, 2);
    EXPECT_EQ(target.OnDragEnter(&other, &obj, 0, pt), DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDragOver(&other, &obj, 0, pt), DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDragScroll(&other, MK_CONTROL, pt), DROPEFFECT_NONE);
    EXPECT_EQ(target.OnDragScroll(&m_grid, MK_CONTROL, pt), DROPEFFECT_COPY);
    EXPECT_EQ(target.OnDragScroll(&m_grid, 0, pt), DROPEFFECT_MOVE);
    EXPECT_EQ(target.OnDragEnter(&m_grid, &obj, 0, pt), DROPEFFECT_MOVE);
    EXPECT_FALSE(target.OnDrop(&other, &obj, DROPEFFECT_MOVE, pt));
    EXPECT_EQ(Text(2, 2), "2,2");
    EXPECT_TRUE(target.OnDrop(&m_grid, &obj, DROPEFFECT_MOVE, pt));
    EXPECT_EQ(Text(2, 2), "t");
}

} // namespace
