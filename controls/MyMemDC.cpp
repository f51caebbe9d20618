/*
 * Double-buffers drawing. The constructor points drawing at a bitmap covering the target's clip
 * box, with the origin shifted so callers keep the target's coordinates. The destructor copies
 * that bitmap back. On a printer the object borrows the target's handles instead and clears them
 * again in the destructor.
 */
#include "controls/MyMemDC.h"

#include "platform/core/Debug.h"

CMyMemDC::CMyMemDC(CDC* pDC) : m_pTargetDC(pDC)
{
    ASSERT(pDC != nullptr);
    if (!pDC)
        return;
    m_bOffscreen = !pDC->IsPrinting();
    if (m_bOffscreen) {
        pDC->GetClipBox(&m_rcArea);
        CreateCompatibleDC(pDC);
        m_bmpOffscreen.CreateCompatibleBitmap(pDC, m_rcArea.Width(), m_rcArea.Height());
        m_pOldBmp = SelectObject(&m_bmpOffscreen);
        SetWindowOrg(m_rcArea.left, m_rcArea.top);
    } else {
        m_hDC = pDC->m_hDC;
        m_hAttribDC = pDC->m_hAttribDC;
    }
}

CMyMemDC::~CMyMemDC()
{
    if (!m_pTargetDC)
        return;
    if (m_bOffscreen) {
        m_pTargetDC->BitBlt(m_rcArea.left, m_rcArea.top, m_rcArea.Width(), m_rcArea.Height(), this, m_rcArea.left,
                            m_rcArea.top, SRCCOPY);
        SelectObject(m_pOldBmp);
    } else {
        m_hDC = nullptr;
        m_hAttribDC = nullptr;
    }
}
