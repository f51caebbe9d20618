// The list box class, drawn by the layer (or by the owner with
// LBS_OWNERDRAWFIXED). LBN_SELCHANGE (with LBS_NOTIFY) comes when a click
// is released (also on the item already selected) and on arrow keys;
// LB_SETCURSEL is silent.

#include "platform/gui/Controls.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"
#include "platform/gui/ControlProc.h"

#include <QFontMetrics>
#include <QScrollBar>

#include <optional>

// Keeps the list as a vector of text and item-data pairs, with m_nSel as the one selected index
// (-1 when none) and m_nTop as the first row shown; every row has the same height. Proc offers
// each message in turn to three handlers: items, input and window changes. Each returns nullopt
// for messages it does not handle, and whatever none of them takes goes to the painted-control
// base. All scrolling goes through setTop, which clamps m_nTop so the last page stays full and
// then updates the optional Qt scroll bar; moving the bar writes m_nTop back. The row height is
// measured on first use and cached in m_nItemHeight until a font change (for text lists) or
// LB_SETITEMHEIGHT replaces it.
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_OWNERDRAW_REFLECT(CListBox)

namespace {

struct ListItem {
    CString text;
    // The caller's per-item value, set by LB_SETITEMDATA and passed to the owner with each
    // WM_DRAWITEM-style draw.
    DWORD_PTR data = 0;
};

class ListBoxProc : public PaintedControlProc {
public:
    std::vector<ListItem> m_items;
    // Index of the single selected item, or -1 when nothing is selected; inserts and deletes shift
    // it so it stays on the same item.
    int m_nSel = -1;
    int m_nTop = 0;
    int m_nItemHeight = 0;
    int m_nSelAtDown = -1;
    // Passed to AfxListFocusMessage along with the focus messages; Paint reads it to decide on
    // ODS_FOCUS and the focus rectangle.
    bool m_bFocus = false;
    // A QPointer, so it reads null once Qt has deleted the bar along with its parent widget; it is
    // also null for lists without WS_VSCROLL.
    QPointer<QScrollBar> m_bar;

    void OnCreated(WindowData& wd) override
    {
        if (!(wd.dwStyle & WS_VSCROLL))
            return;
        m_bar = new QScrollBar(Qt::Vertical, wd.Widget());
        HWND hWnd = wd.hWnd;
        // The slot writes the bar's value straight into m_nTop without clamping, relying on
        // layoutBar to keep the bar's range at 0..maxTop; it captures hWnd rather than the
        // WindowData reference.
        QObject::connect(m_bar, &QScrollBar::valueChanged, [this, hWnd](int v) {
            m_nTop = v;
            ::InvalidateRect(hWnd, nullptr, TRUE);
        });
        layoutBar(wd);
    }

    int itemHeight(WindowData& wd)
    {
        if (m_nItemHeight > 0)
            return m_nItemHeight;
        if (wd.dwStyle & LBS_OWNERDRAWFIXED) {
            // Owner-draw lists ask the owner once, for item 0, and keep the answer (at least 1);
            // WM_SETFONT does not clear it.
            m_nItemHeight = static_cast<int>(std::max<UINT>(1, AfxSendMeasureItem(wd, ODT_LISTBOX, 0, 16)));
            return m_nItemHeight;
        }
        auto f = AfxGdiLookup(wd.hFont ? static_cast<HGDIOBJ>(wd.hFont) : GetStockObject(DEFAULT_GUI_FONT));
        m_nItemHeight = AfxTextMetrics(AfxFontFromLogFont(f->lf)).Height();
        return m_nItemHeight;
    }

    // Whole rows that fit, and at least 1 even when the control is shorter than a row; e.g. client
    // height 100 with 16-pixel rows gives 6.
    int visibleRows(WindowData& wd) { return std::max(1, wd.ClientRect().Height() / itemHeight(wd)); }

    void layoutBar(WindowData& wd)
    {
        if (!m_bar)
            return;
        CRect rc = wd.ClientRect();
        int w = GetSystemMetrics(SM_CXVSCROLL);
        m_bar->setGeometry(rc.right - w, 0, w, rc.Height());
        int maxTop = std::max(0, static_cast<int>(m_items.size()) - visibleRows(wd));
        // Blocks valueChanged while the range and value are reset, so these calls do not loop back
        // into m_nTop; the bar hides when every item fits.
        QSignalBlocker block(m_bar);
        m_bar->setRange(0, maxTop);
        m_bar->setPageStep(visibleRows(wd));
        m_bar->setValue(m_nTop);
        m_bar->setVisible(maxTop > 0);
    }

