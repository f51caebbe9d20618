#pragma once
// Helpers of the control tests: a parent window that records what its
// controls send it, children attached as a dialog template would attach
// them, small bitmaps made in code, pixels read back, and a clock whose
// timers fire when the test says so.

#include "controls/ControlClock.h"
#include "platform/gui/Controls.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

struct RecordedMsg {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class CRecordingParent : public CWnd {
public:
    // A shown top-level window at (x, y) of the screen.
    void CreateAt(int x, int y, int cx, int cy);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    std::vector<RecordedMsg> Take(UINT message);
    std::vector<RecordedMsg> m_log;
};

// Creates a window of the class and attaches the object to it, as a page's
// DDX_Control does (PreSubclassWindow runs).
void CreateAttached(CWnd& obj, LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const CRect& rc, CWnd* pParent,
                    UINT nID);

// A parent that paints itself in one colour (change it, then Invalidate).
class CPaintedParent : public CRecordingParent {
public:
    COLORREF m_crBack = RGB(0, 128, 255);

protected:
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};

// A bitmap resource of one colour.
void RegisterSolidBitmap(UINT nID, int cx, int cy, COLORREF cr);
// The window's painted pixel (after a repaint of what is pending).
COLORREF PixelOf(CWnd& wnd, int x, int y);
// What the screen shows of a window with its children (parents' pixels
// under transparent parts included): the window rendered once.
class CShownPixels {
public:
    explicit CShownPixels(CWnd& wnd);
    ~CShownPixels();
    // 0xFFFFFFFF when it cannot be read.
    COLORREF At(int x, int y) const;
    // Whether any pixel of the rectangle shows the colour (each component
    // within nTolerance: anti-aliased text rarely hits it exactly).
    bool Shows(const CRect& rc, COLORREF cr, int nTolerance = 0) const;

private:
    struct Image;
    std::unique_ptr<Image> m_pImage;
};
COLORREF ShownPixelOf(CWnd& wnd, int x, int y);
void Pump();

// Input as the message loop delivers it: pre-translation first.
void Deliver(CWnd& wnd, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
inline LPARAM Pt(int x, int y) { return MAKELPARAM(x, y); }

class CFakeClock : public CControlClock {
public:
    CFakeClock() { m_pOld = SetControlClock(this); }
    ~CFakeClock() override { SetControlClock(m_pOld); }
    UINT_PTR SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse) override;
    BOOL KillTimer(CWnd* pWnd, UINT_PTR nIDEvent) override;
    void Sleep(DWORD dwMilliseconds) override { m_nSlept += dwMilliseconds; }
    // Period of a running timer, 0 when not running.
    UINT Period(const CWnd& wnd, UINT_PTR nID) const;
    // Fires a running timer as the window layer would; FALSE when not running.
    BOOL Fire(CWnd& wnd, UINT_PTR nID);
    std::map<std::pair<HWND, UINT_PTR>, UINT> m_timers;
    int m_nSetCount = 0;
    DWORD m_nSlept = 0;

private:
    CControlClock* m_pOld = nullptr;
};
