/*
 * Holds the device image and the shared selection state, and builds their defaults. The live
 * preset, stored presets and system bytes are single structs. The named globals below are
 * references into them, so a write through g_inputSetup or g_bMasterOn lands in g_systemBytes.
 * InitAllData fills the image, frame constants, connect queries, speaker tables and curve colours
 * in one pass; the other functions read that state afterwards.
 */
#include "model/DataDefine.h"

#include "model/AppGlobals.h"
#include "model/DeviceFrame.h"
#include "model/InputSourceTable.h"
#include "model/SpeakerTypes.h"

#include <cstring>

PresetRecord g_liveRecord = {};
PresetRecord g_storedRecords[NUM_STORED_PRESETS] = {};
EffectBlock& g_effectBlockLive = g_liveRecord.effect;

SystemBytes g_systemBytes = {};
char (&g_szDeviceVersion)[12] = g_systemBytes.szDeviceVersion;
BYTE (&g_memorySlots)[66] = g_systemBytes.memorySlots;
BYTE (&g_inputSetup)[8] = g_systemBytes.inputSetup;
BYTE (&g_masterSetup)[8] = g_systemBytes.masterSetup;
BYTE (&g_outputMap)[8] = g_systemBytes.outputMap;
BYTE& g_nCurrentPreset = g_systemBytes.byCurrentPreset;
// The master level has no variable of its own: CImageWord is built over masterSetup at
// MASTER_SETUP_LEVEL, beside the on and flags bytes referenced next.
CImageWord g_nMasterLevel(g_systemBytes.masterSetup + MASTER_SETUP_LEVEL);
BYTE& g_bMasterOn = g_systemBytes.masterSetup[MASTER_SETUP_ON];
BYTE& g_bySystemFlags = g_systemBytes.masterSetup[MASTER_SETUP_FLAGS];

int GetCurrentPreset()
{
    // Read under g_sendLock, the lock the I/O worker holds while applying replies, so the byte is
    // not read in the middle of one.
    CCriticalSectionGuard guard(g_sendLock);
    return g_nCurrentPreset;
}

CString g_strDefaultPresetName("Custom");
CString g_strLastPresetName;

int g_connectQueries[6] = {};
int g_nDeviceStatus[16] = {};

int g_nCurrentPage = 0;
int g_nSelectedOutput = 0;
int g_nSelectedInput = 0;
int g_nInputGroup = 0;

int g_outputLinkKey[NUM_OUTPUTS] = {};
int g_bAnyOutputLinked = 0;
int g_bOutputMapPending = 0;
std::atomic<int> g_bLiveChanged{0};

int g_bCurveVisible[12] = {};

HexReceiveState g_hexReceiveState = {};

namespace {

constexpr BYTE INPUT_SETUP_DEFAULTS[8] = {0, 0, 3, 0, 255, 55, 108, 3};
constexpr BYTE MASTER_SETUP_DEFAULTS[8] = {60, 0, 0, 0, 0, 0, 1, 0};
constexpr int CONNECT_QUERIES[6] = {SYS_PRESET_NAME,  SYS_CURRENT_PRESET, SYS_INPUT_SETUP,
                                    SYS_MASTER_SETUP, SYS_OUTPUT_MAP,     SYS_VERSION};
constexpr int OUTPUT_DEFAULT_BANDS = 9;
constexpr int EFFECT_DEFAULT_BANDS = 8;
constexpr int OUTPUT_MIX_DEFAULT = 100;
constexpr int INPUT_GRAPHIC_MODE_BYTE = 2;  // byte 250 of the input block

void SetDefaultBands(BandRecord* pBands, int nCount)
{
    for (int i = 0; i < nCount; ++i)
        pBands[i] = DEFAULT_BAND_RECORD;
}

void InitImageDefaults()
{
    for (InputBlock& input : g_liveRecord.inputs) {
        // Inputs get 31 default bands and level byte 2 set to 1; the mic gets 9, each output 9 and
        // the effect 8.
        SetDefaultBands(input.bands, 31);
        input.level[INPUT_GRAPHIC_MODE_BYTE] = 1;
    }
    SetDefaultBands(g_liveRecord.mic.bands, 9);
    // Each output's mix starts with only its own diagonal at 100, such as mix[0] for output 0 and
    // mix[7] for output 7; other entries keep the record's zero initialisation.
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        SetDefaultBands(g_liveRecord.outputs[k].bands, OUTPUT_DEFAULT_BANDS);
        // Output k plays Hi-Level 1..6, AUX-L, AUX-R in turn.
        g_liveRecord.outputs[k].mix[k] = OUTPUT_MIX_DEFAULT;
    }
    SetDefaultBands(g_liveRecord.effect.bands, EFFECT_DEFAULT_BANDS);
    for (PresetRecord& stored : g_storedRecords) {
        // Stored names become PRESET_NAME_LEN - 1 spaces plus a terminator, so an unread slot
        // shows blank.
        std::memset(stored.szName, ' ', PRESET_NAME_LEN - 1);
        stored.szName[PRESET_NAME_LEN - 1] = 0;
    }
    std::memset(g_memorySlots, 0, sizeof(g_memorySlots));
    std::memcpy(g_inputSetup, INPUT_SETUP_DEFAULTS, sizeof(g_inputSetup));
    std::memcpy(g_masterSetup, MASTER_SETUP_DEFAULTS, sizeof(g_masterSetup));
}

