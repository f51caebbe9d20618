// Scroll bars of a window, and scrolling its pixels. The program moves the
// thumb itself in its WM_HSCROLL/WM_VSCROLL handler, so a click on the bar
// only sends the message (SB_LINE*, SB_PAGE*, SB_THUMBTRACK while dragging,
// then SB_THUMBPOSITION and SB_ENDSCROLL) and the bar shows what was set.

#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include "platform/gui/SysInfo.h"

#include <QPainter>
#include <QScrollBar>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

UINT scrollMessage(int nBar)
{
    return nBar == SB_HORZ ? WM_HSCROLL : WM_VSCROLL;
}

// Windows shows a bar while the range holds more than one page.
bool wantsBar(const ScrollState& s)
{
    int span = s.nMax - s.nMin + 1;
    return span > static_cast<int>(std::max<UINT>(s.nPage, 1)) || (s.nPage == 0 && s.nMax > s.nMin);
}

void syncBar(ScrollState& s)
{
    s.bSyncPending = false;
    if (!s.bar)
        return;
    QSignalBlocker block(s.bar);
    // Only what changed: a program may move the thumb thousands of times
    // between two paints.
    const int page = std::max(static_cast<int>(s.nPage), 1);
    const int maximum = std::max(s.nMin, s.nMax - page + 1);
    if (s.bar->minimum() != s.nMin || s.bar->maximum() != maximum)
        s.bar->setRange(s.nMin, maximum);
    if (s.bar->pageStep() != page)
        s.bar->setPageStep(page);
    // A new value moves the thumb too.
    if (s.bar->value() != s.nPos)
        s.bar->setValue(s.nPos);
    else if (s.bar->sliderPosition() != s.nPos)
        s.bar->setSliderPosition(s.nPos);
}

void sendScroll(HWND hWnd, int nBar, int nCode, int nPos)
{
    ::SendMessage(hWnd, scrollMessage(nBar), MAKEWPARAM(static_cast<WORD>(nCode), static_cast<WORD>(nPos)), 0);
}

void ensureBar(WindowData& wd, int nBar)
{
    ScrollState& s = wd.scroll[nBar];
    if (s.bar || !wd.Widget())
        return;
    s.bar = new QScrollBar(nBar == SB_HORZ ? Qt::Horizontal : Qt::Vertical, wd.Widget());
    s.bar->setFocusPolicy(Qt::NoFocus);
    HWND hWnd = wd.hWnd;
    QScrollBar* bar = s.bar;
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [hWnd, nBar, bar](int action) {
        WindowData* w = AfxWindowData(hWnd);
        if (!w)
            return;
        int code = -1;
        switch (action) {
        case QAbstractSlider::SliderSingleStepAdd: code = SB_LINEDOWN; break;
        case QAbstractSlider::SliderSingleStepSub: code = SB_LINEUP; break;
        case QAbstractSlider::SliderPageStepAdd: code = SB_PAGEDOWN; break;
        case QAbstractSlider::SliderPageStepSub: code = SB_PAGEUP; break;
        case QAbstractSlider::SliderToMinimum: code = SB_TOP; break;
        case QAbstractSlider::SliderToMaximum: code = SB_BOTTOM; break;
        case QAbstractSlider::SliderMove: code = SB_THUMBTRACK; break;
        default: return;
        }
        int track = bar->sliderPosition();
        w->scroll[nBar].nTrackPos = track;
        // The bar stays where the program last put it.
        bar->setSliderPosition(w->scroll[nBar].nPos);
        sendScroll(hWnd, nBar, code, track);
        if (code != SB_THUMBTRACK)
            sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
        if (WindowData* after = AfxWindowData(hWnd))
            syncBar(after->scroll[nBar]);
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [hWnd, nBar] {
        WindowData* w = AfxWindowData(hWnd);
        if (!w)
            return;
        sendScroll(hWnd, nBar, SB_THUMBPOSITION, w->scroll[nBar].nTrackPos);
        sendScroll(hWnd, nBar, SB_ENDSCROLL, 0);
    });
    syncBar(s);
}

