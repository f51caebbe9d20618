/*
 * Only the dialog's own background gets the brush, and the controls get CWnd's default answer.
 */
#include "controls/DialogBackground.h"

HBRUSH DialogBackgroundBrush(CWnd& dlg, CBrush& brush, CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (nCtlColor == CTLCOLOR_DLG)
        return static_cast<HBRUSH>(brush.GetSafeHandle());
    return dlg.CWnd::OnCtlColor(pDC, pWnd, nCtlColor);
}
