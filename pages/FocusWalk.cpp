/*
 * Runs the pages' shared keyboard walk. StepOfKey maps a key through a page's table. TakeWalkStep
 * turns the step into a focus change, or posts UM_FOCUS_ENTER or UM_FOCUS_MOVE carrying the edit's
 * control ID. MovePointerOffGraph moves the pointer off the graph.
 */
#include "pages/FocusWalk.h"

#include "model/AppMessages.h"
#include "platform/gui/Controls.h"

WalkStep StepOfKey(std::span<const WalkKey> keys, WPARAM nKey)
{
    // The first entry with the key wins.
    for (const WalkKey& key : keys)
        if (key.nKey == nKey)
            return key.step;
    return WALK_NONE;
}

bool TakeWalkStep(CWnd& page, WalkStep step)
{
    if (step == WALK_NONE)
        return false;
    if (step == WALK_LEAVE) {
        page.SetFocus();
        return true;
    }
    if (CWnd* pEdit = FocusedEdit()) {
        const auto nField = static_cast<WPARAM>(pEdit->GetDlgCtrlID());
        if (step == WALK_ENTER)
            page.PostMessage(UM_FOCUS_ENTER, nField, 0);
        else
            page.PostMessage(UM_FOCUS_MOVE, nField, step == WALK_PREVIOUS ? VK_LEFT : VK_RIGHT);
    }
    return true;
}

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
    // The pointer stays where it is when its position cannot be read or it is already off the
    // graph.
    if (!::GetCursorPos(&pt) || !rcGraph.PtInRect(pt))
        return;
    // Where the windowing system refuses warps the pointer stays.
    ::SetCursorPos(rcGraph.left, rcGraph.bottom);
}
