// The IP-address class: four edit children in a row with dots painted
// between them. The window text follows the fields; an edited field takes
// digits only, is held to 0..255 and reported to the parent, and its third
// typed digit moves the caret on to the next field.

#include "platform/gui/IpAddress.h"

#include "platform/gui/ControlProc.h"
#include "platform/gui/DcImpl.h"
#include "platform/gui/SysInfo.h"

#include <cstdlib>

// Holds the address in four child edit fields and derives everything else from their texts: the
// window text, IPM_GETADDRESS, and the layout of the painted dots. Writes from code (WM_SETTEXT,
// IPM_SETADDRESS and IPM_CLEARADDRESS) set m_bSetting around their SetWindowText calls, so any
// EN_CHANGE a field reports during the write is ignored. Edits by the user reach onFieldChanged,
// which caps the value, refreshes the window text and tells the parent. layout and Paint both use
// fieldWidth, so the dots land in the gaps between the fields.
IMPLEMENT_DYNAMIC(CIPAddressCtrl, CWnd)

namespace {

constexpr int FIELDS = 4;
// The gap in pixels between two fields; Paint draws one dot in each gap.
constexpr int DOT_CX = 6;

class IpAddressProc : public PaintedControlProc {
public:
    // Field i has control id i, so LOWORD of a WM_COMMAND names the field directly.
    HWND m_field[FIELDS] = {};
    bool m_bSetting = false;  // our own writes tell nobody

    void OnCreated(WindowData& wd) override
    {
        for (int i = 0; i < FIELDS; ++i) {
            // The 1x1 size is a placeholder that layout replaces; EM_LIMITTEXT 3 keeps each field
            // to three characters.
            m_field[i] = AfxCreateWindow(nullptr, 0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_CENTER | ES_NUMBER | WS_TABSTOP,
                                         0, 0, 1, 1, wd.hWnd, static_cast<UINT>(i), nullptr);
            ::SendMessage(m_field[i], EM_LIMITTEXT, 3, 0);
        }
        layout(wd);
    }

    // The width of one field: the four share what the dots leave.
    static int fieldWidth(const CRect& rc) { return std::max(1, (rc.Width() - (FIELDS - 1) * DOT_CX) / FIELDS); }

