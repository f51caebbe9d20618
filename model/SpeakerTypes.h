#pragma once
// Speaker types of the outputs: the catalogue, the per-type states computed by
// the combination rules, the left/right pairs and the position groups.

#include "platform/core/WinTypes.h"

#include <functional>

enum
{
    SPEAKER_TYPE_NULL = 0,
    SPEAKER_TYPE_FRONT_LEFT_TWEETER = 1,
    SPEAKER_TYPE_FRONT_LEFT_MIDRANGE = 2,
    SPEAKER_TYPE_FRONT_LEFT_WOOFER = 3,
    SPEAKER_TYPE_FRONT_LEFT_MID_TWEETER = 4,
    SPEAKER_TYPE_FRONT_LEFT_MID_WOOFER = 5,
    SPEAKER_TYPE_FRONT_LEFT_FULL = 6,
    SPEAKER_TYPE_FRONT_RIGHT_TWEETER = 7,
    SPEAKER_TYPE_FRONT_RIGHT_MIDRANGE = 8,
    SPEAKER_TYPE_FRONT_RIGHT_WOOFER = 9,
    SPEAKER_TYPE_FRONT_RIGHT_MID_TWEETER = 10,
    SPEAKER_TYPE_FRONT_RIGHT_MID_WOOFER = 11,
    SPEAKER_TYPE_FRONT_RIGHT_FULL = 12,
    SPEAKER_TYPE_REAR_LEFT_TWEETER = 13,
    SPEAKER_TYPE_REAR_LEFT_WOOFER = 14,
    SPEAKER_TYPE_REAR_LEFT_FULL = 15,
    SPEAKER_TYPE_REAR_RIGHT_TWEETER = 16,
    SPEAKER_TYPE_REAR_RIGHT_WOOFER = 17,
    SPEAKER_TYPE_REAR_RIGHT_FULL = 18,
    SPEAKER_TYPE_CENTER_TWEETER = 19,
    SPEAKER_TYPE_CENTER_WOOFER = 20,
    SPEAKER_TYPE_CENTER_FULL = 21,
    SPEAKER_TYPE_L_SUBWOOFER = 22,
    SPEAKER_TYPE_R_SUBWOOFER = 23,
    SPEAKER_TYPE_SUBWOOFER = 24,
};
constexpr int SPEAKER_TYPE_COUNT = 25;

// Menu command of type t (menus 106 Chinese, 107 English) and string
// resources of its short name.
constexpr UINT ID_SPEAKER_TYPE_FIRST = 4100;
constexpr UINT IDS_SPEAKER_SHORT_EN = 6200;
constexpr UINT IDS_SPEAKER_SHORT_ZH = 6300;

// The short name of a type ("FL-Tweeter", "前置左高频"), UTF-8; nullptr
// outside 0..24.
const char* SpeakerTypeShortName(int nType, BOOL bChinese);

// States of types 0..24 in g_speakerTypeTable.
constexpr BYTE SPEAKER_UNAVAILABLE = 1;
constexpr BYTE SPEAKER_SELECTED = 2;
constexpr BYTE SPEAKER_AVAILABLE = 3;

// Bytes 0..24 the state of each type, 25 unused, 26 + n the type of output n.
constexpr int SPEAKER_TABLE_SIZE = 36;
constexpr int SPEAKER_TABLE_OUTPUTS = 26;
extern BYTE g_speakerTypeTable[SPEAKER_TABLE_SIZE];
extern BYTE g_speakerTypeSaved[SPEAKER_TABLE_SIZE];

BOOL IsTweeterType(int nType);  // 1, 7, 13, 16, 19
// The left/right twin of a type, or -1 (centre types, 24, none).
int GetTwinType(int nType);
// 0 left, 1 right, -1 neither.
int GetTypeSide(int nType);
// The type byte of output 0..7; 0 for any other index.
int GetOutputSpeakerType(int nOutput);

void ResetSpeakerTypes();
void RecomputeSpeakerTypes();
void SelectSpeakerType(int nType, int nOutput);
void ReleaseSpeakerType(int nType, int nOutput);
int AnyOutputTyped();
int RemoveDuplicateSpeakerTypes();
int GetSpeakerSide(int nOutput);
int IsSamePositionPart(int nOutput, int nOther);

// The rules per position; types outside the function's group do nothing.
void SelectNoSpeakerType();
void SelectFrontLeftType(int nType);
void SelectFrontRightType(int nType);
void SelectRearLeftType(int nType);
void SelectRearRightType(int nType);
void SelectCentreType(int nType);
void SelectSubwooferType(int nType);
void ReleaseNoSpeakerType(int nOutput);
void ReleaseFrontLeftType(int nType);
void ReleaseFrontRightType(int nType);
void ReleaseRearLeftType(int nType);
void ReleaseRearRightType(int nType);
void ReleaseCentreType(int nType);
void ReleaseSubwooferType(int nType);
void MirrorFrontLeftToRight();
void MirrorFrontRightToLeft();
void MirrorRearLeftToRight();
void MirrorRearRightToLeft();

// The unit's output map (or a file's) becomes the outputs' types: reset, type
// bytes = g_outputMap, duplicates removed (g_outputMap rewritten when any
// was), states recomputed. Returns 1 when the map was cleaned, so the caller
// can send it back. The caller gives each output object its type.
int LoadSpeakerTypesFromMap();
// The map comes from the unit or a file: a type byte above 24 becomes 0 (no
// speaker) so it never indexes a table. Returns 1 when any byte changed.
int ClampOutputMap();

struct SpeakerPair
{
    int nLeft;
    int nRight;
    int bValid;
};
extern SpeakerPair g_speakerPairs[2][4];
int FindSpeakerPairs();
int FindSpeakerPairsLeftFirst();

// Outputs grouped by speaker position for the delay links of the pages.
// State: -1 fewer than two (or more than three) members, 0 a group, 1 linked
// by a page. Output lists hold k at position k when output k belongs.
struct SpeakerGroupIndex
{
    int m_nCentreState;
    int m_nCentreOutputs[10];
    int m_nFrontLeftState;
    int m_nFrontLeftKind;   // 1 tweeter + not woofer, 2 tweeter + woofer, 3 no tweeter, 4 three
    int m_nFrontLeftTypes[3];
    int m_nFrontLeftOutputs[10];
    int m_nFrontRightState;
    int m_nFrontRightKind;
    int m_nFrontRightTypes[3];
    int m_nFrontRightOutputs[10];
    int m_nRearLeftState;
    int m_nRearLeftOutputs[10];
    int m_nRearRightState;
    int m_nRearRightOutputs[10];
    int m_nSubState;
    int m_nSubOutputs[10];

    // Rebuilds from the outputs' type bytes; calls hideDialog afterwards when given.
    void Build(const std::function<void()>& hideDialog = nullptr);
    // The output list of the kind a speaker type belongs to, and that
    // kind's state into *pState; nullptr for a type of no kind (full range,
    // 24, none).
    const int* OutputsOfType(int nType, int* pState) const;
};
static_assert(sizeof(SpeakerGroupIndex) == 74 * sizeof(int));
extern SpeakerGroupIndex g_speakerGroups;
