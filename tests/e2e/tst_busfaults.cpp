// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program on its own X server with a session bus that fails it: a bus
// that closes the connection, stalls at any step of the start or answers
// with garbage holds no start for long, and the copy runs alone; the
// reason it gives on standard error is the true one, on one line, whatever
// the bus or another program answered.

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

using namespace e2e;
using namespace Qt::StringLiterals;
namespace BusNames = szpulex::app::BusNames;

namespace {

const QByteArray kAloneReason = "szpulex: running without the single-copy guard: ";

// How long a start may take at most before a test calls it failed: only a
// failing test waits this long.
constexpr qint64 kLongestStartMs = 90000;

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

// The lines of `errors` that give the reason for running alone.
QList<QByteArray> aloneReasons(const QByteArray &errors)
{
    QList<QByteArray> reasons;
    for (const QByteArray &line : errors.split('\n')) {
        if (line.startsWith(kAloneReason))
            reasons << line.mid(kAloneReason.size());
    }
    return reasons;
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

} // namespace

class TestBusFaults : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { startXvfb(); }
    void cleanupTestCase() { stopXvfb(); }
    void init() { startSession(); }
    void cleanup() { endTest(); }

    void startsAloneSoonWhenTheBusFails_data();
    void startsAloneSoonWhenTheBusFails();
    void givesTheNameOwnersAnswerOnOneLine();

private:
    QProcess *startCopy(const QString &busAddress);
    QString windowOf(const QProcess *copy);
};

// A copy of the program on the bus at `busAddress`, whose standard error
// the test reads.
QProcess *TestBusFaults::startCopy(const QString &busAddress)
{
    QProcessEnvironment env = environment(kPolish);
    env.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, busAddress);
    auto copy = std::make_unique<QProcess>();
    copy->setProcessEnvironment(env);
    copy->setStandardOutputFile(QProcess::nullDevice());
    copy->start(QStringLiteral(SZPULEX_BINARY), {});
    m_processes.push_back(std::move(copy));
    return m_processes.back().get();
}

// The main window that `copy` shows, or an empty string.
QString TestBusFaults::windowOf(const QProcess *copy)
{
    const Result r = runTool(u"xdotool"_s, {u"search"_s, u"--all"_s, u"--onlyvisible"_s, u"--pid"_s,
                                            QString::number(copy->processId()), u"--name"_s, u'^' + kMainTitle + u'$'});
    return QString::fromUtf8(r.out).section(u'\n', 0, 0);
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
    QProcess *withoutBus = startCopy(u"unix:path="_s + scratch.filePath(u"none"_s));
    QProcess *withFault = startCopy(bus.address());
    qint64 withoutBusMs = -1;
    qint64 withFaultMs = -1;
    while ((withoutBusMs < 0 || withFaultMs < 0) && clock.elapsed() < kLongestStartMs) {
        if (withoutBusMs < 0 && !windowOf(withoutBus).isEmpty())
            withoutBusMs = clock.elapsed();
        if (withFaultMs < 0 && !windowOf(withFault).isEmpty())
            withFaultMs = clock.elapsed();
        if (withoutBusMs >= 0 && withFaultMs < 0 && clock.elapsed() > lateAfter(withoutBusMs))
            break;
        QTest::qWait(50);
    }
    QVERIFY2(withoutBusMs >= 0, "a copy without a bus shows no window");
    QVERIFY2(withFaultMs >= 0 && withFaultMs <= lateAfter(withoutBusMs),
             qPrintable(u"without a bus the window came after %1 ms, with the faulty bus %2"_s.arg(withoutBusMs)
                            .arg(withFaultMs < 0 ? u"not at all"_s : u"after %1 ms"_s.arg(withFaultMs))));
    QCOMPARE(withFault->state(), QProcess::Running);

    QByteArray errors;
    QTRY_VERIFY2((errors += withFault->readAllStandardError()).contains('\n'), "nothing said on standard error");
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
    QTRY_VERIFY2_WITH_TIMEOUT((errors += copy->readAllStandardError()).contains('\n'), "nothing said on standard error",
                              kLongestStartMs);
    QTRY_VERIFY_WITH_TIMEOUT(!windowOf(copy).isEmpty(), kLongestStartMs);
    const QList<QByteArray> reasons = aloneReasons(errors);
    QVERIFY2(reasons.size() == 1, errors.constData());
    const QString said = QString::fromUtf8(reasons.front());
    QVERIFY2(said.contains(RefusingOwner::kError + u": first line second line third line"_s), errors.constData());
    QVERIFY2(said.contains(u"refused"_s) && !said.contains(u"did not answer"_s), errors.constData());
}

QTEST_GUILESS_MAIN(TestBusFaults)
#include "tst_busfaults.moc"
