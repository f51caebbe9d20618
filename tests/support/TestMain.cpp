// The main of every test program: Google Test with the globals reset run
// before each test.

#include "support/CleanGlobals.h"

#include <gtest/gtest.h>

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
    testing::UnitTest::GetInstance()->listeners().Append(new CResetBeforeEachTest);
    return RUN_ALL_TESTS();
}
