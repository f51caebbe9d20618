#pragma once
// The output channel page (dialog 136), hosted by the main view's tab
// control. For now an empty page: its controls come with the output editor.

#include "platform/gui/Dialog.h"

class CKTV_Data;

constexpr UINT IDD_OUTPUT_PAGE = 136;

class COutputDlg : public CDialog {
    DECLARE_DYNAMIC(COutputDlg)
public:
    COutputDlg();

    BOOL Create(CWnd* pParentWnd);
    void AttachData(CKTV_Data* pData);
    void RefreshPage();
    void ReloadMixFromDevice();
    void SetLanguageSkin();
    void StartKeyboardEdit();
    void SelectMappedChannel();

    // The window that receives the page's posted messages.
    CWnd* m_pView = nullptr;
    CKTV_Data* m_pKtvData = nullptr;

protected:
    // A child page: Enter and Esc end nothing.
    void OnOK() override {}
    void OnCancel() override {}
};

// Registers template 136 (with the shell's resources).
void RegisterOutputPage();

// Delays of the pages are shown as distances (bit 2 of the system flags).
extern int g_bDistanceDelays;
