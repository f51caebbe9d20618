/*
 * Paints a group box itself. PreSubclassWindow reads the caption, the horizontal alignment and the
 * edge ex-styles, and stores the caption text and a frame rectangle in client coordinates. OnPaint
 * draws the frame from that rectangle and the caption from the stored text, leaving a gap as wide
 * as the caption in the top line. Setters change colours, font, margins, alignment and style; some
 * repaint at once and others wait for the next paint. Refresh rereads the window through
 * PreSubclassWindow, which resets the alignment and frame style from the window styles.
 */
#include "controls/SxGroupBox.h"

#include "platform/gui/SysInfo.h"

#include <cstring>

CSxLogFont::CSxLogFont(LONG nPointHeight, LONG nWeight, BYTE bItalic, LPCTSTR lpszFaceName)
{
    // Zeroing the LOGFONT base leaves every field not set below at 0, including width and charset.
    std::memset(static_cast<LOGFONT*>(this), 0, sizeof(LOGFONT));
    lfHeight = nPointHeight;
    lfWeight = nWeight;
    lfItalic = bItalic;
    lfOutPrecision = OUT_STROKE_PRECIS;
    lfClipPrecision = CLIP_STROKE_PRECIS;
    lfQuality = PROOF_QUALITY;
    CopyTextToBuffer(lfFaceName, sizeof lfFaceName, lpszFaceName);
}

BEGIN_MESSAGE_MAP(CSxGroupBox, CButton)
    ON_WM_PAINT()
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

CSxGroupBox::CSxGroupBox()
    : m_crShadow(::GetSysColor(COLOR_BTNSHADOW)), m_crHighlight(::GetSysColor(COLOR_BTNHIGHLIGHT)),
      m_crShadowDisabled(::GetSysColor(COLOR_BTNSHADOW)), m_crHighlightDisabled(::GetSysColor(COLOR_BTNHIGHLIGHT))
{
    // CreatePointFontIndirect reads lfHeight in tenths of a point, so 100 gives a 10-point bold
    // Arial caption.
    CSxLogFont lf(100, FW_BOLD, FALSE, "Arial");
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreatePointFontIndirect(&lf);
}

CSxGroupBox::~CSxGroupBox() = default;

void CSxGroupBox::PreSubclassWindow()
{
    GetWindowText(m_strText);
    DWORD dwStyle = GetStyle();
    // BS_CENTER covers both the BS_LEFT and BS_RIGHT bits, so this mask yields the horizontal
    // alignment; BS_LEFT or no bit gives left.
    switch (dwStyle & BS_CENTER) {
    case BS_RIGHT: m_nAlignment = ALIGN_RIGHT; break;
    case BS_CENTER: m_nAlignment = ALIGN_CENTER; break;
    default: m_nAlignment = ALIGN_LEFT; break;
    }
    // The frame starts as the window rectangle in this window's client coordinates, and each edge
    // style below shrinks it by that edge's width.
    GetWindowRect(&m_rcFrame);
    ScreenToClient(&m_rcFrame);
    DWORD dwExStyle = GetExStyle();
    const int cxEdge = ::GetSystemMetrics(SM_CXEDGE), cyEdge = ::GetSystemMetrics(SM_CYEDGE);
    if (dwExStyle & WS_EX_DLGMODALFRAME) {
        m_rcFrame.DeflateRect(2 * cxEdge, 2 * cyEdge);
        m_rcFrame.left -= 1;
    }
    if (dwExStyle & WS_EX_CLIENTEDGE) {
        m_rcFrame.DeflateRect(cxEdge + 1, cyEdge + 1);
        m_rcFrame.left -= 1;
        if (dwExStyle & WS_EX_DLGMODALFRAME)
            m_rcFrame.right += 1;
    }
    if (dwExStyle & WS_EX_STATICEDGE) {
        m_rcFrame.DeflateRect(2 * ::GetSystemMetrics(SM_CXBORDER), 2 * ::GetSystemMetrics(SM_CYBORDER));
        m_rcFrame.left -= 1;
    }
    // Without an edge the frame would be the window rectangle itself, whose
    // right and bottom lines fall just outside the window.
    if (!(dwExStyle & (WS_EX_DLGMODALFRAME | WS_EX_CLIENTEDGE | WS_EX_STATICEDGE))) {
        m_rcFrame.right -= m_nLineWidth;
        m_rcFrame.bottom -= m_nLineWidth;
    }
    // Flat and plain both draw the etched frame; only SetFrameStyle picks others.
    m_nFrameStyle = (dwStyle & BS_FLAT) ? 0 : 1;
    // When set, OnPaint still leaves the gap, sized from the text width, but draws no text in it.
    m_bNoCaption = (dwExStyle & 0xC0) ? 1 : 0;
    CButton::PreSubclassWindow();
}

