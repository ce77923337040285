// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The window table's boxes and texts written out again, on purpose: one
// test holds the table to this copy, so that a box or a text changed in
// the program fails it until the copy is changed too. Every other test
// takes what it needs from the table itself.

#include "app/windows/objectnames.h"

#include <QRect>
#include <QSize>
#include <QStringView>

namespace szpulex::test::ExpectedLayout {

using Name = szpulex::app::ObjectNames::Name;

struct Control
{
    Name name;
    Name parent; // none for a window
    QRect box;   // in the parent's client area; a window's client area
    // A label's or a button's text, a panel's caption, a window's title, an
    // integer field's first value; the help button's stands for its
    // glyph. An "&" marks the letter of the access key.
    QStringView text = {};
    QStringView caption = {}; // an integer field's, in the label above it
};

// An integer field's caption ends this far above the field and is this
// high.
inline constexpr int kFieldCaptionGap = 3;
inline constexpr int kFieldCaptionHeight = 16;

inline constexpr QSize kHelpGlyphSize(25, 25);

// What the version label shows after its text.
inline constexpr QStringView kVersion = u"1.0.0";

namespace N = szpulex::app::ObjectNames;

// clang-format off
inline constexpr Control kControls[] = {
    {N::mainWindow, {}, {0, 0, 943, 419}, u"Szpulex - kalkulator"},
    {N::appName, N::mainWindow, {413, 8, 117, 31}, u"Szpulex"},
    {N::description, N::mainWindow, {375, 45, 193, 53}, u"Program do przeliczania pojemności szpuli kołowrotków wędkarskich"},
    {N::portalLink, N::mainWindow, {785, 112, 119, 20}, u"Wobland"},
    {N::writtenFor, N::mainWindow, {786, 96, 116, 16}, u"Napisany dla portalu"},
    {N::spoolsPicture, N::mainWindow, {12, 8, 169, 131}},
    {N::portalLogo, N::mainWindow, {761, 12, 167, 87}},
    {N::version, N::mainWindow, {425, 120, 93, 16}, u"Wersja: "},
    {N::helpButton, N::mainWindow, {887, 134, 40, 40}, u"&Pomoc"},
    {N::authorCaption, N::mainWindow, {432, 103, 36, 16}, u"Autor:"},
    {N::authorLink, N::mainWindow, {473, 103, 35, 16}, u"Nodar"},

    {N::originPanel, N::mainWindow, {12, 173, 252, 233}, u"Dane producenta"},
    {N::capacityCaption, N::originPanel, {13, 27, 98, 16}, u"Pojemność szpuli"},
    {N::originDiameterCaption, N::originPanel, {28, 48, 50, 16}, u"Ś&rednica"},
    {N::originDiameter, N::originPanel, {28, 67, 62, 24}},
    {N::originDiameterUnit, N::originPanel, {93, 70, 22, 16}, u"mm"},
    {N::originLength, N::originPanel, {148, 67, 58, 24}, u"250", u"&Długość"},
    {N::originLengthUnit, N::originPanel, {209, 70, 11, 16}, u"m"},
    {N::perTurn, N::originPanel, {28, 149, 58, 24}, u"85", u"&Nawój (opcjonalnie)"},
    {N::perTurnUnit, N::originPanel, {89, 152, 17, 16}, u"cm"},

    {N::myLinePanel, N::mainWindow, {270, 173, 216, 233}, u"Twoja żyłka"},
    {N::myDiameterCaption, N::myLinePanel, {28, 48, 139, 16}, u"Średnica na&wijanej żyłki"},
    {N::myDiameter, N::myLinePanel, {28, 67, 62, 24}},
    {N::myDiameterUnit, N::myLinePanel, {93, 70, 22, 16}, u"mm"},
    {N::capacityResultCaption, N::myLinePanel, {29, 130, 39, 16}, u"Wynik:"},
    {N::capacityLength, N::myLinePanel, {74, 127, 80, 23}},
    {N::capacityTurns, N::myLinePanel, {48, 148, 147, 21}},
    {N::calculateCapacity, N::myLinePanel, {70, 189, 75, 25}, u"&Oblicz"},

    {N::backingPanel, N::mainWindow, {492, 173, 437, 233}, u"Podkład (opcjonalnie)"},
    {N::availableLength, N::backingPanel, {28, 67, 58, 24}, u"150", u"Do&stępna długość żyłki nawijanej"},
    {N::availableLengthUnit, N::backingPanel, {89, 70, 11, 16}, u"m"},
    {N::backingDiameterCaption, N::backingPanel, {28, 130, 146, 16}, u"Średnica żyłki na pod&kład"},
    {N::backingDiameter, N::backingPanel, {28, 149, 62, 24}},
    {N::backingDiameterUnit, N::backingPanel, {93, 152, 22, 16}, u"mm"},
    {N::backingResultCaption, N::backingPanel, {236, 130, 39, 16}, u"Wynik:"},
    {N::backingLength, N::backingPanel, {281, 127, 80, 23}},
    {N::backingTurns, N::backingPanel, {281, 148, 147, 21}},
    {N::calculateBacking, N::backingPanel, {236, 189, 75, 25}, u"O&blicz"},

    {N::helpWindow, {}, {0, 0, 392, 451}, u"Pomoc"},
    {N::manual, N::helpWindow, {0, 0, 392, 385}},
    {N::closeHelp, N::helpWindow, {159, 408, 75, 25}, u"&Zamknij"},
};
// clang-format on

} // namespace szpulex::test::ExpectedLayout
