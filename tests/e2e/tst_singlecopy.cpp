// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy guard with real concurrent processes of the program on
// its own X server and session bus: a second start hands its launch token
// to the running copy and exits, simultaneous starts leave one copy, a
// killed copy does not stop the next start, another user's copy neither
// blocks nor receives ours, misbehaving callers change nothing, and
// without a session bus the program runs at once and says why.
//
// Field texts are read from the program's accessibility tree (AT-SPI), on
// the accessibility bus of the test's own session bus. Where the test checks that
// something happens at once, it compares with how long a start of the
// program takes in the same run, on the same loaded machine.

#include "accessibility.h"
#include "e2efixture.h"

#include "app/session/busnames.h"
#include "applicationproxy.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDir>
#include <QElapsedTimer>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <grp.h>
#include <unistd.h>

#include <algorithm>
#include <limits>

using namespace e2e;
using namespace szpulex::app;
using namespace Qt::StringLiterals;
namespace BusNames = szpulex::app::BusNames;

namespace {

// The running copy's org.freedesktop.Application as a desktop calls it,
// answering within the tests' time.
class RunningCopy : public OrgFreedesktopApplicationInterface
{
public:
    explicit RunningCopy(const QDBusConnection &bus)
        : OrgFreedesktopApplicationInterface(BusNames::kService, BusNames::kObjectPath, bus)
    {
        setTimeout(kPatienceMs);
    }
};

// The answer to a call made through the proxy, once it has come.
QDBusMessage answerTo(QDBusPendingCall call)
{
    call.waitForFinished();
    return call.reply();
}

// A call as a broken or hostile client sends it: a wrong argument type or
// a method the interface lacks. The generated proxy sends only what the
// interface declares, so these are built by hand.
QDBusMessage malformedCall(const QString &method, const QVariantList &arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(BusNames::kService, BusNames::kObjectPath,
                                                          RunningCopy::staticInterfaceName(), method);
    message.setArguments(arguments);
    return message;
}

QVariantMap withStartupId(const QString &startupId)
{
    return {{u"desktop-startup-id"_s, startupId}};
}

// How long a step that the program takes at once may take, against the
// time that the same or more work took in the same run on this machine (a
// start of the program up to its window, or a click before): twice that,
// and a second more for the tools that watch, leaves room for the load to
// change in between. A step that waited for a timeout, or for a running
// copy's answer deadline, takes longer unless the machine is very busy;
// then the check grows weaker, never wrong.
qint64 allowedMs(qint64 baselineMs)
{
    return 2 * baselineMs + 1000;
}

} // namespace

class TestSingleCopy : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stopDisplay(); }
    void init() { startSession(); }
    void cleanup();

    void secondStartHandsOverAndExits();
    void simultaneousStartsLeaveOneCopy();
    void startsAfterKilledCopy();
    void anotherUsersCopyNeitherBlocksNorReceivesOurs();
    void aBusSharedWithAnotherUserCarriesNothingBetweenThem();
    void misbehavingCallersChangeNothing();
    void startsAloneAtOnceWithoutASessionBus_data();
    void startsAloneAtOnceWithoutASessionBus();

private:
    QString startupIdOf(const QString &window);
    qint64 startUpMs();
    QProcessEnvironment theirEnvironment(const QString &busAddress) const;
};

void TestSingleCopy::initTestCase()
{
    useSessionDisplay();
    readTreesOnSessionBus();
}

void TestSingleCopy::cleanup()
{
    endTest();
}

// How long a copy takes from its start to its window on this machine now:
// one started with the test's bus, alone, and ended again; -1 when it
// shows no window, or its window stays after it.
qint64 TestSingleCopy::startUpMs()
{
    QElapsedTimer clock;
    clock.start();
    QProcess *copy = startProgram();
    const bool shown = !waitForMainWindow().isEmpty();
    const qint64 ms = clock.elapsed();
    szpulex::test::endProcess(*copy);
    const bool gone = await([this] { return mainWindows().isEmpty(); });
    return shown && gone ? ms : -1;
}

