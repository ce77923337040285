// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A session bus that goes wrong in one way, for the program to connect to:
// it listens on a socket of its own and takes every connection, then
// stalls or misbehaves at the step it was told. It speaks just enough of
// D-Bus to get a client there: the authentication's text lines, and the
// reply to Hello.

#pragma once

#include <QString>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace e2e {

class FakeBus
{
public:
    enum class Fault {
        ClosesAtOnce,         // closes each connection as soon as it comes
        StallsAuthenticating, // reads, never answers
        AnswersGarbage,       // answers with bytes that are no D-Bus
        NeverAnswersHello,    // authenticates, then reads and never answers
        NeverAnswersCalls,    // answers Hello, then nothing more
    };

    // Listens at `socketPath`; isListening() says whether it could.
    FakeBus(Fault fault, const QString &socketPath);
    FakeBus(const FakeBus &) = delete;
    FakeBus &operator=(const FakeBus &) = delete;
    ~FakeBus();

    bool isListening() const { return m_listener >= 0; }
    QString address() const { return QStringLiteral("unix:path=") + m_socketPath; }

private:
    void acceptConnections();
    void serve(int client);

    const Fault m_fault;
    const QString m_socketPath;
    int m_listener = -1;
    std::atomic<bool> m_ending = false;
    std::mutex m_lock;
    std::vector<int> m_clients;
    std::vector<std::thread> m_servers;
    std::thread m_acceptor;
};

} // namespace e2e
