#pragma once
// The preset files of the PC: one preset (.qams), all presets (.qama), the
// output map (.qamc) and the mode file. Each is an archive that begins with
// its signature string, followed by image bytes in a fixed order.
//
// Both directions go through a staging record: loading reads and checks the
// whole file into it first, so a bad or short file changes nothing, and
// Apply copies a checked record into the device image; saving collects the
// image into it (the caller holds g_sendLock: the worker reads the image)
// and writes the file from it without the lock.

#include "model/DataDefine.h"
#include "platform/core/Archive.h"
#include "platform/core/CString.h"

class CKTV_Data;

extern const CString g_strSigPresetFile;    // "Quintor_File_2.0"
extern const CString g_strSigAllFile;       // "Quintor_ALLFile_2.0"
extern const CString g_strSigMapFile;       // "Quintor_Map"
extern const CString g_strSigModeFile;      // "Mode_File"

constexpr int PRESET_FILE_SIZE = 4409;
constexpr int ALL_PRESETS_FILE_SIZE = 30787;
constexpr int OUTPUT_MAP_FILE_SIZE = 84;
// Input setup, master setup and output map bytes at the end of an
// all-presets file.
constexpr int FILE_SYSTEM_BYTES = 23;
constexpr int MODE_RECORD_SIZE = 16;
constexpr int MODE_RECORD_COUNT = 4;

struct PresetFileData
{
    PresetRecord live;
};

struct AllPresetsFileData
{
    PresetRecord stored[NUM_STORED_PRESETS];
    PresetRecord live;
    BYTE system[FILE_SYSTEM_BYTES];
};

struct OutputMapFileData
{
    BYTE outputMap[NUM_OUTPUTS];
    CrossoverRecord crossovers[NUM_OUTPUTS];
};

struct ModeFileData
{
    BYTE byIndex;
    BYTE record[MODE_RECORD_SIZE];
};

// Reads a string in any of the archive's length forms and compares it with
// the signature, case-sensitively and in full. A length other than the
// signature's is refused before any character is read. Throws what the
// archive throws at the end of the data.
BOOL ReadFileSignature(CArchive& ar, const CString& strSignature);

// Loading: TRUE when the file holds its whole format (later bytes are
// ignored), begins with its signature and every byte that becomes a table
// index is in range; FALSE otherwise, the archive's errors included. Nothing
// outside the staging record changes. Link keys written as channel masks are
// renumbered into group numbers in each record (RenumberLinkKeys).
BOOL ReadPresetFile(CArchive& ar, PresetFileData& data);
BOOL ReadAllPresetsFile(CArchive& ar, AllPresetsFileData& data);
BOOL ReadOutputMapFile(CArchive& ar, OutputMapFileData& data);
BOOL ReadModeFile(CArchive& ar, ModeFileData& data);

// Into the device image (caller holds g_sendLock). The preset files are then
// unpacked into the parameter set, the effect block left alone; the
// all-presets file's input source is corrected for the unit's input layout,
// with nShownInput the input shown before the load.
void ApplyPresetFile(const PresetFileData& data, CKTV_Data& ktvData);
void ApplyAllPresetsFile(const AllPresetsFileData& data, CKTV_Data& ktvData, int nShownInput);
void ApplyOutputMapFile(const OutputMapFileData& data);
void ApplyModeFile(const ModeFileData& data);

// From the parameter set and the image (caller holds g_sendLock): the preset
// files pack the parameter set into the live image first.
void CollectPresetFile(CKTV_Data& ktvData, PresetFileData& data);
void CollectAllPresetsFile(CKTV_Data& ktvData, AllPresetsFileData& data);
void CollectOutputMapFile(CKTV_Data& ktvData, OutputMapFileData& data);
void CollectModeFile(ModeFileData& data);

// Storing; the archive's and file's errors are thrown.
void WritePresetFile(CArchive& ar, const PresetFileData& data);
void WriteAllPresetsFile(CArchive& ar, const AllPresetsFileData& data);
void WriteOutputMapFile(CArchive& ar, const OutputMapFileData& data);
void WriteModeFile(CArchive& ar, const ModeFileData& data);

// The unit's input-button layout (input-setup byte 2) decides which loaded
// input sources it can show: layout 0 neither optical (0) nor Bluetooth (2),
// layout 1 no optical, layout 2 no Bluetooth; such a source becomes the
// shown input.
void CorrectLoadedInputSource(int nShownInput);
