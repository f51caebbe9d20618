// The tab control class: one row of tabs along the top, owner-drawn with
// TCS_OWNERDRAWFIXED. A click on another tab asks TCN_SELCHANGING (non-zero
// refuses), selects it and sends TCN_SELCHANGE; TCM_SETCURSEL is silent.

#include "platform/gui/Controls.h"

#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"
#include "platform/gui/ControlProc.h"

#include <QFontMetrics>

IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)
IMPLEMENT_OWNERDRAW_REFLECT(CTabCtrl)

namespace {

// One tab's text, image index (-1 for none) and caller data. The image index is stored and
// returned, but Paint never draws it.
struct TabItem {
    CString text;
    int nImage = -1;
    LPARAM lParam = 0;

    // Takes the parts the item's mask names.
    void Assign(const TCITEM& item)
    {
        // Text is taken only when the pointer is non-null, so a null pszText with TCIF_TEXT keeps
        // the old text.
        if ((item.mask & TCIF_TEXT) && item.pszText)
            text = item.pszText;
        if (item.mask & TCIF_IMAGE)
            nImage = item.iImage;
        if (item.mask & TCIF_PARAM)
            lParam = item.lParam;
    }
};

// m_items holds the tabs in display order, and m_nSel is the selected index, or -1 when there are
// no tabs. m_itemSize is the size set by TCM_SETITEMSIZE; a component of 0 or below means it is
// measured from the font. m_hImageList is only stored and handed back.
class TabProc : public PaintedControlProc {
public:
    std::vector<TabItem> m_items;
    int m_nSel = -1;
    CSize m_itemSize{0, 0};
    HANDLE m_hImageList = nullptr;

    // Uses the fixed height when one has been set. Otherwise it is the height of the window's
    // font, or of DEFAULT_GUI_FONT when the window has none, plus 6.
    int rowHeight(WindowData& wd) const
    {
        if (m_itemSize.cy > 0)
            return m_itemSize.cy;
        auto f = AfxGdiLookup(wd.hFont ? static_cast<HGDIOBJ>(wd.hFont) : GetStockObject(DEFAULT_GUI_FONT));
        return QFontMetrics(AfxFontFromLogFont(f->lf)).height() + 6;
    }

    // Tabs sit in one row that starts at x=2, y=2. Each tab is the fixed width, or its text width
    // plus 12. Every tab before i is walked to find its x. For example, with texts 40 and 60
    // pixels wide and a row of 20, tab 1 is 54,2,126,22. A negative i returns an empty rect;
    // callers check the index first.
    CRect itemRect(WindowData& wd, int i) const
    {
        auto f = AfxGdiLookup(wd.hFont ? static_cast<HGDIOBJ>(wd.hFont) : GetStockObject(DEFAULT_GUI_FONT));
        QFontMetrics fm(AfxFontFromLogFont(f->lf));
        int x = 2;
        int h = rowHeight(wd);
        for (int k = 0; k <= i; ++k) {
            int w = m_itemSize.cx > 0 ? m_itemSize.cx
                                      : fm.horizontalAdvance(QString::fromUtf8(m_items[static_cast<size_t>(k)].text.GetString())) + 12;
            if (k == i)
                return CRect(x, 2, x + w, 2 + h);
            x += w;
        }
        return CRect();
    }

