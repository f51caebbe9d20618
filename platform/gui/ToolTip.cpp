// Tool tips: the tip window is a hidden layer window; the text shows with
// QToolTip after the mouse rests on a tool for the delay.

#include "platform/gui/Controls.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/WndImpl.h"

#include <QCursor>
#include <QPalette>
#include <QTimer>
#include <QToolTip>

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

struct CToolTipCtrl::TipState {
    // One registered tool. rect is in the client coordinates of hWnd, the same coordinates as the
    // mouse lParam that RelayEvent receives.
    struct Tool {
        HWND hWnd;
        UINT_PTR nID;
        CRect rect;  // empty: the whole window
        CString text;
    };
    std::vector<Tool> tools;
    bool bActive = true;
    int nDelay = 500;
    COLORREF crText = 0;
    COLORREF crBk = RGB(255, 255, 225);
    QTimer timer;
    // pending points into tools at the tool the pointer rests on, or is null. ptPending is where
    // the tip will appear in screen coordinates. shown is the text on display, empty when no tip
    // is shown.
    const Tool* pending = nullptr;
    QPoint ptPending;
    CString shown;

    // Returns the first match in the order the tools were added, so a whole-window tool added
    // earlier hides any later tools on the same window.
    const Tool* toolAt(HWND hWnd, CPoint pt) const
    {
        for (const Tool& t : tools)
            if (t.hWnd == hWnd && (t.rect.IsRectEmpty() || t.rect.PtInRect(pt)))
                return &t;
        return nullptr;
    }
    // Stops any countdown and forgets the tool. Qt's tip is hidden only if this object showed
    // text.
    void hide()
    {
        timer.stop();
        pending = nullptr;
        if (!shown.IsEmpty())
            QToolTip::hideText();
        shown.Empty();
    }
    // The colours go into Qt's shared tooltip palette each time a tip is shown, so they also apply
    // to other QToolTips shown later.
    void show()
    {
        if (!pending || !bActive)
            return;
        shown = pending->text;
        QPalette pal = QToolTip::palette();
        pal.setColor(QPalette::ToolTipText, AfxColor(crText));
        pal.setColor(QPalette::ToolTipBase, AfxColor(crBk));
        QToolTip::setPalette(pal);
        QToolTip::showText(ptPending, QString::fromUtf8(shown.GetString()));
    }
};

void AfxRegisterToolTipClass()
{
    AfxRegisterClassInfo("tooltips_class32", WndClassInfo());
}

CToolTipCtrl::CToolTipCtrl() : m_pState(new TipState)
{
    // The timer is stopped on its first timeout, so each hover shows the tip at most once.
    QObject::connect(&m_pState->timer, &QTimer::timeout, [this] {
        m_pState->timer.stop();
        m_pState->show();
    });
}

CToolTipCtrl::~CToolTipCtrl()
{
    m_pState->hide();
    delete m_pState;
}

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "tooltips_class32", nullptr, WS_POPUP | dwStyle, 0, 0, 0, 0,
                    pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr);
}

BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCTSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool)
{
    if (!pWnd)
        return FALSE;
    m_pState->tools.push_back({pWnd->m_hWnd, nIDTool, lpRectTool ? CRect(lpRectTool) : CRect(), lpszText ? lpszText : ""});
    return TRUE;
}

void CToolTipCtrl::UpdateTipText(LPCTSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool)
{
    for (TipState::Tool& t : m_pState->tools)
        if (pWnd && t.hWnd == pWnd->m_hWnd && t.nID == nIDTool) {
            t.text = lpszText ? lpszText : "";
            // The shown tip is refreshed only if it belongs to this tool. Otherwise the new text
            // appears the next time the tip shows.
            if (m_pState->pending == &t && !m_pState->shown.IsEmpty())
                m_pState->show();
        }
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_pState->bActive = bActivate != FALSE;
    if (!bActivate)
        m_pState->hide();
}

// Must be fed the mouse messages of the tool windows. Moves inside the same tool don't restart the
// delay. A client point of 10,5 in a window whose client area starts at screen 100,200 puts the
// tip at 110,225.
void CToolTipCtrl::RelayEvent(LPMSG lpMsg)
{
    if (!lpMsg || !m_pState->bActive)
        return;
    switch (lpMsg->message) {
    case WM_MOUSEMOVE: {
        CPoint pt(lpMsg->lParam);
        const TipState::Tool* tool = m_pState->toolAt(lpMsg->hwnd, pt);
        if (tool != m_pState->pending) {
            m_pState->hide();
            m_pState->pending = tool;
            if (tool) {
                POINT screen = pt;
                ::ClientToScreen(lpMsg->hwnd, &screen);
                m_pState->ptPending = QPoint(screen.x, screen.y + 20);
                m_pState->timer.start(m_pState->nDelay);
            }
        }
        break;
    }
    // A button press or the pointer leaving hides the tip and clears pending, so the next move
    // over the same tool starts the delay again.
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_MOUSELEAVE:
        m_pState->hide();
        break;
    default:
        break;
    }
}

void CToolTipCtrl::SetTipTextColor(COLORREF clr)
{
    m_pState->crText = clr;
}

void CToolTipCtrl::SetTipBkColor(COLORREF clr)
{
    m_pState->crBk = clr;
}

// Takes effect the next time the timer is started. The tip already counting down keeps its old
// delay.
void CToolTipCtrl::SetDelayTime(UINT nDelay)
{
    m_pState->nDelay = static_cast<int>(nDelay);
}

int CToolTipCtrl::GetToolCount() const
{
    return static_cast<int>(m_pState->tools.size());
}

CString CToolTipCtrl::GetShownText() const
{
    return m_pState->shown;
}
