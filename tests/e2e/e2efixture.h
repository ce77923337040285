// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// What the end-to-end tests share: their own X server (Xvfb), with openbox
// managing its windows where a test needs a desktop's focus, copies of the
// real program started on it, and a person's input through xdotool.
//
// Every program copy runs with DISPLAY on our Xvfb and QT_QPA_PLATFORM=xcb,
// a private XDG_RUNTIME_DIR and the test's own session bus when it started
// one (so the single-copy guard never meets a copy from outside the test),
// all from the tests' session launcher. What the program shows is read
// from its accessibility tree (accessibility.h), as a screen reader reads
// it, never through input whose meaning depends on its timing.
//
// Waits for the program end when it shows what they wait for; only a
// failing test waits the whole patience.

#pragma once

#include "app/windows/objectnames.h"
#include "session.h"
#include "tablecontrols.h"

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

inline const QString kMainTitle = QStringLiteral("Szpulex - kalkulator");
inline const QString kPolish = QStringLiteral("pl_PL.UTF-8"); // comma separator in Qt
inline const QString kPlain = QStringLiteral("C.UTF-8");      // dot separator
// How long a wait for the program, or a tool, may take: long enough for a
// start of the program on a machine that is busy with other work.
constexpr int kPatienceMs = 30000;

// A control's box in its window's client area (without a window manager
// the X window is the client area), from the window table.
using szpulex::test::boxInWindow;
using szpulex::test::markedText;
using szpulex::test::windowSize;

// A point inside the text part of a box, clear of a combo box's arrow.
QPoint textPoint(const QRect &box);

struct Result
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
};

// The test classes call these from their initTestCase(), cleanupTestCase(),
// init() and cleanup() and use the rest in their tests. Functions that
// check something report a failure through QTest and return.
class Fixture
{
protected:
    // The display for the whole test case: Xvfb alone, or with openbox
    // managing the windows, giving the keyboard to the one shown last.
    enum class WindowManager { None, Openbox };
    void startXvfb(WindowManager manager = WindowManager::None)
    {
        startDisplay({manager == WindowManager::Openbox ? QStringLiteral("openbox") : QStringLiteral("xvfb")});
    }
    // A display of the launcher's (its kind, then options such as
    // --screen), for the whole test case or until stopXvfb().
    void startDisplay(const QStringList &arguments);
    void stopXvfb();
    // A private runtime directory for the copies that the test starts from
    // now on and, unless `bus` is Bus::None, a session bus of their own in
    // it; both end with endTest().
    enum class Bus { Own, None };
    void startSession(Bus bus = Bus::Own);
    QString runtimeDir() const { return m_session.runtimeDir(); }
    QString sessionBusAddress() const { return m_session.busAddress(); }
    void endTest();

    // Processes
    QProcessEnvironment environment(const QString &lang) const;
    Result runTool(const QString &program, const QStringList &arguments, int timeoutMs = kPatienceMs);
    QProcess *startProgram(const QString &lang = kPolish);
    void killAll();

    // Windows
    QStringList visibleWindows(const QString &namePattern);
    QString waitForWindow(const QString &namePattern, int timeoutMs = kPatienceMs);
    QString waitForMainWindow(int timeoutMs = kPatienceMs)
    {
        return waitForWindow(u'^' + kMainTitle + u'$', timeoutMs);
    }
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
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::unique_ptr<QProcess> m_clipboardHolder; // CLIPBOARD
    QHash<QString, QString> m_extraEnvironment;  // for every process started

private:
    static constexpr qint64 kClickGapMs = 600; // above Qt's 400 ms double-click interval
    QPoint m_lastClickAt;
    QElapsedTimer m_lastClick;
};

} // namespace e2e
