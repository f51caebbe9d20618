// Dialogs from templates, modal and modeless.

#include "platform/gui/Dialog.h"

#include "platform/gui/App.h"
#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"

#include <QEventLoop>
#include <QFontMetrics>

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

IMPLEMENT_DYNAMIC(CDialog, CWnd)

namespace {

// The dialog manager's class: background from WM_CTLCOLORDLG, WM_CLOSE as
// IDCANCEL, the default button id.
class DialogProc : public WndClassProc {
public:
    UINT m_nDefID = IDOK;

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        HWND hWnd = wd.hWnd;
        switch (message) {
        case WM_ERASEBKGND: {
            CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
            // The brush comes from WM_CTLCOLORDLG, which the dialog may answer itself and which
            // otherwise falls back to the base proc's 3D face brush.
            auto hbr = reinterpret_cast<HBRUSH>(::SendMessage(hWnd, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(hWnd)));
            if (!pDC || !hbr)
                return 0;
            CRect rc;
            pDC->GetClipBox(&rc);
            pDC->FillRect(&rc, CBrush::FromHandle(hbr));
            return 1;
        }
        case WM_CLOSE: {
            // WM_CLOSE does not destroy the dialog. It becomes an IDCANCEL click, sent when there
            // is no cancel button or the cancel button is enabled; a disabled cancel button makes
            // closing do nothing.
            HWND hCancel = ::GetDlgItem(hWnd, IDCANCEL);
            if (!hCancel || IsWindowEnabled(hCancel))
                ::SendMessage(hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(hCancel));
            return 0;
        }
        case DM_GETDEFID:
            // The default button id travels in the low word.
            return MAKELONG(static_cast<WORD>(m_nDefID), 0x534B);
        case DM_SETDEFID:
            m_nDefID = static_cast<UINT>(wParam);
            return TRUE;
        default:
            return AfxBaseDefProc(wd, message, wParam, lParam);
        }
    }
};

QFont dialogFont(LPCTSTR lpszFaceName, int nPointSize, int nWeight)
{
    LOGFONT lf{};
    // Points become pixels at 96 dpi as a negative height, which is an em height in GDI. 8 points
    // give -11, since MulDiv rounds 10.67 up. A null face becomes MS Sans Serif.
    lf.lfHeight = -MulDiv(nPointSize, 96, 72);
    lf.lfWeight = nWeight;
    std::strncpy(lf.lfFaceName, lpszFaceName ? lpszFaceName : "MS Sans Serif", LF_FACESIZE - 1);
    return AfxFontFromLogFont(lf);
}

// One font object per template font, shared by every dialog that uses it.
HFONT dialogFontHandle(const CString& face, int nPointSize, int nWeight)
{
    // The map and its font handles live for the whole process. Entries are keyed by face, size and
    // weight, and none is deleted here.
    static auto* fonts = new std::map<std::string, HFONT>;
    std::string key = face.str() + "/" + std::to_string(nPointSize) + "/" + std::to_string(nWeight);
    // operator[] inserts a null handle on the first request, which the font then replaces. A
    // failed creation leaves it null, so the next request tries again.
    HFONT& h = (*fonts)[key];
    if (!h) {
        LOGFONT lf{};
        lf.lfHeight = -MulDiv(nPointSize, 96, 72);
        lf.lfWeight = nWeight;
        std::strncpy(lf.lfFaceName, face.GetString(), LF_FACESIZE - 1);
        h = CreateFontIndirect(&lf);
    }
    return h;
}

} // namespace

void AfxRegisterDialogClass()
{
    AfxRegisterClassProc<DialogProc>("#32770", CS_DBLCLKS | CS_SAVEBITS);
}

