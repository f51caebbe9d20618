/*
 * Shows a picture read from a file in a borderless popup that is sized to the picture and centred,
 * then hides it when its timer fires or when HideOnInput sees a key or mouse-button press. Only
 * one instance exists at a time, held in s_pSplashWnd. ShowSplash creates it on the heap, Hide
 * destroys its window, PostNcDestroy then deletes it, and the destructor clears the static
 * pointer. The file's bytes are stored in the resource table under a fixed id, and m_bitmap is
 * loaded back through that id.
 */
#include "shell/SplashWnd.h"

#include "platform/core/Debug.h"
#include "platform/core/File.h"
#include "platform/gui/App.h"
#include "platform/gui/Resources.h"

#include <vector>

namespace {

constexpr UINT_PTR SPLASH_TIMER_ID = 1;
// The file's picture is kept in the resource table under this id.
constexpr UINT IDB_SPLASH_FILE = 0x7F01;

}  // namespace

CSplashWnd* CSplashWnd::s_pSplashWnd = nullptr;
BOOL CSplashWnd::s_bShowSplash = FALSE;

BEGIN_MESSAGE_MAP(CSplashWnd, CWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
END_MESSAGE_MAP()

CSplashWnd::~CSplashWnd()
{
    // ShowSplash's failure paths delete the instance after storing it here, so this reset is what
    // lets a later ShowSplash call try again.
    if (s_pSplashWnd == this)
        s_pSplashWnd = nullptr;
}

void CSplashWnd::SetEnabled(BOOL bEnable)
{
    s_bShowSplash = bEnable;
}

BOOL CSplashWnd::LoadFromFile(LPCTSTR lpszFileName)
{
    CFile file;
    if (!file.Open(lpszFileName, CFile::modeRead))
        return FALSE;
    const ULONGLONG nLength = file.GetLength();
    // Files that are empty or larger than 64 MiB are refused before any allocation; the cap also
    // keeps the size within the UINT that Read takes.
    if (nLength == 0 || nLength > 64u * 1024 * 1024)
        return FALSE;
    std::vector<BYTE> bytes(static_cast<size_t>(nLength));
    // A short read fails the whole load rather than registering a partial picture.
    if (file.Read(bytes.data(), static_cast<UINT>(bytes.size())) != bytes.size())
        return FALSE;
    AfxRegisterBitmapData(IDB_SPLASH_FILE, std::move(bytes));
    return m_bitmap.LoadBitmap(IDB_SPLASH_FILE);
}

BOOL CSplashWnd::ShowSplash(UINT nTimeout, LPCTSTR lpszFileName, CWnd* pParentWnd)
{
    ASSERT(nTimeout != 0);
    // A null or empty file name is refused here, before any window object is allocated.
    if (!s_bShowSplash || s_pSplashWnd || !lpszFileName || !*lpszFileName)
        return FALSE;

    s_pSplashWnd = new CSplashWnd;
    if (!s_pSplashWnd->LoadFromFile(lpszFileName)) {
        delete s_pSplashWnd;
        return FALSE;
    }
    // The window takes its width and height from the loaded bitmap, so the picture fills the popup
    // exactly.
    BITMAP bm{};
    s_pSplashWnd->m_bitmap.GetBitmap(&bm);
    if (!s_pSplashWnd->CreateEx(0, nullptr, nullptr, WS_POPUP | WS_VISIBLE, 0, 0, bm.bmWidth, bm.bmHeight,
                                pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr)) {
        TRACE("Failed to create splash screen.\n");
        delete s_pSplashWnd;
        return FALSE;
    }
    s_pSplashWnd->CenterWindow();
    // Paints the picture at once instead of waiting for the message loop to reach WM_PAINT.
    s_pSplashWnd->UpdateWindow();
    s_pSplashWnd->SetTimer(SPLASH_TIMER_ID, nTimeout);
    return TRUE;
}

// Meant to be given each message before it is dispatched; TRUE tells the caller that the press was
// used to dismiss the splash.
BOOL CSplashWnd::HideOnInput(const MSG* pMsg)
{
    if (!s_pSplashWnd || !pMsg)
        return FALSE;
    switch (pMsg->message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case WM_NCRBUTTONDOWN:
    case WM_NCMBUTTONDOWN:
        s_pSplashWnd->Hide();
        return TRUE;
    default:
        return FALSE;
    }
}

void CSplashWnd::Hide()
{
    // DestroyWindow ends in PostNcDestroy, which deletes this object, so the next line uses only
    // AfxGetMainWnd and touches no member.
    DestroyWindow();
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->UpdateWindow();
}

void CSplashWnd::PostNcDestroy()
{
    delete this;
}

void CSplashWnd::OnPaint()
{
    CPaintDC dc(this);
    BITMAP bm{};
    m_bitmap.GetBitmap(&bm);
    CDC memDC;
    memDC.CreateCompatibleDC(&dc);
    // The previous bitmap is selected back into memDC afterwards, so m_bitmap is not left selected
    // in the memory DC when memDC is destroyed.
    CBitmap* pOld = memDC.SelectObject(&m_bitmap);
    dc.BitBlt(0, 0, bm.bmWidth, bm.bmHeight, &memDC, 0, 0, SRCCOPY);
    memDC.SelectObject(pOld);
}

void CSplashWnd::OnTimer(UINT_PTR nIDEvent)
{
    // Other timer ids go to default handling; only the splash timer hides the window.
    if (nIDEvent == SPLASH_TIMER_ID)
        Hide();
    else
        Default();
}
