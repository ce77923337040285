// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window table: every control of the main window and of the help
// window, by object name, with its kind, the control it sits in, its box
// in that control's client area, what it shows and starts with, its hint
// and its font. The windows are built from it, and the start-up
// benchmark's yardstick places its bare widgets by it, so it holds plain
// data only.

#include "app/look/fonts.h"
#include "app/windows/objectnames.h"

#include <QRect>
#include <QStringView>
#include <Qt>
#include <QtGlobal>

#include <cstddef>
#include <string_view>

namespace szpulex::app::WindowTable {

using ObjectNames::Name;

enum class Kind {
    Window, // a top-level window: its box's size is its client size, its text its title
    Label,
    Picture,      // a label that shows a picture instead of a text
    Link,         // a label that opens a web page
    ToolButton,   // a flat button that shows a glyph
    Group,        // a framed panel: its text is its caption
    DiameterBox,  // an editable list of diameters
    IntegerField, // its text is the value it starts with, its caption the label above it
    ResultField,  // a read-only field a result is written to
    Button,
    TextView, // a read-only text with a scroll bar
};

// Inherited: the font of the control it sits in.
enum class Face { Inherited, Tahoma, Georgia };

struct Font
{
    Face face = Face::Inherited;
    int pixelSize = 0;
    bool bold = false;
    bool underline = false;
    qreal letterSpacing = 0; // pixels added between letters
};

struct Control
{
    Name name;
    Kind kind = Kind::Label;
    Name parent = {}; // none for a window
    QRect box = {};
    // An "&" marks the letter of a caption's or a button's access key
    // (Alt with that letter); the window shows it underlined instead.
    QStringView text = {};
    QStringView caption = {};        // an integer field's
    QStringView accessibleName = {}; // where the text does not say what the control is
    QStringView hint = {};
    Font font = {};
    Qt::Alignment alignment = {}; // none: the control's own
    bool wordWrap = false;        // a label's text breaks into the lines its box holds
    Name buddy = {};              // a caption's: the control its access key takes the keyboard to
    int maxLength = 0;            // an integer field's: the digits it takes
    int currentIndex = -1;        // a diameter box's: the item selected at start-up
};

// The standard diameters that the diameter boxes list, in hundredths of a
// millimetre: each item reads "0", the decimal separator, then the code.
inline constexpr QStringView kDiameterCodes[] = {u"14", u"16", u"18", u"20", u"22", u"25",
                                                 u"28", u"30", u"32", u"35", u"38"};

// An integer field's caption sits this far above the field, this high
// and as wide as its text.
inline constexpr int kFieldCaptionGap = 3;
inline constexpr int kFieldCaptionHeight = 16;

// The glyph on the help button.
inline constexpr QSize kHelpGlyphSize(25, 25);

inline constexpr Font kText{Face::Tahoma, Fonts::kTextPixelSize};
inline constexpr Font kGroupCaption{Face::Tahoma, 15};
inline constexpr Font kLengthResult{Face::Tahoma, 17, true};
inline constexpr Font kTurnsResult{Face::Tahoma, 15, true};

// Wine's Tahoma reserves less room above the baseline than the face it
// stands in for, so accents such as the one of "Ś" would be cut off at the
// top of a 16-pixel label. Bottom alignment puts the baseline where the
// layout expects it.
inline constexpr Qt::Alignment kLabel = Qt::AlignLeft | Qt::AlignBottom;
inline constexpr Qt::Alignment kLabelRight = Qt::AlignRight | Qt::AlignBottom;
inline constexpr Qt::Alignment kLabelCentre = Qt::AlignHCenter | Qt::AlignBottom;
inline constexpr Qt::Alignment kResultLeft = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kResultRight = Qt::AlignRight | Qt::AlignVCenter;

namespace N = ObjectNames;

// A control's parent comes before it.
// clang-format off
inline constexpr Control kControls[] = {
    {.name = N::mainWindow, .kind = Kind::Window, .box = {0, 0, 943, 419}, .text = u"Szpulex - kalkulator",
     .font = kText},

    // The header.
    {.name = N::appName, .kind = Kind::Label, .parent = N::mainWindow, .box = {413, 8, 117, 31},
     .text = u"Szpulex", .font = {Face::Georgia, 27, true}, .alignment = kLabel},
    {.name = N::description, .kind = Kind::Label, .parent = N::mainWindow, .box = {375, 45, 193, 53},
     .text = u"Program do przeliczania pojemności szpuli kołowrotków wędkarskich", .alignment = Qt::AlignCenter,
     .wordWrap = true},
    // Wine's Tahoma sets this caption 117.2 px wide, a pixel more than the
    // box drawn for the original face; a tenth of a pixel less between the
    // letters makes it fit without a visible change.
    {.name = N::writtenFor, .kind = Kind::Label, .parent = N::mainWindow, .box = {786, 96, 116, 16},
     .text = u"Napisany dla portalu", .font = {.letterSpacing = -0.1}, .alignment = kLabel},
    // The hint's second line is the page's address.
    {.name = N::portalLink, .kind = Kind::Link, .parent = N::mainWindow, .box = {785, 112, 119, 20},
     .text = u"Wobland", .hint = u"Postępowy portal wędkarski Wobland", .font = {Face::Georgia, 17, false, true},
     .alignment = kLabelCentre},
    {.name = N::spoolsPicture, .kind = Kind::Picture, .parent = N::mainWindow, .box = {12, 8, 169, 131},
     .accessibleName = u"Szpule z żyłką wędkarską"},
    {.name = N::portalLogo, .kind = Kind::Picture, .parent = N::mainWindow, .box = {761, 12, 167, 87},
     .accessibleName = u"Logo portalu Wobland"},
    // The program's version follows the text.
    {.name = N::version, .kind = Kind::Label, .parent = N::mainWindow, .box = {425, 120, 93, 16},
     .text = u"Wersja: ", .alignment = kLabelCentre},
    // It shows its glyph alone; its text gives it its name for screen
    // readers and its access key.
    {.name = N::helpButton, .kind = Kind::ToolButton, .parent = N::mainWindow, .box = {887, 134, 40, 40},
     .text = u"&Pomoc", .hint = u"Przeczytaj instrukcję"},
    {.name = N::authorCaption, .kind = Kind::Label, .parent = N::mainWindow, .box = {432, 103, 36, 16},
     .text = u"Autor:", .alignment = kLabel},
    {.name = N::authorLink, .kind = Kind::Link, .parent = N::mainWindow, .box = {473, 103, 35, 16},
     .text = u"Nodar", .font = {Face::Tahoma, Fonts::kTextPixelSize, false, true}},

    // "Dane producenta": the manufacturer's data.
    {.name = N::originPanel, .kind = Kind::Group, .parent = N::mainWindow, .box = {12, 173, 252, 233},
     .text = u"Dane producenta", .font = kGroupCaption},
    {.name = N::capacityCaption, .kind = Kind::Label, .parent = N::originPanel, .box = {13, 27, 98, 16},
     .text = u"Pojemność szpuli", .font = kText, .alignment = kLabel},
    {.name = N::originDiameterCaption, .kind = Kind::Label, .parent = N::originPanel, .box = {28, 48, 50, 16},
     .text = u"Ś&rednica", .font = kText, .alignment = kLabel, .buddy = N::originDiameter},
    {.name = N::originDiameter, .kind = Kind::DiameterBox, .parent = N::originPanel, .box = {28, 67, 62, 24},
     .hint = u"Średnica żyłki podana na szpuli kołowrotka", .font = kText, .currentIndex = 5 /* 0,25 */},
    {.name = N::originDiameterUnit, .kind = Kind::Label, .parent = N::originPanel, .box = {93, 70, 22, 16},
     .text = u"mm", .font = kText, .alignment = kLabel},
    {.name = N::originLength, .kind = Kind::IntegerField, .parent = N::originPanel, .box = {148, 67, 58, 24},
     .text = u"250", .caption = u"&Długość", .hint = u"Długość żyłki podana na szpuli kołowrotka", .font = kText,
     .maxLength = 4},
    {.name = N::originLengthUnit, .kind = Kind::Label, .parent = N::originPanel, .box = {209, 70, 11, 16},
     .text = u"m", .font = kText, .alignment = kLabel},
    {.name = N::perTurn, .kind = Kind::IntegerField, .parent = N::originPanel, .box = {28, 149, 58, 24},
     .text = u"85", .caption = u"&Nawój (opcjonalnie)",
     .hint = u"Nawój, czyli długość żyłki nawijanej przy jednym obrocie korbki", .font = kText, .maxLength = 3},
    {.name = N::perTurnUnit, .kind = Kind::Label, .parent = N::originPanel, .box = {89, 152, 17, 16},
     .text = u"cm", .font = kText, .alignment = kLabel},

    // "Twoja żyłka": the user's line and the capacity.
    {.name = N::myLinePanel, .kind = Kind::Group, .parent = N::mainWindow, .box = {270, 173, 216, 233},
     .text = u"Twoja żyłka", .font = kGroupCaption},
    {.name = N::myDiameterCaption, .kind = Kind::Label, .parent = N::myLinePanel, .box = {28, 48, 139, 16},
     .text = u"Średnica na&wijanej żyłki", .font = kText, .alignment = kLabel, .buddy = N::myDiameter},
    {.name = N::myDiameter, .kind = Kind::DiameterBox, .parent = N::myLinePanel, .box = {28, 67, 62, 24},
     .hint = u"Średnica żyłki, którą zamierzasz nawinąć na kołowrotek", .font = kText, .currentIndex = 4 /* 0,22 */},
    {.name = N::myDiameterUnit, .kind = Kind::Label, .parent = N::myLinePanel, .box = {93, 70, 22, 16},
     .text = u"mm", .font = kText, .alignment = kLabel},
    {.name = N::capacityResultCaption, .kind = Kind::Label, .parent = N::myLinePanel, .box = {29, 130, 39, 16},
     .text = u"Wynik:", .font = kText, .alignment = kLabelRight},
    {.name = N::capacityLength, .kind = Kind::ResultField, .parent = N::myLinePanel, .box = {74, 127, 80, 23},
     .accessibleName = u"Wynik: długość żyłki", .font = kLengthResult, .alignment = kResultLeft},
    {.name = N::capacityTurns, .kind = Kind::ResultField, .parent = N::myLinePanel, .box = {48, 148, 147, 21},
     .accessibleName = u"Wynik: obroty korbką", .font = kTurnsResult, .alignment = kResultRight},
    {.name = N::calculateCapacity, .kind = Kind::Button, .parent = N::myLinePanel, .box = {70, 189, 75, 25},
     .text = u"&Oblicz", .hint = u"Oblicz długość żyłki o podanej średnicy.", .font = kText},

    // "Podkład (opcjonalnie)": the backing.
    {.name = N::backingPanel, .kind = Kind::Group, .parent = N::mainWindow, .box = {492, 173, 437, 233},
     .text = u"Podkład (opcjonalnie)", .font = kGroupCaption},
    {.name = N::availableLength, .kind = Kind::IntegerField, .parent = N::backingPanel, .box = {28, 67, 58, 24},
     .text = u"150", .caption = u"Do&stępna długość żyłki nawijanej",
     .hint = u"Długość żyłki głównej, którą możesz nawinąć", .font = kText, .maxLength = 4},
    {.name = N::availableLengthUnit, .kind = Kind::Label, .parent = N::backingPanel, .box = {89, 70, 11, 16},
     .text = u"m", .font = kText, .alignment = kLabel},
    {.name = N::backingDiameterCaption, .kind = Kind::Label, .parent = N::backingPanel, .box = {28, 130, 146, 16},
     .text = u"Średnica żyłki na pod&kład", .font = kText, .alignment = kLabel, .buddy = N::backingDiameter},
    {.name = N::backingDiameter, .kind = Kind::DiameterBox, .parent = N::backingPanel, .box = {28, 149, 62, 24},
     .hint = u"Średnica żyłki na podkład", .font = kText, .currentIndex = 5 /* 0,25 */},
    {.name = N::backingDiameterUnit, .kind = Kind::Label, .parent = N::backingPanel, .box = {93, 152, 22, 16},
     .text = u"mm", .font = kText, .alignment = kLabel},
    {.name = N::backingResultCaption, .kind = Kind::Label, .parent = N::backingPanel, .box = {236, 130, 39, 16},
     .text = u"Wynik:", .font = kText, .alignment = kLabelRight},
    {.name = N::backingLength, .kind = Kind::ResultField, .parent = N::backingPanel, .box = {281, 127, 80, 23},
     .accessibleName = u"Wynik: długość podkładu", .font = kLengthResult, .alignment = kResultLeft},
    {.name = N::backingTurns, .kind = Kind::ResultField, .parent = N::backingPanel, .box = {281, 148, 147, 21},
     .accessibleName = u"Wynik: obroty korbką dla podkładu", .font = kTurnsResult, .alignment = kResultLeft},
    {.name = N::calculateBacking, .kind = Kind::Button, .parent = N::backingPanel, .box = {236, 189, 75, 25},
     .text = u"O&blicz", .hint = u"Oblicz długość żyłki o podanej średnicy\noraz ilość potrzebnego podkładu.",
     .font = kText},

    // The help window.
    {.name = N::helpWindow, .kind = Kind::Window, .box = {0, 0, 392, 451}, .text = u"Pomoc", .font = kText},
    {.name = N::manual, .kind = Kind::TextView, .parent = N::helpWindow, .box = {0, 0, 392, 385},
     .accessibleName = u"Instrukcja obsługi"},
    {.name = N::closeHelp, .kind = Kind::Button, .parent = N::helpWindow, .box = {159, 408, 75, 25},
     .text = u"&Zamknij"},
};
// clang-format on

constexpr bool sameName(Name a, Name b)
{
    return std::string_view(a.data(), std::size_t(a.size())) == std::string_view(b.data(), std::size_t(b.size()));
}

inline constexpr std::size_t kNoRow = std::size(kControls);

// The index of a control's row, or kNoRow if the table has none of that
// name. Indices, not pointers, so that the table's check below stays a
// constant expression in builds with run-time checks of pointers.
constexpr std::size_t rowOf(Name name)
{
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        if (sameName(kControls[i].name, name))
            return i;
    }
    return kNoRow;
}

