#pragma once
// The PC's byte-exact image of the unit's parameter memory: the live preset,
// the six stored presets and the system bytes, with the start-up defaults.
// Every multi-byte value is little-endian, as on the wire.

#include "model/BandRecord.h"
#include "platform/core/CString.h"
#include "platform/core/WinTypes.h"

#include <atomic>
#include <bit>
#include <cstddef>

static_assert(std::endian::native == std::endian::little, "the image is read in place as little-endian");

constexpr int NUM_OUTPUTS = 8;
constexpr int NUM_INPUTS = 6;
constexpr int NUM_STORED_PRESETS = 6;
constexpr int PRESET_NAME_LEN = 16;  // at most 15 characters and a NUL
constexpr int CHANNEL_NAME_LEN = 8;  // at most 7 characters and a NUL

// High-pass and low-pass filter of a channel (one 8-byte group).
struct CrossoverRecord
{
    SHORT nHpfFreq;
    BYTE byHpfFamily;
    BYTE byHpfSlope;  // 7 = off
    SHORT nLpfFreq;
    BYTE byLpfFamily;
    BYTE byLpfSlope;
};
static_assert(sizeof(CrossoverRecord) == 8);

// Group g of a block is its bytes 8g..8g+7.
constexpr int GROUP_SIZE = 8;

struct OutputBlock
{
    BandRecord bands[31];      // groups 0..30
    BYTE level[8];             // 31: on, polarity, level, delay, graphic mode, speaker type
    CrossoverRecord crossover; // 32
    BYTE mix[8];               // 33: Hi-Level 1..6, AUX-L, AUX-R
    BYTE mixExt[8];            // 34: optical L/R, Bluetooth L/R, two words
    BYTE limiter[8];           // 35: threshold, attack, release, pair flag, link key
    char szName[8];            // 36
};
// Bytes of the limiter group.
constexpr int LIMITER_PAIR_FLAG = 6;   // block byte 286
constexpr int LIMITER_LINK_KEY = 7;    // block byte 287
static_assert(sizeof(OutputBlock) == 296);
static_assert(offsetof(OutputBlock, level) == 248);
static_assert(offsetof(OutputBlock, crossover) == 256);
static_assert(offsetof(OutputBlock, mix) == 264);
static_assert(offsetof(OutputBlock, mixExt) == 272);
static_assert(offsetof(OutputBlock, limiter) == 280);
static_assert(offsetof(OutputBlock, szName) == 288);

// An input channel's block and the microphone's have one shape, told apart
// by their number of bands.
template <int nBands>
struct InputChannelBlock
{
    BandRecord bands[nBands];  // groups 0..nBands-1
    BYTE level[8];             // nBands
    CrossoverRecord crossover; // nBands + 1
    BYTE noiseGate[8];         // nBands + 2
    BYTE extra[8];             // nBands + 3
    char szName[8];            // nBands + 4
};

using InputBlock = InputChannelBlock<31>;  // groups 31..35 after the bands
static_assert(sizeof(InputBlock) == 288);
static_assert(offsetof(InputBlock, level) == 248);
static_assert(offsetof(InputBlock, crossover) == 256);
static_assert(offsetof(InputBlock, szName) == 280);

using MicBlock = InputChannelBlock<9>;  // groups 9..13 after the bands
static_assert(sizeof(MicBlock) == 112);
static_assert(offsetof(MicBlock, crossover) == 80);
static_assert(offsetof(MicBlock, szName) == 104);

// A block frame carries only the first EFFECT_FRAME_BYTES bytes.
struct EffectBlock
{
    BandRecord bands[15];      // band and filter records, bytes 0..119
    CrossoverRecord crossover; // 120
    BYTE param1[8];            // 128
    BYTE param2[8];            // 136
    char szName[8];            // 144
};
static_assert(sizeof(EffectBlock) == 152);
static_assert(offsetof(EffectBlock, crossover) == 120);
static_assert(offsetof(EffectBlock, param1) == 128);
static_assert(offsetof(EffectBlock, szName) == 144);
constexpr int EFFECT_FRAME_BYTES = 96;

