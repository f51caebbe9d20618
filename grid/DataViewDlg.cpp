// The parameter list dialog: template, titles by language, the list's look,
// column dragging refused, and the fill from the parameter set.

#include "grid/DataViewDlg.h"

#include "grid/ListCtrlPrint.h"
#include "model/AppGlobals.h"
#include "model/Effect_Data.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "platform/gui/DlgTemplate.h"

#include <functional>

namespace {

// Rows following the bands, with empty strings as separators between groups.
const char* const kChineseTail[] = {
    "低切类型", "低切频率", "低切斜率", "", "高切类型", "高切频率", "高切斜率", "",     "相  位", "延  时",
    "增益",     "输入左",   "输入右",   "静  音", "",   "限幅电平", "响应时间", "释放时间", "",
};
const char* const kEnglishTail[] = {
    "HPF_Type", "HPF_Freq", "HPF_Oct", "",     "LPF_Type", "LPF_Freq",  "LPF_Oct", "",        "POL",     "Delay",
    "Gain",     "IN L",     "IN R",    "Mute", "",         "Threshold", "Attach",  "Release", "",
};
// Both languages must lay out the same 19 rows.
static_assert(std::size(kChineseTail) == 19 && std::size(kEnglishTail) == 19);

void englishRowTitles(CString* titles)
{
    // Five rows per band (type, gain, frequency, Q, blank) for 31 bands gives 155 rows, followed
    // by the 19 tail rows for 174 in all, so titles must hold at least that many.
    int row = 0;
    for (int n = 1; n <= 31; ++n) {
        const bool bShort = n == 15 || n == 30 || n == 31;
        CString eq;
        eq.Format("EQ%d", n);
        titles[row++] = eq + " Type";
        titles[row++] = bShort ? eq + "Gain" : eq + " Gain";
        titles[row++] = bShort ? eq + "req" : eq + " Freq";
        titles[row++] = bShort ? eq + "Q" : eq + " Q";
        titles[row++] = "";
    }
    for (const char* title : kEnglishTail)
        titles[row++] = title;
}

void chineseRowTitles(CString* titles)
{
    // Fifteen bands of five rows, with band 3 getting an extra width row, give 76 rows; the tail
    // brings this to 95, and any rows up to DATA_ROW_COUNT are left blank.
    int row = 0;
    for (int n = 1; n <= 15; ++n) {
        CString eq;
        eq.Format("均衡%d", n);
        titles[row++] = eq + "类型";
        titles[row++] = eq + "增益";
        titles[row++] = eq + "频率";
        if (n == 3)
            titles[row++] = eq + "宽度";
        titles[row++] = eq + "Q值";
        titles[row++] = "";
    }
    for (const char* title : kChineseTail)
        titles[row++] = title;
    for (; row < DATA_ROW_COUNT; ++row)
        titles[row] = "";
}

// Writing into the list by row (item) and sub-item.
class CListWriter {
public:
    explicit CListWriter(CListCtrl& list) : m_list(list) {}

    void Text(int nRow, int nSub, const CString& text) { m_list.SetItemText(nRow, nSub, text); }

    // Band b on rows 6b to 6b + 5: type, gain, frequency, then bandwidth
    // and Q of a peaking band or the slope of a shelf.
    void Bands(int nSub, int nBands, const std::function<CFilter*(int)>& band)
    {
        // A band the callback returns as null is skipped and its rows stay empty. For example,
        // band 2 writes rows 12 to 15, or 12 to 16 when it has type 0.
        for (int b = 0; b < nBands; ++b) {
            const CFilter* pFilter = band(b);
            if (!pFilter)
                continue;
            const int row = 6 * b;
            Text(row, nSub, pFilter->GetTypeText());
            Text(row + 1, nSub, pFilter->GetGainText());
            Text(row + 2, nSub, pFilter->GetFreqText());
            // Type 0 gets two rows (bandwidth and Q); every other type gets a single shelf-slope
            // row.
            if (pFilter->GetType() == 0) {
                Text(row + 3, nSub, pFilter->GetBandwidthText());
                Text(row + 4, nSub, pFilter->GetQText());
            } else {
                Text(row + 3, nSub, pFilter->GetShelfSlopeText());
            }
        }
    }

    // Family, frequency and (when asked) slope of a crossover filter.
    void Crossover(int nSub, int nFirstRow, const CFilter* pFilter, bool bSlope)
    {
        if (!pFilter)
            return;
        // Writes rows nFirstRow to nFirstRow + 1, plus nFirstRow + 2 when the slope is asked for.
        Text(nFirstRow, nSub, pFilter->GetFamilyText());
        Text(nFirstRow + 1, nSub, pFilter->GetFreqText());
        if (bSlope)
            Text(nFirstRow + 2, nSub, pFilter->GetSlopeText());
    }

private:
    CListCtrl& m_list;
};

// Sub-item columns: 1 is the microphone, 2 plus i is music channel i, 8 is the effect, and 9 plus
// i is output i.
constexpr int SUB_MIC = 1;
constexpr int SUB_MUSIC = 2;
constexpr int SUB_EFFECT = 8;
constexpr int SUB_OUTPUT = 9;
// The high-pass filter fills rows 58 to 60 and the low-pass filter rows 62 to 64.
constexpr int ROW_HPF = 58;
constexpr int ROW_LPF = 62;

} // namespace

