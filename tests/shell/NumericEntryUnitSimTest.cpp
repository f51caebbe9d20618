// Numbers typed with real keys on the pages of a view bound to the
// simulated unit. Text that is no number in a field's own format is
// refused: the field shows its value again and nothing is stored or sent,
// not even the unmuting of a muted output. A number in the field's format,
// its unit written or not, is stored and reaches the unit. And a value the
// unit holds outside a field's range, shown at the nearest end, reaches the
// unit as shown once that value is entered; a click alone enters nothing.

#include "PresetViewFixture.h"
#include "QtInput.h"
#include "ViewDialogs.h"

#include "input/CurSYSDlg.h"
#include "input/InputNoise.h"
#include "input/MixInPutCom.h"
#include "link/LinkTimings.h"
#include "model/DataDefine.h"
#include "model/DeviceFrame.h"
#include "model/Filter.h"
#include "model/KTV_Data.h"
#include "model/KTV_OutData.h"
#include "output/OutRoute_Dlg.h"
#include "output/OutputDlg.h"
#include "shell/Language.h"

#include <QWidget>

#include <cstring>
#include <functional>
#include <string>

namespace {

constexpr int MUTED_OUTPUT = 2;  // CH3
constexpr int BAND = 4;

class NumericEntryUnitSimTest : public UnitSimViewTest {
protected:
    COutputDlg& Page() { return m_pView->m_outputDlg; }
    CKTV_OutData& Out(int n) { return *m_pView->m_pData->GetOutput(n); }

