/*
 * Keeps the state of every speaker type (available, unavailable or selected) and derives
 * left/right pairs and position groups from the outputs' type bytes. Selecting a type applies its
 * part's rule row to its side or group. Releasing frees the neighbours that no remaining selection
 * rules out. Front and rear changes are then mirrored onto the other side. The type bytes share
 * g_speakerTypeTable with the states: LoadSpeakerTypesFromMap fills them from g_outputMap, cleans
 * them and rebuilds every state by selecting each output's type in turn. Pairs and groups read
 * only the type bytes.
 */
#include "model/SpeakerTypes.h"

#include "model/DataDefine.h"

#include <cstring>
#include <utility>

BYTE g_speakerTypeTable[SPEAKER_TABLE_SIZE] = {};
BYTE g_speakerTypeSaved[SPEAKER_TABLE_SIZE] = {};
SpeakerPair g_speakerPairs[2][4] = {};
SpeakerGroupIndex g_speakerGroups = {};

namespace {

struct ShortNames {
    const char* pszEnglish;
    const char* pszChinese;
};

constexpr ShortNames SHORT_NAMES[SPEAKER_TYPE_COUNT] = {
    {"NULL", "空"},
    {"FL-Tweeter", "前置左高频"},
    {"FL-Midrange", "前置左中频"},
    {"FL-Woofer", "前置左低频"},
    {"FL-M && T", "前置左中高频"},
    {"FL-M && WF", "前置左中低频"},
    {"FL-Full", "前置左全频"},
    {"FR-Tweeter", "前置右高频"},
    {"FR-Midrange", "前置右中频"},
    {"FR-Woofer", "前置右低频"},
    {"FR-M && T", "前置右中高频"},
    {"FR-M && WF", "前置右中低频"},
    {"FR-Full", "前置右全频"},
    {"RL-Tweeter", "后置左高频"},
    {"RL-Woofer", "后置左低频"},
    {"RL-Full", "后置左全频"},
    {"RR-Tweeter", "后置右高频"},
    {"RR-Woofer", "后置右低频"},
    {"RR-Full", "后置右全频"},
    {"C-Tweeter", "中置高频"},
    {"C-Woofer", "中置低频"},
    {"C-Full", "中置全频"},
    {"L-Subwoofer", "左超低频"},
    {"R-Subwoofer", "右超低频"},
    {"Subwoofer", "超低频"},
};

// Front parts, numbered as the left types 1..5; the right type is part + 6.
enum {
    PART_TWEETER = 1,
    PART_MIDRANGE = 2,
    PART_WOOFER = 3,
    PART_MID_TWEETER = 4,
    PART_MID_WOOFER = 5,
    PART_FULL = 6,
};
// Each constant is the first type of a run of consecutive types, so a part or index is added to
// it. Front-left woofer is 1 + 3 - 1 = 3, and the right one is 7 + 3 - 1 = 9.
constexpr int FRONT_LEFT = SPEAKER_TYPE_FRONT_LEFT_TWEETER;
constexpr int FRONT_RIGHT = SPEAKER_TYPE_FRONT_RIGHT_TWEETER;
constexpr int REAR_LEFT = SPEAKER_TYPE_REAR_LEFT_TWEETER;
constexpr int REAR_RIGHT = SPEAKER_TYPE_REAR_RIGHT_TWEETER;
constexpr int CENTRE = SPEAKER_TYPE_CENTER_TWEETER;
constexpr int SUBWOOFER = SPEAKER_TYPE_L_SUBWOOFER;

// Indexes without a range check; the public Select and Release functions check their type ranges
// before any call reaches here.
BYTE& State(int nType)
{
    return g_speakerTypeTable[nType];
}

BOOL IsSelected(int nType)
{
    return State(nType) == SPEAKER_SELECTED;
}

// Freed unless selected.
void Free(int nType)
{
    if (!IsSelected(nType))
        State(nType) = SPEAKER_AVAILABLE;
}

void FreeOrBlock(int nType, BOOL bFree)
{
    // Blocking overrides even a selected type, while freeing leaves a selection in place.
    if (bFree)
        Free(nType);
    else
        State(nType) = SPEAKER_UNAVAILABLE;
}

// The part is selected on either front side.
BOOL FrontPartSelected(int nPart)
{
    // Both sides are checked, so a part chosen on the right also blocks combinations on the left:
    // part 3 looks at types 3 and 9.
    return IsSelected(FRONT_LEFT + nPart - 1) || IsSelected(FRONT_RIGHT + nPart - 1);
}

BOOL AnyFrontPartSelected()
{
    // Full range is left out, so only parts 1..5 make a full-range type unavailable.
    for (int nPart = PART_TWEETER; nPart <= PART_MID_WOOFER; ++nPart)
        if (FrontPartSelected(nPart))
            return TRUE;
    return FALSE;
}

BOOL AnyRearPartSelected()
{
    // Only types 13, 14, 16 and 17 count; the full-range types 15 and 18 do not.
    return IsSelected(REAR_LEFT) || IsSelected(REAR_LEFT + 1) || IsSelected(REAR_RIGHT) || IsSelected(REAR_RIGHT + 1);
}

// How a selection sets one type of its group: S selected, U unavailable,
// F freed (a selected type stays selected); F_UNLESS_x is F while no front x
// is selected on either side, else U.
enum Rule {
    S,
    U,
    F,
    F_UNLESS_MW,
    F_UNLESS_MT,
    F_UNLESS_MID_OR_WF,
    F_UNLESS_MID_OR_TW,
};

// Row: the chosen part 1..6 of a front side; columns: the side's tweeter,
// midrange, woofer, mid-tweeter, mid-woofer and full-range type, applied in
// that order (later conditions see the earlier cells).
constexpr Rule FRONT_SELECT_RULES[6][6] = {
    {S, F_UNLESS_MW, F_UNLESS_MW, U, F_UNLESS_MID_OR_WF, U},
    {F, S, F, U, U, U},
    {F_UNLESS_MT, F_UNLESS_MT, S, F_UNLESS_MID_OR_TW, U, U},
    {U, U, F, S, U, U},
    {F, U, U, U, S, U},
    {U, U, U, U, U, S},
};

// The rear sides, the centre and the subwoofers: the first two types
// combine, the third excludes both.
constexpr Rule TRIPLE_SELECT_RULES[3][3] = {
    {S, F, U},
    {F, S, U},
    {U, U, S},
};

BOOL Blocked(Rule rule)
{
    switch (rule) {
    case F_UNLESS_MW:
        return FrontPartSelected(PART_MID_WOOFER);
    case F_UNLESS_MT:
        return FrontPartSelected(PART_MID_TWEETER);
    case F_UNLESS_MID_OR_WF:
        return FrontPartSelected(PART_MIDRANGE) || FrontPartSelected(PART_WOOFER);
    case F_UNLESS_MID_OR_TW:
        return FrontPartSelected(PART_MIDRANGE) || FrontPartSelected(PART_TWEETER);
    default:
        return FALSE;
    }
}

// Cells run in column order, so a conditional cell tests selections as the earlier cells left
// them. Example: choosing front-left woofer (row 3) while front-right mid-tweeter is selected.
// Types 1 and 2 fail F_UNLESS_MT and become unavailable, 3 is selected, 4 is freed unless a front
// midrange or tweeter is selected, and 5 and 6 become unavailable.
void ApplyRules(int nBase, const Rule* pRow, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (pRow[i] == S)
            State(nBase + i) = SPEAKER_SELECTED;
        else if (pRow[i] == U)
            State(nBase + i) = SPEAKER_UNAVAILABLE;
        else
            FreeOrBlock(nBase + i, !Blocked(pRow[i]));
    }
}