BEGIN_MESSAGE_MAP(CDataViewDlg, CDialog)
    ON_BN_CLICKED(IDC_DATA_PRINT, OnPrint)
    ON_COMMAND(IDC_DATA_CLOSE, OnOK)
    ON_BN_CLICKED(IDC_DATA_EXPORT, OnExportExcel)
END_MESSAGE_MAP()

void RegisterReportResources()
{
    // Builds the dialog template in memory; positions and sizes are in dialog units.
    AfxRegisterDialog(IDD_DATA_VIEW, AfxDlgTemplate(DLG_POPUP, 377, 247, "System", 8, "参数值显示").Items({
        {"BUTTON", "打印", IDC_DATA_PRINT, BS_PUSHBUTTON | WS_TABSTOP, 16, 7, 50, 12},
        {"SysListView32", "", IDC_DATA_LIST, LVS_REPORT | WS_BORDER | WS_TABSTOP, 7, 21, 365, 218},
        {"BUTTON", "导出Excel", IDC_DATA_EXPORT, BS_PUSHBUTTON | WS_TABSTOP, 130, 7, 50, 12},
    }));
}

CDataViewDlg::CDataViewDlg(CWnd* pParent) : CDialog(IDD_DATA_VIEW, pParent) {}

void CDataViewDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_DATA_EXPORT, m_btnExport);
    DDX_Control(pDX, IDC_DATA_PRINT, m_btnPrint);
    DDX_Control(pDX, IDC_DATA_LIST, m_list);
}

BOOL CDataViewDlg::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    // The columns keep their widths: dragging a divider is refused.
    const auto* pHdr = reinterpret_cast<const NMHDR*>(lParam);
    // Both the ANSI and the wide notification codes are caught; a result of 1 cancels the drag.
    if (pHdr && (pHdr->code == HDN_BEGINTRACKA || pHdr->code == HDN_BEGINTRACKW)) {
        *pResult = 1;
        return TRUE;
    }
    return CDialog::OnNotify(wParam, lParam, pResult);
}

void CDataViewDlg::BuildTitles()
{
    // A nonzero language selects Chinese.
    const bool bChinese = g_nLanguage != 0;
    m_strPrintLabel = bChinese ? "打印" : "Print";
    m_strExportLabel = bChinese ? "导出Excel" : "Export Excel";
    if (bChinese)
        chineseRowTitles(m_strLangRowTitle);
    else
        englishRowTitles(m_strLangRowTitle);
    m_strColTitle[0] = bChinese ? "参数" : "Args";
    for (int ch = 1; ch <= 6; ++ch)
        m_strColTitle[ch].Format("CH%d", ch);
    SetWindowText(bChinese ? "参数值显示" : "Report");
}

BOOL CDataViewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    BuildTitles();
    m_btnPrint.SetWindowText(m_strPrintLabel);
    m_btnExport.SetWindowText(m_strExportLabel);

    m_list.SetExtendedStyle(m_list.GetExtendedStyle() | LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    m_list.SetBkColor(RGB(247, 247, 255));
    m_list.SetTextColor(RGB(0, 0, 255));
    m_list.SetTextBkColor(RGB(247, 247, 255));

    // The language titles are copied into the titles that FillParameterList inserts.
    for (int row = 0; row < DATA_ROW_COUNT; ++row)
        m_strRowTitle[row] = m_strLangRowTitle[row];
    LoadValues();
    return TRUE;
}

void CDataViewDlg::LoadValues()
{
    UpdateValues();
}

void CDataViewDlg::UpdateValues() {}

