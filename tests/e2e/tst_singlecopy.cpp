// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single-copy guard with real concurrent processes of the program on
// its own X server: a second start hands over to the running copy and
// exits, simultaneous starts leave one copy, a killed copy's leftovers do
// not stop the next start, the guard's socket is private, and misbehaving
// clients stop neither the guard nor the window.

#include "e2efixture.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QScopeGuard>
#include <QTest>

#include <pwd.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace e2e;
using namespace Qt::StringLiterals;

class tst_SingleCopy : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { startXvfb(); }
    void cleanupTestCase() { stopXvfb(); }
    void init() { makeRuntimeDir(); }
    void cleanup() { endTest(); }

    void secondStartHandsOverAndExits();
    void simultaneousStartsLeaveOneCopy();
    void startsAfterKilledCopyLeftLockAndSocket();
    void socketIsPrivateToTheUser();
    void misbehavingClientsDoNotStopTheGuard();
    void clientsHoldingManyConnectionsDoNotBlindTheGuard();
    void startsAloneAtOnceWithoutAPrivateDirectory_data();
    void startsAloneAtOnceWithoutAPrivateDirectory();
};

void tst_SingleCopy::secondStartHandsOverAndExits()
{
    QProcess *first = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);

    // Another window over the running one: the second start must bring
    // the running window back on top.
    auto cover = std::make_unique<QProcess>();
    cover->setProcessEnvironment(environment(kPlain));
    cover->start(QStringLiteral("xmessage"),
                 {QStringLiteral("-name"), QStringLiteral("e2ecover"), QStringLiteral("-geometry"),
                  QStringLiteral("943x419+%1+%2").arg(origin.x()).arg(origin.y()), QStringLiteral("cover")});
    const auto stopCover = qScopeGuard([&cover] {
        cover->kill();
        cover->waitForFinished(3000);
    });
    const QString coverWindow = waitForWindow(QStringLiteral("^e2ecover$"));
    QVERIFY2(!coverWindow.isEmpty(), "the covering xmessage window does not appear");
    auto isAbove = [this](const QString &upper, const QString &lower) {
        const QStringList order = rootChildrenTopFirst();
        const qsizetype u = order.indexOf(QStringLiteral("0x%1").arg(upper.toULongLong(), 0, 16));
        const qsizetype l = order.indexOf(QStringLiteral("0x%1").arg(lower.toULongLong(), 0, 16));
        return u >= 0 && l >= 0 && u < l;
    };
    QTRY_VERIFY_WITH_TIMEOUT(isAbove(coverWindow, window), 3000);

    QElapsedTimer clock;
    clock.start();
    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("the second copy took %1 ms").arg(clock.elapsed())));

    QTRY_VERIFY_WITH_TIMEOUT(isAbove(window, coverWindow), 3000);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
    QCOMPARE(first->state(), QProcess::Running);
    clickCalculate(origin);
    expectCapacityResult(origin);
}


void tst_SingleCopy::simultaneousStartsLeaveOneCopy()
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
    QTRY_COMPARE_WITH_TIMEOUT(finished(), kCopies - 1, 20000);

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
    // Nothing else shows up later, and the one copy left runs on and works.
    QTest::qWait(300);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
    QCOMPARE(finished(), kCopies - 1);
    QCOMPARE(survivor->state(), QProcess::Running);
    const QPoint origin = windowOrigin(window);
    clickCalculate(origin);
    QCOMPARE(readField(origin, kEdtNewLength), QStringLiteral("323 m"));
}