// One side's six front types from nBase on, chosen part nPart.
void SelectFrontSide(int nBase, int nPart)
{
    if (nPart >= PART_TWEETER && nPart <= PART_FULL)
        ApplyRules(nBase, FRONT_SELECT_RULES[nPart - PART_TWEETER], 6);
}

void UpdateFrontFull(int nBase)
{
    // Overwrites whatever state the full-range type had; it is available only when no front part
    // 1..5 is selected on either side.
    State(nBase + PART_FULL - 1) = AnyFrontPartSelected() ? SPEAKER_UNAVAILABLE : SPEAKER_AVAILABLE;
}

// nOtherFull: the full-range type of the other side.
void ReleaseFrontSide(int nBase, int nPart, int nOtherFull)
{
    if (nPart < PART_TWEETER || nPart > PART_FULL)
        return;
    auto type = [nBase](int nP) { return nBase + nP - 1; };
    // The released type becomes available first, so FrontPartSelected below no longer counts it.
    // Each case then frees the combinations that no remaining selection on either side rules out.
    State(type(nPart)) = SPEAKER_AVAILABLE;
    switch (nPart) {
    case PART_TWEETER:
        if (!FrontPartSelected(PART_MIDRANGE) && !FrontPartSelected(PART_TWEETER) &&
            !FrontPartSelected(PART_MID_WOOFER))
            State(type(PART_MID_TWEETER)) = SPEAKER_AVAILABLE;
        break;
    case PART_MIDRANGE:
        // Here this side's own states decide: mid-tweeter is freed only when the tweeter is
        // available (neither selected nor blocked), and mid-woofer likewise with the woofer.
        if (!FrontPartSelected(PART_MIDRANGE)) {
            if (State(type(PART_TWEETER)) == SPEAKER_AVAILABLE)
                State(type(PART_MID_TWEETER)) = SPEAKER_AVAILABLE;
            if (State(type(PART_WOOFER)) == SPEAKER_AVAILABLE)
                State(type(PART_MID_WOOFER)) = SPEAKER_AVAILABLE;
        }
        break;
    case PART_WOOFER:
        if (!FrontPartSelected(PART_MIDRANGE) && !FrontPartSelected(PART_WOOFER) &&
            !FrontPartSelected(PART_MID_TWEETER))
            State(type(PART_MID_WOOFER)) = SPEAKER_AVAILABLE;
        break;
    case PART_MID_TWEETER:
        if (!FrontPartSelected(PART_MID_TWEETER)) {
            State(type(PART_TWEETER)) = SPEAKER_AVAILABLE;
            State(type(PART_MIDRANGE)) = SPEAKER_AVAILABLE;
        }
        if (!FrontPartSelected(PART_MID_TWEETER) && !FrontPartSelected(PART_WOOFER))
            State(type(PART_MID_WOOFER)) = SPEAKER_AVAILABLE;
        break;
    case PART_MID_WOOFER:
        if (!FrontPartSelected(PART_MID_WOOFER)) {
            State(type(PART_MIDRANGE)) = SPEAKER_AVAILABLE;
            State(type(PART_WOOFER)) = SPEAKER_AVAILABLE;
        }
        if (!FrontPartSelected(PART_MID_WOOFER) && !FrontPartSelected(PART_TWEETER))
            State(type(PART_MID_TWEETER)) = SPEAKER_AVAILABLE;
        break;
    case PART_FULL:
        if (!IsSelected(nOtherFull))
            for (int nP = PART_TWEETER; nP <= PART_MID_WOOFER; ++nP)
                State(type(nP)) = SPEAKER_AVAILABLE;
        // While the other side's full-range type is selected, this side's parts keep the
        // unavailable state its rule row and the mirroring gave them. Returning here also skips
        // UpdateFrontFull.
        return;  // the full-range type stays available
    }
    UpdateFrontFull(nBase);
}

