#pragma once
// One echo request through the system ping tool.

#include <string>

struct PingResult {
    bool answered = false;
    std::string output; // what the tool printed, at most 1023 bytes
};

// Runs "ping -c 1 <ip>"; the tool is killed when it has not ended within
// timeoutMs. Answered when the output carries a TTL (any case).
PingResult PingOnce(const std::string& ipv4, int timeoutMs);

// The command used, so tests can run a stand-in tool. Empty restores "ping".
void SetPingProgram(const std::string& program);
