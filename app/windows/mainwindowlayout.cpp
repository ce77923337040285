// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's controls, built from their rows of the window table.

#include "app/windows/mainwindow.h"

#include "app/entry/diameterbox.h"
#include "app/entry/enterkey.h"
#include "app/entry/integerfield.h"
#include "app/look/artwork.h"
#include "app/look/contrast.h"
#include "app/windows/linklabel.h"
#include "app/windows/links.h"
#include "app/windows/objectnames.h"
#include "app/windows/placement.h"
#include "app/windows/resultedit.h"
#include "app/windows/windowtable.h"
#include "calc/engine.h"

#include <QAction>
#include <QClipboard>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace szpulex::calc;

namespace szpulex::app {

namespace {

using ObjectNames::Name;
using WindowTable::Control;

// Copies the results of the panel the focus is in.
const QString kCopyResults = QStringLiteral("Kopiuj wyniki");
constexpr QKeyCombination kCopyResultsKey(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_C);

// Between a panel's button and the panel's title in the button's name.
const QString kButtonOfPanel = QStringLiteral(" – ");

// The digits a length and the per-turn length take.
constexpr int kLengthDigits = 4;
constexpr int kPerTurnDigits = 3;

template <typename Widget>
Widget *place(Widget *widget, const Control &row)
{
    placeControl(widget, row);
    return widget;
}

QString textOf(Name name)
{
    return WindowTable::control(name).text.toString();
}

QLabel *addLabel(QWidget *parent, Name name)
{
    return place(new QLabel(textOf(name), parent), WindowTable::control(name));
}

// Drawn at the screen's own resolution, so the picture stays sharp at
// any pixel density.
void showArtwork(QLabel *picture, const QString &artwork)
{
    picture->setPixmap(artworkPixmap(artwork, picture->size(), picture->devicePixelRatioF()));
}

QLabel *addPicture(QWidget *parent, Name name)
{
    return place(new QLabel(parent), WindowTable::control(name));
}

// A picture with dark lines has a variant with light ones for a dark
// window.
QString artworkFor(const QWidget *window, const QString &artwork)
{
    return Contrast::isDark(window->palette().color(QPalette::Window)) ? artwork + QStringLiteral("-dark") : artwork;
}

QGroupBox *addGroup(QWidget *parent, Name name)
{
    return place(new QGroupBox(textOf(name), parent), WindowTable::control(name));
}

// A caption as the user reads it: without the "&" that marks its access
// key, "&&" standing for one "&".
QString withoutAccessKeyMark(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

// A diameter box named by the caption above it, whose access key takes
// the keyboard to it. Its edit part is what a screen reader announces when
// the box has the focus, and Qt gives that edit neither the box's caption
// nor its hint: on Linux it even names the box itself by its text and
// tells the caption only as a relation.
DiameterBox *addDiameterBox(QWidget *parent, QChar ds, Name name, QLabel *caption)
{
    auto *combo = place(new DiameterBox(ds, parent), WindowTable::control(name));
    caption->setBuddy(combo);
    combo->lineEdit()->setAccessibleName(withoutAccessKeyMark(caption->text()));
    combo->lineEdit()->setAccessibleDescription(combo->toolTip());
    return combo;
}

IntegerField *addIntegerField(QWidget *parent, Name name, int maxLength)
{
    const Control &row = WindowTable::control(name);
    auto *field = place(new IntegerField(row.text.toString(), maxLength, parent), row);
    field->attachLabel(row.caption.toString(), WindowTable::kFieldCaptionGap, WindowTable::kFieldCaptionHeight)
        ->setObjectName(QString(name) + ObjectNames::fieldCaptionSuffix);
    return field;
}

ResultEdit *addResultField(QWidget *parent, Name name)
{
    return place(new ResultEdit(parent), WindowTable::control(name));
}

// Both panels' buttons read "Oblicz": a screen reader tells them apart by
// the panel each one computes, named after the button's text.
QPushButton *addButton(QGroupBox *panel, Name name)
{
    auto *button = place(new QPushButton(textOf(name), panel), WindowTable::control(name));
    button->setAccessibleName(withoutAccessKeyMark(button->text()) + kButtonOfPanel + panel->title());
    pressWithEnter(button);
    return button;
}

// A link's hint ends with the address of its page.
LinkLabel *addLink(QWidget *parent, Name name, const QUrl &url)
{
    auto *link = place(new LinkLabel(textOf(name), url, parent), WindowTable::control(name));
    if (!link->toolTip().isEmpty())
        link->setToolTip(link->toolTip() + u'\n' + url.toString());
    return link;
}

} // namespace

void MainWindow::createHeader()
{
    addLabel(this, ObjectNames::appName);
    addLabel(this, ObjectNames::description)->setWordWrap(true);
    addLabel(this, ObjectNames::writtenFor);
    m_portalLink = addLink(this, ObjectNames::portalLink, Links::kPortal);
    showArtwork(addPicture(this, ObjectNames::spoolsPicture), QStringLiteral("spools"));
    m_portalLogo = addPicture(this, ObjectNames::portalLogo);
    m_version = addLabel(this, ObjectNames::version);

    m_helpButton = place(new QToolButton(this), WindowTable::control(ObjectNames::helpButton));
    m_helpButton->setAutoRaise(true);
    m_helpButton->setIconSize(WindowTable::kHelpGlyphSize);
    // The glyph alone shows; the text gives the button its name and its
    // access key, which is its shortcut, the key screen readers tell.
    m_helpButton->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_helpButton->setText(textOf(ObjectNames::helpButton));
    pressWithEnter(m_helpButton);

    addLabel(this, ObjectNames::authorCaption);
    m_authorLink = addLink(this, ObjectNames::authorLink, Links::kAuthor);
}

void MainWindow::followPalette()
{
    showArtwork(m_portalLogo, artworkFor(this, QStringLiteral("portal-logo")));
    m_helpButton->setIcon(artworkPixmap(artworkFor(this, QStringLiteral("help-glyph")), WindowTable::kHelpGlyphSize,
                                        m_helpButton->devicePixelRatioF()));
    for (ResultEdit *field : {m_capacityLength, m_capacityTurns, m_backingLength, m_backingTurns})
        field->followWindow();
}

void MainWindow::createOriginPanel()
{
    QGroupBox *panel = addGroup(this, ObjectNames::originPanel);
    addLabel(panel, ObjectNames::capacityCaption);
    QLabel *diameterCaption = addLabel(panel, ObjectNames::originDiameterCaption);
    m_originDiameter = addDiameterBox(panel, m_ds, ObjectNames::originDiameter, diameterCaption);
    addLabel(panel, ObjectNames::originDiameterUnit);
    m_originLength = addIntegerField(panel, ObjectNames::originLength, kLengthDigits);
    addLabel(panel, ObjectNames::originLengthUnit);
    m_perTurn = addIntegerField(panel, ObjectNames::perTurn, kPerTurnDigits);
    addLabel(panel, ObjectNames::perTurnUnit);
}

void MainWindow::createMyLinePanel()
{
    QGroupBox *panel = addGroup(this, ObjectNames::myLinePanel);
    QLabel *diameterCaption = addLabel(panel, ObjectNames::myDiameterCaption);
    m_myDiameter = addDiameterBox(panel, m_ds, ObjectNames::myDiameter, diameterCaption);
    addLabel(panel, ObjectNames::myDiameterUnit);
    addLabel(panel, ObjectNames::capacityResultCaption);
    m_capacityLength = addResultField(panel, ObjectNames::capacityLength);
    m_capacityTurns = addResultField(panel, ObjectNames::capacityTurns);
    m_calculateCapacity = addButton(panel, ObjectNames::calculateCapacity);
    addCopyResults(panel, {m_capacityLength, m_capacityTurns});
}

void MainWindow::createBackingPanel()
{
    QGroupBox *panel = addGroup(this, ObjectNames::backingPanel);
    m_availableLength = addIntegerField(panel, ObjectNames::availableLength, kLengthDigits);
    addLabel(panel, ObjectNames::availableLengthUnit);
    QLabel *diameterCaption = addLabel(panel, ObjectNames::backingDiameterCaption);
    m_backingDiameter = addDiameterBox(panel, m_ds, ObjectNames::backingDiameter, diameterCaption);
    addLabel(panel, ObjectNames::backingDiameterUnit);
    addLabel(panel, ObjectNames::backingResultCaption);
    m_backingLength = addResultField(panel, ObjectNames::backingLength);
    m_backingTurns = addResultField(panel, ObjectNames::backingTurns);
    m_calculateBacking = addButton(panel, ObjectNames::calculateBacking);
    addCopyResults(panel, {m_backingLength, m_backingTurns});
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

} // namespace szpulex::app
