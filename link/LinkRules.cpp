/*
 * Makes the link's choices that need no window. It maps free USB units and WIFI reachability to a
 * connect action, and checks the unit's version string against APP_VERSION_TAG. It also picks the
 * language-dependent notice texts and the connect button's look, and bounds the input-setup values
 * taken from a reply.
 */
#include "link/LinkRules.h"

#include <cstring>

ConnectAction ChooseConnectAction(int nFreePaths, int bReachable)
{
    // A negative count is treated like zero. For example, 0 free units and a reachable unit give
    // ConnectTcp; 0 and unreachable give NoDevice.
    if (nFreePaths <= 0)
        return bReachable ? ConnectAction::ConnectTcp : ConnectAction::NoDevice;
    // Exactly one free unit: 1 with WIFI reachable gives the link menu, and 1 without gives a
    // direct USB connect.
    if (nFreePaths == 1)
        return bReachable ? ConnectAction::LinkMenu : ConnectAction::ConnectUsb;
    // Two or more free units: 3 and reachable gives UsbMenuWithWifi.
    return bReachable ? ConnectAction::UsbMenuWithWifi : ConnectAction::UsbMenu;
}

VersionVerdict CheckDeviceVersion(const char* pszVersion)
{
    // strncmp stops at a shorter string's terminator, so anything shorter than 7 characters fails
    // as BadPrefix.
    if (!pszVersion || std::strncmp(pszVersion, APP_VERSION_TAG, 7) != 0)
        return VersionVerdict::BadPrefix;
    // "MQOR-GV1.05" is Accepted and "MQOR-GV2.00" is MajorMismatch. A string of exactly 7
    // characters compares its terminator here and so is MajorMismatch.
    return pszVersion[7] == APP_VERSION_TAG[7] ? VersionVerdict::Accepted : VersionVerdict::MajorMismatch;
}

CString VersionMismatchText(char chUnitMajor, int nLanguage)
{
    // s is the app's major digit, 1 for the tag above.
    const int s = APP_VERSION_TAG[7] - '0';
    const int d = (chUnitMajor >= '0' && chUnitMajor <= '9') ? chUnitMajor - '0' : 0;
    CString strText;
    // The unit is older, including a non-digit counted as 0, so the range names the app's major.
    // For example, unit '3' gives d = 3 and takes the else branch, naming the PTW3-WV3.01 to 3.99
    // range. A d equal to s also lands there.
    if (d < s) {
        if (nLanguage == 1)
            strText.Format("设备版本比PC软件版本号低，只有版本号为“MTW3-WV%d.01到MTW3-WV%d.99”之间的设备才能和该版本的PC软件连接。", s, s);
        else
            strText.Format(" If device version is lower than the software version, only the device at version, MTW3_WV%d.01 to MTW3_WV%d.99, can be connected with this software.", s, s);
    } else {
        if (nLanguage == 1)
            strText.Format("PC软件版本比设备版本号低，只有版本号为“PTW3-WV%d.01到PTW3-WV%d.99”之间的PC软件才能和该版本的设备连接。", d, d);
        else
            strText.Format(" If software version is lower than the device version, only the software at version, PTW3_WV%d.01 to PTW3_WV%d.99, can be connected with this device.", d, d);
    }
    return strText;
}

int VersionMismatchCaption(int nLanguage)
{
    return nLanguage == 1 ? -4 : -5;
}

const CString g_strUsbFailZh = "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!";
const CString g_strUsbFailEn = "Connection failure!";
const CString g_strWifiFailZh = "连接失败  请检查WIFI是否已连接到设备或\n该设备已经连接上了另一软件!";
const CString g_strWifiFailEn = "Connection failure!";
const CString g_strWifiResetOkZh = "恢复WIFI出厂设置成功";
const CString g_strWifiResetOkEn = "Load WIFI factory default success";
const CString g_strWifiResetFailZh = "恢复WIFI出厂设置失败";
const CString g_strWifiResetFailEn = "Load WIFI factory default failure";
const CString g_strWifiName = "WIFI";

CString UsbFailText(int nLanguage)
{
    return nLanguage == 1 ? g_strUsbFailZh : g_strUsbFailEn;
}

CString WifiFailText(int nLanguage)
{
    return nLanguage == 1 ? g_strWifiFailZh : g_strWifiFailEn;
}

CString NoDeviceText(int nLanguage, int nSystemLcid)
{
    if (nLanguage == 1)
        return CString("没有连接可以打开");
    if (nLanguage == 2)
        return nSystemLcid == 0x0804 ? CString("Kein Gerǎt gefunden!") : CString("Kein Gerät gefunden!");
    return CString("No Device Found!");
}

CString WifiResetText(int bOk, int nLanguage)
{
    if (bOk)
        return nLanguage == 1 ? g_strWifiResetOkZh : g_strWifiResetOkEn;
    return nLanguage == 1 ? g_strWifiResetFailZh : g_strWifiResetFailEn;
}

CString FirmwareFailText(int nLanguage)
{
    return nLanguage == 1 ? CString("固件更新失败") : CString("The firmware update failed");
}

CString FirmwareAbortText(int nLanguage)
{
    return nLanguage == 1 ? CString("固件更新失败!") : CString("The firmware update failed!");
}

CString UpdateDoneText(int nLanguage)
{
    return nLanguage == 1 ? CString("更新完成") : CString("Update successfully");
}

CString TransferBusyText(int nLanguage)
{
    if (nLanguage == 1)
        return CString("数据正在传输中，请稍后再试!");
    if (nLanguage == 2)
        return CString("Datenübertragung läuft, bitte später erneut versuchen!");
    return CString("Data transmission in progress, please try again later!");
}

CString FirmwareRequiredText(int nLanguage)
{
    return nLanguage == 1 ? CString("设备异常 请更新固件!") : CString("Please Update the Firmware!");
}

bool IsValidInputSource(int nSource)
{
    // The range is inclusive: 5 is taken and 6 or -1 is rejected.
    return nSource >= 0 && nSource <= 5;
}

bool IsValidAuxMode(int nMode)
{
    return nMode >= 0 && nMode <= 2;
}

LinkButtonLook GetLinkButtonLook(int bConnected, int nLanguage)
{
    // Language 1 and language 2 have their own bitmap sets, and any other value uses the default
    // set. Hover and pressed share one bitmap in every case.
    if (bConnected) {
        switch (nLanguage) {
        case 1: return {8741, 8750, 8750, CString("已连接设备"), false};
        case 2: return {1065, 1066, 1066, CString("Connected device"), false};
        default: return {8743, 8752, 8752, CString("Connected device"), false};
        }
    }
    // Only the unconnected look blinks.
    switch (nLanguage) {
    case 1: return {8751, 8740, 8740, CString("未连接设备"), true};
    case 2: return {1067, 1068, 1068, CString("Not connected devices"), true};
    default: return {8753, 8742, 8742, CString("Not connected devices"), true};
    }
}