void SelectTriple(int nBase, int nIndex)
{
    if (nIndex >= 0 && nIndex < 3)
        ApplyRules(nBase, TRIPLE_SELECT_RULES[nIndex], 3);
}

void ReleaseRearSide(int nBase, int nIndex, int nOtherFull)
{
    switch (nIndex) {
    case 0:
    case 1:
        State(nBase + nIndex) = SPEAKER_AVAILABLE;
        // Full range is available only when no rear tweeter or woofer on either side stays
        // selected. With 13 and 17 selected, releasing 13 leaves 15 unavailable.
        State(nBase + 2) = AnyRearPartSelected() ? SPEAKER_UNAVAILABLE : SPEAKER_AVAILABLE;
        break;
    case 2:
        if (!IsSelected(nOtherFull)) {
            State(nBase) = SPEAKER_AVAILABLE;
            State(nBase + 1) = SPEAKER_AVAILABLE;
        }
        State(nBase + 2) = SPEAKER_AVAILABLE;
        break;
    default:
        break;
    }
}

void ReleaseTriple(int nBase, int nIndex)
{
    switch (nIndex) {
    case 0:
    case 1:
        State(nBase + nIndex) = SPEAKER_AVAILABLE;
        // The other member (index 1 - nIndex) decides the third type: releasing centre tweeter 19
        // leaves centre full 21 unavailable while 20 is selected.
        State(nBase + 2) = IsSelected(nBase + 1 - nIndex) ? SPEAKER_UNAVAILABLE : SPEAKER_AVAILABLE;
        break;
    case 2:
        // The third type excludes both others, so releasing it frees all three.
        State(nBase) = SPEAKER_AVAILABLE;
        State(nBase + 1) = SPEAKER_AVAILABLE;
        State(nBase + 2) = SPEAKER_AVAILABLE;
        break;
    default:
        break;
    }
}