CSize AfxCreateDialogControls(HWND hDlg, const DlgTemplate& t)
{
    CSize base = AfxGetDialogBaseUnits(t.strFaceName, t.wPointSize, t.wWeight);
    HFONT hFont = dialogFontHandle(t.strFaceName, t.wPointSize, t.wWeight);
    if (WindowData* wd = AfxWindowData(hDlg))
        wd->hFont = hFont;
    for (const DlgItemTemplate& item : t.items) {
        CRect r = AfxMapDialogRect(CRect(item.x, item.y, item.x + item.cx, item.y + item.cy), base);
        // Each control's rectangle is mapped from dialog units, and WS_CHILD is forced. A control
        // that fails to be created is skipped, and the others still follow.
        HWND hCtl = AfxCreateWindow(nullptr, item.dwExStyle, item.strClass, item.strText, item.dwStyle | WS_CHILD, r.left,
                                    r.top, r.Width(), r.Height(), hDlg, static_cast<UINT>(item.nID), nullptr);
        if (!hCtl)
            continue;
        ::SendMessage(hCtl, WM_SETFONT, reinterpret_cast<WPARAM>(hFont), FALSE);
        CString cls = item.strClass;
        // The class name is compared upper-cased, so "ComboBox" matches. Any other class receives
        // its initial strings as LB_ADDSTRING.
        cls.MakeUpper();
        for (const CString& s : item.initStrings)
            ::SendMessage(hCtl, cls == "COMBOBOX" ? CB_ADDSTRING : LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.GetString()));
    }
    return base;
}

namespace {

// Base units of the faces the program's templates use, fixed so that a
// dialog has the same pixel layout on every machine whatever fonts it has:
// its controls sit on skins of fixed sizes. Arial's are GDI's (cell from the
// font's tables, the width of A-Z a-z of its metric twin); MS Sans Serif 8,
// System and SimSun 9 are what Windows gives those fonts. Point size 0: any
// size (System exists in one size only).
struct FaceUnits {
    const char* face;
    int nPointSize;
    CSize units;
};
const FaceUnits kFaceUnits[] = {
    {"Arial", 7, {5, 10}},  {"Arial", 8, {6, 13}},         {"Arial", 9, {7, 14}}, {"Arial", 10, {8, 15}},
    {"MS Sans Serif", 8, {6, 13}}, {"System", 0, {8, 16}}, {"宋体", 9, {6, 12}},  {"SimSun", 9, {6, 12}},
};

const FaceUnits* knownFace(LPCTSTR lpszFaceName, int nPointSize, int nWeight)
{
    CString face(lpszFaceName ? lpszFaceName : "MS Sans Serif");
    for (const FaceUnits& f : kFaceUnits) {
        bool bSystem = f.nPointSize == 0;
        // System matches at any size and weight. Other faces need their exact point size and at
        // most normal weight, so bold dialogs fall through to measuring.
        if (face.CompareNoCase(f.face) == 0 && (bSystem || (f.nPointSize == nPointSize && nWeight <= FW_NORMAL)))
            return &f;
    }
    return nullptr;
}

} // namespace

CSize AfxGetDialogBaseUnits(LPCTSTR lpszFaceName, int nPointSize, int nWeight)
{
    if (const FaceUnits* known = knownFace(lpszFaceName, nPointSize, nWeight))
        return known->units;
    AfxEnsureGuiApplication();
    QFont font = dialogFont(lpszFaceName, nPointSize, nWeight);
    int w = QFontMetrics(font).horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // w spans 52 letters, so w / 26 is twice the average width; adding 1 and halving rounds it.
    // For example, w = 312 gives (12 + 1) / 2 = 6. The height is the font's cell height.
    return CSize((w / 26 + 1) / 2, AfxTextMetrics(font).Height());
}

CRect AfxMapDialogRect(const RECT& rectDlu, CSize baseUnits)
{
    // A horizontal dialog unit is a quarter of the base width; a vertical one is an eighth of the
    // base height. With base (6, 13), x = 10 maps to 15 and y = 8 maps to 13.
    return CRect(MulDiv(rectDlu.left, baseUnits.cx, 4), MulDiv(rectDlu.top, baseUnits.cy, 8),
                 MulDiv(rectDlu.right, baseUnits.cx, 4), MulDiv(rectDlu.bottom, baseUnits.cy, 8));
}

LONG GetDialogBaseUnits()
{
    // "System" matches its table row whatever size and weight are passed. The width goes in the
    // low word and the height in the high word.
    CSize s = AfxGetDialogBaseUnits("System", 10, FW_BOLD);
    return MAKELONG(static_cast<WORD>(s.cx), static_cast<WORD>(s.cy));
}

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOKCommand)
    ON_COMMAND(IDCANCEL, OnCancelCommand)
    ON_MESSAGE(WM_INITDIALOG, HandleInitDialog)
END_MESSAGE_MAP()

CDialog::CDialog() = default;