    // Into the field by a click, the text by keys, out of it by Enter.
    static void Enter(CWnd& parent, CNumEdit& edit, const char* text)
    {
        Click(parent, edit);
        QtType(edit, text);
        QtKey(edit, VK_RETURN);
        AfxPumpMessages();
    }
    static void Click(CWnd& parent, CNumEdit& edit)
    {
        CRect rc;
        edit.GetWindowRect(&rc);
        parent.ScreenToClient(&rc);
        QtClick(parent, rc.CenterPoint());
        AfxPumpMessages();
    }
    static std::string Shown(CWnd& wnd)
    {
        CString str;
        wnd.GetWindowText(str);
        return std::string(str);
    }
    // The link went idle and the unit took no parameter meanwhile. The live
    // preset's name goes on its own once something changed (it becomes
    // "Custom"), and is no parameter.
    bool NothingWritten()
    {
        EXPECT_TRUE(PumpUntilIdle());
        AfxPumpMessagesFor(200);
        bool bNone = true;
        for (const unitsim::UnitWrite& w : m_sim.WritesApplied()) {
            if (w.type == FRAME_TYPE_SYSTEM && w.channel == SYS_PRESET_NAME)
                continue;
            ADD_FAILURE() << "wrote type " << int(w.type) << " channel " << int(w.channel) << " group " << int(w.group);
            bNone = false;
        }
        return bNone;
    }
    const BYTE* UnitOutput(const unitsim::CUnitImage& unit, int nOutput)
    {
        return unit.live.data() + offsetof(PresetRecord, outputs) + nOutput * sizeof(OutputBlock);
    }
};

// One table: field, typed text, what the program then holds, what the
// field shows and whether the unit received the field's group.
TEST_F(NumericEntryUnitSimTest, TextThatIsNoNumberInTheFieldsFormatIsRefusedAndNumbersAreSent)
{
    StartWithUnit([](unitsim::CUnitImage& image) {
        BYTE* pBlock = image.Block(0, FRAME_TYPE_OUTPUT, MUTED_OUTPUT).data;
        pBlock[offsetof(OutputBlock, level)] = 0;          // off
        std::memset(pBlock + offsetof(OutputBlock, level) + 2, 0, 2);  // level OFF
        image.masterSetup[MASTER_SETUP_NOISE_THRESHOLD] = 0;           // OFF
    });
    m_pView->ShowPage(1, TRUE);
    Page().SendMessage(UM_OUT_SELECT, MUTED_OUTPUT, 0);
    AfxPumpMessages();
    const std::string freq = std::to_string(Out(MUTED_OUTPUT).GetBand(BAND)->GetFrequency());
    const std::string q = Shown(Page().m_editQ[BAND]);

    enum Field { STRIP_LEVEL, BAND_FREQ, BAND_Q, NOISE_THRESHOLD };
    auto held = [&](Field f) -> std::string {
        CKTV_OutData& out = Out(MUTED_OUTPUT);
        switch (f) {
        case STRIP_LEVEL: return (out.GetOn() ? "on " : "muted ") + std::to_string(out.GetGain());
        case BAND_FREQ: return std::to_string(out.GetBand(BAND)->GetFrequency());
        case BAND_Q: return std::to_string(out.GetBand(BAND)->GetBandwidthIndex());
        default: return std::to_string(g_masterSetup[MASTER_SETUP_NOISE_THRESHOLD]);
        }
    };
    auto sent = [&](Field f) {
        switch (f) {
        case STRIP_LEVEL: return Wrote(FRAME_TYPE_OUTPUT, MUTED_OUTPUT, OUTPUT_GROUP_LEVEL);
        case BAND_FREQ:
        case BAND_Q: return Wrote(FRAME_TYPE_OUTPUT, MUTED_OUTPUT, BAND);
        default: return Wrote(FRAME_TYPE_SYSTEM, SYS_MASTER_SETUP, 0);
        }
    };
    const struct {
        Field field;
        const char* text;
        std::string held;
        std::string shown;
        bool bSent;
    } cases[] = {
        {STRIP_LEVEL, "abc", "muted 0", "OFF", false},
        {STRIP_LEVEL, "1,5", "muted 0", "OFF", false},
        {STRIP_LEVEL, "-3.5dB", "on 565", "-3.5dB", true},
        {BAND_FREQ, "abc", freq, freq, false},
        {BAND_FREQ, "12 00", freq, freq, false},
        {BAND_FREQ, "-100", freq, freq, false},
        {BAND_FREQ, " 1200 ", "1200", "1200", true},
        {BAND_Q, "wide", "", q, false},
        {BAND_Q, "1.41", "95", "1.414", true},
        {NOISE_THRESHOLD, "abc", "0", "OFF", false},
        {NOISE_THRESHOLD, "-60dBu", "60", "-60dBu", true},
        {NOISE_THRESHOLD, "off", "0", "OFF", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.field << " typed \"" << c.text << "\"");
        ASSERT_TRUE(PumpUntilIdle());
        m_sim.ClearWrites();
        const std::string before = held(c.field);
        std::string shown;
        auto enter = [&](CWnd& parent, CNumEdit& edit) {
            Enter(parent, edit, c.text);
            shown = Shown(edit);
        };
        switch (c.field) {
        case STRIP_LEVEL: enter(Page().m_strip[MUTED_OUTPUT], Page().m_strip[MUTED_OUTPUT].m_editLevel); break;
        case BAND_FREQ: enter(Page(), Page().m_editFreq[BAND]); break;
        case BAND_Q: enter(Page(), Page().m_editQ[BAND]); break;
        case NOISE_THRESHOLD:
            ASSERT_TRUE(RunModal<CInputNoise>(*m_pView, ID_ADVANCED_SETTINGS,
                                              [&](CInputNoise& dlg) { enter(dlg, dlg.m_edit[NOISE_VALUES - 1]); }));
            break;
        }
        EXPECT_EQ(held(c.field), c.held.empty() ? before : c.held);
        EXPECT_EQ(shown, c.shown);
        if (c.bSent) {
            EXPECT_TRUE(sent(c.field));
        } else {
            EXPECT_TRUE(NothingWritten()) << "nothing marked, nothing sent";
        }
    }
    EXPECT_EQ(m_sim.Snapshot().masterSetup[MASTER_SETUP_NOISE_THRESHOLD], 0);
}

// Values from the unit outside a field's range: the Hi-Level release byte
// 0 shows 2s, a mix level 150 shows 100, a limiter attack 250 shows 200ms.
TEST_F(NumericEntryUnitSimTest, AValueHeldOutsideTheRangeIsSentAsShownOnceThatValueIsEntered)
{
    constexpr int MIX_OUTPUT = 1;
    constexpr int OPTICAL_L_ROW = 9;
    constexpr int DYN_OUTPUT = 3;
    StartWithUnit([](unitsim::CUnitImage& image) {
        image.inputSetup[INPUT_SETUP_HILEVEL_RELEASE] = 0;
        image.Block(0, FRAME_TYPE_OUTPUT, MIX_OUTPUT).data[offsetof(OutputBlock, mixExt)] = 150;
        BYTE* pLimiter = image.Block(0, FRAME_TYPE_OUTPUT, DYN_OUTPUT).data + offsetof(OutputBlock, limiter);
        pLimiter[2] = 250;  // the attack, low byte first
        pLimiter[3] = 0;
    });
    ASSERT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE], 0);
    ASSERT_EQ(Out(MIX_OUTPUT).GetMixOpticalL(), 150);
    ASSERT_EQ(Out(DYN_OUTPUT).GetLimitAttack(), 250);

    const struct {
        const char* page;
        std::function<bool(bool bType)> run;  // click only, or type the shown value too
        std::function<int()> unitHolds;
        int nEntered;
    } cases[] = {
        {"Hi-Level release",
         [&](bool bType) {
             return RunModal<CInputNoise>(*m_pView, ID_ADVANCED_SETTINGS, [&](CInputNoise& dlg) {
                 CNumEdit& edit = dlg.m_edit[2];
                 EXPECT_EQ(Shown(edit), "2s");
                 bType ? Enter(dlg, edit, "2") : Click(dlg, edit);
             });
         },
         [&] { return m_sim.Snapshot().inputSetup[INPUT_SETUP_HILEVEL_RELEASE]; }, 2},
        {"mix level",
         [&](bool bType) {
             return RunModal<CMixInPutCom>(*m_pView, IDC_INPUT_MIX, [&](CMixInPutCom& page) {
                 CRouteMixCom& panel = page.m_mixPanel[MIX_OUTPUT];
                 CNumEdit& edit = panel.m_edit[OPTICAL_L_ROW - 1];
                 EXPECT_EQ(Shown(edit), "100");
                 bType ? Enter(panel, edit, "100") : Click(panel, edit);
             });
         },
         [&] { return UnitOutput(m_sim.Snapshot(), MIX_OUTPUT)[offsetof(OutputBlock, mixExt)]; }, 100},
        {"limiter attack",
         [&](bool bType) {
             return RunModal<CCurSYSDlg>(*m_pView, IDC_SYSTEM, [&](CCurSYSDlg& dlg) {
                 CNumEdit& edit = dlg.m_edit[DYN_LIMIT_ATTACK][DYN_OUTPUT];
                 EXPECT_EQ(Shown(edit), "200ms");
                 bType ? Enter(dlg, edit, "200") : Click(dlg, edit);
             });
         },
         [&] { return UnitOutput(m_sim.Snapshot(), DYN_OUTPUT)[offsetof(OutputBlock, limiter) + 2]; }, 206},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.page);
        const int nBefore = c.unitHolds();
        m_sim.ClearWrites();
        ASSERT_TRUE(c.run(false));
        EXPECT_TRUE(NothingWritten()) << "a click enters nothing";
        ASSERT_TRUE(c.run(true));
        EXPECT_TRUE(PumpUntil([&] { return c.unitHolds() == c.nEntered; }))
            << "the unit held " << nBefore << " and holds " << c.unitHolds();
    }
    EXPECT_EQ(g_inputSetup[INPUT_SETUP_HILEVEL_RELEASE], 2);
    EXPECT_EQ(Out(MIX_OUTPUT).GetMixOpticalL(), 100);
    EXPECT_EQ(Out(DYN_OUTPUT).GetLimitAttack(), 206);
}