// Unless the target is selected it shows the source's state, a selected
// source showing as available.
void Mirror(int nFrom, int nTo, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (IsSelected(nTo + i))
            continue;
        // A selected source shows as available, so its twin stays choosable. With front-left
        // tweeter selected, front-right tweeter becomes available while front-right mid-tweeter
        // copies the unavailable state.
        State(nTo + i) = IsSelected(nFrom + i) ? SPEAKER_AVAILABLE : State(nFrom + i);
    }
}

BOOL InRange(int nType, int nFirst, int nCount)
{
    return nType >= nFirst && nType < nFirst + nCount;
}

int FillPairTable(SpeakerPair* pTable)
{
    for (int r = 0; r < 4; ++r)
        pTable[r].bValid = 0;
    int bFound = 0;
    // For each output with a twin type, the first later output holding the twin forms a pair in
    // the first free row. Pairs beyond four are dropped. nLeft is the lower output number,
    // whatever its side: output 2 typed 9 and output 5 typed 3 give {2, 5}.
    for (int i = 0; i < NUM_OUTPUTS - 1; ++i) {
        const int nTwin = GetTwinType(GetOutputSpeakerType(i));
        if (nTwin < 0)
            continue;
        for (int j = i + 1; j < NUM_OUTPUTS; ++j) {
            if (GetOutputSpeakerType(j) != nTwin)
                continue;
            for (int r = 0; r < 4; ++r) {
                if (!pTable[r].bValid) {
                    pTable[r] = {i, j, 1};
                    bFound = 1;
                    break;
                }
            }
            break;
        }
    }
    return bFound;
}

}  // namespace

const char* SpeakerTypeShortName(int nType, BOOL bChinese)
{
    if (nType < 0 || nType >= SPEAKER_TYPE_COUNT)
        return nullptr;
    return bChinese ? SHORT_NAMES[nType].pszChinese : SHORT_NAMES[nType].pszEnglish;
}

BOOL IsTweeterType(int nType)
{
    return nType == SPEAKER_TYPE_FRONT_LEFT_TWEETER || nType == SPEAKER_TYPE_FRONT_RIGHT_TWEETER ||
           nType == SPEAKER_TYPE_REAR_LEFT_TWEETER || nType == SPEAKER_TYPE_REAR_RIGHT_TWEETER ||
           nType == SPEAKER_TYPE_CENTER_TWEETER;
}

int GetTwinType(int nType)
{
    // Front types move by 6 and rear types by 3 between sides: 4 gives 10, 14 gives 17 and 18
    // gives 15.
    if (InRange(nType, FRONT_LEFT, 6) || InRange(nType, REAR_LEFT, 3))
        return nType + (InRange(nType, FRONT_LEFT, 6) ? 6 : 3);
    if (InRange(nType, FRONT_RIGHT, 6) || InRange(nType, REAR_RIGHT, 3))
        return nType - (InRange(nType, FRONT_RIGHT, 6) ? 6 : 3);
    if (nType == SPEAKER_TYPE_L_SUBWOOFER)
        return SPEAKER_TYPE_R_SUBWOOFER;
    if (nType == SPEAKER_TYPE_R_SUBWOOFER)
        return SPEAKER_TYPE_L_SUBWOOFER;
    return -1;
}

