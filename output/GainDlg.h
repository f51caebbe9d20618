#pragma once
// The master level strip (dialog 737) of the output page: master level on
// an edit, a hidden spin and a slider, the master mute, and a drop-down of
// the three delay units for the distance panel. It stores nothing but the
// mute: levels and units go to the page as posted messages.

#include "controls/BitButton.h"
#include "controls/BitmapSlider.h"
#include "controls/ComBoxBtn.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

class COutputDlg;

constexpr UINT IDD_MASTER_STRIP = 737;
constexpr UINT IDC_MASTER_LEVEL_EDIT = 2812;
constexpr UINT IDC_MASTER_LEVEL_SPIN = 2814;
constexpr UINT IDC_MASTER_UNIT = 2815;
constexpr UINT IDC_MASTER_SLIDER = 2816;
constexpr UINT IDC_MASTER_MUTE = 2819;

// Master level 0..66: shown as level - 60 dB, 0 as off.
constexpr int MASTER_LEVEL_MAX = 66;

// Registers template 737.
void RegisterMasterStripDialog();

class CGainDlg : public CDialog {
    DECLARE_DYNAMIC(CGainDlg)
public:
    CGainDlg();

    // A child of the page, from template 737.
    BOOL Create(CWnd* pParent);
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The slider's level.
    int GetLevel() const;
    // Spin, slider and edit show the level (kept within 0..66); the mute
    // toggle shows the master's on state.
    void SetLevel(int nLevel);

    void SetBackground(UINT nBitmapID);
    void SetUnitButtonBitmaps(UINT nNormal, UINT nHover);
    void AddUnit(LPCTSTR lpszText);
    void ResetUnits();
    int GetUnitSel() const;
    void SetUnitSel(int nIndex);
    void SetSliderChannel(UINT nChannelID);
    void SetSliderThumb(UINT nThumbID, UINT nActiveID);
    void SetSliderThumbDisabled(UINT nID);
    void SetSliderRange(int nMin, int nMax, BOOL bRedraw);
    void RefreshEditLanguage();

    COutputDlg* m_pPage = nullptr;
    CNumEdit m_editLevel;
    CNumSpin m_spinLevel;
    CBitButton m_btnMute;
    CBitmapSlider m_sliderLevel;
    CComBoxBtn m_btnUnit;
    CBitmap m_bmpBack;
    int m_nLevel = 0;
    int m_bMuted = 0;
    int m_nSpare = 0;
    CRect m_rcToggle;
    // The unit names in a narrow face: the drop-down is as narrow as the strip.
    CFont m_fontUnit;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A child strip: Enter and Esc end nothing.
    void OnOK() override {}
    void OnCancel() override {}
    void PostLevel(UINT nFrom, int nLevel);

    afx_msg void OnPaint();
    afx_msg void OnEditChange();
    afx_msg void OnMuteToggle();
    afx_msg LRESULT OnSliderMoving(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnUnitSelChange(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()
};
