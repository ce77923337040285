// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include "patience.h"
#include "tablecontrols.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QStandardPaths>
#include <QTest>

namespace e2e {

namespace {

using szpulex::test::kPatienceMs;

// Reads a running program's AT-SPI tree with blocking D-Bus calls. start() launches a private
// session bus and passes its address to attach(), which opens two connections kept under the names
// in m_sessionName and m_a11yName. Later queries find the accessibility connection by that second
// name, so they need a successful start() or attach() first. From a process ID, application()
// finds the root, shownWindow() the window under it and controlsOf() the controls in that window.
// Events take another path: listen() subscribes, and the recorder appends what arrives.
const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
const QString kBusDaemon = QStringLiteral("org.freedesktop.DBus");

QDBusMessage busDaemonCall(const QString &method)
{
    // The daemon's service name is also the name of its interface, so the same constant serves
    // twice.
    return QDBusMessage::createMethodCall(kBusDaemon, QStringLiteral("/org/freedesktop/DBus"), kBusDaemon, method);
}

// The question to a bus daemon for the process that owns `name`.
QDBusMessage processIdQuery(const QString &name)
{
    return busDaemonCall(QStringLiteral("GetConnectionUnixProcessID")) << name;
}

} // namespace

// Stops at the first failure and returns its message. When only attach() fails, the session it
// needed keeps running until stop().
QString AccessibilityBus::start()
{
    // Checked first, so that a missing tool is named instead of showing up as a session that does
    // not start.
    if (QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty())
        return QStringLiteral("dbus-daemon is missing: run build.sh test to install it");
    // A session of no display: at-spi puts its own bus into the session's
    // folder, not into the one of a desktop session or of another test run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    const QString error = m_session.start({QStringLiteral("none")}, env);
    return error.isEmpty() ? attach(m_session.busAddress()) : error;
}

// The names are set before anything is opened, so after a failure half-way the next detach() still
// closes whatever was connected.
QString AccessibilityBus::attach(const QString &sessionBusAddress)
{
    // QtDBus hands back the existing connection when a name is already in use. Without this step a
    // second attach() would stay on the old bus.
    detach();
    // QtDBus keeps connections by name for the whole process, so this object's address keeps two
    // live instances apart. An object at address 4096 uses "e2e-session-4096" and
    // "e2e-session-4096-a11y".
    m_sessionName = QStringLiteral("e2e-session-%1").arg(quintptr(this));
    m_a11yName = m_sessionName + QStringLiteral("-a11y");
    // The local handle may go out of scope: the connection stays registered under its name until
    // disconnectFromBus().
    QDBusConnection session = QDBusConnection::connectToBus(sessionBusAddress, m_sessionName);
    if (!session.isConnected())
        return QStringLiteral("cannot connect to the session bus: ") + session.lastError().message();
    // Starts at-spi's bus launcher, which starts the accessibility bus.
    const QDBusMessage reply =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                     QDBus::Block, kPatienceMs);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("no accessibility bus (at-spi2-core installed?): ") + reply.errorMessage();
    // Kept even when the connection below fails, so address() can then name a bus that we are not
    // connected to.
    m_address = reply.arguments().value(0).toString();
    QDBusConnection a11y = QDBusConnection::connectToBus(m_address, m_a11yName);
    if (!a11y.isConnected())
        return QStringLiteral("cannot connect to the accessibility bus: ") + a11y.lastError().message();
    return {};
}

void AccessibilityBus::detach()
{
    // An empty session name means nothing is attached, which lets attach(), stop() and the
    // destructor call this in any state. Events recorded so far are kept.
    if (!m_sessionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_a11yName);
        QDBusConnection::disconnectFromBus(m_sessionName);
        m_sessionName.clear();
        m_address.clear();
    }
}

// The bus daemon answers for itself under its own name.
qint64 AccessibilityBus::daemonProcessId()
{
    return QDBusConnection(m_a11yName)
        .call(processIdQuery(kBusDaemon), QDBus::Block, kPatienceMs)
        .arguments()
        .value(0)
        .toLongLong();
}

