/*
 * Reads, checks, applies, collects and writes four kinds of file: one preset, all presets with the
 * system bytes, the output map with its crossovers, and one mode record. Opening a file runs Read
 * then Apply, and saving runs Collect then Write. The readers fill only a data struct and refuse
 * short data, archive exceptions and out-of-range values. Apply copies that struct into the image
 * globals, and Collect copies it back out, packing the model first where the live record is
 * involved. Every file starts with its signature string. Preset records have their link keys
 * renumbered as they are read.
 */
#include "model/PresetFiles.h"

#include "model/KTV_Data.h"
#include "model/LinkGroups.h"
#include "model/SpeakerTypes.h"
#include "platform/core/CodePage.h"

#include <cstring>
#include <string>

// The first string of each kind of file. A reader refuses a file whose first string differs from
// it in length or content.
const CString g_strSigPresetFile = "Quintor_File_2.0";
const CString g_strSigAllFile = "Quintor_ALLFile_2.0";
const CString g_strSigMapFile = "Quintor_Map";
const CString g_strSigModeFile = "Mode_File";

namespace {

// Highest accepted values of the input source byte and the aux mode byte in an all-presets file.
// Larger values make the reader refuse the file.
constexpr int MAX_INPUT_SOURCE = 5;
constexpr int MAX_AUX_MODE = 2;
// Positions in the system bytes of an all-presets file.
constexpr int FILE_SOURCE_KEPT = 6;  // the second copy of the input source
constexpr int FILE_AUX_MODE = 4;
constexpr int FILE_OUTPUT_MAP = 15;

// Where each system byte of an all-presets file lives in the image, in file
// order. The input source is there twice; loading leaves the second copy.
BYTE* const kSystemBytes[FILE_SYSTEM_BYTES] = {
    &g_inputSetup[INPUT_SETUP_SOURCE],
    &g_masterSetup[MASTER_SETUP_SETTING],
    &g_masterSetup[MASTER_SETUP_LEVEL],
    &g_masterSetup[MASTER_SETUP_LEVEL + 1],
    &g_inputSetup[INPUT_SETUP_AUX_MODE],
    &g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD],
    &g_inputSetup[INPUT_SETUP_SOURCE],
    &g_inputSetup[INPUT_SETUP_HILEVEL_MODE],
    &g_inputSetup[INPUT_SETUP_HILEVEL_MIX],
    &g_inputSetup[INPUT_SETUP_HILEVEL_THRESHOLD],
    &g_inputSetup[INPUT_SETUP_HILEVEL_ATTEN],
    &g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE],
    &g_masterSetup[MASTER_SETUP_MIXER_MODE],
    &g_masterSetup[MASTER_SETUP_LEVEL_SETTING],
    &g_masterSetup[MASTER_SETUP_ON],
    &g_outputMap[0], &g_outputMap[1], &g_outputMap[2], &g_outputMap[3],
    &g_outputMap[4], &g_outputMap[5], &g_outputMap[6], &g_outputMap[7],
};

// Reads exactly nCount bytes; FALSE when the data ends first.
BOOL ReadBytes(CArchive& ar, void* pTarget, UINT nCount)
{
    // ar.Read answers the number of bytes it read, so a file that ends early gives a smaller count
    // and FALSE.
    return ar.Read(pTarget, nCount) == nCount;
}

BOOL SpeakerTypesInRange(const BYTE* pMap)
{
    // Checks NUM_OUTPUTS bytes. Any one that is SPEAKER_TYPE_COUNT or larger refuses the whole
    // map.
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        if (pMap[i] >= SPEAKER_TYPE_COUNT)
            return FALSE;
    return TRUE;
}

