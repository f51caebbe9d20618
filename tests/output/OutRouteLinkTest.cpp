// The strips' link-group buttons as click sequences: each step is a click
// kind on one strip, followed by the keys, the buttons, the selection, the
// group tables, the remembered ways back and what the page was asked.

#include "StripTestKit.h"

#include "QtInput.h"
#include "controls/ControlMessages.h"
#include "link/LinkGlobals.h"
#include "model/AppGlobals.h"
#include "model/DataDefine.h"
#include "model/KTV_OutData.h"
#include "model/LinkGroups.h"
#include "pages/StripResources.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Each click kind is passed as the WPARAM of UM_CLICK_KIND, so a step names its click by the mouse
// message it stands for.
constexpr WPARAM S = WM_LBUTTONDOWN;   // single click
constexpr WPARAM D = WM_LBUTTONDBLCLK; // double click
constexpr WPARAM R = WM_RBUTTONDOWN;   // right button
// The timer id on the link button that keeps a real single click pending;
// RealClicksWaitForTheDoubleClick fires it by hand through m_clock to end the wait.
constexpr UINT_PTR TIMER_CLICK = 501;

// One click and the whole state expected right after it. Each string is compared as text with what
// Keys, Bits or Groups builds, so spacing and hex case must match those builders exactly.
struct Step {
    int nOutput;
    WPARAM kind;
    const char* keys;    // g_outputLinkKey of outputs 0..7
    const char* links;   // link buttons checked
    const char* chans;   // channel buttons checked
    // For example "1:2=0x24" is group number 1 (table index 0) with a count of 2 and mask 0x24,
    // the bits of outputs 2 and 5.
    const char* groups;  // groups in use: number:count=mask
    const char* left;    // outputs that may rejoin with a single click
    const char* calls;   // what the page was asked
};

struct Scenario {
    const char* name;
    // Runs once before the first step, and only when it is not null.
    std::function<void()> setUp;
    std::vector<Step> steps;
};

class OutRouteLinkTest : public StripPageTest {
protected:
    // Link keys of outputs 0 to 7 in decimal, separated by single spaces, so "0 0 1 0 0 1 0 0"
    // means outputs 2 and 5 carry key 1.
    std::string Keys() const
    {
        std::ostringstream out;
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            out << (i ? " " : "") << g_outputLinkKey[i];
        return out.str();
    }
    // One character per output, output 0 first: '1' where the predicate holds. For example
    // "00100100" marks outputs 2 and 5.
    std::string Bits(const std::function<bool(int)>& bit) const
    {
        std::string s;
        for (int i = 0; i < NUM_OUTPUTS; ++i)
            s += bit(i) ? '1' : '0';
        return s;
    }
    // Lists only the used groups, numbered from 1 though the tables count from 0. tellp puts a
    // space only between entries. The mask prints in lowercase hex, so "0x4a" and not "0x4A", and
    // std::dec restores decimal for the next group number.
    std::string Groups() const
    {
        std::ostringstream out;
        for (int g = 0; g < 10; ++g) {
            if (!g_linkGroups.m_bLinkGroupUsed[g])
                continue;
            out << (out.tellp() > 0 ? " " : "") << g + 1 << ":" << g_linkGroups.m_nLinkGroupCount[g] << "=0x"
                << std::hex << g_linkGroups.m_nLinkGroupMask[g] << std::dec;
        }
        return out.str();
    }
    // What the page asked of the main view since the last look.
    std::string Calls()
    {
        std::string s;
        for (const std::string& c : m_view.m_log)
            s += (s.empty() ? "" : "; ") + c;
        m_view.Clear();
        return s;
    }
    // Sends each click straight as UM_CLICK_KIND, skipping the mouse and the double-click wait,
    // then checks all six views. The last loop checks that the live record's link key byte equals
    // the low byte of each output's key.
    void Run(const Scenario& sc)
    {
        SCOPED_TRACE(sc.name);
        if (sc.setUp)
            sc.setUp();
        int nStep = 0;
        for (const Step& st : sc.steps) {
            SCOPED_TRACE(::testing::Message() << "step " << ++nStep << ": output " << st.nOutput << " kind " << st.kind);
            Strip(st.nOutput).SendMessage(UM_CLICK_KIND, st.kind, 0);
            EXPECT_EQ(Keys(), st.keys);
            EXPECT_EQ(Bits([this](int i) { return Strip(i).m_btnLink.GetCheck() != FALSE; }), st.links);
            EXPECT_EQ(Bits([this](int i) { return Strip(i).m_btnChannel.GetCheck() != FALSE; }), st.chans);
            EXPECT_EQ(Groups(), st.groups);
            EXPECT_EQ(Bits([](int i) { return g_linkGroups.m_outputGroupRef[i].bLeft != 0; }), st.left);
            EXPECT_EQ(Calls(), st.calls);
            for (int i = 0; i < NUM_OUTPUTS; ++i)
                EXPECT_EQ(g_liveRecord.outputs[i].limiter[LIMITER_LINK_KEY], g_outputLinkKey[i] & 0xFF) << i;
        }
    }
};

