// Every way the process ends stops the link's threads before what they use
// is destroyed. The program itself runs as a child process, connected to
// the simulated unit, and ends on SIGTERM or when its display goes; it must
// end without a sanitizer report and without an abort.

#include "tools/unitsim/UnitSim.h"
#include "tools/unitsim/UnitTcpServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

namespace {

// What a sanitizer or the C library prints when memory or the exit went wrong.
bool HasFaultReport(const QByteArray& err)
{
    for (const char* mark : {"Sanitizer", "runtime error:", "malloc", "free(): ", "double free", "corrupted",
                             "terminate called", "Aborted"})
        if (err.contains(mark))
            return true;
    return false;
}

bool WaitFor(const std::function<bool()>& pred, int nTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// An X server of its own on a free display, ended by the test.
class CXvfb {
public:
    ~CXvfb() { Kill(); }
    bool Start()
    {
        const QString program = QStandardPaths::findExecutable("Xvfb");
        if (program.isEmpty())
            return false;
        for (int n = 90; n < 190; ++n) {
            if (QFileInfo::exists(QString("/tmp/.X%1-lock").arg(n)))
                continue;
            m_server.start(program, {QString(":%1").arg(n), "-screen", "0", "1600x1000x24", "-nolisten", "tcp"});
            if (!m_server.waitForStarted())
                return false;
            const QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (WaitFor([&] { return QFileInfo::exists(socket) || m_server.state() == QProcess::NotRunning; }, 10000) &&
                m_server.state() == QProcess::Running) {
                m_strDisplay = QString(":%1").arg(n);
                return true;
            }
            m_server.kill();
            m_server.waitForFinished();
        }
        return false;
    }
    void Kill()
    {
        if (m_server.state() == QProcess::NotRunning)
            return;
        m_server.kill();
        m_server.waitForFinished();
    }
    const QString& Display() const { return m_strDisplay; }

private:
    QProcess m_server;
    QString m_strDisplay;
};

class ProcessEndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_home.isValid());
        ASSERT_TRUE(m_server.Start(0));
    }
    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning) {
            m_program.kill();
            m_program.waitForFinished();
        }
        m_server.Stop();
    }

    // Starts the program and waits until it has read the unit and asks it
    // for its status, so the I/O worker posts to the view all the while.
    void StartConnected(const QString& platform, const QString& display = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", platform);
        if (!display.isEmpty())
            env.insert("DISPLAY", display);
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.path() + "/config");
        env.insert("NERIO_UNIT_ADDRESS", QString("127.0.0.1:%1").arg(m_server.Port()));
        m_program.setProcessEnvironment(env);
        m_program.setWorkingDirectory(m_home.path());
        // Into a file: a pipe nobody reads while the test waits could fill.
        m_program.setStandardOutputFile(QProcess::nullDevice());
        m_program.setStandardErrorFile(ErrorFile());
        const int nBefore = m_sim.FramesReceived();
        m_program.start(NERIO_PROGRAM, {});
        ASSERT_TRUE(m_program.waitForStarted());
        // The start-up reads are some twenty frames.
        ASSERT_TRUE(WaitFor([&] {
            return m_sim.FramesReceived() >= nBefore + 30 || m_program.state() == QProcess::NotRunning;
        }, 60000)) << "the program did not reach the unit";
        ASSERT_EQ(m_program.state(), QProcess::Running) << ErrorText().toStdString();
        const int nSeen = m_sim.FramesReceived();
        ASSERT_TRUE(WaitFor([&] { return m_sim.FramesReceived() > nSeen; }, 20000)) << "status polls go on";
    }

    // The program ended by itself, as a process that ends in order does.
    void ExpectOrderlyEnd()
    {
        ASSERT_TRUE(m_program.waitForFinished(60000)) << "the program did not end; it wrote:\n"
                                                      << ErrorText().toStdString();
        const QByteArray err = ErrorText();
        EXPECT_EQ(m_program.exitStatus(), QProcess::NormalExit) << err.toStdString();
        EXPECT_FALSE(HasFaultReport(err)) << err.toStdString();
    }

    QString ErrorFile() const { return m_home.path() + "/stderr.txt"; }
    QByteArray ErrorText() const
    {
        QFile file(ErrorFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_home;
    unitsim::CUnitSim m_sim;
    unitsim::CUnitTcpServer m_server{m_sim};
    QProcess m_program;
};

TEST_F(ProcessEndTest, SignalsEndTheProgramInOrder)
{
    for (int nSignal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(nSignal);
        StartConnected("offscreen");
        ::kill(static_cast<pid_t>(m_program.processId()), nSignal);
        ExpectOrderlyEnd();
        EXPECT_EQ(m_program.exitCode(), 0);
    }
}

TEST_F(ProcessEndTest, LosingTheDisplayEndsTheProgramInOrder)
{
    CXvfb xvfb;
    if (!xvfb.Start())
        GTEST_SKIP() << "no Xvfb to start";
    StartConnected("xcb", xvfb.Display());
    xvfb.Kill();
    ExpectOrderlyEnd();
}

} // namespace
