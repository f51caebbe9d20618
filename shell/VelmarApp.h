#pragma once
// The application object: start-up, shut-down, the message-box hook and the
// routing of the framework's application commands. The link-group block the
// output editor keeps in it is g_linkGroups (model/LinkGroups.h).

#include "platform/gui/App.h"
#include "platform/gui/DocView.h"
#include "platform/gui/GdiPlus.h"

class CVelmarApp : public CWinApp {
    DECLARE_DYNAMIC(CVelmarApp)
public:
    CVelmarApp();

    CMultiDocTemplate* m_pDocTemplate = nullptr;
    // Never assigned; the main-view commands of the main frame fall back to
    // m_pDocTemplate.
    CMultiDocTemplate* m_pViewTemplate = nullptr;
    Gdiplus::GdiplusStartupInput m_gdiplusStartupInput;
    ULONG_PTR m_gdiplusToken = 0;
    BOOL m_bATLInited = FALSE;

    BOOL InitInstance() override;
    int ExitInstance() override;
    BOOL InitATL();
    int FindFreeLinkGroup() const;
    int DoMessageBox(LPCTSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;

protected:
    afx_msg void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};

// Shows the program's own box on the GUI thread with the application name
// as caption and returns its answer.
int ShowOwnMessageBox(LPCTSTR lpszText, UINT nType, UINT nCode);