// A join copies the group's settings onto the new member (the unit is not
// connected, so nothing is switched off around it).
#define JOIN(from, to) "CopyOutputSettings " #from " " #to
// Steps that expect this value expect an empty call log.
constexpr const char* SPEAKERS = "";

// Strip 2 opens group 1 with a single click, strip 5 joins it.
const std::vector<Step> OPEN_AND_JOIN = {
    {2, S, "0 0 1 0 0 0 0 0", "00100000", "10000000", "1:1=0x4", "00000000", SPEAKERS},
    {5, S, "0 0 1 0 0 1 0 0", "00100100", "10000000", "1:2=0x24", "00000000", JOIN(2, 5)},
};

// Returns a copy of first with then appended, so OPEN_AND_JOIN can start several scenarios
// unchanged.
std::vector<Step> After(const std::vector<Step>& first, std::initializer_list<Step> then)
{
    std::vector<Step> all = first;
    all.insert(all.end(), then.begin(), then.end());
    return all;
}

TEST_F(OutRouteLinkTest, ClickSequences)
{
    // Trace for "leaving with a single click": output 5 drops to key 0, yet group 1 keeps mask
    // 0x24 with count 1 and output 5 marked left. Its next single click rejoins group 1 at count 2
    // and copies from output 2. After a right click no mark is left, so the next click opens group
    // 2 instead.
    const Scenario scenarios[] = {
        {"a right click on an unlinked strip changes nothing", nullptr,
         {{2, R, "0 0 0 0 0 0 0 0", "00000000", "10000000", "", "00000000", ""}}},
        {"a single click opens a group without selecting, a second strip joins it", nullptr, OPEN_AND_JOIN},
        {"a double click selects the output and opens a group; a click elsewhere joins the selected group, "
         "whose channel buttons light together",
         nullptr,
         {{3, D, "0 0 0 1 0 0 0 0", "00010000", "00010000", "1:1=0x8", "00000000", SPEAKERS},
          {6, S, "0 0 0 1 0 0 1 0", "00010010", "00010010", "1:2=0x48", "00000000", JOIN(3, 6)}}},
        {"leaving with a single click and clicking again rejoins the same group", nullptr,
         After(OPEN_AND_JOIN, {{5, S, "0 0 1 0 0 0 0 0", "00100000", "10000000", "1:1=0x24", "00000100", SPEAKERS},
                               {5, S, "0 0 1 0 0 1 0 0", "00100100", "10000000", "1:2=0x24", "00000000",
                                JOIN(2, 5)}})},
        {"a right click leaves for good", nullptr,
         After(OPEN_AND_JOIN, {{5, R, "0 0 1 0 0 0 0 0", "00100000", "10000000", "1:1=0x4", "00000000", ""},
                               {5, S, "0 0 1 0 0 2 0 0", "00100100", "10000000", "1:1=0x4 2:1=0x20", "00000000",
                                SPEAKERS}})},
        {"the last member leaving with a single click frees the number and every way back", nullptr,
         After(OPEN_AND_JOIN, {{5, S, "0 0 1 0 0 0 0 0", "00100000", "10000000", "1:1=0x24", "00000100", SPEAKERS},
                               {2, S, "0 0 0 0 0 0 0 0", "00000000", "10000000", "", "00000000", SPEAKERS},
                               {5, S, "0 0 0 0 0 1 0 0", "00000100", "10000000", "1:1=0x20", "00000000",
                                SPEAKERS}})},
        {"a way back into a group nobody is left in starts a new group", nullptr,
         After(OPEN_AND_JOIN, {{5, S, "0 0 1 0 0 0 0 0", "00100000", "10000000", "1:1=0x24", "00000100", SPEAKERS},
                               {2, R, "0 0 0 0 0 0 0 0", "00000000", "10000000", "", "00000100", ""},
                               {5, S, "0 0 0 0 0 1 0 0", "00000100", "10000000", "1:1=0x20", "00000000",
                                SPEAKERS}})},
        {"a double click on a linked strip moves it into a new selected group", nullptr,
         After(OPEN_AND_JOIN, {{5, D, "0 0 1 0 0 2 0 0", "00100100", "00000100", "1:1=0x4 2:1=0x20", "00000000",
                                SPEAKERS}})},
        {"clicks on the selected output's strip uncheck the other strips when it leaves",
         [this] {
             // Outputs 1 and 4 are selected, with 1 as the selected output. After output 1 leaves
             // by right click, only its own channel button stays checked ("01000000").
             g_nSelectedOutput = 1;
             for (int i = 0; i < NUM_OUTPUTS; ++i)
                 Strip(i).SetSelected(i == 1 || i == 4);
         },
         {{1, S, "0 1 0 0 0 0 0 0", "01000000", "01001000", "1:1=0x2", "00000000", SPEAKERS},
          {4, S, "0 1 0 0 1 0 0 0", "01001000", "01001000", "1:2=0x12", "00000000", JOIN(1, 4)},
          {1, R, "0 0 0 0 1 0 0 0", "00001000", "01000000", "1:1=0x10", "00000000", ""}}},
    };
    // The reset must cover every table Run checks, or the next scenario would start from the last
    // one's result. It leaves strip 0 selected, the state the first scenario expects ("10000000").
    for (const Scenario& sc : scenarios) {
        Run(sc);
        // Start the next scenario from a fresh page and fresh tables.
        for (int i = 0; i < NUM_OUTPUTS; ++i) {
            Strip(i).m_btnLink.SetCheck(FALSE);
            Strip(i).SetSelected(i == 0);
            g_liveRecord.outputs[i].limiter[LIMITER_LINK_KEY] = 0;
        }
        std::fill(std::begin(g_outputLinkKey), std::end(g_outputLinkKey), 0);
        // Value-initialising the whole object clears the used flags, counts, masks and way-back
        // marks at once.
        g_linkGroups = {};
        g_bLinkJoinOpen = 0;
        // -1 marks no output and no group as the pending join.
        g_nLinkJoinOutput = g_nLinkJoinGroup = -1;
        g_nSelectedOutput = 0;
        m_view.Clear();
    }
}

