// The button class: push, default push, check box, radio button, group box
// and owner-drawn buttons.

#include "platform/gui/Controls.h"

#include "platform/gui/SysInfo.h"
#include "platform/gui/ControlProc.h"

// Implements the BUTTON window class as a painted control procedure that keeps each button's
// check, pushed, focus and bitmap state. Mouse presses with capture, and the space key, drive the
// pushed state; a release inside the button becomes a click. A click first updates the auto check
// box, three-state or radio group and then sends BN_CLICKED to the parent. Paint chooses its
// drawing by the style type: owner-drawn buttons are drawn by the parent, and push-like buttons,
// group boxes, and check or radio boxes are drawn here. AfxRegisterButtonClass registers the
// procedure, and CButton::Create creates windows of that class.
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_OWNERDRAW_REFLECT(CButton)
IMPLEMENT_DYNAMIC(CScrollBar, CWnd)

namespace {

class ButtonProc : public PaintedControlProc {
public:
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE, as set by BM_SETCHECK.
    int m_nCheck = BST_UNCHECKED;
    // True while drawn sunken: the mouse is held inside the button or space is down.
    bool m_bPushed = false;
    bool m_bFocus = false;
    // Set by BM_SETIMAGE and never deleted here; the previous handle goes back to the caller.
    HBITMAP m_hBitmap = nullptr;

    // Only the type bits; BS_PUSHLIKE, BS_LEFTTEXT, BS_RIGHT and BS_NOTIFY lie outside BS_TYPEMASK
    // and are tested separately.
    static DWORD type(const WindowData& wd) { return wd.dwStyle & BS_TYPEMASK; }

    // Only group boxes report mouse transparency; the other types handle the mouse below.
    bool IsMouseTransparent(const WindowData& wd) const override { return type(wd) == BS_GROUPBOX; }
    bool FaceShowsText() const override { return true; }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        DWORD t = type(wd);
        switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK:
            // Group boxes ignore presses. Other buttons take focus and capture, so moves and the
            // release arrive even outside. A double click counts as another press.
            if (t == BS_GROUPBOX)
                return 0;
            ::SetFocus(hWnd);
            ::SetCapture(hWnd);
            setPushed(wd, true);
            return 0;
        case WM_MOUSEMOVE:
            // While captured with the button held, the pushed look follows the pointer: dragging
            // out raises the button and dragging back sinks it.
            if (::GetCapture() == hWnd && (wParam & MK_LBUTTON))
                setPushed(wd, wd.ClientRect().PtInRect(CPoint(lParam)) != FALSE);
            return 0;
        case WM_LBUTTONUP:
            if (::GetCapture() == hWnd) {
                // Computed before ReleaseCapture, whose WM_CAPTURECHANGED clears m_bPushed; the
                // click comes after capture is released.
                bool bClick = m_bPushed && wd.ClientRect().PtInRect(CPoint(lParam));
                ReleaseCapture();
                if (bClick)
                    click(hWnd);
            }
            return 0;
        case WM_CAPTURECHANGED:
            // Any loss of capture, including our own release, raises the button.
            if (WindowData* w = AfxWindowData(hWnd))
                setPushed(*w, false);
            return 0;
        case WM_KEYDOWN:
            // Key repeat keeps the button pushed without repainting, because setPushed ignores an
            // unchanged state.
            if (wParam == VK_SPACE)
                setPushed(wd, true);
            return 0;
        case WM_KEYUP:
            // A space release clicks only if the matching press pushed the button.
            if (wParam == VK_SPACE && m_bPushed) {
                setPushed(wd, false);
                click(hWnd);
            }
            return 0;
        case WM_SETFOCUS:
        case WM_KILLFOCUS:
            m_bFocus = message == WM_SETFOCUS;
            // Repaints the whole client area so the focus mark appears or disappears; BS_NOTIFY
            // buttons also tell the parent.
            AfxInvalidate(wd, QRegion(0, 0, wd.ClientRect().Width(), wd.ClientRect().Height()), false);
            if (wd.dwStyle & BS_NOTIFY)
                AfxNotifyParent(hWnd, m_bFocus ? BN_SETFOCUS : BN_KILLFOCUS);
            return 0;
        case WM_GETDLGCODE:
            // Lets the dialog manager tell the default push button from the others; owner-drawn
            // buttons count as plain push buttons.
            switch (t) {
            case BS_DEFPUSHBUTTON: return DLGC_BUTTON | DLGC_DEFPUSHBUTTON;
            case BS_PUSHBUTTON:
            case BS_OWNERDRAW: return DLGC_BUTTON | DLGC_UNDEFPUSHBUTTON;
            case BS_RADIOBUTTON:
            case BS_AUTORADIOBUTTON: return DLGC_BUTTON | DLGC_RADIOBUTTON;
            case BS_GROUPBOX: return DLGC_STATIC;
            default: return DLGC_BUTTON;
            }
        case BM_GETCHECK:
            return m_nCheck;
        case BM_SETCHECK:
            // Repaints only on a change; wParam is stored as given.
            if (m_nCheck != static_cast<int>(wParam)) {
                m_nCheck = static_cast<int>(wParam);
                ::InvalidateRect(hWnd, nullptr, TRUE);
            }
            return 0;
        case BM_GETSTATE:
            // The check value combined with the BST_PUSHED and BST_FOCUS flags.
            return m_nCheck | (m_bPushed ? BST_PUSHED : 0) | (m_bFocus ? BST_FOCUS : 0);
        case BM_SETSTATE:
            setPushed(wd, wParam != 0);
            return 0;
        case BM_SETSTYLE:
            // Replaces only the low word of the style and keeps the window-style bits. Example:
            // WS_CHILD|WS_VISIBLE|BS_PUSHBUTTON with BS_DEFPUSHBUTTON keeps WS_CHILD|WS_VISIBLE
            // and becomes a default push button; a non-zero lParam asks for a redraw.
            wd.dwStyle = (wd.dwStyle & ~0xFFFFu) | (static_cast<DWORD>(wParam) & 0xFFFF);
            AfxApplyStyle(wd);
            if (lParam)
                ::InvalidateRect(hWnd, nullptr, TRUE);
            return 0;
        case BM_CLICK:
            click(hWnd);
            return 0;
        case BM_SETIMAGE: {
            HBITMAP old = m_hBitmap;
            m_hBitmap = reinterpret_cast<HBITMAP>(lParam);
            ::InvalidateRect(hWnd, nullptr, TRUE);
            // Returns the previous bitmap handle.
            return reinterpret_cast<LRESULT>(old);
        }
        case BM_GETIMAGE:
            return reinterpret_cast<LRESULT>(m_hBitmap);
        default:
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

private:
    void setPushed(WindowData& wd, bool bPushed)
    {
        // An unchanged state is ignored, so repeated mouse moves cause no repaint.
        if (m_bPushed == bPushed)
            return;
        m_bPushed = bPushed;
        ::InvalidateRect(wd.hWnd, nullptr, TRUE);
    }

