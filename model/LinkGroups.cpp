/*
 * Keeps the shared link tables and works on output link keys: it finds a free group slot, clears
 * the per-group tables before they are rebuilt, lists the outputs a change on one output must
 * reach, and renumbers a preset's key bytes into group numbers. LinkedOutputOrder reads the keys
 * and pair flags that SetLimiterRecord last stored.
 */
#include "model/LinkGroups.h"

#include "model/DataDefine.h"
#include "model/KTV_OutData.h"

CLinkGroupBlock g_linkGroups = {};
int g_bLinkJoinOpen = 0;
int g_nLinkJoinOutput = -1;
int g_nLinkJoinGroup = -1;

int CLinkGroupBlock::FindFreeLinkGroup() const
{
    for (int i = 0; i < 10; ++i)
        if (m_bLinkGroupUsed[i] == 0)
            return i;
    // With all ten slots used, 0 is returned as well, the same as when slot 0 is free.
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

LinkedOutputs LinkedOutputOrder(int nSelected)
{
    LinkedOutputs targets;
    if (nSelected < 0 || nSelected >= NUM_OUTPUTS)
        return targets;
    auto add = [&targets](int nOutput) { targets.nOutputs[targets.nCount++] = nOutput; };
    auto pairedEven = [](int nOutput) { return nOutput % 2 == 0 && g_linkGroups.m_bPairLinked[nOutput] != 0; };
    const int nKey = g_outputLinkKey[nSelected];
    // Example: key 2 on outputs 0 and 2 only, output 2 paired: selecting 0 gives 2, 3, then 1 if
    // output 0 is paired too; a key of 0 lists only the selected output's pair partner.
    for (int j = 0; j < NUM_OUTPUTS && nKey != 0; ++j) {
        if (j == nSelected || g_outputLinkKey[j] != nKey)
            continue;
        add(j);
        if (pairedEven(j))
            add(j + 1);
    }
    if (pairedEven(nSelected))
        add(nSelected + 1);
    return targets;
}

int RenumberLinkKeys(PresetRecord& record)
{
    auto keyOf = [&record](int nOutput) -> BYTE& { return record.outputs[nOutput].limiter[LIMITER_LINK_KEY]; };
    bool bAllGroupNumbers = true;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        bAllGroupNumbers = bAllGroupNumbers && keyOf(i) <= OUTPUT_LINK_KEY_MAX;
    // Once any key exceeds 10, every non-zero key is renumbered by first appearance: keys 48, 0,
    // 48, 5 on the first four outputs and 0 on the rest give 1, 0, 1, 2, and the returned mask 13
    // (bits 0, 2, 3) marks the outputs changed.
    if (bAllGroupNumbers)
        return 0;
    BYTE byFound[NUM_OUTPUTS] = {};
    int nFound = 0;
    int nChanged = 0;
    for (int i = 0; i < NUM_OUTPUTS; ++i) {
        const BYTE byKey = keyOf(i);
        if (byKey == 0)
            continue;
        int nGroup = 0;
        while (nGroup < nFound && byFound[nGroup] != byKey)
            ++nGroup;
        if (nGroup == nFound)
            byFound[nFound++] = byKey;
        const BYTE byNumber = static_cast<BYTE>(nGroup + 1);
        if (byNumber != byKey)
            nChanged |= 1 << i;
        keyOf(i) = byNumber;
    }
    return nChanged;
}