// With output 5 marked edited, its single click ignores the way back into group 1 and opens group
// 2 (mask 0x20). Group 1 keeps count 1 and mask 0x24.
TEST_F(OutRouteLinkTest, EditedOutputSkipsTheWayBack)
{
    Run({"opened, joined, left", nullptr, After(OPEN_AND_JOIN, {{5, S, "0 0 1 0 0 0 0 0", "00100000", "10000000",
                                                                  "1:1=0x24", "00000100", SPEAKERS}})});
    g_linkGroups.m_bOutputEdited[5] = 1;
    Run({"clicked after an edit", nullptr,
         {{5, S, "0 0 1 0 0 2 0 0", "00100100", "10000000", "1:1=0x24 2:1=0x20", "00000000", SPEAKERS}}});
}

// Output 1 left group 1 and went on into group 2; its bit stays in group
// 1's mask. Output 5 coming back into group 1 copies from a member that is
// still in it.
TEST_F(OutRouteLinkTest, WayBackCopiesFromAMemberStillInTheGroup)
{
    // Masks grow 0x4, 0x6, 0x26. When output 1 leaves, the count falls to 2 but the mask stays
    // 0x26, with output 1 marked left.
    Run({"1 and 5 join 2's group, 1 leaves", nullptr,
         {{2, S, "0 0 1 0 0 0 0 0", "00100000", "10000000", "1:1=0x4", "00000000", SPEAKERS},
          {1, S, "0 1 1 0 0 0 0 0", "01100000", "10000000", "1:2=0x6", "00000000", JOIN(2, 1)},
          {5, S, "0 1 1 0 0 1 0 0", "01100100", "10000000", "1:3=0x26", "00000000", JOIN(2, 5)},
          {1, S, "0 0 1 0 0 1 0 0", "00100100", "10000000", "1:2=0x26", "01000000", SPEAKERS}}});
    // The edit mark makes output 1's next single click open group 2 rather than take its way back
    // into group 1.
    g_linkGroups.m_bOutputEdited[1] = 1;
    Run({"1 opens group 2, 5 leaves and comes back", nullptr,
         {{1, S, "0 2 1 0 0 1 0 0", "01100100", "10000000", "1:2=0x26 2:1=0x2", "00000000", SPEAKERS},
          {5, S, "0 2 1 0 0 0 0 0", "01100000", "10000000", "1:1=0x26 2:1=0x2", "00000100", SPEAKERS},
          {5, S, "0 2 1 0 0 1 0 0", "01100100", "10000000", "1:2=0x26 2:1=0x2", "00000000", JOIN(2, 5)}}});
}

