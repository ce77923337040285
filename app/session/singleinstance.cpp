// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/singleinstance.h"

#include "app/session/busnames.h"
#include "app/session/startnotice.h"
#include "applicationadaptor.h"
#include "applicationproxy.h"

#include <QDBusConnectionInterface>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QThread>

#include <unistd.h>

#include <algorithm>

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
    StartNotice::runningWithout("the single-copy guard", reason);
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
    , m_service(this)
{
}

SingleInstanceGuard::Role SingleInstanceGuard::claim(const LaunchToken &token, std::chrono::milliseconds patience)
{
    m_bus = SessionBus::connect(patience);
    if (!m_bus.isConnected())
        return alone(m_bus.failure());
    QDBusConnection connection = m_bus.connection();
    // Ready to answer before the name is ours: a later copy may call at once.
    if (!connection.registerObject(BusNames::kObjectPath, &m_service, QDBusConnection::ExportAdaptors))
        return alone(QStringLiteral("%1 is taken on the session bus").arg(BusNames::kObjectPath));

    // Every call to the bus daemon gives up after the patience: ours, and
    // those of Qt's accessibility bridge, which asks the bus as the window
    // is made.
    QDBusConnectionInterface *bus = connection.interface();
    bus->setTimeout(static_cast<int>(patience.count()));
    const QDeadlineTimer timer(kAnswerDeadline);
    while (true) {
        const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> claimed =
            bus->registerService(BusNames::kService, QDBusConnectionInterface::DontQueueService,
                                 QDBusConnectionInterface::DontAllowReplacement);
        if (!claimed.isValid())
            return busFailed(QStringLiteral("the request for the name %1").arg(BusNames::kService), claimed.error(),
                             patience);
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
            if (isNoAnswer(refusal))
                return alone(QStringLiteral("the running copy did not answer in time"));
            if (!ownerHasGone(refusal))
                return alone(QStringLiteral("the program that owns %1 refused to show its window (%2: %3)")
                                 .arg(BusNames::kService, refusal.name(), refusal.message()));
        } else if (!ownerHasGone(owner.error())) {
            return busFailed(QStringLiteral("the question who owns %1").arg(BusNames::kService), owner.error(),
                             patience);
        }
        if (timer.hasExpired())
            return alone(QStringLiteral("the running copy did not answer in time"));
        QThread::msleep(static_cast<unsigned long>(kRetryPause.count()));
    }
}

// A bus that does not answer is cut off, so that nothing else in the
// program waits for it; one that refuses answers, and may serve others.
SingleInstanceGuard::Role SingleInstanceGuard::busFailed(const QString &what, const QDBusError &error,
                                                         std::chrono::milliseconds patience)
{
    const QString reason = m_bus.callFailure(what, error, patience);
    if (isNoAnswer(error))
        m_bus.cutOff();
    return alone(reason);
}

// What the running copy answered: its error, or none (an invalid error)
// once it has taken the token.
QDBusError SingleInstanceGuard::callRunningCopy(const LaunchToken &token, std::chrono::milliseconds timeout)
{
    OrgFreedesktopApplicationInterface runningCopy(BusNames::kService, BusNames::kObjectPath, m_bus.connection());
    runningCopy.setTimeout(static_cast<int>(timeout.count()));
    QDBusPendingReply<> answer = runningCopy.Activate(token.toPlatformData());
    answer.waitForFinished();
    return answer.error();
}

} // namespace szpulex::app
