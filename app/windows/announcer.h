// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QWidget>

namespace szpulex::app {

// Tells a screen reader something that happened away from the focus, such
// as a result written to a field the user is not in.
//
// It is an invisible notification: each text becomes its name, and it
// appears anew. Screen readers speak a notification that appears, wherever
// the focus is (Orca does so in Qt programs), whereas they keep quiet about
// a changed text or name outside the focus. Qt's bridge to them (AT-SPI)
// drops the alert and announcement events meant for this.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent);

    // A text that follows interrupts this one.
    void announce(const QString &text);
};

} // namespace szpulex::app
