/*
 * Lists the IPv4 interface addresses through getifaddrs and compares addresses octet by octet
 * under a mask.
 */
#include "platform/io/NetAdapters.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

namespace {

bool octets(const std::string& text, unsigned char out[4])
{
    in_addr a{};
    if (::inet_pton(AF_INET, text.c_str(), &a) != 1)
        return false;
    // s_addr is in network byte order, so bytes[0] is the first dotted octet.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&a.s_addr);
    for (int i = 0; i < 4; ++i)
        out[i] = bytes[i];
    return true;
}

std::string dotted(const sockaddr* sa)
{
    char text[INET_ADDRSTRLEN] = {};
    const auto* in = reinterpret_cast<const sockaddr_in*>(sa);
    ::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text);
    return text;
}

} // namespace

std::vector<NetAdapter> ListIpv4Adapters()
{
    std::vector<NetAdapter> adapters;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return adapters;
    for (ifaddrs* it = list; it; it = it->ifa_next) {
        // Interfaces without an address or a mask, and all non-IPv4 entries, are skipped.
        if (!it->ifa_addr || it->ifa_addr->sa_family != AF_INET || !it->ifa_netmask)
            continue;
        adapters.push_back({dotted(it->ifa_addr), dotted(it->ifa_netmask)});
    }
    ::freeifaddrs(list);
    return adapters;
}

bool IsSameSubnet(const std::string& adapterIp, const std::string& mask, const std::string& deviceIp)
{
    unsigned char a[4], m[4], d[4];
    if (!octets(adapterIp, a) || !octets(mask, m) || !octets(deviceIp, d))
        return false;
    int compared = 0;
    for (int i = 0; i < 4; ++i) {
        if (m[i] != 255)
            continue;
        ++compared;
        if (a[i] != d[i])
            return false;
    }
    return compared > 0;
}
