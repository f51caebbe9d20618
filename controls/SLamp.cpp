/*
 * Draws the twelve-segment lamp from two state arrays: m_abOn holds what SetLevel decoded and
 * m_abShown holds what is painted. SetLevel copies any difference into m_abShown and repaints at
 * once through a client DC, while OnPaint redraws m_abShown. InitLayout must run before the first
 * paint, since it fixes the sizes.
 */
#include "controls/SLamp.h"

#include <cstring>

namespace {

constexpr COLORREF CLR_BACK = RGB(127, 127, 127);
constexpr COLORREF CLR_UNLIT = RGB(102, 102, 102);
constexpr COLORREF CLR_LEVEL = RGB(0, 200, 51);
constexpr COLORREF CLR_FLAG[3] = {RGB(255, 204, 74), RGB(255, 127, 39), RGB(237, 0, 0)};
constexpr int LEVEL_SEGMENTS = 9;

COLORREF LitColour(int i)
{
    // Indexes 9, 10 and 11 map to flag colours 0, 1 and 2.
    return i < LEVEL_SEGMENTS ? CLR_LEVEL : CLR_FLAG[i - LEVEL_SEGMENTS];
}

} // namespace

BEGIN_MESSAGE_MAP(CSLamp, CStatic)
    ON_WM_PAINT()
END_MESSAGE_MAP()

CSLamp::CSLamp()
{
    // Both arrays start fully lit and m_bDirty starts TRUE, so the first SetLevel paints even when
    // nothing differs.
    std::memset(m_abOn, 1, sizeof m_abOn);
    std::memset(m_abShown, 1, sizeof m_abShown);
}

void CSLamp::InitLayout()
{
    GetClientRect(&m_rcClient);
    // The width is divided by 13 for twelve segments plus their one-pixel gaps; a 130-pixel client
    // area gives 10-pixel segments placed every 11 pixels.
    m_sizeSeg = CSize(m_rcClient.Width() / 13, m_rcClient.bottom);
    m_rcSeg = CRect(m_rcClient.TopLeft(), m_sizeSeg);
}

void CSLamp::SetLevel(int nFlags)
{
    m_abOn[9] = (nFlags & 0x40) ? 1 : 0;
    m_abOn[10] = (nFlags & 0x20) ? 1 : 0;
    m_abOn[11] = (nFlags & 0x10) ? 1 : 0;
    int n = nFlags & 0x0F;
    if (n <= LEVEL_SEGMENTS)
        for (int i = 0; i < LEVEL_SEGMENTS; ++i)
            m_abOn[i] = i < n ? 1 : 0;
    for (int i = 0; i < SEGMENTS; ++i)
        if (m_abOn[i] != m_abShown[i]) {
            m_abShown[i] = m_abOn[i];
            m_bDirty = TRUE;
        }
    if (m_bDirty) {
        PaintNow();
        m_bDirty = FALSE;
    }
}

void CSLamp::Reset()
{
    std::memset(m_abOn, 0, sizeof m_abOn);
    std::memset(m_abShown, 0, sizeof m_abShown);
    m_bDirty = TRUE;
    PaintNow();
}

void CSLamp::PaintNow()
{
    if (!m_hWnd)
        return;
    CClientDC dc(this);
    Paint(dc);
}

void CSLamp::Paint(CDC& dc)
{
    dc.FillSolidRect(&m_rcClient, CLR_BACK);
    for (int i = 0; i < SEGMENTS; ++i) {
        CRect rc = m_rcSeg;
        // Each segment leaves one background row above it.
        rc.top += 1;
        dc.FillSolidRect(&rc, m_abShown[i] ? LitColour(i) : CLR_UNLIT);
        // m_rcSeg serves as a cursor across the row and must be reset afterwards for the next
        // paint.
        m_rcSeg.OffsetRect(m_sizeSeg.cx + 1, 0);
    }
    m_rcSeg = CRect(m_rcClient.TopLeft(), m_sizeSeg);
}

void CSLamp::OnPaint()
{
    CPaintDC dc(this);
    Paint(dc);
}