void AccessibilityBus::stop()
{
    // Our connections close while the buses behind them still run. The destructor comes here too,
    // and after an explicit stop() detach() finds nothing left to close.
    detach();
    // at-spi's launcher and its bus end with the session bus.
    m_session.stop();
}

// The address is that of the private session from start(), not of a bus given to attach(). Copies
// on an attached bus need just alwaysOn().
QHash<QString, QString> AccessibilityBus::sessionEnvironment() const
{
    return {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.busAddress()}, alwaysOn()};
}

std::pair<QString, QString> AccessibilityBus::alwaysOn()
{
    // Qt publishes the tree when a screen reader asks for it through the
    // accessibility bus's status, or always with this variable. (Qt 6.4
    // takes the accessibility bus only from the session bus: with
    // AT_SPI_BUS_ADDRESS it connects but never publishes.)
    return {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")};
}

// Polls the bus, because the program may connect at any moment after its start. Connections are
// told apart by process ID, as their unique names say nothing about the program.
Accessible AccessibilityBus::application(qint64 pid)
{
    const QDBusConnection a11y(m_a11yName);
    Accessible found;
    const auto connected = [&] {
        // Asked again in each round, so that a program that has connected since the last one is
        // seen. A reply without a list gives an empty loop and leads to the next round.
        const QDBusMessage names = a11y.call(busDaemonCall(QStringLiteral("ListNames")), QDBus::Block, kPatienceMs);
        for (const QString &name : names.arguments().value(0).toStringList()) {
            // Unique names such as ":1.7" stand for one connection each; a well-known name would
            // only repeat one of them. Our own connection is left out as well.
            if (!name.startsWith(u':') || name == a11y.baseService())
                continue;
            // The connection may have gone since the list was made. The answer then holds no
            // number and converts to 0, which matches no program's process ID.
            const QDBusMessage owner = a11y.call(processIdQuery(name), QDBus::Block, kPatienceMs);
            const Accessible root{name, kRootPath};
            // The process ID is compared first, so only the wanted process is asked for its
            // children. A connection alone is not enough: the root object must answer too, or
            // later queries would come too early.
            if (owner.arguments().value(0).toLongLong() == pid
                && call(root, kAccessible, QStringLiteral("GetChildren")).type() == QDBusMessage::ReplyMessage) {
                found = root;
                return true;
            }
        }
        return false;
    };
    return szpulex::test::await(connected) ? found : Accessible();
}

// Compares the whole title with the window's accessible name, case included, and takes the first
// match. The windows are read anew in each round, since one may appear or become visible between
// two rounds.
Accessible AccessibilityBus::shownWindow(const Accessible &application, const QString &title)
{
    Accessible found;
    const auto shown = [&] {
        for (const Accessible &window : shownWindows(application)) {
            if (name(window) == title) {
                found = window;
                return true;
            }
        }
        return false;
    };
    return szpulex::test::await(shown) ? found : Accessible();
}

// The common path of the queries on an object. It blocks for at most kPatienceMs and returns a
// failure as an error message, so callers check the reply's type or accept the default that a
// missing value converts to.
QDBusMessage AccessibilityBus::call(const Accessible &object, const QString &interface, const QString &method,
                                    const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection(m_a11yName).call(message, QDBus::Block, kPatienceMs);
}

// The reply is an array of structures, each a connection name and an object path, which QtDBus
// leaves undecoded in a QDBusArgument. A failed call gives an empty list, the same answer as for
// an object without children.
QList<Accessible> AccessibilityBus::children(const Accessible &object)
{
    QList<Accessible> out;
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetChildren"));
    if (reply.type() != QDBusMessage::ReplyMessage)
        return out;
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        // The fields must be read in the order they were sent, and each begin needs its matching
        // end before the next element can be read.
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        out.append({service, path.path()});
    }
    list.endArray();
    return out;
}

QString AccessibilityBus::role(const Accessible &object)
{
    return call(object, kAccessible, QStringLiteral("GetRoleName")).arguments().value(0).toString();
}

