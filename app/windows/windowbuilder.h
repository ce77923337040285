// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/windows/objectnames.h"

#include <QWidget>

namespace szpulex::app {

// Makes the controls of `window` from their rows of the window table, in
// the table's order: each of the class its row's kind stands for, in the
// control its row names, placed as the row says (placement.h) and
// starting with what the row gives it. `decimalSeparator` is the one the
// diameter boxes list and take; a window without them needs none.
void buildControls(QWidget *window, QChar decimalSeparator = {});

// A control that buildControls() made in `window`; a name without one of
// that class is a mistake in the program, which stops it.
template <typename Widget>
Widget *builtControl(const QWidget *window, ObjectNames::Name name)
{
    auto *control = window->findChild<Widget *>(QString(name));
    if (!control)
        qFatal("%s has no control named %s", qPrintable(window->objectName()), name.data());
    return control;
}

} // namespace szpulex::app
