// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "session.h"

#include "patience.h"
#include "tools.h"

#ifndef SZPULEX_SESSION_LAUNCHER
#error "SZPULEX_SESSION_LAUNCHER must name the tests' session launcher"
#endif

namespace e2e {

QString Session::launcher()
{
    return QStringLiteral(SZPULEX_SESSION_LAUNCHER);
}

// Blocks until the launcher has printed its empty line, has ended, or patience runs out; an empty
// result means the session is ready.
QString Session::start(const QStringList &arguments, const QProcessEnvironment &environment, const QString &launcher)
{
    // Also empties m_variables and m_removed, so nothing from an earlier session mixes with what
    // readLines collects.
    stop();
    m_launcher = std::make_unique<QProcess>();
    m_launcher->setProcessEnvironment(environment);
    m_launcher->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_launcher->start(launcher, arguments + QStringList{QStringLiteral("--serve")});
    if (!m_launcher->waitForStarted(szpulex::test::kPatienceMs))
        return QStringLiteral("the session launcher does not start: ") + m_launcher->errorString();

    // NAME=VALUE for a variable set, NAME for one removed, an empty line
    // once the session is ready.
    bool ready = false;
    // Runs repeatedly while waiting: an incomplete line stays buffered for the next call, and a
    // launcher that has ended stops the wait early.
    const auto readLines = [&] {
        while (!ready && m_launcher->canReadLine()) {
            const QString line = QString::fromLocal8Bit(m_launcher->readLine()).chopped(1);
            // The first equals sign splits the line, so
            // DBUS_SESSION_BUS_ADDRESS=unix:path=/tmp/bus splits at 24 and the value keeps its own
            // equals sign.
            const qsizetype equals = line.indexOf(u'=');
            if (line.isEmpty())
                ready = true;
            else if (equals < 0)
                m_removed << line;
            else
                m_variables.insert(line.left(equals), line.mid(equals + 1));
        }
        return ready || m_launcher->state() != QProcess::Running;
    };
    // The wait also succeeds when the launcher ended early, hence the separate check of ready.
    if (szpulex::test::await(readLines) && ready)
        return {};
    // Worked out before stop(), which destroys the process whose state and exit code it reads.
    const QString why =
        m_launcher->state() == QProcess::Running
            ? QStringLiteral("the session is not ready after %1 s").arg(szpulex::test::kPatienceMs / 1000)
            : QStringLiteral("the session launcher ended with exit code %1").arg(m_launcher->exitCode());
    stop();
    return QStringLiteral("%1: %2").arg(arguments.join(u' '), why);
}

void Session::stop()
{
    if (m_launcher) {
        // The launcher ends everything it started once its input closes.
        m_launcher->closeWriteChannel();
        if (!m_launcher->waitForFinished(szpulex::test::kPatienceMs))
            szpulex::test::endProcess(*m_launcher);
        m_launcher.reset();
    }
    m_variables.clear();
    m_removed.clear();
}

void Session::applyTo(QProcessEnvironment &environment) const
{
    // Removals come first, so a name both removed and set ends up set.
    for (const QString &name : m_removed)
        environment.remove(name);
    for (auto it = m_variables.cbegin(); it != m_variables.cend(); ++it)
        environment.insert(it.key(), it.value());
}

} // namespace e2e
