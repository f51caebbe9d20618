/*
 * Tests the subnet rule between an adapter and a device address, checks that loopback appears
 * among the listed IPv4 adapters, and covers parsing a unit endpoint and overriding it with
 * NERIO_UNIT_ADDRESS.
 */
#include "platform/io/NetAdapters.h"
#include "platform/io/UnitAddress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

TEST(NetAdapters, SubnetRuleComparesOnlyFullMaskOctets)
{
    struct Case {
        const char* adapter;
        const char* mask;
        const char* device;
        bool same;
    } cases[] = {
        {"127.0.0.1", "255.0.0.0", "127.0.0.1", true},
        {"127.1.2.3", "255.0.0.0", "127.9.9.9", true},
        {"127.1.2.3", "255.255.255.0", "127.1.3.9", false}, // third octet differs
        {"127.1.2.3", "255.255.255.0", "127.1.2.200", true},
        {"127.1.2.3", "0.0.0.0", "127.1.2.3", false},       // nothing compared
        {"127.1.2.3", "254.0.0.0", "127.1.2.3", false},     // no octet of 255
        {"not an ip", "255.0.0.0", "127.0.0.1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSameSubnet(c.adapter, c.mask, c.device), c.same) << c.adapter << " " << c.mask << " " << c.device;
}

TEST(NetAdapters, LoopbackIsListed)
{
    auto adapters = ListIpv4Adapters();
    bool loopback = std::any_of(adapters.begin(), adapters.end(), [](const NetAdapter& a) {
        return a.address == "127.0.0.1" && a.mask == "255.0.0.0";
    });
    EXPECT_TRUE(loopback);
}

TEST(UnitAddress, EnvironmentOverridesTheFactoryEndpoint)
{
    UnitEndpoint e;
    EXPECT_TRUE(ParseUnitEndpoint("127.0.0.1:18899", e));
    EXPECT_EQ(e.ip, "127.0.0.1");
    EXPECT_EQ(e.port, 18899);
    // Rejected inputs: no port, an empty port, port 0, a port above 65535, a host name, and
    // trailing non-digits.
    for (const char* bad : {"127.0.0.1", "127.0.0.1:", "127.0.0.1:0", "127.0.0.1:70000", "localhost:80", "127.0.0.1:8a"})
        EXPECT_FALSE(ParseUnitEndpoint(bad, e)) << bad;

    ::setenv("NERIO_UNIT_ADDRESS", "127.0.0.2:1234", 1);
    EXPECT_EQ(DefaultUnitEndpoint().ip, "127.0.0.2");
    EXPECT_EQ(DefaultUnitEndpoint().port, 1234);
    ::setenv("NERIO_UNIT_ADDRESS", "garbage", 1);
    EXPECT_EQ(DefaultUnitEndpoint().ip, FACTORY_UNIT_IP);
    EXPECT_EQ(DefaultUnitEndpoint().port, FACTORY_UNIT_PORT);
    ::unsetenv("NERIO_UNIT_ADDRESS");
}