// What another user's copies get: their own bus, and no tree, which no
// test reads.
QProcessEnvironment TestSingleCopy::theirEnvironment(const QString &busAddress) const
{
    QProcessEnvironment env = environment(kPolish);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    env.remove(AccessibilityBus::alwaysOn().first);
    return env;
}

// What the window system was told about the launch that the window
// answers: the _NET_STARTUP_ID property, or an empty string.
QString TestSingleCopy::startupIdOf(const QString &window)
{
    const ToolRun r =
        runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_STARTUP_ID")});
    const QString out = QString::fromUtf8(r.out).trimmed();
    const QString prefix = QStringLiteral("_NET_STARTUP_ID(UTF8_STRING) = \"");
    return out.startsWith(prefix) && out.endsWith(u'"') ? out.mid(prefix.size()).chopped(1) : QString();
}

void TestSingleCopy::secondStartHandsOverAndExits()
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    QProcess *first = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const qint64 startUp = sinceStart.elapsed();
    QVERIFY(findControls(first));
    const QPoint origin = windowOrigin(window);

    // Another window over the running one: the second start must bring
    // the running window back on top.
    auto cover = std::make_unique<QProcess>();
    cover->setProcessEnvironment(environment(kPlain));
    cover->start(QStringLiteral("xmessage"),
                 {QStringLiteral("-name"), QStringLiteral("e2ecover"), QStringLiteral("-geometry"),
                  QStringLiteral("%1x%2+%3+%4")
                      .arg(windowSize(ObjectNames::mainWindow).width())
                      .arg(windowSize(ObjectNames::mainWindow).height())
                      .arg(origin.x())
                      .arg(origin.y()),
                  QStringLiteral("cover")});
    const auto stopCover = qScopeGuard([&cover] { szpulex::test::endProcess(*cover); });
    const QString coverWindow = waitForWindow(QStringLiteral("^e2ecover$"));
    QVERIFY2(!coverWindow.isEmpty(), "the covering xmessage window does not appear");
    auto isAbove = [this](const QString &upper, const QString &lower) {
        const QStringList order = rootChildrenTopFirst();
        const qsizetype u = order.indexOf(QStringLiteral("0x%1").arg(upper.toULongLong(), 0, 16));
        const qsizetype l = order.indexOf(QStringLiteral("0x%1").arg(lower.toULongLong(), 0, 16));
        return u >= 0 && l >= 0 && u < l;
    };
    AWAIT_VERIFY(isAbove(coverWindow, window));

    // The launcher's start-up id goes with the hand-over: the running
    // window takes it on, so that the launch ends and the window manager
    // knows the user asked for the window.
    QCOMPARE(startupIdOf(window), QString());
    const QString startupId = QStringLiteral("e2e-launcher-7-host-szpulex-0_TIME4242");
    m_extraEnvironment.insert(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);
    const auto handOver = [this](qint64 &ms) {
        QElapsedTimer clock;
        clock.start();
        QProcess *second = startProgram();
        const bool ended = second->waitForFinished(kPatienceMs);
        ms = clock.elapsed();
        QVERIFY2(ended, "the second copy does not end");
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
    };
    qint64 handOverMs = 0;
    handOver(handOverMs);
    m_extraEnvironment.remove(QStringLiteral("DESKTOP_STARTUP_ID"));
    if (QTest::currentTestFailed())
        return;

    AWAIT_VERIFY(isAbove(window, coverWindow));
    AWAIT_COMPARE(startupIdOf(window), startupId);
    QCOMPARE(mainWindows(), QStringList{window});
    QCOMPARE(first->state(), QProcess::Running);
    clickCalculate(origin);
    // (0,25 / 0,22)² × 250 m = 322,83 m; / 85 cm = 379,80 turns.
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), u"323 m"_s);
    AWAIT_COMPARE(fieldText(ObjectNames::capacityTurns), u"380 obr. korbką"_s);

    // The hand-over is answered at once: a second start ends about as soon
    // as a start can. The quickest of a few counts, so that a moment of
    // load does not.
    for (int retry = 0; retry < 2 && handOverMs > allowedMs(startUp); ++retry) {
        qint64 ms = 0;
        handOver(ms);
        if (QTest::currentTestFailed())
            return;
        handOverMs = std::min(handOverMs, ms);
    }
    QVERIFY2(
        handOverMs <= allowedMs(startUp),
        qPrintable(u"the second copy took %1 ms, the first %2 ms to show its window"_s.arg(handOverMs).arg(startUp)));
}