struct PresetRecord
{
    char szName[PRESET_NAME_LEN];  // system code page, 0-terminated
    BYTE reserved[16];
    EffectBlock effect;
    MicBlock mic;
    InputBlock inputs[NUM_INPUTS];
    OutputBlock outputs[NUM_OUTPUTS];
};
static_assert(sizeof(PresetRecord) == 4392);
static_assert(offsetof(PresetRecord, effect) == 32);
static_assert(offsetof(PresetRecord, mic) == 184);
static_assert(offsetof(PresetRecord, inputs) == 296);
static_assert(offsetof(PresetRecord, outputs) == 2024);

// The default band: 1000 Hz, 0 dB, bandwidth index 0 (E8 03 58 02 00 00 00 00).
constexpr BandRecord DEFAULT_BAND_RECORD = {1000, 600, 0, 0, 0};

// The unit's system settings, in the order they lie before the live record.
#pragma pack(push, 1)
struct SystemBytes
{
    char szDeviceVersion[12];  // item 4: 11 characters, byte 11 stays 0
    BYTE memorySlots[66];      // item 64: four 16-byte records, byte 64 the current slot
    BYTE byResetLead;          // never written: first byte of the factory-reset payload
    BYTE inputSetup[8];        // item 2
    BYTE byUnused;
    BYTE masterSetup[8];       // item 5
    BYTE outputMap[8];         // item 6: speaker type of outputs 1..8
    BYTE byCurrentPreset;      // item 52: unit preset now loaded, 0 = none
};
#pragma pack(pop)
static_assert(sizeof(SystemBytes) == 105);
static_assert(offsetof(SystemBytes, memorySlots) == 12);
static_assert(offsetof(SystemBytes, byResetLead) == 78);
static_assert(offsetof(SystemBytes, inputSetup) == 79);
static_assert(offsetof(SystemBytes, byUnused) == 87);
static_assert(offsetof(SystemBytes, masterSetup) == 88);
static_assert(offsetof(SystemBytes, outputMap) == 96);
static_assert(offsetof(SystemBytes, byCurrentPreset) == 104);

// Input-setup bytes.
enum
{
    INPUT_SETUP_SOURCE = 0,        // selected input source 0..5
    INPUT_SETUP_AUX_MODE = 1,      // 0..2
    INPUT_SETUP_LAYOUT = 2,        // input-button layout 0..3
    INPUT_SETUP_HILEVEL_MODE = 3,
    INPUT_SETUP_HILEVEL_MIX = 4,   // 1 on, 255 off
    INPUT_SETUP_HILEVEL_THRESHOLD = 5,
    INPUT_SETUP_HILEVEL_ATTEN = 6,
    INPUT_SETUP_HILEVEL_RELEASE = 7,
};

// Input sources, the values of input-setup byte 0.
enum
{
    INPUT_SOURCE_SPDIF = 0,
    INPUT_SOURCE_HILEVEL = 1,
    INPUT_SOURCE_BLUETOOTH = 2,
    INPUT_SOURCE_AUX1 = 3,
    INPUT_SOURCE_AUX2 = 4,
    INPUT_SOURCE_AUX3 = 5,
};

// Master-setup bytes.
enum
{
    MASTER_SETUP_LEVEL = 0,        // 16-bit, bytes 0..1
    MASTER_SETUP_SETTING = 2,
    MASTER_SETUP_NOISE_THRESHOLD = 3,
    MASTER_SETUP_MIXER_MODE = 4,
    MASTER_SETUP_LEVEL_SETTING = 5,
    MASTER_SETUP_ON = 6,
    MASTER_SETUP_FLAGS = 7,
};

// A 16-bit little-endian value at a fixed place of the image, usable like a
// plain variable.
class CImageWord
{
public:
    explicit constexpr CImageWord(BYTE* pBytes) : m_pBytes(pBytes) {}
    operator int() const { return m_pBytes[0] | (m_pBytes[1] << 8); }
    CImageWord& operator=(int nValue)
    {
        m_pBytes[0] = static_cast<BYTE>(nValue & 0xFF);
        m_pBytes[1] = static_cast<BYTE>((nValue >> 8) & 0xFF);
        return *this;
    }
    CImageWord& operator=(const CImageWord& other) { return *this = static_cast<int>(other); }

private:
    BYTE* m_pBytes;
};