// The row of a control the windows are built with; a name without a row
// is a mistake in the program, which stops it.
inline const Control &control(Name name)
{
    const std::size_t row = rowOf(name);
    if (row == kNoRow)
        qFatal("The window table has no control named %s", name.data());
    return kControls[row];
}

constexpr bool fitsIn(const QRect &box, const QSize &area)
{
    return box.left() >= 0 && box.top() >= 0 && box.right() < area.width() && box.bottom() < area.height();
}

// Each name once; each control, an integer field's caption too, inside
// the client area of the control it sits in, which comes before it; a
// caption's buddy in the table; a diameter box selecting one of the
// standard diameters, and an integer field starting with no more digits
// than it takes.
constexpr bool wellFormed()
{
    for (std::size_t i = 0; i < std::size(kControls); ++i) {
        const Control &control = kControls[i];
        for (std::size_t j = 0; j < i; ++j) {
            if (sameName(kControls[j].name, control.name))
                return false;
        }
        if (control.kind == Kind::Window) {
            if (!control.parent.isEmpty() || control.box.topLeft() != QPoint(0, 0))
                return false;
            continue;
        }
        const std::size_t parent = rowOf(control.parent);
        if (parent >= i || !fitsIn(control.box, kControls[parent].box.size()))
            return false;
        if (control.kind == Kind::IntegerField
            && (control.box.top() < kFieldCaptionGap + kFieldCaptionHeight || control.text.size() > control.maxLength))
            return false;
        if (control.kind == Kind::DiameterBox && std::size_t(control.currentIndex) >= std::size(kDiameterCodes))
            return false;
        if (!control.buddy.isEmpty() && rowOf(control.buddy) == kNoRow)
            return false;
    }
    return true;
}
static_assert(wellFormed());

} // namespace szpulex::app::WindowTable
