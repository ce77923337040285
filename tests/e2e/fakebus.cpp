// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "fakebus.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace e2e {

namespace {

// Adds what `client` sends next to `received`; false once it has ended.
bool readMore(int client, QByteArray &received)
{
    char buffer[4096];
    const ssize_t count = ::read(client, buffer, sizeof buffer);
    if (count <= 0)
        return false;
    received.append(buffer, count);
    return true;
}

void readUntilEnd(int client)
{
    QByteArray ignored;
    while (readMore(client, ignored))
        ignored.clear();
}

void sendAll(int client, const QByteArray &bytes)
{
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        const ssize_t count = ::send(client, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
        if (count <= 0)
            return;
        sent += count;
    }
}

// The authentication's text lines, up to BEGIN: every mechanism is taken,
// and so is passing file descriptors. `afterBegin` gets what came after.
bool authenticate(int client, QByteArray &afterBegin)
{
    QByteArray received;
    while (true) {
        const qsizetype end = received.indexOf("\r\n");
        if (end < 0) {
            if (!readMore(client, received))
                return false;
            continue;
        }
        QByteArray line = received.left(end);
        received.remove(0, end + 2);
        // The client opens with one NUL byte.
        while (line.startsWith('\0'))
            line.remove(0, 1);
        if (line.startsWith("AUTH")) {
            sendAll(client, "OK 0123456789abcdef0123456789abcdef\r\n");
        } else if (line == "NEGOTIATE_UNIX_FD") {
            sendAll(client, "AGREE_UNIX_FD\r\n");
        } else if (line == "BEGIN") {
            afterBegin = received;
            return true;
        } else {
            sendAll(client, "ERROR\r\n");
        }
    }
}

// D-Bus's little-endian wire format: each value aligned to its size,
// counted from the start of the message.
struct Message
{
    QByteArray bytes;

    void align(int size)
    {
        while (bytes.size() % size != 0)
            bytes.append('\0');
    }
    void byte(char value) { bytes.append(value); }
    void uint32(quint32 value)
    {
        align(4);
        char little[4];
        qToLittleEndian(value, little);
        bytes.append(little, 4);
    }
    void string(const QByteArray &text)
    {
        uint32(quint32(text.size()));
        bytes.append(text).append('\0');
    }
    void signature(const QByteArray &types) { bytes.append(char(types.size())).append(types).append('\0'); }
    // A header field: its code and a variant of one value.
    void field(char code, const QByteArray &type)
    {
        align(8);
        byte(code);
        signature(type);
    }
};

// The bus's answer to the client's Hello, whose serial number is `serial`:
// the client's unique name.
QByteArray helloReply(quint32 serial)
{
    const QByteArray uniqueName = ":1.1";
    constexpr char kMethodReturn = 2;
    constexpr char kVersion = 1;
    Message reply;
    reply.bytes = QByteArray("l") + kMethodReturn + '\0' + kVersion;
    reply.uint32(quint32(4 + uniqueName.size() + 1)); // the body: one string
    reply.uint32(1);                                  // this message's serial
    const qsizetype fieldsLength = reply.bytes.size();
    reply.uint32(0);
    const qsizetype fieldsStart = reply.bytes.size();
    reply.field(5, "u"); // REPLY_SERIAL
    reply.uint32(serial);
    reply.field(6, "s"); // DESTINATION
    reply.string(uniqueName);
    reply.field(7, "s"); // SENDER
    reply.string("org.freedesktop.DBus");
    reply.field(8, "g"); // SIGNATURE
    reply.signature("s");
    qToLittleEndian(quint32(reply.bytes.size() - fieldsStart), reply.bytes.data() + fieldsLength);
    reply.align(8);
    reply.string(uniqueName);
    return reply.bytes;
}

// The serial number of the first message in `received`, once its fixed
// header (12 bytes) has come; 0 if it does not.
quint32 firstSerial(int client, QByteArray &received)
{
    while (received.size() < 12) {
        if (!readMore(client, received))
            return 0;
    }
    const char *serial = received.constData() + 8;
    return received.front() == 'l' ? qFromLittleEndian<quint32>(serial) : qFromBigEndian<quint32>(serial);
}

} // namespace

FakeBus::FakeBus(Fault fault, const QString &socketPath)
    : m_fault(fault)
    , m_socketPath(socketPath)
{
    const QByteArray path = QFile::encodeName(socketPath);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0)
        return;
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0
        || ::listen(listener, 64) != 0) {
        ::close(listener);
        return;
    }
    m_listener = listener;
    m_acceptor = std::thread([this] { acceptConnections(); });
}

FakeBus::~FakeBus()
{
    if (m_listener < 0)
        return;
    m_ending = true;
    // Wakes accept() and every read: the threads end.
    ::shutdown(m_listener, SHUT_RDWR);
    m_acceptor.join();
    {
        const std::lock_guard lock(m_lock);
        for (const int client : m_clients)
            ::shutdown(client, SHUT_RDWR);
    }
    for (std::thread &server : m_servers)
        server.join();
    for (const int client : m_clients)
        ::close(client);
    ::close(m_listener);
    ::unlink(QFile::encodeName(m_socketPath).constData());
}

void FakeBus::acceptConnections()
{
    while (!m_ending) {
        const int client = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        const std::lock_guard lock(m_lock);
        m_clients.push_back(client);
        m_servers.emplace_back([this, client] { serve(client); });
    }
}

void FakeBus::serve(int client)
{
    QByteArray received;
    switch (m_fault) {
    case Fault::ClosesAtOnce:
        ::shutdown(client, SHUT_RDWR);
        return;
    case Fault::StallsAuthenticating:
        break;
    case Fault::AnswersGarbage:
        if (readMore(client, received))
            sendAll(client, QByteArrayLiteral("HTTP/1.1 400 Bad Request\r\n\r\n\x01\xfe\x7f garbage"));
        break;
    case Fault::NeverAnswersHello:
        authenticate(client, received);
        break;
    case Fault::NeverAnswersCalls:
        if (authenticate(client, received)) {
            if (const quint32 hello = firstSerial(client, received))
                sendAll(client, helloReply(hello));
        }
        break;
    }
    readUntilEnd(client);
}

} // namespace e2e
