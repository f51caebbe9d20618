#pragma once
// A main view for the output page's tests: it records every operation the
// page asks of it, by name and arguments, with whether the calling thread
// held g_sendLock at that moment; frames appended through it are kept, and
// an append without the lock is a test failure. m_log holds both in the
// order they came, a frame by what it writes ("output 2 off" for a level
// group switching output 2 off).

#include "link/LinkGlobals.h"
#include "model/DeviceFrame.h"
#include "model/KTV_OutData.h"
#include "model/SendData.h"
#include "output/OutputView.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CFakeOutputView : public IOutputView {
public:
    struct Call {
        std::string text;
        bool bLocked;
        bool operator==(const Call&) const = default;
    };

    void SetMasterSetupDirty(int bDirty) override { m_dirtyCalls.push_back(bDirty); }
    void SendOutputOff(int n) override { Record("SendOutputOff", {n}); }
    void SendOutputBlock(int n) override { Record("SendOutputBlock", {n}); }
    void SendOutputBlockLocked(int n) override { Record("SendOutputBlockLocked", {n}); }
    void CopyOutputSettings(int a, int b) override { Record("CopyOutputSettings", {a, b}); }
    void CopyOutputSettingsForType(int a, int b) override { Record("CopyOutputSettingsForType", {a, b}); }
    void SendOutputType(int n, int nMode) override { Record("SendOutputType", {n, nMode}); }
    void ResetOutputEq() override
    {
        Record("ResetOutputEq", {});
        if (m_onReset)
            m_onReset();
    }
    void ApplyPairAndLinkState() override { Record("ApplyPairAndLinkState", {}); }
    void Enqueue(CSendData* pFrame) override
    {
        EXPECT_TRUE(g_sendLock.IsHeldByCurrentThread()) << "a frame appended without the send lock";
        m_log.push_back(Describe(pFrame));
        m_frames.emplace_back(pFrame);
    }
    int GetMixCell(int, int) override { return m_nMixCell; }

    // The calls' texts only.
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const Call& c : m_calls)
            texts.push_back(c.text);
        return texts;
    }
    void Clear()
    {
        m_log.clear();
        m_calls.clear();
        m_frames.clear();
        m_dirtyCalls.clear();
    }

    std::vector<int> m_dirtyCalls;
    std::vector<Call> m_calls;
    std::vector<std::string> m_log;
    std::vector<std::unique_ptr<CSendData>> m_frames;
    int m_nMixCell = 100;
    // What ResetOutputEq does besides being recorded (the view resets the
    // EQs and reloads the page's bands).
    std::function<void()> m_onReset;

private:
    void Record(const char* pszName, std::initializer_list<int> args)
    {
        std::string text = pszName;
        for (int n : args)
            text += " " + std::to_string(n);
        m_calls.push_back({text, g_sendLock.IsHeldByCurrentThread() != 0});
        m_log.push_back(text);
    }
    static std::string Describe(const CSendData* pFrame)
    {
        const BYTE* d = pFrame->GetData();
        const int nChannel = d[FRAME_POS_CHANNEL];
        if (d[FRAME_POS_TYPE] == FRAME_TYPE_OUTPUT && d[FRAME_POS_GROUP] == OUTPUT_GROUP_LEVEL)
            return "output " + std::to_string(nChannel) + (d[FRAME_POS_PAYLOAD] ? " on" : " off");
        return "frame " + std::to_string(d[FRAME_POS_TYPE]) + " " + std::to_string(nChannel) + " " +
               std::to_string(d[FRAME_POS_GROUP]);
    }
};
