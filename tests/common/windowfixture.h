// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Shared by the tests that show the program's windows, offscreen or on a
// real display (app/, windows/, x11/, wayland/): the main window as the
// program shows it, its message boxes recorded, and helpers that type and
// click the way a user does, through the window system.

#include "app/entry/invalidinputballoon.h"
#include "app/windows/helpwindow.h"
#include "app/windows/mainwindow.h"
#include "app/windows/messageboxes.h"
#include "app/windows/objectnames.h"

#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QKeyCombination>
#include <QLineEdit>
#include <QList>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "patience.h"
#include "separators.h"
#include "tablecontrols.h"

#include <array>
#include <functional>
#include <memory>

namespace szpulex::app::test {

using szpulex::test::addSeparatorRows;
using szpulex::test::await;
using szpulex::test::boxInWindow;
using szpulex::test::captionPlace;
using szpulex::test::inLocale;
using szpulex::test::kSeparators;
using szpulex::test::markedText;
using szpulex::test::NewSeparatorRow;
using szpulex::test::rowName;
using szpulex::test::windowOf;
using szpulex::test::windowSize;
using szpulex::test::withoutMark;

// Waits until the window shows, or has the keyboard.
inline bool awaitExposed(QWidget *window)
{
    return QTest::qWaitForWindowExposed(window, szpulex::test::kPatienceMs);
}

inline bool awaitActive(QWidget *window)
{
    return QTest::qWaitForWindowActive(window, szpulex::test::kPatienceMs);
}

// A table row named after the control it checks: the test finds the
// control again by the row's name.
inline QTestData &controlRow(const QString &objectName)
{
    return QTest::newRow(objectName.toLatin1().constData());
}

inline QString currentControl()
{
    return QString::fromLatin1(QTest::currentDataTag());
}

// The caption label of an integer field.
inline QString captionOf(ObjectNames::Name field)
{
    return QString(field) + ObjectNames::fieldCaptionSuffix;
}

inline const QStringList kResultFields{ObjectNames::capacityLength, ObjectNames::capacityTurns,
                                       ObjectNames::backingLength, ObjectNames::backingTurns};

// The base of every test class that shows windows. Run by hand, with a
// display or none, such a test takes Qt's offscreen platform; CTest and
// the session launcher name the platform the test is to run on.
class WindowTest : public QObject
{
public:
    // QTest calls it before it makes the application object.
    static void initMain()
    {
        if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        quietOffscreenNotes();
    }

private:
    // The offscreen platform cannot raise windows or cut them to shape and
    // says so each time; those notes would bury everything else in the log.
    static void quietOffscreenNotes()
    {
        static const QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &context, const QString &message) {
                if (!message.startsWith(u"This plugin does not support"))
                    previous(type, context, message);
            });
    }
};

// One message box the window asked for, with what the four result fields
// showed while it was up.
struct ShownMessage
{
    QMessageBox::Icon icon;
    QString caption;
    QString text;
    QStringList resultsMeanwhile;
};

// The main window under test. Its message boxes are recorded, and shown
// too where the test asks for the real ones.
class MainWindowFixture
{
public:
    enum class Boxes { Recorded, Shown };

    explicit MainWindowFixture(QChar ds, Boxes boxes = Boxes::Recorded)
        : m_form(std::make_unique<MainWindow>(
            ds, [this, boxes](QMessageBox::Icon icon, const QString &caption, const QString &text) {
                m_messages.append({icon, caption, text, resultTexts()});
                if (boxes == Boxes::Shown)
                    MessageBoxes::showMessageBox(icon, caption, text);
            }))
    {
    }

    // What a window shown is waited for: the keyboard, as after start-up,
    // or only its being on the screen, where nothing could give it the
    // keyboard (a headless compositor has none).
    enum class Until { Active, Exposed };

    // Shows the window and waits; false when it does not come to that.
    [[nodiscard]] bool show(Until until = Until::Active) const { return show(m_form.get(), until); }

    // Opens the help window as the help button does and waits; null when
    // it does not come to that.
    HelpWindow *openHelp(Until until = Until::Active) const
    {
        m_form->showHelp();
        HelpWindow *help = m_form->helpWindow();
        return help && show(help, until) ? help : nullptr;
    }

    // Shows `window` and waits: without a window manager nothing
    // activates a new window.
    [[nodiscard]] static bool show(QWidget *window, Until until)
    {
        window->show();
        if (until == Until::Exposed)
            return awaitExposed(window);
        window->activateWindow();
        return awaitActive(window);
    }

    MainWindow &form() const { return *m_form; }
    QWindow *window() const { return m_form->windowHandle(); }
    const QList<ShownMessage> &messages() const { return m_messages; }

    // Every field's name and text, inputs and results.
    QStringList fieldTexts() const
    {
        QStringList texts;
        for (const QLineEdit *edit : m_form->findChildren<QLineEdit *>())
            texts.append(edit->objectName() + u'=' + edit->text());
        return texts;
    }

    QStringList resultTexts() const
    {
        QStringList texts;
        for (const QString &name : kResultFields) {
            const auto *field = m_form->findChild<QLineEdit *>(name);
            texts.append(field ? field->text() : QStringLiteral("(brak pola)"));
        }
        return texts;
    }

private:
    QList<ShownMessage> m_messages;
    std::unique_ptr<MainWindow> m_form;
};

// The text an input or result field shows.
inline QString fieldText(const QWidget *field)
{
    if (const auto *combo = qobject_cast<const QComboBox *>(field))
        return combo->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(field))
        return edit->text();
    return QStringLiteral("(nie pole)");
}

inline bool balloonShows(const MainWindowFixture &window)
{
    return window.form().balloon() && window.form().balloon()->isVisible();
}

// Receives the web addresses the window asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

// A key press as the keyboard delivers it: to the window that has the
// keyboard, which passes it to its focus widget.
using Strokes = QList<QKeyCombination>;

inline void press(QWindow *window, const Strokes &strokes)
{
    for (const QKeyCombination stroke : strokes)
        QTest::keyClick(window, stroke.key(), stroke.keyboardModifiers());
}

// Types `text` one character at a time; characters outside Latin-1 arrive
// as the keyboard layout would send them, with their text and no key code.
inline void type(QWindow *window, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(window, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, window, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

// Replaces the whole text of an input field by typing, as a user who
// selected it would.
inline void retype(MainWindowFixture &window, QWidget *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->lineEdit()->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    if (text.isEmpty())
        press(window.window(), {Qt::Key_Backspace});
    else
        type(window.window(), text);
}

// The help windows that exist, shown or not.
inline QList<HelpWindow *> helpWindows()
{
    QList<HelpWindow *> found;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *help = qobject_cast<HelpWindow *>(widget))
            found.append(help);
    }
    return found;
}

// Hands the first message box that shows to `onShown` while it shows: the
// box runs its own event loop, so whatever reads or answers it runs from a
// timer. `onShown` closes the box.
inline void watchForMessageBox(QTimer &watcher, const std::function<void(QMessageBox *)> &onShown)
{
    watcher.setInterval(10);
    QObject::connect(&watcher, &QTimer::timeout, &watcher, [&watcher, onShown] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        watcher.stop();
        onShown(box);
    });
    watcher.start();
}

} // namespace szpulex::app::test

// Finds the control of this name of the window under test, or fails the
// test; like QFETCH for a column, it declares `variable`.
#define FIND_CHILD(Type, variable, fixture, name)                                                                      \
    auto *variable = (fixture).form().findChild<Type *>(name);                                                         \
    QVERIFY2(variable, qPrintable(QStringLiteral("no " #Type " named ") + (name)))
