// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// A second start brings the running window to the front on a Wayland
// compositor that grants activation only with a token it issued (sway):
// the launcher's token goes from the second copy to the running one,
// which activates its window with it. Run in a sway session of
// with-session.sh.

#include "tools.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;
using szpulex::test::runTool;
using szpulex::test::ToolRun;

namespace {

const QString kMainTitle = u"Szpulex - kalkulator"_s;
const QString kCoverTitle = u"cover"_s;

QString focusedIn(const QJsonObject &node)
{
    if (node.value(u"focused"_s).toBool())
        return node.value(u"name"_s).toString();
    for (const char *children : {"nodes", "floating_nodes"}) {
        for (const QJsonValue &child : node.value(QLatin1String(children)).toArray()) {
            const QString name = focusedIn(child.toObject());
            if (!name.isNull())
                return name;
        }
    }
    return {};
}

// The title of the window that has the keyboard focus, as sway sees it.
QString focusedWindow()
{
    const ToolRun swaymsg = runTool(u"swaymsg"_s, {u"-r"_s, u"-t"_s, u"get_tree"_s});
    if (!swaymsg.finished)
        return u"<swaymsg hung>"_s;
    return focusedIn(QJsonDocument::fromJson(swaymsg.out).object());
}

} // namespace

class TestActivation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void secondStartRaisesTheRunningWindow_data();
    void secondStartRaisesTheRunningWindow();
};

void TestActivation::initTestCase()
{
    QVERIFY2(qEnvironmentVariableIsSet("SWAYSOCK"), "run in a sway session of with-session.sh");
    QCOMPARE(QGuiApplication::platformName(), u"wayland"_s);
}

void TestActivation::secondStartRaisesTheRunningWindow_data()
{
    QTest::addColumn<QString>("token"); // "issued": one the compositor gave out
    QTest::addColumn<bool>("raised");

    QTest::newRow("token from the compositor") << u"issued"_s << true;
    // Without a valid token the compositor keeps the focus where it is:
    // that the window comes forward above is the token's doing.
    QTest::newRow("token the compositor never gave") << u"made-up-token"_s << false;
    QTest::newRow("no token") << QString() << false;
}

void TestActivation::secondStartRaisesTheRunningWindow()
{
    QFETCH(QString, token);
    QFETCH(bool, raised);

    QProcess running;
    running.setProcessChannelMode(QProcess::ForwardedChannels);
    running.start(QStringLiteral(SZPULEX_BINARY), {});
    const auto stop = qScopeGuard([&running] { szpulex::test::endProcess(running); });
    AWAIT_COMPARE(focusedWindow(), kMainTitle);

    // The user turns to another window.
    QWidget cover;
    cover.setWindowTitle(kCoverTitle);
    cover.resize(400, 300);
    cover.show();
    AWAIT_COMPARE(focusedWindow(), kCoverTitle);

    if (token == u"issued"_s) {
        const ToolRun launcher = runTool(QStringLiteral(ACTIVATION_TOKEN_TOOL), {});
        QVERIFY(launcher.ok());
        token = QString::fromLatin1(launcher.out.trimmed());
        QVERIFY(!token.isEmpty());
    }
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (token.isEmpty())
        env.remove(u"XDG_ACTIVATION_TOKEN"_s);
    else
        env.insert(u"XDG_ACTIVATION_TOKEN"_s, token);
    second.setProcessEnvironment(env);
    second.setProcessChannelMode(QProcess::ForwardedChannels);
    second.start(QStringLiteral(SZPULEX_BINARY), {});
    QVERIFY(second.waitForFinished(szpulex::test::kPatienceMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);

    if (raised) {
        AWAIT_COMPARE(focusedWindow(), kMainTitle);
    } else {
        // The running copy has answered (the second one ended after its
        // answer); give the compositor time to act on any request.
        QTest::qWait(500);
        QCOMPARE(focusedWindow(), kCoverTitle);
    }
    QCOMPARE(running.state(), QProcess::Running);
}

QTEST_MAIN(TestActivation)
#include "tst_activation.moc"
