// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/accessibilitybus.h"

#include "app/session/sessionbus.h"
#include "app/session/startnotice.h"

#include <QAccessible>
#include <QByteArray>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QScopeGuard>

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace szpulex::app {

namespace {

const char kAddressVariable[] = "AT_SPI_BUS_ADDRESS";
const QString kLauncher = QStringLiteral("org.a11y.Bus");

// The question to at-spi's launcher on the session bus for the bus's
// address, as Qt's bridge asks it. The bridge only asks a launcher that
// runs: the question starts none.
QDBusMessage addressQuestion()
{
    QDBusMessage question = QDBusMessage::createMethodCall(kLauncher, QStringLiteral("/org/a11y/bus"), kLauncher,
                                                           QStringLiteral("GetAddress"));
    question.setAutoStartService(false);
    return question;
}

// The local socket that an entry of a D-Bus address names, as libdbus
// reads it: "unix:path=/run/user/1000/at-spi/bus_0,guid=..." or
// "unix:abstract=...", each value with its bytes escaped as %XX.
struct LocalSocket
{
    sockaddr_un address = {};
    socklen_t length = 0; // 0: the entry names none, and libdbus refuses it at once
};

// None for an entry of another transport than "unix".
std::optional<LocalSocket> localSocket(const QByteArray &entry)
{
    const QByteArray transport = "unix:";
    if (!entry.startsWith(transport))
        return std::nullopt;
    LocalSocket socket;
    for (const QByteArray &pair : entry.mid(transport.size()).split(',')) {
        const qsizetype equals = pair.indexOf('=');
        const QByteArray key = pair.left(equals);
        const bool abstract = key == "abstract";
        if (equals < 0 || (key != "path" && !abstract))
            continue;
        const QByteArray name = QByteArray::fromPercentEncoding(pair.mid(equals + 1));
        // An abstract name follows a NUL byte; a path ends in one.
        const size_t start = abstract ? 1 : 0;
        if (start + size_t(name.size()) >= sizeof(socket.address.sun_path))
            return socket;
        socket.address.sun_family = AF_UNIX;
        std::memcpy(socket.address.sun_path + start, name.constData(), size_t(name.size()));
        socket.length = socklen_t(offsetof(sockaddr_un, sun_path) + start + size_t(name.size()) + (abstract ? 0 : 1));
        return socket;
    }
    return socket;
}

enum class Answer {
    Refused,  // no connection: libdbus tries the address's next entry
    Answered, // the bus answers, or ends the connection, at once
    Silent,   // nothing within the deadline
};

// What the bus at `socket` answers to the start of a connection by the
// deadline. The client speaks first: a NUL byte, then "AUTH" alone, which
// every D-Bus server answers at once with the ways it authenticates.
Answer answerAt(const LocalSocket &socket, const QDeadlineTimer &deadline)
{
    if (deadline.hasExpired())
        return Answer::Silent;
    const int connection = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (connection < 0)
        return Answer::Refused;
    const auto close = qScopeGuard([connection] { ::close(connection); });
    // The queue of connections of a stopped daemon fills up, and then
    // connecting waits: here no longer than the deadline.
    const qint64 remaining = deadline.remainingTime();
    const timeval wait = {time_t(remaining / 1000), suseconds_t(remaining % 1000 * 1000)};
    ::setsockopt(connection, SOL_SOCKET, SO_SNDTIMEO, &wait, sizeof wait);
    if (::connect(connection, reinterpret_cast<const sockaddr *>(&socket.address), socket.length) != 0)
        return errno == EAGAIN || errno == EINPROGRESS ? Answer::Silent : Answer::Refused;
    static constexpr char kAsk[] = "\0AUTH\r\n";
    if (::send(connection, kAsk, sizeof kAsk - 1, MSG_NOSIGNAL) < 0)
        return Answer::Answered;
    pollfd answer = {connection, POLLIN, 0};
    int ready = 0;
    do {
        ready = ::poll(&answer, 1, int(deadline.remainingTime()));
    } while (ready < 0 && errno == EINTR);
    return ready > 0 ? Answer::Answered : Answer::Silent;
}

template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The root window of the screen that DISPLAY names, where Qt's bridge
// reads the bus's address.
xcb_window_t rootWindow(xcb_connection_t *connection)
{
    int screen = 0;
    char *host = nullptr;
    int display = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screen))
        std::free(host);
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screens.rem > 0 && screen > 0; --screen)
        xcb_screen_next(&screens);
    return screens.rem > 0 ? screens.data->root : xcb_window_t{XCB_WINDOW_NONE};
}

// The address in the root window's AT_SPI_BUS property, read as Qt's
// bridge reads it; empty when it is not set, and outside X11, where the
// bridge does not look.
QString rootWindowAddress()
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return {};
    static constexpr char kName[] = "AT_SPI_BUS";
    const ReplyPointer<xcb_intern_atom_reply_t> atom(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr),
        &std::free);
    const xcb_window_t root = rootWindow(connection);
    if (!atom || atom->atom == XCB_ATOM_NONE || root == XCB_WINDOW_NONE)
        return {};
    constexpr uint32_t kLongestInWords = 128;
    const ReplyPointer<xcb_get_property_reply_t> property(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_STRING, 0, kLongestInWords),
                               nullptr),
        &std::free);
    if (!property)
        return {};
    return QString::fromLatin1(static_cast<const char *>(xcb_get_property_value(property.get())),
                               xcb_get_property_value_length(property.get()));
}

