// Dialog templates written as tables, and their soundness check.

#include "platform/gui/DlgTemplate.h"

#include <map>

AfxDlgTemplate::AfxDlgTemplate(DWORD dwDlgStyle, int nWidth, int nHeight, LPCTSTR lpszFaceName, WORD wFontSize,
                               LPCTSTR lpszCaption)
{
    dwStyle = dwDlgStyle;
    cx = static_cast<short>(nWidth);
    cy = static_cast<short>(nHeight);
    strFaceName = lpszFaceName;
    wPointSize = wFontSize;
    strCaption = lpszCaption;
}

AfxDlgTemplate& AfxDlgTemplate::Items(std::initializer_list<AfxDlgItem> rows)
{
    for (const AfxDlgItem& row : rows)
        Item(row);
    return *this;
}

AfxDlgTemplate& AfxDlgTemplate::Item(const AfxDlgItem& row)
{
    DlgItemTemplate item;
    item.strClass = row.lpszClass;
    // A null text is stored as empty.
    item.strText = row.lpszText ? row.lpszText : "";
    item.nID = row.nID;
    // ITEM_HIDDEN is removed from the stored style and only suppresses WS_VISIBLE; WS_CHILD is
    // added to every row.
    item.dwStyle = WS_CHILD | (row.dwStyle & ITEM_HIDDEN ? 0 : WS_VISIBLE) | (row.dwStyle & ~ITEM_HIDDEN);
    item.dwExStyle = row.dwExStyle;
    item.x = static_cast<short>(row.x);
    item.y = static_cast<short>(row.y);
    item.cx = static_cast<short>(row.cx);
    item.cy = static_cast<short>(row.cy);
    items.push_back(std::move(item));
    return *this;
}

AfxDlgTemplate& AfxDlgTemplate::Strings(int nID, std::initializer_list<LPCTSTR> strings)
{
    // Every item with that id gets the list, replacing any earlier one. An id not yet in the table
    // adds nothing.
    for (DlgItemTemplate& item : items)
        if (item.nID == nID)
            item.initStrings.assign(strings.begin(), strings.end());
    return *this;
}

std::vector<CString> AfxCheckDialogTemplate(const DlgTemplate& t)
{
    std::vector<CString> faults;
    std::map<int, int> uses;
    for (const DlgItemTemplate& item : t.items) {
        CString where;
        where.Format("control %d (%s) at (%d, %d) size %d x %d", item.nID, item.strClass.GetString(), item.x, item.y,
                     item.cx, item.cy);
        // IDC_STATIC and 0xFFFF may repeat. Other ids are counted, so a repeated id is reported
        // once, at its second use, however often it recurs.
        if (item.nID != IDC_STATIC && item.nID != 0xFFFF && ++uses[item.nID] == 2)
            faults.push_back("id used twice: " + where);
        if (item.cx <= 0 || item.cy <= 0)
            faults.push_back("empty: " + where);
        // Bounds are checked in dialog units against the template's own cx and cy. A control
        // ending exactly on the right or bottom edge still fits.
        if (item.x < 0 || item.y < 0 || item.x + item.cx > t.cx || item.y + item.cy > t.cy) {
            CString size;
            size.Format(" outside the dialog of %d x %d", t.cx, t.cy);
            faults.push_back(where + size);
        }
    }
    return faults;
}
