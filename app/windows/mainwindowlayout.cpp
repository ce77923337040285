// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's controls at their fixed pixel boxes, with their
// texts, hints and fonts.

#include "app/windows/mainwindow.h"

#include "app/look/artwork.h"
#include "app/look/contrast.h"
#include "app/entry/diameterbox.h"
#include "app/entry/enterkey.h"
#include "app/look/fonts.h"
#include "app/windows/helpwindow.h"
#include "app/entry/integerfield.h"
#include "app/windows/linklabel.h"
#include "app/windows/links.h"
#include "app/windows/objectnames.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace szpulex::calc;

namespace szpulex::app {

namespace {

constexpr int kHintVisibleMs = 4500;

// Wine's Tahoma reserves less room above the baseline than the face it
// stands in for, so accents such as the one of "Ś" would be cut off at the
// top of a 16-pixel label. Bottom alignment puts the baseline where the
// layout expects it.
constexpr Qt::Alignment kLabelAlignment = Qt::AlignLeft | Qt::AlignBottom;

// A label's caption sits this far above its integer field.
constexpr int kFieldLabelGap = 3;
constexpr int kFieldLabelHeight = 16;

constexpr QSize kHelpGlyphSize(25, 25);
constexpr int kTextPx = Fonts::kTextPixelSize;
constexpr int kGroupCaptionPx = 15;
constexpr int kLengthResultPx = 17;
constexpr int kTurnsResultPx = 15;

template <typename Widget>
Widget *place(Widget *widget, ObjectNames::Name name, QRect box)
{
    widget->setObjectName(name);
    widget->setGeometry(box);
    return widget;
}

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    widget->setToolTipDuration(kHintVisibleMs);
}

QLabel *addLabel(QWidget *parent, ObjectNames::Name name, QRect box, const QString &text,
                 Qt::Alignment alignment = kLabelAlignment)
{
    auto *label = place(new QLabel(text, parent), name, box);
    label->setAlignment(alignment);
    return label;
}

// Drawn at the screen's own resolution, so the picture stays sharp at
// any pixel density.
void showArtwork(QLabel *picture, const QString &artwork)
{
    picture->setPixmap(artworkPixmap(artwork, picture->size(), picture->devicePixelRatioF()));
}

QLabel *addPicture(QWidget *parent, ObjectNames::Name name, QRect box, const QString &description)
{
    auto *picture = place(new QLabel(parent), name, box);
    picture->setAccessibleName(description);
    return picture;
}

// A picture with dark lines has a variant with light ones for a dark
// window.
QString artworkFor(const QWidget *window, const QString &artwork)
{
    return Contrast::isDark(window->palette().color(QPalette::Window)) ? artwork + QStringLiteral("-dark") : artwork;
}

// A result field shows the window through it, so its text takes the
// window's text colour, whatever colour the palette gives text on a field.
void showWindowThrough(QLineEdit *field)
{
    QPalette pal = field->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, field->parentWidget()->palette().color(QPalette::WindowText));
    field->setPalette(pal);
}

QGroupBox *addGroup(QWidget *parent, ObjectNames::Name name, QRect box, const QString &caption)
{
    auto *group = place(new QGroupBox(caption, parent), name, box);
    group->setFont(Fonts::tahoma(kGroupCaptionPx));
    return group;
}

// Children of a group box use the window's text size, not its caption's.
template <typename Widget>
Widget *inGroup(Widget *widget)
{
    widget->setFont(Fonts::tahoma(kTextPx));
    return widget;
}

QLabel *addGroupLabel(QWidget *parent, ObjectNames::Name name, QRect box, const QString &text,
                      Qt::Alignment alignment = kLabelAlignment)
{
    return inGroup(addLabel(parent, name, box, text, alignment));
}

// A diameter box named by the caption above it. Its edit part is what a
// screen reader announces when the box has the focus, and Qt gives that
// edit neither the box's caption nor its hint: on Linux it even names the
// box itself by its text and tells the caption only as a relation.
DiameterBox *addDiameterBox(QWidget *parent, QChar ds, ObjectNames::Name name, QRect box, QLabel *caption,
                            const QString &hint)
{
    auto *combo = inGroup(place(new DiameterBox(ds, parent), name, box));
    setHint(combo, hint);
    caption->setBuddy(combo);
    combo->lineEdit()->setAccessibleName(caption->text());
    combo->lineEdit()->setAccessibleDescription(hint);
    return combo;
}

IntegerField *addIntegerField(QWidget *parent, ObjectNames::Name name, QRect box, const QString &text,
                              const QString &caption, const QString &hint, int maxLength)
{
    auto *field = inGroup(place(new IntegerField(text, maxLength, parent), name, box));
    setHint(field, hint);
    field->attachLabel(caption, kFieldLabelGap, kFieldLabelHeight)
        ->setObjectName(QString(name) + ObjectNames::fieldCaptionSuffix);
    return field;
}