// Runs a reader, taking the archive's and file's errors for a refusal.
template <class Reader>
BOOL ReadChecked(Reader read)
{
    // A CException thrown by the archive, such as a read past the end through operator>>, is
    // deleted and turns into FALSE, so callers see only a refusal.
    try {
        return read();
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

void WriteRecord(CArchive& ar, const PresetRecord& record)
{
    // Writes the struct's raw bytes, the same count that ReadBytes reads back with sizeof.
    ar.Write(&record, sizeof record);
}

} // namespace

BOOL ReadFileSignature(CArchive& ar, const CString& strSignature)
{
    // The length prefix is checked before any bytes are read, so a signature of the wrong length
    // is refused without reading its text.
    bool bUtf16 = false;
    const ULONGLONG nChars = ar.ReadStringLength(bUtf16);
    if (nChars != static_cast<ULONGLONG>(strSignature.GetLength()))
        return FALSE;
    // UTF-16 text takes two bytes per character: a 10-character signature stored as UTF-16 is 20
    // bytes.
    std::string bytes(static_cast<size_t>(bUtf16 ? 2 * nChars : nChars), '\0');
    if (!ReadBytes(ar, bytes.data(), static_cast<UINT>(bytes.size())))
        return FALSE;
    // UTF-16 bytes are converted to UTF-8 before the compare, so either encoding of the same
    // signature matches.
    const std::string text = bUtf16 ? Utf16LeToUtf8(bytes) : bytes;
    return text == strSignature.GetString();
}

BOOL ReadPresetFile(CArchive& ar, PresetFileData& data)
{
    return ReadChecked([&] {
        // The whole record must be present. The link keys are renumbered before the data is
        // applied.
        if (!ReadFileSignature(ar, g_strSigPresetFile) || !ReadBytes(ar, &data.live, sizeof data.live))
            return FALSE;
        RenumberLinkKeys(data.live);
        return TRUE;
    });
}

BOOL ReadAllPresetsFile(CArchive& ar, AllPresetsFileData& data)
{
    return ReadChecked([&] {
        // The order in the file is the stored records, then the live record, then the system
        // bytes. The write side uses the same order.
        if (!ReadFileSignature(ar, g_strSigAllFile) || !ReadBytes(ar, data.stored, sizeof data.stored) ||
            !ReadBytes(ar, &data.live, sizeof data.live) || !ReadBytes(ar, data.system, sizeof data.system))
            return FALSE;
        // Checks the input source copy that survives loading (entry 6), the aux mode, and the
        // eight speaker types of the output map.
        if (data.system[FILE_SOURCE_KEPT] > MAX_INPUT_SOURCE || data.system[FILE_AUX_MODE] > MAX_AUX_MODE ||
            !SpeakerTypesInRange(data.system + FILE_OUTPUT_MAP))
            return FALSE;
        // Each stored record and the live record get the same key renumbering, so a group that
        // shares a channel-mask key stays together in every preset.
        for (PresetRecord& record : data.stored)
            RenumberLinkKeys(record);
        RenumberLinkKeys(data.live);
        return TRUE;
    });
}

BOOL ReadOutputMapFile(CArchive& ar, OutputMapFileData& data)
{
    return ReadChecked([&] {
        // The six crossover values are read through operator>>, so a short file throws and
        // ReadChecked turns that into a refusal. The speaker types are range-checked only after
        // all records are read.
        if (!ReadFileSignature(ar, g_strSigMapFile) || !ReadBytes(ar, data.outputMap, sizeof data.outputMap))
            return FALSE;
        // In the file the slope comes before the family.
        for (CrossoverRecord& rec : data.crossovers)
            ar >> rec.nHpfFreq >> rec.byHpfSlope >> rec.byHpfFamily >> rec.nLpfFreq >> rec.byLpfSlope >>
                rec.byLpfFamily;
        return SpeakerTypesInRange(data.outputMap);
    });
}

BOOL ReadModeFile(CArchive& ar, ModeFileData& data)
{
    return ReadChecked([&] {
        // The slot index is checked after the record is read, so an index of MODE_RECORD_COUNT or
        // more refuses the file.
        return ReadFileSignature(ar, g_strSigModeFile) && ReadBytes(ar, &data.byIndex, 1) &&
               ReadBytes(ar, data.record, sizeof data.record) && data.byIndex < MODE_RECORD_COUNT;
    });
}

void ApplyPresetFile(const PresetFileData& data, CKTV_Data& ktvData)
{
    // The crossovers are fixed in the live record before the model loads from it, so the model
    // picks up the fixed values.
    g_liveRecord = data.live;
    FixCrossoversAfterLoad();
    ktvData.LoadFromRecord(&g_liveRecord, -1);
}

void ApplyAllPresetsFile(const AllPresetsFileData& data, CKTV_Data& ktvData, int nShownInput)
{
    // The system bytes are written in table order, so entry 6 overwrites the input source set by
    // entry 0. The source is corrected only after the model has loaded.
    std::memcpy(g_storedRecords, data.stored, sizeof data.stored);
    g_liveRecord = data.live;
    for (int i = 0; i < FILE_SYSTEM_BYTES; ++i)
        *kSystemBytes[i] = data.system[i];
    ktvData.LoadFromRecord(&g_liveRecord, -1);
    CorrectLoadedInputSource(nShownInput);
}

void ApplyOutputMapFile(const OutputMapFileData& data)
{
    // Straight byte copies. ReadOutputMapFile has already range-checked the speaker types.
    std::memcpy(g_outputMap, data.outputMap, sizeof data.outputMap);
    std::memcpy(g_crossoverMap, data.crossovers, sizeof data.crossovers);
}

void ApplyModeFile(const ModeFileData& data)
{
    // Relies on ReadModeFile having refused an index of MODE_RECORD_COUNT or more, because the
    // record goes to offset MODE_RECORD_SIZE times the index.
    g_memorySlots[65] = data.byIndex;
    std::memcpy(g_memorySlots + MODE_RECORD_SIZE * data.byIndex, data.record, MODE_RECORD_SIZE);
}

void CollectPresetFile(CKTV_Data& ktvData, PresetFileData& data)
{
    // The model is packed into g_liveRecord first, so the file holds the current values rather
    // than the last ones loaded.
    ktvData.PackToImage();
    data.live = g_liveRecord;
}

void CollectAllPresetsFile(CKTV_Data& ktvData, AllPresetsFileData& data)
{
    // Fills the same table of system bytes that loading writes. Both file positions 0 and 6 take
    // the current input source.
    std::memcpy(data.stored, g_storedRecords, sizeof data.stored);
    ktvData.PackToImage();
    data.live = g_liveRecord;
    for (int i = 0; i < FILE_SYSTEM_BYTES; ++i)
        data.system[i] = *kSystemBytes[i];
}

void CollectOutputMapFile(CKTV_Data& ktvData, OutputMapFileData& data)
{
    std::memcpy(data.outputMap, g_outputMap, sizeof data.outputMap);
    // GetCrossoverMap runs before g_crossoverMap is copied into the file data.
    ktvData.GetCrossoverMap();
    std::memcpy(data.crossovers, g_crossoverMap, sizeof data.crossovers);
}

void CollectModeFile(ModeFileData& data)
{
    // For example, index 2 copies the MODE_RECORD_SIZE bytes starting at 2 times MODE_RECORD_SIZE.
    data.byIndex = g_memorySlots[64];
    // A slot number past the four records has no record to store.
    if (data.byIndex < MODE_RECORD_COUNT)
        std::memcpy(data.record, g_memorySlots + MODE_RECORD_SIZE * data.byIndex, MODE_RECORD_SIZE);
    else
        std::memset(data.record, 0, sizeof data.record);
}

void WritePresetFile(CArchive& ar, const PresetFileData& data)
{
    // The signature, then the raw live record: exactly what ReadPresetFile expects.
    ar << g_strSigPresetFile;
    WriteRecord(ar, data.live);
}

void WriteAllPresetsFile(CArchive& ar, const AllPresetsFileData& data)
{
    // Mirrors the reader's order: the signature, each stored record, the live record, then the
    // system bytes.
    ar << g_strSigAllFile;
    for (const PresetRecord& record : data.stored)
        WriteRecord(ar, record);
    WriteRecord(ar, data.live);
    ar.Write(data.system, sizeof data.system);
}

void WriteOutputMapFile(CArchive& ar, const OutputMapFileData& data)
{
    ar << g_strSigMapFile;
    // The six crossover fields are written in the order that ReadOutputMapFile reads them.
    ar.Write(data.outputMap, sizeof data.outputMap);
    for (const CrossoverRecord& rec : data.crossovers)
        ar << rec.nHpfFreq << rec.byHpfSlope << rec.byHpfFamily << rec.nLpfFreq << rec.byLpfSlope << rec.byLpfFamily;
}

void WriteModeFile(CArchive& ar, const ModeFileData& data)
{
    // The signature, the index byte, then the raw record, matching ReadModeFile.
    ar << g_strSigModeFile << data.byIndex;
    ar.Write(data.record, sizeof data.record);
}

// Replaces a loaded input source that the current layout does not allow. Layout 0 rejects sources
// 0 and 2, layout 1 rejects 0, and layout 2 rejects 2. Other layouts keep any source.
void CorrectLoadedInputSource(int nShownInput)
{
    BYTE& bySource = g_inputSetup[INPUT_SETUP_SOURCE];
    const bool bOptical = bySource == 0;
    const bool bBluetooth = bySource == 2;
    bool bReplace = false;
    switch (g_inputSetup[INPUT_SETUP_LAYOUT]) {
    case 0: bReplace = bOptical || bBluetooth; break;
    case 1: bReplace = bOptical; break;
    case 2: bReplace = bBluetooth; break;
    default: break;
    }
    // The low byte of nShownInput becomes the source. For example, layout 1 with source 0 and
    // shown input 3 gives source 3, while layout 2 with source 0 stays 0.
    if (bReplace)
        bySource = static_cast<BYTE>(nShownInput & 0xFF);
}