void tst_SingleCopy::startsAfterKilledCopyLeftLockAndSocket()
{
    QProcess *first = startProgram();
    QVERIFY(!waitForMainWindow().isEmpty());
    first->kill();
    QVERIFY(first->waitForFinished(3000));
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(u'^' + kMainTitle + u'$').isEmpty(), 3000);

    // SIGKILL gives no chance to tidy up: both files stay behind.
    const QDir dir(m_runtimeDir->path());
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("szpulex.lock"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("szpulex.socket"))));

    QElapsedTimer clock;
    clock.start();
    QProcess *next = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY2(!window.isEmpty(), "a copy started after a crash shows no window");
    QCOMPARE(next->state(), QProcess::Running);
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QStringLiteral("the window took %1 ms").arg(clock.elapsed())));

    // It really took over the guard: a later start reaches it and ends.
    QProcess *later = startProgram();
    QVERIFY(later->waitForFinished(5000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
}


void tst_SingleCopy::socketIsPrivateToTheUser()
{
    startProgram();
    QVERIFY(!waitForMainWindow().isEmpty());
    const QByteArray dir = QFile::encodeName(m_runtimeDir->path());
    const QByteArray socketPath = dir + "/szpulex.socket";

    struct stat socketInfo {};
    QCOMPARE(::stat(socketPath.constData(), &socketInfo), 0);
    QVERIFY(S_ISSOCK(socketInfo.st_mode));
    QCOMPARE(socketInfo.st_uid, ::getuid());
    QVERIFY2((socketInfo.st_mode & (S_IRWXG | S_IRWXO)) == 0,
             qPrintable(QString::number(socketInfo.st_mode & 07777, 8)));

    struct stat dirInfo {};
    QCOMPARE(::stat(dir.constData(), &dirInfo), 0);
    QCOMPARE(dirInfo.st_mode & 07777, mode_t(0700));
}


void tst_SingleCopy::misbehavingClientsDoNotStopTheGuard()
{
    QProcess *app = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);
    const QString serverName = QDir(m_runtimeDir->path()).filePath(QStringLiteral("szpulex.socket"));

    // Connects and never says anything.
    QLocalSocket silent;
    silent.connectToServer(serverName);
    QVERIFY(silent.waitForConnected(3000));
    // Starts the greeting and stalls half-way.
    QLocalSocket stalled;
    stalled.connectToServer(serverName);
    QVERIFY(stalled.waitForConnected(3000));
    stalled.write("szpulex-act");
    QVERIFY(stalled.waitForBytesWritten(3000));
    // While both hang on, the window answers at once: the program never
    // waits for a client.
    QElapsedTimer answer;
    answer.start();
    clickCalculate(origin);
    QCOMPARE(readField(origin, kEdtNewLength), QStringLiteral("323 m"));
    QVERIFY2(answer.elapsed() < 1500, qPrintable(QStringLiteral("the result took %1 ms").arg(answer.elapsed())));
    QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
    QCOMPARE(stalled.state(), QLocalSocket::ConnectedState);
    // Connect and leave at once, many times.
    for (int i = 0; i < 50; ++i) {
        QLocalSocket brief;
        brief.connectToServer(serverName);
        QVERIFY(brief.waitForConnected(3000));
        brief.abort();
    }
    // Megabytes of garbage, and megabytes after a proper greeting.
    const QByteArray junk(4 * 1024 * 1024, 'x');
    for (const QByteArray &payload : {junk, QByteArrayLiteral("szpulex-activate\n") + junk}) {
        QLocalSocket flood;
        flood.connectToServer(serverName);
        QVERIFY(flood.waitForConnected(3000));
        flood.write(payload);
        // The program drops such a client instead of reading on forever.
        QDeadlineTimer deadline(10000);
        while (flood.state() != QLocalSocket::UnconnectedState && !deadline.hasExpired()) {
            if (flood.bytesToWrite() > 0)
                flood.waitForBytesWritten(100);
            else
                flood.waitForDisconnected(100);
        }
        QCOMPARE(flood.state(), QLocalSocket::UnconnectedState);
    }

    // While the silent and stalled clients still hang on, a real second
    // start gets through.
    QVERIFY(silent.state() == QLocalSocket::ConnectedState || stalled.state() == QLocalSocket::ConnectedState);
    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitCode(), 0);

    // Idle clients are dropped after a while, not kept forever.
    for (QLocalSocket *idle : {&silent, &stalled}) {
        QDeadlineTimer deadline(5000);
        while (idle->state() != QLocalSocket::UnconnectedState && !deadline.hasExpired())
            idle->waitForDisconnected(100);
        QCOMPARE(idle->state(), QLocalSocket::UnconnectedState);
    }

    QCOMPARE(app->state(), QProcess::Running);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
    clickCalculate(origin);
    expectCapacityResult(origin);

    QProcess *third = startProgram();
    QVERIFY(third->waitForFinished(5000));
    QCOMPARE(third->exitCode(), 0);
}


