// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "accessibility.h"

#include <QDBusArgument>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDeadlineTimer>
#include <QTest>

namespace e2e {

namespace {

const QString kAccessible = QStringLiteral("org.a11y.atspi.Accessible");
const QString kRootPath = QStringLiteral("/org/a11y/atspi/accessible/root");
constexpr int kCallTimeoutMs = 10000;

} // namespace

QString AccessibilityBus::start()
{
    // A session of no display: at-spi puts its own bus into the session's
    // folder, not into the one of a desktop session or of another test run.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    const QString error = m_session.start({QStringLiteral("none")}, env);
    if (!error.isEmpty())
        return error;

    m_sessionName = QStringLiteral("e2e-session-%1").arg(quintptr(this));
    m_a11yName = m_sessionName + QStringLiteral("-a11y");
    QDBusConnection session = QDBusConnection::connectToBus(m_session.busAddress(), m_sessionName);
    if (!session.isConnected())
        return QStringLiteral("cannot connect to the session bus: ") + session.lastError().message();
    // Starts at-spi's bus launcher, which starts the accessibility bus.
    const QDBusMessage reply =
        session.call(QDBusMessage::createMethodCall(QStringLiteral("org.a11y.Bus"), QStringLiteral("/org/a11y/bus"),
                                                    QStringLiteral("org.a11y.Bus"), QStringLiteral("GetAddress")),
                     QDBus::Block, 30000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("no accessibility bus (at-spi2-core installed?): ") + reply.errorMessage();
    const QString a11yAddress = reply.arguments().value(0).toString();
    QDBusConnection a11y = QDBusConnection::connectToBus(a11yAddress, m_a11yName);
    if (!a11y.isConnected())
        return QStringLiteral("cannot connect to the accessibility bus: ") + a11y.lastError().message();
    return {};
}

void AccessibilityBus::stop()
{
    if (!m_sessionName.isEmpty()) {
        QDBusConnection::disconnectFromBus(m_a11yName);
        QDBusConnection::disconnectFromBus(m_sessionName);
        m_sessionName.clear();
    }
    // at-spi's launcher and its bus end with the session bus.
    m_session.stop();
}

QHash<QString, QString> AccessibilityBus::sessionEnvironment() const
{
    // Qt publishes the tree when a screen reader asks for it through the
    // accessibility bus's status, or always with this variable.
    return {{QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_session.busAddress()},
            {QStringLiteral("QT_LINUX_ACCESSIBILITY_ALWAYS_ON"), QStringLiteral("1")}};
}

Accessible AccessibilityBus::application(qint64 pid, int timeoutMs)
{
    const QDBusConnection a11y(m_a11yName);
    const QString dbus = QStringLiteral("org.freedesktop.DBus");
    QDeadlineTimer deadline(timeoutMs);
    do {
        const QDBusMessage names =
            a11y.call(QDBusMessage::createMethodCall(dbus, QStringLiteral("/org/freedesktop/DBus"), dbus,
                                                     QStringLiteral("ListNames")),
                      QDBus::Block, kCallTimeoutMs);
        for (const QString &name : names.arguments().value(0).toStringList()) {
            if (!name.startsWith(u':') || name == a11y.baseService())
                continue;
            QDBusMessage query = QDBusMessage::createMethodCall(dbus, QStringLiteral("/org/freedesktop/DBus"), dbus,
                                                                QStringLiteral("GetConnectionUnixProcessID"));
            query << name;
            const QDBusMessage owner = a11y.call(query, QDBus::Block, kCallTimeoutMs);
            const Accessible root{name, kRootPath};
            if (owner.arguments().value(0).toLongLong() == pid
                && call(root, kAccessible, QStringLiteral("GetChildren")).type() == QDBusMessage::ReplyMessage)
                return root;
        }
        QTest::qWait(20);
    } while (!deadline.hasExpired());
    return {};
}

QDBusMessage AccessibilityBus::call(const Accessible &object, const QString &interface, const QString &method,
                                    const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(object.service, object.path, interface, method);
    message.setArguments(arguments);
    return QDBusConnection(m_a11yName).call(message, QDBus::Block, kCallTimeoutMs);
}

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

QVariant AccessibilityBus::property(const Accessible &object, const QString &interface, const QString &name)
{
    const QDBusMessage reply =
        call(object, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant();
}

QString AccessibilityBus::name(const Accessible &object)
{
    return property(object, kAccessible, QStringLiteral("Name")).toString();
}

bool AccessibilityBus::hasState(const Accessible &object, State state)
{
    const QDBusMessage reply = call(object, kAccessible, QStringLiteral("GetState"));
    const QDBusArgument words = reply.arguments().value(0).value<QDBusArgument>();
    QList<quint32> states;
    words >> states;
    return !states.isEmpty() && (states.front() & (1u << int(state))) != 0;
}

QRect AccessibilityBus::extents(const Accessible &object)
{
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
    const QDBusMessage reply = call(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("GetText"), {0, -1});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("<no text: %1>").arg(reply.errorMessage());
    return reply.arguments().value(0).toString();
}

int AccessibilityBus::caretOffset(const Accessible &object)
{
    const QVariant offset = property(object, QStringLiteral("org.a11y.atspi.Text"), QStringLiteral("CaretOffset"));
    return offset.isValid() ? offset.toInt() : -1;
}

QString AccessibilityBus::keyBinding(const Accessible &object, int action)
{
    const QDBusMessage reply =
        call(object, QStringLiteral("org.a11y.atspi.Action"), QStringLiteral("GetKeyBinding"), {action});
    if (reply.type() != QDBusMessage::ReplyMessage)
        return QStringLiteral("<no action: %1>").arg(reply.errorMessage());
    return reply.arguments().value(0).toString();
}

QHash<QString, Accessible> AccessibilityBus::controlsAt(const Accessible &window, const QHash<QString, QRect> &boxes)
{
    QHash<QString, Accessible> found;
    const QPoint origin = extents(window).topLeft();
    QList<Accessible> pending = children(window);
    while (!pending.isEmpty()) {
        const Accessible object = pending.takeFirst();
        const QString kind = role(object);
        if (kind == QLatin1String("text") || kind == QLatin1String("combo box")
            || kind == QLatin1String("push button")) {
            const QString name = boxes.key(extents(object).translated(-origin));
            if (name.isEmpty())
                continue;
            const QList<Accessible> parts = children(object);
            found.insert(name, kind == QLatin1String("combo box") && !parts.isEmpty() ? parts.back() : object);
        } else {
            pending += children(object);
        }
    }
    return found;
}

} // namespace e2e
