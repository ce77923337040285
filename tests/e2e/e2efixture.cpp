// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2efixture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#ifndef SZPULEX_BINARY
#error "SZPULEX_BINARY must name the program under test"
#endif

namespace e2e {

QPoint textPoint(const QRect &box)
{
    return box.topLeft() + QPoint(std::min(20, box.width() / 3), box.height() / 2);
}

// ---------------------------------------------------------------- set-up

void Fixture::startDisplay(const QStringList &arguments)
{
    // These are installed by `build.sh test`; without them the test cannot
    // say anything about the program, so it fails rather than skips.
    for (const char *tool : {"xdotool", "xclip", "xwininfo", "xprop", "xmessage"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run build.sh test to install it").arg(QLatin1String(tool))));
    QVERIFY2(QFileInfo(QStringLiteral(SZPULEX_BINARY)).isExecutable(), SZPULEX_BINARY);

    // The display alone: each test starts its runtime directory, and any bus.
    const QString error = m_display.start(arguments + QStringList{QStringLiteral("--no-bus")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void Fixture::stopXvfb()
{
    killAll();
    m_display.stop();
}

void Fixture::startSession(Bus bus)
{
    QVERIFY(m_display.isRunning());
    QStringList arguments{QStringLiteral("none")};
    if (bus == Bus::None)
        arguments << QStringLiteral("--no-bus");
    // On our display, so that nothing the bus starts reaches another one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_display.applyTo(env);
    const QString error = m_session.start(arguments, env);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void Fixture::endTest()
{
    killAll();
    // A test may have pointed its copies at another bus than its own.
    if (!sessionBusAddress().isEmpty())
        m_extraEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // A test that failed half-way may leave a box or balloon behind; the
    // next one starts on an empty screen. The X server takes the windows of
    // a killed program away once it has seen the connection close.
    QTRY_VERIFY2_WITH_TIMEOUT(visibleWindows(QStringLiteral("^Szpulex")).isEmpty(), "a window outlived its process",
                              kPatienceMs);
    m_session.stop();
}

void Fixture::killAll()
{
    if (m_clipboardHolder) {
        m_clipboardHolder->kill();
        m_clipboardHolder->waitForFinished(kPatienceMs);
        m_clipboardHolder.reset();
    }
    for (auto &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill(); // SIGKILL to this one PID
            process->waitForFinished(3000);
        }
    }
    m_processes.clear();
}

QProcessEnvironment Fixture::environment(const QString &lang) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_display.applyTo(env);
    m_session.applyTo(env);
    env.insert(QStringLiteral("LANG"), lang);
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    for (auto it = m_extraEnvironment.cbegin(); it != m_extraEnvironment.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

Result Fixture::runTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment(kPlain));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
        qWarning() << program << arguments << "did not finish within" << timeoutMs << "ms";
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    return result;
}

QProcess *Fixture::startProgram(const QString &lang)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment(lang));
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral(SZPULEX_BINARY), {});
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

// ---------------------------------------------------------------- windows

QStringList Fixture::visibleWindows(const QString &namePattern)
{
    const Result r = runTool(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                         QStringLiteral("--name"), namePattern});
    // xdotool exits 1 when nothing matches.
    if (!r.finished)
        return {QStringLiteral("<xdotool hung>")};
    return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

QString Fixture::waitForWindow(const QString &namePattern, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        const QStringList found = visibleWindows(namePattern);
        if (found.size() == 1)
            return found.front();
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return {};
}

QPoint Fixture::windowOrigin(const QString &window)
{
    const Result r =
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QPoint origin(-1, -1);
    for (const QByteArray &line : r.out.split('\n')) {
        if (line.startsWith("X="))
            origin.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            origin.setY(line.mid(2).toInt());
    }
    return origin;
}

QStringList Fixture::rootChildrenTopFirst()
{
    const Result r = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    QStringList ids;
    for (const QByteArray &line : r.out.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith("0x"))
            ids << QString::fromLatin1(t.left(t.indexOf(' ')));
    }
    return ids;
}

// ---------------------------------------------------------------- input

void Fixture::click(const QPoint &screen, int repeat)
{
    pressAt(screen, {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                     QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1")});
}

// Runs an xdotool command that presses the mouse button at `screen`.
// Presses on one spot in quick succession would join into a double or
// triple click with the previous ones.
void Fixture::pressAt(const QPoint &screen, const QStringList &xdotoolArguments)
{
    const qint64 sinceLast = m_lastClick.isValid() ? m_lastClick.elapsed() : kClickGapMs;
    if (screen == m_lastClickAt && sinceLast < kClickGapMs)
        QTest::qWait(int(kClickGapMs - sinceLast));
    const Result r =
        runTool(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())}
                    + xdotoolArguments);
    m_lastClickAt = screen;
    m_lastClick.start();
    QVERIFY(r.finished && r.exitCode == 0);
}

void Fixture::keys(const QStringList &keySyms)
{
    const Result r =
        runTool(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keySyms);
    QVERIFY(r.finished && r.exitCode == 0);
}

// Makes an xclip process of ours own `selection`, holding `text`, and
// waits until a reader gets that text.
bool Fixture::holdSelection(std::unique_ptr<QProcess> &holder, const QString &selection, const QByteArray &text)
{
    if (holder) {
        holder->kill();
        holder->waitForFinished(3000);
    }
    holder = std::make_unique<QProcess>();
    holder->setProcessEnvironment(environment(kPlain));
    holder->start(QStringLiteral("xclip"),
                  {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection, QStringLiteral("-i")});
    if (!holder->waitForStarted(kPatienceMs))
        return false;
    holder->write(text);
    holder->closeWriteChannel();
    QDeadlineTimer deadline(kPatienceMs);
    while (runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection}).out
           != text) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

} // namespace e2e
