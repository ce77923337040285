// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/accessiblekind.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QWidget>

namespace szpulex::app {

namespace {

struct Presentation
{
    AccessibleMaker maker = nullptr;
    QAccessible::Role role = QAccessible::NoRole;
};

// By class name. Qt asks with the name of the object's class first, then
// with those of its bases.
QHash<QString, Presentation> &presentations()
{
    static QHash<QString, Presentation> byClass;
    return byClass;
}

QAccessibleInterface *makeAccessible(const QString &className, QObject *object)
{
    const auto found = presentations().constFind(className);
    if (found == presentations().cend() || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    return found->maker ? found->maker(widget) : new QAccessibleWidget(widget, found->role);
}

void present(const QMetaObject &type, const Presentation &presentation)
{
    if (presentations().isEmpty())
        QAccessible::installFactory(makeAccessible);
    presentations().insert(QString::fromLatin1(type.className()), presentation);
}

} // namespace

void presentAccessibleAs(const QMetaObject &type, AccessibleMaker maker)
{
    present(type, {.maker = maker});
}

void presentAccessibleAs(const QMetaObject &type, QAccessible::Role role)
{
    present(type, {.role = role});
}

} // namespace szpulex::app
