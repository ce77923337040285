// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Where the tests expect each control of the two windows, with what it
// shows: the window table written out again, on purpose. The layout tests
// hold the running windows to it, so a box changed in the program fails
// them until this copy is changed too. The tests that run the program as
// a process of its own, and so cannot ask its widgets, find controls here.

#include "app/windows/objectnames.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <cstddef>
#include <span>
#include <string_view>

namespace szpulex::test::ExpectedLayout {

using Name = szpulex::app::ObjectNames::Name;

struct Control
{
    Name name;
    Name parent;
    QRect box; // in the parent's client area
    // What the control shows: a label's or a button's text, a panel's
    // caption, a field's first value; kPicture for a picture. An "&" marks
    // the letter of a caption's or a button's access key (Alt with that
    // letter), which the window shows underlined instead of the "&".
    QStringView text;
    // A caption the control does not show itself, with its mark: an
    // integer field's, in the label above it; the help button's, which its
    // glyph stands for.
    QStringView caption = {};
};

inline constexpr QStringView kPicture = u"(obraz)";

inline constexpr QSize kMainWindowSize(943, 419);
inline constexpr QSize kHelpWindowSize(392, 451);

// An integer field's caption ends this far above the field and is this
// high.
inline constexpr int kFieldCaptionGap = 3;
inline constexpr int kFieldCaptionHeight = 16;

inline constexpr QSize kHelpGlyphSize(25, 25);

namespace N = szpulex::app::ObjectNames;

inline constexpr Control kMainWindowControls[] = {
    {N::appName, N::mainWindow, {413, 8, 117, 31}, u"Szpulex"},
    {N::description,
     N::mainWindow,
     {375, 45, 193, 53},
     u"Program do przeliczania pojemności szpuli kołowrotków wędkarskich"},
    {N::portalLink, N::mainWindow, {785, 112, 119, 20}, u"Wobland"},
    {N::writtenFor, N::mainWindow, {786, 96, 116, 16}, u"Napisany dla portalu"},
    {N::spoolsPicture, N::mainWindow, {12, 8, 169, 131}, kPicture},
    {N::portalLogo, N::mainWindow, {761, 12, 167, 87}, kPicture},
    {N::version, N::mainWindow, {425, 120, 93, 16}, u"Wersja: 1.0.0"},
    {N::helpButton, N::mainWindow, {887, 134, 40, 40}, u"", u"&Pomoc"},
    {N::authorCaption, N::mainWindow, {432, 103, 36, 16}, u"Autor:"},
    {N::authorLink, N::mainWindow, {473, 103, 35, 16}, u"Nodar"},

    {N::originPanel, N::mainWindow, {12, 173, 252, 233}, u"Dane producenta"},
    {N::capacityCaption, N::originPanel, {13, 27, 98, 16}, u"Pojemność szpuli"},
    {N::originDiameterCaption, N::originPanel, {28, 48, 50, 16}, u"Ś&rednica"},
    {N::originDiameter, N::originPanel, {28, 67, 62, 24}, u"0,25"},
    {N::originDiameterUnit, N::originPanel, {93, 70, 22, 16}, u"mm"},
    {N::originLength, N::originPanel, {148, 67, 58, 24}, u"250", u"&Długość"},
    {N::originLengthUnit, N::originPanel, {209, 70, 11, 16}, u"m"},
    {N::perTurn, N::originPanel, {28, 149, 58, 24}, u"85", u"&Nawój (opcjonalnie)"},
    {N::perTurnUnit, N::originPanel, {89, 152, 17, 16}, u"cm"},

    {N::myLinePanel, N::mainWindow, {270, 173, 216, 233}, u"Twoja żyłka"},
    {N::myDiameterCaption, N::myLinePanel, {28, 48, 139, 16}, u"Średnica na&wijanej żyłki"},
    {N::myDiameter, N::myLinePanel, {28, 67, 62, 24}, u"0,22"},
    {N::myDiameterUnit, N::myLinePanel, {93, 70, 22, 16}, u"mm"},
    {N::capacityResultCaption, N::myLinePanel, {29, 130, 39, 16}, u"Wynik:"},
    {N::capacityLength, N::myLinePanel, {74, 127, 80, 23}, u""},
    {N::capacityTurns, N::myLinePanel, {48, 148, 147, 21}, u""},
    {N::calculateCapacity, N::myLinePanel, {70, 189, 75, 25}, u"&Oblicz"},

    {N::backingPanel, N::mainWindow, {492, 173, 437, 233}, u"Podkład (opcjonalnie)"},
    {N::availableLength, N::backingPanel, {28, 67, 58, 24}, u"150", u"Do&stępna długość żyłki nawijanej"},
    {N::availableLengthUnit, N::backingPanel, {89, 70, 11, 16}, u"m"},
    {N::backingDiameterCaption, N::backingPanel, {28, 130, 146, 16}, u"Średnica żyłki na pod&kład"},
    {N::backingDiameter, N::backingPanel, {28, 149, 62, 24}, u"0,25"},
    {N::backingDiameterUnit, N::backingPanel, {93, 152, 22, 16}, u"mm"},
    {N::backingResultCaption, N::backingPanel, {236, 130, 39, 16}, u"Wynik:"},
    {N::backingLength, N::backingPanel, {281, 127, 80, 23}, u""},
    {N::backingTurns, N::backingPanel, {281, 148, 147, 21}, u""},
    {N::calculateBacking, N::backingPanel, {236, 189, 75, 25}, u"O&blicz"},
};

inline constexpr Control kHelpWindowControls[] = {
    {N::manual, N::helpWindow, {0, 0, 392, 385}, u""},
    {N::closeHelp, N::helpWindow, {159, 408, 75, 25}, u"&Zamknij"},
};

constexpr const Control *find(Name name)
{
    const auto key = [](Name n) { return std::string_view(n.data(), std::size_t(n.size())); };
    using Controls = std::span<const Control>;
    for (const Controls controls : {Controls(kMainWindowControls), Controls(kHelpWindowControls)}) {
        for (const Control &control : controls) {
            if (key(control.name) == key(name))
                return &control;
        }
    }
    return nullptr;
}

inline const Control &control(Name name)
{
    const Control *found = find(name);
    if (!found)
        qFatal("The expected layout has no control named %s", name.data());
    return *found;
}

// The control's box in the client area of its window.
inline QRect boxInWindow(Name name)
{
    const Control &found = control(name);
    QRect box = found.box;
    for (const Control *parent = find(found.parent); parent; parent = find(parent->parent))
        box.translate(parent->box.topLeft());
    return box;
}

// A text as the user sees it: without the mark of its access key; "&&"
// stands for one "&".
inline QString withoutMark(QStringView text)
{
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        shown.append(text[i]);
    }
    return shown;
}

// Where an integer field's caption starts, in the field's parent.
inline QPoint captionPlace(Name field)
{
    const QRect box = control(field).box;
    return {box.x(), box.y() - kFieldCaptionGap - kFieldCaptionHeight};
}

} // namespace szpulex::test::ExpectedLayout
