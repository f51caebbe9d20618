#pragma once
// The per-output and per-group state of the output link groups and the
// left/right pairs. The application object exposes this block; it lives here
// so that the model reaches it without depending on windows. Touched only on
// the GUI thread.

#include "platform/core/WinTypes.h"

struct PresetRecord;

struct OutputGroupRef
{
    int bLeft;   // 1 after the user took the output out of its group
    int nGroup;  // index of the group the output belongs or last belonged to
};

struct CLinkGroupBlock
{
    int m_bOutputEdited[10];          // per output, entries 0..7 used
    int m_bLinkGroupUsed[10];         // per group (group number - 1)
    int m_nLinkGroupCount[10];        // per group: member count
    int m_nLinkGroupMask[10];         // per group: bit n for output n
    OutputGroupRef m_outputGroupRef[8];
    int m_bPairLinked[10];            // per output, entries 0..7 used

    // First group index 0..9 not in use; 0 when all ten are taken.
    int FindFreeLinkGroup() const;
    // The edited and pair flags of the outputs and the used flags, counts
    // and masks of all ten groups; the group references stay.
    void ClearOutputTables();
};

extern CLinkGroupBlock g_linkGroups;
// The selected output's link-group button is checked: a click on another
// strip joins that group.
extern int g_bLinkJoinOpen;
// The output whose group is open for joining and that group's index; -1
// before any group was opened.
extern int g_nLinkJoinOutput;
extern int g_nLinkJoinGroup;

// The outputs an edit of output s reaches after s itself, in order: each
// other output with s's non-zero link key, ascending, each followed by its
// partner when it is the even output of a linked L/R pair; then s + 1 when s
// is the even output of a linked pair. A partner that is also a member comes
// twice (setting a value twice is harmless). Every fan-out of the output
// page and the EQ reset go through this one order.
struct LinkedOutputs
{
    int nCount = 0;
    int nOutputs[16] = {};
    const int* begin() const { return nOutputs; }
    const int* end() const { return nOutputs + nCount; }
};
LinkedOutputs LinkedOutputOrder(int nSelected);

// Keys written by other tools may be channel masks (above 10). When any
// output block of the record holds such a key, every distinct non-zero key
// becomes a group number 1..8, numbered in the order its first output
// appears, so outputs that shared a key still share one. A record whose keys
// are all 0..10 keeps them. Answers the outputs whose key changed (bit n for
// output n), 0 when none did: whoever renumbers the unit's live keys must
// write those back, or a later join that writes one key splits the group.
int RenumberLinkKeys(PresetRecord& record);
