// The view's preset commands: one preset or all presets to and from files
// on the PC, through the document, with the unit brought in line after a
// load and the all-presets file written once the unit's presets are read.

#include "shell/VelmarView.h"

#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/InputSourceTable.h"
#include "model/PresetFiles.h"
#include "model/ValueTables.h"
#include "platform/core/AtomicFile.h"
#include "platform/core/FileSystem.h"
#include "platform/gui/App.h"
#include "platform/gui/ShellServices.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/MessageBoxRules.h"
#include "shell/VelmarDoc.h"

#include <functional>

namespace {

// The save dialog asks before overwriting; the open dialog uses the same flags and also hides the
// read-only box.
constexpr DWORD SAVE_DIALOG_FLAGS = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST;
constexpr DWORD OPEN_DIALOG_FLAGS = SAVE_DIALOG_FLAGS | OFN_HIDEREADONLY;
constexpr int ARCHIVE_BUFFER = 4096;

// Writes the file beside the old one and puts it in its place only when
// complete: a failed write leaves the old file.
BOOL WriteWholeFile(const CString& strPath, const std::function<void(CArchive&)>& serialize)
{
    CAtomicFile file;
    if (!file.Open(strPath, CFile::modeCreate | CFile::modeWrite))
        return FALSE;
    try {
        CArchive ar(&file, CArchive::store, ARCHIVE_BUFFER);
        serialize(ar);
        ar.Close();
        // Commit runs only after the archive is closed, so the buffered bytes are flushed before
        // the new file takes the old one's place.
        file.Commit();
        return TRUE;
    } catch (CException* e) {
        // MFC throws exceptions by pointer, so each must be deleted here; Abort drops the partly
        // written file.
        e->Delete();
        file.Abort();
        return FALSE;
    }
}

// Reads the file through the serializer; FALSE when it cannot be opened or
// the serializer refuses it.
BOOL ReadWholeFile(const CString& strPath, const std::function<int(CArchive&)>& serialize)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return FALSE;
    CArchive ar(&file, CArchive::load, ARCHIVE_BUFFER);
    // The serializer's own return is the result.
    const int bRead = serialize(ar);
    ar.Close();
    // Abort closes the file without throwing on a close error.
    file.Abort();
    return bRead;
}

} // namespace

CString PresetFileErrorText(PresetFileOp op, int nLanguage)
{
    struct Texts {
        const char* pszZh;
        const char* pszDe;
        const char* pszEn;
    };
    static const Texts s_texts[] = {
        {"保存场景文件错误!", "Voreinstellungsdateifehler speichern!", "Save presets file error!"},
        {"读场景文件错误!", "Voreinstellungsdateifehler gelesen!", "Read presets file  error!"},
        {"保存整机场景文件错误!", "Speichern Sie alle Voreinstellungsdateifehler!", "Save all presets file error!"},
        {"读整机场景文件错误!", "Lesen Sie alle Voreinstellungsdateifehler!", "Read all presets file error!"},
        {"保存输出配置错误!", "Ausgabekartenfehler speichern!", "Save output map error!"},
        {"读输出配置错误!", "Lesen Sie den Ausgabekartenfehler!", "Read output map error!"},
    };
    // Rows follow the order of PresetFileOp, so the enum and the table must keep the same order:
    // LoadAll (3) picks the fourth row.
    const Texts& t = s_texts[static_cast<int>(op)];
    // TextOfLanguage takes the texts in English, Chinese, German order, unlike the struct's
    // fields.
    return TextOfLanguage(nLanguage, t.pszEn, t.pszZh, t.pszDe);
}

UINT PresetFileErrorCode(int nLanguage)
{
    return InfoCaptionCode(nLanguage);
}

void CVelmarView::ShowMessage(const CString& strText, UINT nCode)
{
    // nCode goes in AfxMessageBox's third argument, its help-context id.
    AfxMessageBox(strText, MB_OK, nCode);
}

