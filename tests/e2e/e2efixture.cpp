// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "e2efixture.h"

#include <QFileInfo>
#include <QStandardPaths>
#include <QTest>

#ifndef SZPULEX_BINARY
#error "SZPULEX_BINARY must name the program under test"
#endif

namespace e2e {

// Runs copies of the program on an X server, gives them input through xdotool and reads their
// windows and accessibility trees. A test case chooses a display and, if it needs them, a source
// of trees; each test then calls startSession(), startWithControls() and finally endTest().
// environment() combines the display, the session and the extra variables for the processes
// started here. startWithControls() fills the window and control members that fieldText() and the
// tests use, and they hold until endTest() clears them.
QPoint textPoint(const QRect &box)
{
    // A box of 200 x 24 gives the point 20 pixels in and 12 down; one only 30 wide gives 10 in, so
    // the point stays in the left third of a narrow box.
    return box.topLeft() + QPoint(std::min(20, box.width() / 3), box.height() / 2);
}

// ---------------------------------------------------------------- set-up

namespace {

// These are installed by `build.sh test`; without them the test cannot say
// anything about the program, so it fails rather than skips.
void checkTools()
{
    // QVERIFY2 returns from this function only. A caller with more to do must ask QTest whether
    // the test has failed, as startDisplay() does.
    for (const char *tool : {"xdotool", "xclip", "xwininfo", "xprop", "xmessage"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run build.sh test to install it").arg(QLatin1String(tool))));
    QVERIFY2(QFileInfo(QStringLiteral(SZPULEX_BINARY)).isExecutable(), SZPULEX_BINARY);
}

} // namespace

void Fixture::useSessionDisplay()
{
    // True for an unset variable as well as an empty one. Nothing is started here: DISPLAY reaches
    // the copies through the system environment.
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run in an xvfb or openbox session of with-session.sh");
    checkTools();
}

void Fixture::startDisplay(const QStringList &arguments)
{
    checkTools();
    // A failed check has only ended checkTools(), so without this the display would be started all
    // the same.
    if (QTest::currentTestFailed())
        return;
    // The display alone: each test starts its runtime directory, and any bus.
    const QString error = m_display.start(arguments + QStringList{QStringLiteral("--no-bus")});
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void Fixture::stopDisplay()
{
    // The processes end first, while their X server still runs; otherwise they would lose the
    // connection and exit on their own.
    killAll();
    m_display.stop();
    m_a11y.stop();
}

void Fixture::startSession(Bus bus)
{
    // The session brings no display of its own, as m_display or the surrounding session provides
    // it.
    QStringList arguments{QStringLiteral("none")};
    if (bus == Bus::None)
        arguments << QStringLiteral("--no-bus");
    // On our display, so that nothing the bus starts reaches another one.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_display.applyTo(env);
    const QString error = m_session.start(arguments, env);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The trees are switched on last, so a step that fails leaves m_trees as it was and
// startWithControls() does not look for controls on a bus that is not there.
void Fixture::readTreesOnPrivateBus(const QStringList &eventTypes)
{
    const QString error = m_a11y.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString listening = m_a11y.listen(eventTypes);
    QVERIFY2(listening.isEmpty(), qPrintable(listening));
    // Replaces the whole set, so other extra variables must be added after this call.
    m_extraEnvironment = m_a11y.sessionEnvironment();
    m_trees = Trees::PrivateBus;
}

void Fixture::readTreesOnSessionBus()
{
    // No bus address is needed here: each copy gets the one of its test's session, and
    // findControls() attaches to it.
    m_extraEnvironment.insert(AccessibilityBus::alwaysOn().first, AccessibilityBus::alwaysOn().second);
    m_trees = Trees::SessionBus;
}

void Fixture::endTest()
{
    // The processes must be gone before the wait below, which expects their windows to disappear.
    killAll();
    m_window.clear();
    m_application = m_mainWindow = {};
    m_controls.clear();
    // This bus ends with the test's session. The private bus serves the whole test case, so its
    // connection and its event registrations stay.
    if (m_trees == Trees::SessionBus)
        m_a11y.detach();
    // A test may have pointed its copies at another bus than its own.
    if (!sessionBusAddress().isEmpty())
        m_extraEnvironment.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    // A test that failed half-way may leave a box or balloon behind; the
    // next one starts on an empty screen. The X server takes the windows of
    // a killed program away once it has seen the connection close.
    AWAIT_VERIFY2(visibleWindows(QStringLiteral("^Szpulex")).isEmpty(), "a window outlived its process");
    // Last, because the window search above runs its tools in an environment that includes this
    // session.
    m_session.stop();
}

// Destroys the QProcess objects as well, so pointers from startProgram() and startWithControls()
// must not be used afterwards.
void Fixture::killAll()
{
    if (m_clipboardHolder) {
        szpulex::test::endProcess(*m_clipboardHolder);
        m_clipboardHolder.reset();
    }
    for (auto &process : m_processes)
        szpulex::test::endProcess(*process);
    m_processes.clear();
}

// Built in layers, where a later one replaces the same variable of an earlier one: system,
// display, session, locale, extras.
QProcessEnvironment Fixture::environment(const QString &lang) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    m_display.applyTo(env);
    m_session.applyTo(env);
    env.insert(QStringLiteral("LANG"), lang);
    // LC_ALL and LC_NUMERIC take precedence over LANG, and LANGUAGE over the choice of
    // translation, so an inherited one would defeat `lang`.
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    // Applied last so that the private bus address from readTreesOnPrivateBus() wins over any that
    // the session has set.
    for (auto it = m_extraEnvironment.cbegin(); it != m_extraEnvironment.cend(); ++it)
        env.insert(it.key(), it.value());
    return env;
}

ToolRun Fixture::runTool(const QString &program, const QStringList &arguments)
{
    return szpulex::test::runTool(program, arguments, environment(kPlain));
}

// Does not wait for the process, so a program that cannot start is noticed only when its window
// fails to appear. The fixture owns the returned object until killAll().
QProcess *Fixture::startProgram(const QString &lang)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment(lang));
    // Warnings of the program appear in the test's own error output, while its standard output is
    // dropped.
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral(SZPULEX_BINARY), {});
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

QProcess *Fixture::startWithControls(const QString &lang)
{
    QProcess *copy = startProgram(lang);
    m_window = waitForMainWindow();
    if (m_window.isEmpty()) {
        qWarning("the main window does not appear");
        return nullptr;
    }
    m_origin = windowOrigin(m_window);
    // Without a source of trees the window alone is enough. On null the copy still runs, and
    // killAll() ends it.
    return m_trees == Trees::None || findControls(copy) ? copy : nullptr;
}

// Each step needs the result of the one before: the bus, the program on it, its window, then the
// controls. The window must already be on the screen, so that the boxes can be compared.
bool Fixture::findControls(QProcess *copy)
{
    // Each test has a new session bus, so the connection is made again for each copy; attach()
    // drops the previous one.
    if (m_trees == Trees::SessionBus) {
        const QString error = m_a11y.attach(sessionBusAddress());
        if (!error.isEmpty()) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    m_application = m_a11y.application(copy->processId());
    if (m_application.isNull()) {
        qWarning("the program publishes no accessibility tree");
        return false;
    }
    m_mainWindow = m_a11y.shownWindow(m_application, kMainTitle);
    if (m_mainWindow.isNull()) {
        qWarning("the main window is not in the accessibility tree");
        return false;
    }
    m_controls = m_a11y.controlsOf(m_mainWindow);
    // controlsOf() adds only names from the table, so equal counts mean that every control was
    // found. The warning lists those found, which shows by comparison which are missing.
    if (m_controls.size() != AccessibilityBus::mainWindowControls().size()) {
        qWarning() << "controls found at their boxes:" << m_controls.keys();
        return false;
    }
    return true;
}

QString Fixture::fieldText(const QString &name)
{
    const auto found = m_controls.constFind(name);
    // A name that was not found gives a readable marker instead of an empty text, which could pass
    // for an empty field.
    return found == m_controls.constEnd() ? QStringLiteral("<%1 is not in the tree>").arg(name) : m_a11y.text(*found);
}

// ---------------------------------------------------------------- windows

QStringList Fixture::visibleWindows(const QString &namePattern)
{
    // The qualified name picks the free function; the plain one would call this method again.
    return szpulex::test::visibleWindows(namePattern, environment(kPlain));
}

QString Fixture::waitForWindow(const QString &namePattern)
{
    return szpulex::test::waitForWindow(namePattern, environment(kPlain));
}

QPoint Fixture::windowOrigin(const QString &window)
{
    const ToolRun r =
        runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    // Stays (-1, -1) when the tool prints no position, as for a window that has gone. A line such
    // as "X=100" sets the coordinate from what follows its first two characters.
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
    const ToolRun r = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    QStringList ids;
    for (const QByteArray &line : r.out.split('\n')) {
        const QByteArray t = line.trimmed();
        // Only the lines of child windows begin with their ID; the heading lines begin with words.
        // The ID ends at the first space.
        if (t.startsWith("0x"))
            ids << QString::fromLatin1(t.left(t.indexOf(' ')));
    }
    return ids;
}

// ---------------------------------------------------------------- input

void Fixture::click(const QPoint &screen, int repeat)
{
    // The repeats run 40 ms apart within one command, close enough for Qt to join them into a
    // double or triple click. The wait in pressAt() separates only one call from the next.
    pressAt(screen, {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                     QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1")});
}

// Runs an xdotool command that presses the mouse button at `screen`.
// Presses on one spot in quick succession would join into a double or
// triple click with the previous ones.
void Fixture::pressAt(const QPoint &screen, const QStringList &xdotoolArguments)
{
    // Before the first press the timer is not valid, which counts as a gap that is long enough.
    const qint64 sinceLast = m_lastClick.isValid() ? m_lastClick.elapsed() : kClickGapMs;
    // A second press on the same point after 250 ms waits another 350 ms. Another point needs no
    // wait.
    if (screen == m_lastClickAt && sinceLast < kClickGapMs)
        QTest::qWait(int(kClickGapMs - sinceLast));
    const ToolRun r =
        runTool(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("mousemove"), QString::number(screen.x()), QString::number(screen.y())}
                    + xdotoolArguments);
    // Noted before the check, which returns on failure, so the next press keeps its distance even
    // after a failed one. The gap counts from the end of the command.
    m_lastClickAt = screen;
    m_lastClick.start();
    QVERIFY(r.ok());
}

void Fixture::keys(const QStringList &keySyms)
{
    // The keys go to the window that has the focus, so a test must have put it there before.
    const ToolRun r =
        runTool(QStringLiteral("xdotool"),
                QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keySyms);
    QVERIFY(r.ok());
}

// Makes an xclip process of ours own `selection`, holding `text`, and
// waits until a reader gets that text.
bool Fixture::holdSelection(std::unique_ptr<QProcess> &holder, const QString &selection, const QByteArray &text)
{
    // Ends the previous owner first, so that the text read back below can only come from the new
    // one.
    if (holder)
        szpulex::test::endProcess(*holder);
    holder = std::make_unique<QProcess>();
    holder->setProcessEnvironment(environment(kPlain));
    // With -quiet xclip stays in the foreground. Otherwise it would go on in a background process
    // that the holder could not end.
    holder->start(QStringLiteral("xclip"),
                  {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection, QStringLiteral("-i")});
    if (!holder->waitForStarted(kPatienceMs))
        return false;
    holder->write(text);
    // xclip reads its input to the end before it offers the selection, so the channel must be
    // closed.
    holder->closeWriteChannel();
    // Taking the selection happens in the other process, some time after the write. Reading it
    // back shows that a paste would now get exactly these bytes.
    return await([&] {
        return runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection}).out
               == text;
    });
}

} // namespace e2e
