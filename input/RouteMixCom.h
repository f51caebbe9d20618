#pragma once
// One output's column of the input-mix page (dialog 1015): the mix level
// 0..100 of each of the twelve sources into the output, a numeric edit and a
// horizontal slider per row, with a hidden spin that steps the edit on Up
// and Down. A level the user changed goes at once into the output, and into
// the right output of a linked pair when this is the left one; the page
// hears of it by posted messages.

#include "controls/BitmapSlider.h"
#include "controls/NumEdit.h"
#include "controls/NumSpin.h"
#include "model/AppMessages.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/Gdi.h"

#include <memory>

class CKTV_OutData;
class CMixInPutCom;

constexpr UINT IDD_MIX_LEVEL_PANEL = 1015;
constexpr int MIX_ROWS = 12;

// Panel to page, posted: wParam MixCellParam(output, row 1..12), lParam the
// level 0..100.
constexpr UINT UM_MIX_CELL_EDITED = 0x235E;
// Panel to page, posted: wParam the panel's output, lParam 0.
constexpr UINT UM_MIX_PANEL_FOCUS = 0x235F;

// The sources in row order: controls, the output's mix level, and the
// source's name per language (the rows' tooltips and the page's names).
struct MixRowInfo {
    UINT nEdit;
    UINT nSlider;
    UINT nSpin;
    void (CKTV_OutData::*set)(BYTE);
    BYTE (CKTV_OutData::*get)() const;
    LPCTSTR lpszChinese;
    LPCTSTR lpszEnglish;
    LPCTSTR lpszGerman;
};
// Index = row - 1.
extern const MixRowInfo MIX_ROW_TABLE[MIX_ROWS];
// The row (1..12) of a control id of that kind, 0 for another id.
int MixRowOfEdit(UINT nID);
int MixRowOfSlider(UINT nID);
int MixRowOfSpin(UINT nID);
// The rows of an input source (input-setup byte 0): 0 optical 9 and 10,
// 1 Hi-Level 1..6, 2 Bluetooth 11 and 12, 3 AUX1 7 and 8; none for others.
bool IsMixRowOfSource(int nRow, int nSource);
// The name of a row in a language (g_nLanguage numbering).
LPCTSTR MixRowName(int nRow, int nLanguage);

class CRouteMixCom : public CDialog {
    DECLARE_DYNAMIC(CRouteMixCom)
public:
    CRouteMixCom();
    ~CRouteMixCom() override;

    // Set-up once the window exists and the owner, the output and its
    // channel object are set: tooltips, slider art (the source's rows lit),
    // ranges and value types, then the levels.
    void InitPanel();
    // The output's twelve levels in the edits, spins and sliders; a level
    // outside 0..100 (from the unit) shows at the nearest end.
    void LoadValues();
    // The sliders draw nothing until given their art again.
    void ReleaseBitmaps();
    // What row r (1..12) shows: the edit's text and the slider's position.
    CString GetRowText(int nRow) const;
    int GetRowPos(int nRow) const;

    CMixInPutCom* m_pOwner = nullptr;
    // Output and row of the latest report.
    MixCell m_cell{0, 0};
    int m_nOutput = 0;
    CKTV_OutData* m_pOutData = nullptr;
    CNumSpin m_spin[MIX_ROWS];
    CBitmapSlider m_slider[MIX_ROWS];
    CNumEdit m_edit[MIX_ROWS];
    // Made anew with the window each run.
    std::unique_ptr<CToolTipCtrl> m_pTooltip;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // The column takes no focus when it is made: the page opens with no
    // field highlighted.
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // A column of the page: Enter and Esc close nothing.
    void OnOK() override {}
    void OnCancel() override {}

    // Row r (1..12) shows the level in all three controls.
    void ShowLevel(int nRow, int nLevel);
    // Writes a level that differs from the one the output holds into the
    // output and its linked right partner; TRUE when it wrote, and the cell
    // then names the row.
    BOOL WriteLevel(int nRow, int nLevel);
    void PostCellEdited(int nLevel);
    void PostPanelFocus();
    CBitmap& BackgroundOf(int nSource);

    afx_msg void OnEditCommand(UINT nID);
    afx_msg void OnSpinCommand(UINT nID);
    afx_msg LRESULT OnSliderMoved(WPARAM wParam, LPARAM lParam);
    afx_msg void OnPaint();
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // By input source 0..3; the last one for the sources without rows.
    CBitmap m_bmpBack[5];
    CFont m_fontValue;
};