int GetTypeSide(int nType)
{
    if (InRange(nType, FRONT_LEFT, 6) || InRange(nType, REAR_LEFT, 3) || nType == SPEAKER_TYPE_L_SUBWOOFER)
        return 0;
    if (InRange(nType, FRONT_RIGHT, 6) || InRange(nType, REAR_RIGHT, 3) || nType == SPEAKER_TYPE_R_SUBWOOFER)
        return 1;
    return -1;
}

int GetOutputSpeakerType(int nOutput)
{
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS)
        return SPEAKER_TYPE_NULL;
    return g_speakerTypeTable[SPEAKER_TABLE_OUTPUTS + nOutput];
}

void ResetSpeakerTypes()
{
    // This also sets bytes 25..35 to SPEAKER_AVAILABLE, including the output type bytes, so those
    // must be written again before they are read, as LoadSpeakerTypesFromMap does.
    std::memset(g_speakerTypeTable, SPEAKER_AVAILABLE, sizeof(g_speakerTypeTable));
}

void RecomputeSpeakerTypes()
{
    // Selects each output's type in output order on top of the current states without resetting
    // them; a type byte of 25 or more is skipped.
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        const int nType = GetOutputSpeakerType(k);
        if (nType < SPEAKER_TYPE_COUNT)
            SelectSpeakerType(nType, k);
    }
}

void SelectSpeakerType(int nType, int /*nOutput*/)
{
    // nOutput is unused; types 22..24 reach SelectSubwooferType through SUBWOOFER = 22.
    if (nType == SPEAKER_TYPE_NULL)
        SelectNoSpeakerType();
    else if (InRange(nType, FRONT_LEFT, 6))
        SelectFrontLeftType(nType);
    else if (InRange(nType, FRONT_RIGHT, 6))
        SelectFrontRightType(nType);
    else if (InRange(nType, REAR_LEFT, 3))
        SelectRearLeftType(nType);
    else if (InRange(nType, REAR_RIGHT, 3))
        SelectRearRightType(nType);
    else if (InRange(nType, CENTRE, 3))
        SelectCentreType(nType);
    else if (InRange(nType, SUBWOOFER, 3))
        SelectSubwooferType(nType);
}

void ReleaseSpeakerType(int nType, int nOutput)
{
    // Only the untyped case needs the output, so it can look at the other outputs.
    if (nType == SPEAKER_TYPE_NULL)
        ReleaseNoSpeakerType(nOutput);
    else if (InRange(nType, FRONT_LEFT, 6))
        ReleaseFrontLeftType(nType);
    else if (InRange(nType, FRONT_RIGHT, 6))
        ReleaseFrontRightType(nType);
    else if (InRange(nType, REAR_LEFT, 3))
        ReleaseRearLeftType(nType);
    else if (InRange(nType, REAR_RIGHT, 3))
        ReleaseRearRightType(nType);
    else if (InRange(nType, CENTRE, 3))
        ReleaseCentreType(nType);
    else if (InRange(nType, SUBWOOFER, 3))
        ReleaseSubwooferType(nType);
}

void SelectNoSpeakerType()
{
    State(SPEAKER_TYPE_NULL) = SPEAKER_SELECTED;
}

void SelectFrontLeftType(int nType)
{
    if (!InRange(nType, FRONT_LEFT, 6))
        return;
    // Type 1..6 becomes part 1..6, and the right side is then mirrored from the left.
    SelectFrontSide(FRONT_LEFT, nType - FRONT_LEFT + 1);
    MirrorFrontLeftToRight();
}

void SelectFrontRightType(int nType)
{
    if (!InRange(nType, FRONT_RIGHT, 6))
        return;
    SelectFrontSide(FRONT_RIGHT, nType - FRONT_RIGHT + 1);
    MirrorFrontRightToLeft();
}

void SelectRearLeftType(int nType)
{
    if (!InRange(nType, REAR_LEFT, 3))
        return;
    SelectTriple(REAR_LEFT, nType - REAR_LEFT);
    MirrorRearLeftToRight();
}