// Makes Qt's bridge so that it never connects. The bridge takes
// AT_SPI_BUS_ADDRESS, when it is set, for the one place to look, and
// nothing listens at /dev/null: there the bridge fails to connect at once,
// and looks nowhere else. It reads the variable once, as it is made, which
// QAccessible's first question does; so it is made now, and the variable
// then given back what it held, for the programs this one starts (the
// browser for the links).
void makeInactiveBridge()
{
    const bool given = qEnvironmentVariableIsSet(kAddressVariable);
    const QByteArray value = qgetenv(kAddressVariable);
    qputenv(kAddressVariable, "unix:path=/dev/null");
    QAccessible::isActive();
    if (given)
        qputenv(kAddressVariable, value);
    else
        qunsetenv(kAddressVariable);
}

} // namespace

AccessibilityBusCheck::AccessibilityBusCheck(std::chrono::milliseconds patience)
    : m_patience(patience)
    , m_givenAddress(qEnvironmentVariable(kAddressVariable))
{
    if (!m_givenAddress.isEmpty())
        return;
    const QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected())
        m_launcherAddress = session.asyncCall(addressQuestion(), int(patience.count()));
}

void AccessibilityBusCheck::settle()
{
    const QString reason = whyBridgeWouldWait();
    if (reason.isEmpty())
        return;
    makeInactiveBridge();
    StartNotice::runningWithout("the accessibility bridge", reason);
}

// Where the bridge would wait longer than the patience; empty when it
// would not.
QString AccessibilityBusCheck::whyBridgeWouldWait()
{
    if (!m_givenAddress.isEmpty())
        return whyBusWouldWait(m_givenAddress, QString::fromLatin1(kAddressVariable));
    if (launcherIsSilent())
        return QStringLiteral("%1 on the session bus did not answer within %2")
            .arg(kLauncher, StartNotice::inSeconds(m_patience));
    // On X11 both name the same bus, as a rule.
    const QString rootWindowBus = rootWindowAddress();
    const QString reason = whyBusWouldWait(rootWindowBus, QStringLiteral("the X root window's AT_SPI_BUS"));
    const QString launchedBus = launcherAddress();
    if (!reason.isEmpty() || launchedBus == rootWindowBus)
        return reason;
    return whyBusWouldWait(launchedBus, kLauncher);
}

// Whether at-spi's launcher runs and did not answer in time. The end of
// the connection to the session bus (after a bus that stopped answering
// was cut off) is an answer: the bridge then asks nothing there.
//
// The bridge asks the launcher for its status first, a question for each
// of two properties, and only for the bus's address when the status turns
// the bridge on. The start asks for the address alone, to spare every
// start two more questions: a launcher that answers one question in time
// answers the others.
bool AccessibilityBusCheck::launcherIsSilent()
{
    if (!m_launcherAddress)
        return false;
    m_launcherAddress->waitForFinished();
    return isNoAnswer(m_launcherAddress->error()) && QDBusConnection::sessionBus().isConnected();
}

// The bus's address that at-spi's launcher gave; empty when none runs.
// The bridge connects to it only when the launcher's status turns it on;
// the start checks it anyway, since it does not ask the status: a bus
// that does not answer is no bus for a screen reader either.
QString AccessibilityBusCheck::launcherAddress() const
{
    if (!m_launcherAddress || m_launcherAddress->isError())
        return {};
    return QDBusPendingReply<QString>(*m_launcherAddress).value();
}

// Why the bus at `address` (named by `namedBy`) would keep the bridge
// waiting: libdbus tries the entries of the address in turn until it
// connects to one, then waits for the bus without end. Only local sockets
// are tried here: libdbus's other ways (TCP, starting a program) may keep
// it waiting in ways the start cannot bound, and at-spi uses none of them.
QString AccessibilityBusCheck::whyBusWouldWait(const QString &address, const QString &namedBy) const
{
    const QDeadlineTimer deadline(m_patience);
    for (const QByteArray &entry : address.toUtf8().split(';')) {
        if (entry.isEmpty())
            continue;
        const std::optional<LocalSocket> socket = localSocket(entry);
        if (!socket)
            return QStringLiteral("the accessibility bus at %1, named by %2, is not on a local socket, the only kind "
                                  "the start can wait for within bounds")
                .arg(address, namedBy);
        if (socket->length == 0)
            continue;
        switch (answerAt(*socket, deadline)) {
        case Answer::Refused:
            continue;
        case Answer::Answered:
            return {};
        case Answer::Silent:
            return QStringLiteral("the accessibility bus at %1, named by %2, did not answer within %3")
                .arg(address, namedBy, StartNotice::inSeconds(m_patience));
        }
    }
    return {};
}

} // namespace szpulex::app
