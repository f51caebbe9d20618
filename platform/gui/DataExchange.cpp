// Dialog data exchange: controls bound to members, texts and numbers and
// radio groups, read as the framework reads them.

#include "platform/gui/Dialog.h"

#include "platform/core/Exception.h"
#include "platform/gui/App.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace {

// Skips only spaces and tabs, so a newline or other whitespace around a number makes both scanners
// refuse the text.
const char* skipBlanks(const char* p)
{
    while (*p == ' ' || *p == '\t')
        ++p;
    return p;
}

// The framework's number scan: blanks, an optional sign and digits, blanks,
// nothing else. Like its 32-bit strtol, too large a number saturates, and a
// text that reads as 0 must start with '0' ("-0" is refused).
bool scanInteger(const CString& text, bool bSigned, long long& value)
{
    const char* p = skipBlanks(text.GetString());
    // The first non-blank character is kept so that a real zero can be told apart from text that
    // strtoll could not read and so returned 0 for.
    char chFirst = *p;
    if (!bSigned && chFirst == '-')
        return false;
    char* end = nullptr;
    long long n = std::strtoll(p, &end, 10);
    // Saturation example: "99999999999" gives INT_MAX (2147483647) when signed and UINT_MAX when
    // unsigned. Negative input never reaches the unsigned clamp, because a leading '-' is refused
    // above.
    value = bSigned ? std::clamp<long long>(n, INT_MIN, INT_MAX) : std::clamp<long long>(n, 0, UINT_MAX);
    // Zero rule: " 0 " passes, while "abc", "+0" and "-0" are refused, because their first
    // character is not '0'.
    if (value == 0 && chFirst != '0')
        return false;
    // Trailing blanks are allowed, but anything else after the digits fails: "12 " passes and
    // "12x" is refused.
    return *skipBlanks(end) == '\0';
}

// The same for a number with a fraction or exponent, '.' the decimal point
// whatever the locale.
bool scanReal(const CString& text, double& value)
{
    const char* p = skipBlanks(text.GetString());
    char chFirst = *p;
    // from_chars takes no leading '+', so one is stepped over here. A '-' is left for from_chars
    // to read.
    const char* digits = p + (*p == '+' ? 1 : 0);
    const char* last = digits + std::char_traits<char>::length(digits);
    auto [end, ec] = std::from_chars(digits, last, value);
    if (ec == std::errc::invalid_argument)
        return false;
    // The same zero rule as for integers applies: "0.0" passes, while "+0" and ".0" are refused.
    if (value == 0.0 && chFirst != '0')
        return false;
    return *skipBlanks(end) == '\0';
}

// Reads the control's text as it is now, so the scanners see exactly what the user typed.
CString textOf(CDataExchange* pDX, int nIDC)
{
    CString s;
    pDX->m_pDlgWnd->GetDlgItemText(nIDC, s);
    return s;
}

// The control's text as a whole number; text that is not one shows the
// framework's box nIDPrompt and fails the exchange.
long long readInteger(CDataExchange* pDX, int nIDC, bool bSigned, UINT nIDPrompt)
{
    long long n = 0;
    // n is returned only on success. When the text does not scan, Fail throws, so the caller never
    // gets the 0.
    if (!scanInteger(textOf(pDX, nIDC), bSigned, n)) {
        // The box is shown before Fail, because Fail throws and never returns. Focus and selection
        // move to the control after the box closes.
        AfxMessageBox(nIDPrompt);
        pDX->Fail();
    }
    return n;
}

} // namespace

HWND CDataExchange::PrepareCtrl(int nIDC)
{
    // Records the control so that Fail can put focus on it. The edit flag is cleared here, so only
    // PrepareEditCtrl marks a control as an edit box whose text gets selected.
    m_idLastControl = nIDC;
    m_bEditLastControl = FALSE;
    return m_pDlgWnd ? ::GetDlgItem(m_pDlgWnd->m_hWnd, nIDC) : nullptr;
}