// Keys that name no group the tables hold are freed by either click kind without changing any
// count; the last loop checks that no count went below zero.
TEST_F(OutRouteLinkTest, KeysThatAreNoGroupNumberTouchNoGroupTable)
{
    // A channel mask under a checked button, as an older editor wrote it.
    g_outputLinkKey[4] = 0x13;
    Strip(4).m_btnLink.SetCheck(TRUE);
    Run({"a single click frees it", nullptr,
         {{4, S, "0 0 0 0 0 0 0 0", "00000000", "10000000", "", "00000000", SPEAKERS}}});
    g_outputLinkKey[6] = 11;
    Strip(6).m_btnLink.SetCheck(TRUE);
    Run({"a right click frees it", nullptr, {{6, R, "0 0 0 0 0 0 0 0", "00000000", "10000000", "", "00000000", ""}}});
    // The selected strip looks linked but has no group: a click opens one.
    g_outputLinkKey[0] = 0;
    Strip(0).m_btnLink.SetCheck(TRUE);
    Run({"nothing to join", nullptr, {{3, S, "0 0 0 1 0 0 0 0", "10010000", "10000000", "1:1=0x8", "00000000", SPEAKERS}}});
    for (int g = 0; g < 10; ++g)
        EXPECT_GE(g_linkGroups.m_nLinkGroupCount[g], 0);
}

TEST_F(OutRouteLinkTest, BadgeOfTheGroupInTheInterfaceLanguage)
{
    // With numbers 1 and 2 taken, a single click on strip 5 gets the first free number, 3, and the
    // button shows entry [2] of that language's badge table. The right click frees the number
    // again, so every language pass starts alike.
    g_linkGroups.m_bLinkGroupUsed[0] = g_linkGroups.m_bLinkGroupUsed[1] = 1;
    struct Case {
        int nLanguage;
        const UINT* badges;
    };
    for (const Case& c : {Case{0, LINK_BADGES_EN}, Case{1, LINK_BADGES_ZH}, Case{2, LINK_BADGES_DE}}) {
        SCOPED_TRACE(c.nLanguage);
        g_nLanguage = c.nLanguage;
        COutRoute_Dlg& s = Strip(5);
        s.SendMessage(UM_CLICK_KIND, S, 0);
        EXPECT_EQ(g_outputLinkKey[5], 3);
        EXPECT_EQ(s.m_btnLink.GetShownBitmap(), c.badges[2]);
        s.SendMessage(UM_CLICK_KIND, R, 0);
    }
}

TEST_F(OutRouteLinkTest, LinkKeyByteAndPendingMarkUnderTheSendLock)
{
    // Another thread holding the lock keeps the click from writing the byte
    // until it lets go.
    std::atomic<bool> bHeld{false}, bRelease{false};
    // Takes g_sendLock and holds it until bRelease. The main thread waits for bHeld, so the click
    // is sure to meet a held lock.
    std::thread holder([&] {
        CSingleLock lock(&g_sendLock, TRUE);
        bHeld = true;
        while (!bRelease)
            std::this_thread::yield();
    });
    while (!bHeld)
        std::this_thread::yield();
    // After 50 ms the byte must still be 0 while the click waits on the lock; only then is the
    // holder let go. The click's SendMessage returns only after the lock is released.
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_EQ(g_liveRecord.outputs[2].limiter[LIMITER_LINK_KEY], 0) << "written only under the lock";
        bRelease = true;
    });
    Strip(2).SendMessage(UM_CLICK_KIND, S, 0);
    releaser.join();
    holder.join();
    EXPECT_EQ(g_liveRecord.outputs[2].limiter[LIMITER_LINK_KEY], 1);
    // The limiter is marked pending even though no unit is connected, and the page's current
    // output becomes output 2.
    EXPECT_EQ(m_pData->GetOutput(2)->GetLimiterDirty(), 1) << "pending whatever the connection";
    EXPECT_EQ(m_page.m_pCurOut, m_pData->GetOutput(2));
    // A right click on an unlinked strip writes nothing.
    m_pData->GetOutput(4)->SetLimiterDirty(0);
    Strip(4).SendMessage(UM_CLICK_KIND, R, 0);
    EXPECT_EQ(m_pData->GetOutput(4)->GetLimiterDirty(), 0);
}

