#pragma once
// The resource table: everything the program loads by numeric id (bitmaps,
// PNG images, icons, cursors, strings, menus, dialog templates) is
// registered here at start-up by the code that owns it; nothing is read
// from anywhere else. Strings, menus and dialogs may have language variants
// (LANGID 0x0409 English, 0x0804 Chinese, 0x0407 German); a lookup takes the
// variant of the current resource language, else the neutral one (0), else
// any.

#include "platform/core/CString.h"
#include "platform/gui/WinGdi.h"

#include <functional>
#include <vector>

class CDC;
class QCursor;
class QImage;

using LANGID = WORD;
constexpr LANGID LANG_NEUTRAL_ID = 0;

void AfxSetResourceLanguage(LANGID langId);

// Bitmaps: drawn once on first load by the owner's code into a cx x cy
// memory DC (opaque, white before drawing), or taken from BMP/PNG bytes.
using BitmapPainter = std::function<void(CDC& dc, int cx, int cy)>;
void AfxRegisterBitmap(UINT nID, int cx, int cy, BitmapPainter paint, LANGID langId = LANG_NEUTRAL_ID);
void AfxRegisterBitmapData(UINT nID, std::vector<BYTE> fileBytes, LANGID langId = LANG_NEUTRAL_ID);
// PNG images (type "PNG"): file bytes, or drawn with alpha (transparent
// before drawing).
void AfxRegisterPng(UINT nID, std::vector<BYTE> pngBytes);
void AfxRegisterPngPainter(UINT nID, int cx, int cy, BitmapPainter paint);
// Raw bytes of a resource of the given type ("PNG", "WAVE", ...); NULL when
// absent. The bytes live as long as the program.
const std::vector<BYTE>* AfxFindResourceData(UINT nID, LPCTSTR lpszType);
// A drawn PNG's pixels at the screen's pixel ratio, drawn once per ratio and
// never encoded; null when nID is no drawn PNG.
QImage AfxDrawnPng(UINT nID);

// Icons and cursors: a drawn picture with its hot spot.
void AfxRegisterIcon(UINT nID, int cx, int cy, BitmapPainter paint);
void AfxRegisterCursor(UINT nID, int cx, int cy, POINT hotSpot, BitmapPainter paint);
// What a loaded icon or cursor handle shows (at the screen's pixel ratio).
const QImage* AfxIconImage(HICON hIcon);
const QCursor* AfxCursorOf(HCURSOR hCursor);

// Strings (UTF-8). The framework's own texts below are there unless the
// program registers others under their numbers.
constexpr UINT AFX_IDP_PARSE_INT = 0xF110;   // "Please enter an integer."
constexpr UINT AFX_IDP_PARSE_REAL = 0xF111;  // "Please enter a number."
constexpr UINT AFX_IDP_PARSE_UINT = 0xF117;  // "Please enter a positive integer."
void AfxRegisterString(UINT nID, LPCTSTR lpszText, LANGID langId = LANG_NEUTRAL_ID);
// FALSE (and an empty string) when absent.
BOOL AfxLoadString(UINT nID, CString& rString);
BOOL AfxLoadString(UINT nID, CString& rString, LANGID langId);
int LoadString(HINSTANCE hInstance, UINT uID, LPTSTR lpBuffer, int cchBufferMax);

// Menus: a tree of items. A popup item has children; a separator has
// MF_SEPARATOR in nFlags.
struct MenuTemplateItem {
    CString strText;
    UINT nID = 0;
    UINT nFlags = MF_STRING;
    std::vector<MenuTemplateItem> children;
};
void AfxRegisterMenu(UINT nID, std::vector<MenuTemplateItem> items, LANGID langId = LANG_NEUTRAL_ID);
const std::vector<MenuTemplateItem>* AfxFindMenuTemplate(UINT nID);

// Dialog templates in dialog units of the template font.
struct DlgItemTemplate {
    CString strClass;  // "BUTTON", "STATIC", "EDIT", "COMBOBOX", "LISTBOX", ... or a registered class
    CString strText;
    int nID = -1;
    DWORD dwStyle = WS_CHILD | WS_VISIBLE;
    DWORD dwExStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    std::vector<CString> initStrings;  // combo and list box items of the dialog-init data
};
struct DlgTemplate {
    DWORD dwStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT;
    DWORD dwExStyle = 0;
    short x = 0, y = 0, cx = 0, cy = 0;
    CString strCaption;
    CString strFaceName = "MS Sans Serif";
    WORD wPointSize = 8;
    WORD wWeight = FW_NORMAL;
    std::vector<DlgItemTemplate> items;
};
// Written as tables with AfxDlgTemplate (platform/gui/DlgTemplate.h).
void AfxRegisterDialog(UINT nID, DlgTemplate dlgTemplate, LANGID langId = LANG_NEUTRAL_ID);
const DlgTemplate* AfxFindDialogTemplate(UINT nID);
// Every registered template with its id and language, in id order.
void AfxForEachDialogTemplate(const std::function<void(UINT nID, LANGID langId, const DlgTemplate&)>& visit);

HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
HCURSOR LoadCursor(HINSTANCE hInstance, LPCTSTR lpCursorName);
HICON LoadIcon(HINSTANCE hInstance, LPCTSTR lpIconName);
HBITMAP LoadBitmap(HINSTANCE hInstance, LPCTSTR lpBitmapName);
// Empties the table (tests).
void AfxResetResources();
