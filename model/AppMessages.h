#pragma once
// Private window messages. One number may serve different messages in
// different windows (UM_NET_DATA of the view and UM_SELECT_INPUT of the input
// page share 0x658, for example); each name is the message of its receiver.

#include "platform/core/WinTypes.h"

// Controls to their pages.
constexpr UINT UM_EQ_BAND_DRAGGED = 0x464;
constexpr UINT UM_CTRL_MOUSEMOVE = 0x65A;
constexpr UINT UM_FOCUS_MOVE = 0x6BC;
constexpr UINT UM_FOCUS_ENTER = 0x6BD;
constexpr UINT UM_DROPLIST_SELCHANGE = 0x722;
constexpr UINT UM_SPIN_DELTA = 0x84C;
constexpr UINT UM_SLIDER_MOVING = 0x28D1;
constexpr UINT UM_SLIDER_MOVED = 0x28D2;

// The input pages' own (all posted). UM_EQ_BAND_FOCUS and UM_SELECT_INPUT
// have no sender.
constexpr UINT UM_EQ_BAND_FOCUS = 0x466;  // wParam band, lParam record code
constexpr UINT UM_INPUT_PICKED = 0x591;   // picker to input page: lParam input 0..5
constexpr UINT UM_SELECT_INPUT = 0x658;   // lParam the input to show
// Between the input page and the level-and-delay page: wParam the mixer
// flag, lParam the selected input, both as they were before the change.
constexpr UINT UM_INPUT_CHANGED = 0x659;

// Device link and model to the main view.
constexpr UINT UM_READ_DONE = 0x46E;
constexpr UINT UM_ALL_PRESETS_READ = 0x46F;
constexpr UINT UM_OUTPUT_MAP_RECEIVED = 0x470;
constexpr UINT UM_STATUS_RECEIVED = 0x471;    // lParam = status payload length
constexpr UINT UM_EFFECT_RECEIVED = 0x477;
constexpr UINT UM_TRANSFER_DONE = 0x496;      // lParam 0 read burst, 1 write burst
constexpr UINT UM_UPDATE_DONE = 0x497;        // lParam 57
constexpr UINT UM_TCP_ERROR = 0x499;
constexpr UINT UM_LINK_FAILED = 0x49A;        // lParam 2 no adapter in the unit's subnet, 3 serial, else 0
constexpr UINT UM_USB_REOPEN = 0x49B;
constexpr UINT UM_STARTUP_CONNECT = 0x49C;
constexpr UINT UM_STOP_PING = 0x49D;
constexpr UINT UM_UPDATE_FAILED = 0x49E;
constexpr UINT UM_FIRMWARE_REQUIRED = 0x4A0;
constexpr UINT UM_DEVICE_VERSION = 0x4A1;
constexpr UINT UM_PRESET_MODIFIED = 0x4A2;
constexpr UINT UM_LOAD_DEFAULTS_STATE = 0x4A3; // wParam 1 enable; from a thread that may not touch windows
constexpr UINT UM_UPDATE_POLL_RESULT = 0x4C8; // update poller to the update dialog
constexpr UINT UM_DEFAULTS_LOADED = 0x52C;    // lParam 1 acknowledged, else 0
constexpr UINT UM_NET_REACHABLE = 0x5F4;
constexpr UINT UM_NET_DATA = 0x658;           // lParam = byte count

// Input-mix page to the main view: wParam the cell (MixCellParam), lParam
// the level 0..100. The cell travels by value, so that reports queued one
// after another keep their own rows.
constexpr UINT UM_MIX_CELL_CHANGED = 0x612;
struct MixCell
{
    int nOutput;  // 0..7
    int nRow;     // source row 1..12: Hi-Level 1..6, AUX L/R, optical L/R, Bluetooth L/R
};
inline WPARAM MixCellParam(MixCell cell)
{
    return MAKEWPARAM(static_cast<WORD>(cell.nOutput), static_cast<WORD>(cell.nRow));
}
inline MixCell MixCellOf(WPARAM wParam)
{
    return {static_cast<SHORT>(LOWORD(wParam)), static_cast<SHORT>(HIWORD(wParam))};
}
