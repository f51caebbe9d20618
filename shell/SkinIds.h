#pragma once
// Bitmap ids of the main window's skins and their sizes in pixels. Every
// picture is drawn by our own painters (RegisterSkins); a skinned button
// takes its size from its bitmap, so these sizes fix the buttons' sizes.
// Ids that differ per language carry the language in their name; they are
// registered language-neutral because the view picks the id by g_nLanguage.

#include "platform/core/WinTypes.h"

// Backgrounds of the main form, one per language (1200 x 695): a title strip
// with the window and top buttons, and the page panel below it.
constexpr UINT IDB_BACKGROUND_EN = 284;
constexpr UINT IDB_BACKGROUND_ZH = 285;
constexpr UINT IDB_BACKGROUND_DE = 1058;
constexpr int SKIN_BACKGROUND_CX = 1200;
constexpr int SKIN_BACKGROUND_CY = 695;

// Preset-name button 2770, disabled faces (unchecked: no name, checked: a
// name shown); the view writes the name over them in white.
constexpr UINT IDB_PRESET_NAME_EMPTY = 718;
constexpr UINT IDB_PRESET_NAME_SHOWN = 716;
constexpr int SKIN_PRESET_NAME_CX = 180;
constexpr int SKIN_PRESET_NAME_CY = 24;

// Input-source drop-down 2820, normal and hover; the control writes the
// source name over the left part, the right 20 pixels hold the arrow.
constexpr UINT IDB_INPUT_SOURCE = 763;
constexpr UINT IDB_INPUT_SOURCE_HOVER = 764;
constexpr int SKIN_INPUT_SOURCE_CX = 96;
constexpr int SKIN_INPUT_SOURCE_CY = 20;

// Hi.Level mixing switch 2824: off (normal, hover, checked pressed) and on
// (pressed, checked normal and hover). Button 2823 stands in its place while
// the Hi.Level source is chosen: the same switch, greyed out.
constexpr UINT IDB_HILEVEL_MIX_OFF = 1044;
constexpr UINT IDB_HILEVEL_MIX_ON = 1045;
constexpr UINT IDB_HILEVEL_MIX_UNAVAILABLE = 1046;
constexpr int SKIN_HILEVEL_MIX_CX = 36;
constexpr int SKIN_HILEVEL_MIX_CY = 16;

// Window buttons 2772 (minimise) and 2773 (close): normal, and hover/pressed.
constexpr UINT IDB_MINIMIZE = 4946;
constexpr UINT IDB_MINIMIZE_HOVER = 4947;
constexpr UINT IDB_CLOSE = 4948;
constexpr UINT IDB_CLOSE_HOVER = 4949;
constexpr int SKIN_WINDOW_BUTTON_CX = 26;
constexpr int SKIN_WINDOW_BUTTON_CY = 18;

// Input-mix button 2821: normal, and hover/pressed, per language.
constexpr UINT IDB_INPUT_MIX_ZH = 1022;
constexpr UINT IDB_INPUT_MIX_HOVER_ZH = 1023;
constexpr UINT IDB_INPUT_MIX_EN = 1024;
constexpr UINT IDB_INPUT_MIX_HOVER_EN = 1025;
constexpr UINT IDB_INPUT_MIX_DE = 1063;
constexpr UINT IDB_INPUT_MIX_HOVER_DE = 1064;
constexpr int SKIN_INPUT_MIX_CX = 96;
constexpr int SKIN_INPUT_MIX_CY = 20;