// Between two bars Windows shows the button face: the client area never
// reaches there, so without it the square would keep whatever was drawn
// before the bars came. Like the bars it lets Qt paint the window under it
// first, so the window's pending repaint there is done with the rest.
class CScrollCorner : public QWidget {
public:
    explicit CScrollCorner(QWidget* pParent) : QWidget(pParent)
    {
        // A click there is on no part of the window the program knows.
        setAttribute(Qt::WA_NoMousePropagation);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), AfxColor(GetSysColor(COLOR_3DFACE))); }
};

void layoutCorner(WindowData& wd, int cxV, int cyH)
{
    QWidget* w = wd.Widget();
    if (!wd.scroll[SB_HORZ].bShown || !wd.scroll[SB_VERT].bShown) {
        if (wd.scrollCorner)
            wd.scrollCorner->hide();
        return;
    }
    if (!wd.scrollCorner)
        wd.scrollCorner = new CScrollCorner(w);
    wd.scrollCorner->setGeometry(w->width() - cxV, w->height() - cyH, cxV, cyH);
    if (wd.scrollCorner->isHidden()) {
        wd.scrollCorner->show();
        wd.scrollCorner->raise();
    }
}

} // namespace

bool AfxLayoutScrollBars(WindowData& wd)
{
    QWidget* w = wd.Widget();
    if (!w)
        return false;
    int cxV = GetSystemMetrics(SM_CXVSCROLL);
    int cyH = GetSystemMetrics(SM_CYHSCROLL);
    for (int nBar : {SB_HORZ, SB_VERT}) {
        ScrollState& s = wd.scroll[nBar];
        if (s.bShown)
            ensureBar(wd, nBar);
        if (!s.bar)
            continue;
        if (nBar == SB_VERT)
            s.bar->setGeometry(w->width() - cxV, 0, cxV, w->height() - (wd.scroll[SB_HORZ].bShown ? cyH : 0));
        else
            s.bar->setGeometry(0, w->height() - cyH, w->width() - (wd.scroll[SB_VERT].bShown ? cxV : 0), cyH);
        s.bar->setVisible(s.bShown);
    }
    layoutCorner(wd, cxV, cyH);
    return true;
}

namespace {

void showBar(WindowData& wd, int nBar, bool bShow)
{
    ScrollState& s = wd.scroll[nBar];
    if (s.bShown == bShow)
        return;
    CRect before = wd.ClientRect();
    s.bShown = bShow;
    DWORD flag = nBar == SB_HORZ ? WS_HSCROLL : WS_VSCROLL;
    wd.dwStyle = bShow ? (wd.dwStyle | flag) : (wd.dwStyle & ~flag);
    AfxLayoutScrollBars(wd);
    CRect after = wd.ClientRect();
    if (after.Size() != before.Size())
        ::SendMessage(wd.hWnd, WM_SIZE, SIZE_RESTORED,
                      MAKELPARAM(static_cast<WORD>(after.Width()), static_cast<WORD>(after.Height())));
}

} // namespace

int SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw)
{
    (void)bRedraw;
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !lpsi || (nBar != SB_HORZ && nBar != SB_VERT))
        return 0;
    ScrollState& s = wd->scroll[nBar];
    if (lpsi->fMask & SIF_RANGE) {
        s.nMin = lpsi->nMin;
        s.nMax = std::max(lpsi->nMin, lpsi->nMax);
    }
    if (lpsi->fMask & SIF_PAGE)
        s.nPage = std::min<UINT>(lpsi->nPage, static_cast<UINT>(s.nMax - s.nMin + 1));
    if (lpsi->fMask & SIF_POS)
        s.nPos = lpsi->nPos;
    // The position stays where a whole page still fits.
    int top = s.nMax - std::max<int>(static_cast<int>(s.nPage) - 1, 0);
    s.nPos = std::clamp(s.nPos, s.nMin, std::max(s.nMin, top));
    if (lpsi->fMask & (SIF_RANGE | SIF_PAGE))
        showBar(*wd, nBar, wantsBar(s) || (lpsi->fMask & SIF_DISABLENOSCROLL));
    if ((wd = AfxWindowData(hWnd)) == nullptr)
        return 0;
    ScrollState& after = wd->scroll[nBar];
    if ((lpsi->fMask & (SIF_RANGE | SIF_PAGE)) || !after.bar) {
        syncBar(after);
    } else if (!std::exchange(after.bSyncPending, true)) {
        // Only the thumb moved: a program stepping a line at a time moves
        // it thousands of times before the next paint, the bar shows the
        // last place when the events are next handled or the window paints.
        QMetaObject::invokeMethod(after.bar, [hWnd] {
            if (WindowData* w = AfxWindowData(hWnd))
                AfxSyncScrollBars(*w);
        }, Qt::QueuedConnection);
    }
    return after.nPos;
}

void AfxSyncScrollBars(WindowData& wd)
{
    for (ScrollState& s : wd.scroll)
        if (s.bSyncPending)
            syncBar(s);
}

BOOL GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi)
{
    WindowData* wd = AfxWindowData(hWnd);
    if (!wd || !lpsi || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    const ScrollState& s = wd->scroll[nBar];
    if (lpsi->fMask & SIF_RANGE) {
        lpsi->nMin = s.nMin;
        lpsi->nMax = s.nMax;
    }
    if (lpsi->fMask & SIF_PAGE)
        lpsi->nPage = s.nPage;
    if (lpsi->fMask & SIF_POS)
        lpsi->nPos = s.nPos;
    if (lpsi->fMask & SIF_TRACKPOS)
        lpsi->nTrackPos = s.nTrackPos;
    return TRUE;
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw)
{
    return AfxWindowData(m_hWnd) && lpScrollInfo ? (::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw), TRUE) : FALSE;
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask)
{
    if (!lpScrollInfo)
        return FALSE;
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw)
{
    int old = GetScrollPos(nBar);
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, nPos, 0};
    ::SetScrollInfo(m_hWnd, nBar, &si, bRedraw);
    return old;
}

int CWnd::GetScrollPos(int nBar) const
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_POS, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &si);
    return si.nPos;
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE, nMinPos, nMaxPos, 0, 0, 0};
    ::SetScrollInfo(m_hWnd, nBar, &si, bRedraw);
}

int CWnd::GetScrollLimit(int nBar)
{
    SCROLLINFO si{sizeof(SCROLLINFO), SIF_RANGE | SIF_PAGE, 0, 0, 0, 0, 0};
    ::GetScrollInfo(m_hWnd, nBar, &si);
    return std::max(si.nMin, si.nMax - std::max(static_cast<int>(si.nPage) - 1, 0));
}

namespace {

// The pieces after one more move of dest's pixels by d: what lands in dest
// shows what its source showed, the rest of dest what was there before
// the move began; pixels outside dest keep their piece.
std::vector<ScrollPiece> movedPieces(const std::vector<ScrollPiece>& pieces, const QRegion& dest, QPoint d)
{
    std::vector<ScrollPiece> moved;
    QRegion covered;
    for (const ScrollPiece& piece : pieces) {
        QRegion inDest = piece.region.translated(d) & dest;
        if (!inDest.isEmpty()) {
            moved.push_back({inDest, piece.offset + d});
            covered += inDest;
        }
    }
    QRegion fresh = dest - covered;
    if (!fresh.isEmpty())
        moved.push_back({fresh, d});
    for (const ScrollPiece& piece : pieces) {
        QRegion rest = piece.region - dest;
        if (!rest.isEmpty())
            moved.push_back({rest, piece.offset});
    }
    return moved;
}

// Pieces to be repainted anyway hold nothing worth moving; pieces of one
// offset become one.
void prunePieces(std::vector<ScrollPiece>& pieces, const QRegion& repainted)
{
    std::vector<ScrollPiece> kept;
    for (ScrollPiece& piece : pieces) {
        QRegion region = piece.region - repainted;
        if (region.isEmpty())
            continue;
        auto same = std::find_if(kept.begin(), kept.end(), [&](const ScrollPiece& k) { return k.offset == piece.offset; });
        if (same != kept.end())
            same->region += region;
        else
            kept.push_back({region, piece.offset});
    }
    pieces = std::move(kept);
}

void moveChildren(WindowData& wd, QPoint d)
{
    for (WindowData* c : wd.children)
        if (QWidget* cw = c->Outer())
            cw->move(cw->pos() + d);
}

} // namespace

