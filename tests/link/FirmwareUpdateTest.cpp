// Whole firmware updates against the simulated unit's loader over loopback
// TCP and the fake HID backend: the loader ends with the file's images, and
// every named ending of the loader ends the update as the user must see it.

#include "link/LinkIoFixture.h"
#include "link/LinkRules.h"
#include "link/UpdateFiles.h"
#include "link/UpdateTimings.h"

#include <mutex>

using namespace updatefiles;
using unitsim::ParseFaultSpec;
using unitsim::ParseLoaderEnding;

namespace {

// The update dialog's bar and status line, written by the worker.
class CLockedBar : public CProgressBarLink {
public:
    void SetPos(int nPos) override
    {
        std::lock_guard guard(m_lock);
        m_nPos = std::min(nPos, m_nUpper);
    }
    int GetCurrentPos() const override
    {
        std::lock_guard guard(m_lock);
        return m_nPos;
    }
    int GetRangeUpper() const override
    {
        std::lock_guard guard(m_lock);
        return m_nUpper;
    }
    void SetRange(int nUpper)
    {
        std::lock_guard guard(m_lock);
        m_nUpper = nUpper;
        m_nPos = 0;
    }

private:
    mutable std::mutex m_lock;
    int m_nPos = 0;
    int m_nUpper = 100;
};

class CLockedStatus : public CStatusTextLink {
public:
    void SetText(const CString& strText) override
    {
        std::lock_guard guard(m_lock);
        if (m_texts.empty() || m_texts.back() != strText.GetString())
            m_texts.push_back(strText.GetString());
    }
    std::vector<std::string> Texts() const
    {
        std::lock_guard guard(m_lock);
        return m_texts;
    }
    void Clear()
    {
        std::lock_guard guard(m_lock);
        m_texts.clear();
    }
    bool Saw(const std::string& text) const
    {
        const auto texts = Texts();
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::string> m_texts;
};

enum class Link { Usb, Tcp };
enum class Kind { Combined, Dsp, Mcu };

const char* NameOf(Link link)
{
    return link == Link::Usb ? "USB" : "TCP";
}

using NoticeList = std::vector<std::pair<std::string, int>>;

class FirmwareUpdateTest : public LinkIoTest {
protected:
    FirmwareUpdateTest()
    {
        ShortenUpdateTimings(LinkTimings(), 250);
        LinkTimings().afterApplyPauseMs = 40;
    }

