#pragma once
// The device preset slot dialog (template 170): the unit's six stored
// presets in a grid, loaded into the live state, saved under a new name or
// deleted, in one of three modes. Its action button, a double click, the
// grid's right-click menu and the Delete key act on a row; it stays open
// after each action.

#include "grid/ComboGridCtrl.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"

class CVelmarView;

constexpr UINT IDD_PROGRAM = 170;
constexpr UINT IDC_PROGRAM_GRID = 2724;
constexpr UINT IDC_PROGRAM_ACTION = 2727;

// Posted by the dialog to itself after a double click or an edit.
constexpr UINT UM_PRESET_SLOT_SAVE = 0x590;
constexpr UINT UM_PRESET_SLOT_LOAD = 0x591;
constexpr UINT UM_PRESET_SLOT_DELETE = 0x592;

// The dialog's modes.
constexpr int PROGRAM_MODE_LOAD = 0;
constexpr int PROGRAM_MODE_SAVE = 1;
constexpr int PROGRAM_MODE_DELETE = 2;

class CProgramDlg : public CDialog {
public:
    explicit CProgramDlg(CWnd* pParent = nullptr);

    // A grid cell an action was asked on.
    struct SlotCell {
        int row = 0;
        int col = 0;
    };

    CVelmarView* m_pView = nullptr;
    CButton m_btnCancel;
    CButton m_btnAction;
    int m_nMode = PROGRAM_MODE_LOAD;
    CComboGridCtrl m_grid;
    int m_nSlot = 1;
    CString m_strName;
    SlotCell m_cellSave;
    SlotCell m_cellLoad;
    SlotCell m_cellDelete;

    BOOL OnInitDialog() override;
    void SetupGrid();
    void FillSlots();
    void SetTexts();
    BOOL PreTranslateMessage(MSG* pMsg) override;
    void OnOK() override;

    // The actions on slot m_nSlot.
    void LoadSlot();
    void SaveSlot();
    void DeleteSlot();

    // The program's message boxes (the answer, IDYES or IDNO) and the name
    // entry (TRUE with the name on OK).
    virtual int AskYesNo(const CString& strText, int nCode);
    virtual void ShowRefusal(const CString& strText, int nCode);
    virtual BOOL AskName(int nSlot, CString& strName);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // A data row: 1 to 6.
    BOOL IsSlotRow(int nRow) const;
    // The actions on a data row's slot; nothing for another row. Saving
    // asks for the name first.
    void LoadRow(int nRow);
    void SaveWithNameDialog(int nRow);
    void DeleteRow(int nRow);
    // The row's number and stored name.
    void ShowSlot(int nRow);
    void FitSlotsToGrid();

    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    afx_msg void OnGridDblClick(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg void OnGridDeleteItem(NMHDR* pNMHDR, LRESULT* pResult);
    afx_msg LRESULT OnSlotSave(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSlotLoad(WPARAM wParam, LPARAM lParam);
    afx_msg LRESULT OnSlotDelete(WPARAM wParam, LPARAM lParam);
    afx_msg void OnGridMenuSave();
    afx_msg void OnGridMenuLoad();
    afx_msg void OnGridMenuDelete();
    DECLARE_MESSAGE_MAP()
};

// The texts of the dialog in a language, and the delete question.
struct ProgramDlgTexts {
    CString strTitle, strAction, strNumber, strName, strCancel;
};
ProgramDlgTexts ProgramDlgTextsOf(int nLanguage, int nLcid, int nMode);
CString DeleteSlotQuestion(int nLanguage, int nLcid, int nSlot);

// Registers templates 170 and 666 (with the shell's resources).
void RegisterProgramDialogs();
