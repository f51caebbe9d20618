#pragma once
// The main view on form 101: the whole visible window of the program. It
// owns the pages, the device command object and the transports, builds and
// labels its skinned controls in the interface language, keeps the
// settings, and takes every private message of the device link.

#include "controls/BitButton.h"
#include "controls/ComBoxBtn.h"
#include "controls/EnTabCtrl.h"
#include "controls/GradientProgressCtrl.h"
#include "controls/Show_Link.h"
#include "controls/XPButton.h"
#include "input/InPutDlg.h"
#include "input/InputView.h"
#include "input/MixInPutCom.h"
#include "link/IoWorker.h"
#include "link/KTVCommand.h"
#include "link/Net_Socket.h"
#include "link/UsbLink.h"
#include "output/OutputDlg.h"
#include "output/OutputView.h"
#include "platform/gui/Controls.h"
#include "platform/gui/DocView.h"
#include "platform/gui/Gdi.h"
#include "platform/gui/Menu.h"
#include "shell/Settings.h"
#include "shell/SkinIds.h"
#include "shell/VelmarViewLink.h"

class CArchive;
class CKTV_Data;
class CVelmarDoc;

// The file commands, for their failure messages.
enum class PresetFileOp { SavePreset, LoadPreset, SaveAll, LoadAll, SaveMap, LoadMap };
// A preset-file save the user backed out of in the file dialog.
constexpr int PRESET_FILE_CANCELLED = -1;

// Controls of form 101.
constexpr UINT IDC_LANGUAGE_BUTTON = 2868;
constexpr UINT IDC_HI_LEVEL_MIXING = 2824;
constexpr UINT IDC_BUTTON_2823 = 2823;
constexpr UINT IDC_BUTTON_2822 = 2822;
constexpr UINT IDC_LINK_STATUS = 2776;
constexpr UINT IDC_MINIMIZE = 2772;
constexpr UINT IDC_CLOSE = 2773;
constexpr UINT IDC_PRESET_NAME = 2770;
constexpr UINT IDC_PAGE_OUTPUT = 2561;
constexpr UINT IDC_PAGE_INPUT = 2562;
constexpr UINT IDC_PAGE_THIRD = 2563;
constexpr UINT IDC_MEMORY_SLOT1 = 2066;
constexpr UINT IDC_MEMORY_SLOT4 = 2069;
constexpr UINT IDC_PRESET_NAME_EDIT = 1002;
constexpr UINT IDC_PRESET_MENU = 8801;
constexpr UINT IDC_SETTINGS_MENU = 8802;
constexpr UINT IDC_SYSTEM = 8803;
constexpr UINT IDC_REPORT = 8804;
constexpr UINT IDC_CONNECT = 1413;
constexpr UINT IDC_TRANSFER_BAR = 1414;
constexpr UINT IDC_TAB_PAGES = 1368;
constexpr UINT IDC_INPUT_SOURCE = 2820;
constexpr UINT IDC_INPUT_MIX = 2821;
constexpr UINT IDC_INPUT_PAGE_BUTTON = 2819;
constexpr UINT IDC_FACTORY_TEST = 2825;

// Registers form 101 with its controls (with the shell's resources).
void RegisterViewForm();

class CVelmarView : public CFormView, public IOutputView, public IInputView {
    DECLARE_DYNCREATE(CVelmarView)
public:
    CVelmarView();
    ~CVelmarView() override;

    CVelmarDoc* GetDocument() const;
    void OnInitialUpdate() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    void CacheDataPointer();
    void BuildUi();
    void SwitchLanguage(BOOL bToggle);
    void RefreshLanguageTexts();
    void ShowPage(int nPage, BOOL bSwitch);
    void UpdateTitle();
    void ApplySystemSettings();

    // The preset name shown on button 2770 (and edit 1002).
    void SetPresetNameFromFile(const CString& strTitle);
    void ShowLivePresetName(int bSendName);
    void ShowCurrentPresetName();

    // Settings of the registry.
    int LoadFolderSetting(int nKind);
    int SaveFolderSetting(int nKind);
    int LoadDspMcuSettings();
    int SaveDspMcuSettings();
    int LoadLineSetSetting();
    int SaveLineSetSetting();

    // The exit prompt's answer (IDYES, IDNO, IDCANCEL).
    virtual int RunExitPrompt();

    // Preset files on the PC (VelmarViewFiles.cpp). Each returns 1 when the
    // file was written, or read and applied, 0 otherwise; a save the user
    // cancelled in the file dialog returns PRESET_FILE_CANCELLED.
    virtual int DoSavePresetFile();
    int DoLoadPresetFile();
    int DoLoadAllPresetsFile();
    int SavePresetFile();
    int LoadPresetFile();
    int LoadAllPresetsFile();
    // The file the next all-presets read is written to: asked before the
    // read starts.
    int SelectAllPresetsFile();
    int ChooseAllPresetsFile();
    int SaveAllPresetsFile();
    // The output-map file; nothing calls them.
    int SaveOutputMapFile();
    int LoadOutputMapFile();
    void ShowLoadedPresetName();
    // The parameter list of the view's parameter set, modal; nothing calls it.
    void ShowParameterList();
    // The view's own message boxes (one OK button, caption by code).
    virtual void ShowMessage(const CString& strText, UINT nCode);