BOOL CVelmarView::AskFile(int nKind, BOOL bOpen, const CString& strExt, const CString& strFilter, CString& strPath,
                          CString* pStrTitle)
{
    // The folder of this kind is loaded first; kinds 1..3 index m_szFolders at kind - 1.
    LoadFolderSetting(nKind);
    CFileDialog dlg(bOpen, strExt, nullptr, bOpen ? OPEN_DIALOG_FLAGS : SAVE_DIALOG_FLAGS, strFilter, this);
    dlg.m_ofn.lpstrInitialDir = m_szFolders[nKind - 1];
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The dialog made the chosen file's folder the working directory.
    GetCurrentDirectory(SETTINGS_PATH_LEN, m_szFolders[nKind - 1]);
    SaveFolderSetting(nKind);
    strPath = dlg.GetPathName();
    if (pStrTitle)
        *pStrTitle = dlg.GetFileTitle();
    // Case counts: Tune.QAMS is saved as Tune.QAMS.qams.
    if (!bOpen && dlg.GetFileExt() != strExt)
        strPath += "." + strExt;
    return TRUE;
}

BOOL CVelmarView::WriteDocFile(const CString& strPath, int (CVelmarDoc::*serialize)(CArchive&), PresetFileOp op)
{
    CVelmarDoc* pDoc = GetDocument();
    // A missing document counts as a failed write and shows the same message.
    if (pDoc && WriteWholeFile(strPath, [&](CArchive& ar) { (pDoc->*serialize)(ar); }))
        return TRUE;
    ShowMessage(PresetFileErrorText(op, g_nLanguage), PresetFileErrorCode(g_nLanguage));
    return FALSE;
}

BOOL CVelmarView::ReadDocFile(const CString& strPath, int (CVelmarDoc::*serialize)(CArchive&), PresetFileOp op)
{
    CVelmarDoc* pDoc = GetDocument();
    // A missing document or a read the serializer refuses shows the same message.
    if (pDoc && ReadWholeFile(strPath, [&](CArchive& ar) { return (pDoc->*serialize)(ar); }))
        return TRUE;
    ShowMessage(PresetFileErrorText(op, g_nLanguage), PresetFileErrorCode(g_nLanguage));
    return FALSE;
}

int CVelmarView::DoSavePresetFile()
{
    return SavePresetFile();
}

int CVelmarView::DoLoadPresetFile()
{
    return LoadPresetFile();
}

int CVelmarView::DoLoadAllPresetsFile()
{
    return LoadAllPresetsFile();
}

void CVelmarView::OnPresetFileRead()
{
    // Every file command checks the busy flag before its dialog opens.
    if (!RefuseWhileTransferBusy())
        DoLoadPresetFile();
}

void CVelmarView::OnAllPresetsFileRead()
{
    if (!RefuseWhileTransferBusy())
        DoLoadAllPresetsFile();
}

void CVelmarView::OnPresetFileSave()
{
    if (!RefuseWhileTransferBusy())
        DoSavePresetFile();
}

void CVelmarView::OnAllPresetsFileSave()
{
    // Saving all presets starts a read of the unit's presets; the file is written afterwards by
    // SaveAllPresetsFile to the path chosen beforehand.
    if (!RefuseWhileTransferBusy())
        ReadAllPresets();
}

int CVelmarView::SavePresetFile()
{
    CString strPath;
    CString strTitle;
    if (!AskFile(FILE_KIND_PRESET, FALSE, g_strPresetExt, g_strPresetFilter, strPath, &strTitle))
        return PRESET_FILE_CANCELLED;
    if (!WriteDocFile(strPath, &CVelmarDoc::SerializePresetFile, PresetFileOp::SavePreset))
        return 0;
    // The file keeps the name the image had; the view shows the file's.
    SetPresetNameFromFile(strTitle);
    // The changed flag is cleared only after a successful write.
    g_bLiveChanged = 0;
    return 1;
}

