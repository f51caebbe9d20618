// Clipboard and drag and drop of text over QClipboard, QMimeData and QDrag.
// A drop target watches its window's widget for Qt's drag events.

#include "platform/gui/Ole.h"

#include "platform/gui/WndImpl.h"

#include <QClipboard>
#include <QDrag>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QMimeData>

namespace {

// Maps MFC-style clipboard and drag calls onto Qt. A data source keeps its CF_TEXT string and
// builds a new QMimeData from it each time the clipboard or a drag needs one. A data object reads
// text back either from the live clipboard or from a drop's QMimeData, which it does not own.
// Drops go through a Filter installed on the window's widget, which turns Qt drag events into the
// target's virtual callbacks and remembers the last effect answered for Drop. Revoke, also run by
// the destructor, removes the filter before freeing it.
const char* const kTextMime = "text/plain";

// Holds the source last put on the clipboard and is built on first use; replacing it deletes the
// earlier source.
std::unique_ptr<COleDataSource>& clipboardSource()
{
    static std::unique_ptr<COleDataSource> source;
    return source;
}

// Each allowed bit maps to its Qt action; DROPEFFECT_SCROLL has no counterpart, so COPY|SCROLL
// gives just CopyAction.
Qt::DropActions qtActions(DROPEFFECT effects)
{
    Qt::DropActions actions;
    if (effects & DROPEFFECT_COPY)
        actions |= Qt::CopyAction;
    if (effects & DROPEFFECT_MOVE)
        actions |= Qt::MoveAction;
    if (effects & DROPEFFECT_LINK)
        actions |= Qt::LinkAction;
    return actions;
}

// Picks one action, preferring move over copy over link: COPY|MOVE (3) gives MoveAction.
Qt::DropAction qtAction(DROPEFFECT effect)
{
    if (effect & DROPEFFECT_MOVE)
        return Qt::MoveAction;
    if (effect & DROPEFFECT_COPY)
        return Qt::CopyAction;
    if (effect & DROPEFFECT_LINK)
        return Qt::LinkAction;
    return Qt::IgnoreAction;
}

// TargetMoveAction counts as a move; IgnoreAction and anything else become DROPEFFECT_NONE.
DROPEFFECT dropEffect(Qt::DropAction action)
{
    switch (action) {
    case Qt::CopyAction: return DROPEFFECT_COPY;
    case Qt::MoveAction:
    case Qt::TargetMoveAction: return DROPEFFECT_MOVE;
    case Qt::LinkAction: return DROPEFFECT_LINK;
    default: return DROPEFFECT_NONE;
    }
}

// The drag's parent is the focused object, or the application when nothing has focus; exec blocks
// until the drop ends or is cancelled.
DROPEFFECT runQtDrag(QMimeData* data, DROPEFFECT dwAllowed)
{
    QObject* source = QGuiApplication::focusObject();
    if (!source)
        source = QGuiApplication::instance();
    auto* drag = new QDrag(source);
    drag->setMimeData(data);
    return dropEffect(drag->exec(qtActions(dwAllowed)));
}

// Empty until AfxSetDragRunner stores one; while empty, DoDragDrop uses runQtDrag.
DragRunner& dragRunner()
{
    static DragRunner runner;
    return runner;
}

} // namespace

BOOL AfxOleInit()
{
    return TRUE;
}

BOOL AfxOleIsInitialised()
{
    return TRUE;
}

void COleDataSource::CacheGlobalData(CLIPFORMAT cfFormat, const CString& text)
{
    // Other formats are dropped silently; a second CF_TEXT call replaces the earlier text.
    if (cfFormat == CF_TEXT)
        m_data[cfFormat] = text;
}

QMimeData* COleDataSource::CreateMimeData() const
{
    auto* data = new QMimeData;
    auto it = m_data.find(CF_TEXT);
    if (it != m_data.end())
        data->setData(kTextMime, QByteArray(it->second.GetString(), it->second.GetLength()));
    return data;
}

