/*
 * Implements the shared test helpers. A recording parent logs user-range and command messages, and
 * created windows are attached to control objects. Pixels are read straight from a window's DC or
 * from a rendered PNG image. A fake clock keeps timers in a map keyed by window and id and fires
 * them only on demand. The pixel helpers pump messages first, so pending paints finish before
 * anything is read.
 */
#include "ControlTestKit.h"

#include "platform/gui/GdiPlus.h"
#include "platform/gui/Resources.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>

void CRecordingParent::CreateAt(int x, int y, int cx, int cy)
{
    AfxEnsureGuiApplication();
    // A WS_POPUP window without an owner, so x and y are screen coordinates.
    CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE, x, y, cx, cy, nullptr, nullptr);
}

LRESULT CRecordingParent::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // Only messages from WM_USER up and WM_COMMAND are logged; every message still goes on to
    // default handling.
    if (message >= WM_USER || message == WM_COMMAND)
        m_log.push_back({message, wParam, lParam});
    return CWnd::WindowProc(message, wParam, lParam);
}

// Splits the log: matching messages are returned in arrival order and removed, and the others stay
// for later calls.
std::vector<RecordedMsg> CRecordingParent::Take(UINT message)
{
    std::vector<RecordedMsg> out, rest;
    for (const auto& m : m_log)
        (m.message == message ? out : rest).push_back(m);
    m_log = rest;
    return out;
}

void CreateAttached(CWnd& obj, LPCTSTR lpszClass, LPCTSTR lpszText, DWORD dwStyle, const CRect& rc, CWnd* pParent,
                    UINT nID)
{
    CWnd raw;
    // The child and visible styles are added to whatever style the caller passes.
    raw.Create(lpszClass, lpszText, dwStyle | WS_CHILD | WS_VISIBLE, rc, pParent, nID);
    // The handle is taken away from the temporary wrapper so that obj can attach it by
    // subclassing.
    HWND h = raw.Detach();
    obj.SubclassWindow(h);
}

BEGIN_MESSAGE_MAP(CPaintedParent, CRecordingParent)
    ON_WM_PAINT()
END_MESSAGE_MAP()

void CPaintedParent::OnPaint()
{
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, m_crBack);
}

struct CShownPixels::Image {
    std::unique_ptr<Gdiplus::Bitmap> bmp;
};

CShownPixels::CShownPixels(CWnd& wnd) : m_pImage(std::make_unique<Image>())
{
    Pump();
    // The process id keeps separate test processes from writing to the same file.
    std::string path = "/tmp/nerio_controls_shown_" + std::to_string(::getpid()) + ".png";
    // On a failed render the bitmap stays empty, and At then returns 0xFFFFFFFF for every point.
    if (!wnd.RenderToImageFile(path.c_str()))
        return;
    std::ifstream in(path, std::ios::binary);
    std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    m_pImage->bmp.reset(Gdiplus::Bitmap::FromBytes(bytes.data(), bytes.size()));
}

CShownPixels::~CShownPixels() = default;

COLORREF CShownPixels::At(int x, int y) const
{
    Gdiplus::Color c;
    if (!m_pImage->bmp || m_pImage->bmp->GetPixel(x, y, &c) != Gdiplus::Ok)
        return 0xFFFFFFFF;
    return c.ToCOLORREF();
}

bool CShownPixels::Shows(const CRect& rc, COLORREF cr, int nTolerance) const
{
    auto near = [nTolerance](int a, int b) { return std::abs(a - b) <= nTolerance; };
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x) {
            COLORREF c = At(x, y);
            // Scans row by row and stops at the first pixel whose three components all lie within
            // nTolerance of cr.
            if (near(GetRValue(c), GetRValue(cr)) && near(GetGValue(c), GetGValue(cr)) && near(GetBValue(c), GetBValue(cr)))
                return true;
        }
    return false;
}

COLORREF ShownPixelOf(CWnd& wnd, int x, int y)
{
    // Renders the whole window for a single pixel; build one CShownPixels for several reads.
    return CShownPixels(wnd).At(x, y);
}

void RegisterSolidBitmap(UINT nID, int cx, int cy, COLORREF cr)
{
    AfxRegisterBitmap(nID, cx, cy, [cr](CDC& dc, int w, int h) { dc.FillSolidRect(0, 0, w, h, cr); });
}

COLORREF PixelOf(CWnd& wnd, int x, int y)
{
    Pump();
    wnd.UpdateWindow();
    CClientDC dc(&wnd);
    return dc.GetPixel(x, y);
}

void Pump()
{
    AfxPumpMessages();
}

void Deliver(CWnd& wnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Dispatched straight to the window procedure, with time and point left at zero.
    MSG msg{wnd.m_hWnd, message, wParam, lParam, 0, {0, 0}};
    ::DispatchMessage(&msg);
}

UINT_PTR CFakeClock::SetTimer(CWnd* pWnd, UINT_PTR nIDEvent, UINT nElapse)
{
    // Setting an id again replaces its period, and every call is counted in m_nSetCount.
    m_timers[{pWnd->m_hWnd, nIDEvent}] = nElapse;
    ++m_nSetCount;
    return nIDEvent;
}

BOOL CFakeClock::KillTimer(CWnd* pWnd, UINT_PTR nIDEvent)
{
    return m_timers.erase({pWnd->m_hWnd, nIDEvent}) > 0;
}

UINT CFakeClock::Period(const CWnd& wnd, UINT_PTR nID) const
{
    auto it = m_timers.find({wnd.m_hWnd, nID});
    return it == m_timers.end() ? 0 : it->second;
}

BOOL CFakeClock::Fire(CWnd& wnd, UINT_PTR nID)
{
    // A timer stored with period 0 counts as not running and is not fired.
    if (!Period(wnd, nID))
        return FALSE;
    wnd.SendMessage(WM_TIMER, nID, 0);
    return TRUE;
}