void TestSingleCopy::simultaneousStartsLeaveOneCopy()
{
    constexpr int kCopies = 20;
    std::vector<QProcess *> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.push_back(startProgram());

    auto finished = [&copies] {
        int n = 0;
        for (QProcess *p : copies)
            n += p->state() == QProcess::NotRunning;
        return n;
    };
    AWAIT_COMPARE(finished(), kCopies - 1);

    const QString window = waitForMainWindow();
    QVERIFY2(!window.isEmpty(), "no window, or more than one");
    QProcess *survivor = nullptr;
    for (QProcess *p : copies) {
        if (p->state() != QProcess::NotRunning) {
            survivor = p;
        } else {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
    }
    QVERIFY(survivor);
    // The others have ended: nothing else can show up later. The one copy
    // left runs on and works.
    QCOMPARE(mainWindows(), QStringList{window});
    QCOMPARE(survivor->state(), QProcess::Running);
    QVERIFY(findControls(survivor));
    clickCalculate(windowOrigin(window));
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), u"323 m"_s);
}

void TestSingleCopy::startsAfterKilledCopy()
{
    QElapsedTimer clock;
    clock.start();
    QProcess *running = startProgram();
    QVERIFY(!waitForMainWindow().isEmpty());
    const qint64 startUp = clock.elapsed();

    // A copy started after one was killed does not wait for the dead one's
    // answer: it shows its window as soon as a start does. The quickest of
    // a few tries counts, so that a moment of load does not.
    qint64 quickest = std::numeric_limits<qint64>::max();
    QString window;
    for (int attempt = 0; attempt < 3 && quickest > allowedMs(startUp); ++attempt) {
        running->kill(); // SIGKILL: no chance to tidy anything up
        QVERIFY(running->waitForFinished(kPatienceMs));
        AWAIT_VERIFY(mainWindows().isEmpty());

        clock.start();
        running = startProgram();
        window = waitForMainWindow();
        quickest = std::min(quickest, clock.elapsed());
        QVERIFY2(!window.isEmpty(), "a copy started after a crash shows no window");
        QCOMPARE(running->state(), QProcess::Running);
    }
    QVERIFY2(quickest <= allowedMs(startUp),
             qPrintable(u"the window took %1 ms, the first copy's %2 ms"_s.arg(quickest).arg(startUp)));

    // It really took over the guard: a later start reaches it and ends.
    QProcess *later = startProgram();
    QVERIFY(later->waitForFinished(kPatienceMs));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(mainWindows(), QStringList{window});
    // Nothing of the guard's is left in the runtime directory but the bus.
    QCOMPARE(QDir(runtimeDir()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden),
             QStringList{u"bus"_s});
}

// Processes of another user, nobody, in a folder of theirs; all end
// with the object. What they run, the program and the session launcher,
// is copied there first: the build tree, and the source tree with the
// launcher, may be private to us (mktemp -d makes its folders so, and a
// home may be), and nobody could then run either from where it is.
class OtherUser
{
public:
    static constexpr uid_t kNobody = 65534;

