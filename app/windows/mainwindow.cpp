// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/mainwindow.h"

#include "app/entry/diameterbox.h"
#include "app/entry/integerfield.h"
#include "app/entry/invalidinputballoon.h"
#include "app/look/accessiblekind.h"
#include "app/look/artwork.h"
#include "app/look/contrast.h"
#include "app/windows/announcer.h"
#include "app/windows/fixedsizewindow.h"
#include "app/windows/helpwindow.h"
#include "app/windows/linklabel.h"
#include "app/windows/links.h"
#include "app/windows/objectnames.h"
#include "app/windows/placement.h"
#include "app/windows/programversion.h"
#include "app/windows/resultedit.h"
#include "app/windows/windowbuilder.h"
#include "app/windows/windowfront.h"
#include "app/windows/windowtable.h"
#include "calc/engine.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QToolButton>

#include <algorithm>
#include <utility>

using namespace szpulex::calc;

namespace szpulex::app {

namespace {

namespace N = ObjectNames;

// Copies the results of the panel the focus is in.
const QString kCopyResults = QStringLiteral("Kopiuj wyniki");
constexpr QKeyCombination kCopyResultsKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C);

// Drawn at the screen's own resolution, so the picture stays sharp at
// any pixel density.
void showArtwork(QLabel *picture, const QString &artwork)
{
    picture->setPixmap(artworkPixmap(artwork, picture->size(), picture->devicePixelRatioF()));
}

// A picture with dark lines has a variant with light ones for a dark
// window.
QString artworkFor(const QWidget *window, const QString &artwork)
{
    return Contrast::isDark(window->palette().color(QPalette::Window)) ? artwork + QStringLiteral("-dark") : artwork;
}

// A link's hint ends with the address of its page.
void linkTo(LinkLabel *link, const QUrl &url)
{
    link->setUrl(url);
    if (!link->toolTip().isEmpty())
        link->setToolTip(link->toolTip() + u'\n' + url.toString());
}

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
    createControls(decimalSeparator);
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

void MainWindow::createControls(QChar decimalSeparator)
{
    const WindowControls controls(this, decimalSeparator);
    showArtwork(controls.get<QLabel>(N::spoolsPicture), QStringLiteral("spools"));
    m_portalLogo = controls.get<QLabel>(N::portalLogo);
    auto *version = controls.get<QLabel>(N::version);
    version->setText(version->text() + programVersion());
    m_helpButton = controls.get<QToolButton>(N::helpButton);
    m_authorLink = controls.get<LinkLabel>(N::authorLink);
    linkTo(m_authorLink, Links::kAuthor);
    m_portalLink = controls.get<LinkLabel>(N::portalLink);
    linkTo(m_portalLink, Links::kPortal);

    m_originDiameter = controls.get<DiameterBox>(N::originDiameter);
    m_originLength = controls.get<IntegerField>(N::originLength);
    m_perTurn = controls.get<IntegerField>(N::perTurn);

    m_myDiameter = controls.get<DiameterBox>(N::myDiameter);
    m_capacityLength = controls.get<ResultEdit>(N::capacityLength);
    m_capacityTurns = controls.get<ResultEdit>(N::capacityTurns);
    m_calculateCapacity = controls.get<QPushButton>(N::calculateCapacity);
    addCopyResults(controls.get<QGroupBox>(N::myLinePanel), {m_capacityLength, m_capacityTurns});

    m_availableLength = controls.get<IntegerField>(N::availableLength);
    m_backingDiameter = controls.get<DiameterBox>(N::backingDiameter);
    m_backingLength = controls.get<ResultEdit>(N::backingLength);
    m_backingTurns = controls.get<ResultEdit>(N::backingTurns);
    m_calculateBacking = controls.get<QPushButton>(N::calculateBacking);
    addCopyResults(controls.get<QGroupBox>(N::backingPanel), {m_backingLength, m_backingTurns});
}

void MainWindow::followPalette()
{
    showArtwork(m_portalLogo, artworkFor(this, QStringLiteral("portal-logo")));
    m_helpButton->setIcon(artworkPixmap(artworkFor(this, QStringLiteral("help-glyph")), WindowTable::kHelpGlyphSize,
                                        m_helpButton->devicePixelRatioF()));
    for (ResultEdit *field : {m_capacityLength, m_capacityTurns, m_backingLength, m_backingTurns})
        field->followWindow();
}

// The result fields are not on the Tab key's way, so the keyboard copies a
// panel's results whole: with Ctrl+Shift+C from any of its controls, or
// from its context menu, which the Menu key opens on its button. The copy
// holds the numbers as shown, without their units, separated by a tab: a
// spreadsheet takes them as numbers in cells side by side, and a lone
// length goes as it is into a calculator or a field. A result field's own
// menu offers the same command, where the mouse looks for it.
void MainWindow::addCopyResults(QGroupBox *panel, const QList<QLineEdit *> &results)
{
    auto *copy = new QAction(kCopyResults, panel);
    copy->setShortcut(kCopyResultsKey);
    copy->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy->setEnabled(false);
    panel->addAction(copy);
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
    for (QLineEdit *field : results)
        field->addAction(copy);

    connect(copy, &QAction::triggered, this, [results] {
        QStringList numbers;
        for (const QLineEdit *field : results) {
            if (!field->text().isEmpty())
                numbers.append(resultNumber(field->text()));
        }
        QGuiApplication::clipboard()->setText(numbers.join(u'\t'));
    });
    // Nothing to copy before the first result.
    for (QLineEdit *field : results) {
        connect(field, &QLineEdit::textChanged, copy, [copy, results] {
            copy->setEnabled(std::any_of(results.cbegin(), results.cend(),
                                         [](const QLineEdit *result) { return !result->text().isEmpty(); }));
        });
    }
}

void MainWindow::setTabOrder()
{
    // The links come last, after every field and button, left to right.
    QWidget *const chain[] = {m_originDiameter,    m_originLength,    m_perTurn,         m_myDiameter,
                              m_calculateCapacity, m_availableLength, m_backingDiameter, m_calculateBacking,
                              m_helpButton,        m_authorLink,      m_portalLink};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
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
