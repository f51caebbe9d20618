// The master-setup bytes the panels write are copied into frames by the
// I/O worker under the send lock: while the worker holds it, no panel
// changes them.

#include "PanelsFixture.h"

#include "link/LinkGlobals.h"
#include "output/MasterMessages.h"
#include "pages/StripResources.h"

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace {

using MasterBytes = std::array<BYTE, 8>;

// Copies g_masterSetup into a value array, so a snapshot taken earlier cannot change when the
// globals are written later.
MasterBytes MasterSetup()
{
    MasterBytes bytes;
    std::copy(std::begin(g_masterSetup), std::end(g_masterSetup), bytes.begin());
    return bytes;
}

class SendLockTest : public PanelsFixture {};

TEST_F(SendLockTest, PanelsWriteTheMasterSetupOnlyOutsideTheWorkersCycle)
{
    // Each case has a trace name, flags seeded into g_bySystemFlags before the action so that the
    // action changes the bytes, and the action run on the main thread.
    const struct {
        const char* name;
        BYTE flags;  // so that the action changes them
        std::function<void()> act;
    } cases[] = {
        {"master level", 0x00,
         [this] {
             Strip().m_sliderLevel.SetValue(20);
             m_page->SendMessage(UM_MASTER_LEVEL_CHANGED, IDC_MASTER_SLIDER, 20);
         }},
        {"master mute", 0x00, [this] { Click(Strip(), IDC_MASTER_MUTE); }},
        {"selector ms", 0x04, [this] { Click(Selector(), IDC_UNIT_MS); }},
        {"selector inch", 0x06, [this] { Click(Selector(), IDC_UNIT_INCH); }},
        {"calculate", 0x00, [this] { Click(Car(), IDC_DISTANCE_CALCULATE); }},
        {"reset", 0x06, [this] { Click(Car(), IDC_DISTANCE_RESET); }},
        {"strips' delay unit", 0x00, [this] { Click(m_page->m_strip[0], IDC_STRIP_UNIT); }},
    };
    g_bDeviceConnected = 1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from level 60 with the master on. It is refreshed and pumped before
        // the snapshot, so the picture of "before" matches what the page shows.
        g_nMasterLevel = 60;
        g_bMasterOn = 1;
        g_bySystemFlags = c.flags;
        m_page->RefreshPage();
        Pump();
        const MasterBytes before = MasterSetup();
        std::atomic<bool> bHeld{false};
        MasterBytes seen{};
        // The worker takes g_sendLock, raises bHeld, holds the lock for 60 ms and snapshots the
        // bytes while still holding it. The main thread spins until bHeld is set, so the action
        // always starts with the lock already taken.
        std::thread worker([&] {
            CCriticalSectionGuard guard(g_sendLock);
            bHeld = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            seen = MasterSetup();
        });
        while (!bHeld)
            std::this_thread::yield();
        c.act();
        worker.join();
        // If seen equals before, nothing was written during the hold. If the bytes differ after
        // join, the action did write, so the first check is not passing only because nothing
        // changed.
        EXPECT_EQ(seen, before) << "written while the worker held the lock";
        EXPECT_NE(MasterSetup(), before) << "the action changed nothing";
    }
}

// Bytes 286 and 287 (pair flag and link key) of a pair linked and unlinked.
TEST_F(SendLockTest, PairAndLinkBytesAreWrittenOnlyOutsideTheWorkersCycle)
{
    // Packs the pair-flag and link-key bytes of outputs 2 and 3 as flag2, key2, flag3, key3.
    auto pairBytes = [] {
        std::array<BYTE, 4> bytes{};
        for (int k = 0; k < 2; ++k) {
            bytes[2 * k] = g_liveRecord.outputs[2 + k].limiter[LIMITER_PAIR_FLAG];
            bytes[2 * k + 1] = g_liveRecord.outputs[2 + k].limiter[LIMITER_LINK_KEY];
        }
        return bytes;
    };
    // Output 2 gets key 3 in both the link table and the live record before the first click.
    g_outputLinkKey[2] = 3;
    g_liveRecord.outputs[2].limiter[LIMITER_LINK_KEY] = 3;
    for (const char* step : {"link", "unlink"}) {
        SCOPED_TRACE(step);
        const std::array<BYTE, 4> before = pairBytes();
        std::atomic<bool> bHeld{false};
        std::array<BYTE, 4> seen{};
        std::thread worker([&] {
            CCriticalSectionGuard guard(g_sendLock);
            bHeld = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(60));
            seen = pairBytes();
        });
        while (!bHeld)
            std::this_thread::yield();
        // Control 4700 on the page is clicked once per step: the first pass links and the second
        // unlinks.
        Click(*m_page, 4700);
        worker.join();
        EXPECT_EQ(seen, before) << "written while the worker held the lock";
        EXPECT_NE(pairBytes(), before) << "the pair button changed nothing";
    }
}

}  // namespace