void CSxGroupBox::SetText(const CString& text, BOOL bRedraw)
{
    m_strText = text;
    // OnPaint draws m_strText, not the window text. Invalidate(TRUE) followed by UpdateWindow
    // erases and repaints before returning.
    SetWindowText(text);
    if (bRedraw) {
        Invalidate(TRUE);
        UpdateWindow();
    }
}

void CSxGroupBox::SetFrameColors(COLORREF crFirst, COLORREF crSecond, BOOL bRedraw)
{
    // The disabled colours are the system colours read at construction, so passing 0 also makes
    // the enabled frame match the disabled one.
    m_crShadow = crFirst ? crFirst : m_crShadowDisabled;
    m_crHighlight = crSecond ? crSecond : m_crHighlightDisabled;
    if (bRedraw)
        Invalidate(FALSE);
}

void CSxGroupBox::GetFrameColors(COLORREF& crFirst, COLORREF& crSecond) const
{
    crFirst = m_crShadow;
    crSecond = m_crHighlight;
}

void CSxGroupBox::SetTextColor(COLORREF cr, BOOL bRedraw)
{
    m_crText = cr;
    if (bRedraw)
        Invalidate(TRUE);
}

void CSxGroupBox::SetCaptionFont(const LOGFONT* pLogFont)
{
    CSxLogFont fallback(80, FW_NORMAL, FALSE, "MS Sans Serif");
    // Replacing the pointer deletes the previous font. No repaint is requested, so the new font
    // shows at the next paint.
    m_pFont = std::make_unique<CFont>();
    m_pFont->CreatePointFontIndirect(pLogFont ? pLogFont : &fallback);
}

void CSxGroupBox::SetAlignment(int nAlignment)
{
    m_nAlignment = (nAlignment == ALIGN_RIGHT || nAlignment == ALIGN_CENTER) ? nAlignment : ALIGN_LEFT;
}

void CSxGroupBox::SetMargins(int nMargin, int nCaptionRaise)
{
    m_nMargin = nMargin;
    m_nCaptionRaise = nCaptionRaise;
}

void CSxGroupBox::SetFrameStyle(int nStyle)
{
    m_nFrameStyle = (nStyle == FRAME_DOUBLE || nStyle == FRAME_SINGLE) ? nStyle : FRAME_ETCHED;
}

void CSxGroupBox::Refresh()
{
    // This overwrites the alignment and frame style from the window styles, discarding
    // SetAlignment and SetFrameStyle choices; margins, colours and font are kept.
    PreSubclassWindow();
    Invalidate(TRUE);
    UpdateWindow();
}

