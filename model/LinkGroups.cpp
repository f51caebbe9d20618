#include "model/LinkGroups.h"

CLinkGroupBlock g_linkGroups = {};
int g_bLinkJoinOpen = 0;
int g_nLinkJoinOutput = -1;
int g_nLinkJoinGroup = -1;

int CLinkGroupBlock::FindFreeLinkGroup() const
{
    for (int i = 0; i < 10; ++i)
        if (m_bLinkGroupUsed[i] == 0)
            return i;
    return 0;
}

void CLinkGroupBlock::ClearOutputTables()
{
    // Groups 9 and 10 are rebuilt from the keys like the others, so their
    // counts must start from zero too.
    for (int i = 0; i < 10; ++i) {
        m_bOutputEdited[i] = 0;
        m_bLinkGroupUsed[i] = 0;
        m_nLinkGroupCount[i] = 0;
        m_nLinkGroupMask[i] = 0;
        m_bPairLinked[i] = 0;
    }
}
