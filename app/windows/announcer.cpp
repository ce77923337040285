// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/announcer.h"

#include "app/look/accessiblekind.h"

namespace szpulex::app {

Announcer::Announcer(QWidget *parent)
    : QWidget(parent)
{
    presentAccessibleAs(staticMetaObject, QAccessible::Notification);

    // Nothing to see or click: it has no size.
    setGeometry(0, 0, 0, 0);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void Announcer::announce(const QString &text)
{
    hide();
    setAccessibleName(text);
    show();
}

} // namespace szpulex::app
