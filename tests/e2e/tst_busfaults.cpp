// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on its own X server with a session bus that fails it: a bus
// that closes the connection, stalls at any step of the start or answers
// with garbage holds no start for long, and the copy runs alone; the
// reason it gives on standard error is the true one, on one line, whatever
// the bus or another program answered. An accessibility bus that stalls
// holds no start for long either: the copy runs without Qt's
// accessibility bridge, says why, and later starts hand over to it.

#include "accessibility.h"
#include "e2efixture.h"
#include "fakebus.h"

#include "app/session/busnames.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>

#include <memory>

using namespace e2e;
using namespace Qt::StringLiterals;
namespace BusNames = szpulex::app::BusNames;

namespace {

const QByteArray kAloneReason = "szpulex: running without the single-copy guard: ";
const QByteArray kWithoutBridgeReason = "szpulex: running without the accessibility bridge: ";
// Where Qt's bridge looks for the accessibility bus before anywhere else.
const QString kAccessibilityBusVariable = QStringLiteral("AT_SPI_BUS_ADDRESS");

// When a copy whose bus fails it is late beyond doubt, given how long a
// copy without a bus, started at the same moment, took to show its window.
// The program waits for an answer of the bus a second, or as long as its
// start has taken so far when that was longer: about as long again as the
// other copy's whole start. The bound allows that twice over, and three
// seconds more for cutting the bus off and a busy machine's moods. libdbus
// by itself waits 25 seconds for a bus that does not answer Hello, and for
// ever for one that stalls before.
qint64 lateAfter(qint64 startWithoutBusMs)
{
    return 3 * startWithoutBusMs + 1000 + 3000;
}

// The reasons that the lines of `errors` starting with `notice` give.
QList<QByteArray> reasonsOf(const QByteArray &notice, const QByteArray &errors)
{
    QList<QByteArray> reasons;
    for (const QByteArray &line : errors.split('\n')) {
        if (line.startsWith(notice))
            reasons << line.mid(notice.size());
    }
    return reasons;
}

QList<QByteArray> aloneReasons(const QByteArray &errors)
{
    return reasonsOf(kAloneReason, errors);
}

// Another program of the user's that owns the program's name on the bus and
// answers every activation with an error whose text spans lines.
class RefusingOwner : public QDBusVirtualObject
{
public:
    static inline const QString kError = u"org.example.Refused"_s;
    static inline const QString kText = u"first line\nsecond line\r\n\tthird line"_s;

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        if (message.member() != u"Activate"_s)
            return false;
        connection.send(message.createErrorReply(kError, kText));
        return true;
    }
    QString introspect(const QString &) const override { return {}; }
};

// A program that owns a name and never answers anything.
class SilentOwner : public QDBusVirtualObject
{
public:
    bool handleMessage(const QDBusMessage &, const QDBusConnection &) override { return true; }
    QString introspect(const QString &) const override { return {}; }
};

// How the accessibility bus of a desktop session stalls.
enum class AccessibilityStall {
    BusStopped,                  // at-spi's bus daemon is stopped
    RootWindowNamesSilentSocket, // the X root window's AT_SPI_BUS names a socket that never answers
    VariableNamesSilentSocket,   // so does AT_SPI_BUS_ADDRESS
    LauncherSilent,              // org.a11y.Bus is owned on the session bus and never answers
};

// When a reference copy and the copy under test, started together, showed
// their windows: ms after their start, or -1 for one that did not.
struct Shown
{
    qint64 referenceMs = -1;
    qint64 copyMs = -1;
};

} // namespace

class TestBusFaults : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { useSessionDisplay(); }
    void cleanupTestCase() { stopDisplay(); }
    void init() { startSession(); }
    void cleanup()
    {
        endAccessibilityStall();
        endTest();
    }

    void startsAloneSoonWhenTheBusFails_data();
    void startsAloneSoonWhenTheBusFails();
    void givesTheNameOwnersAnswerOnOneLine();
    void startsWithoutTheBridgeSoonWhenTheAccessibilityBusStalls_data();
    void startsWithoutTheBridgeSoonWhenTheAccessibilityBusStalls();