    void layout(WindowData& wd)
    {
        CRect rc = wd.ClientRect();
        // E.g. a 150-pixel-wide control gives (150 - 18) / 4 = 33 per field, at x 0, 39, 78 and
        // 117, and the last one ends at 150.
        const int cx = fieldWidth(rc);
        for (int i = 0; i < FIELDS; ++i)
            ::SetWindowPos(m_field[i], nullptr, i * (cx + DOT_CX), 0, cx, rc.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    static CString fieldText(HWND h)
    {
        // Eight bytes hold three digits and the terminator with room to spare.
        char buf[8] = "";
        ::GetWindowText(h, buf, sizeof buf);
        return buf;
    }

    CString address() const
    {
        CString s;
        for (int i = 0; i < FIELDS; ++i)
            s += (i ? "." : "") + fieldText(m_field[i]);
        return s;
    }

    void setFields(WindowData& wd, const CString* texts)
    {
        m_bSetting = true;
        for (int i = 0; i < FIELDS; ++i)
            ::SetWindowText(m_field[i], texts[i]);
        m_bSetting = false;
        // The window text is rebuilt after the fields are written, so it shows the clamped values
        // rather than the input.
        wd.strText = address();
    }

    // "a.b.c.d" into the fields; missing or unreadable fields stay blank.
    void setText(WindowData& wd, LPCTSTR lpsz)
    {
        CString texts[FIELDS];
        CString all = lpsz ? lpsz : "";
        // Reads at most four dot-separated parts, trims each, and converts it with atoi clamped to
        // 0..255, so non-numeric text becomes 0 while an empty part stays blank. E.g. " 1.300..x"
        // gives 1, 255, blank, 0.
        for (int i = 0, start = 0; i < FIELDS && start <= all.GetLength(); ++i) {
            int dot = all.Find('.', start);
            CString part = all.Mid(start, dot < 0 ? all.GetLength() - start : dot - start).Trim();
            if (!part.IsEmpty())
                texts[i].Format("%d", std::clamp(std::atoi(part), 0, 255));
            if (dot < 0)
                break;
            start = dot + 1;
        }
        setFields(wd, texts);
    }

    void onFieldChanged(WindowData& wd, int i)
    {
        // Writes made by the control itself, and ids outside 0..3, are ignored.
        if (m_bSetting || i < 0 || i >= FIELDS)
            return;
        CString text = fieldText(m_field[i]);
        // A blank field reports -1 as its value.
        int value = text.IsEmpty() ? -1 : std::atoi(text);
        // A value above 255 is capped and written back as "255" under m_bSetting, so that write
        // does not come back into this function.
        if (value > 255) {
            value = 255;
            m_bSetting = true;
            ::SetWindowText(m_field[i], "255");
            m_bSetting = false;
        }
        wd.strText = address();
        NMIPADDRESS nm{};
        nm.iField = i;
        nm.iValue = value;
        AfxSendNotify(wd.hWnd, IPN_FIELDCHANGED, &nm.hdr);
        // When a focused field reaches three characters, focus moves on with the next field's text
        // selected, so typing replaces it; the last field keeps focus.
        if (text.GetLength() == 3 && i + 1 < FIELDS && ::GetFocus() == m_field[i]) {
            ::SetFocus(m_field[i + 1]);
            ::SendMessage(m_field[i + 1], EM_SETSEL, 0, -1);
        }
    }

    LRESULT Proc(WindowData& wd, UINT message, WPARAM wParam, LPARAM lParam) override
    {
        switch (message) {
        case WM_SETTEXT:
            setText(wd, reinterpret_cast<LPCTSTR>(lParam));
            return TRUE;
        case WM_GETTEXT:
        case WM_GETTEXTLENGTH:
            // The stored text is refreshed from the fields before the default handler answers from
            // it.
            wd.strText = address();
            return AfxBaseDefProc(wd, message, wParam, lParam);
        case IPM_SETADDRESS: {
            CString texts[FIELDS];
            for (int i = 0; i < FIELDS; ++i)
                texts[i].Format("%d", static_cast<int>((static_cast<DWORD>(lParam) >> (8 * (FIELDS - 1 - i))) & 0xFF));
            setFields(wd, texts);
            return TRUE;
        }
        case IPM_CLEARADDRESS: {
            CString texts[FIELDS];
            setFields(wd, texts);
            return 0;
        }
        case IPM_GETADDRESS: {
            DWORD dw = 0;
            int n = 0;
            for (int i = 0; i < FIELDS; ++i) {
                CString t = fieldText(m_field[i]);
                // A blank field adds a 0 byte but is not counted, so the return value tells a
                // blank field apart from a real 0.
                n += !t.IsEmpty();
                dw = (dw << 8) | static_cast<DWORD>(std::clamp(std::atoi(t), 0, 255));
            }
            if (lParam)
                *reinterpret_cast<DWORD*>(lParam) = dw;
            return n;
        }
        case WM_COMMAND:
            if (HIWORD(wParam) == EN_CHANGE)
                onFieldChanged(wd, LOWORD(wParam));
            return 0;
        case WM_SETFONT:
            // Each field is given the font, and the default handler stores it for the control
            // itself.
            for (HWND h : m_field)
                ::SendMessage(h, WM_SETFONT, wParam, lParam);
            return AfxBaseDefProc(wd, message, wParam, lParam);
        case WM_SETFOCUS:
            ::SetFocus(m_field[0]);
            return 0;
        case WM_SIZE:
            layout(wd);
            return 0;
        default:
            return PaintedControlProc::Proc(wd, message, wParam, lParam);
        }
    }

    // The fields draw themselves: this paints the dots between them.
    void Paint(WindowData& wd, CDC* pDC, CRect rc) override
    {
        (void)wd;
        pDC->FillSolidRect(&rc, ::GetSysColor(COLOR_WINDOW));
        const int cx = fieldWidth(rc);
        for (int i = 1; i < FIELDS; ++i) {
            // Each dot is a 2x2 square placed about the middle of the gap before field i and a
            // third of the height up from the bottom; e.g. field width 33 puts the first dot at x
            // 35..36.
            const int x = i * (cx + DOT_CX) - DOT_CX / 2 - 1;
            pDC->FillSolidRect(x, rc.bottom - rc.Height() / 3, 2, 2, ::GetSysColor(COLOR_WINDOWTEXT));
        }
    }
};

} // namespace

void AfxRegisterIpAddressClass()
{
    AfxRegisterClassProc<IpAddressProc>("SysIPAddress32", 0);
}

BOOL CIPAddressCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    return CWnd::Create("SysIPAddress32", nullptr, dwStyle, rect, pParentWnd, nID);
}

int CIPAddressCtrl::GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const
{
    DWORD dw = 0;
    int n = static_cast<int>(SendMessage(IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&dw)));
    // Unpacks high byte first, in the same order IPM_GETADDRESS packed them; blank fields come out
    // as 0, and only the returned count shows them.
    b1 = static_cast<BYTE>(dw >> 24);
    b2 = static_cast<BYTE>(dw >> 16);
    b3 = static_cast<BYTE>(dw >> 8);
    b4 = static_cast<BYTE>(dw);
    return n;
}
