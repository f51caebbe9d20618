// Preset files of every format, as they come or as a good file with bytes
// changed and cut, through the load. A file is either refused with the
// device image untouched, or loads with every table index in range and
// saves again as a file that loads.

#include "link/LinkGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_Data.h"
#include "model/PresetFiles.h"
#include "platform/core/File.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

CKTV_Data* g_pData = nullptr;

void Check(bool bOk)
{
    if (!bOk)
        std::abort();
}

// Everything a load may change.
struct Snapshot {
    PresetRecord live;
    PresetRecord stored[NUM_STORED_PRESETS];
    SystemBytes system;
    CrossoverRecord crossovers[NUM_OUTPUTS];
    int linkKeys[NUM_OUTPUTS];

    static Snapshot Take()
    {
        Snapshot s;
        std::memset(&s, 0, sizeof s);  // padding too: the snapshots are compared whole
        s.live = g_liveRecord;
        std::memcpy(s.stored, g_storedRecords, sizeof s.stored);
        s.system = g_systemBytes;
        std::memcpy(s.crossovers, g_crossoverMap, sizeof s.crossovers);
        std::memcpy(s.linkKeys, g_outputLinkKey, sizeof s.linkKeys);
        return s;
    }
    bool operator==(const Snapshot& o) const { return std::memcmp(this, &o, sizeof *this) == 0; }
};

template <class Staged, class Reader>
BOOL ReadBytes(const std::vector<BYTE>& file, Reader read, Staged& staged)
{
    CMemFile mem(file.data(), static_cast<UINT>(file.size()));
    CArchive ar(&mem, CArchive::load);
    return read(ar, staged);
}

template <class Staged, class Writer>
std::vector<BYTE> WriteBytes(Writer write, const Staged& staged)
{
    CMemFile mem;
    CArchive ar(&mem, CArchive::store);
    write(ar, staged);
    ar.Close();
    return mem.GetData();
}

void CheckLoadedIndexes()
{
    for (int key : g_outputLinkKey)
        Check(key >= 0 && key <= 10);
    Check(g_inputSetup[INPUT_SETUP_AUX_MODE] <= 2);
    for (BYTE type : g_outputMap)
        Check(type <= 24);
}

// One format: a good file to change, its reader, what a load applies and how
// the result is saved.
template <class Staged, class Reader, class Apply, class Collect, class Writer>
void RunFormat(FuzzedDataProvider& fdp, Reader read, Apply apply, Collect collect, Writer write)
{
    // The good file of the start-up state, made once per format.
    static const std::vector<BYTE> s_goodFile = [&] {
        Staged good{};
        collect(good);
        return WriteBytes(write, good);
    }();
    std::vector<BYTE> file = s_goodFile;
    if (fdp.ConsumeBool()) {
        file = fdp.ConsumeRemainingBytes<BYTE>();
    } else {
        const size_t nLength = fdp.ConsumeBool() ? file.size() + fdp.ConsumeIntegralInRange<size_t>(0, 16)
                                                 : fdp.ConsumeIntegralInRange<size_t>(0, file.size());
        file.resize(nLength, fdp.ConsumeIntegral<BYTE>());
        while (!file.empty() && fdp.remaining_bytes() > 1)
            file[fdp.ConsumeIntegralInRange<size_t>(0, file.size() - 1)] = fdp.ConsumeIntegral<BYTE>();
    }

    const Snapshot before = Snapshot::Take();
    Staged staged{};
    if (!ReadBytes(file, read, staged)) {
        Check(Snapshot::Take() == before);
        return;
    }
    {
        CCriticalSectionGuard guard(g_sendLock);
        apply(staged);
    }
    CheckLoadedIndexes();
    Staged saved{};
    collect(saved);
    Staged again{};
    Check(ReadBytes(WriteBytes(write, saved), read, again));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitAllData();
    g_pData = new CKTV_Data;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzedDataProvider fdp(data, size);
    CKTV_Data& ktv = *g_pData;
    switch (fdp.ConsumeIntegralInRange(0, 3)) {
    case 0:
        RunFormat<PresetFileData>(
            fdp, ReadPresetFile, [&](const PresetFileData& d) { ApplyPresetFile(d, ktv); },
            [&](PresetFileData& d) { CollectPresetFile(ktv, d); }, WritePresetFile);
        break;
    case 1:
        RunFormat<AllPresetsFileData>(
            fdp, ReadAllPresetsFile,
            [&](const AllPresetsFileData& d) {
                ApplyAllPresetsFile(d, ktv, g_nSelectedInput);
                Check(g_inputSetup[INPUT_SETUP_SOURCE] <= 5);
            },
            [&](AllPresetsFileData& d) { CollectAllPresetsFile(ktv, d); }, WriteAllPresetsFile);
        break;
    case 2:
        RunFormat<OutputMapFileData>(
            fdp, ReadOutputMapFile, ApplyOutputMapFile, [&](OutputMapFileData& d) { CollectOutputMapFile(ktv, d); },
            WriteOutputMapFile);
        break;
    default:
        RunFormat<ModeFileData>(fdp, ReadModeFile, ApplyModeFile, CollectModeFile, WriteModeFile);
        break;
    }
    return 0;
}
