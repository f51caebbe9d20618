// The link menu's new-group and join commands open the link-group editor.

#include "output/OutRoute_Dlg.h"

LinkEditorRunner g_pfnRunLinkEditor = nullptr;

void COutRoute_Dlg::OnNewLinkGroup()
{
    if (g_pfnRunLinkEditor)
        g_pfnRunLinkEditor(*this, TRUE);
}

void COutRoute_Dlg::OnJoinLinkGroup()
{
    if (g_pfnRunLinkEditor)
        g_pfnRunLinkEditor(*this, FALSE);
}
