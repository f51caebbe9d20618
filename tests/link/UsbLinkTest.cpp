// USB enumeration, claims, the connect button and device changes.

#include "link/LinkIoFixture.h"
#include "link/LinkRules.h"
#include "platform/io/DeviceLock.h"

namespace {

// Adds registry claim helpers and a second simulated unit on top of the link fixture, so each case
// can put extra devices and other owners around the main unit.
class UsbLinkTest : public LinkIoTest {
protected:
    // Reports whether this user's registry holds a claim value named after the path. Only the
    // value's presence counts: the query passes no buffer and asks just for its size. A key that
    // cannot be opened counts as no claim.
    bool HasClaim(const std::string& path)
    {
        HKEY hKey = nullptr;
        if (RegOpenKeyEx(HKEY_CURRENT_USER, USB_CLAIM_KEY, 0, KEY_READ, &hKey) != ERROR_SUCCESS)
            return false;
        DWORD cb = 0;
        const bool bFound = RegQueryValueEx(hKey, path.c_str(), nullptr, nullptr, nullptr, &cb) == ERROR_SUCCESS;
        RegCloseKey(hKey);
        return bFound;
    }

    // Writes a claim for the path the way another instance would: a two-byte string value "0" with
    // its terminator. The code under test then sees the path as taken. The assert stops the test
    // if the key cannot be created.
    void ClaimAsAnotherInstance(const std::string& path)
    {
        HKEY hKey = nullptr;
        DWORD dw = 0;
        ASSERT_EQ(RegCreateKeyEx(HKEY_CURRENT_USER, USB_CLAIM_KEY, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &hKey, &dw),
                  ERROR_SUCCESS);
        RegSetValueEx(hKey, path.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>("0"), 2);
        RegCloseKey(hKey);
    }

    // A second simulated unit. Extra devices are backed by it, so frames sent to the wrong unit
    // show up in its count and not in the main unit's.
    unitsim::CUnitSim sim2;
    unitsim::CUnitHidEndpoint hid2{sim2};
};

TEST_F(UsbLinkTest, EnumerationKeepsOnlyTheUnitAndWithNoneLeftDropsEveryClaim)
{
    // The keyboard and the device whose fourth descriptor field is 0x0100 both fail the filter, so
    // enumeration counts just the one unit.
    hidBackend.Add(KeyboardDevice("/sim/keyboard"), &hid2);
    hidBackend.Add({"/sim/other-version", 0x0483, 0x5750, 0x0100}, &hid2);
    hidBackend.Add(UnitDevice(UnitPath()), &hid);
    EXPECT_EQ(usb.EnumerateHidDevices(), 1);
    EXPECT_EQ(usb.GetUsbPaths(), std::vector<std::string>{UnitPath()});

    // With the unit gone, enumeration finds nothing. That must drop every claim, even one no
    // device backs, and clear the open flag set by hand just before.
    ClaimAsAnotherInstance("/stale/claim");
    hidBackend.Remove(UnitPath());
    g_bUsbOpen = 1;
    EXPECT_EQ(usb.EnumerateHidDevices(), 0);
    EXPECT_FALSE(HasClaim("/stale/claim"));
    EXPECT_EQ(g_bUsbOpen, 0);
}

TEST_F(UsbLinkTest, UnitClaimedElsewhereIsSkippedForTheNextFreeOne)
{
    struct Case {
        const char* name;
        bool bRegistryClaim;  // else another process's lock file
    };
    // Each way another owner can hold a path is tried in turn. Each pass closes the unit, removes
    // its devices, re-enumerates and clears the chosen path, so the next pass starts with no units
    // and no selection.
    for (const Case& c : {Case{"registry claim", true}, Case{"lock file held", false}}) {
        SCOPED_TRACE(c.name);
        hidBackend.Add(UnitDevice(UnitPath(1)), &hid2);
        hidBackend.Add(UnitDevice(UnitPath(2)), &hid);
        // Declared inside the loop, so any lock it takes is released at the end of each pass.
        CDeviceLock other;
        if (c.bRegistryClaim)
            ClaimAsAnotherInstance(UnitPath(1));
        else
            ASSERT_TRUE(other.TryAcquire(UnitPath(1)));

        EXPECT_EQ(usb.CollectFreeUsbPaths(), std::vector<std::string>{UnitPath(2)});
        ASSERT_EQ(usb.FindAndOpenUsbDevice(), 1);
        EXPECT_EQ(usb.GetUsbPath(), UnitPath(2));
        EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);
        EXPECT_TRUE(HasClaim(UnitPath(2)));
        // Once opened here, the path carries this instance's claim, so it reads as not free even
        // to the instance that holds it.
        EXPECT_EQ(usb.IsUsbPathFree(UnitPath(2)), 0) << "open here: not free for anyone";

        CloseUsbUnit();
        hidBackend.Remove(UnitPath(1));
        hidBackend.Remove(UnitPath(2));
        usb.EnumerateHidDevices();
        usb.SetUsbPath("");
    }
}

