#pragma once
// A page for the numeric controls' tests: a parent painted in one colour
// that records what its controls send it, edits attached as a dialog
// template attaches them, typing and leaving a field as a user does.

#include "ControlTestKit.h"

#include "controls/NumEdit.h"
#include "model/AppGlobals.h"

#include <gtest/gtest.h>

constexpr COLORREF PAGE_COLOUR = RGB(40, 60, 80);

class NumEditFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_nLanguage = 0;
        m_parent.m_crBack = PAGE_COLOUR;
        m_parent.CreateAt(100, 100, 400, 200);
    }
    void TearDown() override
    {
        g_nLanguage = 0;
        Pump();
    }

    void Make(CNumEdit& edit, UINT nID, int x = 10, int y = 10)
    {
        CreateAttached(edit, "EDIT", "", ES_AUTOHSCROLL, CRect(x, y, x + 93, y + 18), &m_parent, nID);
    }
    // Focus into the field (which selects all) and type.
    static void TypeInto(CNumEdit& edit, LPCTSTR lpszText)
    {
        edit.SetFocus();
        edit.SetSel(0, -1);
        for (const unsigned char* p = reinterpret_cast<const unsigned char*>(lpszText); *p; ++p)
            Deliver(edit, WM_CHAR, *p, 1);
    }
    void LeaveEdit() { m_parent.SetFocus(); }

    static CString TextOf(CWnd& wnd)
    {
        CString s;
        wnd.GetWindowText(s);
        return s;
    }
    // Value notifications (code 0) of a control.
    std::vector<RecordedMsg> Commands(UINT nID)
    {
        std::vector<RecordedMsg> out;
        for (const auto& m : m_parent.m_log)
            if (m.message == WM_COMMAND && m.wParam == MAKEWPARAM(nID, 0))
                out.push_back(m);
        return out;
    }
    // What the page shows near the edit's bottom-right corner (no text).
    COLORREF BackgroundOf(CWnd& edit)
    {
        CRect rc;
        edit.GetWindowRect(&rc);
        m_parent.ScreenToClient(&rc);
        return ShownPixelOf(m_parent, rc.right - 2, rc.bottom - 2);
    }
    COLORREF TextColourOf(CWnd& edit)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        m_parent.SendMessage(WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc.m_hDC), reinterpret_cast<LPARAM>(edit.m_hWnd));
        return dc.GetTextColor();
    }

    CPaintedParent m_parent;
};