    void setTop(WindowData& wd, int top)
    {
        int maxTop = std::max(0, static_cast<int>(m_items.size()) - visibleRows(wd));
        // E.g. 20 items with 6 visible rows give maxTop 14, so a request for top 18 shows items
        // 14..19.
        m_nTop = std::clamp(top, 0, maxTop);
        layoutBar(wd);
        ::InvalidateRect(wd.hWnd, nullptr, TRUE);
    }

    void ensureVisible(WindowData& wd, int index)
    {
        if (index < 0)
            return;
        // Scrolls as little as possible: an item above the view becomes the top row, and one below
        // becomes the bottom row; e.g. top 0, 6 rows and index 9 set the top to 4.
        if (index < m_nTop)
            setTop(wd, index);
        else if (index >= m_nTop + visibleRows(wd))
            setTop(wd, index - visibleRows(wd) + 1);
    }

    static void notify(HWND hWnd, int nCode)
    {
        // Looks the style up from the handle on each call, and sends nothing unless LBS_NOTIFY is
        // set.
        WindowData* wd = AfxWindowData(hWnd);
        if (wd && (wd->dwStyle & LBS_NOTIFY))
            AfxNotifyParent(hWnd, static_cast<UINT>(nCode));
    }

    int itemAt(WindowData& wd, CPoint pt)
    {
        // Rows below the last item give -1; e.g. y 40 with 16-pixel rows and top 3 gives item 5.
        int i = m_nTop + pt.y / itemHeight(wd);
        return i >= 0 && i < static_cast<int>(m_items.size()) ? i : -1;
    }

    bool valid(WPARAM index) const { return static_cast<int>(index) >= 0 && static_cast<size_t>(index) < m_items.size(); }

    int insertAt(WindowData& wd, int at, LPARAM lParam)
    {
        CString s(lParam ? reinterpret_cast<const char*>(lParam) : "");
        // Any index out of range, including -1, appends; the selection moves down one when the new
        // item lands at or above it.
        if (at < 0 || static_cast<size_t>(at) > m_items.size())
            at = static_cast<int>(m_items.size());
        m_items.insert(m_items.begin() + at, ListItem{s, 0});
        if (m_nSel >= at)
            ++m_nSel;
        layoutBar(wd);
        ::InvalidateRect(wd.hWnd, nullptr, TRUE);
        return at;
    }

