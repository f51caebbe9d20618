#pragma once
// Off-screen DC over the target's clip box, copied back when it goes out of
// scope; straight through on a printer.

#include "platform/gui/Dc.h"

class CMyMemDC : public CDC {
public:
    explicit CMyMemDC(CDC* pDC);
    ~CMyMemDC() override;

private:
    CBitmap m_bmpOffscreen;
    CBitmap* m_pOldBmp = nullptr;
    CDC* m_pTargetDC = nullptr;
    CRect m_rcArea;
    BOOL m_bOffscreen = FALSE;
};
