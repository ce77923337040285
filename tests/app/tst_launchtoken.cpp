// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The launch token on its way from a second start to the running copy:
// what survives the trip through the platform data, and what the X11
// start-up messages make of it.

#include "app/session/launchtoken.h"
#include "app/session/x11startup.h"

#include <QTest>

using namespace szpulex::app;
using namespace Qt::StringLiterals;

// Checks two conversions that need no window: LaunchToken to and from platform data and the
// environment, and X11Startup's reading of a time from a start-up id and writing of a remove
// message. Qt Test runs a slot once for each row of the slot named the same plus _data, so the
// fetched names and types must match the columns. The tests share no members;
// readFromTheEnvironment changes the process's environment and unsets its variables again.
class TestLaunchToken : public QObject
{
    Q_OBJECT

private slots:
    void platformDataKeepsOnlyWhatALauncherMakes_data();
    void platformDataKeepsOnlyWhatALauncherMakes();
    void readFromTheEnvironment();
    void launchTime_data();
    void launchTime();
    void removeMessageQuotesTheId_data();
    void removeMessageQuotesTheId();
};

void TestLaunchToken::platformDataKeepsOnlyWhatALauncherMakes_data()
{
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("kept");

    const QString longest(LaunchToken::kMaxLength, u'a');
    QTest::newRow("start-up id") << QVariant(u"kde-launch-17-host-app-3_TIME96115"_s)
                                 << u"kde-launch-17-host-app-3_TIME96115"_s;
    QTest::newRow("wayland token") << QVariant(u"0c8d5a0f-4a6b-4f8e-9d7c-1e2f3a4b5c6d"_s)
                                   << u"0c8d5a0f-4a6b-4f8e-9d7c-1e2f3a4b5c6d"_s;
    QTest::newRow("longest") << QVariant(longest) << longest;
    // One character over the limit loses the whole value; it is not cut down to kMaxLength.
    QTest::newRow("too long") << QVariant(longest + u'a') << QString();
    // The tail has the form of a message of its own, so the whole value goes, not just what
    // follows the break.
    QTest::newRow("line break") << QVariant(u"a_TIME1\nnew: ID=b"_s) << QString();
    QTest::newRow("space") << QVariant(u"a b"_s) << QString();
    QTest::newRow("not ASCII") << QVariant(u"żółw"_s) << QString();
    QTest::newRow("not a string") << QVariant(QVariantList{1, 2}) << QString();
    // An invalid QVariant makes the test leave the key out of the map.
    QTest::newRow("missing") << QVariant() << QString();
}

void TestLaunchToken::platformDataKeepsOnlyWhatALauncherMakes()
{
    QFETCH(QVariant, value);
    QFETCH(QString, kept);

    // Every row runs under both keys, since both follow the same rules.
    for (const QString &key : {u"activation-token"_s, u"desktop-startup-id"_s}) {
        QVariantMap data{{u"unrelated"_s, 5}};
        if (value.isValid())
            data.insert(key, value);
        const LaunchToken token = LaunchToken::fromPlatformData(data);
        QCOMPARE(key == u"activation-token"_s ? token.activationToken : token.startupId, kept);
        QCOMPARE(key == u"activation-token"_s ? token.startupId : token.activationToken, QString());
        // What is kept goes out again under the same key, and nothing else.
        const QVariantMap out = token.toPlatformData();
        QVariantMap expected;
        if (!kept.isEmpty())
            expected.insert(key, kept);
        QCOMPARE(out, expected);
        QCOMPARE(LaunchToken::fromPlatformData(out), token);
    }
}

void TestLaunchToken::readFromTheEnvironment()
{
    qputenv("XDG_ACTIVATION_TOKEN", "wayland-token-1");
    // The spaces empty this half alone; the valid activation token beside it is still kept.
    qputenv("DESKTOP_STARTUP_ID", "x11 id with spaces");
    const LaunchToken token = LaunchToken::fromEnvironment();
    QCOMPARE(token.activationToken, u"wayland-token-1"_s);
    QCOMPARE(token.startupId, QString());
    qunsetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("DESKTOP_STARTUP_ID");
    QCOMPARE(LaunchToken::fromEnvironment(), LaunchToken());
}

void TestLaunchToken::launchTime_data()
{
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<quint32>("time");

    QTest::newRow("launcher's id") << QByteArray("gnome-shell-2071-host-szpulex-0_TIME12345") << 12345u;
    // This is the largest quint32, 2^32 - 1; the next row is one higher, no longer fits and gives
    // 0.
    QTest::newRow("largest time") << QByteArray("a_TIME4294967295") << 4294967295u;
    QTest::newRow("time too large") << QByteArray("a_TIME4294967296") << 0u;
    QTest::newRow("no time") << QByteArray("a-launch-id") << 0u;
    // One letter after the digits voids the time: the result is 0, not 12.
    QTest::newRow("time not at the end") << QByteArray("a_TIME12b") << 0u;
    QTest::newRow("empty time") << QByteArray("a_TIME") << 0u;
}

void TestLaunchToken::launchTime()
{
    QFETCH(QByteArray, startupId);
    QFETCH(quint32, time);
    QCOMPARE(X11Startup::launchTime(startupId), time);
}

void TestLaunchToken::removeMessageQuotesTheId_data()
{
    QTest::addColumn<QByteArray>("startupId");
    QTest::addColumn<QByteArray>("message");

    QTest::newRow("plain") << QByteArray("a_TIME1") << QByteArray(R"(remove: ID="a_TIME1")");
    // An unescaped quote would end the quoted value early, so a"b is written as a\"b.
    QTest::newRow("quote") << QByteArray(R"(a"b)") << QByteArray(R"(remove: ID="a\"b")");
    // The backslash is the escape sign itself, so it has to be doubled.
    QTest::newRow("backslash") << QByteArray(R"(a\b)") << QByteArray(R"(remove: ID="a\\b")");
}

void TestLaunchToken::removeMessageQuotesTheId()
{
    QFETCH(QByteArray, startupId);
    QFETCH(QByteArray, message);
    QCOMPARE(X11Startup::removeMessage(startupId), message);
}

QTEST_GUILESS_MAIN(TestLaunchToken)
#include "tst_launchtoken.moc"