    // Items: adding, reading, selecting and placing them.
    std::optional<LRESULT> itemMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case LB_ADDSTRING: {
            int at = static_cast<int>(m_items.size());
            // With LBS_SORT the position comes from AfxSortedInsertAt, given a case-insensitive
            // test for an item that sorts after the new string; LB_INSERTSTRING places items as
            // asked, sort style or not.
            if (wd.dwStyle & LBS_SORT) {
                CString s(lParam ? reinterpret_cast<const char*>(lParam) : "");
                at = AfxSortedInsertAt(at, [&](int i) { return m_items[static_cast<size_t>(i)].text.CompareNoCase(s) > 0; });
            }
            return insertAt(wd, at, lParam);
        }
        case LB_INSERTSTRING:
            return insertAt(wd, static_cast<int>(static_cast<LONG>(wParam)), lParam);
        case LB_DELETESTRING:
            if (!valid(wParam))
                return LB_ERR;
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
            // Deleting the selected item clears the selection, and deleting one above it shifts
            // the index so the same item stays selected; setTop then clamps the view to the
            // shorter list.
            if (m_nSel == static_cast<int>(wParam))
                m_nSel = -1;
            else if (m_nSel > static_cast<int>(wParam))
                --m_nSel;
            setTop(wd, m_nTop);
            return static_cast<LRESULT>(m_items.size());
        case LB_RESETCONTENT:
            m_items.clear();
            m_nSel = -1;
            setTop(wd, 0);
            return 0;
        case LB_GETCOUNT:
            return static_cast<LRESULT>(m_items.size());
        case LB_GETCURSEL:
            return m_nSel;
        case LB_SETCURSEL:
            // -1 clears the selection, and an out-of-range index fails with the selection
            // unchanged; no LBN_SELCHANGE is sent, and clearing also returns LB_ERR because
            // nothing is selected.
            if (static_cast<int>(wParam) != -1 && !valid(wParam))
                return LB_ERR;
            m_nSel = static_cast<int>(wParam);
            ensureVisible(wd, m_nSel);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return m_nSel == -1 ? LB_ERR : m_nSel;
        case LB_GETTEXT:
            if (!valid(wParam))
                return LB_ERR;
            // No buffer size is passed to AfxCopyText, so the caller's buffer must already fit the
            // item's text, whose length LB_GETTEXTLEN gives.
            AfxCopyText(m_items[wParam].text, reinterpret_cast<LPTSTR>(lParam));
            return m_items[wParam].text.GetLength();
        case LB_GETTEXTLEN:
            return valid(wParam) ? m_items[wParam].text.GetLength() : LB_ERR;
        case LB_FINDSTRING: {
            CString prefix(lParam ? reinterpret_cast<const char*>(lParam) : "");
            // wParam is sign-extended, so -1 stays -1 as the start index; the test compares the
            // first prefix-length characters without case, so an empty prefix matches any item.
            return AfxFindItemAfter(static_cast<int>(m_items.size()), static_cast<int>(static_cast<LONG>(wParam)), [&](int i) {
                return m_items[static_cast<size_t>(i)].text.Left(prefix.GetLength()).CompareNoCase(prefix) == 0;
            });
        }
        case LB_GETITEMDATA:
            return valid(wParam) ? static_cast<LRESULT>(m_items[wParam].data) : LB_ERR;
        case LB_SETITEMDATA:
            if (!valid(wParam))
                return LB_ERR;
            m_items[wParam].data = static_cast<DWORD_PTR>(lParam);
            return 0;
        case LB_GETITEMHEIGHT:
            return itemHeight(wd);
        case LB_SETITEMHEIGHT:
            // Only 1..255 is accepted; setTop clamps again because the number of visible rows
            // changes, and for text lists the next WM_SETFONT discards this height.
            if (lParam <= 0 || lParam > 255)
                return LB_ERR;
            m_nItemHeight = static_cast<int>(lParam);
            setTop(wd, m_nTop);
            return 0;
        case LB_GETITEMRECT: {
            if (!valid(wParam) || !lParam)
                return LB_ERR;
            int h = itemHeight(wd);
            // The y position is counted from the top row, so items scrolled above the view get a
            // negative y; the width leaves out a visible scroll bar.
            int y = (static_cast<int>(wParam) - m_nTop) * h;
            *reinterpret_cast<RECT*>(lParam) = CRect(0, y, listWidth(wd), y + h);
            return 0;
        }
        case LB_GETTOPINDEX:
            return m_nTop;
        case LB_SETTOPINDEX:
            if (!valid(wParam))
                return LB_ERR;
            // setTop clamps the requested index, so near the end the top row may come out lower
            // than the one asked for.
            setTop(wd, static_cast<int>(wParam));
            return 0;
        default:
            return std::nullopt;
        }
    }

    // Mouse, wheel, keys and focus.
    std::optional<LRESULT> inputMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: {
            ::SetFocus(hWnd);
            m_nSelAtDown = m_nSel;
            int i = itemAt(wd, CPoint(lParam));
            if (i >= 0) {
                m_nSel = i;
                ::InvalidateRect(hWnd, nullptr, TRUE);
            }
            ::SetCapture(hWnd);
            // A double click also reports LBN_DBLCLK, but only when it lands on an item.
            if (message == WM_LBUTTONDBLCLK && i >= 0)
                notify(hWnd, LBN_DBLCLK);
            return 0;
        }
        case WM_MOUSEMOVE:
            // Dragging with the button down moves the selection to the row under the mouse without
            // telling the parent; past the last item the selection stays.
            if (::GetCapture() == hWnd && (wParam & MK_LBUTTON)) {
                int i = itemAt(wd, CPoint(lParam));
                if (i >= 0 && i != m_nSel) {
                    m_nSel = i;
                    ::InvalidateRect(hWnd, nullptr, TRUE);
                }
            }
            return 0;
        case WM_LBUTTONUP:
            // Every click ends in LBN_SELCHANGE, also on the item already
            // selected, as Windows' list box does.
            if (::GetCapture() == hWnd) {
                ReleaseCapture();
                // An empty list sends no LBN_SELCHANGE on release.
                if (!m_items.empty())
                    notify(hWnd, LBN_SELCHANGE);
            }
            return 0;
        case WM_MOUSEWHEEL:
            // Each WHEEL_DELTA scrolls three rows, upward for a positive delta, and integer
            // division drops partial notches; e.g. a delta of 240 moves the top up by 6, and 60
            // moves nothing.
            setTop(wd, m_nTop - static_cast<short>(HIWORD(wParam)) / WHEEL_DELTA * 3);
            return 0;
        case WM_KEYDOWN: {
            int n = static_cast<int>(m_items.size());
            if (n == 0)
                return 0;
            // AfxListKeyTarget turns the key into a target index from the selection, the count and
            // the page size; a negative result, or the current item, means no change and no
            // notification.
            int next = AfxListKeyTarget(static_cast<UINT>(wParam), m_nSel, n, visibleRows(wd));
            if (next >= 0 && next != m_nSel) {
                m_nSel = next;
                ensureVisible(wd, next);
                ::InvalidateRect(hWnd, nullptr, TRUE);
                notify(hWnd, LBN_SELCHANGE);
            }
            return 0;
        }
        default:
            // The callback sends LBN_SETFOCUS or LBN_KILLFOCUS according to m_bFocus at the moment
            // it runs.
            return AfxListFocusMessage(hWnd, message, m_bFocus, TRUE,
                                       [&] { notify(hWnd, m_bFocus ? LBN_SETFOCUS : LBN_KILLFOCUS); });
        }
    }

    // Painting, size and font.
    std::optional<LRESULT> windowMessage(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam)
    {
        switch (message) {
        case WM_SIZE:
            // A taller list shows no empty rows below its last item.
            setTop(wd, m_nTop);
            return 0;
        case WM_SETFONT:
            // Owner-draw heights come from the owner, so only text lists drop the cached height,
            // to be measured again with the new font.
            if (!(wd.dwStyle & LBS_OWNERDRAWFIXED))
                m_nItemHeight = 0;
            return AfxBaseDefProc(wd, message, wParam, lParam);
        default:
            return std::nullopt;
        }
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // The handlers are tried in order, and the first one that returns a value answers the
        // message.
        for (auto family : {&ListBoxProc::itemMessage, &ListBoxProc::inputMessage, &ListBoxProc::windowMessage})
            if (std::optional<LRESULT> r = (this->*family)(wd, message, wParam, lParam))
                return *r;
        return PaintedControlProc::Proc(wd, message, wParam, lParam);
    }

    int listWidth(WindowData& wd) const
    {
        int w = wd.ClientRect().Width();
        // A hidden bar takes no width from the rows.
        if (m_bar && m_bar->isVisible())
            w -= m_bar->width();
        return w;
    }

    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        HDC hdc = pDC->GetSafeHdc();
        // The parent can supply the background brush through WM_CTLCOLORLISTBOX; the text colour
        // is read back from the DC after that call for unselected rows, and a null brush leaves
        // the background unfilled.
        HBRUSH hbr = AfxCtlColor(wd, WM_CTLCOLORLISTBOX, hdc, GetSysColorBrush(COLOR_WINDOW));
        COLORREF text = pDC->GetTextColor();
        if (hbr)
            pDC->FillRect(&rc, CBrush::FromHandle(hbr));
        int h = itemHeight(wd);
        int w = listWidth(wd);
        bool bOwner = (wd.dwStyle & LBS_OWNERDRAWFIXED) != 0;
        // Drawing starts at m_nTop and stops after the last item or once a row would start past
        // rc's height, so a partly visible bottom row is still drawn.
        for (int i = m_nTop, y = 0; i < static_cast<int>(m_items.size()) && y < rc.Height(); ++i, y += h) {
            CRect item(0, y, w, y + h);
            bool bSel = i == m_nSel;
            if (bOwner) {
                // The owner gets the row's rectangle, its item data and the state bits: selected,
                // focused only when the list also has focus, and disabled from WS_DISABLED.
                AfxSendDrawItem(wd, ODT_LISTBOX, static_cast<UINT>(i),
                                (bSel ? ODS_SELECTED : 0u) | (bSel && m_bFocus ? ODS_FOCUS : 0u) |
                                    ((wd.dwStyle & WS_DISABLED) ? ODS_DISABLED : 0u),
                                hdc, item, m_items[static_cast<size_t>(i)].data);
                continue;
            }
            if (bSel)
                pDC->FillSolidRect(&item, GetSysColor(COLOR_HIGHLIGHT));
            pDC->SetBkMode(TRANSPARENT);
            pDC->SetTextColor(bSel ? GetSysColor(COLOR_HIGHLIGHTTEXT) : text);
            CRect t = item;
            t.left += 2;
            pDC->DrawText(m_items[static_cast<size_t>(i)].text, &t, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
            // The focus rectangle marks only the selected row, and only while the list has focus.
            if (bSel && m_bFocus)
                pDC->DrawFocusRect(&item);
        }
    }
};

} // namespace

void AfxRegisterListBoxClass()
{
    AfxRegisterClassProc<ListBoxProc>("LISTBOX", CS_DBLCLKS);
}

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("LISTBOX", nullptr, dwStyle, rect, pParentWnd, nID);
}

void CListBox::GetText(int nIndex, CString& rString) const
{
    // Gets the text length with LB_GETTEXTLEN, then the text with LB_GETTEXT, both through
    // AfxGetItemText.
    AfxGetItemText(*this, LB_GETTEXTLEN, LB_GETTEXT, nIndex, rString);
}
