#pragma once
// The Hi-Level mixing dialog (dialog 1039), opened from the main view's
// settings menu: whether the unit mixes the Hi-Level inputs into another
// selected source, with the signal threshold, the attenuation of the main
// source and the release time (input-setup bytes 4 to 7, sent at once as
// system item 2), and the unit's noise threshold (master-setup byte 3,
// marked for the pending scan). The switch is mirrored on the view's Hi-Level
// mixing button. An unchanged value sends nothing.

#include "controls/BitButton.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "pages/NumericField.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

class IInputView;

constexpr UINT IDD_HILEVEL_MIXING = 1039;
constexpr UINT IDC_HILEVEL_SWITCH = 2857;

// The four values in dialog order: threshold, attenuation, release, noise
// threshold.
constexpr int NOISE_VALUES = 4;
struct NoiseValueInfo {
    UINT nEdit;
    UINT nSpin;
    bool bMasterSetup;  // else the input setup
    int nByte;
    int nFontPx;
    NumericField field;
};
extern const NoiseValueInfo NOISE_VALUE_TABLE[NOISE_VALUES];

// Where the dialog's controls and labels lie, in dialog units of its font
// (Arial 7): rows top to bottom, the switch's first.
constexpr int NOISE_DLG_CX = 192;
constexpr int NOISE_DLG_CY = 166;
constexpr int NOISE_ROW_Y[1 + NOISE_VALUES] = {16, 44, 72, 100, 128};
constexpr int NOISE_SWITCH_X = 140;
constexpr int NOISE_SWITCH_CY = 18;
constexpr int NOISE_EDIT_X = 112;
constexpr int NOISE_EDIT_CX = 68;
constexpr int NOISE_EDIT_CY = 16;
constexpr int NOISE_LABEL_X = 13;

class CInputNoise : public CDialog {
    DECLARE_DYNAMIC(CInputNoise)
public:
    explicit CInputNoise(CWnd* pParent = nullptr);
    ~CInputNoise() override;

    // The threshold, attenuation and release bytes in their controls.
    void ShowValues();
    void ShowMixingButton(BOOL bOn);

    IInputView* m_pView = nullptr;
    CNumEdit m_edit[NOISE_VALUES];
    CNumSpin m_spin[NOISE_VALUES];
    CBitButton m_btnMixing;
    // Chinese, English, German.
    CBitmap m_bmpBack[3];
    BOOL m_bMixingOn;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Value i shown in its edit and spin, held to its range.
    void ShowValue(int i);
    BYTE& ByteOf(int i) const;

    afx_msg void OnMixingSwitch();
    afx_msg void OnValueCommand(UINT nID);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

    CFont m_fontValue;
    CFont m_fontSmall;
};
