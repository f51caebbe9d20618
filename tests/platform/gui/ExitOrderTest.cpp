// Program-wide GDI objects and menus are destroyed at exit after the layer's
// own tables and after the application object: that must stay harmless.

#include "platform/gui/Gdi.h"
#include "platform/gui/Menu.h"
#include "platform/gui/Wnd.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// Built before main, so destroyed after every table the layer makes later.
CFont g_font;
CBitmap g_bitmap;
CBrush g_brush;
CMenu g_menu;
CMenu g_menuBar;

const char* const kChildVar = "NERIO_EXIT_ORDER_CHILD";

} // namespace

// Runs only inside the child process started by the test below.
TEST(ExitOrder, ChildHoldsGlobalObjectsPastTheApplication)
{
    if (!std::getenv(kChildVar))
        GTEST_SKIP() << "run by GlobalObjectsDestroyedAfterTheLayerExitCleanly";
    AfxEnsureGuiApplication();
    ASSERT_TRUE(g_font.CreatePointFont(90, "Sans"));
    ASSERT_TRUE(g_bitmap.CreateBitmap(16, 16, 1, 32, nullptr));
    ASSERT_TRUE(g_brush.CreateSolidBrush(RGB(1, 2, 3)));
    ASSERT_TRUE(g_menu.CreatePopupMenu());
    ASSERT_TRUE(g_menu.AppendMenu(MF_STRING, 1, "One"));
    ASSERT_TRUE(g_menuBar.CreateMenu());
    ASSERT_TRUE(g_menuBar.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(g_menu.m_hMenu), "Sub"));
    // Temporary wrappers live in the tables too.
    ASSERT_NE(CMenu::FromHandle(g_menu.m_hMenu), nullptr);
    ASSERT_NE(CGdiObject::FromHandle(GetStockObject(BLACK_PEN)), nullptr);
    ASSERT_NE(CFont::FromHandle(g_font), nullptr);
    // The program's own application object goes before its globals.
    delete QCoreApplication::instance();
}

TEST(ExitOrder, GlobalObjectsDestroyedAfterTheLayerExitCleanly)
{
    if (std::getenv(kChildVar))
        GTEST_SKIP();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildVar, "1");
    env.insert("QT_QPA_PLATFORM", "offscreen");
    child.setProcessEnvironment(env);
    child.start("/proc/self/exe", {"--gtest_filter=ExitOrder.ChildHoldsGlobalObjectsPastTheApplication"});
    ASSERT_TRUE(child.waitForFinished(60000));
    QByteArray output = child.readAllStandardOutput() + child.readAllStandardError();
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit) << output.constData();
    EXPECT_EQ(child.exitCode(), 0) << output.constData();
    EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.constData();
}