void SelectRearRightType(int nType)
{
    if (!InRange(nType, REAR_RIGHT, 3))
        return;
    SelectTriple(REAR_RIGHT, nType - REAR_RIGHT);
    MirrorRearRightToLeft();
}

void SelectCentreType(int nType)
{
    if (InRange(nType, CENTRE, 3))
        SelectTriple(CENTRE, nType - CENTRE);
}

void SelectSubwooferType(int nType)
{
    if (InRange(nType, SUBWOOFER, 3))
        SelectTriple(SUBWOOFER, nType - SUBWOOFER);
}

void ReleaseNoSpeakerType(int nOutput)
{
    // The no-speaker type stays selected while another output is still untyped: with outputs 3 and
    // 6 untyped, releasing it on 3 keeps it selected.
    BOOL bOtherUntyped = FALSE;
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        if (k != nOutput && GetOutputSpeakerType(k) == SPEAKER_TYPE_NULL)
            bOtherUntyped = TRUE;
    State(SPEAKER_TYPE_NULL) = bOtherUntyped ? SPEAKER_SELECTED : SPEAKER_AVAILABLE;
}

void ReleaseFrontLeftType(int nType)
{
    if (!InRange(nType, FRONT_LEFT, 6))
        return;
    // The right full-range type is passed so that releasing left full range can check whether the
    // right one still holds the parts blocked.
    ReleaseFrontSide(FRONT_LEFT, nType - FRONT_LEFT + 1, SPEAKER_TYPE_FRONT_RIGHT_FULL);
    MirrorFrontLeftToRight();
}

void ReleaseFrontRightType(int nType)
{
    if (!InRange(nType, FRONT_RIGHT, 6))
        return;
    ReleaseFrontSide(FRONT_RIGHT, nType - FRONT_RIGHT + 1, SPEAKER_TYPE_FRONT_LEFT_FULL);
    MirrorFrontRightToLeft();
}

void ReleaseRearLeftType(int nType)
{
    if (!InRange(nType, REAR_LEFT, 3))
        return;
    ReleaseRearSide(REAR_LEFT, nType - REAR_LEFT, SPEAKER_TYPE_REAR_RIGHT_FULL);
    MirrorRearLeftToRight();
}

void ReleaseRearRightType(int nType)
{
    if (!InRange(nType, REAR_RIGHT, 3))
        return;
    ReleaseRearSide(REAR_RIGHT, nType - REAR_RIGHT, SPEAKER_TYPE_REAR_LEFT_FULL);
    MirrorRearRightToLeft();
}

void ReleaseCentreType(int nType)
{
    if (InRange(nType, CENTRE, 3))
        ReleaseTriple(CENTRE, nType - CENTRE);
}

void ReleaseSubwooferType(int nType)
{
    if (InRange(nType, SUBWOOFER, 3))
        ReleaseTriple(SUBWOOFER, nType - SUBWOOFER);
}

void MirrorFrontLeftToRight()
{
    Mirror(FRONT_LEFT, FRONT_RIGHT, 6);
}

void MirrorFrontRightToLeft()
{
    Mirror(FRONT_RIGHT, FRONT_LEFT, 6);
}

void MirrorRearLeftToRight()
{
    Mirror(REAR_LEFT, REAR_RIGHT, 3);
}

void MirrorRearRightToLeft()
{
    Mirror(REAR_RIGHT, REAR_LEFT, 3);
}

int AnyOutputTyped()
{
    for (int k = 0; k < NUM_OUTPUTS; ++k)
        if (GetOutputSpeakerType(k) != SPEAKER_TYPE_NULL)
            return 1;
    return 0;
}

int RemoveDuplicateSpeakerTypes()
{
    int bCleared = 0;
    // The first output holding a type keeps it and later ones are cleared to 0. Outputs 1 and 4
    // both typed 9 leave output 4 untyped. Any number of outputs may stay 0.
    BYTE* pTypes = g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS;
    for (int i = 0; i < NUM_OUTPUTS - 1; ++i) {
        if (pTypes[i] == SPEAKER_TYPE_NULL)
            continue;
        for (int j = i + 1; j < NUM_OUTPUTS; ++j) {
            if (pTypes[j] == pTypes[i]) {
                pTypes[j] = SPEAKER_TYPE_NULL;
                bCleared = 1;
            }
        }
    }
    return bCleared;
}