// One unit with the network unit reachable gives a link menu, and several give a USB menu with
// WIFI. A single unit alone connects directly and several alone give a USB menu. Network alone
// connects over TCP, and nothing gives no device.
TEST_F(UsbLinkTest, ConnectChoiceTable)
{
    struct Row {
        int nFree;
        int bReachable;
        ConnectAction action;
    };
    const Row rows[] = {
        {1, 1, ConnectAction::LinkMenu},  {2, 1, ConnectAction::UsbMenuWithWifi}, {1, 0, ConnectAction::ConnectUsb},
        {3, 0, ConnectAction::UsbMenu},   {0, 1, ConnectAction::ConnectTcp},      {0, 0, ConnectAction::NoDevice},
    };
    for (const Row& r : rows)
        EXPECT_EQ(ChooseConnectAction(r.nFree, r.bReachable), r.action) << r.nFree << " free, reachable " << r.bReachable;
}

TEST_F(UsbLinkTest, ConnectButtonOffersMenusOrConnectsAndThenDisconnects)
{
    struct Case {
        const char* name;
        int nUnits;
        int bReachable;
        // Lists the expected popup entries with their IDs; a press that connects directly shows no
        // popup.
        std::vector<CLinkMenuItem> menu;  // empty: no menu
        int nKind;                        // link kind after the press
        const char* notice;
    };
    const Case cases[] = {
        {"one unit and WIFI", 1, 1, {{732, "USB"}, {733, "WIFI"}}, CONNECTION_NONE, nullptr},
        {"two units and WIFI", 2, 1, {{6600, "USB1"}, {6601, "USB2"}, {733, "127.0.0.1"}}, CONNECTION_NONE, nullptr},
        {"one unit only", 1, 0, {}, CONNECTION_USB, nullptr},
        {"two units only", 2, 0, {{6600, "USB1"}, {6601, "USB2"}}, CONNECTION_NONE, nullptr},
        {"WIFI only", 0, 1, {}, CONNECTION_TCP, nullptr},
        {"nothing", 0, 0, {}, CONNECTION_NONE, "No Device Found!"},
    };
    // Each case adds its units, sets reachability and clears earlier menus and notices, so only
    // this press is judged.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < c.nUnits; ++i)
            hidBackend.Add(UnitDevice(UnitPath(i)), i == 0 ? &hid : &hid2);
        net.m_bReachable = c.bReachable;
        view.menus.clear();
        TakeRecordedNotices();

        setup.OnConnectButton();
        if (c.menu.empty())
            EXPECT_TRUE(view.menus.empty());
        else
            EXPECT_EQ(view.menus, std::vector<std::vector<CLinkMenuItem>>{c.menu});
        EXPECT_EQ(g_nConnectionKind, c.nKind);
        std::vector<Notice> notices = TakeRecordedNotices();
        if (c.notice) {
            ASSERT_EQ(notices.size(), 1u);
            EXPECT_STREQ(notices[0].text.GetString(), c.notice);
            EXPECT_EQ(notices[0].captionCode, 2000);
        } else {
            EXPECT_TRUE(notices.empty());
        }
        // A second press on a connected link disconnects. The worker thread is gone, a 500 ms
        // sleep falls between stopping it and closing, and the claim on unit 0 is released.
        if (c.nKind != CONNECTION_NONE) {
            EXPECT_EQ(setup.IsConnected(), 1);
            EXPECT_TRUE(worker.m_pIoThread != nullptr);
            setup.OnConnectButton();
            EXPECT_EQ(setup.IsConnected(), 0);
            EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
            EXPECT_EQ(worker.m_pIoThread, nullptr);
            EXPECT_GE(SleepsOf(500), 1) << "pause between stopping the worker and closing";
            EXPECT_FALSE(HasClaim(UnitPath(0)));
            net.StopPing(1);  // restarted by the stop; the next case sets reachability itself
        }
        // The units are removed and posted messages dispatched so that nothing from this press
        // leaks into the next case.
        for (int i = 0; i < c.nUnits; ++i)
            hidBackend.Remove(UnitPath(i));
        DispatchPostedMessages();
    }
}

