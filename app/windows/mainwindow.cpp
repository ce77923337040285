// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/mainwindow.h"

#include "app/entry/diameterbox.h"
#include "app/entry/integerfield.h"
#include "app/entry/invalidinputballoon.h"
#include "app/look/accessiblekind.h"
#include "app/session/fixedsizewindow.h"
#include "app/session/windowfront.h"
#include "app/windows/announcer.h"
#include "app/windows/helpwindow.h"
#include "app/windows/objectnames.h"
#include "app/windows/placement.h"
#include "app/windows/resultedit.h"
#include "calc/engine.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include <utility>

using namespace szpulex::calc;

namespace szpulex::app {

namespace {

// The desktop's keys to quit; Windows has none of its own, and Ctrl+Q is
// what the other desktops' users press there too.
QList<QKeySequence> quitKeys()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (keys.isEmpty())
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    return keys;
}

} // namespace

MainWindow::MainWindow(QChar decimalSeparator, MessageBoxes::Presenter presenter)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
    , m_ds(decimalSeparator)
    , m_presenter(std::move(presenter))
    , m_calculator(std::make_unique<szpulex::calc::SpoolCalculator>(decimalSeparator))
{
    // A window to assistive technology, as a dialog or a main window is,
    // not the filler Qt makes of a plain widget.
    presentAccessibleAs(staticMetaObject, QAccessible::Window);
    placeWindow(this, WindowTable::control(ObjectNames::mainWindow));
    FixedSizeWindow::keep(this);
    if (const QScreen *desktop = screen())
        move(centredOnScreen(size(), desktop->availableGeometry()));

    m_announcer = new Announcer(this);
    createControls();
    setTabOrder();
    connectEvents();
    createWindowKeys();
    focusFirstBox();
    followPalette();
}

MainWindow::~MainWindow()
{
    delete m_helpWindow;
}

void MainWindow::connectEvents()
{
    connect(m_calculateCapacity, &QPushButton::clicked, this, [this] {
        tidyFocusedField();
        play(m_calculator->calculateCapacity(inputTexts()));
    });
    connect(m_calculateBacking, &QPushButton::clicked, this, [this] {
        tidyFocusedField();
        play(m_calculator->calculateBacking(inputTexts()));
    });
    // Return in a field computes its panel, as the panel's button does.
    connect(m_originDiameter, &DiameterBox::confirmed, m_calculateCapacity, &QPushButton::click);
    connect(m_myDiameter, &DiameterBox::confirmed, m_calculateCapacity, &QPushButton::click);
    connect(m_backingDiameter, &DiameterBox::confirmed, m_calculateBacking, &QPushButton::click);
    for (IntegerField *field : {m_originLength, m_perTurn})
        connect(field, &IntegerField::confirmed, m_calculateCapacity, &QPushButton::click);
    connect(m_availableLength, &IntegerField::confirmed, m_calculateBacking, &QPushButton::click);
    connect(m_helpButton, &QToolButton::clicked, this, &MainWindow::showHelp);
    for (DiameterBox *box : {m_originDiameter, m_myDiameter, m_backingDiameter}) {
        connect(box, &DiameterBox::inputRefused, this, [this, box] { showInvalidInputBalloon(box); });
        connect(box, &DiameterBox::balloonDismissed, this, &MainWindow::hideInvalidInputBalloon);
    }
    for (IntegerField *field : {m_originLength, m_perTurn, m_availableLength}) {
        connect(field, &IntegerField::inputRefused, this, [this, field] { showInvalidInputBalloon(field); });
        connect(field, &IntegerField::balloonDismissed, this, &MainWindow::hideInvalidInputBalloon);
    }
    // Switching to another program leaves the balloon pointing at nothing.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, &MainWindow::hideInvalidInputBalloon);
    connectOutdating();
}

// The capacity comes from the panels "Dane producenta" and "Twoja żyłka",
// the backing from these and its own panel: once one of its inputs
// changes, a result shown no longer answers them.
void MainWindow::connectOutdating()
{
    const QList<ResultEdit *> backing{m_backingLength, m_backingTurns};
    const QList<ResultEdit *> all = QList<ResultEdit *>{m_capacityLength, m_capacityTurns} + backing;
    const auto outdate = [](const QList<ResultEdit *> &results) {
        return [results] {
            for (ResultEdit *result : results)
                result->markOutdated();
        };
    };
    for (DiameterBox *box : {m_originDiameter, m_myDiameter})
        connect(box, &DiameterBox::editTextChanged, this, outdate(all));
    for (IntegerField *field : {m_originLength, m_perTurn})
        connect(field, &IntegerField::textChanged, this, outdate(all));
    connect(m_backingDiameter, &DiameterBox::editTextChanged, this, outdate(backing));
    connect(m_availableLength, &IntegerField::textChanged, this, outdate(backing));
}