void CSxGroupBox::OnPaint()
{
    CPaintDC dc(this);
    // RestoreDC puts back the DC's original font and pen before pen1 and pen2 are destroyed at
    // return.
    int nSaved = dc.SaveDC();
    const int L = m_rcFrame.left, T = m_rcFrame.top, R = m_rcFrame.right, B = m_rcFrame.bottom;
    const int w = m_nLineWidth;
    const int h0 = dc.GetTextExtent(m_strText).cy;
    dc.SelectObject(m_pFont.get());
    const int cx = m_strText.IsEmpty() ? 0 : dc.GetTextExtent(m_strText).cx;
    // The top line sits half a text height below the frame top: T = 0 and h0 = 16 give y = 7.
    const int y = T + h0 / 2 - 1;
    int x1, x2;
    switch (m_nAlignment) {
    case ALIGN_RIGHT:
        // For example, R = 200, a margin of 8 and cx = 50 give a gap from 142 to 192.
        x2 = R - m_nMargin;
        x1 = x2 - cx;
        break;
    case ALIGN_CENTER:
        x1 = (m_rcFrame.Width() - cx) / 2;
        x2 = x1 + cx;
        break;
    default:
        x1 = L + m_nMargin;
        x2 = x1 + cx;
        break;
    }

    const BOOL bEnabled = IsWindowEnabled();
    LOGBRUSH lb1{BS_SOLID, bEnabled ? m_crShadow : m_crShadowDisabled, 0};
    LOGBRUSH lb2{BS_SOLID, bEnabled ? m_crHighlight : m_crHighlightDisabled, 0};
    CPen pen1, pen2;
    // Geometric pens of width w with square end caps extend each segment end by half the width,
    // which closes the corners.
    pen1.CreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_SOLID, w, &lb1);
    pen2.CreatePen(PS_GEOMETRIC | PS_ENDCAP_SQUARE | PS_SOLID, w, &lb2);
    // Every line starts and ends at the gap, so the gap stays open.
    if (m_nFrameStyle == FRAME_SINGLE || m_nFrameStyle == FRAME_DOUBLE) {
        dc.SelectObject(&pen1);
        // A single frame is one pen1 line running from the gap's left end around to its right end;
        // a double frame adds a pen2 line w pixels outside it.
        const POINT inner[] = {{x1, y}, {L, y}, {L, B}, {R, B}, {R, y}, {x2, y}};
        dc.Polyline(inner, 6);
        if (m_nFrameStyle == FRAME_DOUBLE) {
            dc.SelectObject(&pen2);
            const POINT outer[] = {{x1, y - w}, {L - w, y - w}, {L - w, B + w}, {R + w, B + w}, {R + w, y - w}, {x2, y - w}};
            dc.Polyline(outer, 6);
        }
    } else {
        dc.SelectObject(&pen1);
        // The etched groove is a dark pen1 line plus a light pen2 line that lies w inside it on
        // the top and left, and w outside it on the bottom and right.
        const POINT dark[] = {{x1, y}, {L, y}, {L, B - w}, {R - w, B - w}, {R - w, y}, {x2, y}};
        dc.Polyline(dark, 6);
        dc.SelectObject(&pen2);
        const POINT lightLeft[] = {{x1, y + w}, {L + w, y + w}, {L + w, B - 2 * w}};
        dc.Polyline(lightLeft, 3);
        const POINT lightBottom[] = {{L + w, B}, {R, B}, {R, y + w}};
        dc.Polyline(lightBottom, 3);
        const POINT lightRight[] = {{R - 2 * w, y + w}, {x2, y + w}};
        dc.Polyline(lightRight, 2);
    }

    // A disabled box keeps its caption, greyed, so its gap is not left empty.
    dc.SetTextColor(bEnabled ? m_crText : ::GetSysColor(COLOR_GRAYTEXT));
    dc.SetBkMode(TRANSPARENT);
    if (!m_strText.IsEmpty() && !m_bNoCaption) {
        // The rectangle ends at the line and is m_nCaptionRaise tall. With a raise of 0 it has no
        // height, and DT_VCENTER with DT_NOCLIP centres the text on line y itself.
        CRect rcText(x1, y - m_nCaptionRaise, x2, y);
        dc.DrawText(m_strText, &rcText, DT_VCENTER | DT_SINGLELINE | DT_NOCLIP);
    }
    dc.RestoreDC(nSaved);
}

HBRUSH CSxGroupBox::CtlColor(CDC*, UINT)
{
    // The system drew its own caption over ours; paint again and let the
    // page repaint around it.
    Invalidate(TRUE);
    UpdateWindow();
    if (CWnd* pParent = GetParent())
        pParent->Invalidate(TRUE);
    return nullptr;
}
