// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/session/launchtoken.h"
#include "app/session/sessionbus.h"
#include "app/session/singlecopy.h"

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusError>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

#include <chrono>

namespace szpulex::app {

class SingleInstanceGuard;

// The running copy's side of org.freedesktop.Application, the interface
// through which desktops and later copies activate a unique program. The
// adaptor generated from the interface's XML exports it on the bus and
// calls the methods below, which carry the interface's method names. The
// program opens no files and has no actions: opening anything only brings
// the window to the front, as a plain start does.
class ApplicationService : public QObject, protected QDBusContext
{
    Q_OBJECT

public:
    explicit ApplicationService(SingleInstanceGuard *guard);

    void Activate(const QVariantMap &platformData);
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &actionName, const QVariantList &parameter, const QVariantMap &platformData);

private:
    bool isCallerOurUser();

    SingleInstanceGuard *m_guard;
};

// Keeps the program to one running copy per user session. The running
// copy owns a well-known name on the session bus, which gives a name to
// one connection at a time, admits only the session's user and frees the
// name when its owner ends, however it ends. A later copy calls the
// running one with its launch token and ends. Without a session bus, or
// with one that does not answer in time, the program runs alone and says
// why on standard error.
class SingleInstanceGuard : public QObject
{
    Q_OBJECT

public:
    using Role = SingleCopy::Role;

    // How long a later copy waits for a running copy that is still
    // starting; one that has not answered by then is taken for hung, and
    // the later copy runs alone.
    static constexpr std::chrono::milliseconds kAnswerDeadline = std::chrono::seconds(10);

    explicit SingleInstanceGuard(QObject *parent = nullptr);

    // Waits for each answer of the session bus at most `patience`.
    Role claim(const LaunchToken &token, std::chrono::milliseconds patience);

signals:
    // A later copy or the desktop asked for the window, with the launch
    // token it was given.
    void activationRequested(const LaunchToken &token);

private:
    QDBusError callRunningCopy(const LaunchToken &token, std::chrono::milliseconds timeout);
    Role busFailed(const QString &what, const QDBusError &error, std::chrono::milliseconds patience);

    SessionBus m_bus;
    ApplicationService m_service;
};

} // namespace szpulex::app
