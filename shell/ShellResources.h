#pragma once
// Resource ids of the application shell and the registration of its
// resources (templates, menus, strings, icons) in the resource table.

#include "output/OutputGlobals.h"
#include "platform/core/WinTypes.h"

constexpr UINT IDD_ABOUTBOX = 100;
constexpr UINT IDD_NERIO_FORM = 101;
constexpr UINT IDR_MAINFRAME = 128;
constexpr UINT IDR_NERIO_TYPE = 129;
constexpr UINT IDD_CAPTION_VIEW = 227;
constexpr UINT IDR_CHILD_FRAME = 233;
constexpr UINT IDI_SMALL_ICON = 273;
constexpr UINT IDC_ABOUT_VERSION = 1867;
constexpr UINT IDC_CAPTION_MODE2 = 1837;
constexpr UINT IDC_CAPTION_MODE1 = 1781;

constexpr UINT ID_SHOW_MAIN_MODE1 = 8000;
constexpr UINT ID_SHOW_MAIN_MODE2 = 8001;
constexpr UINT ID_SHOW_START_PAGE = 32774;

// Registers everything above; a second call registers the same again.
void RegisterShellResources();

// The program's icon, drawn at any size.
void PaintAppIcon(class CDC& dc, int cx, int cy);