HWND CDataExchange::PrepareEditCtrl(int nIDC)
{
    HWND h = PrepareCtrl(nIDC);
    m_bEditLastControl = TRUE;
    return h;
}

void CDataExchange::Fail()
{
    // Focus moves only while saving and only after a control has been prepared. Text is selected
    // only for edit controls.
    if (m_bSaveAndValidate && m_idLastControl && m_pDlgWnd)
        if (HWND h = ::GetDlgItem(m_pDlgWnd->m_hWnd, m_idLastControl)) {
            ::SetFocus(h);
            if (m_bEditLastControl)
                ::SendMessage(h, EM_SETSEL, 0, -1);
        }
    AfxThrowUserException();
}

// With TRUE, controls are read into members; with FALSE, members are written into controls. The
// first failed control stops the exchange, and members handled before it keep their new values.
BOOL CWnd::UpdateData(BOOL bSaveAndValidate)
{
    CDataExchange dx(this, bSaveAndValidate);
    try {
        DoDataExchange(&dx);
    } catch (CUserException* e) {
        e->Delete();
        return FALSE;
    }
    return TRUE;
}

void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl)
{
    // A control that is already attached is skipped, so UpdateData can run any number of times
    // without subclassing twice.
    if (rControl.m_hWnd)
        return;
    HWND h = pDX->PrepareCtrl(nIDC);
    if (h)
        rControl.SubclassWindow(h);
}

void DDX_Text(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<int>(readInteger(pDX, nIDC, true, AFX_IDP_PARSE_INT));
    else
        pDX->m_pDlgWnd->SetDlgItemInt(nIDC, static_cast<UINT>(value), TRUE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        value = static_cast<UINT>(readInteger(pDX, nIDC, false, AFX_IDP_PARSE_UINT));
    else
        pDX->m_pDlgWnd->SetDlgItemInt(nIDC, value, FALSE);
}

void DDX_Text(CDataExchange* pDX, int nIDC, double& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (!pDX->m_bSaveAndValidate) {
        char buf[64];
        // "%.15g" prints up to 15 significant digits: 0.1 shows as "0.1" and 1e20 as "1e+20".
        std::snprintf(buf, sizeof buf, "%.15g", value);
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, buf);
        return;
    }
    double d = 0;
    if (!scanReal(textOf(pDX, nIDC), d)) {
        AfxMessageBox(AFX_IDP_PARSE_REAL);
        pDX->Fail();
    }
    // The member changes only when the text scanned, because a failed scan throws in Fail.
    value = d;
}

void DDX_Text(CDataExchange* pDX, int nIDC, CString& value)
{
    pDX->PrepareEditCtrl(nIDC);
    if (pDX->m_bSaveAndValidate)
        pDX->m_pDlgWnd->GetDlgItemText(nIDC, value);
    else
        pDX->m_pDlgWnd->SetDlgItemText(nIDC, value);
}

// nIDC is the first button of a group. The walk covers the following siblings until the next one
// with WS_GROUP. Example: three buttons with the second checked reads as 1. Reading with none
// checked gives -1. Writing a value outside 0..2 leaves every button unchecked.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value)
{
    pDX->PrepareCtrl(nIDC);
    CWnd* pFirst = pDX->m_pDlgWnd->GetDlgItem(nIDC);
    if (!pFirst)
        return;
    if (pDX->m_bSaveAndValidate)
        value = -1;
    int index = 0;
    for (CWnd* p = pFirst; p; p = p->GetWindow(GW_HWNDNEXT), ++index) {
        if (p != pFirst && (p->GetStyle() & WS_GROUP))
            break;
        if (pDX->m_bSaveAndValidate) {
            if (p->SendMessage(BM_GETCHECK) == BST_CHECKED) {
                value = index;
                break;
            }
        } else {
            p->SendMessage(BM_SETCHECK, index == value ? BST_CHECKED : BST_UNCHECKED);
        }
    }
}
