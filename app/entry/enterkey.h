// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QAbstractButton;
class QKeyEvent;

namespace szpulex::app {

// Return or the keypad's Enter pressed alone. Held down, it acts once, as
// Space does on a button: its repeats are no presses.
bool isEnterPress(const QKeyEvent &key);

// Return and the keypad's Enter press the focused button, as Space does.
// On the desktop the program comes from Enter presses the focused button,
// and keyboard users expect it; Qt leaves buttons outside dialogs to Space.
void pressWithEnter(QAbstractButton *button);

} // namespace szpulex::app
