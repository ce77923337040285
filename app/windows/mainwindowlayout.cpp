// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's controls, built from their rows of the window table,
// and what the window adds to them.

#include "app/windows/mainwindow.h"

#include "app/entry/diameterbox.h"
#include "app/entry/integerfield.h"
#include "app/look/artwork.h"
#include "app/look/contrast.h"
#include "app/windows/linklabel.h"
#include "app/windows/links.h"
#include "app/windows/objectnames.h"
#include "app/windows/programversion.h"
#include "app/windows/resultedit.h"
#include "app/windows/windowbuilder.h"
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

} // namespace

void MainWindow::createControls()
{
    buildControls(this, m_ds);
    showArtwork(builtControl<QLabel>(this, N::spoolsPicture), QStringLiteral("spools"));
    m_portalLogo = builtControl<QLabel>(this, N::portalLogo);
    m_version = builtControl<QLabel>(this, N::version);
    m_version->setText(m_version->text() + programVersion());
    m_helpButton = builtControl<QToolButton>(this, N::helpButton);
    m_authorLink = builtControl<LinkLabel>(this, N::authorLink);
    linkTo(m_authorLink, Links::kAuthor);
    m_portalLink = builtControl<LinkLabel>(this, N::portalLink);
    linkTo(m_portalLink, Links::kPortal);

    m_originDiameter = builtControl<DiameterBox>(this, N::originDiameter);
    m_originLength = builtControl<IntegerField>(this, N::originLength);
    m_perTurn = builtControl<IntegerField>(this, N::perTurn);

    m_myDiameter = builtControl<DiameterBox>(this, N::myDiameter);
    m_capacityLength = builtControl<ResultEdit>(this, N::capacityLength);
    m_capacityTurns = builtControl<ResultEdit>(this, N::capacityTurns);
    m_calculateCapacity = builtControl<QPushButton>(this, N::calculateCapacity);
    addCopyResults(builtControl<QGroupBox>(this, N::myLinePanel), {m_capacityLength, m_capacityTurns});

    m_availableLength = builtControl<IntegerField>(this, N::availableLength);
    m_backingDiameter = builtControl<DiameterBox>(this, N::backingDiameter);
    m_backingLength = builtControl<ResultEdit>(this, N::backingLength);
    m_backingTurns = builtControl<ResultEdit>(this, N::backingTurns);
    m_calculateBacking = builtControl<QPushButton>(this, N::calculateBacking);
    addCopyResults(builtControl<QGroupBox>(this, N::backingPanel), {m_backingLength, m_backingTurns});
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

} // namespace szpulex::app
