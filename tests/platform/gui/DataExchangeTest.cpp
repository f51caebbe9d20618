// Data exchange of numbers: read as the framework reads them; a text that is
// no number shows the framework's box, gives the edit the focus and fails
// the exchange without touching the member.

#include "GuiTestSupport.h"

#include "platform/gui/App.h"
#include "platform/gui/Controls.h"
#include "platform/gui/Dialog.h"
#include "platform/gui/DlgTemplate.h"
#include "support/MessageBoxRecorder.h"

#include <string>

namespace {

constexpr UINT IDD_NUMBERS = 980;
constexpr int IDC_INT = 1001;
constexpr int IDC_UINT = 1002;
constexpr int IDC_REAL = 1003;
constexpr int IDC_NAME = 1004;


class CNumbersDlg : public CDialog {
public:
    CNumbersDlg() : CDialog(IDD_NUMBERS) {}
    // Every member starts at a value that no case writes, so a member that a failed exchange left
    // alone is easy to spot; the second test resets these same values before each case.
    int m_nInt = -99;
    UINT m_nUint = 99;
    double m_dReal = -9.5;
    CString m_strName = "unread";
    // The fields are exchanged in this order, so a failure in one field stops the later fields
    // from being read; m_strName, read last, shows whether the exchange stopped early.
    void DoDataExchange(CDataExchange* pDX) override
    {
        DDX_Text(pDX, IDC_INT, m_nInt);
        DDX_Text(pDX, IDC_UINT, m_nUint);
        DDX_Text(pDX, IDC_REAL, m_dReal);
        DDX_Text(pDX, IDC_NAME, m_strName);
    }
};

class DataExchange : public GuiTest {
protected:
    void SetUp() override
    {
        GuiTest::SetUp();
        AfxRegisterDialog(IDD_NUMBERS, AfxDlgTemplate(DLG_POPUP, 160, 80, "Arial", 8, "Numbers").Items({
            {"EDIT", "", IDC_INT, WS_BORDER | WS_TABSTOP, 4, 4, 60, 12},
            {"EDIT", "", IDC_UINT, WS_BORDER | WS_TABSTOP, 4, 20, 60, 12},
            {"EDIT", "", IDC_REAL, WS_BORDER | WS_TABSTOP, 4, 36, 60, 12},
            {"EDIT", "", IDC_NAME, WS_BORDER | WS_TABSTOP, 4, 52, 60, 12},
        }));
        // ASSERT_TRUE here ends the test early if the dialog cannot be created from the template
        // registered just above.
        ASSERT_TRUE(dlg.Create(IDD_NUMBERS, nullptr));
    }
    void TearDown() override
    {
        dlg.DestroyWindow();
        GuiTest::TearDown();
    }
    // The name edit always gets "read", so after a successful exchange m_strName changes from
    // "unread" to "read".
    void Fill(const char* nInt, const char* nUint, const char* dReal)
    {
        dlg.SetDlgItemText(IDC_INT, nInt);
        dlg.SetDlgItemText(IDC_UINT, nUint);
        dlg.SetDlgItemText(IDC_REAL, dReal);
        dlg.SetDlgItemText(IDC_NAME, "read");
    }
    // Declared before dlg, so the recorder is constructed before the dialog and destroyed after
    // it; m_boxes, m_types and m_codes hold each box's text, style and help number.
    CMessageBoxRecorder app{"exchange"};
    CNumbersDlg dlg;
};

TEST_F(DataExchange, NumbersAreReadAsTheFrameworkReadsThem)
{
    // The rows cover plain values, whitespace and signs around the number, an exponent, and eleven
    // digits, which the test expects to come out as INT_MAX and UINT_MAX.
    struct Case {
        const char *nInt, *nUint, *dReal;
        int nIntValue;
        UINT nUintValue;
        double dValue;
    } cases[] = {
        {"42", "7", "2.5", 42, 7, 2.5},
        {" -7\t", " +3 ", " .5 ", -7, 3, 0.5},
        {"0", "0", "1e3", 0, 0, 1000.0},
        {"99999999999", "99999999999", "-0.25", INT_MAX, UINT_MAX, -0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nInt);
        Fill(c.nInt, c.nUint, c.dReal);
        ASSERT_TRUE(dlg.UpdateData(TRUE));
        EXPECT_EQ(dlg.m_nInt, c.nIntValue);
        EXPECT_EQ(dlg.m_nUint, c.nUintValue);
        EXPECT_EQ(dlg.m_dReal, c.dValue);
        EXPECT_EQ(dlg.m_strName, "read");
    }
    EXPECT_TRUE(app.m_boxes.empty());

    // Only m_nInt and m_dReal are changed; UpdateData(FALSE) writes every member into its edit, so
    // -12 comes back as "-12" and 0.125 as "0.125".
    dlg.m_nInt = -12;
    dlg.m_dReal = 0.125;
    ASSERT_TRUE(dlg.UpdateData(FALSE));
    CString text;
    dlg.GetDlgItemText(IDC_INT, text);
    EXPECT_EQ(text, "-12");
    dlg.GetDlgItemText(IDC_REAL, text);
    EXPECT_EQ(text, "0.125");
}

TEST_F(DataExchange, TextThatIsNoNumberShowsTheBoxAndFailsTheExchange)
{
    // nFailing is the edit expected to fail. The rows that fail on IDC_UINT or IDC_REAL put "5" in
    // the int edit, so m_nInt has already been read when the failure comes. "-0" and "1,5" are
    // expected to be rejected.
    struct Case {
        const char *nInt, *nUint, *dReal;
        int nFailing;
        const char* box;
        UINT nIDHelp;
    } cases[] = {
        {"", "1", "1", IDC_INT, "Please enter an integer.", AFX_IDP_PARSE_INT},
        {"abc", "1", "1", IDC_INT, "Please enter an integer.", AFX_IDP_PARSE_INT},
        {"12abc", "1", "1", IDC_INT, "Please enter an integer.", AFX_IDP_PARSE_INT},
        {"1 2", "1", "1", IDC_INT, "Please enter an integer.", AFX_IDP_PARSE_INT},
        {"-0", "1", "1", IDC_INT, "Please enter an integer.", AFX_IDP_PARSE_INT},
        {"5", "-1", "1", IDC_UINT, "Please enter a positive integer.", AFX_IDP_PARSE_UINT},
        {"5", "1", "1,5", IDC_REAL, "Please enter a number.", AFX_IDP_PARSE_REAL},
        {"5", "1", "x", IDC_REAL, "Please enter a number.", AFX_IDP_PARSE_REAL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.nInt) + "|" + c.nUint + "|" + c.dReal);
        // The members are reset for each case, because an earlier case may have stored 5 in m_nInt
        // before it failed.
        dlg.m_nInt = -99;
        dlg.m_nUint = 99;
        dlg.m_dReal = -9.5;
        dlg.m_strName = "unread";
        // Clearing the recorder makes the count of one below refer to this case only.
        app.Clear();
        Fill(c.nInt, c.nUint, c.dReal);
        EXPECT_FALSE(dlg.UpdateData(TRUE));
        ASSERT_EQ(app.m_boxes.size(), 1u);
        EXPECT_EQ(app.m_boxes[0], c.box);
        EXPECT_EQ(app.m_types[0], static_cast<UINT>(MB_OK));
        EXPECT_EQ(app.m_codes[0], c.nIDHelp) << "the program's box hook sees the framework's string number";
        // For the row {"5", "-1", "1"}, the int is read as 5 and then the uint fails, so 5 is
        // expected; when the int itself fails, it keeps -99.
        EXPECT_EQ(dlg.m_nInt, c.nFailing == IDC_INT ? -99 : 5) << "the failing field keeps its value";
        // In every row the real is either the failing field or comes after it, so it always keeps
        // -9.5.
        EXPECT_EQ(dlg.m_dReal, -9.5);
        EXPECT_EQ(dlg.m_strName, "unread") << "the exchange stops at the failure";
        CWnd* pFailing = dlg.GetDlgItem(c.nFailing);
        EXPECT_EQ(CWnd::GetFocus(), pFailing);
        CString text;
        pFailing->GetWindowText(text);
        // EM_GETSEL packs the selection start into the low word and the end into the high word;
        // MAKELONG(0, length) means the whole text is selected.
        EXPECT_EQ(pFailing->SendMessage(EM_GETSEL), MAKELONG(0, text.GetLength()))
            << "its text selected";
    }
}

TEST_F(DataExchange, OkWithANumberFieldThatDoesNotParseKeepsTheDialogOpen)
{
    dlg.ShowWindow(SW_SHOW);
    Fill("seven", "1", "1");
    // The first IDOK, with "seven" in the int edit, should leave the dialog visible after one box;
    // the second IDOK, after the text is corrected, ends the dialog and stores 7.
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_TRUE(dlg.IsWindowVisible()) << "not ended";
    EXPECT_EQ(app.m_boxes.size(), 1u);
    Fill("7", "1", "1");
    dlg.SendMessage(WM_COMMAND, IDOK);
    EXPECT_FALSE(dlg.IsWindowVisible()) << "ended";
    EXPECT_EQ(dlg.m_nInt, 7);
}

} // namespace
