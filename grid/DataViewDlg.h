#pragma once
// The parameter list: the whole parameter set as a table of texts, one row
// per parameter and one column per channel, with commands to print the
// table and to export it to an Excel workbook. Its initialisation prepares
// the titles and leaves the list empty; FillParameterList fills it.

#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/ListView.h"

class CVelmarView;
class CKTV_Data;
class CEffect_Data;
class CMIC_InData;
class CMusic_InData;
class CKTV_OutData;

constexpr UINT IDD_DATA_VIEW = 102;
constexpr UINT IDC_DATA_PRINT = 1366;
constexpr UINT IDC_DATA_LIST = 1367;
constexpr UINT IDC_DATA_CLOSE = 1368;
constexpr UINT IDC_DATA_EXPORT = 1369;

constexpr int DATA_ROW_COUNT = 174;
constexpr int DATA_COL_TITLES = 12;

class CDataViewDlg : public CDialog {
public:
    explicit CDataViewDlg(CWnd* pParent = nullptr);

    CVelmarView* m_pView = nullptr;
    CButton m_btnExport;
    CButton m_btnPrint;
    CListCtrl m_list;
    CString m_strRowTitle[DATA_ROW_COUNT];
    CKTV_Data* m_pKtvData = nullptr;
    CEffect_Data* m_pEffect = nullptr;
    CMIC_InData* m_pMic = nullptr;
    CMusic_InData* m_pMusic = nullptr;
    CKTV_OutData* m_pOutput = nullptr;
    CString m_strPrintLabel;
    CString m_strExportLabel;
    CString m_strLangRowTitle[DATA_ROW_COUNT];
    CString m_strColTitle[DATA_COL_TITLES];

    BOOL OnInitDialog() override;
    void LoadValues();
    void UpdateValues();
    // The list's columns, rows and cell texts from m_pKtvData. The value
    // rows (six per band, filters from row 58) do not line up with the
    // titles, and sub-items past the tenth column are refused by the list.
    void FillParameterList();

    // Excel export (the export button).
    void ExportToExcel(CListCtrl* pList, const CString& strSheet);
    CString GetExcelDriverName();
    BOOL AskExportFileName(CString& strFileName);
    BOOL CreateFolderPath(const CString& strPath, BOOL bFileName);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    afx_msg void OnPrint();
    afx_msg void OnExportExcel();
    DECLARE_MESSAGE_MAP()

private:
    // Captions and row and column titles of the current language.
    void BuildTitles();
};

// Registers the parameter list's dialog template.
void RegisterReportResources();
