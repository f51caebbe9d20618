#pragma once
// The link's decisions that need no window: what the connect button does,
// whether the unit's version fits, the texts of the link's notices, and
// which input-setup values from the unit are taken.

#include "platform/core/CString.h"

enum class ConnectAction
{
    LinkMenu,          // one free unit, WIFI too: the "USB"/"WIFI" menu
    UsbMenuWithWifi,   // several free units and WIFI: USB1.. and the address
    ConnectUsb,        // one free unit only: connect it
    UsbMenu,           // several free units only: USB1..
    ConnectTcp,        // no free unit, WIFI reachable
    NoDevice,          // neither: the no-device notice
};
ConnectAction ChooseConnectAction(int nFreePaths, int bReachable);

enum class VersionVerdict
{
    Accepted,
    BadPrefix,      // closed without a message
    MajorMismatch,  // closed with the version-range message
};
constexpr const char* APP_VERSION_TAG = "MQOR-GV1.00";
// Characters 0..6 must be "MQOR-GV" and character 7 the major digit "1";
// the minor version is not compared.
VersionVerdict CheckDeviceVersion(const char* pszVersion);
// The version-range message for the unit's major digit (a non-digit counts
// as 0), in the language given (1 Chinese, else English, also for German).
CString VersionMismatchText(char chUnitMajor, int nLanguage);
// The caption code of that message: -4 Chinese warning, else -5.
int VersionMismatchCaption(int nLanguage);

// The link's notices, Chinese and English (German shows the English one).
extern const CString g_strUsbFailZh;
extern const CString g_strUsbFailEn;
extern const CString g_strWifiFailZh;
extern const CString g_strWifiFailEn;
extern const CString g_strWifiResetOkZh;
extern const CString g_strWifiResetOkEn;
extern const CString g_strWifiResetFailZh;
extern const CString g_strWifiResetFailEn;
// The WIFI item of the link pop-up.
extern const CString g_strWifiName;

CString UsbFailText(int nLanguage);
CString WifiFailText(int nLanguage);
CString NoDeviceText(int nLanguage, int nSystemLcid);
CString WifiResetText(int bOk, int nLanguage);
CString FirmwareFailText(int nLanguage);
// The same with "!": the user's abort and the poll's last USB try.
CString FirmwareAbortText(int nLanguage);
CString UpdateDoneText(int nLanguage);
// The unit answered with empty data: it needs new firmware.
CString FirmwareRequiredText(int nLanguage);
// A transfer or file command that came while a bulk transfer runs.
CString TransferBusyText(int nLanguage);

// The connect button's checked-state bitmaps (normal, hover, pressed; the
// unchecked ones are 0) and the status caption, which blinks while no link
// is up.
struct LinkButtonLook
{
    UINT nNormal;
    UINT nHover;
    UINT nPressed;
    CString strCaption;
    bool bBlink;
};
LinkButtonLook GetLinkButtonLook(int bConnected, int nLanguage);

// Input source 0..5 and AUX mode 0..2 are all the unit has; other values
// from a reply are not taken.
bool IsValidInputSource(int nSource);
bool IsValidAuxMode(int nMode);