QTEST_GUILESS_MAIN(tst_SingleCopy)
#include "tst_singlecopy.moc"


void tst_SingleCopy::clientsHoldingManyConnectionsDoNotBlindTheGuard()
{
    QProcess *app = startProgram();
    QVERIFY(!waitForMainWindow().isEmpty());
    const QString serverName = QDir(m_runtimeDir->path()).filePath(QStringLiteral("szpulex.socket"));

    // More connections than the program's 1,024 descriptors, all held open.
    constexpr int kHeld = 1100;
    rlimit limit{};
    QCOMPARE(getrlimit(RLIMIT_NOFILE, &limit), 0);
    if (limit.rlim_max < rlim_t(kHeld + 100))
        QSKIP("this process may not open enough descriptors");
    limit.rlim_cur = limit.rlim_max;
    QCOMPARE(setrlimit(RLIMIT_NOFILE, &limit), 0);
    std::vector<std::unique_ptr<QLocalSocket>> held;
    for (int i = 0; i < kHeld; ++i) {
        held.push_back(std::make_unique<QLocalSocket>());
        held.back()->connectToServer(serverName);
        held.back()->waitForConnected(1000);
    }

    // The guard still listens, and a second start still hands over and ends.
    QVERIFY(QFileInfo::exists(serverName));
    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$').size(), 1);
    QCOMPARE(app->state(), QProcess::Running);
}

// Where the guard cannot be had safely the program says why and runs
// without it, at once: no shared fixed name, nothing in the current
// folder, no waiting for a copy that cannot answer.
void tst_SingleCopy::startsAloneAtOnceWithoutAPrivateDirectory_data()
{
    QTest::addColumn<QString>("runtimeDir"); // relative to a scratch folder; empty: unset
    QTest::addColumn<bool>("takenByAnotherUser");
    QTest::addColumn<QString>("reason");

    QTest::newRow("default runtime directory taken by another user")
        << QString() << true << u"no private runtime directory"_s;
    QTest::newRow("socket path too long") << QString(u"d"_s).repeated(60) + u'/' + QString(u"d"_s).repeated(60)
                                          << false << u"too long"_s;
}

void tst_SingleCopy::startsAloneAtOnceWithoutAPrivateDirectory()
{
    QFETCH(QString, runtimeDir);
    QFETCH(bool, takenByAnotherUser);
    QFETCH(QString, reason);
    if (takenByAnotherUser && geteuid() != 0)
        QSKIP("giving a folder to another user needs root");

    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    const QDir base(scratch.path());
    // Without XDG_RUNTIME_DIR, Qt looks for $TMPDIR/runtime-<user>.
    const passwd *user = getpwuid(geteuid());
    QVERIFY(user);
    const QString dir =
        base.filePath(runtimeDir.isEmpty() ? u"runtime-"_s + QString::fromLocal8Bit(user->pw_name) : runtimeDir);
    QVERIFY(QDir().mkpath(dir));
    QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    constexpr uid_t kNobody = 65534;
    if (takenByAnotherUser)
        QCOMPARE(::chown(QFile::encodeName(dir).constData(), kNobody, kNobody), 0);
    const QString cwd = base.filePath(u"cwd"_s);
    QVERIFY(QDir().mkpath(cwd));

    QProcessEnvironment env = environment(kPolish);
    env.insert(u"TMPDIR"_s, scratch.path());
    if (runtimeDir.isEmpty())
        env.remove(u"XDG_RUNTIME_DIR"_s);
    else
        env.insert(u"XDG_RUNTIME_DIR"_s, dir);
    QProcess app;
    app.setProcessEnvironment(env);
    app.setWorkingDirectory(cwd);
    app.start(QStringLiteral(SZPULEX_BINARY), {});
    const auto stop = qScopeGuard([&app] {
        app.kill();
        app.waitForFinished(3000);
    });

    QVERIFY(!waitForMainWindow().isEmpty());
    QCOMPARE(app.state(), QProcess::Running);
    QByteArray errors;
    QTRY_VERIFY2((errors += app.readAllStandardError()).contains(reason.toUtf8()), errors.constData());
    // Nothing left where another user could have put it first.
    QCOMPARE(QDir(cwd).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
    QVERIFY(!QFileInfo::exists(base.filePath(u"szpulex.socket"_s)));
}