    void SetUp() override
    {
        LinkIoTest::SetUp();
        m_dir = std::filesystem::temp_directory_path() /
                ("nerio-fwupdate-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(m_dir);
        sim.SetLoaderTimings({0, 10});
        g_pUpdateProgress = &bar;
        m_pCurHexUpTip = &status;
        TakeRecordedNotices();
    }

    void TearDown() override
    {
        LinkIoTest::TearDown();
        g_pUpdateProgress = nullptr;
        m_pCurHexUpTip = nullptr;
        std::filesystem::remove_all(m_dir);
    }

    std::vector<BYTE> FileOf(Kind kind)
    {
        dsp = kind == Kind::Mcu ? std::vector<BYTE>{} : Pattern(DSP_IMAGE, 11);
        mcu = kind == Kind::Dsp ? std::vector<BYTE>{} : Pattern(4 + 300, 17);
        return kind == Kind::Mcu ? McuOnly(mcu) : Combined(dsp, kind == Kind::Combined ? &mcu : nullptr);
    }

    void Load(Kind kind)
    {
        ASSERT_TRUE(setup.Firmware().LoadUpdateFile(CString(Write(m_dir / "update.bin", FileOf(kind)).c_str())));
        bar.SetRange(g_nUpdateBarMax);
    }

    void AddUnitOnUsb() { hidBackend.Add(UnitDevice(UnitPath()), &hid, [this] { return hid.IsAttached(); }); }

    // Loads the file and starts the update as the dialog's Upload does.
    void Start(Link link, Kind kind)
    {
        Load(kind);
        if (link == Link::Usb) {
            AddUnitOnUsb();
            g_nConnectionKind = CONNECTION_USB;
            ASSERT_TRUE(setup.StartUpdateOverUsb(UnitPath()));
        } else {
            net.m_bReachable = 1;
            g_nConnectionKind = CONNECTION_TCP;
            ASSERT_TRUE(setup.StartUpdateOverTcp());
        }
    }

    // The view's side: hands the link's messages to their handlers until
    // the update ended; returns the message that ended it (0: none came).
    UINT RunToEnd(int timeoutMs = 30000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (std::chrono::steady_clock::now() < end) {
            for (const LinkMessage& m : Messages()) {
                switch (m.message) {
                case UM_UPDATE_DONE:
                    setup.OnUpdateDone(m.lParam);
                    return m.message;
                case UM_LINK_FAILED:
                    setup.OnLinkFailed(m.lParam);
                    return m.message;
                case UM_UPDATE_FAILED:
                    setup.OnUpdateFailed();
                    return m.message;
                default:
                    break;
                }
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return 0;
    }

    // The link's messages but the reachability check's, which restarts
    // whenever the worker stops.
    std::vector<LinkMessage> UpdateMessages()
    {
        std::vector<LinkMessage> messages = Messages();
        std::erase_if(messages, [](const LinkMessage& m) { return m.message == UM_NET_REACHABLE; });
        return messages;
    }

    static NoticeList Notices()
    {
        NoticeList list;
        for (const Notice& n : TakeRecordedNotices())
            list.push_back({n.text.GetString(), n.captionCode});
        return list;
    }

    void ExpectLinkClosed()
    {
        EXPECT_EQ(g_bFirmwareUpdate, 0);
        EXPECT_EQ(setup.IsConnected(), 0);
        EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
        EXPECT_FALSE(worker.m_pIoThread) << "the worker is stopped";
    }

    CLockedBar bar;
    CLockedStatus status;
    std::vector<BYTE> dsp;
    std::vector<BYTE> mcu;
    std::filesystem::path m_dir;
};

const NoticeList kDone = {{"Update successfully", 2000}};
const NoticeList kFailed = {{"The firmware update failed", 2001}, {"Connection failure!", 2000}};

} // namespace

TEST_F(FirmwareUpdateTest, WholeUpdatesLeaveTheLoaderWithTheFilesImages)
{
    for (Link link : {Link::Usb, Link::Tcp}) {
        for (Kind kind : {Kind::Combined, Kind::Dsp, Kind::Mcu}) {
            SCOPED_TRACE(std::string(NameOf(link)) + " kind " + std::to_string(static_cast<int>(kind)));
            const int nDepartures = hid.Departures();
            sim.ResetLoader();
            status.Clear();
            Start(link, kind);
            ASSERT_EQ(RunToEnd(), UM_UPDATE_DONE);
            ExpectLinkClosed();
            EXPECT_EQ(Notices(), kDone);

            // Over TCP the update ends once the end step is written; the
            // unit takes it a moment later.
            ASSERT_TRUE(WaitFor([&] { return sim.LoaderSnapshot().Finished(); }));
            const unitsim::CUnitLoader loader = sim.LoaderSnapshot();
            EXPECT_TRUE(loader.Errors().empty()) << loader.Errors().front();
            EXPECT_EQ(loader.DspImage(), dsp);
            EXPECT_EQ(loader.McuImage(), mcu);
            EXPECT_EQ(loader.StepsReceived(unitsim::STEP_APPLY), 1);

            EXPECT_EQ(bar.GetCurrentPos(), g_nUpdateBarMax);
            EXPECT_TRUE(status.Saw(link == Link::Usb ? "Connected Usb" : "Connected NetWork"));
            EXPECT_TRUE(status.Saw("Firmware update begins Do not interrupt"));
            EXPECT_TRUE(status.Saw("Programming Do not interrupt"));
            EXPECT_EQ(status.Saw("Erasing......"), kind != Kind::Mcu);
            EXPECT_EQ(status.Texts().back(), "Update successfully");
            // Over USB the unit restarted into its loader and was opened again.
            EXPECT_EQ(hid.Departures() - nDepartures, link == Link::Usb ? 1 : 0);
            hidBackend.Remove(UnitPath());
        }
    }
    EXPECT_EQ(hidBackend.Opened().size(), 6u) << "each USB update opens the unit twice";
}

TEST_F(FirmwareUpdateTest, LoaderEndingsEndTheUpdateAsTheUserMustSeeIt)
{
    struct Case {
        Link link;
        const char* ending;
        Kind kind;
        UINT endMessage;
        NoticeList notices;
        BYTE countedStep;
        int nCount;  // frames of that step the unit received
        bool bLoaderFinished;
    };
    const Case cases[] = {
        // USB: a resend request fails the update, except for the erase
        // request, which is written up to four times.
        {Link::Usb, "resend@hex-data", Kind::Mcu, UM_LINK_FAILED, kFailed, '8', 1, false},
        {Link::Usb, "resend@request-info=3", Kind::Dsp, UM_UPDATE_DONE, kDone, ':', 4, true},
        {Link::Usb, "resend@request-info=4", Kind::Dsp, UM_LINK_FAILED, kFailed, ':', 4, false},
        {Link::Usb, "silence@start", Kind::Mcu, UM_LINK_FAILED, kFailed, '7', 1, false},
        {Link::Usb, "wrong-checksum", Kind::Mcu, UM_LINK_FAILED, kFailed, '9', 1, false},
        // A unit that left the bus before its apply answer is back in its
        // loader: the update writes the apply step again and goes on.
        {Link::Usb, "leave-before-apply", Kind::Mcu, UM_UPDATE_DONE, kDone, '6', 2, true},
        {Link::Usb, "never-return", Kind::Mcu, UM_LINK_FAILED, kFailed, '6', 1, false},
        // TCP: a missing answer reconnects and writes the frame again; the
        // third write fails the update.
        {Link::Tcp, "silence@start", Kind::Mcu, UM_UPDATE_DONE, kDone, '7', 2, true},
        {Link::Tcp, "silence@start=0", Kind::Mcu, UM_LINK_FAILED, kFailed, '7', 2, false},
        {Link::Tcp, "resend@hex-data#2", Kind::Mcu, UM_UPDATE_DONE, kDone, '8', 8, true},
        {Link::Tcp, "tcp-reset@hex-data#3", Kind::Mcu, UM_UPDATE_DONE, kDone, '8', 8, true},
        {Link::Tcp, "silence@request-info", Kind::Dsp, UM_UPDATE_DONE, kDone, ':', 2, true},
        // The end step is not awaited over TCP: written is done.
        {Link::Tcp, "wrong-checksum", Kind::Mcu, UM_UPDATE_DONE, kDone, '9', 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.link)) + " " + c.ending);
        // A fresh loader per case: its endings count from the start.
        sim.ResetLoader();
        sim.AddLoaderEnding(*ParseLoaderEnding(c.ending));
        Start(c.link, c.kind);
        EXPECT_EQ(RunToEnd(), c.endMessage);
        ExpectLinkClosed();
        EXPECT_EQ(Notices(), c.notices);
        if (c.endMessage == UM_LINK_FAILED) {
            EXPECT_EQ(status.Texts().back(), "The firmware update failed");
        }
        // The end step is not awaited over TCP: the unit may still be taking it in.
        ASSERT_TRUE(WaitFor([&] { return server.Idle(); }));
        const unitsim::CUnitLoader loader = sim.LoaderSnapshot();
        EXPECT_EQ(loader.StepsReceived(c.countedStep), c.nCount);
        EXPECT_EQ(loader.Finished(), c.bLoaderFinished);
        hid.Reattach();
        hidBackend.Remove(UnitPath());
    }
}

TEST_F(FirmwareUpdateTest, AbortStopsTheUpdateAtOnceWhateverTheWorkerWaitsFor)
{
    enum class Moment { Data, RestartPause, Erase };
    struct Case {
        Link link;
        Moment moment;
    };
    const Case cases[] = {
        {Link::Usb, Moment::Data},
        {Link::Tcp, Moment::Data},
        {Link::Usb, Moment::RestartPause},
        {Link::Usb, Moment::Erase},
        {Link::Tcp, Moment::Erase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.link)) + " moment " + std::to_string(static_cast<int>(c.moment)));
        CLinkTimings& t = LinkTimings();
        t.afterApplyPauseMs = c.moment == Moment::RestartPause ? 60000 : 40;
        // A unit that takes long to erase, and waits as long as the unit's.
        sim.SetLoaderTimings({c.moment == Moment::Erase ? 30000 : 0, 10});
        t.usbStepWaitMs[IAP_DSP_REQUEST_INFO - IAP_HEX_APPLY] = 40000;
        t.tcpStepWaitMs[IAP_DSP_REQUEST_INFO - IAP_HEX_APPLY] = 50000;
        sim.ResetLoader();
        Start(c.link, Kind::Dsp);
        ASSERT_TRUE(WaitFor([&] {
            const unitsim::CUnitLoader loader = sim.LoaderSnapshot();
            switch (c.moment) {
            case Moment::Data:
                return loader.StepsReceived(unitsim::STEP_DSP_DATA) > 20;
            case Moment::RestartPause:
                return hid.Departures() > 0;
            case Moment::Erase:
                return loader.StepsReceived(unitsim::STEP_REQUEST_INFO) > 0;
            }
            return false;
        }));

