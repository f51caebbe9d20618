#pragma once
// Where the unit's WIFI module is reached: its factory address and port,
// unless NERIO_UNIT_ADDRESS ("host:port") names another endpoint.

#include <string>

struct UnitEndpoint {
    std::string ip;
    int port = 0;
};

extern const char* const FACTORY_UNIT_IP;
constexpr int FACTORY_UNIT_PORT = 8899;

// The factory endpoint, or the override from the environment when it is a
// valid IPv4 "a.b.c.d:port" (an invalid override is ignored).
UnitEndpoint DefaultUnitEndpoint();
// Parses "a.b.c.d:port"; false when it is not one.
bool ParseUnitEndpoint(const std::string& text, UnitEndpoint& out);
