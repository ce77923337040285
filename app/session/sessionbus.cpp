// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/sessionbus.h"

#include "app/session/startnotice.h"

#include <QByteArray>

#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace szpulex::app {

namespace {

using Socket = SessionBus::Socket;

QList<Socket> openSockets()
{
    QList<Socket> sockets;
    DIR *folder = opendir("/proc/self/fd");
    if (!folder)
        return sockets;
    while (const dirent *entry = readdir(folder)) {
        bool isNumber = false;
        const int descriptor = QByteArray(entry->d_name).toInt(&isNumber);
        struct stat status = {};
        if (isNumber && descriptor != dirfd(folder) && fstat(descriptor, &status) == 0 && S_ISSOCK(status.st_mode))
            sockets.append({descriptor, quint64(status.st_ino)});
    }
    closedir(folder);
    return sockets;
}

QList<Socket> openedSince(const QList<Socket> &before)
{
    QList<Socket> opened = openSockets();
    opened.removeIf([&before](const Socket &socket) { return before.contains(socket); });
    return opened;
}

// Shuts down those of `sockets` that are still open as they were. Only
// shut down, never closed: the descriptors stay libdbus's to close.
void shutDown(const QList<Socket> &sockets)
{
    const QList<Socket> open = openSockets();
    for (const Socket &socket : sockets) {
        if (open.contains(socket))
            ::shutdown(socket.descriptor, SHUT_RDWR);
    }
}

QString theBus()
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    return address.isEmpty() ? QStringLiteral("the session bus") : QStringLiteral("the session bus at %1").arg(address);
}

// Why connecting failed, when the bus had not kept the start waiting for
// long: libdbus says that it "did not receive a reply" both when its own
// 25-second wait ran out and when the connection ended while it
// authenticated (the bus closed it, or refused the user and libdbus closed
// it), and only the second can happen sooner.
QString connectionFailure(const QDBusError &error)
{
    if (isNoAnswer(error))
        return QStringLiteral("%1 closed the connection without admitting this user").arg(theBus());
    return QStringLiteral("no session bus can be reached (%1)").arg(error.message());
}

} // namespace

SessionBus SessionBus::connect(std::chrono::milliseconds patience)
{
    SessionBus bus;
    const QList<Socket> before = openSockets();
    // The thread owns its promise: it may outlive this call if the bus
    // holds it after all.
    auto attempt = std::make_shared<std::promise<QDBusConnection>>();
    std::future<QDBusConnection> connected = attempt->get_future();
    std::thread([attempt] { attempt->set_value(QDBusConnection::sessionBus()); }).detach();

    const bool answered = connected.wait_for(patience) == std::future_status::ready;
    const QList<Socket> sockets = openedSince(before);
    if (!answered) {
        shutDown(sockets);
        // libdbus gives up as soon as it sees the connection end; from then
        // on Qt has the bus for unreachable.
        connected.wait_for(patience);
        bus.m_failure = QStringLiteral("%1 %2 within %3")
                            .arg(theBus(), sockets.isEmpty() ? u"could not be reached"_s : u"did not answer"_s,
                                 StartNotice::inSeconds(patience));
        return bus;
    }
    bus.m_connection = connected.get();
    if (bus.isConnected())
        bus.m_sockets = sockets;
    else
        bus.m_failure = connectionFailure(bus.m_connection.lastError());
    return bus;
}

void SessionBus::cutOff()
{
    shutDown(m_sockets);
    m_sockets.clear();
}

QString SessionBus::callFailure(const QString &what, const QDBusError &error, std::chrono::milliseconds patience) const
{
    if (!m_connection.isConnected())
        return QStringLiteral("%1 closed the connection before answering %2").arg(theBus(), what);
    if (isNoAnswer(error))
        return QStringLiteral("%1 did not answer %2 within %3").arg(theBus(), what, StartNotice::inSeconds(patience));
    return QStringLiteral("%1 refused %2 (%3: %4)").arg(theBus(), what, error.name(), error.message());
}

std::chrono::milliseconds busPatience(std::chrono::milliseconds startSoFar)
{
    return std::clamp<std::chrono::milliseconds>(startSoFar, std::chrono::seconds(1), std::chrono::seconds(10));
}

bool isNoAnswer(const QDBusError &error)
{
    switch (error.type()) {
    case QDBusError::NoReply:
    case QDBusError::Timeout:
    case QDBusError::TimedOut:
    case QDBusError::Disconnected:
        return true;
    default:
        return false;
    }
}

} // namespace szpulex::app
