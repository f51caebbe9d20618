/*
 * Checks that each path admits one holder across separate lock objects and is free again after
 * Release, and that paths differing only in separator or escaping get different lock files.
 */
#include "platform/io/DeviceLock.h"

#include <gtest/gtest.h>

TEST(DeviceLock, OnlyOneHolderPerPath)
{
    const std::string path = "/dev/hidraw-test/with spaces\\and/slashes";
    CDeviceLock first, second, other;
    ASSERT_TRUE(first.TryAcquire(path));
    EXPECT_TRUE(CDeviceLock::IsClaimedElsewhere(path));
    EXPECT_FALSE(second.TryAcquire(path));
    EXPECT_TRUE(other.TryAcquire(path + "x"));
    first.Release();
    EXPECT_FALSE(CDeviceLock::IsClaimedElsewhere(path));
    EXPECT_TRUE(second.TryAcquire(path));
}

TEST(DeviceLock, DistinctPathsGetDistinctFiles)
{
    EXPECT_NE(CDeviceLock::LockFileFor("a/b"), CDeviceLock::LockFileFor("a\\b"));
    EXPECT_NE(CDeviceLock::LockFileFor("a%2Fb"), CDeviceLock::LockFileFor("a/b"));
}
