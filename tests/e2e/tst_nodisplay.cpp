// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts without a display to open the window on: the program says so on
// one line, naming DISPLAY and WAYLAND_DISPLAY as they are, and ends with
// exit code 1, where Qt would abort with the advice to reinstall it. Such a
// start leaves a running copy alone, as a start on another display would.
// Where the window needs no display (the offscreen platform) or Wayland's
// default socket serves as one, the program starts.

#include "e2efixture.h"

#include "app/session/busnames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

using namespace e2e;
using namespace Qt::StringLiterals;
namespace BusNames = szpulex::app::BusNames;

namespace {

const QByteArray kNoDisplay = "szpulex: no display to open the window on";

// Sets NAME=VALUE and removes NAME in `environment`.
void change(QProcessEnvironment &environment, const QStringList &settings)
{
    for (const QString &setting : settings) {
        const qsizetype equals = setting.indexOf(u'=');
        if (equals < 0)
            environment.remove(setting);
        else
            environment.insert(setting.left(equals), setting.mid(equals + 1));
    }
}

// A display number that no X server on this machine has taken.
QString freeDisplay()
{
    int number = 500;
    while (QFileInfo::exists(u"/tmp/.X11-unix/X%1"_s.arg(number)))
        ++number;
    return u":%1"_s.arg(number);
}

} // namespace

class TestNoDisplay : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { useSessionDisplay(); }
    void cleanupTestCase() { stopDisplay(); }
    void init() { startSession(); }
    void cleanup() { endTest(); }

    void saysThereIsNoDisplay_data();
    void saysThereIsNoDisplay();
    void leavesTheRunningCopyAlone();
    void startsWhereNoDisplayIsNeeded_data();
    void startsWhereNoDisplayIsNeeded();

private:
    void expectNoDisplaySaid(QProcess &copy, const QStringList &mentions);
};

// `copy` ends with exit code 1 and one line on standard error that says
// there is no display, with each of `mentions` in it.
void TestNoDisplay::expectNoDisplaySaid(QProcess &copy, const QStringList &mentions)
{
    QVERIFY2(copy.waitForFinished(kPatienceMs), "a start without a display does not end");
    const QByteArray errors = copy.readAllStandardError();
    QCOMPARE(copy.exitStatus(), QProcess::NormalExit);
    QCOMPARE(copy.exitCode(), 1);
    QVERIFY2(errors.startsWith(kNoDisplay) && errors.count('\n') == 1 && errors.endsWith('\n'), errors.constData());
    for (const QString &mention : mentions)
        QVERIFY2(errors.contains(mention.toUtf8()), errors.constData());
}

void TestNoDisplay::saysThereIsNoDisplay_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QStringList>("mentions");

    const QStringList nothing{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"XDG_SESSION_TYPE"_s};
    QTest::newRow("nothing set") << nothing << QStringList{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s};
    QTest::newRow("nothing set in a Wayland session")
        << nothing + QStringList{u"XDG_SESSION_TYPE=wayland"_s} << QStringList{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s};
    QTest::newRow("X11 asked for, DISPLAY not set")
        << nothing + QStringList{u"QT_QPA_PLATFORM=xcb"_s} << QStringList{u"DISPLAY is not set"_s};
    const QString noServer = freeDisplay();
    QTest::newRow("DISPLAY names no X server") << nothing + QStringList{u"DISPLAY="_s + noServer}
                                               << QStringList{u"DISPLAY="_s + noServer, u"WAYLAND_DISPLAY"_s};
    QTest::newRow("Wayland asked for, WAYLAND_DISPLAY names no compositor")
        << nothing + QStringList{u"QT_QPA_PLATFORM=wayland"_s, u"WAYLAND_DISPLAY=szpulex-e2e-none"_s}
        << QStringList{u"WAYLAND_DISPLAY=szpulex-e2e-none"_s};
}

void TestNoDisplay::saysThereIsNoDisplay()
{
    QFETCH(QStringList, settings);
    QFETCH(QStringList, mentions);
    QProcessEnvironment env = environment(kPolish);
    change(env, settings);
    QProcess copy;
    copy.setProcessEnvironment(env);
    copy.start(QStringLiteral(SZPULEX_BINARY), {});
    expectNoDisplaySaid(copy, mentions);
}

// The program cannot open a window without a display; it does not bring
// the running copy's window forward either, on a display the user of this
// start may not even sit at.
void TestNoDisplay::leavesTheRunningCopyAlone()
{
    QProcess *running = startWithControls();
    QVERIFY(running);
    const QString window = m_window;

    QProcessEnvironment env = environment(kPolish);
    change(env,
           {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s, u"DESKTOP_STARTUP_ID=e2e-nodisplay_TIME7"_s});
    QProcess second;
    second.setProcessEnvironment(env);
    second.start(QStringLiteral(SZPULEX_BINARY), {});
    expectNoDisplaySaid(second, {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s});

    // A hand-over would have given the running window the start's id.
    const ToolRun id = runTool(u"xprop"_s, {u"-id"_s, window, u"_NET_STARTUP_ID"_s});
    QVERIFY2(id.finished && id.out.contains("not found"), id.out.constData());
    QCOMPARE(running->state(), QProcess::Running);
    QCOMPARE(mainWindows(), QStringList{window});
}

void TestNoDisplay::startsWhereNoDisplayIsNeeded_data()
{
    QTest::addColumn<QString>("session"); // a display of the launcher's, or none
    QTest::addColumn<QStringList>("settings");

    QTest::newRow("offscreen platform") << QString()
                                        << QStringList{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s,
                                                       u"QT_QPA_PLATFORM=offscreen"_s};
    // libwayland connects to wayland-0 in the runtime folder, which is
    // where the launcher's weston listens.
    QTest::newRow("Wayland's default socket") << u"weston"_s << QStringList{u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s};
}

void TestNoDisplay::startsWhereNoDisplayIsNeeded()
{
    QFETCH(QString, session);
    QFETCH(QStringList, settings);
    QProcessEnvironment env = environment(kPolish);
    Session compositor;
    if (!session.isEmpty()) {
        const QString error = compositor.start({session});
        QVERIFY2(error.isEmpty(), qPrintable(error));
        compositor.applyTo(env);
        // Qt's Wayland input method crashes without a keyboard, which the
        // headless compositor lacks.
        env.insert(u"QT_IM_MODULE"_s, u"none"_s);
    }
    change(env, settings);
    QProcess copy;
    copy.setProcessEnvironment(env);
    copy.start(QStringLiteral(SZPULEX_BINARY), {});
    const auto stop = qScopeGuard([&copy] { szpulex::test::endProcess(copy); });

    // A copy that took its name on the bus has made its application
    // object, which opens the display.
    const QString connectionName = u"e2e-nodisplay"_s;
    QDBusConnection bus = QDBusConnection::connectToBus(env.value(u"DBUS_SESSION_BUS_ADDRESS"_s), connectionName);
    const auto disconnect = qScopeGuard([&connectionName] { QDBusConnection::disconnectFromBus(connectionName); });
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    AWAIT_VERIFY2(bus.interface()->isServiceRegistered(BusNames::kService).value()
                      || copy.state() == QProcess::NotRunning,
                  "the copy neither ends nor takes its name");
    const QByteArray errors = copy.readAllStandardError();
    QVERIFY2(copy.state() == QProcess::Running, errors.constData());
    QVERIFY2(!errors.contains(kNoDisplay), errors.constData());
}

QTEST_GUILESS_MAIN(TestNoDisplay)
#include "tst_nodisplay.moc"
