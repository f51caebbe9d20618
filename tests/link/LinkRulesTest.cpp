// The link's window-free rules: connect button look and notice texts.

#include "link/LinkRules.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each row gives a connected state, a language code and the look expected back. Codes 0 and 7
// still get the English captions, but their normal and hover values differ from code 2's. Only the
// not-connected rows blink.
TEST(LinkRulesTest, ConnectButtonLookByLanguageAndState)
{
    struct Row {
        int bConnected, nLanguage;
        UINT nNormal, nHover;
        const char* caption;
        bool bBlink;
    };
    const Row rows[] = {
        {1, 1, 8741, 8750, "已连接设备", false},  {1, 2, 1065, 1066, "Connected device", false},
        {1, 0, 8743, 8752, "Connected device", false}, {0, 1, 8751, 8740, "未连接设备", true},
        {0, 2, 1067, 1068, "Not connected devices", true}, {0, 7, 8753, 8742, "Not connected devices", true},
    };
    for (const Row& r : rows) {
        const LinkButtonLook look = GetLinkButtonLook(r.bConnected, r.nLanguage);
        EXPECT_EQ(look.nNormal, r.nNormal);
        EXPECT_EQ(look.nHover, r.nHover);
        EXPECT_EQ(look.nPressed, r.nHover) << "pressed looks like hover";
        EXPECT_STREQ(look.strCaption.GetString(), r.caption);
        EXPECT_EQ(look.bBlink, r.bBlink);
    }
}

// With language 2, NoDeviceText's second code decides the text: these two codes give two German
// spellings, and language 0 with a third code gives English. WifiResetText takes the outcome first
// and the language second, so (1, 2) is an English success and (0, 1) is a failure in language 1.
TEST(LinkRulesTest, NoticeTextsByLanguage)
{
    EXPECT_EQ(std::string(UsbFailText(1).GetString()), "连接失败  请检查USB线缆是否插好或\n该设备已经连接上了另一软件!");
    EXPECT_EQ(std::string(WifiFailText(2).GetString()), "Connection failure!");
    EXPECT_EQ(std::string(NoDeviceText(2, 0x0407).GetString()), "Kein Gerät gefunden!");
    EXPECT_EQ(std::string(NoDeviceText(2, 0x0804).GetString()), "Kein Gerǎt gefunden!");
    EXPECT_EQ(std::string(NoDeviceText(0, 0x0409).GetString()), "No Device Found!");
    EXPECT_EQ(std::string(WifiResetText(1, 2).GetString()), "Load WIFI factory default success");
    EXPECT_EQ(std::string(WifiResetText(0, 1).GetString()), "恢复WIFI出厂设置失败");
}

} // namespace