// Read-only, borderless, in the parent's colour and skipped by Tab, yet a
// click lets the user select and copy the result.
QLineEdit *addResultField(QWidget *parent, ObjectNames::Name name, QRect box, int pixelSize,
                          Qt::Alignment alignment, const QString &accessibleName)
{
    auto *field = place(new QLineEdit(parent), name, box);
    field->setAccessibleName(accessibleName);
    field->setFont(Fonts::tahoma(pixelSize, true));
    field->setReadOnly(true);
    field->setFrame(false);
    field->setFocusPolicy(Qt::ClickFocus);
    field->setAlignment(alignment | Qt::AlignVCenter);
    return field;
}

QPushButton *addButton(QWidget *parent, ObjectNames::Name name, QRect box, const QString &hint)
{
    auto *button = inGroup(place(new QPushButton(QStringLiteral("Oblicz"), parent), name, box));
    setHint(button, hint);
    pressWithEnter(button);
    return button;
}

LinkLabel *addLink(QWidget *parent, ObjectNames::Name name, QRect box, const QString &text, const QUrl &url,
                   QFont font)
{
    auto *link = place(new LinkLabel(text, url, parent), name, box);
    font.setUnderline(true);
    link->setFont(font);
    return link;
}

} // namespace

void MainWindow::createHeader()
{
    addLabel(this, ObjectNames::appName, {413, 8, 117, 31}, QStringLiteral("Szpulex"))
        ->setFont(Fonts::georgia(27, true));

    QLabel *description =
        addLabel(this, ObjectNames::description, {375, 45, 193, 53},
                 QStringLiteral("Program do przeliczania pojemności szpuli kołowrotków wędkarskich"), Qt::AlignCenter);
    description->setWordWrap(true);

    QLabel *writtenFor =
        addLabel(this, ObjectNames::writtenFor, {786, 96, 116, 16}, QStringLiteral("Napisany dla portalu"));
    // Wine's Tahoma sets this caption 117.2 px wide, a pixel more than the
    // box drawn for the original face; a tenth of a pixel less between the
    // letters makes it fit without a visible change.
    QFont writtenFont = writtenFor->font();
    writtenFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.1);
    writtenFor->setFont(writtenFont);

    m_portalLink = addLink(this, ObjectNames::portalLink, {785, 112, 119, 20}, QStringLiteral("Wobland"),
                           Links::kPortal, Fonts::georgia(17));
    m_portalLink->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    setHint(m_portalLink, Links::kPortalHint);

    showArtwork(addPicture(this, ObjectNames::spoolsPicture, {12, 8, 169, 131},
                           QStringLiteral("Szpule z żyłką wędkarską")),
                QStringLiteral("spools"));
    m_portalLogo =
        addPicture(this, ObjectNames::portalLogo, {761, 12, 167, 87}, QStringLiteral("Logo portalu Wobland"));

    m_version = addLabel(this, ObjectNames::version, {425, 120, 93, 16}, QStringLiteral("Wersja: "),
                         Qt::AlignHCenter | Qt::AlignBottom);

    m_helpButton = place(new QToolButton(this), ObjectNames::helpButton, {887, 134, 40, 40});
    m_helpButton->setAutoRaise(true);
    m_helpButton->setIconSize(kHelpGlyphSize);
    pressWithEnter(m_helpButton);
    m_helpButton->setShortcut(QKeySequence::HelpContents);
    setHint(m_helpButton, QStringLiteral("Przeczytaj instrukcję"));
    m_helpButton->setAccessibleName(QStringLiteral("Pomoc"));

    addLabel(this, ObjectNames::authorCaption, {432, 103, 36, 16}, QStringLiteral("Autor:"));
    m_authorLink = addLink(this, ObjectNames::authorLink, {473, 103, 35, 16}, QStringLiteral("Nodar"),
                           Links::kAuthor, Fonts::tahoma(kTextPx));
}

void MainWindow::followPalette()
{
    showArtwork(m_portalLogo, artworkFor(this, QStringLiteral("portal-logo")));
    m_helpButton->setIcon(artworkPixmap(artworkFor(this, QStringLiteral("help-glyph")), kHelpGlyphSize,
                                        m_helpButton->devicePixelRatioF()));
    for (QLineEdit *field : {m_capacityLength, m_capacityTurns, m_backingLength, m_backingTurns})
        showWindowThrough(field);
}

