#pragma once
// A private X display with a real window manager for the tests of this
// program: Xvfb on a free display number and openbox on it, started before
// the first test and ended after the last. The children die with the test
// program, also when it crashes.

#include <string>
#include <vector>

class CWmSession {
public:
    // Starts both and points this process (DISPLAY, QT_QPA_PLATFORM) at
    // them; false with the reason in Error() when either did not come up.
    bool Start();
    // Ends both and waits for them.
    void Stop();
    bool IsUp() const { return m_bUp; }
    const std::string& Error() const { return m_strError; }
    const std::string& DisplayName() const { return m_strDisplay; }

    // Runs a command of the X tools (xprop, wmctrl, xdotool, xwininfo) on
    // the display; its standard output, empty when it failed.
    static std::string Run(const std::vector<std::string>& argv);

    static CWmSession& Instance();

private:
    bool StartServer();
    bool StartWindowManager();

    int m_nServerPid = -1;
    int m_nWmPid = -1;
    bool m_bUp = false;
    std::string m_strDisplay;
    std::string m_strError;
    std::string m_strHome;
};
