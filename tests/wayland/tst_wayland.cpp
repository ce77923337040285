// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a real Wayland compositor (weston), where a window told
// it is maximised must take the size it is given or lose its connection,
// and the program with it. Run in a weston session of with-session.sh.

#include "windowfixture.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>

using namespace szpulex::app;
using namespace szpulex::app::test;
using Until = MainWindowFixture::Until;

namespace {

// The states a window has been told it is in, as its widget hears them.
class StateLog : public QObject
{
public:
    explicit StateLog(QWidget &window)
        : m_window(window)
    {
        window.installEventFilter(this);
    }
    bool saw(Qt::WindowState state) const { return m_seen & state; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == &m_window && event->type() == QEvent::WindowStateChange)
            m_seen |= m_window.windowState();
        return false;
    }

private:
    QWidget &m_window;
    Qt::WindowStates m_seen;
};

// What a window shows, which an enlarged window must show as before.
using Shown = std::function<QStringList()>;

} // namespace

class TestWayland : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enlargedWindowKeepsItsSize_data();
    void enlargedWindowKeepsItsSize();
    void messageBoxKeepsItsSize();
    void noWindowAsksToBeResizable();
    void typeCalculateAndOpenHelp();
    void refusedKeyShowsTheBalloon_data();
    void refusedKeyShowsTheBalloon();

private:
    // Asks `window` to take the whole screen the way Qt's own title bar
    // does, then checks that it is back at its size showing the same.
    void enlargeAndCheck(QWidget &window, Qt::WindowState request, const Shown &shown);
    // Runs `check` on the message box that is about to open, then closes it.
    void checkOpenMessageBox(const std::function<void(QMessageBox &)> &check);
};

void TestWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void TestWayland::enlargeAndCheck(QWidget &window, Qt::WindowState request, const Shown &shown)
{
    const QSize size = window.size();
    const QStringList texts = shown();
    // Twice: the second request meets a window that has been through one.
    for (int round = 0; round < 2; ++round) {
        const StateLog log(window);
        window.windowHandle()->setWindowStates(request);
        // The compositor answers; the window obeys, then asks to be restored.
        // The maximised state must be obeyed before the window asks to be
        // restored; a full-screen window may stay smaller and is not always
        // told before it is restored.
        if (request == Qt::WindowMaximized)
            AWAIT_VERIFY(log.saw(request));
        AWAIT_VERIFY(window.windowState() == Qt::WindowNoState && window.size() == size
                     && window.windowHandle()->isExposed());
        // A window that broke the protocol is gone with the connection by
        // the time the compositor has answered a round trip.
        QTest::qWait(300);
        QCOMPARE(window.size(), size);
        QCOMPARE(shown(), texts);
    }
}

void TestWayland::enlargedWindowKeepsItsSize_data()
{
    QTest::addColumn<bool>("help");
    QTest::addColumn<Qt::WindowState>("request");
    QTest::newRow("main window, maximise") << false << Qt::WindowMaximized;
    QTest::newRow("main window, full screen") << false << Qt::WindowFullScreen;
    QTest::newRow("help window, maximise") << true << Qt::WindowMaximized;
    QTest::newRow("help window, full screen") << true << Qt::WindowFullScreen;
}

void TestWayland::enlargedWindowKeepsItsSize()
{
    QFETCH(bool, help);
    QFETCH(Qt::WindowState, request);
    MainWindowFixture window(u',');
    QVERIFY(window.show(Until::Exposed));
    if (help) {
        HelpWindow *form = window.openHelp(Until::Exposed);
        QVERIFY(form);
        auto *manual = form->findChild<QPlainTextEdit *>(ObjectNames::manual);
        QVERIFY(manual);
        enlargeAndCheck(*form, request, [manual] { return QStringList{manual->toPlainText()}; });
        return;
    }
    FIND_CHILD(QLineEdit, length, window, ObjectNames::originLength);
    length->setText(QStringLiteral("1234"));
    enlargeAndCheck(window.form(), request, [&window] { return window.fieldTexts(); });
}