int GetSpeakerSide(int nOutput)
{
    return GetTypeSide(GetOutputSpeakerType(nOutput));
}

int IsSamePositionPart(int nOutput, int nOther)
{
    const int nType = GetOutputSpeakerType(nOutput);
    const int nOtherType = GetOutputSpeakerType(nOther);
    int nFirst = 0;
    int nCount = 0;
    // Only parts of one position count, never full range or subwoofers. These are a front side's
    // first five types, or a rear side's or the centre's tweeter and woofer. Types 1 and 5 give 1;
    // types 1 and 7 give 0, being on different sides.
    if (InRange(nType, FRONT_LEFT, 5) || InRange(nType, FRONT_RIGHT, 5)) {
        nFirst = InRange(nType, FRONT_LEFT, 5) ? FRONT_LEFT : FRONT_RIGHT;
        nCount = 5;
    } else if (InRange(nType, REAR_LEFT, 2) || InRange(nType, REAR_RIGHT, 2) || InRange(nType, CENTRE, 2)) {
        nFirst = InRange(nType, REAR_LEFT, 2) ? REAR_LEFT : InRange(nType, REAR_RIGHT, 2) ? REAR_RIGHT : CENTRE;
        nCount = 2;
    }
    return nCount > 0 && InRange(nOtherType, nFirst, nCount) ? 1 : 0;
}

int ClampOutputMap()
{
    int bChanged = 0;
    for (BYTE& type : g_outputMap) {
        if (type >= SPEAKER_TYPE_COUNT) {
            type = 0;
            bChanged = 1;
        }
    }
    return bChanged;
}

int LoadSpeakerTypesFromMap()
{
    // Resetting first matters because RecomputeSpeakerTypes adds selections to the current states.
    // Clamping before the copy keeps bytes above 24 out of the type bytes.
    ResetSpeakerTypes();
    const int bClamped = ClampOutputMap();
    std::memcpy(g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS, g_outputMap, sizeof(g_outputMap));
    const int bCleaned = RemoveDuplicateSpeakerTypes() | bClamped;
    if (bCleaned)
        std::memcpy(g_outputMap, g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS, sizeof(g_outputMap));
    RecomputeSpeakerTypes();
    return bCleaned;
}

int FindSpeakerPairs()
{
    // Row 0 holds the pairs ordered by lower output number.
    return FillPairTable(g_speakerPairs[0]);
}

int FindSpeakerPairsLeftFirst()
{
    SpeakerPair* pTable = g_speakerPairs[1];
    if (!FillPairTable(pTable))
        return 0;
    // Row 1 holds the same pairs turned so nLeft is on the left side: {2, 5} with output 2 typed 9
    // becomes {5, 2}.
    for (int r = 0; r < 4; ++r)
        if (pTable[r].bValid && GetSpeakerSide(pTable[r].nLeft) == 1)
            std::swap(pTable[r].nLeft, pTable[r].nRight);
    return 1;
}

namespace {

// Points into the SpeakerGroupIndex being built. nCount keeps counting past three, so an over-full
// group shows in its count.
struct GroupBuild {
    int* pState;
    int* pOutputs;
    int* pTypes;  // nullptr: the group keeps no types
    int nCount;
};

void AddMember(GroupBuild& group, int nOutput, int nType)
{
    // The list is indexed by output number, and only the first three members' types are kept.
    group.pOutputs[nOutput] = nOutput;
    if (group.pTypes && group.nCount < 3)
        group.pTypes[group.nCount] = nType;
    ++group.nCount;
}

int FrontKind(const GroupBuild& group, int nTweeter, int nWoofer)
{
    // For two front members, no tweeter gives 3, tweeter with woofer gives 2, and tweeter with
    // another part gives 1. Types {2, 3} give 3 and {1, 2} give 1. One, four or five members give
    // -1.
    if (group.nCount == 3)
        return 4;
    if (group.nCount != 2)
        return -1;
    const int* pTypes = group.pTypes;
    if (pTypes[0] != nTweeter && pTypes[1] != nTweeter)
        return 3;
    return pTypes[0] == nWoofer || pTypes[1] == nWoofer ? 2 : 1;
}

// The kind of a type: 0 front left, 1 front right, 2 rear left, 3 rear
// right, 4 centre, 5 subwoofer; -1 for full-range types, 24 and none.
int KindOfType(int nType)
{
    if (InRange(nType, FRONT_LEFT, 5))
        return 0;
    if (InRange(nType, FRONT_RIGHT, 5))
        return 1;
    if (InRange(nType, REAR_LEFT, 2))
        return 2;
    if (InRange(nType, REAR_RIGHT, 2))
        return 3;
    if (InRange(nType, CENTRE, 2))
        return 4;
    return InRange(nType, SUBWOOFER, 2) ? 5 : -1;
}

}  // namespace

