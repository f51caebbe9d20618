/*
 * Implements the input tests' shared fixture and user-style helpers. SetUp makes sure a GUI
 * application exists, registers the strip and input resources, marks the unit connected and
 * creates the small window standing in for the main view. TearDown pumps pending messages before
 * clearing the connection flag. Typing and arrow keys go through Deliver, and pictures go through
 * the window's own rendering.
 */
#include "InputTestKit.h"

#include "input/InputResources.h"
#include "model/DataDefine.h"
#include "pages/StripResources.h"

#include <QTimer>

#include <cstdlib>

void InputPageFixture::SetUp()
{
    AfxEnsureGuiApplication();
    RegisterStripResources();
    RegisterInputResources();
    g_bDeviceConnected = 1;
    m_view.CreateAt(0, 0, 20, 20);
}

void InputPageFixture::TearDown()
{
    Pump();
    g_bDeviceConnected = 0;
}

int InputPageFixture::MixMarks(const CKTV_OutData& output)
{
    // An output with both marks gives 3, mix only gives 1, and extension only gives 2.
    return (output.GetMixDirty() ? 1 : 0) | (output.GetMixExtDirty() ? 2 : 0);
}

void InputPageFixture::ClearMarks()
{
    for (int i = 0; i < NUM_OUTPUTS; ++i)
        Out(i).SetAllDirty(0);
}

std::string TextOf(const CWnd& wnd)
{
    CString str;
    wnd.GetWindowText(str);
    return std::string(str);
}

void TypeInto(CNumEdit& edit, const char* text)
{
    edit.SetFocus();
    edit.SetSel(0, -1);
    // Each byte of the text goes as its own WM_CHAR, read as unsigned so bytes above 127 stay
    // positive.
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        Deliver(edit, WM_CHAR, *p, 1);
}

void ArrowKey(CWnd& edit, int nDelta)
{
    Deliver(edit, WM_KEYDOWN, nDelta > 0 ? VK_UP : VK_DOWN, 1);
}

bool SavePicture(CWnd& wnd, const std::string& name)
{
    const char* dir = std::getenv("TEST_OUTPUT_DIR");
    // Falls back to the current directory when TEST_OUTPUT_DIR is unset.
    const std::string path = std::string(dir ? dir : ".") + "/" + name;
    Pump();
    return wnd.RenderToImageFile(path.c_str()) != FALSE;
}

int RunModal(CDialog& dlg, std::function<void()> act)
{
    QTimer::singleShot(0, [act = std::move(act)] { act(); });
    return static_cast<int>(dlg.DoModal());
}