// Unit 1 is backed by the main simulator, so its frame count proves the pick opened the second
// entry. The untouched second simulator proves the first unit was left alone.
TEST_F(UsbLinkTest, PopupPickConnectsThatEntry)
{
    hidBackend.Add(UnitDevice(UnitPath(0)), &hid2);
    hidBackend.Add(UnitDevice(UnitPath(1)), &hid);
    setup.OnConnectButton();
    // One past the first pick ID selects the second menu entry, which is UnitPath(1).
    setup.OnPickUsbDevice(ID_PICK_USB_FIRST + 1);
    EXPECT_EQ(setup.IsConnected(), 1);
    EXPECT_EQ(usb.GetUsbPath(), UnitPath(1));
    EXPECT_TRUE(WaitFor([&] { return sim.FramesReceived() >= 1; })) << "the handshake reaches the second unit";
    EXPECT_EQ(sim2.FramesReceived(), 0);
}

TEST_F(UsbLinkTest, ArrivalOpensOnlyTheUnitAndRemovalOfTheOpenUnitEndsTheLink)
{
    setup.PollDevices();  // the first look only records
    hidBackend.Add(KeyboardDevice("/sim/keyboard"), &hid2);
    setup.PollDevices();
    EXPECT_TRUE(hidBackend.Opened().empty()) << "a keyboard is never opened";
    EXPECT_EQ(setup.IsConnected(), 0);

    // A unit arriving while nothing is open connects at once; the keyboard added before it was
    // never opened.
    hidBackend.Add(UnitDevice(UnitPath(0)), &hid);
    setup.PollDevices();
    EXPECT_EQ(setup.IsConnected(), 1);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);

    hidBackend.Add(UnitDevice(UnitPath(1)), &hid2);
    setup.PollDevices();
    EXPECT_EQ(usb.GetUsbPath(), UnitPath(0)) << "arrival while connected is ignored";

    // Removing a device other than the open unit keeps the link and raises no notice. Only losing
    // the open unit closes the link, clears the path and the claim, and reports a single failure
    // notice.
    hidBackend.Remove("/sim/keyboard");
    setup.PollDevices();
    EXPECT_EQ(setup.IsConnected(), 1) << "another device left";
    EXPECT_TRUE(TakeRecordedNotices().empty());

    hidBackend.Remove(UnitPath(0));
    setup.PollDevices();
    EXPECT_EQ(setup.IsConnected(), 0);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
    EXPECT_EQ(usb.GetUsbPath(), "");
    EXPECT_FALSE(HasClaim(UnitPath(0)));
    std::vector<Notice> notices = TakeRecordedNotices();
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_STREQ(notices[0].text.GetString(), "Connection failure!");
}

// With the worker stopped and the apply step marked as sent, pulling the unit closes the USB
// handle. The link still counts as connected over USB and raises no notice, which leaves the
// update free to reconnect.
TEST_F(UsbLinkTest, RemovalRightAfterTheApplyStepLeavesTheUpdateToReconnect)
{
    hidBackend.Add(UnitDevice(UnitPath(0)), &hid);
    setup.OnStartupConnect();
    ASSERT_EQ(setup.IsConnected(), 1);
    worker.StopIoThread(0);
    g_nUpdateStepSent = IAP_HEX_APPLY;
    hidBackend.Remove(UnitPath(0));
    setup.PollDevices();
    EXPECT_EQ(g_bUsbOpen, 0);
    EXPECT_EQ(setup.IsConnected(), 1);
    EXPECT_EQ(g_nConnectionKind, CONNECTION_USB);
    EXPECT_TRUE(TakeRecordedNotices().empty());
}

} // namespace