void CDataViewDlg::FillParameterList()
{
    // Column widths are 110 for column 0, 90 for columns 1 and 2, and 80 for the rest.
    for (int col = 0; col < 10; ++col)
        m_list.InsertColumn(col, m_strColTitle[col], LVCFMT_CENTER, col == 0 ? 110 : col <= 2 ? 90 : 80);
    // Every row is inserted before any value is written, because SetItemText needs the item to
    // exist.
    for (int row = 0; row < DATA_ROW_COUNT; ++row)
        m_list.InsertItem(row, m_strRowTitle[row]);
    // Without a parameter set, the list shows only its titles.
    if (!m_pKtvData)
        return;

    CListWriter out(m_list);

    m_pMic = m_pKtvData->GetMic(0);
    if (m_pMic) {
        // The lambda reads m_pMic when it is called, so the member must be set before Bands runs.
        out.Bands(SUB_MIC, 9, [this](int b) { return m_pMic->GetBand(b); });
        out.Crossover(SUB_MIC, ROW_HPF, m_pMic->GetHpf(), true);
        out.Crossover(SUB_MIC, ROW_LPF, m_pMic->GetLpf(), true);
        out.Text(68, SUB_MIC, m_pMic->GetGainText());
        out.Text(73, SUB_MIC, m_pMic->GetOnText());
        out.Text(74, SUB_MIC, m_pMic->GetLevelText());
        out.Text(79, SUB_MIC, m_pMic->GetNoiseGateText());
    }

    for (int i = 0; i < 6; ++i) {
        // The member is overwritten for each channel; the lambda below reads the current value.
        m_pMusic = m_pKtvData->GetMusic(i);
        if (!m_pMusic)
            continue;
        const int nSub = SUB_MUSIC + i;
        out.Bands(nSub, 7, [this](int b) { return m_pMusic->GetBand(b); });
        out.Text(68, nSub, m_pMusic->GetGainText());
        out.Text(73, nSub, m_pMusic->GetOnText());
        out.Text(79, nSub, m_pMusic->GetNoiseGateText());
    }

    m_pEffect = m_pKtvData->GetEffect();
    if (m_pEffect) {
        out.Bands(SUB_EFFECT, 3, [this](int b) { return m_pEffect->GetBand(b); });
        out.Crossover(SUB_EFFECT, ROW_HPF, m_pEffect->GetHpf(), false);
        out.Crossover(SUB_EFFECT, ROW_LPF, m_pEffect->GetLpf(), false);
        out.Text(68, SUB_EFFECT, m_pEffect->GetGroup2PercentBText());
        out.Text(82, SUB_EFFECT, m_pEffect->GetGroup1PercentBText());
        out.Text(83, SUB_EFFECT, m_pEffect->GetGroup1DelayText());
        out.Text(84, SUB_EFFECT, m_pEffect->GetGroup1PanText());
        out.Text(85, SUB_EFFECT, m_pEffect->GetGroup1PercentAText());
        out.Text(86, SUB_EFFECT, m_pEffect->GetGroup1ValueText());
        out.Text(88, SUB_EFFECT, m_pEffect->GetGroup2PercentAText());
        out.Text(89, SUB_EFFECT, m_pEffect->GetGroup2TimeText());
        out.Text(90, SUB_EFFECT, m_pEffect->GetGroup2DelayText());
        out.Text(91, SUB_EFFECT, m_pEffect->GetGroup2ValueText());
    }

    for (int i = 0; i < 8; ++i) {
        m_pOutput = m_pKtvData->GetOutput(i);
        if (!m_pOutput)
            continue;
        const int nSub = SUB_OUTPUT + i;
        // Only the sixth output also fills rows 55 and 56 and its low-pass filter.
        const bool bOutput6 = i == 5;
        // The first two outputs have six bands; the others have three.
        out.Bands(nSub, i < 2 ? 6 : 3, [this](int b) { return m_pOutput->GetBand(b); });
        if (bOutput6) {
            out.Text(55, nSub, m_pOutput->GetBlankText1());
            out.Text(56, nSub, m_pOutput->GetBlankText2());
            out.Crossover(nSub, ROW_LPF, m_pOutput->GetLpf(), true);
        }
        out.Crossover(nSub, ROW_HPF, m_pOutput->GetHpf(), true);
        out.Text(66, nSub, m_pOutput->GetPolarityText());
        out.Text(67, nSub, m_pOutput->GetDelayText());
        out.Text(68, nSub, m_pOutput->GetGainText());
        out.Text(70, nSub, m_pOutput->GetInputLeftText());
        out.Text(71, nSub, m_pOutput->GetInputRightText());
        out.Text(72, nSub, m_pOutput->GetInput3Text());
        out.Text(73, nSub, m_pOutput->GetOnText());
        out.Text(76, nSub, m_pOutput->GetThresholdText());
        out.Text(77, nSub, m_pOutput->GetAttackText());
        out.Text(78, nSub, m_pOutput->GetReleaseText());
    }
}

void CDataViewDlg::OnPrint()
{
    CListCtrlPrint print;
    print.m_strHeader = "This is the report of the file\r\nMultiline!\r\n";
    print.m_strFooter = "Just a huar for the footers\r\neventually multiline too ..";
    print.m_strPageFormat = "Page %d of %d";
    // The printer reads its rows and columns from this list.
    print.m_pList = &m_list;
    print.DoPrint();
}

void CDataViewDlg::OnExportExcel()
{
    // Export runs only in work modes 1 and 2; in any other mode the button does nothing.
    if (g_nWorkMode == 1 || g_nWorkMode == 2)
        ExportToExcel(&m_list, "Rintu");
}
