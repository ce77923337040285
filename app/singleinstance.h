// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QLocalSocket;

// Keeps the program to one running copy per user. The copy that holds the
// lock listens on a local socket that only its user may open; a later
// copy hands its command line over that socket and ends.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    enum class Role {
        Primary,   // this copy runs the window and listens for later ones
        Secondary, // another copy runs and has been told; this one ends
        Alone,     // no copy could be reached in time; run without the guard
    };

    // The lock and the socket live in `directory`, which must be private
    // to the user (the user's runtime directory).
    explicit SingleInstanceGuard(const QString &directory, QObject *parent = nullptr);

    // The directory the program uses: the user's runtime directory.
    static QString defaultDirectory();

    Role claim(const QStringList &arguments, std::chrono::milliseconds deadline = std::chrono::seconds(5));

    QString serverName() const { return m_serverName; }

    // Bounds of one incoming connection: what a well-behaved copy sends
    // fits easily; anything longer or slower is dropped.
    static constexpr qint64 kMaxMessageBytes = 64 * 1024;
    static constexpr int kConnectionTimeoutMs = 2000;
    static const QByteArray kGreeting;

signals:
    // A later copy started: the running window should come to the front.
    void activationRequested();

private:
    bool listen();
    bool handOver(const QStringList &arguments, std::chrono::milliseconds timeout);
    void acceptConnection();
    struct Connection
    {
        QByteArray head;    // the first bytes, up to the greeting's length
        qint64 received = 0;
        bool greeted = false;
    };
    void readFrom(QLocalSocket &socket, Connection &state);

    QString m_serverName;
    QLockFile m_lock;
    QLocalServer m_server;
};
