// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusPendingCall>
#include <QString>

#include <chrono>
#include <optional>

namespace szpulex::app {

// Whether the desktop's accessibility bus answers, asked before Qt's
// AT-SPI bridge asks for it.
//
// Qt makes its bridge with the first widget, and the bridge looks for the
// accessibility bus, without a bound on any wait:
// - at AT_SPI_BUS_ADDRESS when that is set, and nowhere else;
// - from org.a11y.Bus, at-spi's launcher on the session bus, when it runs:
//   the bridge asks for its org.a11y.Status properties ScreenReaderEnabled
//   and IsEnabled, each question waiting 25 s for an answer, and when one
//   is true (or QT_LINUX_ACCESSIBILITY_ALWAYS_ON is set) for the bus's
//   address with GetAddress;
// - on X11, at the address in the root window's AT_SPI_BUS property,
//   which any X client may set.
// It connects to the bus on Qt's one D-Bus thread while the program waits,
// and libdbus waits for ever for a bus that takes the connection and never
// answers: a stopped bus daemon, a socket that nobody reads. The program
// then never shows its window, and keeps the single copy's place on the
// session bus without answering, so every later start waits for it too.
//
// So the start asks first, waiting for each answer no longer than for the
// session bus's: the launcher for the bus's address, and each bus named
// whether it answers the start of a connection. Where one would keep the
// bridge waiting, the bridge is made before the window, turned off, and
// the program says why. Where all answer, the bridge is left to do as it
// always does: Qt 6.4's bridge cannot be handed an address that answers
// instead (given one in AT_SPI_BUS_ADDRESS, it connects but announces
// itself before anything listens, and never publishes the window).
class AccessibilityBusCheck
{
public:
    // Asks the first questions, while the start goes on; each answer is
    // waited for at most `patience`.
    explicit AccessibilityBusCheck(std::chrono::milliseconds patience);

    // Takes the answers and asks what follows from them. Where one does
    // not come in time, Qt's bridge is made now, turned off, and the
    // reason said on standard error.
    void settle();

private:
    QString whyBridgeWouldWait();
    bool launcherIsSilent();
    QString launcherAddress() const;
    QString whyBusWouldWait(const QString &address, const QString &namedBy) const;

    std::chrono::milliseconds m_patience;
    QString m_givenAddress;                            // AT_SPI_BUS_ADDRESS
    std::optional<QDBusPendingCall> m_launcherAddress; // GetAddress
};

} // namespace szpulex::app