void InitSpeakerTypes()
{
    // The saved copy and g_outputMap are both taken right after the reset, so all three start
    // equal before groups are built and types recomputed.
    ResetSpeakerTypes();
    std::memcpy(g_speakerTypeSaved, g_speakerTypeTable, sizeof(g_speakerTypeSaved));
    std::memcpy(g_outputMap, g_speakerTypeTable + SPEAKER_TABLE_OUTPUTS, sizeof(g_outputMap));
    g_speakerGroups.Build();
    RecomputeSpeakerTypes();
    for (SpeakerPair& pair : g_speakerPairs[1])
        pair.bValid = 0;
}

}  // namespace

void InitAllData()
{
    InitImageDefaults();

    g_nCurrentPage = 1;
    g_nSelectedOutput = 0;
    g_nSelectedInput = 0;
    g_nInputGroup = 0;

    // The sync bytes and end byte are fixed in every frame and placed once here; the end byte is
    // the payload's last byte.
    std::memcpy(g_frameHeader, FRAME_SYNC, sizeof(FRAME_SYNC));
    g_framePayload[sizeof(g_framePayload) - 1] = FRAME_END;

    std::memset(g_nDeviceStatus, 0, sizeof(g_nDeviceStatus));
    std::memcpy(g_connectQueries, CONNECT_QUERIES, sizeof(g_connectQueries));

    InitSpeakerTypes();

    g_bAnyOutputLinked = 0;
    g_bOutputMapPending = 1;

    g_inputSourceTable.Init();
    ResetOutputMarks();

    std::memset(g_bCurveVisible, 0, sizeof(g_bCurveVisible));
    const ARGB channelColours[10] = {g_clrChannel1, g_clrChannel2, g_clrChannel3, g_clrChannel4, g_clrChannel5,
                                     g_clrChannel6, g_clrChannel7, g_clrChannel8, g_clrChannel9, g_clrChannel10};
    std::memcpy(g_clrCurves, channelColours, sizeof(g_clrCurves));
}

void FixCrossoversAfterLoad()
{
    constexpr SHORT MIN_HPF = 20;
    constexpr SHORT MAX_LPF = 20000;
    constexpr BYTE SLOPE_OFF = 7;
    constexpr BYTE SLOPE_48DB = 6;
    // Only tweeter-typed outputs change. For example, HPF 10 becomes 20, HPF 5000 over LPF 3000
    // sets LPF to 20000, and an HPF slope of SLOPE_OFF becomes SLOPE_48DB.
    for (int k = 0; k < NUM_OUTPUTS; ++k) {
        if (!IsTweeterType(GetOutputSpeakerType(k)))
            continue;
        CrossoverRecord& crossover = g_liveRecord.outputs[k].crossover;
        if (crossover.nHpfFreq < MIN_HPF)
            crossover.nHpfFreq = MIN_HPF;
        if (crossover.nHpfFreq > crossover.nLpfFreq)
            crossover.nLpfFreq = MAX_LPF;
        if (crossover.byHpfSlope == SLOPE_OFF)
            crossover.byHpfSlope = SLOPE_48DB;
    }
}

BOOL IsOutputLinked(int nOutput)
{
    // Key 0 means unlinked, and a nonzero key links only when another output shares it. For keys
    // {2, 0, 2, ...}, outputs 0 and 2 are linked and output 1 is not. Out-of-range outputs never
    // are.
    if (nOutput < 0 || nOutput >= NUM_OUTPUTS || g_outputLinkKey[nOutput] == 0)
        return FALSE;
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (i != nOutput && g_outputLinkKey[i] == g_outputLinkKey[nOutput])
            return TRUE;
    return FALSE;
}

void ResetReceiveState()
{
    g_hexReceiveState = {};
}

BYTE* GetDeviceBlock(PresetRecord& record, int nType, int nChannel, int& nSize)
{
    // Zeroing nSize first makes every null return report size 0. The mic accepts only channel 0;
    // the effect ignores the channel.
    nSize = 0;
    switch (nType) {
    case FRAME_TYPE_MIC:
        if (nChannel != 0)
            return nullptr;
        nSize = sizeof(MicBlock);
        return reinterpret_cast<BYTE*>(&record.mic);
    case FRAME_TYPE_EFFECT:
        nSize = sizeof(EffectBlock);
        return reinterpret_cast<BYTE*>(&record.effect);
    case FRAME_TYPE_INPUT:
        if (nChannel < 0 || nChannel >= NUM_INPUTS)
            return nullptr;
        nSize = sizeof(InputBlock);
        return reinterpret_cast<BYTE*>(&record.inputs[nChannel]);
    case FRAME_TYPE_OUTPUT:
        if (nChannel < 0 || nChannel >= NUM_OUTPUTS)
            return nullptr;
        nSize = sizeof(OutputBlock);
        return reinterpret_cast<BYTE*>(&record.outputs[nChannel]);
    default:
        return nullptr;
    }
}

int GetBlockGroupCount(int nType)
{
    // Whole GROUP_SIZE groups per block by integer division; 0 for an unknown type, so a loop over
    // groups does nothing.
    switch (nType) {
    case FRAME_TYPE_MIC:
        return sizeof(MicBlock) / GROUP_SIZE;
    case FRAME_TYPE_EFFECT:
        return sizeof(EffectBlock) / GROUP_SIZE;
    case FRAME_TYPE_INPUT:
        return sizeof(InputBlock) / GROUP_SIZE;
    case FRAME_TYPE_OUTPUT:
        return sizeof(OutputBlock) / GROUP_SIZE;
    default:
        return 0;
    }
}
