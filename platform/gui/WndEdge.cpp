// The edge of a child window: a frame widget around the client widget, so
// the client rectangle is smaller than the window rectangle as on Windows.

#include "platform/gui/WndImpl.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"

#include <QPainter>

CRect AfxEdgesOf(DWORD dwStyle, DWORD dwExStyle)
{
    int n = 0;
    if (dwExStyle & WS_EX_DLGMODALFRAME)
        n += 3;
    if (dwStyle & WS_BORDER)
        n += 1;
    if (dwExStyle & WS_EX_CLIENTEDGE)
        n += 2;
    if (dwExStyle & WS_EX_STATICEDGE)
        n += 1;
    return CRect(n, n, n, n);
}

WindowData* AfxWindowDataOfWidget(QWidget* w)
{
    for (; w; w = w->parentWidget()) {
        if (auto* b = dynamic_cast<CWndWidget*>(w))
            return b->m_pData;
        if (auto* f = dynamic_cast<CWndEdgeFrame*>(w))
            return f->m_pData;
    }
    return nullptr;
}

CWndEdgeFrame::CWndEdgeFrame(WindowData* pData, QWidget* pParent) : QWidget(pParent), m_pData(pData) {}

namespace {

// One ring of the edge: top and left in one colour, bottom and right in another.
void ring(QPainter& p, QRect& rc, COLORREF crTopLeft, COLORREF crBottomRight)
{
    p.fillRect(rc.left(), rc.top(), rc.width(), 1, AfxColor(crTopLeft));
    p.fillRect(rc.left(), rc.top(), 1, rc.height(), AfxColor(crTopLeft));
    p.fillRect(rc.left(), rc.bottom(), rc.width(), 1, AfxColor(crBottomRight));
    p.fillRect(rc.right(), rc.top(), 1, rc.height(), AfxColor(crBottomRight));
    rc.adjust(1, 1, -1, -1);
}

} // namespace

void CWndEdgeFrame::paintEvent(QPaintEvent*)
{
    if (!m_pData)
        return;
    QPainter p(this);
    QRect rc = rect();
    DWORD dwStyle = m_pData->dwStyle;
    DWORD dwExStyle = m_pData->dwExStyle;
    // From the outside in, as Windows draws them.
    if (dwExStyle & WS_EX_DLGMODALFRAME) {
        ring(p, rc, GetSysColor(COLOR_3DLIGHT), GetSysColor(COLOR_3DDKSHADOW));
        ring(p, rc, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
        ring(p, rc, GetSysColor(COLOR_3DFACE), GetSysColor(COLOR_3DFACE));
    }
    if (dwStyle & WS_BORDER)
        ring(p, rc, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOWFRAME));
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        ring(p, rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
        ring(p, rc, GetSysColor(COLOR_3DDKSHADOW), GetSysColor(COLOR_3DLIGHT));
    }
    if (dwExStyle & WS_EX_STATICEDGE)
        ring(p, rc, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
}