CDialog::CDialog(UINT nIDTemplate, CWnd* pParentWnd) : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd) {}

CDialog::~CDialog()
{
    // A modal loop still running is told to quit before the window is destroyed.
    if (m_pLoop)
        static_cast<QEventLoop*>(m_pLoop)->quit();
    DestroyWindow();
}

BOOL CDialog::CreateFromTemplate(const DlgTemplate& t, CWnd* pParentWnd, bool bModal)
{
    m_bModal = bModal;
    m_bEnded = false;
    m_sizeBase = AfxGetDialogBaseUnits(t.strFaceName, t.wPointSize, t.wWeight);
    CRect rc = AfxMapDialogRect(CRect(t.x, t.y, t.x + t.cx, t.y + t.cy), m_sizeBase);
    // WS_VISIBLE is held back so the dialog appears only after WM_INITDIALOG. A modal dialog is
    // always a popup.
    DWORD dwStyle = t.dwStyle & ~WS_VISIBLE;
    if (bModal)
        dwStyle = (dwStyle & ~WS_CHILD) | WS_POPUP;
    // The template gives the client area; a top-level dialog's window has
    // its frame around it.
    if (!(dwStyle & WS_CHILD)) {
        const CRect frame = AfxTopLevelFrameOf(dwStyle, t.dwExStyle);
        // The frame insets widen the right and bottom edges only, so the client area keeps the
        // template's size and the origin stays put.
        rc = CRect(rc.left, rc.top, rc.right + frame.left + frame.right, rc.bottom + frame.top + frame.bottom);
    }
    HWND hParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
    if ((dwStyle & WS_CHILD) && !hParent)
        return FALSE;
    if (!CreateEx(t.dwExStyle, "#32770", t.strCaption, dwStyle, rc.left, rc.top, rc.Width(), rc.Height(), hParent,
                  nullptr, nullptr))
        return FALSE;
    // Controls exist before WM_INITDIALOG, so OnInitDialog can reach them.
    AfxCreateDialogControls(m_hWnd, t);
    HWND hWnd = m_hWnd;
    HWND hFirst = nullptr;
    if (CWnd* first = GetNextDlgTabItem(nullptr))
        hFirst = first->m_hWnd;
    // A nonzero WM_INITDIALOG result moves focus to the first tab item, but only if both the
    // dialog and that control survived initialization.
    if (::SendMessage(hWnd, WM_INITDIALOG, reinterpret_cast<WPARAM>(hFirst), 0) && AfxWindowData(hWnd) && hFirst &&
        AfxWindowData(hFirst))
        ::SetFocus(hFirst);
    if (!AfxWindowData(hWnd))
        return FALSE;
    // A modeless dialog is shown without activation, and only if its template is visible and
    // EndDialog was not called during initialization.
    if ((t.dwStyle & WS_VISIBLE) && !bModal && !m_bEnded)
        ShowWindow(SW_SHOWNA);
    return TRUE;
}

LRESULT CDialog::HandleInitDialog(WPARAM wParam, LPARAM lParam)
{
    (void)wParam;
    (void)lParam;
    return OnInitDialog();
}

BOOL CDialog::OnInitDialog()
{
    // UpdateData(FALSE) copies the members into the controls before the dialog shows.
    UpdateData(FALSE);
    return TRUE;
}