void AfxApplyPendingScroll(WindowData& wd)
{
    if (wd.pendingScroll.empty())
        return;
    std::vector<ScrollPiece> pieces = std::move(wd.pendingScroll);
    wd.pendingScroll.clear();
    if (!wd.backing)
        return;
    QImage& backing = *wd.backing;
    AfxEndPaintingInto(&backing);
    const qreal dpr = backing.devicePixelRatio();
    const QRect logical(QPoint(0, 0), (QSizeF(backing.size()) / dpr).toSize());
    QRect source;
    for (const ScrollPiece& piece : pieces)
        source |= piece.region.boundingRect().translated(-piece.offset);
    source &= logical;
    if (source.isEmpty())
        return;
    const QRect device(QPointF(source.topLeft() * dpr).toPoint(), QSizeF(QSizeF(source.size()) * dpr).toSize());
    QImage pixels = backing.copy(device);
    pixels.setDevicePixelRatio(dpr);
    QPainter p(&backing);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    for (const ScrollPiece& piece : pieces) {
        p.setClipRegion(piece.region);
        p.drawImage(source.topLeft() + piece.offset, pixels);
    }
}

// As Win32: the pixels of lpRect (the client area when NULL) move, clipped
// only by lpClipRect and the client area; what they uncover in lpRect and
// what was waiting to be repainted where they land is repainted. The moves
// are made at the next paint or drawing, all at once, so many scrolls
// between two paints cost no more than one.
void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect)
{
    WindowData* wd = AfxWindowData(m_hWnd);
    QWidget* w = wd ? wd->Widget() : nullptr;
    if (!w)
        return;
    const CRect rcClient = wd->ClientRect();
    const QRect client(rcClient.left, rcClient.top, rcClient.Width(), rcClient.Height());
    const QRect area = lpRect ? AfxQRect(*lpRect) & client : client;
    const QRect clip = lpClipRect ? AfxQRect(*lpClipRect) & client : client;
    const QPoint d(xAmount, yAmount);

    const QRect destBound = area.translated(d) & clip;
    // Everything it touches waits for an erased repaint already: no pixel
    // there is worth moving.
    if (wd->pendingScroll.empty() && wd->bErasePending && AfxRegionCovers(wd->updateRgn, destBound | (area & clip))) {
        if (!lpRect)
            moveChildren(*wd, d);
        return;
    }
    const QRegion dest(destBound);
    QRegion repaint = (QRegion(area) & clip) - dest;
    repaint += (wd->updateRgn & area).translated(d) & dest;

    if (wd->backing && !dest.isEmpty()) {
        const bool bFirst = wd->pendingScroll.empty();
        wd->pendingScroll = movedPieces(wd->pendingScroll, dest, d);
        // An erased repaint paints every pixel of the update region.
        if (wd->bErasePending || !repaint.isEmpty())
            prunePieces(wd->pendingScroll, wd->updateRgn + repaint);
        // Shown at the next paint, when the moves are made.
        if (bFirst && !wd->bRedrawOff)
            w->update(client);
    } else if (!wd->backing && !dest.isEmpty()) {
        // Qt moves what stays inside the rectangle it is given: give it
        // where the pixels come from and where they land.
        w->scroll(xAmount, yAmount, (area | destBound) & clip);
    }
    AfxInvalidate(*wd, repaint, true);
    if (!lpRect)
        moveChildren(*wd, d);
}
