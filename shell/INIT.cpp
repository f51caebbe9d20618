#include "shell/INIT.h"

#include "model/AppGlobals.h"
#include "platform/gui/Resources.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CINIT, CDialog)

namespace {

void RegisterTemplate()
{
    if (AfxFindDialogTemplate(IDD_INIT))
        return;
    auto item = [](LPCTSTR cls, int id, DWORD style, short x, short y, short cx, short cy) {
        DlgItemTemplate t;
        t.strClass = cls;
        t.nID = id;
        t.dwStyle = WS_CHILD | WS_VISIBLE | style;
        t.x = x;
        t.y = y;
        t.cx = cx;
        t.cy = cy;
        return t;
    };
    DlgTemplate dlg;
    dlg.dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    dlg.cx = 195;
    dlg.cy = 74;
    dlg.strFaceName = "Arial";
    dlg.wPointSize = 9;
    dlg.items.push_back(item("STATIC", IDC_INIT_TEXT, SS_CENTER, 0, 30, 195, 8));
    dlg.items.push_back(item("STATIC", IDC_INIT_HEADING, SS_CENTER, 77, 16, 43, 8));
    dlg.items.push_back(item("BUTTON", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 108, 50, 46, 12));
    dlg.items.push_back(item("BUTTON", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 30, 50, 45, 12));
    AfxRegisterDialog(IDD_INIT, dlg);
}

} // namespace

InitTexts InitTextsOf(int nLanguage)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return {"警告!", "   该操作将引起设备重启并恢复到出厂时的状态", "恢复出厂设置", "确定", "取消"};
    if (nLanguage == LANGUAGE_GERMAN)
        return {"Achtung! ", "Dieser Vorgang stellt die Werkseinstellungen wieder her!", "Achtung!", "Anwenden",
                "Abbrechen"};
    return {"Warning! ", "This operation will restore factory settings!", "Warning!", "Apply", "Quit"};
}

CINIT::CINIT(CWnd* pParent) : CDialog(IDD_INIT, pParent)
{
    RegisterTemplate();
}

void CINIT::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_INIT_TEXT, m_stcText);
    DDX_Control(pDX, IDC_INIT_HEADING, m_stcHeading);
    DDX_Control(pDX, IDCANCEL, m_btnCancel);
    DDX_Control(pDX, IDOK, m_btnOk);
}

BOOL CINIT::OnInitDialog()
{
    CDialog::OnInitDialog();
    const InitTexts texts = InitTextsOf(g_nLanguage);
    m_stcHeading.SetWindowText(texts.strHeading);
    m_stcText.SetWindowText(texts.strText);
    SetWindowText(texts.strTitle);
    m_btnOk.SetWindowText(texts.strOk);
    m_btnCancel.SetWindowText(texts.strCancel);
    return TRUE;
}
