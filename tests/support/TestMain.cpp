// The main of every test program: Google Test with the globals reset run
// before each test.

#include "support/CleanGlobals.h"

#include <gtest/gtest.h>

#ifdef __SANITIZE_THREAD__
#include <QThreadPool>
#endif

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::vector<std::pair<GlobalsLayer, void (*)()>>& Resets()
{
    static std::vector<std::pair<GlobalsLayer, void (*)()>> resets;
    return resets;
}

class CResetBeforeEachTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ResetGlobals(); }
};

}  // namespace

#ifdef __SANITIZE_THREAD__
// A longer access history, so that a report names both accesses and its
// suppression (tests/tsan.supp) can match the earlier one too.
extern "C" const char* __tsan_default_options()
{
    return "history_size=7";
}
#endif

CGlobalsReset::CGlobalsReset(GlobalsLayer layer, void (*pfnReset)())
{
    auto& resets = Resets();
    resets.emplace_back(layer, pfnReset);
    std::stable_sort(resets.begin(), resets.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}

void ResetGlobals()
{
    for (const auto& entry : Resets())
        entry.second();
}

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
#ifdef __SANITIZE_THREAD__
    // Qt paints large fills on its pool's threads and passes each task and
    // the pool's queue between them through futexes ThreadSanitizer cannot
    // see. One pool thread leaves only the hand-overs between it and the
    // painting thread, which tests/tsan.supp names.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
    testing::UnitTest::GetInstance()->listeners().Append(new CResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