namespace {

// The modal dialogs running now, innermost last.
std::vector<HWND> g_modalDialogs;

// The window a modal dialog belongs to, as the framework picks it: the first
// window above the parent that is not a child; without a parent the
// innermost running modal dialog, else the main window.
HWND modalOwner(CWnd* pParentWnd)
{
    // With no parent, the innermost running modal dialog is the owner, then the main window. The
    // loop climbs from child windows to the first window that is not a child.
    HWND hWnd = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    if (!hWnd && !g_modalDialogs.empty())
        hWnd = g_modalDialogs.back();
    if (!hWnd)
        if (CWnd* pMain = AfxGetMainWnd())
            hWnd = pMain->GetSafeHwnd();
    while (hWnd && (::GetWindowLongPtr(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return hWnd;
}

} // namespace

INT_PTR CDialog::DoModal()
{
    const DlgTemplate* t = AfxFindDialogTemplate(m_nIDTemplate);
    // A missing template, or a dialog that already has a window, returns -1 without touching the
    // owner.
    if (!t || m_hWnd)
        return -1;
    m_nModalResult = -1;
    // As the framework does, the owner takes no input while the dialog runs.
    HWND hOwner = modalOwner(m_pParentWnd);
    // The owner is disabled only if it was enabled, and re-enabled only in that case. An owner
    // disabled by an outer modal dialog therefore stays disabled.
    bool bEnableOwner = hOwner && ::IsWindowEnabled(hOwner);
    if (bEnableOwner)
        ::EnableWindow(hOwner, FALSE);
    // The parent falls back to the owner, so the dialog gets a parent even when none was passed.
    if (!CreateFromTemplate(*t, m_pParentWnd ? m_pParentWnd : CWnd::FromHandle(hOwner), true)) {
        if (bEnableOwner)
            ::EnableWindow(hOwner, TRUE);
        return -1;
    }
    HWND hDlg = m_hWnd;
    // EndDialog called during initialization skips showing and the loop entirely.
    if (!m_bEnded) {
        if (WindowData* wd = AfxWindowData(m_hWnd))
            if (QWidget* w = wd->Widget())
                w->setWindowModality(Qt::ApplicationModal);
        if (t->dwStyle & DS_CENTER || !(t->dwStyle & WS_CHILD))
            CenterWindow();
        ShowWindow(SW_SHOW);
        QEventLoop loop;
        m_pLoop = &loop;
        // Listing the dialog lets a nested modal dialog opened without a parent pick it as owner.
        g_modalDialogs.push_back(hDlg);
        if (!m_bEnded)
            loop.exec();
        g_modalDialogs.erase(std::remove(g_modalDialogs.begin(), g_modalDialogs.end(), hDlg), g_modalDialogs.end());
        m_pLoop = nullptr;
    }
    // The result is read before the window goes, because destruction may run more handlers.
    int nResult = m_nModalResult;
    // Hidden, then the owner enabled before the dialog goes, so that the
    // owner can be activated again.
    if (m_hWnd)
        SetWindowPos(nullptr, 0, 0, 0, 0, SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    if (bEnableOwner && ::IsWindow(hOwner))
        ::EnableWindow(hOwner, TRUE);
    // If the dialog was the active window, the owner is brought to the foreground so focus does
    // not go elsewhere.
    if (hOwner && ::GetActiveWindow() == hDlg)
        ::SetForegroundWindow(hOwner);
    DestroyWindow();
    m_bModal = false;
    return nResult;
}

BOOL CDialog::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    m_nIDTemplate = nIDTemplate;
    if (pParentWnd)
        m_pParentWnd = pParentWnd;
    const DlgTemplate* t = AfxFindDialogTemplate(nIDTemplate);
    return t ? CreateFromTemplate(*t, m_pParentWnd, false) : FALSE;
}

void CDialog::EndDialog(int nResult)
{
    // A modal dialog only quits its loop, and DoModal does the rest. A modeless dialog is just
    // hidden, not destroyed.
    m_nModalResult = nResult;
    m_bEnded = true;
    if (m_bModal) {
        if (m_pLoop)
            static_cast<QEventLoop*>(m_pLoop)->quit();
    } else {
        ShowWindow(SW_HIDE);
    }
}

void CDialog::OnOK()
{
    // Failed validation by UpdateData(TRUE) keeps the dialog open.
    if (!UpdateData(TRUE))
        return;
    EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

void CDialog::OnOKCommand()
{
    OnOK();
}

void CDialog::OnCancelCommand()
{
    OnCancel();
}

void CDialog::MapDialogRect(LPRECT lpRect) const
{
    // m_sizeBase holds the base units of the last template this dialog was created from.
    if (lpRect)
        *lpRect = AfxMapDialogRect(*lpRect, m_sizeBase);
}

BOOL CDialog::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo)
{
    return CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CDialog::PreTranslateMessage(MSG* pMsg)
{
    // Only key messages for the dialog or its descendants go to IsDialogMessage, which handles the
    // dialog keys; all other messages pass through.
    if (pMsg->message < WM_KEYFIRST || pMsg->message > WM_KEYLAST)
        return FALSE;
    if (pMsg->hwnd != m_hWnd && !::IsChild(m_hWnd, pMsg->hwnd))
        return FALSE;
    return ::IsDialogMessage(m_hWnd, pMsg);
}
