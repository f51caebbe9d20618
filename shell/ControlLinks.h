#pragma once
// The shell's progress bars and status line as the link's worker sees
// them (link/KTVCommandState.h): the bar's SetPos only posts to its window,
// and the status line's text reaches its window by a post from any thread.

#include "controls/GradientProgressCtrl.h"
#include "controls/TransparentStatic.h"
#include "link/KTVCommandState.h"

class CGradientBarLink : public CProgressBarLink {
public:
    explicit CGradientBarLink(CGradientProgressCtrl& bar) : m_bar(bar) {}
    void SetPos(int nPos) override { m_bar.SetPos(nPos); }
    int GetCurrentPos() const override { return m_bar.GetCurrentPos(); }
    int GetRangeUpper() const override { return m_bar.GetRangeUpper(); }

private:
    CGradientProgressCtrl& m_bar;
};

class CStatusLineLink : public CStatusTextLink {
public:
    explicit CStatusLineLink(CTransparentStatic& line) : m_line(line) {}
    void SetText(const CString& strText) override { m_line.SetText(strText); }

private:
    CTransparentStatic& m_line;
};
