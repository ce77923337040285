// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QWidget;

namespace szpulex::app {

// Makes the interface through which assistive technology sees a widget.
using AccessibleMaker = QAccessibleInterface *(*)(QWidget *widget);

// From now on assistive technology sees every widget of class `type`
// through what `maker` makes, rather than what Qt gives a widget of its
// base class.
void presentAccessibleAs(const QMetaObject &type, AccessibleMaker maker);

// The same, as a plain widget in `role`.
void presentAccessibleAs(const QMetaObject &type, QAccessible::Role role);

} // namespace szpulex::app
