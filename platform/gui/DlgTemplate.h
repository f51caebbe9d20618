#pragma once
// Dialog templates written as tables, one row per control in dialog units,
// the way a resource script lists them:
//
//   AfxRegisterDialog(IDD_SAVE_DATA, AfxDlgTemplate(DLG_POPUP, 183, 78, "Arial", 9, "Exit").Items({
//       {"BUTTON", "YES", IDOK, BS_DEFPUSHBUTTON | WS_TABSTOP, 9, 56, 50, 14},
//       {"STATIC", "", IDC_PROMPT, SS_CENTER, 1, 30, 180, 16},
//       {"STATIC", "Hex File", IDC_FILE_LABEL, SS_LEFT | ITEM_HIDDEN, 4, 4, 40, 8},
//   }));
//
// Every control is a visible child unless its style says ITEM_HIDDEN;
// Item() adds one row (from a loop), Strings() gives a combo or list box the
// items of the template's dialog-init data.

#include "platform/gui/Resources.h"

#include <initializer_list>

// Dialog styles: a pop-up with caption, system menu and modal frame; a child
// without caption or border (forms, pages, panels).
constexpr DWORD DLG_POPUP = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
constexpr DWORD DLG_CHILD = WS_CHILD | DS_SETFONT;

// A control created hidden (a resource script's NOT WS_VISIBLE). The bit is
// WS_MINIMIZE's, which means nothing for a control.
constexpr DWORD ITEM_HIDDEN = WS_MINIMIZE;

// One row of a template. Coordinates are ints so that rows computed in a
// loop need no casts.
struct AfxDlgItem {
    LPCTSTR lpszClass;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX", ... or a registered class
    LPCTSTR lpszText;
    int nID;
    DWORD dwStyle;      // WS_CHILD and WS_VISIBLE are added (see ITEM_HIDDEN)
    int x, y, cx, cy;
    DWORD dwExStyle = 0;
};

class AfxDlgTemplate : public DlgTemplate {
public:
    AfxDlgTemplate(DWORD dwDlgStyle, int nWidth, int nHeight, LPCTSTR lpszFaceName, WORD wFontSize,
                   LPCTSTR lpszCaption = "");
    AfxDlgTemplate& Items(std::initializer_list<AfxDlgItem> rows);
    AfxDlgTemplate& Item(const AfxDlgItem& row);
    // The list of control nID (which must be in the table already).
    AfxDlgTemplate& Strings(int nID, std::initializer_list<LPCTSTR> strings);
};

// What is wrong with a template, one line per fault: a control id used
// twice (IDC_STATIC may repeat), a control reaching outside the dialog, an
// empty size. Nothing when it is sound.
std::vector<CString> AfxCheckDialogTemplate(const DlgTemplate& dlgTemplate);