    OtherUser()
        : m_home(QDir::tempPath() + u"/szpulex-e2e-nobody-XXXXXX"_s)
    {
        if (m_home.isValid()
            && (::chown(QFile::encodeName(m_home.path()).constData(), kNobody, kNobody) != 0
                || !placeCopy(QStringLiteral(SZPULEX_BINARY), program())
                || !placeCopy(Session::launcher(), launcher())))
            m_home.remove();
    }
    ~OtherUser()
    {
        for (auto it = m_processes.rbegin(); it != m_processes.rend(); ++it)
            szpulex::test::endProcess(**it);
    }
    bool isValid() const { return m_home.isValid(); }

    // A session of theirs, started through their copy of the launcher.
    QString startSession(Session &session) const
    {
        return session.start({u"none"_s, u"--user"_s, QString::number(kNobody)},
                             QProcessEnvironment::systemEnvironment(), launcher());
    }

    // A copy of the program of theirs, in `env`.
    QProcess *startCopy(QProcessEnvironment env)
    {
        env.insert(u"XDG_RUNTIME_DIR"_s, m_home.path());
        env.insert(u"HOME"_s, m_home.path());
        auto process = std::make_unique<QProcess>();
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(m_home.path());
        process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process->setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
                ::_exit(127);
        });
        process->start(program(), {});
        m_processes.push_back(std::move(process));
        return m_processes.back().get();
    }

private:
    QString path(const QString &name) const { return m_home.filePath(name); }
    QString program() const { return path(u"szpulex"_s); }
    QString launcher() const { return path(u"with-session.sh"_s); }

    // A copy of `source` at `target` that every user may read and run.
    static bool placeCopy(const QString &source, const QString &target)
    {
        return QFile::copy(source, target)
               && QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                    | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther
                                                    | QFile::ExeOther);
    }

    QTemporaryDir m_home;
    std::vector<std::unique_ptr<QProcess>> m_processes;
};

// Another user runs the program on the same display with a session bus of
// their own.
void TestSingleCopy::anotherUsersCopyNeitherBlocksNorReceivesOurs()
{
    if (geteuid() != 0)
        QSKIP("running a copy as another user needs root");
    OtherUser nobody;
    QVERIFY(nobody.isValid());
    Session theirSession;
    const QString error = nobody.startSession(theirSession);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const QString theirBus = theirSession.busAddress();
    const QProcessEnvironment theirs = theirEnvironment(theirBus);

    QProcess *theirCopy = nobody.startCopy(theirs);
    QVERIFY2(!waitForMainWindow().isEmpty(), "nobody's copy shows no window");

    // Theirs does not stop ours.
    QProcess *ours = startProgram();
    AWAIT_COMPARE(mainWindows().size(), 2);
    QCOMPARE(ours->state(), QProcess::Running);

    // Pointed at their bus, a copy of ours hands nothing over: the bus
    // does not admit us.
    m_extraEnvironment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, theirBus);
    QProcess *misdirected = startProgram();
    m_extraEnvironment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, sessionBusAddress());
    AWAIT_COMPARE(mainWindows().size(), 3);
    QCOMPARE(misdirected->state(), QProcess::Running);

    // Each user's second start still reaches their own copy.
    QProcess *theirSecond = nobody.startCopy(theirs);
    QVERIFY(theirSecond->waitForFinished(kPatienceMs));
    QCOMPARE(theirSecond->exitCode(), 0);
    QProcess *ourSecond = startProgram();
    QVERIFY(ourSecond->waitForFinished(kPatienceMs));
    QCOMPARE(ourSecond->exitCode(), 0);
    QCOMPARE(mainWindows().size(), 3);
    QCOMPARE(theirCopy->state(), QProcess::Running);
}