// The value arrives wrapped twice: the reply's argument is a QDBusVariant, and the property's own
// value sits inside it. A reply without one gives an invalid QVariant, which caretOffset() relies
// on.
QVariant AccessibilityBus::property(const Accessible &object, const QString &interface, const QString &name)
{
    const QDBusMessage reply =
        call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

// An object without a name and one that cannot be read both give an empty string.
QString AccessibilityBus::name(const Accessible &object)
{
    return property(object, kAccessible, QStringLiteral("Name")).toString();
}

QString AccessibilityBus::description(const Accessible &object)
{
    return property(object, kAccessible, QStringLiteral("Description")).toString();
}

bool AccessibilityBus::hasState(const Accessible &object, State state)
{
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetState"));
    const QDBusArgument words = reply.arguments().value(0).value<QDBusArgument>();
    QList<quint32> states;
    words >> states;
    // Two words of 32 states each.
    const int bit = int(state);
    // Showing is 25, so it is bit 25 of word 0; ReadOnly is 43, so it is word 43 / 32 = 1, bit 43
    // % 32 = 11. The size check makes a missing or short answer count as "not set" instead of
    // reading past the list.
    return states.size() > bit / 32 && (states.at(bit / 32) & (1u << (bit % 32))) != 0;
}

QRect AccessibilityBus::extents(const Accessible &object)
{
    // Relative to the screen, not to the window; controlsOf() subtracts the window's origin for
    // that reason.
    constexpr quint32 kScreenCoordinates = 0;
    const QDBusMessage reply =
        call(object, QStringLiteral("org.a11y.atspi.Component"), QStringLiteral("GetExtents"), {kScreenCoordinates});
    const QDBusArgument box = reply.arguments().value(0).value<QDBusArgument>();
    int x = 0, y = 0, width = 0, height = 0;
    box.beginStructure();
    box >> x >> y >> width >> height;
    box.endStructure();
    return QRect(x, y, width, height);
}

QString AccessibilityBus::text(const Accessible &object)
{
    // From offset 0 to -1, which stands for the end of the text.
    const QDBusMessage reply = call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    // The reason is returned in place of the text, so an unreadable field is not mistaken for an
    // empty one and a failed comparison shows the cause.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("<no text: %1>").arg(reply.errorMessage());
    return reply.arguments().value(0).toString();
}

QStringList AccessibilityBus::interfaces(const Accessible &object)
{
    return call(object, kAccessible, QStringLiteral("GetInterfaces")).arguments().value(0).toStringList();
}

// Connects the recorder before it registers with the registry, so that no event sent after the
// registration is missed. It stops at the first failure; what was connected or registered before
// that stays so.
QString AccessibilityBus::listen(const QStringList &eventTypes)
{
    QDBusConnection a11y(m_a11yName);
    // A D-Bus signal reaches a slot named in a string: QtDBus has no other
    // way to connect one.
    for (const QString &member : {QStringLiteral("StateChanged"), QStringLiteral("PropertyChange"),
                                  QStringLiteral("TextChanged"), QStringLiteral("TextCaretMoved")}) {
        // The empty service and path match any sender and any object, so events from all programs
        // on this bus reach the recorder.
        if (!a11y.connect(QString(), QString(), QStringLiteral("org.a11y.atspi.Event.Object"), member, &m_recorder,
                          SLOT(record(QDBusMessage))))
            return QStringLiteral("cannot receive %1 events: %2").arg(member, a11y.lastError().message());
    }
    for (const QString &type : eventTypes) {
        const QDBusMessage reply = a11y.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.atspi.Registry"),
                                                                            QStringLiteral("/org/a11y/atspi/registry"),
                                                                            QStringLiteral("org.a11y.atspi.Registry"),
                                                                            QStringLiteral("RegisterEvent"))
                                                 << type,
                                             QDBus::Block, kPatienceMs);
        if (reply.type() != QDBusMessage::ReplyMessage)
            return QStringLiteral("the registry refuses %1: %2").arg(type, reply.errorMessage());
    }
    return {};
}

// The sender's connection and path form the same pair as an Accessible, so a source can be
// compared with an object found in the tree. A window that appears gives "StateChanged", "showing"
// and 1. Missing arguments become an empty string and 0.
void EventRecorder::record(const QDBusMessage &message)
{
    const QList<QVariant> arguments = message.arguments();
    events.append({{message.service(), message.path()},
                   message.member(),
                   arguments.value(0).toString(),
                   arguments.value(1).toInt()});
}

