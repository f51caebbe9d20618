#pragma once
// The IP-address control ("SysIPAddress32"): four number fields 0..255
// separated by dots. Its window text is the address as "a.b.c.d" (set and
// get); a field the user changes tells the parent by WM_NOTIFY
// IPN_FIELDCHANGED (NMIPADDRESS: the field and its value).

#include "platform/gui/Controls.h"

constexpr UINT IPM_CLEARADDRESS = WM_USER + 100;
constexpr UINT IPM_SETADDRESS = WM_USER + 101;
constexpr UINT IPM_GETADDRESS = WM_USER + 102;

// The first field in the high byte.
inline DWORD MAKEIPADDRESS(BYTE b1, BYTE b2, BYTE b3, BYTE b4)
{
    return (DWORD(b1) << 24) | (DWORD(b2) << 16) | (DWORD(b3) << 8) | DWORD(b4);
}

struct NMIPADDRESS {
    NMHDR hdr;
    int iField;
    int iValue;
};
using LPNMIPADDRESS = NMIPADDRESS*;

class CIPAddressCtrl : public CWnd {
    DECLARE_DYNAMIC(CIPAddressCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    void SetAddress(BYTE b1, BYTE b2, BYTE b3, BYTE b4)
    {
        SendMessage(IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(b1, b2, b3, b4)));
    }
    // The number of fields that are not blank.
    int GetAddress(BYTE& b1, BYTE& b2, BYTE& b3, BYTE& b4) const;
    void ClearAddress() { SendMessage(IPM_CLEARADDRESS); }
};
