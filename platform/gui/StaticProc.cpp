// The static class: labels, pictures and frames.

#include "platform/gui/Controls.h"

#include "platform/gui/SysInfo.h"
#include "platform/gui/ControlProc.h"

// Implements the STATIC window class. StaticProc answers hit-testing, clicks and the image
// messages, and paints according to the style's SS_TYPEMASK type. Owner-draw is handed to the
// parent. The rectangle types are filled with a system color, and the etched frame is drawn as an
// edge. Every other type first fills the brush from WM_CTLCOLORSTATIC, then draws a bitmap, an
// icon or the window text. Bitmap and icon handles are kept apart, so setting one leaves the
// other. CStatic wraps the image messages.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_OWNERDRAW_REFLECT(CStatic)

namespace {

// Values of wParam for STM_SETIMAGE and STM_GETIMAGE; any value other than IMAGE_ICON is treated
// as a bitmap.
constexpr WPARAM IMAGE_BITMAP = 0;
constexpr WPARAM IMAGE_ICON = 1;

class StaticProc : public PaintedControlProc {
public:
    // These handles are only stored, drawn and handed back; nothing here frees them.
    HBITMAP m_hBitmap = nullptr;
    HICON m_hIcon = nullptr;

    // Without SS_NOTIFY the mouse passes through, which matches the HTTRANSPARENT answer to
    // WM_NCHITTEST below.
    bool IsMouseTransparent(const WindowData& wd) const override { return !(wd.dwStyle & SS_NOTIFY); }
    bool FaceShowsText() const override { return true; }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_NCHITTEST:
            return (wd.dwStyle & SS_NOTIFY) ? HTCLIENT : HTTRANSPARENT;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Clicks are reported to the parent only under SS_NOTIFY. Otherwise they are swallowed
            // with 0.
            if (wd.dwStyle & SS_NOTIFY)
                AfxNotifyParent(hWnd, message == WM_LBUTTONDOWN ? STN_CLICKED : STN_DBLCLK);
            return 0;
        case WM_GETDLGCODE:
            return DLGC_STATIC;
        case STM_SETIMAGE:
        case STM_SETICON: {
            LRESULT old;
            // STM_SETICON carries the icon in wParam. STM_SETIMAGE carries the image type in
            // wParam and the handle in lParam.
            if (message == STM_SETICON || wParam == IMAGE_ICON) {
                old = reinterpret_cast<LRESULT>(m_hIcon);
                m_hIcon = reinterpret_cast<HICON>(message == STM_SETICON ? wParam : static_cast<WPARAM>(lParam));
            } else {
                old = reinterpret_cast<LRESULT>(m_hBitmap);
                m_hBitmap = reinterpret_cast<HBITMAP>(lParam);
                // Resizes to the bitmap only for SS_BITMAP without SS_CENTERIMAGE, so a centered
                // picture keeps the control's size.
                if ((wd.dwStyle & SS_TYPEMASK) == SS_BITMAP && !(wd.dwStyle & SS_CENTERIMAGE))
                    sizeToBitmap(wd);
            }
            ::InvalidateRect(hWnd, nullptr, TRUE);
            // Returns the previous handle of the same kind, icon or bitmap.
            return old;
        }
        case STM_GETIMAGE:
            return wParam == IMAGE_ICON ? reinterpret_cast<LRESULT>(m_hIcon) : reinterpret_cast<LRESULT>(m_hBitmap);
        default:
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

private:
    void sizeToBitmap(WindowData& wd)
    {
        CBitmap* bmp = CBitmap::FromHandle(m_hBitmap);
        BITMAP bm{};
        // Resizes only when the bitmap's size can be read and the window has a widget; otherwise
        // the size is left alone.
        if (bmp && bmp->GetBitmap(&bm) && wd.Widget())
            ::SetWindowPos(wd.hWnd, nullptr, 0, 0, bm.bmWidth, bm.bmHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }

    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        HDC hdc = pDC->GetSafeHdc();
        DWORD type = wd.dwStyle & SS_TYPEMASK;
        if (type == SS_OWNERDRAW) {
            AfxSendDrawItem(wd, ODT_STATIC, 0, (wd.dwStyle & WS_DISABLED) ? ODS_DISABLED : 0u, hdc, rc);
            return;
        }
        if (type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT) {
            // Black maps to COLOR_WINDOWFRAME, gray to COLOR_BACKGROUND and white to COLOR_WINDOW.
            int color = type == SS_BLACKRECT ? COLOR_WINDOWFRAME : type == SS_GRAYRECT ? COLOR_BACKGROUND : COLOR_WINDOW;
            pDC->FillSolidRect(&rc, GetSysColor(color));
            return;
        }
        if (type == SS_ETCHEDFRAME) {
            pDC->DrawEdge(&rc, EDGE_ETCHED, BF_RECT);
            return;
        }
        HBRUSH hbr = AfxCtlColor(wd, WM_CTLCOLORSTATIC, hdc, GetSysColorBrush(COLOR_3DFACE));
        // A null brush from the parent skips the fill, so the text or picture is drawn over what
        // lies beneath.
        if (hbr && hbr != static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)))
            pDC->FillRect(&rc, CBrush::FromHandle(hbr));
        if (type == SS_BITMAP) {
            if (CBitmap* bmp = CBitmap::FromHandle(m_hBitmap)) {
                BITMAP bm{};
                bmp->GetBitmap(&bm);
                CDC mem;
                mem.CreateCompatibleDC(pDC);
                CBitmap* old = mem.SelectObject(bmp);
                // Centers by halving the spare room. A 100-wide control with a 60-wide bitmap
                // gives x 20. A wider bitmap gives a negative x, which trims both sides equally.
                int x = (wd.dwStyle & SS_CENTERIMAGE) ? (rc.Width() - bm.bmWidth) / 2 : 0;
                int y = (wd.dwStyle & SS_CENTERIMAGE) ? (rc.Height() - bm.bmHeight) / 2 : 0;
                pDC->BitBlt(x, y, bm.bmWidth, bm.bmHeight, &mem, 0, 0, SRCCOPY);
                mem.SelectObject(old);
            }
        } else if (type == SS_ICON) {
            if (m_hIcon)
                pDC->DrawIcon(0, 0, m_hIcon);
        } else {
            UINT fmt = DT_EXPANDTABS;
            switch (type) {
            case SS_CENTER: fmt |= DT_CENTER | DT_WORDBREAK; break;
            case SS_RIGHT: fmt |= DT_RIGHT | DT_WORDBREAK; break;
            case SS_SIMPLE:
            case SS_LEFTNOWORDWRAP: fmt |= DT_LEFT | DT_SINGLELINE; break;
            default: fmt |= DT_LEFT | DT_WORDBREAK; break;
            }
            // With SS_CENTERIMAGE the text becomes one vertically centered line, and word wrap is
            // dropped.
            if (wd.dwStyle & SS_CENTERIMAGE)
                fmt = (fmt & ~DT_WORDBREAK) | DT_VCENTER | DT_SINGLELINE;
            if (wd.dwStyle & SS_NOPREFIX)
                fmt |= DT_NOPREFIX;
            switch (wd.dwStyle & SS_ELLIPSISMASK) {
            case SS_ENDELLIPSIS: fmt |= DT_END_ELLIPSIS; break;
            case SS_PATHELLIPSIS: fmt |= DT_PATH_ELLIPSIS; break;
            case SS_WORDELLIPSIS: fmt |= DT_WORD_ELLIPSIS; break;
            default: break;
            }
            if (wd.dwStyle & WS_DISABLED)
                pDC->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
            pDC->SetBkMode(TRANSPARENT);
            pDC->DrawText(wd.strText, &rc, fmt);
        }
    }
};

} // namespace

void AfxRegisterStaticClass()
{
    AfxRegisterClassProc<StaticProc>("STATIC", 0);
}

BOOL CStatic::Create(LPCTSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

HBITMAP CStatic::SetBitmap(HBITMAP hBitmap)
{
    // wParam 0 is IMAGE_BITMAP, so the handle is stored as the bitmap.
    return reinterpret_cast<HBITMAP>(SendMessage(STM_SETIMAGE, 0, reinterpret_cast<LPARAM>(hBitmap)));
}

HBITMAP CStatic::GetBitmap() const
{
    return reinterpret_cast<HBITMAP>(SendMessage(STM_GETIMAGE, 0));
}

HICON CStatic::SetIcon(HICON hIcon)
{
    // STM_SETICON takes the icon in wParam and answers with the previous icon.
    return reinterpret_cast<HICON>(SendMessage(STM_SETICON, reinterpret_cast<WPARAM>(hIcon)));
}
