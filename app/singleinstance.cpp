// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>

const QByteArray SingleInstanceGuard::kGreeting = QByteArrayLiteral("szpulex-activate\n");

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(20);

QByteArray encodeArguments(const QStringList &arguments)
{
    QByteArray message = SingleInstanceGuard::kGreeting;
    for (const QString &argument : arguments)
        message += argument.toUtf8().toPercentEncoding() + '\n';
    return message;
}

} // namespace

SingleInstanceGuard::SingleInstanceGuard(const QString &directory, QObject *parent)
    : QObject(parent)
    , m_serverName(QDir(directory).filePath(QStringLiteral("szpulex.socket")))
    , m_lock(QDir(directory).filePath(QStringLiteral("szpulex.lock")))
{
    // A copy may run for days: only a lock whose owner is gone is stale,
    // never one that is merely old.
    m_lock.setStaleLockTime(0);
}

QString SingleInstanceGuard::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstanceGuard::Role SingleInstanceGuard::claim(const QStringList &arguments,
                                                     std::chrono::milliseconds deadline)
{
    const QDeadlineTimer timer(deadline);
    // The lock picks the one copy that may listen. A copy that lost the
    // race keeps trying to reach the winner, which may still be starting,
    // and takes over if the winner dies meanwhile.
    while (true) {
        if (m_lock.tryLock(0))
            return listen() ? Role::Primary : Role::Alone;
        if (handOver(arguments, std::chrono::milliseconds(timer.remainingTime())))
            return Role::Secondary;
        if (timer.hasExpired())
            return Role::Alone;
        QThread::msleep(static_cast<unsigned long>(kRetryPause.count()));
    }
}

bool SingleInstanceGuard::listen()
{
    // A socket left behind by a copy that crashed would block listen().
    QLocalServer::removeServer(m_serverName);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptConnection);
    return m_server.listen(m_serverName);
}

bool SingleInstanceGuard::handOver(const QStringList &arguments, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    const int timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 1));
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(encodeArguments(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstanceGuard::acceptConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        auto state = std::make_shared<Connection>();
        socket->setReadBufferSize(kMaxMessageBytes);
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, state] { readFrom(*socket, *state); });
        // A client that never finishes is dropped, never waited for.
        QTimer::singleShot(kConnectionTimeoutMs, socket, [socket] {
            socket->abort();
            socket->deleteLater();
        });
    }
}

// The greeting alone brings the window to the front; the command line
// after it is read, within bounds, and ignored, as the program takes no
// arguments.
void SingleInstanceGuard::readFrom(QLocalSocket &socket, Connection &state)
{
    const QByteArray chunk = socket.readAll();
    state.received += chunk.size();
    if (!state.greeted) {
        state.head += chunk.left(kGreeting.size() - state.head.size());
        if (!kGreeting.startsWith(state.head)) {
            socket.abort();
            return;
        }
        if (state.head == kGreeting) {
            state.greeted = true;
            emit activationRequested();
        }
    }
    if (state.received > kMaxMessageBytes)
        socket.abort();
}
