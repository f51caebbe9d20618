/*
 * Builds two modal choice dialogs from in-code templates and keeps the user's radio choice in an
 * int member of each. RegisterPairLinkDialogs registers the templates under IDD_ALL_LINK and
 * IDD_CH_LINK, so it has to run before either dialog is created from its id. On init the
 * copy-direction dialog relabels itself by g_nLanguage, and the channel dialog by the m_nPair its
 * opener set. Radio clicks read the buttons back at once, so the member follows the checked button
 * while the dialog is open.
 */
#include "input/PairLinkDlgs.h"

#include "model/AppGlobals.h"
#include "platform/gui/DlgTemplate.h"

IMPLEMENT_DYNAMIC(CAll_Link_Dlg, CDialog)
IMPLEMENT_DYNAMIC(CCH_Link_Dlg, CDialog)

BEGIN_MESSAGE_MAP(CAll_Link_Dlg, CDialog)
    ON_BN_CLICKED(IDC_COPY_RIGHT_TO_LEFT, OnCopyRightToLeft)
    ON_BN_CLICKED(IDC_COPY_LEFT_TO_RIGHT, OnCopyLeftToRight)
END_MESSAGE_MAP()

CAll_Link_Dlg::CAll_Link_Dlg(CWnd* pParent) : CDialog(IDD_ALL_LINK, pParent) {}

void CAll_Link_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // DDX_Control subclasses the template's controls into these members, so the SetText and
    // SetWindowText calls in OnInitDialog work on live windows.
    DDX_Control(pDX, IDOK, m_btnOK);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDC_ALL_LINK_PROMPT, m_prompt);
    DDX_Control(pDX, IDC_COPY_RIGHT_TO_LEFT, m_radioFirst);
    DDX_Control(pDX, IDC_COPY_LEFT_TO_RIGHT, m_radioSecond);
    // DDX_Radio counts the radios from this id up to the next WS_GROUP control, so the template's
    // order and group styles fix the 0/1 meaning of m_nCopyDirection.
    DDX_Radio(pDX, IDC_COPY_RIGHT_TO_LEFT, m_nCopyDirection);
}

BOOL CAll_Link_Dlg::OnInitDialog()
{
    // The base runs the first data exchange, which attaches the members used below; calling it
    // later would leave them without windows.
    CDialog::OnInitDialog();
    // Only language 1 replaces all five texts. Every other language keeps the template's English
    // and changes only the caption, from "L/R Link" to "Message!".
    if (g_nLanguage == 1) {
        m_prompt.SetText("联调前需要同步左右通道的数据,\n请选择同步方式");
        m_radioFirst.SetWindowText("从左复制到右");
        m_radioSecond.SetWindowText("从右复制到左");
        m_btnOK.SetWindowText("确定");
        m_btnCancel.SetWindowText("取消");
        SetWindowText("提示");
    } else {
        SetWindowText("Message!");
    }
    return TRUE;
}

void CAll_Link_Dlg::OnCopyRightToLeft()
{
    // Both radios do the same thing: copy the checked button into m_nCopyDirection. OK also reads
    // it back before the dialog closes.
    UpdateData(TRUE);
}

void CAll_Link_Dlg::OnCopyLeftToRight()
{
    UpdateData(TRUE);
}

BEGIN_MESSAGE_MAP(CCH_Link_Dlg, CDialog)
    ON_BN_CLICKED(IDC_FIRST_CHANNEL, OnFirstChannel)
    ON_BN_CLICKED(IDC_SECOND_CHANNEL, OnSecondChannel)
END_MESSAGE_MAP()

CCH_Link_Dlg::CCH_Link_Dlg(CWnd* pParent) : CDialog(IDD_CH_LINK, pParent) {}

void CCH_Link_Dlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    // IDC_FIRST_CHANNEL opens the group, so it gives 0 and the radio after it gives 1.
    DDX_Radio(pDX, IDC_FIRST_CHANNEL, m_nChoice);
}

BOOL CCH_Link_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The same texts in every language; the trailing blanks are the unit's.
    static const struct {
        LPCTSTR first, second, caption;
    } pairs[] = {
        {"CH1 be applied?", "CH2 be applied? ", "Linking of CH1 and CH2 channel"},
        {"CH3 be applied? ", "CH4 be applied? ", "Linking of CH3 and CH4 channel"},
        {"CH5 be applied? ", "CH6 be applied? ", "Linking of CH5 and CH6 channel"},
    };
    // For example, m_nPair 1 labels the radios "CH3 be applied? " and "CH4 be applied? ". A value
    // outside 0..2 leaves the template's blank radios and its "Link" caption.
    if (m_nPair >= 0 && m_nPair < 3) {
        SetDlgItemText(IDC_FIRST_CHANNEL, pairs[m_nPair].first);
        SetDlgItemText(IDC_SECOND_CHANNEL, pairs[m_nPair].second);
        SetWindowText(pairs[m_nPair].caption);
    }
    return TRUE;
}

void CCH_Link_Dlg::OnFirstChannel()
{
    UpdateData(TRUE);
}

void CCH_Link_Dlg::OnSecondChannel()
{
    UpdateData(TRUE);
}

void RegisterPairLinkDialogs()
{
    // WS_GROUP is added only to each dialog's first radio, which starts the group that DDX_Radio
    // and the arrow keys move through.
    constexpr DWORD RADIO = BS_AUTORADIOBUTTON | WS_TABSTOP;
    AfxRegisterDialog(IDD_ALL_LINK, AfxDlgTemplate(DLG_POPUP, 183, 78, "Arial", 9, "L/R Link").Items({
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 37, 56, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 101, 56, 50, 14},
        {"BUTTON", "Copy from right to left ", IDC_COPY_RIGHT_TO_LEFT, RADIO | WS_GROUP, 58, 25, 91, 10},
        {"BUTTON", "Copy from left to right", IDC_COPY_LEFT_TO_RIGHT, RADIO, 58, 39, 91, 10},
        {"STATIC", "Need to synchronize the data transfer, \nplease select sync mode", IDC_ALL_LINK_PROMPT,
         SS_CENTER, 8, 5, 170, 16},
    }));
    AfxRegisterDialog(IDD_CH_LINK, AfxDlgTemplate(DLG_POPUP, 166, 96, "Arial", 9, "Link").Items({
        {"BUTTON", "OK", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 56, 79, 50, 14},
        {"BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 112, 79, 50, 14},
        {"BUTTON", "", IDC_FIRST_CHANNEL, RADIO | WS_GROUP, 6, 33, 101, 8},
        {"BUTTON", "", IDC_SECOND_CHANNEL, RADIO, 6, 49, 97, 8},
        {"STATIC", "Which channel data should be applied? ", IDC_STATIC, SS_LEFT, 6, 11, 150, 14},
    }));
}