void MainWindow::createOriginPanel()
{
    QGroupBox *panel =
        addGroup(this, ObjectNames::originPanel, {12, 173, 252, 233}, QStringLiteral("Dane producenta"));
    addGroupLabel(panel, ObjectNames::capacityCaption, {13, 27, 98, 16}, QStringLiteral("Pojemność szpuli"));
    QLabel *diameterCaption =
        addGroupLabel(panel, ObjectNames::originDiameterCaption, {28, 48, 50, 16}, QStringLiteral("Średnica"));
    m_originDiameter = addDiameterBox(panel, m_ds, ObjectNames::originDiameter, {28, 67, 62, 24}, diameterCaption,
                                      QStringLiteral("Średnica żyłki podana na szpuli kołowrotka"));
    addGroupLabel(panel, ObjectNames::originDiameterUnit, {93, 70, 22, 16}, QStringLiteral("mm"));
    m_originLength = addIntegerField(panel, ObjectNames::originLength, {148, 67, 58, 24}, QStringLiteral("250"),
                                     QStringLiteral("Długość"),
                                     QStringLiteral("Długość żyłki podana na szpuli kołowrotka"), 4);
    addGroupLabel(panel, ObjectNames::originLengthUnit, {209, 70, 11, 16}, QStringLiteral("m"));
    m_perTurn = addIntegerField(panel, ObjectNames::perTurn, {28, 149, 58, 24}, QStringLiteral("85"),
                                QStringLiteral("Nawój (opcjonalnie)"),
                                QStringLiteral("Nawój, czyli długość żyłki nawijanej przy jednym obrocie korbki"), 3);
    addGroupLabel(panel, ObjectNames::perTurnUnit, {89, 152, 17, 16}, QStringLiteral("cm"));
}

void MainWindow::createMyLinePanel()
{
    QGroupBox *panel = addGroup(this, ObjectNames::myLinePanel, {270, 173, 216, 233}, QStringLiteral("Twoja żyłka"));
    QLabel *diameterCaption = addGroupLabel(panel, ObjectNames::myDiameterCaption, {28, 48, 139, 16},
                                            QStringLiteral("Średnica nawijanej żyłki"));
    m_myDiameter = addDiameterBox(panel, m_ds, ObjectNames::myDiameter, {28, 67, 62, 24}, diameterCaption,
                                  QStringLiteral("Średnica żyłki, którą zamierzasz nawinąć na kołowrotek"));
    addGroupLabel(panel, ObjectNames::myDiameterUnit, {93, 70, 22, 16}, QStringLiteral("mm"));
    addGroupLabel(panel, ObjectNames::capacityResultCaption, {29, 130, 39, 16}, QStringLiteral("Wynik:"),
                  Qt::AlignRight | Qt::AlignBottom);
    m_capacityLength = addResultField(panel, ObjectNames::capacityLength, {74, 127, 80, 23}, kLengthResultPx,
                                      Qt::AlignLeft, QStringLiteral("Wynik: długość żyłki"));
    m_capacityTurns = addResultField(panel, ObjectNames::capacityTurns, {48, 148, 147, 21}, kTurnsResultPx,
                                     Qt::AlignRight, QStringLiteral("Wynik: obroty korbką"));
    m_calculateCapacity = addButton(panel, ObjectNames::calculateCapacity, {70, 189, 75, 25},
                                    QStringLiteral("Oblicz długość żyłki o podanej średnicy."));
}

void MainWindow::createBackingPanel()
{
    QGroupBox *panel =
        addGroup(this, ObjectNames::backingPanel, {492, 173, 437, 233}, QStringLiteral("Podkład (opcjonalnie)"));
    m_availableLength = addIntegerField(panel, ObjectNames::availableLength, {28, 67, 58, 24}, QStringLiteral("150"),
                                        QStringLiteral("Dostępna długość żyłki nawijanej"),
                                        QStringLiteral("Długość żyłki głównej, którą możesz nawinąć"), 4);
    addGroupLabel(panel, ObjectNames::availableLengthUnit, {89, 70, 11, 16}, QStringLiteral("m"));
    QLabel *diameterCaption = addGroupLabel(panel, ObjectNames::backingDiameterCaption, {28, 130, 146, 16},
                                            QStringLiteral("Średnica żyłki na podkład"));
    m_backingDiameter = addDiameterBox(panel, m_ds, ObjectNames::backingDiameter, {28, 149, 62, 24},
                                       diameterCaption, QStringLiteral("Średnica żyłki na podkład"));
    addGroupLabel(panel, ObjectNames::backingDiameterUnit, {93, 152, 22, 16}, QStringLiteral("mm"));
    addGroupLabel(panel, ObjectNames::backingResultCaption, {236, 130, 39, 16}, QStringLiteral("Wynik:"),
                  Qt::AlignRight | Qt::AlignBottom);
    m_backingLength = addResultField(panel, ObjectNames::backingLength, {281, 127, 80, 23}, kLengthResultPx,
                                     Qt::AlignLeft, QStringLiteral("Wynik: długość podkładu"));
    m_backingTurns = addResultField(panel, ObjectNames::backingTurns, {281, 148, 147, 21}, kTurnsResultPx,
                                    Qt::AlignLeft, QStringLiteral("Wynik: obroty korbką dla podkładu"));
    m_calculateBacking =
        addButton(panel, ObjectNames::calculateBacking, {236, 189, 75, 25},
                  QStringLiteral("Oblicz długość żyłki o podanej średnicy\noraz ilość potrzebnego podkładu."));
}

void MainWindow::setTabOrder()
{
    // The links come last, after every field and button, left to right.
    QWidget *const chain[] = {m_originDiameter,  m_originLength,    m_perTurn,          m_myDiameter,
                              m_calculateCapacity, m_availableLength, m_backingDiameter, m_calculateBacking,
                              m_helpButton,      m_authorLink,      m_portalLink};
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

} // namespace szpulex::app
