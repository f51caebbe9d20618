/*
 * Turns "host:port" text into an endpoint and picks the unit's endpoint from the environment or
 * the factory values.
 */
#include "platform/io/UnitAddress.h"

#include <arpa/inet.h>
#include <cstdlib>

const char* const FACTORY_UNIT_IP = "10.10.100.254";

bool ParseUnitEndpoint(const std::string& text, UnitEndpoint& out)
{
    // The last colon splits host from port, and the host must then parse as dotted IPv4.
    auto colon = text.rfind(':');
    if (colon == std::string::npos)
        return false;
    std::string host = text.substr(0, colon);
    std::string portText = text.substr(colon + 1);
    in_addr a{};
    if (::inet_pton(AF_INET, host.c_str(), &a) != 1 || portText.empty() || portText.size() > 5)
        return false;
    for (char c : portText)
        if (c < '0' || c > '9')
            return false;
    int port = std::atoi(portText.c_str());
    // Five digits still allow 70000, so the range is checked too; out is written only on success,
    // so a bad override leaves the factory endpoint.
    if (port <= 0 || port > 65535)
        return false;
    out = {host, port};
    return true;
}

UnitEndpoint DefaultUnitEndpoint()
{
    UnitEndpoint endpoint{FACTORY_UNIT_IP, FACTORY_UNIT_PORT};
    if (const char* env = std::getenv("NERIO_UNIT_ADDRESS"))
        ParseUnitEndpoint(env, endpoint);
    return endpoint;
}