extern PresetRecord g_liveRecord;
extern PresetRecord g_storedRecords[NUM_STORED_PRESETS];  // entry p-1 for stored preset p
extern EffectBlock& g_effectBlockLive;

extern SystemBytes g_systemBytes;
extern char (&g_szDeviceVersion)[12];
extern BYTE (&g_memorySlots)[66];
extern BYTE (&g_inputSetup)[8];
extern BYTE (&g_masterSetup)[8];
extern BYTE (&g_outputMap)[8];
// Written under g_sendLock (the worker stores the unit's answer): other
// threads read it through GetCurrentPreset.
extern BYTE& g_nCurrentPreset;
int GetCurrentPreset();
extern CImageWord g_nMasterLevel;  // master-setup bytes 0..1, 0..66 shown as level - 60 dB
extern BYTE& g_bMasterOn;          // master-setup byte 6
extern BYTE& g_bySystemFlags;      // master-setup byte 7

// Bits of g_bySystemFlags.
constexpr BYTE SYSFLAG_STRIP_DELAY_MS = 0x01;
constexpr BYTE SYSFLAG_SELECTOR_MS = 0x02;
constexpr BYTE SYSFLAG_DISTANCE_DELAYS = 0x04;

extern CString g_strDefaultPresetName;  // "Custom"
extern CString g_strLastPresetName;

// The I/O worker's rename step writes the live preset's name and
// g_strLastPresetName too: the GUI thread reads and writes them through
// these, which hold g_sendLock.
CString GetLivePresetName();  // trimmed, as CharsToString gives it
// As StringToChars takes it; FALSE, the name unchanged, when it does not fit.
BOOL SetLivePresetName(const CString& strName);
// PRESET_NAME_LEN bytes as they are (a stored slot's name field).
void CopyLivePresetName(const char* pszName);
void SetLastPresetName(const CString& strName);
// A stored slot's name field (1..6), which the worker's replies write too;
// nullptr clears it.
void CopyStoredPresetName(int nSlot, const char* pszName);
// A stored slot's name (1..6), trimmed; empty for another slot.
CString GetStoredPresetName(int nSlot);
// The live preset takes a stored slot's name field as it is (1..6).
void CopyStoredNameToLive(int nSlot);

// System items read at connection: 0, 52, 2, 5, 6 after the version check,
// then 4 for the handshake.
extern int g_connectQueries[6];
extern int g_nDeviceStatus[16];  // one int per status reply byte

// Page state.
extern int g_nCurrentPage;      // 0 input page, 1 output page, 2 third page
extern int g_nSelectedOutput;   // 0..7
extern int g_nSelectedInput;    // 0..5, mirrors input-setup byte 0
extern int g_nInputGroup;       // AUX mode, mirrors input-setup byte 1

// Output links: outputs with the same non-zero key are edited together.
extern int g_outputLinkKey[NUM_OUTPUTS];
extern int g_bAnyOutputLinked;
extern int g_bOutputMapPending;
// A channel change went to the live state since the last load, save or bulk
// transfer. Set by the I/O worker's scan, cleared by the GUI thread.
extern std::atomic<int> g_bLiveChanged;

extern int g_bCurveVisible[12];

// The firmware file's version prompt and hex-text reader state.
struct HexReceiveState
{
    DWORD dwValue;
    BYTE bytes[19];
};
extern HexReceiveState g_hexReceiveState;

// Sets every default of the image and of the start-up state. Called once
// before any window exists.
void InitAllData();
// Repairs the crossovers of tweeter outputs in g_liveRecord after a load.
void FixCrossoversAfterLoad();
// TRUE when another output 0..7 has the same non-zero link key.
BOOL IsOutputLinked(int nOutput);
void ResetReceiveState();

// The block of a record by frame type (1 mic, 2 effect, 3 input, 4 output) and
// channel; nullptr for a type or channel outside the image. nSize gets the
// block's size in bytes.
BYTE* GetDeviceBlock(PresetRecord& record, int nType, int nChannel, int& nSize);
// Number of 8-byte groups of a block type, 0 for an unknown type.
int GetBlockGroupCount(int nType);