int CVelmarView::LoadPresetFile()
{
    CString strPath;
    CString strTitle;
    // The busy check is repeated after the dialog, so a transfer that started while the dialog was
    // open still refuses the load.
    if (!AskFile(FILE_KIND_PRESET, TRUE, g_strPresetExt, g_strPresetFilter, strPath, &strTitle) ||
        RefuseWhileTransferBusy())
        return 0;
    // Cleared before the read, so the flag stays clear even when the read fails.
    g_bLiveChanged = 0;
    if (!ReadDocFile(strPath, &CVelmarDoc::SerializePresetFile, PresetFileOp::LoadPreset))
        return 0;
    // g_sendLock is held from here until return, while the loaded image is applied to the pages
    // and written to the unit.
    CCriticalSectionGuard guard(g_sendLock);
    ApplyPairAndLinkState();
    SetPresetNameFromFile(strTitle);
    WritePreset(0, 0);
    ApplySystemSettings();
    m_outputDlg.RecheckMappedChannel();
    return 1;
}

int CVelmarView::LoadAllPresetsFile()
{
    CString strPath;
    if (!AskFile(FILE_KIND_ALL_PRESETS, TRUE, g_strAllPresetsExt, g_strAllPresetsFilter, strPath, nullptr) ||
        RefuseWhileTransferBusy())
        return 0;
    g_bLiveChanged = 0;
    if (!ReadDocFile(strPath, &CVelmarDoc::SerializeAllFile, PresetFileOp::LoadAll))
        return 0;
    CCriticalSectionGuard guard(g_sendLock);
    // The selected input and input group follow the loaded input setup before the source table's
    // row is chosen from them.
    g_nSelectedInput = g_inputSetup[INPUT_SETUP_SOURCE];
    g_nInputGroup = g_inputSetup[INPUT_SETUP_AUX_MODE];
    g_inputSourceTable.SelectRow(g_inputSetup[INPUT_SETUP_SOURCE], g_inputSetup[INPUT_SETUP_AUX_MODE]);
    ApplyPairAndLinkState();
    m_link.Setup().LoadSpeakerTypes(0);
    WriteAllPresets();
    ApplySystemSettings();
    m_outputDlg.RecheckMappedChannel();
    ShowLoadedPresetName();
    return 1;
}

int CVelmarView::SelectAllPresetsFile()
{
    return ChooseAllPresetsFile();
}

int CVelmarView::ChooseAllPresetsFile()
{
    // The path of a read still running stays its own.
    CString strPath;
    // A save dialog, so a new file name can be given; g_strAllPresetsPath changes only when a path
    // was chosen and no transfer is busy.
    if (!AskFile(FILE_KIND_ALL_PRESETS, FALSE, g_strAllPresetsExt, g_strAllPresetsFilter, strPath, nullptr) ||
        RefuseWhileTransferBusy())
        return 0;
    g_strAllPresetsPath = strPath;
    return 1;
}

int CVelmarView::SaveAllPresetsFile()
{
    // No dialog here: the path stored earlier by ChooseAllPresetsFile is used as it stands.
    return WriteDocFile(g_strAllPresetsPath, &CVelmarDoc::SerializeAllFile, PresetFileOp::SaveAll);
}

int CVelmarView::SaveOutputMapFile()
{
    CString strPath;
    if (!AskFile(FILE_KIND_OUTPUT_MAP, FALSE, g_strOutputMapExt, g_strOutputMapFilter, strPath, nullptr))
        return 0;
    return WriteDocFile(strPath, &CVelmarDoc::SerializeMapFile, PresetFileOp::SaveMap);
}

int CVelmarView::LoadOutputMapFile()
{
    CString strPath;
    if (!AskFile(FILE_KIND_OUTPUT_MAP, TRUE, g_strOutputMapExt, g_strOutputMapFilter, strPath, nullptr))
        return 0;
    return ReadDocFile(strPath, &CVelmarDoc::SerializeMapFile, PresetFileOp::LoadMap);
}

void CVelmarView::ShowLoadedPresetName()
{
    CString strName = GetLivePresetName();
    // The name button is pressed only for a non-empty name.
    m_btnPresetName.SetCheck(!strName.IsEmpty());
    // The default preset name is replaced by its Chinese text only while the interface is in
    // Chinese.
    if (strName == g_strDefaultPresetName && g_nLanguage == LANGUAGE_CHINESE)
        strName = "自定义";
    m_btnPresetName.SetWindowText(strName);
    g_bSendLiveName = 1;
}
