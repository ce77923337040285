// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the end-to-end tests share: the X server of their session (Xvfb,
// with openbox managing its windows where a test needs a desktop's focus),
// or one of their own, copies of the real program started on it, and a
// person's input through xdotool.
//
// Every program copy runs with DISPLAY on that X server and
// QT_QPA_PLATFORM=xcb, a private XDG_RUNTIME_DIR and the test's own
// session bus when it started one (so the single-copy guard never meets a
// copy from outside the test), all from the tests' session launcher. What the program shows is read
// from its accessibility tree (accessibility.h), as a screen reader reads
// it, never through input whose meaning depends on its timing.
//
// Waits for the program end when it shows what they wait for; only a
// failing test waits the whole patience.

#pragma once

#include "accessibility.h"
#include "app/windows/objectnames.h"
#include "patience.h"
#include "session.h"
#include "tablecontrols.h"
#include "tools.h"

#include <QElapsedTimer>
#include <QHash>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace e2e {

using szpulex::test::await;
using szpulex::test::kPatienceMs;
using szpulex::test::ToolRun;

inline const QString kMainTitle = QStringLiteral("Szpulex - kalkulator");
inline const QString kMainPattern = u'^' + kMainTitle + u'$';
inline const QString kPolish = QStringLiteral("pl_PL.UTF-8"); // comma separator in Qt
inline const QString kPlain = QStringLiteral("C.UTF-8");      // dot separator

// A control's box in its window's client area (without a window manager
// the X window is the client area), from the window table.
using szpulex::test::boxInWindow;
using szpulex::test::markedText;
using szpulex::test::windowSize;

// A point inside the text part of a box, clear of a combo box's arrow.
QPoint textPoint(const QRect &box);

// The test classes call these from their initTestCase(), cleanupTestCase(),
// init() and cleanup() and use the rest in their tests. Functions that
// check something report a failure through QTest and return.
class Fixture
{
protected:
    // The display of the whole test case: the one of the session CTest
    // runs the test in, or one of the launcher's that the test starts (its
    // kind, then options such as --screen) until stopDisplay(), which ends
    // the private bus of the trees too.
    void useSessionDisplay();
    void startDisplay(const QStringList &arguments);
    void stopDisplay();
    // A private runtime directory for the copies that the test starts from
    // now on and, unless `bus` is Bus::None, a session bus of their own in
    // it; both end with endTest().
    enum class Bus { Own, None };
    void startSession(Bus bus = Bus::Own);
    QString runtimeDir() const { return m_session.runtimeDir(); }
    QString sessionBusAddress() const { return m_session.busAddress(); }
    void endTest();

    // Where the copies publish the accessibility trees that the fixture
    // reads: on a private session bus of the test case's, the copies'
    // session bus (start the test's sessions with Bus::None), on which the
    // events of `eventTypes` are recorded; or on the accessibility bus of
    // each test's own session bus.
    void readTreesOnPrivateBus(const QStringList &eventTypes);
    void readTreesOnSessionBus();

    // Processes
    QProcessEnvironment environment(const QString &lang) const;
    ToolRun runTool(const QString &program, const QStringList &arguments);
    QProcess *startProgram(const QString &lang = kPolish);
    // The one step that starts the program for a test that drives it: a
    // copy in the locale `lang`, its main window on the screen and, where
    // the fixture reads trees, every control of the window in the copy's
    // tree. Null, with a warning, when any of it does not appear.
    QProcess *startWithControls(const QString &lang = kPolish);
    // Finds the main window of `copy`, which shows it, in the copy's tree,
    // and in it each control of the window table that a screen reader
    // reads or presses.
    bool findControls(QProcess *copy);
    void killAll();

    // What the copy started last shows: its main window (the X window), at
    // `m_origin` on the screen, and in its tree the window and its
    // controls by object name.
    QString m_window;
    QPoint m_origin;
    Accessible m_application;
    Accessible m_mainWindow;
    QHash<QString, Accessible> m_controls;
    // A control's text, or why it cannot be read.
    QString fieldText(const QString &name);

    // Windows
    QStringList visibleWindows(const QString &namePattern);
    QString waitForWindow(const QString &namePattern);
    QString waitForMainWindow() { return waitForWindow(kMainPattern); }
    QStringList mainWindows() { return visibleWindows(kMainPattern); }
    QPoint windowOrigin(const QString &window);
    QStringList rootChildrenTopFirst();

    // Input
    void pressAt(const QPoint &screen, const QStringList &xdotoolArguments);
    void click(const QPoint &screen, int repeat = 1);
    void keys(const QStringList &keySyms);
    bool holdSelection(std::unique_ptr<QProcess> &holder, const QString &selection, const QByteArray &text);
    void clickCalculate(const QPoint &origin)
    {
        click(origin + boxInWindow(szpulex::app::ObjectNames::calculateCapacity).center());
    }

    Session m_display; // Xvfb, for the whole test case
    Session m_session; // the runtime directory and bus of one test
    AccessibilityBus m_a11y;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::unique_ptr<QProcess> m_clipboardHolder; // CLIPBOARD
    QHash<QString, QString> m_extraEnvironment;  // for every process started

private:
    static constexpr qint64 kClickGapMs = 600; // above Qt's 400 ms double-click interval
    enum class Trees { None, PrivateBus, SessionBus };
    Trees m_trees = Trees::None;
    QPoint m_lastClickAt;
    QElapsedTimer m_lastClick;
};

} // namespace e2e
