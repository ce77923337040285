// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusError>
#include <QList>
#include <QString>

#include <chrono>

namespace szpulex::app {

// Qt's shared connection to the session bus, made without waiting for the
// bus longer than the start may.
//
// Qt connects through libdbus on its one D-Bus thread, which waits 25
// seconds for the bus to answer Hello, and for ever for a bus that stalls
// while authenticating us or answers with bytes that are no D-Bus. All the
// while every other user of D-Bus in the program waits too, Qt's
// accessibility bridge among them, and the window with it. So the
// connection is made on a thread of its own, and a bus that has not
// answered in time is cut off: its socket is shut down, libdbus sees the
// connection end, and Qt has the bus for unreachable, at once and for every
// user in the program.
class SessionBus
{
public:
    // Connects, or gives up once the bus has kept the start waiting for
    // `patience`.
    static SessionBus connect(std::chrono::milliseconds patience);

    bool isConnected() const { return m_connection.isConnected(); }
    QDBusConnection connection() const { return m_connection; }
    // Why the bus cannot be used.
    QString failure() const { return m_failure; }

    // Ends the connection of the whole program to a bus that stopped
    // answering: whatever waits for the bus gets its answer at once.
    void cutOff();

    // What an error of a call to the bus daemon says about the bus; `what`
    // says what was asked, as in "the request for the name X".
    QString callFailure(const QString &what, const QDBusError &error, std::chrono::milliseconds patience) const;

    // A socket of the process: its descriptor, and its inode, which tells it
    // from a later socket that took over a closed one's descriptor.
    struct Socket
    {
        int descriptor;
        quint64 inode;

        bool operator==(const Socket &) const = default;
    };

private:
    QDBusConnection m_connection{QString()};
    QList<Socket> m_sockets; // the connection's own, which cutOff() shuts down
    QString m_failure;
};

// How long the start waits for each answer of a bus of the desktop
// session (the session bus, the accessibility bus), which answers a local
// connection in milliseconds when it answers at all: a second, or as long
// as the start took to get this far on a machine so busy that this took
// longer, up to ten seconds.
std::chrono::milliseconds busPatience(std::chrono::milliseconds startSoFar);

// Whether `error` is a call's answer that never came: the bus or the callee
// did not answer in time, or the connection ended first.
bool isNoAnswer(const QDBusError &error);

} // namespace szpulex::app
