// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/singleinstance.h"

#include "app/session/busnames.h"
#include "applicationadaptor.h"
#include "applicationproxy.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>

#include <unistd.h>

#include <algorithm>
#include <cstdio>

namespace szpulex::app {

namespace {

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

bool ownerHasGone(const QDBusError &refusal)
{
    const QString error = refusal.name();
    return error == QLatin1String("org.freedesktop.DBus.Error.ServiceUnknown")
           || error == QLatin1String("org.freedesktop.DBus.Error.NameHasNoOwner");
}

} // namespace

ApplicationService::ApplicationService(SingleInstanceGuard *guard)
    : m_guard(guard)
{
    new ApplicationAdaptor(this);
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

// Desktops offer the actions that a desktop file lists; Szpulex's lists
// none, so every action asked for is refused.
void ApplicationService::ActivateAction(const QString &, const QVariantList &, const QVariantMap &)
{
    if (isCallerOurUser())
        sendErrorReply(QDBusError::NotSupported, QStringLiteral("Szpulex has no actions"));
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
    if (!m_bus.registerObject(BusNames::kObjectPath, &m_service, QDBusConnection::ExportAdaptors))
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
            const QDBusError refusal = callRunningCopy(
                token, std::max(std::chrono::milliseconds(timer.remainingTime()), std::chrono::milliseconds(1)));
            if (!refusal.isValid())
                return Role::Secondary;
            if (!ownerHasGone(refusal))
                return alone(QStringLiteral("the running copy did not answer (%1)").arg(refusal.message()));
        }
        if (timer.hasExpired())
            return alone(QStringLiteral("the running copy did not answer in time"));
        QThread::msleep(static_cast<unsigned long>(kRetryPause.count()));
    }
}

// What the running copy answered: its error, or none (an invalid error)
// once it has taken the token.
QDBusError SingleInstanceGuard::callRunningCopy(const LaunchToken &token, std::chrono::milliseconds timeout)
{
    OrgFreedesktopApplicationInterface runningCopy(BusNames::kService, BusNames::kObjectPath, m_bus);
    runningCopy.setTimeout(static_cast<int>(timeout.count()));
    QDBusPendingReply<> answer = runningCopy.Activate(token.toPlatformData());
    answer.waitForFinished();
    return answer.error();
}

} // namespace szpulex::app