    // Auto buttons change their state before the parent hears of the click.
    void click(HWND hWnd)
    {
        // Looked up again by handle and checked for null before use.
        WindowData* wd = AfxWindowData(hWnd);
        if (!wd)
            return;
        DWORD t = type(*wd);
        // Auto check boxes toggle between checked and unchecked. Auto three-state boxes cycle 0,
        // 1, 2, 0 (unchecked, checked, indeterminate). Changes go through BM_SETCHECK so they
        // repaint.
        if (t == BS_AUTOCHECKBOX)
            ::SendMessage(hWnd, BM_SETCHECK, m_nCheck == BST_CHECKED ? BST_UNCHECKED : BST_CHECKED, 0);
        else if (t == BS_AUTO3STATE)
            ::SendMessage(hWnd, BM_SETCHECK, (m_nCheck + 1) % 3, 0);
        else if (t == BS_AUTORADIOBUTTON)
            checkRadio(*wd);
        AfxNotifyParent(hWnd, BN_CLICKED);
    }

    static void checkRadio(WindowData& wd)
    {
        // Without a parent there is no group, so the button just checks itself.
        WindowData* parent = wd.parent;
        if (!parent) {
            ::SendMessage(wd.hWnd, BM_SETCHECK, BST_CHECKED, 0);
            return;
        }
        auto& kids = parent->children;
        auto pos = std::find(kids.begin(), kids.end(), &wd);
        auto first = pos;
        // The group starts at the nearest sibling at or before this one with WS_GROUP and ends
        // before the next later sibling with WS_GROUP. Example: with A(WS_GROUP), B, C,
        // D(WS_GROUP), a click on C covers A to C.
        while (first != kids.begin() && !((*first)->dwStyle & WS_GROUP))
            --first;
        auto last = pos + 1;
        while (last != kids.end() && !((*last)->dwStyle & WS_GROUP))
            ++last;
        // Only BUTTON-class auto radio buttons in the range change; the clicked one is checked and
        // the others are cleared.
        for (auto it = first; it != last; ++it)
            if ((*it)->strClass.CompareNoCase("BUTTON") == 0 && ((*it)->dwStyle & BS_TYPEMASK) == BS_AUTORADIOBUTTON)
                ::SendMessage((*it)->hWnd, BM_SETCHECK, *it == &wd ? BST_CHECKED : BST_UNCHECKED, 0);
    }

    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        HDC hdc = pDC->GetSafeHdc();
        DWORD t = type(wd);
        bool bEnabled = !(wd.dwStyle & WS_DISABLED);
        if (t == BS_OWNERDRAW) {
            // As on Windows the parent is asked for colours first; skinned
            // buttons take that reflected request to prepare their looks.
            AfxCtlColor(wd, WM_CTLCOLORBTN, hdc, nullptr);
            // The state flags carry pushed, focus and disabled; nothing more is drawn here.
            AfxSendDrawItem(wd, ODT_BUTTON, 0,
                            (m_bPushed ? ODS_SELECTED : 0u) | (m_bFocus ? ODS_FOCUS : 0u) | (bEnabled ? 0u : ODS_DISABLED),
                            hdc, rc);
            return;
        }
        if (wd.hFont)
            pDC->SelectObject(static_cast<HGDIOBJ>(wd.hFont));
        // BS_PUSHLIKE check boxes and radios are drawn as push buttons and appear sunken while
        // checked.
        bool bPush = t == BS_PUSHBUTTON || t == BS_DEFPUSHBUTTON || (wd.dwStyle & BS_PUSHLIKE);
        // Push buttons ask with WM_CTLCOLORBTN and others with WM_CTLCOLORSTATIC; the 3D face
        // brush is the fallback.
        HBRUSH hbr = AfxCtlColor(wd, bPush ? WM_CTLCOLORBTN : WM_CTLCOLORSTATIC, hdc, GetSysColorBrush(COLOR_3DFACE));
        if (!bEnabled)
            pDC->SetTextColor(GetSysColor(COLOR_GRAYTEXT));
        pDC->SetBkMode(TRANSPARENT);
        CString text = wd.strText;
        if (bPush) {
            pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
            CRect edge = rc;
            // A default or focused push button gets a 1-pixel black outer frame, and the bevel is
            // drawn inside it.
            if (t == BS_DEFPUSHBUTTON || m_bFocus) {
                pDC->Draw3dRect(&edge, RGB(0, 0, 0), RGB(0, 0, 0));
                edge.DeflateRect(1, 1);
            }
            pDC->DrawEdge(&edge, (m_bPushed || m_nCheck) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
            CRect textRc = rc;
            // A pushed face moves its content one pixel down and right.
            if (m_bPushed)
                textRc.OffsetRect(1, 1);
            if (m_hBitmap)
                drawBitmap(*pDC, textRc);
            else
                pDC->DrawText(text, &textRc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
            if (m_bFocus) {
                CRect focus = rc;
                // The focus rectangle sits 4 pixels inside the button.
                focus.DeflateRect(4, 4);
                pDC->DrawFocusRect(&focus);
            }
        } else if (t == BS_GROUPBOX) {
            // The null brush means no background fill.
            if (hbr && !AfxIsNullBrushHandle(hbr))
                pDC->FillRect(&rc, CBrush::FromHandle(hbr));
            CSize ext = pDC->GetTextExtent(text);
            // The frame starts half a text line down so the caption sits across its top edge; with
            // a 16-pixel-high caption the frame starts 8 pixels below the top. Two nested 3D
            // rectangles with swapped colours give the etched line.
            int mid = ext.cy / 2;
            CRect frame(rc.left, rc.top + mid, rc.right, rc.bottom);
            pDC->Draw3dRect(&frame, GetSysColor(COLOR_3DSHADOW), GetSysColor(COLOR_3DHILIGHT));
            frame.DeflateRect(1, 1);
            pDC->Draw3dRect(&frame, GetSysColor(COLOR_3DHILIGHT), GetSysColor(COLOR_3DSHADOW));
            if (!text.IsEmpty()) {
                // The caption box starts 8 pixels in and is 2 pixels wider than the text; it is
                // filled with the brush to hide the frame line behind the text.
                CRect textRc(rc.left + 8, rc.top, rc.left + 10 + ext.cx, rc.top + ext.cy);
                if (hbr && !AfxIsNullBrushHandle(hbr))
                    pDC->FillRect(&textRc, CBrush::FromHandle(hbr));
                pDC->DrawText(text, &textRc, DT_CENTER | DT_SINGLELINE);
            }
        } else {
            if (hbr && !AfxIsNullBrushHandle(hbr))
                pDC->FillRect(&rc, CBrush::FromHandle(hbr));
            // A 13-pixel box is centred vertically: in a 21-pixel-high control its top is (21 -
            // 13) / 2 = 4 pixels down.
            int box = 13;
            bool bRadio = t == BS_RADIOBUTTON || t == BS_AUTORADIOBUTTON;
            // Text goes on the left, and the box on the right edge, with BS_LEFTTEXT or when all
            // BS_RIGHT bits are set.
            bool bLeftText = (wd.dwStyle & BS_LEFTTEXT) || (wd.dwStyle & BS_RIGHT) == BS_RIGHT;
            int bx = bLeftText ? rc.right - box : rc.left;
            CRect boxRc(bx, rc.top + (rc.Height() - box) / 2, bx + box, rc.top + (rc.Height() - box) / 2 + box);
            // The box is filled with the window colour when enabled and the face colour when
            // disabled.
            CBrush white(GetSysColor(bEnabled ? COLOR_WINDOW : COLOR_3DFACE));
            CPen dark(PS_SOLID, 1, GetSysColor(COLOR_3DSHADOW));
            CPen* oldPen = pDC->SelectObject(&dark);
            CBrush* oldBrush = pDC->SelectObject(&white);
            if (bRadio)
                pDC->Ellipse(&boxRc);
            else
                pDC->Rectangle(&boxRc);
            if (m_nCheck) {
                CBrush mark(GetSysColor(bEnabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
                CRect in = boxRc;
                // The mark is inset 3 pixels, leaving 7 of 13: a dot for radios, shadow grey for
                // indeterminate, solid text colour for checked; the null pen removes the dot's
                // outline.
                in.DeflateRect(3, 3);
                pDC->SelectObject(&mark);
                pDC->SelectStockObject(NULL_PEN);
                if (bRadio)
                    pDC->Ellipse(&in);
                else if (m_nCheck == BST_INDETERMINATE)
                    pDC->FillSolidRect(&in, GetSysColor(COLOR_3DSHADOW));
                else
                    pDC->FillRect(&in, &mark);
            }
            // The old pen and brush go back before the local pen and brushes are destroyed.
            pDC->SelectObject(oldPen);
            pDC->SelectObject(oldBrush);
            CRect textRc = rc;
            // The text keeps 4 pixels away from the box.
            if (bLeftText)
                textRc.right = boxRc.left - 4;
            else
                textRc.left = boxRc.right + 4;
            pDC->DrawText(text, &textRc, DT_VCENTER | DT_SINGLELINE | (bLeftText ? DT_RIGHT : DT_LEFT));
            if (m_bFocus && !text.IsEmpty()) {
                CRect calc = textRc;
                // The text is measured, centred like DT_VCENTER, and framed 1 pixel above, below
                // and on each side.
                pDC->DrawText(text, &calc, DT_CALCRECT | DT_SINGLELINE);
                int h = calc.Height();
                calc.top = textRc.top + (textRc.Height() - h) / 2 - 1;
                calc.bottom = calc.top + h + 2;
                calc.InflateRect(1, 0);
                pDC->DrawFocusRect(&calc);
            }
        }
    }

    void drawBitmap(CDC& dc, const CRect& rc)
    {
        CBitmap* bmp = CBitmap::FromHandle(m_hBitmap);
        BITMAP bm{};
        // Returns without drawing if the handle yields no bitmap information.
        if (!bmp || !bmp->GetBitmap(&bm))
            return;
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        CBitmap* old = mem.SelectObject(bmp);
        // Centred in the rectangle; a bitmap larger than the rectangle gets negative offsets.
        dc.BitBlt(rc.left + (rc.Width() - bm.bmWidth) / 2, rc.top + (rc.Height() - bm.bmHeight) / 2, bm.bmWidth,
                  bm.bmHeight, &mem, 0, 0, SRCCOPY);
        // The old bitmap is selected back before the memory DC is destroyed.
        mem.SelectObject(old);
    }

    // Compares against the stock null brush handle.
    static bool AfxIsNullBrushHandle(HBRUSH hbr) { return hbr == static_cast<HBRUSH>(GetStockObject(NULL_BRUSH)); }
};

} // namespace

void AfxRegisterButtonClass()
{
    // CS_DBLCLKS makes double clicks arrive as WM_LBUTTONDBLCLK; the redraw styles repaint the
    // face on resize.
    AfxRegisterClassProc<ButtonProc>("BUTTON", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);
}

BOOL CButton::Create(LPCTSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // Creates a window of the registered BUTTON class with the given caption and style.
    return CWnd::Create("BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}
