// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a real Wayland compositor (weston), where a window told
// it is maximised must take the size it is given or lose its connection,
// and the program with it. Run in a weston session of with-session.sh.

#include "app/windows/fixedsizewindow.h"
#include "app/windows/helpwindow.h"
#include "app/windows/mainwindow.h"
#include "app/windows/messageboxes.h"
#include "app/windows/objectnames.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>

using namespace szpulex::app;

namespace {

QStringList lineEditTexts(const QWidget &window)
{
    QStringList texts;
    for (const QLineEdit *edit : window.findChildren<QLineEdit *>())
        texts.append(edit->objectName() + u'=' + edit->text());
    return texts;
}

// Waits for the compositor to have shown the window.
bool waitShown(QWidget &window)
{
    return QTest::qWaitFor([&window] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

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

} // namespace

class TestWayland : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void enlargedWindowKeepsItsSize_data();
    void enlargedWindowKeepsItsSize();
    void messageBoxKeepsItsSize();
    void noWindowAsksToBeResizable();
    void typeCalculateAndOpenHelp();

private:
    // Asks `window` to take the whole screen the way Qt's own title bar
    // does, then checks that it is back at its size showing the same.
    void enlargeAndCheck(QWidget &window, Qt::WindowState request);
    // Runs `check` on the message box that is about to open, then closes it.
    void checkOpenMessageBox(const std::function<void(QMessageBox &)> &check);
};

void TestWayland::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void TestWayland::enlargeAndCheck(QWidget &window, Qt::WindowState request)
{
    const QSize size = window.size();
    const QStringList texts = lineEditTexts(window);
    // Twice: the second request meets a window that has been through one.
    for (int round = 0; round < 2; ++round) {
        const StateLog log(window);
        window.windowHandle()->setWindowStates(request);
        // The compositor answers; the window obeys, then asks to be restored.
        // The maximised state must be obeyed before the window asks to be
        // restored; a full-screen window may stay smaller and is not always
        // told before it is restored.
        if (request == Qt::WindowMaximized)
            QTRY_VERIFY_WITH_TIMEOUT(log.saw(request), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(window.windowState() == Qt::WindowNoState && window.size() == size
                                     && window.windowHandle()->isExposed(),
                                 10000);
        // A window that broke the protocol is gone with the connection by
        // the time the compositor has answered a round trip.
        QTest::qWait(300);
        QCOMPARE(window.size(), size);
        QCOMPARE(lineEditTexts(window), texts);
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
    MainWindow main(u',');
    main.show();
    QVERIFY(waitShown(main));
    if (help) {
        main.showHelp();
        QVERIFY(waitShown(*main.helpWindow()));
        enlargeAndCheck(*main.helpWindow(), request);
        return;
    }
    auto *length = main.findChild<QLineEdit *>(ObjectNames::originLength);
    QVERIFY(length);
    length->setText(QStringLiteral("1234"));
    enlargeAndCheck(main, request);
}

void TestWayland::messageBoxKeepsItsSize()
{
    MainWindow main(u',');
    main.show();
    QVERIFY(waitShown(main));
    // The box is modal: it is checked from inside its own loop, and closed
    // whatever the check found.
    QTimer::singleShot(0, this, [this] {
        checkOpenMessageBox([this](QMessageBox &box) {
            const QString text = box.text();
            enlargeAndCheck(box, Qt::WindowMaximized);
            QCOMPARE(box.text(), text);
        });
    });
    MessageBoxes::showMessageBox(QMessageBox::Warning, MessageBoxes::kWarningCaption, QStringLiteral("Próba"));
}

void TestWayland::checkOpenMessageBox(const std::function<void(QMessageBox &)> &check)
{
    QMessageBox *box = nullptr;
    QVERIFY(QTest::qWaitFor([&box] { return (box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())); }));
    if (waitShown(*box))
        check(*box);
    else
        QTest::qFail("the message box was never shown", __FILE__, __LINE__);
    box->accept();
}

// A compositor offers maximise only to a window that may change size.
void TestWayland::noWindowAsksToBeResizable()
{
    MainWindow main(u',');
    main.show();
    QVERIFY(waitShown(main));
    main.showHelp();
    QVERIFY(waitShown(*main.helpWindow()));
    for (const QWidget *window : {static_cast<QWidget *>(&main), static_cast<QWidget *>(main.helpWindow())}) {
        const QWindow *handle = window->windowHandle();
        QCOMPARE(handle->minimumSize(), handle->maximumSize());
        QVERIFY(!(handle->flags() & Qt::WindowMaximizeButtonHint));
    }
}

// The usual first minutes, on the real compositor: type, calculate, read
// the message, open the help.
void TestWayland::typeCalculateAndOpenHelp()
{
    MainWindow main(u',');
    main.show();
    QVERIFY(waitShown(main));
    auto *length = main.findChild<QLineEdit *>(ObjectNames::originLength);
    auto *calculate = main.findChild<QPushButton *>(ObjectNames::calculateCapacity);
    auto *result = main.findChild<QLineEdit *>(ObjectNames::capacityLength);
    QVERIFY(length && calculate && result);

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

    main.showHelp();
    QVERIFY(waitShown(*main.helpWindow()));
    QVERIFY(!main.helpWindow()->findChild<QWidget *>(ObjectNames::manual)->property("plainText").toString().isEmpty());
}

QTEST_MAIN(TestWayland)
#include "tst_wayland.moc"
