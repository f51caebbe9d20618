/*
 * Builds the Help dialog at run time. RegisterVersionDialog registers a painted picture and the
 * dialog template, and CVersionDlg binds the template's controls and fills them from the
 * language's texts and the unit's version. Registration has to come before the dialog opens,
 * because the constructor names template IDD_VERSION and OnInitDialog loads the picture by its id.
 * Of the two buttons, Quit ends the dialog with IDOK, and the hidden Help button's handler does
 * nothing.
 */
#include "shell/VersionDlg.h"

#include "controls/DialogBackground.h"
#include "controls/SkinPainters.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/ValueTables.h"
#include "platform/gui/Dc.h"
#include "platform/gui/DlgTemplate.h"
#include "shell/Globals.h"
#include "shell/Language.h"

IMPLEMENT_DYNAMIC(CVersionDlg, CDialog)

BEGIN_MESSAGE_MAP(CVersionDlg, CDialog)
    ON_BN_CLICKED(IDC_VERSION_QUIT, OnUpgrade)
    ON_BN_CLICKED(IDC_VERSION_HELP, OnQuit)
    ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

namespace {

// The picture's size: its 73 x 61 dialog units in the template's font.
constexpr int PICTURE_CX = 128;
constexpr int PICTURE_CY = 107;

// The top bar's look on a tile: the level-bar mark, the name and its tag.
void PaintPicture(CDC& dc, int cx, int cy)
{
    using namespace skin;
    dc.FillSolidRect(0, 0, cx, cy, DIALOG_BACK_COLOR);
    RoundBox(dc, 1.5, 1.5, cx - 3.0, cy - 3.0,
             BoxStyle{CLR_STRIP_TOP, CLR_BODY_BOTTOM, CLR_FACE_BORDER, 1.0, 8.0, 40});
    const double barsBottom = cy * 0.54;
    const double heights[5] = {0.45, 0.8, 0.6, 1.0, 0.7};
    const double barCx = 8.0;
    const double gap = 5.0;
    // The five bars and four gaps take 5*8 + 4*5 = 60 units, so on the 128-wide tile the first bar
    // starts at (128 - 60) / 2 = 34.
    const double left = (cx - (5 * barCx + 4 * gap)) / 2.0;
    Glow(dc, cx / 2.0, barsBottom - 20, 40, CLR_ACCENT, 60);
    for (int i = 0; i < 5; ++i) {
        // A full bar is 40 units high, so the bars run from 18 units (0.45) to 40.
        const double h = 40.0 * heights[i];
        // The mix factor is 0 for the shortest bar and 0.55 for the tallest.
        const COLORREF clr = Mix(CLR_ACCENT, RGB(120, 236, 255), heights[i] - 0.45);
        RoundBox(dc, left + i * (barCx + gap), barsBottom - h, barCx, h,
                 BoxStyle{clr, Mix(clr, CLR_ACCENT_DIM, 0.6), clr, 0.0, 2.0});
    }
    const double nameTop = barsBottom + 6;
    // Four 2.4-unit gaps between the five letters are added to the plain label width, and the sum
    // centres the name.
    const double nameCx = LabelWidth(dc, "NERIO", 16.0, true) + 4 * 2.4;
    SpacedLabel(dc, "NERIO", (cx - nameCx) / 2.0, nameTop, 19, 16.0, 2.4, RGB(236, 241, 247));
    const double tagTop = nameTop + 22;
    // The 30 by 14 tag sits 22 units under the name's top, centred at x = (128 - 30) / 2 = 49 on
    // the registered tile.
    RoundBox(dc, (cx - 30) / 2.0, tagTop, 30, 14, BoxStyle{CLR_ACCENT_DIM, RGB(0, 78, 102), CLR_ACCENT, 1.0, 3.0});
    Label(dc, "DSP", (cx - 30) / 2.0, tagTop, 30, 14, 10.0, true, RGB(226, 248, 255));
}

} // namespace