void TestWayland::messageBoxKeepsItsSize()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show(Until::Exposed));
    // The box is modal: it is checked from inside its own loop, and closed
    // whatever the check found.
    QTimer::singleShot(0, this, [this] {
        checkOpenMessageBox([this](QMessageBox &box) {
            enlargeAndCheck(box, Qt::WindowMaximized, [&box] { return QStringList{box.text()}; });
        });
    });
    MessageBoxes::showMessageBox(QMessageBox::Warning, MessageBoxes::kWarningCaption, QStringLiteral("Próba"));
}

void TestWayland::checkOpenMessageBox(const std::function<void(QMessageBox &)> &check)
{
    QMessageBox *box = nullptr;
    QVERIFY(await([&box] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())); }));
    if (awaitExposed(box))
        check(*box);
    else
        QTest::qFail("the message box was never shown", __FILE__, __LINE__);
    box->accept();
}

// A compositor offers maximise only to a window that may change size.
void TestWayland::noWindowAsksToBeResizable()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show(Until::Exposed));
    HelpWindow *help = window.openHelp(Until::Exposed);
    QVERIFY(help);
    for (const QWidget *form : {static_cast<QWidget *>(&window.form()), static_cast<QWidget *>(help)}) {
        const QWindow *handle = form->windowHandle();
        QCOMPARE(handle->minimumSize(), handle->maximumSize());
        QVERIFY(!(handle->flags() & Qt::WindowMaximizeButtonHint));
    }
}

// The usual first minutes, on the real compositor: type, calculate, read
// the message, open the help.
void TestWayland::typeCalculateAndOpenHelp()
{
    MainWindowFixture window(u',', MainWindowFixture::Boxes::Shown);
    QVERIFY(window.show(Until::Exposed));
    FIND_CHILD(QLineEdit, length, window, ObjectNames::originLength);
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateCapacity);
    FIND_CHILD(QLineEdit, result, window, ObjectNames::capacityLength);

    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("0"));
    QString shown;
    QTimer::singleShot(
        0, this, [this, &shown] { checkOpenMessageBox([&shown](QMessageBox &box) { shown = box.windowTitle(); }); });
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(shown, MessageBoxes::kWarningCaption);

    length->selectAll();
    QTest::keyClicks(length, QStringLiteral("250"));
    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(result->text(), QStringLiteral("323 m"));

    HelpWindow *help = window.openHelp(Until::Exposed);
    QVERIFY(help);
    auto *manual = help->findChild<QPlainTextEdit *>(ObjectNames::manual);
    QVERIFY(manual && !manual->toPlainText().isEmpty());
}

void TestWayland::refusedKeyShowsTheBalloon_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::newRow("full stop in an integer field")
        << QString(ObjectNames::originLength) << int(Qt::Key_Period) << QStringLiteral(".") << QStringLiteral("250");
    QTest::newRow("letter in a diameter box")
        << QString(ObjectNames::originDiameter) << int(Qt::Key_X) << QStringLiteral("x") << QStringLiteral("0,25");
}

// A refused key shows the balloon on the compositor too, where it is a
// window of its own placed against the main window, and the field keeps
// its text.
void TestWayland::refusedKeyShowsTheBalloon()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(QString, kept);

    MainWindowFixture window(u',');
    QVERIFY(window.show(Until::Exposed));
    FIND_CHILD(QWidget, input, window, field);
    retype(window, input, kept);
    QTest::sendKeyEvent(QTest::Click, window.window(), Qt::Key(key), text, Qt::NoModifier);

    QVERIFY(balloonShows(window));
    InvalidInputBalloon *balloon = window.form().balloon();
    QCOMPARE(balloon->anchor(), input);
    QVERIFY(awaitExposed(balloon));
    QCOMPARE(fieldText(input), kept);
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