// A number typed and left in its field when the user turns to another
// window: the field loses the focus as on Windows, so the value is entered
// once and reaches the unit, and the field has the focus again on return.
TEST_F(NumericEntryUnitSimTest, TurningToAnotherWindowEntersATypedValueOnce)
{
    StartWithUnit();
    m_pFrame->ShowWindow(SW_SHOW);
    m_pView->ShowPage(1, TRUE);
    Page().SendMessage(UM_OUT_SELECT, MUTED_OUTPUT, 0);
    AfxPumpMessages();
    ASSERT_TRUE(PumpUntilIdle());
    m_sim.ClearWrites();
    CNumEdit& edit = Page().m_editFreq[BAND];
    Click(Page(), edit);
    QtType(edit, "1500");
    AfxPumpMessages();
    ASSERT_EQ(::GetFocus(), edit.m_hWnd);
    ASSERT_NE(Out(MUTED_OUTPUT).GetBand(BAND)->GetFrequency(), 1500);

    QWidget other;
    other.setGeometry(0, 0, 50, 50);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(PumpUntil([&] { return QApplication::activeWindow() == &other; }));
    EXPECT_EQ(::GetFocus(), nullptr);
    EXPECT_EQ(Out(MUTED_OUTPUT).GetBand(BAND)->GetFrequency(), 1500);
    EXPECT_TRUE(PumpUntil([&] { return Wrote(FRAME_TYPE_OUTPUT, MUTED_OUTPUT, BAND); }));
    ASSERT_TRUE(PumpUntilIdle());
    AfxPumpMessagesFor(200);
    int nBandWrites = 0;
    for (const unitsim::UnitWrite& w : m_sim.WritesApplied())
        nBandWrites += w.type == FRAME_TYPE_OUTPUT && w.channel == MUTED_OUTPUT && w.group == BAND;
    EXPECT_EQ(nBandWrites, 1);

    m_pFrame->SetForegroundWindow();
    ASSERT_TRUE(PumpUntil([&] { return ::GetActiveWindow() == m_pFrame->m_hWnd; }));
    EXPECT_EQ(::GetFocus(), edit.m_hWnd) << "the focus comes back to the field";
    EXPECT_EQ(Shown(edit), "1500");
}

