// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/singleinstance.h"

#include "app/session/busnames.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace szpulex::app {

namespace {

const QString kInterface = QStringLiteral("org.freedesktop.Application");

// A running copy that ends while a later one calls it frees its name;
// the later copy then tries again to take it.
constexpr auto kRetryPause = std::chrono::milliseconds(20);

bool isOwnUser(const QDBusReply<uint> &uid)
{
    return uid.isValid() && uid.value() == geteuid();
}

SingleInstanceGuard::Role alone(const QString &reason)
{
    std::fprintf(stderr, "szpulex: running without the single-copy guard: %s\n", qPrintable(reason));
    return SingleInstanceGuard::Role::Alone;
}

bool ownerHasGone(const QDBusMessage &answer)
{
    const QString error = answer.errorName();
    return error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
           || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

ApplicationService::ApplicationService(SingleInstanceGuard *guard)
    : m_guard(guard)
{
}

// The session bus admits only its user, but a copy of root's that was
// given the user's bus address could still call: the token is for the
// user's own copies alone.
bool ApplicationService::isCallerOurUser()
{
    if (!calledFromDBus())
        return false;
    if (isOwnUser(connection().interface()->serviceUid(message().service())))
        return true;
    sendErrorReply(QDBusError::AccessDenied, QStringLiteral("only the user's own programs may activate Szpulex"));
    return false;
}

void ApplicationService::Activate(const QVariantMap &platformData)
{
    if (isCallerOurUser())
        emit m_guard->activationRequested(LaunchToken::fromPlatformData(platformData));
}

void ApplicationService::Open(const QStringList &uris, const QVariantMap &platformData)
{
    Q_UNUSED(uris);
    Activate(platformData);
}

SingleInstanceGuard::SingleInstanceGuard(QObject *parent)
    : QObject(parent)
    , m_bus(QDBusConnection::sessionBus())
    , m_service(this)
{
}

SingleInstanceGuard::Role SingleInstanceGuard::claim(const LaunchToken &token)
{
    if (!m_bus.isConnected())
        return alone(QStringLiteral("no session bus can be reached (%1)").arg(m_bus.lastError().message()));
    // Ready to answer before the name is ours: a later copy may call at once.
    if (!m_bus.registerObject(BusNames::kObjectPath, &m_service, QDBusConnection::ExportScriptableSlots))
        return alone(QStringLiteral("%1 is taken on the session bus").arg(BusNames::kObjectPath));

    QDBusConnectionInterface *bus = m_bus.interface();
    const QDeadlineTimer timer(kAnswerDeadline);
    while (true) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
            bus->registerService(BusNames::kService, QDBusConnectionInterface::DontQueueService,
                                 QDBusConnectionInterface::DontAllowReplacement);
        if (!claimed.isValid())
            return alone(QStringLiteral("the session bus refused the name %1 (%2)")
                             .arg(BusNames::kService, claimed.error().message()));
        if (claimed.value() == QDBusConnectionInterface::ServiceRegistered)
            return Role::Primary;

        const QDBusReply<uint> owner = bus->serviceUid(BusNames::kService);
        if (owner.isValid()) {
            if (!isOwnUser(owner))
                return alone(QStringLiteral("%1 belongs to another user on this session bus").arg(BusNames::kService));
            const QDBusMessage answer =
                callRunningCopy(token, std::max(std::chrono::milliseconds(timer.remainingTime()),
                                                std::chrono::milliseconds(1)));
            if (answer.type() == QDBusMessage::ReplyMessage)
                return Role::Secondary;
            if (!ownerHasGone(answer))
                return alone(QStringLiteral("the running copy did not answer (%1)").arg(answer.errorMessage()));
        }
        if (timer.hasExpired())
            return alone(QStringLiteral("the running copy did not answer in time"));
        QThread::msleep(static_cast<unsigned long>(kRetryPause.count()));
    }
}

QDBusMessage SingleInstanceGuard::callRunningCopy(const LaunchToken &token, std::chrono::milliseconds timeout)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(BusNames::kService, BusNames::kObjectPath, kInterface, QStringLiteral("Activate"));
    call << token.toPlatformData();
    return m_bus.call(call, QDBus::Block, static_cast<int>(timeout.count()));
}

} // namespace szpulex::app