void SpeakerGroupIndex::Build(const std::function<void()>& hideDialog)
{
    // Sets every int of the struct to -1, which works because the struct holds ints only, as its
    // size assertion checks. Lists therefore hold -1 for outputs outside the group.
    int* pWords = reinterpret_cast<int*>(this);
    for (size_t i = 0; i < sizeof(*this) / sizeof(int); ++i)
        pWords[i] = -1;

    GroupBuild centre = {&m_nCentreState, m_nCentreOutputs, nullptr, 0};
    GroupBuild frontLeft = {&m_nFrontLeftState, m_nFrontLeftOutputs, m_nFrontLeftTypes, 0};
    GroupBuild frontRight = {&m_nFrontRightState, m_nFrontRightOutputs, m_nFrontRightTypes, 0};
    GroupBuild rearLeft = {&m_nRearLeftState, m_nRearLeftOutputs, nullptr, 0};
    GroupBuild rearRight = {&m_nRearRightState, m_nRearRightOutputs, nullptr, 0};
    GroupBuild sub = {&m_nSubState, m_nSubOutputs, nullptr, 0};
    GroupBuild* const kinds[] = {&frontLeft, &frontRight, &rearLeft, &rearRight, &centre, &sub};

    // Full-range types, type 24 and untyped outputs join no group. Outputs 0 and 1 typed 1 and 3
    // make a front-left group: list slots 0 and 1 are set, types are {1, 3}, state is 0 and kind
    // is 2.
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        const int nType = GetOutputSpeakerType(k);
        if (const int nKind = KindOfType(nType); nKind >= 0)
            AddMember(*kinds[nKind], k, nType);
    }

    for (GroupBuild* pGroup : {&centre, &frontLeft, &frontRight, &rearLeft, &rearRight, &sub})
        *pGroup->pState = pGroup->nCount == 2 || pGroup->nCount == 3 ? 0 : -1;
    m_nFrontLeftKind = FrontKind(frontLeft, SPEAKER_TYPE_FRONT_LEFT_TWEETER, SPEAKER_TYPE_FRONT_LEFT_WOOFER);
    m_nFrontRightKind = FrontKind(frontRight, SPEAKER_TYPE_FRONT_RIGHT_TWEETER, SPEAKER_TYPE_FRONT_RIGHT_WOOFER);

    if (hideDialog)
        hideDialog();
}

const int* SpeakerGroupIndex::OutputsOfType(int nType, int* pState) const
{
    struct Kind {
        const int* pState;
        const int* pOutputs;
    };
    // Listed in KindOfType's numbering, not the struct's member order, so the kind indexes this
    // array directly.
    const Kind kinds[] = {{&m_nFrontLeftState, m_nFrontLeftOutputs}, {&m_nFrontRightState, m_nFrontRightOutputs},
                          {&m_nRearLeftState, m_nRearLeftOutputs},   {&m_nRearRightState, m_nRearRightOutputs},
                          {&m_nCentreState, m_nCentreOutputs},       {&m_nSubState, m_nSubOutputs}};
    const int nKind = KindOfType(nType);
    if (nKind < 0)
        return nullptr;
    if (pState)
        *pState = *kinds[nKind].pState;
    return kinds[nKind].pOutputs;
}
