// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the tests read from the window table (app/windows/windowtable.h),
// which the windows are built from: where each control sits in its
// window, and the letter its text marks. The tests that run the program
// as a process of their own, and so cannot ask its widgets, find its
// controls at these boxes.

#include "app/windows/objectnames.h"
#include "app/windows/windowtable.h"

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringView>

namespace szpulex::test {

namespace WindowTable = szpulex::app::WindowTable;
using szpulex::app::ObjectNames::Name;

// The window a control sits in.
inline const WindowTable::Control &windowOf(Name name)
{
    const WindowTable::Control *row = &WindowTable::control(name);
    while (row->kind != WindowTable::Kind::Window)
        row = &WindowTable::control(row->parent);
    return *row;
}

// The size of a window's client area.
inline QSize windowSize(Name window)
{
    return WindowTable::control(window).box.size();
}

// The control's box in the client area of its window.
inline QRect boxInWindow(Name name)
{
    const WindowTable::Control *row = &WindowTable::control(name);
    QRect box = row->box;
    for (; row->kind != WindowTable::Kind::Window; row = &WindowTable::control(row->parent))
        box.translate(WindowTable::control(row->parent).box.topLeft());
    return box;
}

// Where an integer field's caption starts, in the field's parent.
inline QPoint captionPlace(Name field)
{
    const QRect box = WindowTable::control(field).box;
    return {box.x(), box.y() - WindowTable::kFieldCaptionGap - WindowTable::kFieldCaptionHeight};
}

// The text whose "&" marks the letter of the control's access key: an
// integer field's caption, else the control's own text.
inline QStringView markedText(Name name)
{
    const WindowTable::Control &row = WindowTable::control(name);
    return row.caption.isEmpty() ? row.text : row.caption;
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

} // namespace szpulex::test