    // WPARAM is converted to int first, so a huge value wraps to a negative number and is rejected
    // along with any index at or past the count.
    bool valid(WPARAM i) const { return static_cast<int>(i) >= 0 && static_cast<size_t>(i) < m_items.size(); }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case TCM_INSERTITEM: {
            auto* item = reinterpret_cast<TCITEM*>(lParam);
            if (!item)
                return -1;
            // The position is clamped: -1 inserts at 0, and an index past the end appends. The
            // position actually used is returned.
            int at = std::clamp(static_cast<int>(static_cast<LONG>(wParam)), 0, static_cast<int>(m_items.size()));
            TabItem t;
            t.Assign(*item);
            m_items.insert(m_items.begin() + at, t);
            // The first tab inserted becomes the selection. Inserting at or before the selected
            // tab shifts the index so the same tab stays selected: with selection 2, an insert at
            // 1 gives 3.
            if (m_nSel < 0)
                m_nSel = 0;
            else if (m_nSel >= at && m_items.size() > 1)
                ++m_nSel;
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return at;
        }
        case TCM_GETITEM:
        case TCM_SETITEM: {
            auto* item = reinterpret_cast<TCITEM*>(lParam);
            if (!item || !valid(wParam))
                return FALSE;
            TabItem& t = m_items[wParam];
            if (message == TCM_SETITEM) {
                t.Assign(*item);
                ::InvalidateRect(hWnd, nullptr, TRUE);
                return TRUE;
            }
            // Text is copied into the caller's buffer only when TCIF_TEXT is set and cchTextMax is
            // positive. Image and data are copied out under their own mask bits.
            if ((item->mask & TCIF_TEXT) && item->cchTextMax > 0)
                AfxCopyText(t.text, item->pszText, item->cchTextMax);
            if (item->mask & TCIF_IMAGE)
                item->iImage = t.nImage;
            if (item->mask & TCIF_PARAM)
                item->lParam = t.lParam;
            return TRUE;
        }
        case TCM_DELETEITEM:
            if (!valid(wParam))
                return FALSE;
            m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(wParam));
            // After an erase the selection is only clamped to the last tab. With 3 tabs and tab 2
            // selected, deleting tab 2 selects tab 1. Deleting the only tab leaves -1.
            if (m_nSel >= static_cast<int>(m_items.size()))
                m_nSel = static_cast<int>(m_items.size()) - 1;
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case TCM_DELETEALLITEMS:
            m_items.clear();
            m_nSel = -1;
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return TRUE;
        case TCM_GETITEMCOUNT:
            return static_cast<LRESULT>(m_items.size());
        case TCM_GETITEMRECT:
            if (!valid(wParam) || !lParam)
                return FALSE;
            *reinterpret_cast<RECT*>(lParam) = itemRect(wd, static_cast<int>(wParam));
            return TRUE;
        case TCM_GETCURSEL:
            return m_nSel;
        // Sends no notification. Returns the previous selection, or -1 for an invalid index, in
        // which case the selection is left as it was.
        case TCM_SETCURSEL: {
            if (!valid(wParam))
                return -1;
            int old = m_nSel;
            m_nSel = static_cast<int>(wParam);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return old;
        }
        case TCM_SETITEMSIZE: {
            // The old size is packed with cx in the low word and cy in the high word. The new one
            // is read back through SHORT so that negatives keep their sign. MAKELPARAM(80, 24)
            // gives 80x24 tabs, and 0 in a component returns it to measured size.
            LRESULT old = MAKELONG(static_cast<WORD>(m_itemSize.cx), static_cast<WORD>(m_itemSize.cy));
            m_itemSize = CSize(static_cast<SHORT>(LOWORD(static_cast<DWORD>(lParam))),
                               static_cast<SHORT>(HIWORD(static_cast<DWORD>(lParam))));
            ::InvalidateRect(hWnd, nullptr, TRUE);
            return old;
        }
        case TCM_ADJUSTRECT: {
            auto* r = reinterpret_cast<RECT*>(lParam);
            if (!r)
                return 0;
            // A non-zero wParam grows a display rectangle into the window rectangle; zero shrinks
            // the window rectangle to the display area. The sides and bottom move by 2, and the
            // top by the row height plus 4. With a row of 20, window 0,0,200,100 becomes
            // 2,24,198,98.
            int top = rowHeight(wd) + 4;
            if (wParam) {
                r->left -= 2;
                r->right += 2;
                r->bottom += 2;
                r->top -= top;
            } else {
                r->left += 2;
                r->right -= 2;
                r->bottom -= 2;
                r->top += top;
            }
            return 0;
        }
        case TCM_SETIMAGELIST: {
            HANDLE old = m_hImageList;
            m_hImageList = reinterpret_cast<HANDLE>(lParam);
            return reinterpret_cast<LRESULT>(old);
        }
        case TCM_GETIMAGELIST:
            return reinterpret_cast<LRESULT>(m_hImageList);
        // Only the first tab that contains the point counts, and a click on the already selected
        // tab does nothing. The selection changes before TCN_SELCHANGE is sent, so the parent's
        // handler sees the new index through TCM_GETCURSEL.
        case WM_LBUTTONDOWN: {
            CPoint pt(lParam);
            for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
                if (!itemRect(wd, i).PtInRect(pt))
                    continue;
                if (i != m_nSel && !AfxSendNotify(hWnd, TCN_SELCHANGING)) {
                    m_nSel = i;
                    ::InvalidateRect(hWnd, nullptr, TRUE);
                    AfxSendNotify(hWnd, TCN_SELCHANGE);
                }
                break;
            }
            return 0;
        }
        default:
            // All other messages, painting among them, go to the base procedure, which calls
            // Paint.
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        HDC hdc = pDC->GetSafeHdc();
        // The parent can supply a background brush through the colour message, with the 3D face
        // brush as the default. A null brush or NULL_BRUSH leaves the background unpainted.
        HBRUSH hbr = AfxCtlColor(wd, WM_CTLCOLORDLG, hdc, GetSysColorBrush(COLOR_3DFACE));
        if (hbr && hbr != static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)))
            pDC->FillRect(&rc, CBrush::FromHandle(hbr));
        CRect body = rc;
        // The raised frame of the page starts just below the tab row.
        body.top += rowHeight(wd) + 2;
        pDC->DrawEdge(&body, EDGE_RAISED, BF_RECT);
        bool bOwner = (wd.dwStyle & TCS_OWNERDRAWFIXED) != 0;
        pDC->SetBkMode(TRANSPARENT);
        for (int i = 0; i < static_cast<int>(m_items.size()); ++i) {
            CRect item = itemRect(wd, i);
            bool bSel = i == m_nSel;
            // In owner-draw mode the parent draws each tab from its index, its rectangle,
            // ODS_SELECTED or 0, and the tab's lParam as item data. This control draws nothing for
            // that tab.
            if (bOwner) {
                AfxSendDrawItem(wd, ODT_TAB, static_cast<UINT>(i), bSel ? ODS_SELECTED : 0u, hdc, item,
                                static_cast<ULONG_PTR>(m_items[static_cast<size_t>(i)].lParam));
                continue;
            }
            CRect face = item;
            // The selected face grows 2 pixels to the left, top and right so that it stands out
            // from the row. The text is still centred in the unenlarged rectangle.
            if (bSel)
                face.InflateRect(2, 2, 2, 0);
            pDC->FillSolidRect(&face, GetSysColor(COLOR_3DFACE));
            pDC->DrawEdge(&face, EDGE_RAISED, BF_LEFT | BF_TOP | BF_RIGHT);
            pDC->DrawText(m_items[static_cast<size_t>(i)].text, &item, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        }
    }
};

} // namespace

// Registers the class name that CTabCtrl::Create asks for, so this must run before any tab control
// is created.
void AfxRegisterTabClass()
{
    AfxRegisterClassProc<TabProc>("SysTabControl32", CS_DBLCLKS);
}

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysTabControl32", nullptr, dwStyle, rect, pParentWnd, nID);
}

// Inserts a tab with no image, marked by index -1.
LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem)
{
    return InsertItem(nItem, lpszItem, -1);
}

LONG CTabCtrl::InsertItem(int nItem, LPCTSTR lpszItem, int nImage)
{
    TCITEM item{};
    item.mask = TCIF_TEXT | TCIF_IMAGE;
    item.pszText = const_cast<LPSTR>(lpszItem);
    item.iImage = nImage;
    return InsertItem(nItem, &item);
}

CSize CTabCtrl::SetItemSize(CSize size)
{
    // Returns the previous size, unpacked from the reply to TCM_SETITEMSIZE.
    DWORD old = static_cast<DWORD>(SendMessage(TCM_SETITEMSIZE, 0, MAKELPARAM(static_cast<WORD>(size.cx), static_cast<WORD>(size.cy))));
    return CSize(LOWORD(old), HIWORD(old));
}
