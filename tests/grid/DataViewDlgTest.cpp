// The parameter list dialog: titles by language, the empty list after
// initialisation and its look, column dividers that do not move, the fill
// from a parameter set, and pictures of the filled dialog per language.

#include "GridTestKit.h"

#include "grid/DataViewDlg.h"
#include "model/AppGlobals.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "model/MIC_InData.h"
#include "model/Music_InData.h"
#include "platform/gui/Print.h"
#include "platform/gui/ShellServices.h"

namespace {

// Report resources are registered before any dialog is made. TearDown destroys a dialog a test
// left open and removes the file dialog chooser.
class DataViewDlg : public GridTest {
protected:
    void SetUp() override
    {
        GridTest::SetUp();
        RegisterReportResources();
    }
    void TearDown() override
    {
        if (::IsWindow(m_dlg.m_hWnd))
            m_dlg.DestroyWindow();
        AfxSetFileDialogChooser(nullptr);
        GridTest::TearDown();
    }
    void Open(int nLanguage)
    {
        // The language is set before Create, because the titles are chosen when the dialog is
        // created.
        g_nLanguage = nLanguage;
        // ASSERT_TRUE returns only from this helper, so the test goes on after a failed Create.
        ASSERT_TRUE(m_dlg.Create(IDD_DATA_VIEW, nullptr));
    }
    static std::string Text(const CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return std::string(s);
    }
    CDataViewDlg m_dlg;
};

// Language 2 is checked against the Chinese case, since any language but 0 uses case 1. Rows
// expected as "" have no title.
TEST_F(DataViewDlg, TitlesFollowTheLanguageAndGermanShowsChinese)
{
    struct Case {
        int nLanguage;
        const char* caption;
        const char* print;
        const char* exportText;
        const char* col0;
        std::vector<std::pair<int, const char*>> rows;
    } cases[] = {
        {0, "Report", "Print", "Export Excel", "Args",
         {{0, "EQ1 Type"}, {4, ""}, {7, "EQ2 Freq"}, {71, "EQ15Gain"}, {72, "EQ15req"}, {73, "EQ15Q"},
          {147, "EQ30req"}, {152, "EQ31req"}, {155, "HPF_Type"}, {171, "Attach"}, {173, ""}}},
        {1, "参数值显示", "打印", "导出Excel", "参数",
         {{0, "均衡1类型"}, {10, "均衡3类型"}, {13, "均衡3宽度"}, {14, "均衡3Q值"}, {16, "均衡4类型"},
          {71, "均衡15类型"}, {76, "低切类型"}, {84, "相  位"}, {93, "释放时间"}, {95, ""}, {173, ""}}},
    };
    for (int nLanguage : {0, 1, 2}) {
        SCOPED_TRACE(nLanguage);
        const Case& c = cases[nLanguage == 0 ? 0 : 1];
        Open(nLanguage);
        EXPECT_EQ(Text(m_dlg), c.caption);
        EXPECT_EQ(Text(m_dlg.m_btnPrint), c.print);
        EXPECT_EQ(Text(m_dlg.m_btnExport), c.exportText);
        EXPECT_EQ(std::string(m_dlg.m_strColTitle[0]), c.col0);
        // Column 6 is the last titled column: 7 is empty.
        EXPECT_EQ(std::string(m_dlg.m_strColTitle[6]), "CH6");
        EXPECT_TRUE(m_dlg.m_strColTitle[7].IsEmpty());
        for (auto [row, title] : c.rows)
            EXPECT_EQ(std::string(m_dlg.m_strRowTitle[row]), title) << row;
        // Destroyed each round, so the next Open can create the dialog again.
        m_dlg.DestroyWindow();
    }
}

// Before any fill there are no items and no header columns. The style bits and colours still
// apply.
TEST_F(DataViewDlg, TheListStartsEmptyWithItsLookAndExportAndPrintDoNothing)
{
    Open(0);
    CListCtrl& list = m_dlg.m_list;
    EXPECT_EQ(list.GetItemCount(), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetItemCount(), 0);
    EXPECT_EQ(list.GetHeaderCtrl()->GetDlgCtrlID(), 0);
    EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT),
              LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
    EXPECT_EQ(list.GetBkColor(), RGB(247, 247, 255));
    EXPECT_EQ(list.GetTextColor(), RGB(0, 0, 255));
    EXPECT_EQ(list.GetTextBkColor(), RGB(247, 247, 255));

    // Both choosers count their calls; with an empty list neither export nor print may open a
    // dialog.
    int nAsked = 0;
    AfxSetFileDialogChooser([&](BOOL, const CString&, const CString&) {
        ++nAsked;
        return CString();
    });
    AfxSetPrintDialogChooser([&](CPrintDialog&, QPrinter&) {
        ++nAsked;
        return static_cast<INT_PTR>(IDCANCEL);
    });
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DATA_EXPORT, BN_CLICKED), reinterpret_cast<LPARAM>(m_dlg.m_btnExport.m_hWnd));
    m_dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_DATA_PRINT, BN_CLICKED), reinterpret_cast<LPARAM>(m_dlg.m_btnPrint.m_hWnd));
    // The print chooser is removed here because TearDown removes only the file chooser.
    AfxSetPrintDialogChooser(nullptr);
    EXPECT_EQ(nAsked, 0) << "both need a row";
}