        const auto start = std::chrono::steady_clock::now();
        g_bAbortingUpdate = 1;
        setup.AbortUpdate();
        g_bAbortingUpdate = 0;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1000));
        ExpectLinkClosed();
        EXPECT_EQ(Notices(), (NoticeList{{"The firmware update failed!", 2001}}));
        // A data frame written just before the abort may still be on its way
        // over TCP: it counts once the unit has taken it in and seen the link
        // close. In the other moments the unit sits on its reply, and nothing
        // is on the way.
        if (c.moment == Moment::Data) {
            ASSERT_TRUE(WaitFor([&] { return server.Idle(); }));
        }
        const int nFrames = sim.FramesReceived();
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        EXPECT_EQ(sim.FramesReceived(), nFrames) << "nothing is written after the abort";
        Messages();
        hid.Reattach();
        hidBackend.Remove(UnitPath());
    }
}

// The unit unplugged while it erases, the device check noticing it before
// the worker: the update fails as the user must see it, status line included.
TEST_F(FirmwareUpdateTest, UnpluggedUnitNoticedByTheDeviceCheckFailsTheUpdate)
{
    for (int nLanguage : {0, 1}) {
        SCOPED_TRACE(nLanguage);
        g_nLanguage = nLanguage;
        status.Clear();
        sim.SetLoaderTimings({30000, 10});
        LinkTimings().usbStepWaitMs[IAP_DSP_REQUEST_INFO - IAP_HEX_APPLY] = 40000;
        sim.ResetLoader();
        Start(Link::Usb, Kind::Dsp);
        ASSERT_TRUE(WaitFor([&] { return sim.LoaderSnapshot().StepsReceived(unitsim::STEP_REQUEST_INFO) > 0; }));
        setup.PollDevices();  // the check's last look still saw the unit
        hidBackend.Remove(UnitPath());
        setup.PollDevices();
        ExpectLinkClosed();
        const CString strFailed = FirmwareFailText(nLanguage);
        EXPECT_EQ(Notices(), (NoticeList{{strFailed.GetString(), 2001}}));
        EXPECT_EQ(status.Texts().back(), strFailed.GetString());
        Messages();
    }
}