// A bus that admits every user (no desktop's session bus does): another
// user's copy owns the name there first. Ours neither hands it our token
// nor waits for it, and their copy refuses our call.
void TestSingleCopy::aBusSharedWithAnotherUserCarriesNothingBetweenThem()
{
    if (geteuid() != 0)
        QSKIP("running a copy as another user needs root");
    OtherUser nobody;
    QVERIFY(nobody.isValid());
    QTemporaryDir shared(QDir::tempPath() + u"/szpulex-e2e-shared-XXXXXX"_s);
    QVERIFY(shared.isValid());
    QVERIFY(QFile::setPermissions(shared.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                     | QFile::ReadOther | QFile::ExeOther));
    const QString socket = QDir(shared.path()).filePath(u"bus"_s);
    QFile config(QDir(shared.path()).filePath(u"bus.conf"_s));
    QVERIFY(config.open(QIODevice::WriteOnly));
    config.write(QStringLiteral(R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=%1</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
  </policy>
</busconfig>
)")
                     .arg(socket)
                     .toUtf8());
    config.close();
    Session sharedSession;
    const QString error = sharedSession.start({u"none"_s, u"--bus-config"_s, config.fileName()});
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(QFile::setPermissions(socket, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther));
    const QString address = u"unix:path="_s + socket;

    QProcess *theirCopy = nobody.startCopy(theirEnvironment(address));
    QVERIFY2(!waitForMainWindow().isEmpty(), "nobody's copy shows no window");

    QProcess ours;
    QProcessEnvironment ourEnvironment = environment(kPolish);
    ourEnvironment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, address);
    ours.setProcessEnvironment(ourEnvironment);
    ours.start(QStringLiteral(SZPULEX_BINARY), {});
    const auto stopOurs = qScopeGuard([&ours] { szpulex::test::endProcess(ours); });
    AWAIT_COMPARE(mainWindows().size(), 2);
    QCOMPARE(ours.state(), QProcess::Running);
    QByteArray errors;
    const QByteArray refusal = (BusNames::kService + u" belongs to another user"_s).toUtf8();
    AWAIT_VERIFY2((errors += ours.readAllStandardError()).contains(refusal), errors.constData());

    const QString connectionName = u"e2e-shared"_s;
    QDBusConnection caller = QDBusConnection::connectToBus(address, connectionName);
    const auto disconnect = qScopeGuard([&connectionName] { QDBusConnection::disconnectFromBus(connectionName); });
    QVERIFY2(caller.isConnected(), qPrintable(caller.lastError().message()));
    const QDBusMessage answer = answerTo(RunningCopy(caller).Activate(withStartupId(u"e2e_TIME5"_s)));
    QCOMPARE(answer.errorName(), u"org.freedesktop.DBus.Error.AccessDenied"_s);
    QCOMPARE(theirCopy->state(), QProcess::Running);
}