TEST_F(DataViewDlg, DraggingAColumnDividerDoesNotResizeTheColumn)
{
    Open(0);
    m_dlg.FillParameterList();
    m_dlg.ShowWindow(SW_SHOW);
    CHeaderCtrl* pHeader = m_dlg.m_list.GetHeaderCtrl();
    ASSERT_TRUE(pHeader);
    CRect item;
    ASSERT_TRUE(pHeader->GetItemRect(0, &item));
    // The grab point is the last pixel of the first header item, halfway down, which is where its
    // divider lies.
    const CPoint divider(item.right - 1, item.Height() / 2);
    QtMousePress(*pHeader, divider);
    QtMouseMove(*pHeader, divider + CPoint(60, 0));
    QtMouseRelease(*pHeader, divider + CPoint(60, 0));
    // After a 60-pixel drag the first column still has its filled width of 110.
    EXPECT_EQ(m_dlg.m_list.GetColumnWidth(0), 110);

    // Both begin-track notifications answer 1, which stops the header from tracking; an item click
    // answers 0 and goes on as usual.
    for (UINT code : {HDN_BEGINTRACKA, HDN_BEGINTRACKW, HDN_ITEMCLICKA}) {
        NMHEADER nm{};
        nm.hdr.hwndFrom = pHeader->m_hWnd;
        nm.hdr.code = code;
        const LRESULT r = m_dlg.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&nm));
        EXPECT_EQ(r, code == HDN_ITEMCLICKA ? 0 : 1) << code;
    }
}

TEST_F(DataViewDlg, TheFillPutsEachSourcesValuesInItsColumnAndTheListRefusesTheRest)
{
    Open(0);
    CKTV_Data data;
    m_dlg.m_pKtvData = &data;
    m_dlg.FillParameterList();
    CListCtrl& list = m_dlg.m_list;
    // The fill makes ten header columns and DATA_ROW_COUNT rows.
    ASSERT_EQ(list.GetHeaderCtrl()->GetItemCount(), 10);
    ASSERT_EQ(list.GetItemCount(), DATA_ROW_COUNT);
    EXPECT_EQ(list.GetColumnWidth(0), 110);
    EXPECT_EQ(list.GetColumnWidth(2), 90);
    EXPECT_EQ(list.GetColumnWidth(3), 80);
    EXPECT_EQ(list.GetItemText(172, 0), "Release");

    CMIC_InData* pMic = data.GetMic(0);
    CKTV_OutData* pOut1 = data.GetOutput(0);
    ASSERT_TRUE(pMic && pOut1 && data.GetMusic(5));
    // The row numbers suggest six rows per band: band n starts at 6n, with type at offset 0, gain
    // at 1 and frequency at 2, so 6*8+2 = 50 is band 8's frequency. Column 1 is the mic, 7 the
    // sixth music input, 8 the effect, 9 the first output. The "" cells are rows that source has
    // no value for.
    struct Case {
        int row, sub;
        CString text;
    } cases[] = {
        {0, 1, pMic->GetBand(0)->GetTypeText()},
        {6 * 8 + 2, 1, pMic->GetBand(8)->GetFreqText()},
        {58, 1, pMic->GetHpf()->GetFamilyText()},
        {64, 1, pMic->GetLpf()->GetSlopeText()},
        {74, 1, pMic->GetLevelText()},
        {68, 7, data.GetMusic(5)->GetGainText()},
        {6 * 6 + 1, 7, data.GetMusic(5)->GetBand(6)->GetGainText()},
        {83, 8, data.GetEffect()->GetGroup1DelayText()},
        {60, 8, ""},
        {68, 9, pOut1->GetGainText()},
        {77, 9, pOut1->GetAttackText()},
        {6 * 5, 9, pOut1->GetBand(5)->GetTypeText()},
        {6 * 6, 9, ""},
        {62, 9, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.GetItemText(c.row, c.sub), c.text) << c.row << "," << c.sub;
    const CFilter* pBand = pMic->GetBand(0);
    // Row 3, offset 3 of band 0, shows the bandwidth for type 0 and the shelf slope for any other
    // type.
    EXPECT_EQ(list.GetItemText(3, 1), pBand->GetType() == 0 ? pBand->GetBandwidthText() : pBand->GetShelfSlopeText());
    // There is no column 10: reading it gives empty text and writing it fails, while column 9
    // takes text.
    EXPECT_TRUE(list.GetItemText(68, 10).IsEmpty()) << "no column for output 2";
    EXPECT_FALSE(list.SetItemText(0, 10, "x"));
    EXPECT_TRUE(list.SetItemText(0, 9, "x"));
}

TEST_F(DataViewDlg, TheFilledDialogRendersInEveryLanguage)
{
    // One data set serves all three languages; each pass writes its own picture.
    CKTV_Data data;
    for (int nLanguage : {0, 1, 2}) {
        Open(nLanguage);
        m_dlg.m_pKtvData = &data;
        m_dlg.FillParameterList();
        m_dlg.ShowWindow(SW_SHOW);
        m_dlg.UpdateWindow();
        const CString png = PictureDir() + "/data-view-" + std::to_string(nLanguage).c_str() + ".png";
        EXPECT_TRUE(m_dlg.RenderToImageFile(png));
        m_dlg.DestroyWindow();
    }
}

} // namespace