int AccessibilityBus::caretOffset(const Accessible &object)
{
    const QVariant offset = property(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset"));
    // 0 is a real position, before the first character, so a failed read needs a value of its own.
    return offset.isValid() ? offset.toInt() : -1;
}

AccessibilityBus::Line AccessibilityBus::lineAt(const Accessible &object, int offset)
{
    constexpr quint32 kLineStart = 5; // ATSPI_TEXT_BOUNDARY_LINE_START
    const QDBusMessage reply =
        call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetTextAtOffset"), {offset, kLineStart});
    // Only the text is filled in, so `start` keeps its default of -1.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return {QStringLiteral("<no line: %1>").arg(reply.errorMessage())};
    // For the text "ab", a line break and "cd", offset 4 gives "cd" with start 3. The end offset
    // that the reply also carries is not used.
    return {reply.arguments().value(0).toString(), reply.arguments().value(1).toInt()};
}

// The children of a program's root are its windows. Each costs one more call for its state, and
// the program's order is kept.
QList<Accessible> AccessibilityBus::shownWindows(const Accessible &application)
{
    QList<Accessible> shown;
    for (const Accessible &window : children(application)) {
        if (hasState(window, State::Showing))
            shown.append(window);
    }
    return shown;
}

QString AccessibilityBus::keyBinding(const Accessible &object, int action)
{
    const QDBusMessage reply =
        call(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetKeyBinding"), {action});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("<no action: %1>").arg(reply.errorMessage());
    return reply.arguments().value(0).toString();
}

// Built on the first call and then shared, since the table does not change while the tests run.
// controlsOf() looks names up by box, which needs each box here to belong to a single control.
const QHash<QString, QRect> &AccessibilityBus::mainWindowControls()
{
    namespace WindowTable = szpulex::app::WindowTable;
    using Kind = WindowTable::Kind;
    static const QHash<QString, QRect> boxes = [] {
        QHash<QString, QRect> byName;
        for (const WindowTable::Control &row : WindowTable::kControls) {
            const bool read = row.kind == Kind::DiameterBox || row.kind == Kind::IntegerField
                              || row.kind == Kind::ResultField || row.kind == Kind::Button
                              || row.kind == Kind::ToolButton || row.kind == Kind::Link;
            // Boxes are relative to their own window, so a control of another window could have
            // the same box as one of the main window.
            if (read && szpulex::test::windowOf(row.name).name == szpulex::app::ObjectNames::mainWindow)
                byName.insert(row.name, szpulex::test::boxInWindow(row.name));
        }
        return byName;
    }();
    return boxes;
}

// Walks the tree breadth-first and names an object by its place: same role group, same position
// and same size as a box of the table.
QHash<QString, Accessible> AccessibilityBus::controlsOf(const Accessible &mainWindow)
{
    const QHash<QString, QRect> &boxes = mainWindowControls();
    QHash<QString, Accessible> found;
    const QPoint origin = extents(mainWindow).topLeft();
    QList<Accessible> pending = children(mainWindow);
    while (!pending.isEmpty()) {
        const Accessible object = pending.takeFirst();
        const QString objectRole = role(object);
        if (objectRole == QLatin1String("text") || objectRole == QLatin1String("combo box")
            || objectRole == QLatin1String("push button") || objectRole == QLatin1String("link")) {
            // With the window at (100, 50), an object at (120, 90) of 80 x 24 becomes the box (20,
            // 40) of 80 x 24. The match is exact, so a difference of one pixel leaves the control
            // out.
            const QString name = boxes.key(extents(object).translated(-origin));
            if (name.isEmpty())
                continue;
            // A diameter box shows its text in its line edit.
            const QList<Accessible> parts = children(object);
            // The last child is taken as the line edit. A combo box that lists no children stands
            // for itself.
            found.insert(name, objectRole == QLatin1String("combo box") && !parts.isEmpty() ? parts.back() : object);
        } else {
            // Only objects of other roles are searched further, so the parts of a control never
            // appear as controls of their own.
            pending += children(object);
        }
    }
    return found;
}

} // namespace e2e
