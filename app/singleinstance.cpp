// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "singleinstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>

const QByteArray SingleInstanceGuard::kGreeting = QByteArrayLiteral("szpulex-activate\n");
const QByteArray SingleInstanceGuard::kAcknowledgement = QByteArrayLiteral("ok\n");

namespace {

constexpr auto kRetryPause = std::chrono::milliseconds(20);
// How often the running copy makes sure it still listens: Qt closes a
// local server for good when accepting a connection fails.
constexpr auto kListenWatchInterval = std::chrono::seconds(5);

// The user id at the other end of a connected local socket, if known.
std::optional<uid_t> peerUser(qintptr descriptor)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (descriptor < 0
        || getsockopt(static_cast<int>(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

bool isOwnUser(const QLocalSocket &socket)
{
    return peerUser(socket.socketDescriptor()) == geteuid();
}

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
    , m_directory(directory)
    , m_serverName(QDir(directory).filePath(QStringLiteral("szpulex.socket")))
    , m_lock(QDir(directory).filePath(QStringLiteral("szpulex.lock")))
{
    // A copy may run for days: only a lock whose owner is gone is stale,
    // never one that is merely old.
    m_lock.setStaleLockTime(0);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    m_server.setMaxPendingConnections(kMaxOpenConnections);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstanceGuard::acceptConnection);
    m_listenWatch.setTimerType(Qt::VeryCoarseTimer);
    m_listenWatch.setInterval(kListenWatchInterval);
    connect(&m_listenWatch, &QTimer::timeout, this, &SingleInstanceGuard::listenAgainIfClosed);
}

QString SingleInstanceGuard::defaultDirectory()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

// A name that anybody else could have made, or a directory anybody else
// can write to, would let another user take the guard over or receive
// our hand-over: only the user's own closed directory will do.
std::optional<QString> SingleInstanceGuard::unusableDirectoryReason() const
{
    if (m_directory.isEmpty())
        return QStringLiteral("there is no private runtime directory (XDG_RUNTIME_DIR)");
    const QFileInfo info(m_directory);
    if (!info.isAbsolute() || !info.isDir())
        return QStringLiteral("%1 is not a directory").arg(m_directory);
    if (info.ownerId() != geteuid())
        return QStringLiteral("%1 belongs to another user").arg(m_directory);
    constexpr auto othersMayWrite = QFile::WriteGroup | QFile::ExeGroup | QFile::WriteOther | QFile::ExeOther;
    if (info.permissions() & othersMayWrite)
        return QStringLiteral("%1 is open to other users").arg(m_directory);
    if (m_serverName.toLocal8Bit().size() >= qsizetype(sizeof(sockaddr_un::sun_path)))
        return QStringLiteral("the socket path %1 is too long").arg(m_serverName);
    return std::nullopt;
}

SingleInstanceGuard::Role SingleInstanceGuard::alone(const QString &reason)
{
    m_aloneReason = reason;
    std::fprintf(stderr, "szpulex: running without the single-copy guard: %s\n", qPrintable(reason));
    return Role::Alone;
}

SingleInstanceGuard::Role SingleInstanceGuard::claim(const QStringList &arguments,
                                                     std::chrono::milliseconds deadline)
{
    m_aloneReason.clear();
    if (const auto reason = unusableDirectoryReason())
        return alone(*reason);

    const QDeadlineTimer timer(deadline);
    // The lock picks the one copy that may listen. A copy that lost the
    // race keeps trying to reach the winner, which may still be starting,
    // and takes over if the winner dies meanwhile.
    while (true) {
        if (m_lock.tryLock(0)) {
            if (!listen())
                return alone(QStringLiteral("cannot listen on %1: %2").arg(m_serverName, m_server.errorString()));
            return Role::Primary;
        }
        // Only a lock held by another copy is worth waiting for; one that
        // cannot be written (a read-only or full directory) never frees.
        if (m_lock.error() != QLockFile::LockFailedError)
            return alone(QStringLiteral("cannot write the lock %1").arg(m_lock.fileName()));
        if (handOver(arguments, std::chrono::milliseconds(timer.remainingTime())))
            return Role::Secondary;
        if (timer.hasExpired())
            return alone(QStringLiteral("the running copy did not answer"));
        QThread::msleep(static_cast<unsigned long>(kRetryPause.count()));
    }
}

bool SingleInstanceGuard::listen()
{
    // A socket left behind by a copy that crashed would block listen().
    QLocalServer::removeServer(m_serverName);
    if (!m_server.listen(m_serverName))
        return false;
    m_listenWatch.start();
    return true;
}

void SingleInstanceGuard::listenAgainIfClosed()
{
    if (!m_server.isListening())
        listen();
}

bool SingleInstanceGuard::handOver(const QStringList &arguments, std::chrono::milliseconds timeout)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    const int timeoutMs = static_cast<int>(std::max<std::chrono::milliseconds::rep>(timeout.count(), 1));
    if (!socket.waitForConnected(timeoutMs) || !isOwnUser(socket))
        return false;
    socket.write(encodeArguments(arguments));
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    // Only the running copy's answer proves the greeting arrived: a copy
    // busy with other clients may close the connection unread.
    while (socket.bytesAvailable() < kAcknowledgement.size()) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    if (socket.read(kAcknowledgement.size()) != kAcknowledgement)
        return false;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return true;
}

void SingleInstanceGuard::acceptConnection()
{
    while (QLocalSocket *socket = m_server.nextPendingConnection()) {
        // Only our own user's copies may bring the window forward, and no
        // crowd of idle clients may keep descriptors from the program.
        if (m_openConnections >= kMaxOpenConnections || !isOwnUser(*socket)) {
            socket->abort();
            delete socket;
            continue;
        }
        ++m_openConnections;
        connect(socket, &QObject::destroyed, this, [this] { --m_openConnections; });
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
            socket.write(kAcknowledgement);
            emit activationRequested();
        }
    }
    if (state.received > kMaxMessageBytes)
        socket.abort();
}