TEST_F(FirmwareUpdateTest, AfterALinkFailureTheWorkerWritesAndReopensNothingMore)
{
    struct Case {
        Link link;
        const char* ending;
        BYTE step;
        int nCount;
    };
    const Case cases[] = {
        // No apply answer at all: no pause and reopen follows the failure.
        {Link::Usb, "silence@apply=0", '6', 1},
        // Over TCP the write limit fails the link once, not on every wake.
        {Link::Tcp, "silence@start=0", '7', 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.link)) + " " + c.ending);
        sim.ResetLoader();
        sim.AddLoaderEnding(*ParseLoaderEnding(c.ending));
        const size_t nOpened = hidBackend.Opened().size();
        Start(c.link, Kind::Mcu);
        // The view is slow to act on the failure.
        ASSERT_TRUE(WaitFor([&] {
            DispatchPostedMessages();
            return std::count(posted.begin(), posted.end(), LinkMessage{UM_LINK_FAILED, 0, 0}) > 0;
        }));
        std::this_thread::sleep_for(std::chrono::milliseconds(150));
        EXPECT_EQ(UpdateMessages(), (std::vector<LinkMessage>{{UM_LINK_FAILED, 0, 0}}));
        EXPECT_EQ(sim.LoaderSnapshot().StepsReceived(c.step), c.nCount);
        EXPECT_EQ(hidBackend.Opened().size() - nOpened, c.link == Link::Usb ? 1u : 0u);
        setup.OnLinkFailed(0);
        ExpectLinkClosed();
        EXPECT_EQ(Notices(), kFailed);
        hidBackend.Remove(UnitPath());
    }
}