    // Whole presets to and from the unit, with the progress window.
    void WriteAllPresets();
    void WritePreset(int nPreset, int bPackLive);
    int ReadAllPresets();
    void ReadPreset(int nPreset, int nUnused = 0);

    // Sent at once rather than by the pending scan (VelmarViewCommands.cpp).
    void SendCommand(int nItem, int nArgument) override;
    void SetMasterSetupDirty(int bDirty) override;
    // Button 2824 and the flag show the Hi-Level mixing state.
    void ShowHiLevelMixing(int bOn) override;
    void SetInputSetupDirty(int bDirty) override;
    void SetMute(int bRestore);
    void SendInputBlock(int nInput, int nUnused = 0) override;
    void SendOutputBlock(int nOutput) override;
    void SendOutputBlockLocked(int nOutput) override;
    void SendOutputOff(int nOutput) override;
    void CopyOutputSettings(int nFrom, int nTo) override;
    void CopyOutputChannel(int nFrom, int nTo);
    void CopyOutputSettingsForType(int nFrom, int nTo) override;
    void CopySpeakerPairs(int nDirection);
    void SendOutputType(int nOutput, int nMode) override;
    void SendPresetNameClearCurrent(int nPreset);
    void ResetOutputEq() override;
    void ResetInputEq(int nInput) override;
    void RefreshInputPage() override;
    // The advanced settings dialog's EQ-curve display switch.
    int GetLineSet() const override;
    void SetLineSet(int nLineSet) override;
    // Memory slot n (0..3) becomes current (bSelect) or the current slot's
    // button is released.
    void SelectMemorySlot(int nSlot, int bSelect);
    // Slot n current, its button pressed, the table sent; nothing calls it.
    void SetMemorySlot(int nSlot);
    // Combo 2820 and the buttons beside it follow source t (0..3); bSend
    // makes it the unit's.
    void SetSystemType(int nSource, int bSend);
    // The pair flags and link keys of the live image on the output page and
    // in the link-group tables.
    void ApplyPairAndLinkState() override;
    // The output page's own appends to m_command; the caller holds g_sendLock.
    void Enqueue(CSendData* pFrame) override;
    int GetMixCell(int nOutput, int nInput) override;
    // The factory-reset confirmation's answer.
    virtual INT_PTR RunFactoryResetPrompt();
    // One bulk transfer at a time: while one runs, a transfer or file command
    // is told so and refused (TRUE).
    BOOL RefuseWhileTransferBusy();

    // Firmware update and help (VelmarViewUpdate.cpp).
    // The update file by the open dialog in the firmware folder; TRUE only
    // for a ".bin" file, which is remembered (any chosen path is kept).
    BOOL ChooseUpdateFile();
    // g_strUpdateFilePath into the update images; the update-file error
    // box when it cannot be read or holds no image.
    BOOL LoadUpdateFile(int nUnused);
    // The version of a hex file read record by record, asked for; nothing
    // calls it.
    BOOL ConfirmUpdateVersion();
    void StopLink(int nUnused);
    int ResumeUpdateLink(int bRetry);
    // The program's modal runs of its dialogs and its yes/no questions.
    virtual INT_PTR RunModal(CDialog& dlg);
    virtual int AskYesNo(const CString& strText, UINT nCode);
    // The box of a help file the desktop cannot open: one Quit button, no
    // time-out.
    void ShowHelpMissing(const CString& strText, const CString& strCaption);
    // The device preset slot dialog in a mode (0 load, 1 save, 2 delete).
    virtual void RunProgramDlg(int nMode);

    CXPButton m_btnLanguage;
    CBitButton m_btnHiLevelMixing;
    CBitButton m_btn2823;
    CBitButton m_btn2822;
    CShow_Link m_linkStatus;
    CBitButton m_btnMinimize;
    CBitButton m_btnClose;
    CBitButton m_btnPresetName;
    CBitButton m_btnOutputPage;
    CBitButton m_btnInputPage;
    CBitButton m_btnThirdPage;
    CXPButton m_btnMemorySlot[4];  // 2069, 2068, 2067, 2066: slots 4..1
    CEdit m_editPresetName;
    CXPButton m_btnPresetMenu;
    CXPButton m_btnSystem;
    CXPButton m_btnReport;
    CXPButton m_btnMenu;
    CXPButton m_btnConnect;
    CGradientProgressCtrl m_transferBar;
    CEnTabCtrl m_tabPages;
    CComBoxBtn m_btnInputSource;
    CBitButton m_btnInputMix;
    CBitmap m_bmpBackZh;
    CBitmap m_bmpBackEn;
    CBitmap m_bmpBackDe;
    CMenu m_menuPreset;
    CMenu m_menuSettings;
    CMenu m_menuLink;
    CMenu m_menuLanguage;
    CKTVCommand m_command;
    CUsbLink m_usbLink;
    CNet_Socket m_netSocket;
    CIoWorker m_ioWorker{m_command, m_usbLink, m_netSocket};
    // The link's window work and the routing of its messages.
    CVelmarViewLink m_link{*this};
    CInPutDlg m_inputDlg;
    // Carried and never opened.
    CHiLevelSourceDlg m_hiLevelSourceDlg;
    COutputDlg m_outputDlg;
    CFont m_fontName;
    CMixInPutCom m_mixDlg;
    CRect m_rcClient;
    CPoint m_ptDragStart;
    int m_bDragging = 0;

