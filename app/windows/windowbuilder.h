// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/windows/objectnames.h"

#include <QHash>
#include <QWidget>

namespace szpulex::app {

// The controls of a window, made from their rows of the window table, in
// the table's order: each of the class its row's kind stands for, in the
// control its row names, placed as the row says (placement.h) and
// starting with what the row gives it.
class WindowControls
{
public:
    // Builds the controls of `window`, which has its name already.
    // `decimalSeparator` is the one the diameter boxes list and take; a
    // window without them needs none.
    explicit WindowControls(QWidget *window, QChar decimalSeparator = {});

    // The control of that name; a name without a control of that class is
    // a mistake in the program, which stops it.
    template <typename Widget>
    Widget *get(ObjectNames::Name name) const
    {
        auto *control = qobject_cast<Widget *>(m_built.value(name));
        if (!control)
            qFatal("The window has no control named %s of the class asked for", name.data());
        return control;
    }

private:
    QHash<ObjectNames::Name, QWidget *> m_built;
};

} // namespace szpulex::app
