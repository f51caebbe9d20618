/*
 * Passes OLE drag events over the grid on to the grid's own drag handlers, once Register has
 * stored the grid and registered its window. Each event first checks that the event's window has
 * the grid's handle. Revoke clears the registered flag, so Register may run again.
 */
#include "grid/GridDropTarget.h"

#include "grid/GridCtrl.h"

BOOL CGridDropTarget::Register(CGridCtrl* pGridCtrl)
{
    // A second Register is refused while the flag is set.
    if (m_bRegistered)
        return FALSE;
    ASSERT(pGridCtrl && pGridCtrl->IsKindOf(RUNTIME_CLASS(CGridCtrl)));
    if (!pGridCtrl || !pGridCtrl->IsKindOf(RUNTIME_CLASS(CGridCtrl)))
        return FALSE;
    m_pGridCtrl = pGridCtrl;
    // The flag takes the base result, so a failed registration leaves it FALSE and a later call
    // may retry.
    m_bRegistered = COleDropTarget::Register(pGridCtrl);
    return m_bRegistered;
}

void CGridDropTarget::Revoke()
{
    m_bRegistered = FALSE;
    COleDropTarget::Revoke();
}

bool CGridDropTarget::IsGridWindow(const CWnd* pWnd) const
{
    ASSERT(m_pGridCtrl);
    // Handles are compared, so a different CWnd object wrapping the grid's window still matches.
    return m_pGridCtrl && pWnd && pWnd->GetSafeHwnd() == m_pGridCtrl->GetSafeHwnd();
}

DROPEFFECT CGridDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    TRACE("In CGridDropTarget::OnDragEnter\n");
    if (!IsGridWindow(pWnd))
        return DROPEFFECT_NONE;
    return m_pGridCtrl->OnDragEnter(pDataObject, dwKeyState, point);
}

DROPEFFECT CGridDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    if (!IsGridWindow(pWnd))
        return DROPEFFECT_NONE;
    return m_pGridCtrl->OnDragOver(pDataObject, dwKeyState, point);
}

BOOL CGridDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    TRACE("In CGridDropTarget::OnDrop\n");
    if (!IsGridWindow(pWnd))
        return FALSE;
    return m_pGridCtrl->OnDrop(pDataObject, dropEffect, point);
}

void CGridDropTarget::OnDragLeave(CWnd* pWnd)
{
    TRACE("In CGridDropTarget::OnDragLeave\n");
    if (IsGridWindow(pWnd))
        m_pGridCtrl->OnDragLeave();
}

DROPEFFECT CGridDropTarget::OnDragScroll(CWnd* pWnd, DWORD dwKeyState, CPoint)
{
    if (!IsGridWindow(pWnd))
        return DROPEFFECT_NONE;
    // With Ctrl held the effect is a copy; otherwise it is a move.
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}