private:
    QProcess *startCopy(const QString &busAddress, const QString &accessibilityBusAddress = {});
    QProcess *startReference(const QTemporaryDir &scratch);
    QString windowOf(const QProcess *copy);
    Shown awaitWindows(const QElapsedTimer &clock, const QProcess *reference, const QProcess *copy);
    void stallAccessibilityBus(AccessibilityStall stall, const QTemporaryDir &scratch, QString &address);
    void listenSilently(const QTemporaryDir &scratch, QString &address);
    void endAccessibilityStall();

    static inline const QString kSilentOwner = u"e2e-silent-owner"_s;
    qint64 m_stoppedBus = 0; // the process id of at-spi's bus daemon, once stopped
    std::unique_ptr<FakeBus> m_silentSocket;
    bool m_rootWindowNamesBus = false;
    SilentOwner m_silence;
};

// A copy of the program on the bus at `busAddress`, told of the
// accessibility bus at `accessibilityBusAddress` if one is given, whose
// standard error the test reads.
QProcess *TestBusFaults::startCopy(const QString &busAddress, const QString &accessibilityBusAddress)
{
    QProcessEnvironment env = environment(kPolish);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    if (!accessibilityBusAddress.isEmpty())
        env.insert(kAccessibilityBusVariable, accessibilityBusAddress);
    auto copy = std::make_unique<QProcess>();
    copy->setProcessEnvironment(env);
    copy->setStandardOutputFile(QProcess::nullDevice());
    copy->start(QStringLiteral(SZPULEX_BINARY), {});
    m_processes.push_back(std::move(copy));
    return m_processes.back().get();
}

// A copy that takes no step towards any bus, for how long a start takes on
// this machine now: the session bus and the accessibility bus it is told
// of are not there.
QProcess *TestBusFaults::startReference(const QTemporaryDir &scratch)
{
    return startCopy(u"unix:path="_s + scratch.filePath(u"none"_s),
                     u"unix:path="_s + scratch.filePath(u"no-accessibility-bus"_s));
}

// The main window that `copy` shows, or an empty string.
QString TestBusFaults::windowOf(const QProcess *copy)
{
    const ToolRun r = runTool(u"xdotool"_s, {u"search"_s, u"--all"_s, u"--onlyvisible"_s, u"--pid"_s,
                                             QString::number(copy->processId()), u"--name"_s, kMainPattern});
    return QString::fromUtf8(r.out).section(u'\n', 0, 0);
}

// When `reference` and `copy`, started as `clock` started, show their
// windows; the wait ends once the copy is late beyond doubt.
Shown TestBusFaults::awaitWindows(const QElapsedTimer &clock, const QProcess *reference, const QProcess *copy)
{
    Shown shown;
    const auto settled = [&] {
        if (shown.referenceMs < 0 && !windowOf(reference).isEmpty())
            shown.referenceMs = clock.elapsed();
        if (shown.copyMs < 0 && !windowOf(copy).isEmpty())
            shown.copyMs = clock.elapsed();
        return shown.referenceMs >= 0 && (shown.copyMs >= 0 || clock.elapsed() > lateAfter(shown.referenceMs));
    };
    if (!await(settled))
        qWarning("a copy without any bus shows no window within the patience");
    return shown;
}

void TestBusFaults::startsAloneSoonWhenTheBusFails_data()
{
    QTest::addColumn<FakeBus::Fault>("fault");
    QTest::addColumn<QString>("reason");

    const QString noAnswer = u"the session bus at unix:path=%1 did not answer within "_s;
    QTest::newRow("closes the connection at once")
        << FakeBus::Fault::ClosesAtOnce << u"the session bus at unix:path=%1 closed the connection"_s;
    QTest::newRow("stalls while authenticating") << FakeBus::Fault::StallsAuthenticating << noAnswer;
    QTest::newRow("answers with bytes that are no D-Bus") << FakeBus::Fault::AnswersGarbage << noAnswer;
    QTest::newRow("never answers Hello") << FakeBus::Fault::NeverAnswersHello << noAnswer;
    QTest::newRow("never answers the request for the name")
        << FakeBus::Fault::NeverAnswersCalls
        << u"the session bus at unix:path=%1 did not answer the request for the name pl.wobland.szpulex within "_s;
}

