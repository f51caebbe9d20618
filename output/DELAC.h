#pragma once
// The delay-unit selector (dialog 859) of the output page: three buttons,
// ms, cm and inch, that choose the distance panel's unit. The ms choice is
// stored in bit 1 of the system flags; cm and inch both store not-ms, and
// inch lasts while the panel keeps it.

#include "controls/BitButton.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

constexpr UINT IDD_DELAY_UNIT_SELECTOR = 859;
constexpr UINT IDC_UNIT_CM = 2819;
constexpr UINT IDC_UNIT_MS = 2820;
constexpr UINT IDC_UNIT_INCH = 2821;

// Registers template 859.
void RegisterDelayUnitDialog();

class CDELAC : public CDialog {
    DECLARE_DYNAMIC(CDELAC)
public:
    CDELAC();

    // A child of the page, from template 859.
    BOOL Create(CWnd* pParent);
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Unit 1 (ms) sets bit 1 of the system flags, any other clears it; the
    // master setup is marked to be sent.
    void SetMsFlag(int nUnit);
    // The buttons show the stored unit (inch while the panel keeps it and
    // nothing stored says ms), and the unit is posted to the page.
    void SyncFromFlags();
    void SetValueA(int n) { m_nValueA = n; }
    void SetValueB(int n) { m_nValueB = n; }

    CBitButton m_btnMs;
    CBitButton m_btnInch;
    CBitButton m_btnCm;
    CBitmap m_bmpBack;
    int m_nValueA = 0;
    int m_nValueB = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override {}
    void OnCancel() override {}
    // Checks the unit's button alone.
    void ShowUnit(int nUnit);
    void PostUnit(UINT nFrom, int nUnit);
    void Choose(UINT nID, int nFlag, int nUnit);

    afx_msg void OnPaint();
    afx_msg void OnMsButton();
    afx_msg void OnCmButton();
    afx_msg void OnInchButton();
    DECLARE_MESSAGE_MAP()
};
