// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/messages.h"

#include <QMessageBox>
#include <QString>

#include <functional>
#include <memory>

// The program's two kinds of message box.
namespace szpulex::app::MessageBoxes {

inline const QString kWarningCaption = QStringLiteral("Szpulex - Ostrzeżenie!");
inline const QString kInfoCaption = QStringLiteral("Szpulex - Informacja!");

// Shows one message and returns when it is dismissed. The window takes
// one as a parameter so that tests can record messages instead of
// waiting for a modal box.
using Presenter = std::function<void(QMessageBox::Icon icon, const QString &caption, const QString &text)>;

// A message box modal for the whole application, with one OK button;
// when it is dismissed, the window it was over has the keyboard again.
void showMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text);
// The box showMessageBox shows, before it is shown.
std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text);

// A warning refuses an input or a result, an information message
// comments on one: each has its own icon and caption.
void show(const Presenter &present, szpulex::calc::MessageKind kind, const QString &text);

} // namespace szpulex::app::MessageBoxes