TEST_F(FirmwareUpdateTest, GermanUsersGetEnglishUpdateTextsButTheGermanWakeUpLine)
{
    g_nLanguage = 2;
    Start(Link::Usb, Kind::Mcu);
    ASSERT_EQ(RunToEnd(), UM_UPDATE_DONE);
    EXPECT_EQ(Notices(), kDone);
    EXPECT_TRUE(status.Saw("Verbunden Usb"));
    EXPECT_TRUE(status.Saw("Firmware update begins Do not interrupt"));
    hidBackend.Remove(UnitPath());

    sim.ResetLoader();
    sim.AddLoaderEnding(*ParseLoaderEnding("resend@start=0"));
    Start(Link::Tcp, Kind::Mcu);
    ASSERT_EQ(RunToEnd(), UM_LINK_FAILED);
    EXPECT_EQ(Notices(), kFailed);
    EXPECT_TRUE(status.Saw("Connected NetWork"));
}

TEST_F(FirmwareUpdateTest, UnitThatWantsFirmwareIsClosedAndThenUpdated)
{
    for (int nLanguage : {1, 2}) {
        SCOPED_TRACE(nLanguage);
        g_nLanguage = nLanguage;
        sim.ClearFaults();
        sim.AddFault(*ParseFaultSpec("empty-data"));
        OpenTcpUnit();
        command.ClearQueue();
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));
        worker.NetDataCycle();
        EXPECT_EQ(Messages(), (std::vector<LinkMessage>{{UM_FIRMWARE_REQUIRED, 0, 0}}));
        setup.OnFirmwareRequired();
        EXPECT_EQ(setup.IsConnected(), 0);
        EXPECT_EQ(g_nConnectionKind, CONNECTION_NONE);
        EXPECT_EQ(Notices(), (NoticeList{{nLanguage == 1 ? "设备异常 请更新固件!" : "Please Update the Firmware!", 2001}}));

        sim.ResetLoader();
        Start(Link::Tcp, Kind::Mcu);
        ASSERT_EQ(RunToEnd(), UM_UPDATE_DONE);
        EXPECT_EQ(Notices(), (NoticeList{{nLanguage == 1 ? "更新完成" : "Update successfully", 2000}}));
        ASSERT_TRUE(WaitFor([&] { return sim.LoaderSnapshot().Finished(); }));
    }
}