void TestBusFaults::startsAloneSoonWhenTheBusFails()
{
    QFETCH(FakeBus::Fault, fault);
    QFETCH(QString, reason);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QString socket = scratch.filePath(u"bus"_s);
    FakeBus bus(fault, socket);
    QVERIFY(bus.isListening());

    // A copy without any bus, started at the same moment, shows how long a
    // start takes on this machine now.
    QElapsedTimer clock;
    clock.start();
    QProcess *withoutBus = startReference(scratch);
    QProcess *withFault = startCopy(bus.address());
    const Shown shown = awaitWindows(clock, withoutBus, withFault);
    QVERIFY2(shown.referenceMs >= 0, "a copy without a bus shows no window");
    QVERIFY2(shown.copyMs >= 0 && shown.copyMs <= lateAfter(shown.referenceMs),
             qPrintable(u"without a bus the window came after %1 ms, with the faulty bus %2"_s.arg(shown.referenceMs)
                            .arg(shown.copyMs < 0 ? u"not at all"_s : u"after %1 ms"_s.arg(shown.copyMs))));
    QCOMPARE(withFault->state(), QProcess::Running);

    QByteArray errors;
    AWAIT_VERIFY2((errors += withFault->readAllStandardError()).contains('\n'), "nothing said on standard error");
    const QList<QByteArray> reasons = aloneReasons(errors);
    QVERIFY2(reasons.size() == 1, errors.constData());
    QVERIFY2(QString::fromUtf8(reasons.front()).startsWith(reason.arg(socket)), errors.constData());
    // libdbus says this of a bus that closed the connection as well as of
    // one that never answered.
    QVERIFY2(!reasons.front().contains("Did not receive a reply"), errors.constData());
}

void TestBusFaults::givesTheNameOwnersAnswerOnOneLine()
{
    const QString connectionName = u"e2e-owner"_s;
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress(), connectionName);
    const auto disconnect = qScopeGuard([&connectionName] { QDBusConnection::disconnectFromBus(connectionName); });
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    RefusingOwner owner;
    QVERIFY(bus.registerVirtualObject(BusNames::kObjectPath, &owner));
    QCOMPARE(bus.interface()->registerService(BusNames::kService).value(), QDBusConnectionInterface::ServiceRegistered);

    // The copy asks the owner to show its window, gets the error, and runs
    // alone.
    QProcess *copy = startCopy(sessionBusAddress());
    QByteArray errors;
    AWAIT_VERIFY2((errors += copy->readAllStandardError()).contains('\n'), "nothing said on standard error");
    AWAIT_VERIFY(!windowOf(copy).isEmpty());
    const QList<QByteArray> reasons = aloneReasons(errors);
    QVERIFY2(reasons.size() == 1, errors.constData());
    const QString said = QString::fromUtf8(reasons.front());
    QVERIFY2(said.contains(RefusingOwner::kError + u": first line second line third line"_s), errors.constData());
    QVERIFY2(said.contains(u"refused"_s) && !said.contains(u"did not answer"_s), errors.constData());
}

// Stalls the accessibility bus of the test's session as `stall` says;
// `address` is then the stalled bus's, where there is one.
void TestBusFaults::stallAccessibilityBus(AccessibilityStall stall, const QTemporaryDir &scratch, QString &address)
{
    switch (stall) {
    case AccessibilityStall::BusStopped: {
        // at-spi's bus starts as a screen reader asks for it, and its
        // launcher names it on the root window too.
        AccessibilityBus a11y;
        const QString error = a11y.attach(sessionBusAddress());
        QVERIFY2(error.isEmpty(), qPrintable(error));
        address = a11y.address();
        const qint64 daemon = a11y.daemonProcessId();
        a11y.detach();
        m_rootWindowNamesBus = true;
        QVERIFY2(daemon > 0, "at-spi's bus daemon does not tell its process id");
        QCOMPARE(::kill(pid_t(daemon), SIGSTOP), 0);
        m_stoppedBus = daemon;
        break;
    }
    case AccessibilityStall::RootWindowNamesSilentSocket: {
        listenSilently(scratch, address);
        // Any X client may set it.
        const ToolRun set =
            runTool(u"xprop"_s, {u"-root"_s, u"-f"_s, u"AT_SPI_BUS"_s, u"8s"_s, u"-set"_s, u"AT_SPI_BUS"_s, address});
        m_rootWindowNamesBus = true;
        QVERIFY(set.finished && set.exitCode == 0);
        break;
    }
    case AccessibilityStall::VariableNamesSilentSocket:
        listenSilently(scratch, address);
        m_extraEnvironment.insert(kAccessibilityBusVariable, address);
        break;
    case AccessibilityStall::LauncherSilent: {
        QDBusConnection owner = QDBusConnection::connectToBus(sessionBusAddress(), kSilentOwner);
        QVERIFY2(owner.isConnected(), qPrintable(owner.lastError().message()));
        QVERIFY(owner.registerVirtualObject(u"/org/a11y/bus"_s, &m_silence));
        QCOMPARE(owner.interface()->registerService(u"org.a11y.Bus"_s).value(),
                 QDBusConnectionInterface::ServiceRegistered);
        break;
    }
    }
}