void RegisterVersionDialog()
{
    AfxRegisterBitmap(IDB_VERSION_PICTURE, PICTURE_CX, PICTURE_CY, PaintPicture);
    AfxRegisterDialog(IDD_VERSION, AfxDlgTemplate(DLG_POPUP, 203, 84, "Arial", 9, "Help").Items({
        {"STATIC", "", IDC_VERSION_PICTURE, SS_BITMAP, 1, 12, 73, 61},
        {"STATIC", "", IDC_VERSION_LINK, SS_NOTIFY | ITEM_HIDDEN, 84, 50, 119, 8},
        {"STATIC", "Copyright (C) Nerio Audio", IDC_VERSION_COPYRIGHT, SS_LEFT, 84, 39, 108, 8},
        {"STATIC", "", IDC_VERSION_SOFTWARE, SS_LEFT, 84, 29, 112, 8},
        {"STATIC", "", IDC_VERSION_DEVICE, SS_LEFT, 84, 19, 112, 8},
        {"STATIC", "", IDC_VERSION_TOP, SS_LEFT, 83, 5, 63, 8},
        {"BUTTON", "Help", IDC_VERSION_HELP, BS_PUSHBUTTON | ITEM_HIDDEN, 147, 65, 50, 14},
        {"BUTTON", "Quit", IDC_VERSION_QUIT, BS_DEFPUSHBUTTON | WS_TABSTOP, 146, 65, 50, 14},
    }));
}

VersionTexts VersionTextsOf(int nLanguage)
{
    // Only Chinese has its own texts; any other language, German included, gets the English ones.
    if (nLanguage == LANGUAGE_CHINESE)
        return {"关于", "帮助", "退出", "设备版本 ", g_strSoftwareVersionZh};
    return {"Copyright Information", "Help", "Quit", "Device Version ", g_strSoftwareVersionEn};
}

CString DeviceVersionText()
{
    CString strVersion = CharsToString(g_szDeviceVersion, sizeof g_szDeviceVersion);
    strVersion.Trim();
    return strVersion;
}

CVersionDlg::CVersionDlg(CWnd* pParent) : CDialog(IDD_VERSION, pParent) {}

void CVersionDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_VERSION_PICTURE, m_picture);
    DDX_Control(pDX, IDC_VERSION_LINK, m_link);
    DDX_Control(pDX, IDC_VERSION_COPYRIGHT, m_stcCopyright);
    DDX_Control(pDX, IDC_VERSION_SOFTWARE, m_stcSoftware);
    DDX_Control(pDX, IDC_VERSION_DEVICE, m_stcDevice);
    DDX_Control(pDX, IDC_VERSION_TOP, m_stcTop);
    DDX_Control(pDX, IDC_VERSION_HELP, m_btnHelp);
    DDX_Control(pDX, IDC_VERSION_QUIT, m_btnQuit);
}

BOOL CVersionDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    g_bFirmwareUpdate = 0;
    // If the bitmap was never registered, the load fails and the picture stays blank.
    if (m_bmpPicture.LoadBitmap(IDB_VERSION_PICTURE))
        m_picture.SetBitmap(static_cast<HBITMAP>(m_bmpPicture.GetSafeHandle()));
    const VersionTexts texts = VersionTextsOf(g_nLanguage);
    SetWindowText(texts.strTitle);
    m_btnHelp.SetWindowText(texts.strHelp);
    m_btnQuit.SetWindowText(texts.strQuit);
    m_stcDevice.SetText(texts.strDeviceLabel + DeviceVersionText());
    m_stcSoftware.SetText(texts.strSoftware);
    return TRUE;
}

// The message map binds this handler to the Quit button, which closes the dialog with IDOK.
void CVersionDlg::OnUpgrade()
{
    EndDialog(IDOK);
}

// The help button is never shown.
void CVersionDlg::OnQuit() {}

HBRUSH CVersionDlg::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    return DialogBackgroundBrush(*this, g_brushDialog, pDC, pWnd, nCtlColor);
}