TEST_F(FirmwareUpdateTest, PollTriesReportWhileTheUnitIsAwayAndStartTheUpdateOnceItIsBack)
{
    struct Case {
        Link link;
        int nLanguage;
        const char* retryStatus;
        NoticeList lastTryNotices;
        std::vector<LinkMessage> lastTryMessages;
    };
    const Case cases[] = {
        {Link::Usb, 0, "Connected Usb", {{"Connection failure!", 2000}, {"The firmware update failed!", 2001}}, {}},
        {Link::Usb, 1, "连接Usb", {{g_strUsbFailZh.GetString(), 2000}, {"固件更新失败!", 2001}}, {}},
        {Link::Tcp, 0, "Connected NetWork", {}, {{UM_UPDATE_FAILED, 0, 0}}},
        {Link::Tcp, 2, "Connected NetWork", {}, {{UM_UPDATE_FAILED, 0, 0}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(NameOf(c.link)) + " language " + std::to_string(c.nLanguage));
        g_nLanguage = c.nLanguage;
        status.Clear();
        Load(Kind::Mcu);
        g_nConnectionKind = c.link == Link::Usb ? CONNECTION_USB : CONNECTION_TCP;
        net.m_bReachable = 0;
        command.Enqueue(BuildSystemReadFrame(SYS_STATUS, 0));

        EXPECT_EQ(setup.ResumeUpdateLink(TRUE), FALSE);
        EXPECT_EQ(status.Texts(), std::vector<std::string>{c.retryStatus});
        EXPECT_EQ(setup.ResumeUpdateLink(FALSE), FALSE);
        EXPECT_EQ(g_bFirmwareUpdate, 0);
        EXPECT_EQ(command.GetCount(), 0);
        EXPECT_EQ(Notices(), c.lastTryNotices);
        EXPECT_EQ(UpdateMessages(), c.lastTryMessages);
        if (c.link == Link::Tcp) {
            EXPECT_EQ(status.Texts().back(), "固件更新失败") << "in every language";
            setup.OnUpdateFailed();
            EXPECT_EQ(Notices(), (NoticeList{{WifiFailText(c.nLanguage).GetString(), 2000},
                                             {FirmwareFailText(c.nLanguage).GetString(), 2001}}));
        }

        // The unit is back: the next try starts the update.
        sim.ResetLoader();
        if (c.link == Link::Usb)
            AddUnitOnUsb();
        else
            net.m_bReachable = 1;
        EXPECT_EQ(setup.ResumeUpdateLink(TRUE), TRUE);
        EXPECT_EQ(g_bFirmwareUpdate, 1);
        ASSERT_EQ(RunToEnd(), UM_UPDATE_DONE);
        ExpectLinkClosed();
        Notices();
        hidBackend.Remove(UnitPath());
    }

    // Without the dialog the last USB try tells only that nothing connected.
    m_pCurHexUpTip = nullptr;
    g_nLanguage = 0;
    g_nConnectionKind = CONNECTION_USB;
    EXPECT_EQ(setup.ResumeUpdateLink(FALSE), FALSE);
    EXPECT_EQ(Notices(), (NoticeList{{"Connection failure!", 2000}}));
}

TEST_F(FirmwareUpdateTest, DoneMessageCountsOnlyWithItsCodeWhileAnUpdateRuns)
{
    Start(Link::Tcp, Kind::Mcu);
    setup.OnUpdateDone(56);
    EXPECT_EQ(g_bFirmwareUpdate, 1);
    EXPECT_EQ(setup.IsConnected(), 1);
    ASSERT_EQ(RunToEnd(), UM_UPDATE_DONE);
    EXPECT_EQ(Notices(), kDone);
    // A second one, after the update ended, tells nothing.
    setup.OnUpdateDone(57);
    EXPECT_TRUE(Notices().empty());
}