// Typed ahead of the band walk while the unit holds its answer, as a user
// types against a slow unit: every key lands in the field the walk has
// reached by then (band 1's gain, then each next band's frequency, Q and
// gain), the edits do not wait for the unit, and they reach it once it
// answers.
TEST_F(NumericEntryUnitSimTest, KeysTypedAheadOfTheBandWalkLandInTheirFieldsWhileTheUnitHoldsItsAnswer)
{
    constexpr int BANDS = 10;
    // The worker waits as long as the unit holds its answer, with no
    // reconnect meanwhile.
    LinkTimings().tcpTimeoutMs = 60000;
    LinkTimings().tcpReplyLimitMs = 60000;
    StartWithUnit();
    m_pView->ShowPage(1, TRUE);
    AfxPumpMessages();
    ASSERT_FALSE(Page().m_btnEqMode.GetCheck()) << "parametric: Return walks frequency, Q, gain";
    const int nOutput = g_nSelectedOutput;
    Click(Page(), Page().m_editGain[0]);
    std::string keys = "1\r";
    for (int b = 1; b < BANDS; ++b)
        keys += "\r\r1\r";

    m_sim.HoldReplies();
    ASSERT_TRUE(m_sim.WaitForHeldReply(5000));
    const int nFramesHeld = m_sim.FramesReceived();
    QtQueueKeys(Page(), keys.c_str());
    AfxPumpMessages();
    for (int b = 0; b < BANDS; ++b)
        EXPECT_EQ(Out(nOutput).GetBand(b)->GetGainCode(), 210) << "band " << b + 1 << " holds 1.0 dB";
    EXPECT_EQ(Out(nOutput).GetBand(BANDS)->GetGainCode(), 200) << "band 11 untouched";
    EXPECT_EQ(m_sim.FramesReceived(), nFramesHeld) << "all typed while the unit held its answer";

    m_sim.ReleaseReplies();
    auto unitGain = [&](int b) {
        const unitsim::CUnitImage unit = m_sim.Snapshot();
        return reinterpret_cast<const OutputBlock*>(UnitOutput(unit, nOutput))->bands[b].wGain;
    };
    for (int b = 0; b < BANDS; ++b)
        EXPECT_TRUE(PumpUntil([&] { return unitGain(b) == 210 + 400; })) << "band " << b + 1 << " on the unit";
}

}  // namespace