void COleDataSource::SetClipboard()
{
    AfxEnsureGuiApplication();
    QGuiApplication::clipboard()->setMimeData(CreateMimeData());
    // Adopts this source unless it is already held, so calling SetClipboard twice on one source
    // does not delete it.
    if (clipboardSource().get() != this)
        clipboardSource().reset(this);
}

DROPEFFECT COleDataSource::DoDragDrop(DROPEFFECT dwEffects)
{
    AfxEnsureGuiApplication();
    QMimeData* data = CreateMimeData();
    // A custom runner only borrows the data, which is freed here once it returns; the default path
    // gives it to the QDrag instead.
    if (dragRunner()) {
        std::unique_ptr<QMimeData> owned(data);
        return dragRunner()(owned.get(), dwEffects);
    }
    return runQtDrag(data, dwEffects);
}

DragRunner AfxSetDragRunner(DragRunner runner)
{
    // Moves the current runner out first so the caller gets it back to restore later.
    DragRunner old = std::move(dragRunner());
    dragRunner() = std::move(runner);
    return old;
}

BOOL COleDataObject::AttachClipboard()
{
    AfxEnsureGuiApplication();
    // The clipboard is read at each Data call, so later clipboard changes are seen.
    m_bClipboard = true;
    m_pData = nullptr;
    return TRUE;
}

void COleDataObject::Attach(const QMimeData* data)
{
    m_bClipboard = false;
    m_pData = data;
}

void COleDataObject::Release()
{
    m_bClipboard = false;
    m_pData = nullptr;
}

const QMimeData* COleDataObject::Data() const
{
    return m_bClipboard ? QGuiApplication::clipboard()->mimeData() : m_pData;
}

BOOL COleDataObject::IsDataAvailable(CLIPFORMAT cfFormat) const
{
    const QMimeData* data = Data();
    // Any format but CF_TEXT reads as missing, even when the data carries it.
    return cfFormat == CF_TEXT && data && data->hasFormat(kTextMime);
}

BOOL COleDataObject::GetGlobalData(CLIPFORMAT cfFormat, CString& text) const
{
    if (!IsDataAvailable(cfFormat))
        return FALSE;
    QByteArray bytes = Data()->data(kTextMime);
    // Built from the byte array's size rather than a terminator.
    text = CString(bytes.constData(), static_cast<int>(bytes.size()));
    return TRUE;
}

// The window's drag events turned into the target's callbacks. A drop is
// taken only where the last move was answered with an effect; otherwise the
// drag leaves.
struct COleDropTarget::Filter : QObject {
    COleDropTarget* m_pTarget;
    HWND m_hWnd;
    // The effect of the latest enter or move answer, without the scroll bit; Drop takes it and
    // leave clears it.
    DROPEFFECT m_lastEffect = DROPEFFECT_NONE;

    Filter(COleDropTarget* pTarget, HWND hWnd) : m_pTarget(pTarget), m_hWnd(hWnd) {}

    CPoint clientPoint(QWidget* w, const QDropEvent* e) const
    {
        // Goes from widget to global coordinates, then through ScreenToClient on the registered
        // window.
        QPoint g = w->mapToGlobal(e->position().toPoint());
        CPoint pt(g.x(), g.y());
        ::ScreenToClient(m_hWnd, &pt);
        return pt;
    }

    // Qt sends moves only to a window that took the enter, while a target
    // may refuse the enter and take a later move: the enter is always
    // taken, a refusal shows as no action.
    void answer(QDropEvent* e, DROPEFFECT effect)
    {
        // Clearing the scroll bit means a SCROLL-only answer from OnDragScroll ends as no action,
        // refusing that move.
        m_lastEffect = effect & ~DROPEFFECT_SCROLL;
        Qt::DropAction action = qtAction(m_lastEffect);
        // An action the drag source did not allow counts as a refusal.
        if (action != Qt::IgnoreAction && (e->possibleActions() & action)) {
            e->setDropAction(action);
            e->accept();
            return;
        }
        m_lastEffect = DROPEFFECT_NONE;
        e->setDropAction(Qt::IgnoreAction);
        if (e->type() == QEvent::DragEnter)
            e->accept();
        else
            e->ignore();
    }

