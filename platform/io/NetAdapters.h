#pragma once
// The PC's IPv4 addresses with their masks, in interface order, and the
// subnet rule the WIFI link uses to decide whether the unit can be reached.

#include <string>
#include <vector>

struct NetAdapter {
    std::string address; // dotted IPv4
    std::string mask;    // dotted IPv4
};

std::vector<NetAdapter> ListIpv4Adapters();

// Octets whose mask octet is 255 must match; other octets are not compared.
// False when no octet is compared or a text is not an IPv4 address.
bool IsSameSubnet(const std::string& adapterIp, const std::string& mask, const std::string& deviceIp);
