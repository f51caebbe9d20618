#pragma once
// The splash window: a bitmap from a file shown centred until its timer
// fires or the user presses a key or a mouse button. Nothing in the program
// shows it.

#include "platform/gui/Wnd.h"

class CSplashWnd : public CWnd {
public:
    static void SetEnabled(BOOL bEnable);
    // FALSE when switched off, already shown, without a file name, or when
    // the file or the window cannot be made.
    static BOOL ShowSplash(UINT nTimeout, LPCTSTR lpszFileName, CWnd* pParentWnd);
    // Hides the splash on a key or mouse-button press; TRUE when it did.
    static BOOL HideOnInput(const MSG* pMsg);
    static BOOL IsShown() { return s_pSplashWnd != nullptr; }

    CBitmap m_bitmap;

protected:
    CSplashWnd() = default;
    ~CSplashWnd() override;
    BOOL LoadFromFile(LPCTSTR lpszFileName);
    void Hide();
    void PostNcDestroy() override;
    afx_msg void OnPaint();
    afx_msg void OnTimer(UINT_PTR nIDEvent);
    DECLARE_MESSAGE_MAP()

    static CSplashWnd* s_pSplashWnd;
    static BOOL s_bShowSplash;
};
