#include "pages/FocusWalk.h"

#include "platform/gui/Controls.h"

CWnd* FocusedEdit()
{
    return dynamic_cast<CEdit*>(CWnd::FromHandlePermanent(::GetFocus()));
}

void MovePointerOffGraph(CWnd& graph)
{
    if (!graph.GetSafeHwnd())
        return;
    CRect rcGraph;
    graph.GetWindowRect(&rcGraph);
    CPoint pt;
    if (!::GetCursorPos(&pt) || !rcGraph.PtInRect(pt))
        return;
    // Where the windowing system refuses warps the pointer stays.
    ::SetCursorPos(rcGraph.left, rcGraph.bottom);
}
