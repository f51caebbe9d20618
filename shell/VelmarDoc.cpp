/*
 * Reads and writes the four preset-file formats through one template. The template stages each
 * file in a record of its own type. Storing fills the record from the parameter set while holding
 * g_sendLock, then writes it after the lock is released. Loading reads the whole file into the
 * record without the lock. It takes the lock only to apply a record that was read in full. A new
 * document gets an empty title, and the framework's Serialize does nothing.
 */
#include "shell/VelmarDoc.h"

#include "link/LinkGlobals.h"
#include "model/PresetFiles.h"

IMPLEMENT_DYNCREATE(CVelmarDoc, CDocument)

BOOL CVelmarDoc::OnNewDocument()
{
    if (!CDocument::OnNewDocument())
        return FALSE;
    SetTitle("");
    return TRUE;
}

void CVelmarDoc::Serialize(CArchive&) {}

namespace {

// One format through its staging record in either direction.
template <class Staged, class Collect, class Writer, class Reader, class Apply>
int SerializeFile(CArchive& ar, Collect collect, Writer write, Reader read, Apply apply)
{
    // Value-initialised, so fields the collect step does not set are zero.
    Staged staged{};
    if (ar.IsStoring()) {
        {
            CCriticalSectionGuard guard(g_sendLock);
            // The inner scope releases g_sendLock before writing, so file output never holds up
            // the worker.
            collect(staged);
        }
        write(ar, staged);
        return 1;
    }
    // A refused or short file returns 0 before the lock is taken, leaving the parameter set and
    // image unchanged.
    if (!read(ar, staged))
        return 0;
    CCriticalSectionGuard guard(g_sendLock);
    apply(staged);
    return 1;
}

} // namespace

int CVelmarDoc::SerializePresetFile(CArchive& ar)
{
    return SerializeFile<PresetFileData>(
        ar, [&](PresetFileData& d) { CollectPresetFile(m_data, d); }, WritePresetFile, ReadPresetFile,
        [&](const PresetFileData& d) { ApplyPresetFile(d, m_data); });
}

int CVelmarDoc::SerializeAllFile(CArchive& ar)
{
    return SerializeFile<AllPresetsFileData>(
        ar, [&](AllPresetsFileData& d) { CollectAllPresetsFile(m_data, d); }, WriteAllPresetsFile,
        ReadAllPresetsFile, [&](const AllPresetsFileData& d) { ApplyAllPresetsFile(d, m_data, g_nSelectedInput); });
}

int CVelmarDoc::SerializeMapFile(CArchive& ar)
{
    return SerializeFile<OutputMapFileData>(
        ar, [&](OutputMapFileData& d) { CollectOutputMapFile(m_data, d); }, WriteOutputMapFile, ReadOutputMapFile,
        ApplyOutputMapFile);
}

int CVelmarDoc::SerializeModeFile(CArchive& ar)
{
    // The mode file is collected from and applied to shared state alone; m_data is not passed.
    return SerializeFile<ModeFileData>(ar, CollectModeFile, WriteModeFile, ReadModeFile, ApplyModeFile);
}