// From either window, but not past a message box: a window shadowed by a
// modal one takes no application-wide keys.
void MainWindow::createWindowKeys()
{
    auto *quit = new QShortcut(this);
    quit->setKeys(quitKeys());
    quit->setContext(Qt::ApplicationShortcut);
    connect(quit, &QShortcut::activated, this, &QWidget::close);

    // Beside the help button's own access key.
    auto *help = new QShortcut(QKeySequence::HelpContents, this);
    connect(help, &QShortcut::activated, m_helpButton, &QToolButton::animateClick);
}

// A click moves the keyboard to the button, and the field it leaves
// tidies itself first. Return in a field, a button's access key and a
// screen reader's press leave the keyboard where it is: the field that has
// it is tidied the same way, so the calculation reads the same texts.
void MainWindow::tidyFocusedField()
{
    QWidget *focused = focusWidget();
    if (auto *box = qobject_cast<DiameterBox *>(focused))
        box->tidy();
    else if (auto *field = qobject_cast<IntegerField *>(focused))
        field->tidy();
}

InputTexts MainWindow::inputTexts() const
{
    return {
        .originDiameter = m_originDiameter->currentText(),
        .originLength = m_originLength->text(),
        .myDiameter = m_myDiameter->currentText(),
        .perTurn = m_perTurn->text(),
        .availableLength = m_availableLength->text(),
        .backingDiameter = m_backingDiameter->currentText(),
    };
}

void MainWindow::play(const Account &account)
{
    QList<ResultField> written;
    for (const Step &step : account) {
        switch (step.kind) {
        case Step::Kind::Write:
            resultField(step.field)->showResult(step.text);
            written.append(step.field);
            break;
        case Step::Kind::Clear:
            resultField(step.field)->showResult(QString());
            break;
        case Step::Kind::Show:
            announceResults(std::exchange(written, {}));
            // Returns when the box is dismissed, with the fields written so
            // far showing behind it.
            MessageBoxes::show(m_presenter, messageKind(step.message), messageText(step.message));
            break;
        }
    }
    announceResults(written);
}

// Each result by the name a screen reader knows its field by, in one
// announcement: a second one would cut the first short.
void MainWindow::announceResults(const QList<ResultField> &written)
{
    if (written.isEmpty())
        return;
    QStringList results;
    for (const ResultField field : std::as_const(written)) {
        const QLineEdit *edit = resultField(field);
        results.append(edit->accessibleName() + u' ' + edit->text());
    }
    m_announcer->announce(results.join(QStringLiteral(". ")));
}

ResultEdit *MainWindow::resultField(ResultField field) const
{
    switch (field) {
    case ResultField::CapacityLength:
        return m_capacityLength;
    case ResultField::CapacityTurns:
        return m_capacityTurns;
    case ResultField::BackingLength:
        return m_backingLength;
    case ResultField::BackingTurns:
        return m_backingTurns;
    }
    Q_UNREACHABLE();
    return nullptr;
}

// The first box has the focus at start-up: caret at the end, nothing
// selected, so typing adds to the diameter instead of replacing it.
void MainWindow::focusFirstBox()
{
    m_originDiameter->setFocus();
    m_originDiameter->lineEdit()->deselect();
    m_originDiameter->lineEdit()->end(false);
}

void MainWindow::showInvalidInputBalloon(QWidget *field)
{
    // Made on first use: most sessions never need it.
    if (!m_balloon) {
        m_balloon = new InvalidInputBalloon(this);
        m_balloon->setObjectName(ObjectNames::balloon);
    }
    m_balloon->showFor(field);
    // The balloon never takes the focus, so a screen reader hears of it
    // only this way.
    m_announcer->announce(InvalidInputBalloon::kHeader + QStringLiteral(". ") + InvalidInputBalloon::kText);
}

void MainWindow::hideInvalidInputBalloon()
{
    if (m_balloon && m_balloon->isVisible())
        m_balloon->cancel();
}

void MainWindow::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The desktop's theme may change while the program runs.
    if (event->type() == QEvent::PaletteChange)
        followPalette();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    hideInvalidInputBalloon();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    hideInvalidInputBalloon();
}

void MainWindow::showHelp()
{
    if (!m_helpWindow) {
        m_helpWindow = new HelpWindow();
        m_helpWindow->move(helpWindowPosition(m_helpWindow->size()));
    }
    // An open help window is not moved, only shown, restored if minimised.
    bringWindowToFront(m_helpWindow);
}

// On the screen the main window is on. The help window, not shown yet,
// has no frame so far; the window manager will give it one like the main
// window's.
QPoint MainWindow::helpWindowPosition(const QSize &helpSize) const
{
    const QRect frame = frameGeometry();
    const QSize helpFrame = helpSize + (frame.size() - size());
    const QScreen *desktop = screen();
    if (!desktop)
        return HelpWindow::positionBeside(frame);
    return HelpWindow::openingPosition(frame, helpFrame, desktop->availableGeometry());
}

HelpWindow *MainWindow::helpWindow() const
{
    return m_helpWindow;
}

} // namespace szpulex::app
