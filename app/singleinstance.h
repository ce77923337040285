// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <chrono>
#include <memory>
#include <optional>

class QLocalSocket;

// Keeps the program to one running copy per user. The copy that holds the
// lock listens on a local socket in the user's private runtime directory;
// a later copy hands its command line over that socket and ends. Where no
// private directory, lock or socket can be had, the program runs alone at
// once and says why on standard error.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        Primary,   // this copy runs the window and listens for later ones
        Secondary, // another copy runs and has been told; this one ends
        Alone,     // no guard could be had; run without one
    };

    // The lock and the socket live in `directory`, which must belong to
    // the user and be closed to everybody else (the user's runtime
    // directory); an empty name means there is none.
    explicit SingleInstanceGuard(const QString &directory, QObject *parent = nullptr);

    // The directory the program uses: the user's runtime directory, or an
    // empty name when Qt finds none it can trust.
    static QString defaultDirectory();

    Role claim(const QStringList &arguments, std::chrono::milliseconds deadline = std::chrono::seconds(5));

    // Why the last claim() ended alone; empty after any other outcome.
    QString aloneReason() const { return m_aloneReason; }

    // Bounds of one incoming connection: what a well-behaved copy sends
    // fits easily; anything longer or slower is dropped.
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;
    static constexpr int kConnectionTimeoutMs = 2000;
    // Connections open at once; more are closed on arrival, so a client
    // that holds many cannot use up the program's file descriptors.
    static constexpr int kMaxOpenConnections = 8;
    static const QByteArray kGreeting;
    // The running copy's answer to the greeting.
    static const QByteArray kAcknowledgement;

signals:
    // A later copy started: the running window should come to the front.
    void activationRequested();

private:
    std::optional<QString> unusableDirectoryReason() const;
    Role alone(const QString &reason);
    bool listen();
    void listenAgainIfClosed();
    bool handOver(const QStringList &arguments, std::chrono::milliseconds timeout);
    void acceptConnection();
    struct Connection
    {
        QByteArray head;    // the first bytes, up to the greeting's length
        qint64 received = 0;
        bool greeted = false;
    };
    void readFrom(QLocalSocket &socket, Connection &state);

    QString m_directory;
    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
    QTimer m_listenWatch;
    int m_openConnections = 0;
    QString m_aloneReason;
};
