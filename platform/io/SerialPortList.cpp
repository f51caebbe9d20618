/*
 * Keeps one installable lister behind a mutex; both are function-local statics built on first use.
 * SystemSerialPorts reads Qt's QSerialPortInfo.
 */
#include "platform/io/SerialPortList.h"

#include <QSerialPortInfo>

#include <mutex>

namespace {

std::mutex& listerLock()
{
    static std::mutex lock;
    return lock;
}

SerialPortLister& installedLister()
{
    static SerialPortLister lister;
    return lister;
}

} // namespace

std::vector<SerialPortRecord> SystemSerialPorts()
{
    std::vector<SerialPortRecord> ports;
    for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
        SerialPortRecord record;
        record.path = info.systemLocation().toStdString();
        record.name = info.portName().toStdString();
        record.description = info.description().toStdString();
        // Only USB devices carry a vendor id.
        record.bUsb = info.hasVendorIdentifier();
        ports.push_back(std::move(record));
    }
    return ports;
}

std::vector<SerialPortRecord> ListSerialPorts()
{
    SerialPortLister lister;
    {
        std::lock_guard guard(listerLock());
        // The lister is copied under the lock and called outside it, so it may run long or call
        // SetSerialPortLister itself without deadlock; an empty function means the system list.
        lister = installedLister();
    }
    return lister ? lister() : SystemSerialPorts();
}

void SetSerialPortLister(SerialPortLister lister)
{
    std::lock_guard guard(listerLock());
    installedLister() = std::move(lister);
}
