// The view's firmware update and help commands: the update file's choice
// and load, the update dialog, the help file and the Help dialog.

#include "shell/VelmarView.h"

#include "link/FirmwareImage.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "platform/core/FileSystem.h"
#include "platform/gui/App.h"
#include "platform/gui/ShellServices.h"
#include "shell/Globals.h"
#include "shell/Language.h"
#include "shell/MessageBox.h"
#include "shell/MessageBoxRules.h"
#include "shell/Settings.h"
#include "shell/UpgradeDlg.h"
#include "shell/VersionDlg.h"

#include <algorithm>

namespace {

// OFN_PATHMUSTEXIST and OFN_FILEMUSTEXIST make the dialog accept only a file that already exists.
constexpr DWORD UPDATE_FILE_DIALOG_FLAGS = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST |
                                           OFN_FILEMUSTEXIST;
constexpr UINT HELP_BOX_TYPE = 6;  // one button, Quit

CString UpdateFileErrorText(int nLanguage)
{
    return TextOfLanguage(nLanguage, "Update file error!", "更新文件错误!", "Dateifehler aktualisieren!");
}

} // namespace

// g_strUpdateFilePath is set for any file the dialog accepts, before the extension test, so a
// FALSE return may still leave a new path; only a cancel leaves it untouched.
BOOL CVelmarView::ChooseUpdateFile()
{
    CFileDialog dlg(TRUE, g_strFirmwareExt, nullptr, UPDATE_FILE_DIALOG_FLAGS, g_strFirmwareFilter, this);
    dlg.m_ofn.lpstrInitialDir = m_szUpdateFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    g_strUpdateFilePath = dlg.GetPathName();
    // Case counts: a ".BIN" file is uploaded all the same, but not remembered.
    if (dlg.GetFileExt() != g_strFirmwareExt)
        return FALSE;
    // The current directory is copied into m_szUpdateFolder, at most SETTINGS_PATH_LEN characters,
    // and the settings are saved so the next dialog opens there.
    GetCurrentDirectory(SETTINGS_PATH_LEN, m_szUpdateFolder);
    SaveDspMcuSettings();
    return TRUE;
}

BOOL CVelmarView::LoadUpdateFile(int /*nUnused*/)
{
    CFirmwareImage& firmware = m_link.Setup().Firmware();
    // On failure the error shows in the current language and g_strUpdateFilePath is emptied.
    if (!firmware.LoadUpdateFile(g_strUpdateFilePath)) {
        ShowMessage(UpdateFileErrorText(g_nLanguage), InfoCaptionCode(g_nLanguage));
        g_strUpdateFilePath.Empty();
        return FALSE;
    }
    // The form's bar runs from then on from the worker.
    firmware.m_setTransferRange = [this](int nUpper) { m_transferBar.SetRange(0, nUpper); };
    // The bar takes its range from the loaded image now, and again whenever the image calls
    // m_setTransferRange.
    m_transferBar.SetRange(0, firmware.GetTransferBarMax());
    return TRUE;
}

// The checks run in order: header, then version prefix, then the user's Yes. The first one that
// fails shows its message and returns FALSE.
BOOL CVelmarView::ConfirmUpdateVersion()
{
    const CFirmwareImage& firmware = m_link.Setup().Firmware();
    const BYTE expected[4] = {0x08, 0x00, 0x50, 0x00};
    const bool bChinese = g_nLanguage == LANGUAGE_CHINESE;
    const UINT nCode = InfoCaptionCode(g_nLanguage);
    // The length test comes first so std::equal never reads past a header shorter than four bytes.
    if (firmware.HexHeaderLength() < 4 || !std::equal(expected, expected + 4, firmware.HexHeader())) {
        ShowMessage(bChinese ? "更新文件错误!" : "Update file is error!", nCode);
        return FALSE;
    }
    const CString strVersion = firmware.HexVersionText();
    // Left(8) of a shorter text is the whole text, so a version such as "MQOR" fails the
    // comparison as well.
    if (strVersion.Left(8) != "MQOR-GV1") {
        ShowMessage(bChinese ? "更新版本错误!" : "Update version error!", nCode);
        return FALSE;
    }
    const CString strQuestion = bChinese ? "是否将当前固件更新到" + strVersion + "版本?"
                                         : "Firmware Update to" + strVersion + "?";
    return AskYesNo(strQuestion, nCode) == IDYES;
}

void CVelmarView::StopLink(int nUnused)
{
    m_link.Setup().StopLink(nUnused);
}

int CVelmarView::ResumeUpdateLink(int bRetry)
{
    return m_link.Setup().ResumeUpdateLink(bRetry);
}

// The update, Help and missing-help dialogs all open through this one call.
INT_PTR CVelmarView::RunModal(CDialog& dlg)
{
    return dlg.DoModal();
}

int CVelmarView::AskYesNo(const CString& strText, UINT nCode)
{
    return AfxMessageBox(strText, MB_YESNO, nCode);
}

void CVelmarView::ShowHelpMissing(const CString& strText, const CString& strCaption)
{
    CMessageBox box(strText, HELP_BOX_TYPE, strCaption, 0);
    RunModal(box);
}

// When RefuseWhileTransferBusy returns true, no dialog opens. The poll flag is cleared before and
// after the dialog. Once it returns, the progress pointer, m_pCurHexUpTip and g_bFirmwareUpdate
// are reset as well.
void CVelmarView::OnFirmwareUpdate()
{
    if (RefuseWhileTransferBusy())
        return;
    CUpgradeDlg dlg(this);
    g_bUpdatePollRunning = 0;
    RunModal(dlg);
    g_bUpdatePollRunning = 0;
    g_pUpdateProgress = nullptr;
    m_pCurHexUpTip = nullptr;
    g_bFirmwareUpdate = 0;
}

void CVelmarView::OnHelpFile()
{
    // Only Chinese has its own help file; any other language, German included, opens the English
    // one.
    const char* pszPath = g_nLanguage == LANGUAGE_CHINESE ? g_szHelpPathZh : g_szHelpPathEn;
    // ShellExecute returns a value above 32 on success; on any other value the missing-help box
    // appears instead.
    if (ShellExecute(m_hWnd, "open", pszPath, nullptr, nullptr, SW_SHOW) > 32)
        return;
    ShowHelpMissing(TextOfLanguage(g_nLanguage, "No help file found!", "没有发现帮助文件!", "Keine Hilfe-Datei gefunden!"),
                    g_nLanguage == LANGUAGE_CHINESE ? "帮助" : "Help");
}

void CVelmarView::OnHelpVersion()
{
    CVersionDlg dlg;
    RunModal(dlg);
}
