#pragma once
// The progress window of whole-preset transfers (dialog 104, "Data
// transmission"): modeless, created hidden with the main view and kept for
// the program's life. Shown by a burst, it stays on top, keeps its owner
// (or the dialog it serves) disabled, blinks its label every 200 ms while a
// transfer is busy and hides itself once the transfer is over. In the
// factory-default mode of the WIFI module's reset its bar creeps on while
// the unit works, fills at the answer and the window hides twelve ticks
// later. Enter, Esc and the close box never close it.

#include "controls/FontStatic.h"
#include "controls/GradientProgressCtrl.h"
#include "shell/ControlLinks.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

constexpr UINT IDD_DISPLAY = 104;
constexpr UINT IDC_DISPLAY_LABEL = 1433;
constexpr UINT IDC_DISPLAY_PROGRESS = 2777;
constexpr UINT_PTR TIMER_DISPLAY = 8;
constexpr UINT DISPLAY_TICK_MS = 200;
constexpr int DEFAULTS_RANGE = 110;

constexpr COLORREF DISPLAY_BACK_COLOR = 0xE5E5E5;
constexpr COLORREF DISPLAY_LABEL_BACK = 0xE6E6E6;
constexpr COLORREF DISPLAY_TEXT_DARK = 0x800000;
constexpr COLORREF DISPLAY_TEXT_RED = 0x0000FF;

// The label and title of the window as it shows, and the label it ends
// with, by mode, language and the system's locale (which decides where the
// German transfer texts come from).
struct DisplayTexts {
    CString strLabel;
    CString strTitle;
};
// Template 104, registered with the shell's resources.
void RegisterDisplayDialog();

DisplayTexts DisplayShowTexts(BOOL bDefaultsMode, int nLanguage, int nLcid);
CString DisplayEndText(BOOL bDefaultsMode, int nLanguage, int nLcid);

class CDisplayDlg : public CDialog {
    DECLARE_DYNAMIC(CDisplayDlg)
public:
    explicit CDisplayDlg(CWnd* pParent);
    ~CDisplayDlg() override;

    // Creates the window hidden, owned by the parent given above; the
    // link's reply handler moves its bar from then on.
    BOOL Create();
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // bFromDialog: the dialog the transfer serves is disabled instead of the
    // main view.
    void ShowProgress(int bFromDialog);
    void HideProgress();
    void SetDefaultsMode(int nUnused);
    // Brush, timer and window go; nothing calls it.
    void DestroyDisplay();

    CGradientProgressCtrl m_progress;
    CFontStatic m_label;
    CBrush m_brush;
    CString m_strLabel[3];
    int m_bBlink = 0;
    int m_bFromDialog = 0;
    int m_bDefaultsMode = 0;
    int m_nDefaultsPos = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    // The window disabled while shown, by mode.
    CWnd* BlockedWindow() const;

    afx_msg void OnTimer(UINT_PTR nIDEvent);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnClose();
    DECLARE_MESSAGE_MAP()

private:
    CWnd* m_pOwnerWnd;
    CGradientBarLink m_barLink{m_progress};
};

// The one progress window, created hidden by the main view's interface.
extern CDisplayDlg* g_pDisplayDlg;
// The open device preset slot dialog, or null; its transfers disable it.
extern CDialog* g_pProgramDlg;
