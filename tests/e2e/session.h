// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A private session from the tests' launcher (tests/common/with-session.sh
// --serve): a display of a given kind, a runtime directory and a session
// bus, for the test's processes. It lasts until stop() or the end of the
// object, and ends the same way if the test itself dies: the launcher
// stops when its standard input closes.

#pragma once

#include <QHash>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace e2e {

class Session
{
public:
    Session() = default;
    Session(const Session &) = delete;
    Session &operator=(const Session &) = delete;
    ~Session() { stop(); }

    // The tests' session launcher, in the source tree.
    static QString launcher();

    // Starts `launcher` with `arguments` (the display's kind, then its
    // options) in `environment`, and waits until the session is ready; an
    // error message, or an empty string.
    QString start(const QStringList &arguments,
                  const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment(),
                  const QString &launcher = Session::launcher());
    void stop();
    bool isRunning() const { return m_launcher && m_launcher->state() == QProcess::Running; }

    // What the session sets: DISPLAY, XDG_RUNTIME_DIR, DBUS_SESSION_BUS_ADDRESS...
    QString value(const QString &name) const { return m_variables.value(name); }
    QString runtimeDir() const { return value(QStringLiteral("XDG_RUNTIME_DIR")); }
    QString busAddress() const { return value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")); }
    // Sets and removes in `environment` what the session sets and removes.
    void applyTo(QProcessEnvironment &environment) const;

private:
    std::unique_ptr<QProcess> m_launcher;
    QHash<QString, QString> m_variables;
    QStringList m_removed;
};

} // namespace e2e
