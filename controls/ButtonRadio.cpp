/*
 * Reflected colour handler: chosen text colour, transparent text background, hollow brush so the
 * page shows through.
 */
#include "controls/ButtonRadio.h"

BEGIN_MESSAGE_MAP(CButtonRadio, CButton)
    ON_WM_CTLCOLOR_REFLECT()
END_MESSAGE_MAP()

HBRUSH CButtonRadio::CtlColor(CDC* pDC, UINT)
{
    pDC->SetTextColor(m_crText);
    pDC->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
}