    bool eventFilter(QObject* obj, QEvent* e) override
    {
        CWnd* pWnd = CWnd::FromHandle(m_hWnd);
        auto* w = qobject_cast<QWidget*>(obj);
        // Returning false lets Qt deliver the event normally when the window is gone or the object
        // is not a widget.
        if (!pWnd || !w)
            return false;
        switch (e->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so one cast covers both.
            auto* de = static_cast<QDragMoveEvent*>(e);
            COleDataObject data;
            data.Attach(de->mimeData());
            DWORD dwKeyState = AfxQtMouseFlags(de->buttons(), de->modifiers());
            CPoint pt = clientPoint(w, de);
            if (e->type() == QEvent::DragEnter) {
                answer(de, m_pTarget->OnDragEnter(pWnd, &data, dwKeyState, pt));
                return true;
            }
            // When the answer has DROPEFFECT_SCROLL set, it stands for the move and OnDragOver is
            // skipped.
            DROPEFFECT scroll = m_pTarget->OnDragScroll(pWnd, dwKeyState, pt);
            answer(de, (scroll & DROPEFFECT_SCROLL) ? scroll : m_pTarget->OnDragOver(pWnd, &data, dwKeyState, pt));
            return true;
        }
        case QEvent::DragLeave:
            m_lastEffect = DROPEFFECT_NONE;
            m_pTarget->OnDragLeave(pWnd);
            return true;
        case QEvent::Drop: {
            auto* de = static_cast<QDropEvent*>(e);
            DROPEFFECT effect = m_lastEffect;
            m_lastEffect = DROPEFFECT_NONE;
            // A drop after a refused move is reported as a leave, so the target still sees its
            // drag end.
            if (effect == DROPEFFECT_NONE) {
                m_pTarget->OnDragLeave(pWnd);
                de->ignore();
                return true;
            }
            COleDataObject data;
            data.Attach(de->mimeData());
            if (m_pTarget->OnDrop(pWnd, &data, effect, clientPoint(w, de))) {
                // Reports the effect the target last answered, not one recomputed at drop time.
                de->setDropAction(qtAction(effect));
                de->accept();
            } else {
                de->ignore();
            }
            return true;
        }
        default:
            return false;
        }
    }
};

COleDropTarget::COleDropTarget() = default;

COleDropTarget::~COleDropTarget()
{
    Revoke();
}

BOOL COleDropTarget::Register(CWnd* pWnd)
{
    WindowData* wd = pWnd ? AfxWindowData(pWnd->GetSafeHwnd()) : nullptr;
    QWidget* w = wd ? wd->Widget() : nullptr;
    // Fails without a widget or when this target already watches a window.
    if (!w || m_hWnd)
        return FALSE;
    m_hWnd = pWnd->GetSafeHwnd();
    m_pFilter = std::make_unique<Filter>(this, m_hWnd);
    w->installEventFilter(m_pFilter.get());
    w->setAcceptDrops(true);
    return TRUE;
}

void COleDropTarget::Revoke()
{
    if (!m_hWnd)
        return;
    // The widget may already be gone; the filter is freed regardless so Register can run again.
    if (WindowData* wd = AfxWindowData(m_hWnd))
        if (QWidget* w = wd->Widget()) {
            w->removeEventFilter(m_pFilter.get());
            w->setAcceptDrops(false);
        }
    m_pFilter.reset();
    m_hWnd = nullptr;
}

// The defaults refuse everything, so a target that overrides no callback accepts no drops.
DROPEFFECT COleDropTarget::OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

DROPEFFECT COleDropTarget::OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}

BOOL COleDropTarget::OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint)
{
    return FALSE;
}

void COleDropTarget::OnDragLeave(CWnd*) {}

DROPEFFECT COleDropTarget::OnDragScroll(CWnd*, DWORD, CPoint)
{
    return DROPEFFECT_NONE;
}