// Page buttons 2561 (output page), 2562 (input page), 2563 (third page):
// normal, hover, and pressed (also every checked face); German uses English.
constexpr UINT IDB_PAGE_OUTPUT_EN = 4300;
constexpr UINT IDB_PAGE_OUTPUT_HOVER_EN = 4301;
constexpr UINT IDB_PAGE_OUTPUT_DOWN_EN = 4302;
constexpr UINT IDB_PAGE_INPUT_EN = 4303;
constexpr UINT IDB_PAGE_INPUT_HOVER_EN = 4304;
constexpr UINT IDB_PAGE_INPUT_DOWN_EN = 4305;
constexpr UINT IDB_PAGE_THIRD_EN = 4306;
constexpr UINT IDB_PAGE_THIRD_HOVER_EN = 4307;
constexpr UINT IDB_PAGE_THIRD_DOWN_EN = 4308;
constexpr UINT IDB_PAGE_OUTPUT_ZH = 4310;
constexpr UINT IDB_PAGE_OUTPUT_HOVER_ZH = 4311;
constexpr UINT IDB_PAGE_OUTPUT_DOWN_ZH = 4312;
constexpr UINT IDB_PAGE_INPUT_ZH = 4313;
constexpr UINT IDB_PAGE_INPUT_HOVER_ZH = 4314;
constexpr UINT IDB_PAGE_INPUT_DOWN_ZH = 4315;
constexpr UINT IDB_PAGE_THIRD_ZH = 4316;
constexpr UINT IDB_PAGE_THIRD_HOVER_ZH = 4317;
constexpr UINT IDB_PAGE_THIRD_DOWN_ZH = 4318;
constexpr int SKIN_PAGE_BUTTON_CX = 96;
constexpr int SKIN_PAGE_BUTTON_CY = 26;

// Language button 2868: normal, and hover/pressed, showing the current
// language.
constexpr UINT IDB_LANGUAGE_ZH = 1051;
constexpr UINT IDB_LANGUAGE_HOVER_ZH = 1052;
constexpr UINT IDB_LANGUAGE_EN = 1053;
constexpr UINT IDB_LANGUAGE_HOVER_EN = 1054;
constexpr UINT IDB_LANGUAGE_DE = 1055;
constexpr UINT IDB_LANGUAGE_HOVER_DE = 1056;
constexpr int SKIN_LANGUAGE_CX = 92;
constexpr int SKIN_LANGUAGE_CY = 20;

// Preset-menu button 8801 and settings-menu button 8802 (XP buttons, checked
// faces): normal, and hover/pressed.
constexpr UINT IDB_PRESET_MENU_ZH = 8701;
constexpr UINT IDB_PRESET_MENU_HOVER_ZH = 8710;
constexpr UINT IDB_PRESET_MENU_EN = 8720;
constexpr UINT IDB_PRESET_MENU_HOVER_EN = 8730;
constexpr UINT IDB_PRESET_MENU_DE = 1059;
constexpr UINT IDB_PRESET_MENU_HOVER_DE = 1060;
constexpr UINT IDB_SETTINGS_MENU_ZH = 8702;
constexpr UINT IDB_SETTINGS_MENU_HOVER_ZH = 8711;
constexpr UINT IDB_SETTINGS_MENU_EN = 8721;
constexpr UINT IDB_SETTINGS_MENU_HOVER_EN = 8731;
constexpr UINT IDB_SETTINGS_MENU_DE = 1061;
constexpr UINT IDB_SETTINGS_MENU_HOVER_DE = 1062;
constexpr int SKIN_MENU_BUTTON_CX = 72;
constexpr int SKIN_MENU_BUTTON_CY = 20;

// Connect button 1413 (XP button, checked faces): the link state, normal and
// hover/pressed; the hover face names what a click does.
constexpr UINT IDB_LINK_ON_ZH = 8741;
constexpr UINT IDB_LINK_ON_HOVER_ZH = 8750;
constexpr UINT IDB_LINK_OFF_ZH = 8751;
constexpr UINT IDB_LINK_OFF_HOVER_ZH = 8740;
constexpr UINT IDB_LINK_ON_EN = 8743;
constexpr UINT IDB_LINK_ON_HOVER_EN = 8752;
constexpr UINT IDB_LINK_OFF_EN = 8753;
constexpr UINT IDB_LINK_OFF_HOVER_EN = 8742;
constexpr UINT IDB_LINK_ON_DE = 1065;
constexpr UINT IDB_LINK_ON_HOVER_DE = 1066;
constexpr UINT IDB_LINK_OFF_DE = 1067;
constexpr UINT IDB_LINK_OFF_HOVER_DE = 1068;
constexpr int SKIN_CONNECT_CX = 100;
constexpr int SKIN_CONNECT_CY = 20;

// Registers every bitmap above in the resource table; a second call
// registers the same again. Called once at start-up with the shell's own
// resources.
void RegisterSkins();