    CKTV_Data* m_pData = nullptr;
    // The link keeps these; the view reads and sets the same words.
    std::atomic<int>& m_bConnected = m_ioWorker.m_bConnected;
    int& m_bHiLevelMixing = m_link.Setup().m_bHiLevelMixing;
    int m_bClosing = 0;
    int& m_bSkipStatusSwitch = m_link.Setup().m_bSkipStatusSwitch;
    int m_nMixCell[8][12];
    char m_szStartDir[260] = {};
    // Last folders of the four PC file kinds (kind - 1); the fourth is the
    // firmware folder.
    char m_szFolders[SETTINGS_FOLDER_KINDS][SETTINGS_PATH_LEN] = {};
    char* const m_szUpdateFolder = m_szFolders[3];
    // The user's documents folder, the fallback of every folder.
    CString m_strMyDocuments;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Stops the worker before the progress window it moves goes, then the
    // claim and the network check; runs once whichever way the view closes.
    void ReleaseLinkResources();
    void TrackButtonMenu(CMenu& menu, CWnd& button, UINT nFlags);

    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnSettingChange(UINT uFlags, LPCTSTR lpszSection);
    afx_msg void OnTabSelChange(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnMinimize();
    afx_msg void OnClose();
    afx_msg void OnPageButton(UINT nID);
    afx_msg LRESULT OnShowThirdPage(WPARAM wParam, LPARAM lParam);
    afx_msg void OnInputPageButton();
    afx_msg void OnInputMixButton();
    afx_msg void OnButton2822();
    afx_msg void OnHiLevelMixingButton();
    // The dynamics page (8803) and the Hi-Level mixing dialog (728), each
    // run modally.
    afx_msg void OnSystemButton();
    afx_msg void OnAdvancedSettings();
    afx_msg void OnPresetMenuButton();
    afx_msg void OnDevicePresetLoad();
    afx_msg void OnDevicePresetSave();
    afx_msg void OnDevicePresetDelete();
    afx_msg void OnMenuButton();
    afx_msg void OnLanguageButton();
    afx_msg void OnLanguageReapply();
    afx_msg void OnLanguageChinese();
    afx_msg void OnLanguageEnglish();
    afx_msg void OnLanguageGerman();
    afx_msg LRESULT OnPresetModified(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPresetFileRead();
    afx_msg void OnAllPresetsFileRead();
    afx_msg void OnPresetFileSave();
    afx_msg void OnAllPresetsFileSave();
    afx_msg void OnFactoryReset();
    afx_msg void OnFirmwareUpdate();
    afx_msg void OnHelpFile();
    afx_msg void OnHelpVersion();
    afx_msg void OnMemorySlotButton(UINT nID);
    afx_msg LRESULT OnSystemTypeChanged(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnMixCellChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void ChooseLanguage(int nLanguage);
    // The file dialog of a kind (1 one preset, 2 all presets, 3 output map)
    // in its remembered folder. TRUE with the path, the extension fixed up on
    // saving, and the chosen name cut at its last '.'; the folder is
    // remembered only then.
    BOOL AskFile(int nKind, BOOL bOpen, const CString& strExt, const CString& strFilter, CString& strPath,
                 CString* pStrTitle);
    // A file written (read) whole through one of the document's
    // serializers; the command's message when that fails.
    BOOL WriteDocFile(const CString& strPath, int (CVelmarDoc::*serialize)(CArchive&), PresetFileOp op);
    BOOL ReadDocFile(const CString& strPath, int (CVelmarDoc::*serialize)(CArchive&), PresetFileOp op);
    int m_bLinkReleased = 0;
};

// The one main view once its initial update has begun, and its window, the
// target of the link's posted messages.
extern CVelmarView* g_pMainView;
extern CWnd* g_pViewWnd;
// The path chosen for the next all-presets file.
extern CString g_strAllPresetsPath;

// The folder kinds of the PC files (the fourth is the firmware's).
constexpr int FILE_KIND_PRESET = 1;
constexpr int FILE_KIND_ALL_PRESETS = 2;
constexpr int FILE_KIND_OUTPUT_MAP = 3;

// What a failed file command tells the user: the text and the caption
// code by language.
CString PresetFileErrorText(PresetFileOp op, int nLanguage);
UINT PresetFileErrorCode(int nLanguage);
