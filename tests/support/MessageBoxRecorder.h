#pragma once
// The application of window tests: records the program's message boxes in
// place of showing them and answers each with the next answer queued, or
// with m_nAnswer.

#include "platform/gui/App.h"

#include <deque>
#include <string>
#include <vector>

class CMessageBoxRecorder : public CWinApp {
public:
    explicit CMessageBoxRecorder(LPCTSTR lpszAppName = "Nerio") : CWinApp(lpszAppName) {}

    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nCode) override
    {
        m_boxes.emplace_back(lpszPrompt);
        m_types.push_back(nType);
        m_codes.push_back(nCode);
        if (m_answers.empty())
            return m_nAnswer;
        const int nAnswer = m_answers.front();
        m_answers.pop_front();
        return nAnswer;
    }
    void Clear()
    {
        m_boxes.clear();
        m_types.clear();
        m_codes.clear();
    }

    // Prompts, box types and string numbers, one entry per box.
    std::vector<std::string> m_boxes;
    std::vector<UINT> m_types;
    std::vector<UINT> m_codes;
    std::deque<int> m_answers;
    int m_nAnswer = IDOK;
};
