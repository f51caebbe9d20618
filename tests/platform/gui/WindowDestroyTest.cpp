// Destroying a window takes its owned pop-ups first, then the window and
// its children, each told once; windows outside the tree are untouched.

#include "GuiTestSupport.h"

#include "platform/gui/WndImpl.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Checks destruction order. Each CNamed appends "destroy name" or "ncdestroy name" to the shared
// g_log as WM_DESTROY and WM_NCDESTROY pass through its WindowProc, and it counts its
// PostNcDestroy calls. The fixture clears the log before each test and keeps every object in a map
// by name, so objects outlive their handles. Top makes WS_POPUP windows, owned when given an
// owner, and Child makes visible children with id 1. TearDown destroys whatever still has a
// handle.
std::vector<std::string> g_log;

class CNamed : public CWnd {
public:
    explicit CNamed(std::string name) : m_name(std::move(name)) {}
    int nPostNcDestroy = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_DESTROY)
            g_log.push_back("destroy " + m_name);
        else if (message == WM_NCDESTROY)
            g_log.push_back("ncdestroy " + m_name);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    // Counts instead of running any base clean-up; the map's unique_ptr owns the object.
    void PostNcDestroy() override { ++nPostNcDestroy; }

private:
    std::string m_name;
};

class WindowDestroy : public GuiTest {
protected:
    // std::map orders by name, so TearDown destroys the remaining windows in name order, not
    // creation order.
    std::map<std::string, std::unique_ptr<CNamed>> w;
    void SetUp() override
    {
        GuiTest::SetUp();
        g_log.clear();
    }
    void TearDown() override
    {
        // Windows destroyed during the test have a null m_hWnd and are skipped.
        for (auto& [name, wnd] : w)
            if (wnd->m_hWnd)
                wnd->DestroyWindow();
        GuiTest::TearDown();
    }
    CNamed& Top(const std::string& name, CWnd* pOwner = nullptr)
    {
        auto& p = w[name] = std::make_unique<CNamed>(name);
        // The result of CreateEx is not checked; tests see a failure only through later
        // expectations.
        p->CreateEx(0, nullptr, name.c_str(), WS_POPUP, 0, 0, 200, 100, pOwner ? pOwner->m_hWnd : nullptr, nullptr);
        return *p;
    }
    CNamed& Child(const std::string& name, CWnd& parent)
    {
        auto& p = w[name] = std::make_unique<CNamed>(name);
        p->Create(nullptr, name.c_str(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), &parent, 1);
        return *p;
    }
};

TEST_F(WindowDestroy, DeepTreeGoesOwnedPopUpsFirstThenParentBeforeChildrenEachOnce)
{
    CNamed& root = Top("root");
    CNamed& a = Child("a", root);
    CNamed& a1 = Child("a1", a);
    Child("a11", a1);
    Child("a12", a1);
    Child("a2", a);
    Child("b", root);
    // Owned by root, this pop-up and its child p1 go before root itself; other, with no owner,
    // must survive.
    CNamed& popup = Top("popup", &root);
    Child("p1", popup);
    CNamed& other = Top("other");
    CNamed& otherChild = Child("oc", other);
    root.ShowWindow(SW_SHOW);
    AfxPumpMessages();

    ASSERT_TRUE(root.DestroyWindow());
    // Owned pop-ups come first, then depth-first in creation order: each window's destroy entry
    // comes before its children's entries, and its ncdestroy entry comes after them.
    const std::vector<std::string> expected = {
        "destroy popup", "destroy p1",   "ncdestroy p1",  "ncdestroy popup", "destroy root",  "destroy a",
        "destroy a1",    "destroy a11",  "ncdestroy a11", "destroy a12",     "ncdestroy a12", "ncdestroy a1",
        "destroy a2",    "ncdestroy a2", "ncdestroy a",   "destroy b",       "ncdestroy b",   "ncdestroy root",
    };
    EXPECT_EQ(g_log, expected);
    // A PostNcDestroy count of 1 shows each window was told once, despite being reached through
    // both its parent and its owner.
    for (const char* name : {"root", "a", "a1", "a11", "a12", "a2", "b", "popup", "p1"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(w[name]->m_hWnd, nullptr);
        EXPECT_EQ(w[name]->nPostNcDestroy, 1);
    }
    EXPECT_TRUE(::IsWindow(other.m_hWnd));
    EXPECT_EQ(other.GetWindow(GW_CHILD), &otherChild);
    EXPECT_EQ(other.nPostNcDestroy, 0);
    AfxPumpMessages();
}

TEST_F(WindowDestroy, SubtreeLeavesItsParentAndOwnerConsistent)
{
    CNamed& root = Top("root");
    CNamed& a = Child("a", root);
    Child("a1", a);
    CNamed& b = Child("b", root);
    CNamed& popup = Top("popup", &a);
    // The pop-up was asked to be owned by child a, but its owner is a's top-level window.
    EXPECT_EQ(popup.GetOwner(), &root) << "a child's pop-up is owned by its top-level window";

    ASSERT_TRUE(a.DestroyWindow());
    // Only a and a1 go; the pop-up belongs to root, so it outlives a.
    EXPECT_EQ((std::vector<std::string>{"destroy a", "destroy a1", "ncdestroy a1", "ncdestroy a"}), g_log);
    EXPECT_EQ(root.GetWindow(GW_CHILD), &b);
    EXPECT_EQ(b.GetWindow(GW_HWNDNEXT), nullptr);
    EXPECT_TRUE(::IsWindow(popup.m_hWnd));

    g_log.clear();
    // After the owner is changed to b, destroying b takes the pop-up first.
    popup.SetOwner(&b);
    ASSERT_TRUE(b.DestroyWindow());
    EXPECT_EQ((std::vector<std::string>{"destroy popup", "ncdestroy popup", "destroy b", "ncdestroy b"}), g_log);
    EXPECT_EQ(root.GetWindow(GW_CHILD), nullptr);

    g_log.clear();
    CNamed& second = Top("second", &root);
    ASSERT_TRUE(second.DestroyWindow());
    ASSERT_TRUE(root.DestroyWindow());
    // If second stayed on root's owned list, destroying root would log it again.
    EXPECT_EQ((std::vector<std::string>{"destroy second", "ncdestroy second", "destroy root", "ncdestroy root"}), g_log)
        << "a destroyed pop-up is no longer among those its owner takes along";
}

} // namespace