void TestSingleCopy::misbehavingCallersChangeNothing()
{
    QProcess *app = startWithControls();
    QVERIFY(app);
    const QString window = m_window;
    const QPoint origin = m_origin;

    // How soon the window answers a click while nobody calls.
    QElapsedTimer clickClock;
    clickClock.start();
    clickCalculate(origin);
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), u"323 m"_s);
    const qint64 calmMs = clickClock.elapsed();

    const QString connectionName = u"e2e-caller"_s;
    QDBusConnection bus = QDBusConnection::connectToBus(sessionBusAddress(), connectionName);
    const auto disconnect = qScopeGuard([&connectionName] { QDBusConnection::disconnectFromBus(connectionName); });
    QVERIFY2(bus.isConnected(), qPrintable(bus.lastError().message()));
    RunningCopy runningCopy(bus);

    // Wrong arguments, a method that is not there, an action the program
    // does not have, and start-up ids that no launcher makes: a megabyte
    // long, or with a line break to smuggle a second start-up message in.
    const QList<QDBusMessage> refused = {
        bus.call(malformedCall(u"Activate"_s, {u"not a map"_s}), QDBus::Block, kPatienceMs),
        bus.call(malformedCall(u"Quit"_s, {}), QDBus::Block, kPatienceMs),
        answerTo(runningCopy.ActivateAction(u"quit"_s, {}, {})),
    };
    for (const QDBusMessage &answer : refused) {
        QCOMPARE(answer.type(), QDBusMessage::ErrorMessage);
        QVERIFY2(answer.errorName() != u"org.freedesktop.DBus.Error.NoReply"_s, qPrintable(answer.errorMessage()));
    }
    for (const QString &id : {QString(1024 * 1024, u'x'), u"e2e_TIME1\nnew: ID=evil"_s, u"e2e TIME1"_s}) {
        const QDBusMessage answer = answerTo(runningCopy.Activate(withStartupId(id)));
        QCOMPARE(answer.type(), QDBusMessage::ReplyMessage);
        QCOMPARE(startupIdOf(window), QString());
    }
    // A flood of calls nobody waits for.
    for (int i = 0; i < 200; ++i)
        runningCopy.Activate(QVariantMap{});

    // The window answers at once all the while: a click on the other
    // button, after the flood, about as soon as the first one before it.
    // (323 m − 150 m) × (0,22 / 0,25)² = 133,97 m of backing.
    clickClock.start();
    click(origin + boxInWindow(ObjectNames::calculateBacking).center());
    AWAIT_COMPARE(fieldText(ObjectNames::backingLength), u"134 m"_s);
    const qint64 floodedMs = clickClock.elapsed();
    QVERIFY2(floodedMs <= allowedMs(calmMs),
             qPrintable(u"the result took %1 ms, %2 ms before the calls"_s.arg(floodedMs).arg(calmMs)));

    // What a desktop's launcher sends works, and so does a real second start.
    const QDBusMessage proper = answerTo(runningCopy.Activate(withStartupId(u"e2e-desktop_TIME77"_s)));
    QCOMPARE(proper.type(), QDBusMessage::ReplyMessage);
    AWAIT_COMPARE(startupIdOf(window), u"e2e-desktop_TIME77"_s);
    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(kPatienceMs));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(app->state(), QProcess::Running);
    QCOMPARE(mainWindows(), QStringList{window});
}

// Without a session bus the program says why and runs at once, without
// the guard: every start has its own window, and nothing is left in the
// current folder.
void TestSingleCopy::startsAloneAtOnceWithoutASessionBus_data()
{
    QTest::addColumn<QString>("address"); // %1: a scratch folder

    QTest::newRow("address of a bus that is not there") << u"unix:path=%1/gone"_s;
    QTest::newRow("address that is no address") << u"nonsense"_s;
}

void TestSingleCopy::startsAloneAtOnceWithoutASessionBus()
{
    QFETCH(QString, address);
    const qint64 startUp = startUpMs();
    QVERIFY2(startUp >= 0, "a copy with a session bus shows no window");
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    m_extraEnvironment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s,
                              address.contains(u"%1"_s) ? address.arg(scratch.path()) : address);

    std::vector<std::unique_ptr<QProcess>> copies;
    const auto stop = qScopeGuard([&copies] {
        for (auto &copy : copies)
            szpulex::test::endProcess(*copy);
    });
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < 2; ++i) {
        copies.push_back(std::make_unique<QProcess>());
        copies.back()->setProcessEnvironment(environment(kPolish));
        copies.back()->setWorkingDirectory(scratch.path());
        copies.back()->start(QStringLiteral(SZPULEX_BINARY), {});
    }
    AWAIT_COMPARE(mainWindows().size(), 2);
    // Two starts at once: each has half the processors a start alone had.
    const qint64 shownMs = clock.elapsed();
    QVERIFY2(shownMs <= allowedMs(2 * startUp),
             qPrintable(u"the windows took %1 ms, one with a bus %2 ms"_s.arg(shownMs).arg(startUp)));
    for (auto &copy : copies) {
        QCOMPARE(copy->state(), QProcess::Running);
        QByteArray errors;
        AWAIT_VERIFY2((errors += copy->readAllStandardError())
                          .contains("running without the single-copy guard: no session bus can be reached"),
                      errors.constData());
    }
    QCOMPARE(QDir(scratch.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries | QDir::System | QDir::Hidden),
             QStringList());
}

QTEST_GUILESS_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