TEST_F(OutRouteLinkTest, RealClicksWaitForTheDoubleClick)
{
    COutRoute_Dlg& s = Strip(3);
    CRect rc;
    // The button's screen rectangle is converted to the strip's client coordinates, so the click
    // lands on the button's centre.
    s.m_btnLink.GetWindowRect(&rc);
    s.ScreenToClient(&rc);
    const CPoint pt = rc.CenterPoint();
    QtClick(s, pt);
    Pump();
    // A real single click starts TIMER_CLICK and does nothing until the timer fires.
    EXPECT_EQ(g_outputLinkKey[3], 0) << "a single click waits for a second one";
    ASSERT_TRUE(m_clock.Fire(s.m_btnLink, TIMER_CLICK));
    Pump();
    EXPECT_EQ(g_outputLinkKey[3], 1);
    EXPECT_EQ(g_nSelectedOutput, 0);
    // A double click on it: out of its group, into a new one, selected.
    QtDoubleClick(s, pt);
    Pump();
    EXPECT_EQ(m_clock.Period(s.m_btnLink, TIMER_CLICK), 0u) << "the double click ends the wait";
    // The key stays 1: output 3 leaves group 1, where it was alone, and the new group takes the
    // first free number, 1 again.
    EXPECT_EQ(g_outputLinkKey[3], 1);
    EXPECT_EQ(g_nSelectedOutput, 3);
    EXPECT_TRUE(s.m_btnLink.GetCheck());
    QtClick(s, pt, Qt::RightButton);
    Pump();
    EXPECT_EQ(g_outputLinkKey[3], 0);
    EXPECT_FALSE(s.m_btnLink.GetCheck());
}

TEST_F(OutRouteLinkTest, MenuLeaveAndDissolveFreeOutputsAsARightClickDoes)
{
    Run({"group of 1, 3 and 6", nullptr,
         {{1, S, "0 1 0 0 0 0 0 0", "01000000", "10000000", "1:1=0x2", "00000000", SPEAKERS},
          {3, S, "0 1 0 1 0 0 0 0", "01010000", "10000000", "1:2=0xa", "00000000", JOIN(1, 3)},
          {6, S, "0 1 0 1 0 0 1 0", "01010010", "10000000", "1:3=0x4a", "00000000", JOIN(1, 6)}}});
    // Leaving drops output 3's bit: mask 0x4a becomes 0x42 and the count falls from 3 to 2, with
    // no channel mask left behind.
    Strip(3).SendMessage(WM_COMMAND, ID_LINK_LEAVE_GROUP, 0);
    EXPECT_EQ(Keys(), "0 1 0 0 0 0 1 0");
    EXPECT_EQ(Groups(), "1:2=0x42");
    EXPECT_FALSE(Strip(3).m_btnLink.GetCheck());
    EXPECT_EQ(Strip(3).m_nLinkKey, 0) << "no channel mask";
    EXPECT_EQ(g_liveRecord.outputs[3].limiter[LIMITER_LINK_KEY], 0);

    // Dissolving from member 6 frees outputs 1 and 6 too and copies no settings.
    Strip(6).SendMessage(WM_COMMAND, ID_LINK_DISSOLVE_GROUP, 0);
    EXPECT_EQ(Keys(), "0 0 0 0 0 0 0 0");
    EXPECT_EQ(Groups(), "");
    EXPECT_EQ(Bits([this](int i) { return Strip(i).m_btnLink.GetCheck() != FALSE; }), "00000000");
    for (int i : {1, 6}) {
        EXPECT_EQ(Strip(i).m_nLinkKey, 0);
        EXPECT_EQ(g_liveRecord.outputs[i].limiter[LIMITER_LINK_KEY], 0);
    }
    EXPECT_EQ(Calls(), "") << "freeing copies nothing";

    // The menu on an unlinked strip does nothing.
    g_nSelectedOutput = 2;
    Strip(5).SetSelected(TRUE);
    Strip(2).SendMessage(WM_COMMAND, ID_LINK_LEAVE_GROUP, 0);
    Strip(2).SendMessage(WM_COMMAND, ID_LINK_DISSOLVE_GROUP, 0);
    EXPECT_TRUE(Strip(5).m_btnChannel.GetCheck());
}

} // namespace