// A socket that takes connections and never answers, at `address`.
void TestBusFaults::listenSilently(const QTemporaryDir &scratch, QString &address)
{
    m_silentSocket = std::make_unique<FakeBus>(FakeBus::Fault::StallsAuthenticating, scratch.filePath(u"a11y"_s));
    QVERIFY(m_silentSocket->isListening());
    address = m_silentSocket->address();
}

void TestBusFaults::endAccessibilityStall()
{
    // Only a daemon that runs again can end with its session.
    if (m_stoppedBus > 0)
        ::kill(pid_t(m_stoppedBus), SIGCONT);
    m_stoppedBus = 0;
    if (m_rootWindowNamesBus)
        runTool(u"xprop"_s, {u"-root"_s, u"-remove"_s, u"AT_SPI_BUS"_s});
    m_rootWindowNamesBus = false;
    m_extraEnvironment.remove(kAccessibilityBusVariable);
    QDBusConnection::disconnectFromBus(kSilentOwner);
    m_silentSocket.reset();
}

void TestBusFaults::startsWithoutTheBridgeSoonWhenTheAccessibilityBusStalls_data()
{
    QTest::addColumn<AccessibilityStall>("stall");
    QTest::addColumn<QString>("reason"); // %1: the stalled bus's address

    const QString namedOnTheRootWindow =
        u"the accessibility bus at %1, named by the X root window's AT_SPI_BUS, did not answer within "_s;
    QTest::newRow("at-spi's bus daemon stopped") << AccessibilityStall::BusStopped << namedOnTheRootWindow;
    QTest::newRow("the root window names a socket that never answers")
        << AccessibilityStall::RootWindowNamesSilentSocket << namedOnTheRootWindow;
    QTest::newRow("AT_SPI_BUS_ADDRESS names a socket that never answers")
        << AccessibilityStall::VariableNamesSilentSocket
        << u"the accessibility bus at %1, named by AT_SPI_BUS_ADDRESS, did not answer within "_s;
    QTest::newRow("org.a11y.Bus owned by a program that never answers")
        << AccessibilityStall::LauncherSilent << u"org.a11y.Bus on the session bus did not answer within "_s;
}

// Qt's bridge waits for the accessibility bus without end, and 25 seconds
// for each question to org.a11y.Bus.
void TestBusFaults::startsWithoutTheBridgeSoonWhenTheAccessibilityBusStalls()
{
    QFETCH(AccessibilityStall, stall);
    QFETCH(QString, reason);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    QString address;
    stallAccessibilityBus(stall, scratch, address);
    if (QTest::currentTestFailed())
        return;

    QElapsedTimer clock;
    clock.start();
    QProcess *reference = startReference(scratch);
    QProcess *stalled = startCopy(sessionBusAddress());
    const Shown shown = awaitWindows(clock, reference, stalled);
    QVERIFY2(shown.referenceMs >= 0, "a copy that takes no step towards any bus shows no window");
    QVERIFY2(shown.copyMs >= 0 && shown.copyMs <= lateAfter(shown.referenceMs),
             qPrintable(u"a copy without any bus showed its window after %1 ms, the one with the stalled "
                        u"accessibility bus %2"_s.arg(shown.referenceMs)
                            .arg(shown.copyMs < 0 ? u"not at all"_s : u"after %1 ms"_s.arg(shown.copyMs))));

    QByteArray errors;
    AWAIT_VERIFY2((errors += stalled->readAllStandardError()).contains('\n'), "nothing said on standard error");
    const QList<QByteArray> reasons = reasonsOf(kWithoutBridgeReason, errors);
    QVERIFY2(reasons.size() == 1, errors.constData());
    QVERIFY2(QString::fromUtf8(reasons.front()).startsWith(address.isEmpty() ? reason : reason.arg(address)),
             errors.constData());
    QVERIFY2(aloneReasons(errors).isEmpty(), errors.constData());

    // The copy keeps the single copy's place, and answers a later start
    // at once.
    QElapsedTimer handOver;
    handOver.start();
    QProcess *later = startCopy(sessionBusAddress());
    QVERIFY2(later->waitForFinished(kPatienceMs), "a later start does not end");
    QCOMPARE(later->exitStatus(), QProcess::NormalExit);
    QCOMPARE(later->exitCode(), 0);
    QVERIFY2(handOver.elapsed() <= lateAfter(shown.referenceMs),
             qPrintable(u"the later start took %1 ms"_s.arg(handOver.elapsed())));
    QCOMPARE(stalled->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestBusFaults)
#include "tst_busfaults.moc"
