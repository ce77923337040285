// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The tests' one way to run a tool of the machine (xdotool, xprop, a
// validator...) and to find a window of the program on an X server by
// its title, through xdotool.

#include "patience.h"

#include <QByteArray>
#include <QDebug>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace szpulex::test {

// How a tool run to its end went.
struct ToolRun
{
    bool finished = false; // started, and ended by itself within the patience
    int exitCode = -1;
    QByteArray out;
    QByteArray errors;

    bool ok() const { return finished && exitCode == 0; }
};

// Ends a process that the test started, by its process id, and waits for
// it to be gone.
inline void endProcess(QProcess &process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.kill();
    process.waitForFinished(kPatienceMs);
}

inline ToolRun runTool(const QString &program, const QStringList &arguments,
                       const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    run.finished = process.waitForFinished(kPatienceMs) && process.exitStatus() == QProcess::NormalExit;
    if (!run.finished) {
        qWarning() << program << arguments << "did not finish:" << process.errorString();
        endProcess(process);
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.errors = process.readAllStandardError();
    return run;
}

// The visible X windows whose name matches the regular expression.
inline QStringList visibleWindows(const QString &namePattern, const QProcessEnvironment &environment)
{
    const ToolRun search =
        runTool(QStringLiteral("xdotool"),
                {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern},
                environment);
    // xdotool ends with exit code 1 when nothing matches.
    if (!search.finished)
        return {QStringLiteral("<xdotool hung>")};
    return QString::fromUtf8(search.out).split(u'\n', Qt::SkipEmptyParts);
}

// The one visible X window whose name matches, once there is exactly one;
// an empty string when the patience runs out first.
inline QString waitForWindow(const QString &namePattern, const QProcessEnvironment &environment)
{
    QStringList found;
    return await([&] { return (found = visibleWindows(namePattern, environment)).size() == 1; }) ? found.front()
                                                                                                 : QString();
}

} // namespace szpulex::test
