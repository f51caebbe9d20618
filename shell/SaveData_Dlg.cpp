#include "shell/SaveData_Dlg.h"

#include "model/AppGlobals.h"
#include "platform/gui/Resources.h"
#include "shell/Globals.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CSaveData_Dlg, CDialog)

BEGIN_MESSAGE_MAP(CSaveData_Dlg, CDialog)
    ON_BN_CLICKED(IDC_SAVE_DATA_NO, OnNo)
END_MESSAGE_MAP()

namespace {

void RegisterTemplate()
{
    if (AfxFindDialogTemplate(IDD_SAVE_DATA))
        return;
    auto item = [](LPCTSTR cls, LPCTSTR text, int id, DWORD style, short x, short y, short cx, short cy) {
        DlgItemTemplate t;
        t.strClass = cls;
        t.strText = text;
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
    dlg.cx = 183;
    dlg.cy = 78;
    dlg.strCaption = "Velmar-Exiting Application";
    dlg.strFaceName = "Arial";
    dlg.wPointSize = 9;
    dlg.items.push_back(item("BUTTON", "YES", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 9, 56, 50, 14));
    dlg.items.push_back(item("BUTTON", "NO", IDC_SAVE_DATA_NO, BS_PUSHBUTTON | WS_TABSTOP, 67, 56, 50, 14));
    dlg.items.push_back(item("BUTTON", "Cancel", IDCANCEL, BS_PUSHBUTTON | WS_TABSTOP, 125, 56, 50, 14));
    dlg.items.push_back(item("STATIC", "", IDC_SAVE_DATA_PROMPT, SS_CENTER, 1, 30, 180, 16));
    AfxRegisterDialog(IDD_SAVE_DATA, dlg);
}

}  // namespace

SaveDataTexts SaveDataTextsOf(int nLanguage, int nLcid)
{
    if (nLanguage == LANGUAGE_CHINESE)
        return {"是", "否", "取消", "是否保存当前场景文件?", g_strCaptionInfoZh};
    if (nLanguage == LANGUAGE_GERMAN) {
        CString strPrompt = "Möchten Sie das Sound Setup speichern?";
        if (nLcid == static_cast<int>(LCID_GERMAN))
            AfxLoadString(IDS_SAVE_PROMPT_DE, strPrompt, static_cast<LANGID>(LCID_GERMAN));
        else if (nLcid == static_cast<int>(LCID_CHINESE_PRC))
            strPrompt = "Māchten Sie das Sound Setup speichern?";
        return {"Ja", "Nein", "Abbrechen", strPrompt, g_strCaptionInfoDe};
    }
    return {"YES", "NO", "Cancel", "Do you want to save the Sound Setup?", g_strCaptionInfoEn};
}

CSaveData_Dlg::CSaveData_Dlg(CWnd* pParent) : CDialog(IDD_SAVE_DATA, pParent)
{
    RegisterTemplate();
}

BOOL CSaveData_Dlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    const SaveDataTexts texts = SaveDataTextsOf(g_nLanguage, g_nSystemLcid);
    SetDlgItemText(IDOK, texts.strYes);
    SetDlgItemText(IDC_SAVE_DATA_NO, texts.strNo);
    SetDlgItemText(IDCANCEL, texts.strCancel);
    SetDlgItemText(IDC_SAVE_DATA_PROMPT, texts.strPrompt);
    SetWindowText(texts.strCaption);
    m_nResult = 1;
    return TRUE;
}

void CSaveData_Dlg::OnOK()
{
    m_nResult = IDYES;
    EndDialog(IDOK);
}

void CSaveData_Dlg::OnNo()
{
    m_nResult = IDNO;
    EndDialog(IDCANCEL);
}

void CSaveData_Dlg::OnCancel()
{
    m_nResult = IDCANCEL;
    EndDialog(IDCANCEL);
}
