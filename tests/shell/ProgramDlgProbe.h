#pragma once
// The slot dialog with its questions answered by the test and what it
// asked and showed recorded.

#include "shell/ProgramDlg.h"

#include <string>
#include <utility>
#include <vector>

// Answers the dialog's questions and records what it asked and showed.
class CProbeProgramDlg : public CProgramDlg {
public:
    int AskYesNo(const CString& strText, int nCode) override
    {
        m_asked.push_back({std::string(strText), nCode});
        return m_nAnswer;
    }
    void ShowRefusal(const CString& strText, int nCode) override
    {
        m_refusals.push_back({std::string(strText), nCode});
    }
    BOOL AskName(int nSlot, CString& strName) override
    {
        m_nameSlots.push_back(nSlot);
        if (!m_bNameOk)
            return FALSE;
        strName = m_strNameAnswer;
        return TRUE;
    }
    std::vector<std::pair<std::string, int>> m_asked;
    std::vector<std::pair<std::string, int>> m_refusals;
    std::vector<int> m_nameSlots;
    int m_nAnswer = IDNO;
    BOOL m_bNameOk = TRUE;
    CString m_strNameAnswer;
};
