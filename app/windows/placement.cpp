// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/placement.h"

#include "app/look/fonts.h"

#include <QLabel>
#include <QLineEdit>

namespace szpulex::app {

using namespace WindowTable;

namespace {

// In milliseconds: a hint stays up for four and a half seconds.
constexpr int kHintVisibleMs = 4500;

// Size and bold alone do not count, since fontFor() reads them only together with a face of its
// own. A row for which this is false gets no setFont() call, so its widget goes on following its
// parent's font.
bool ownFont(const Font &font)
{
    return font.face != Face::Inherited || font.underline || font.letterSpacing != 0;
}

QFont fontFor(const QWidget *widget, const Font &font)
{
    QFont chosen;
    switch (font.face) {
    case Face::Inherited:
        // Underline and spacing are then laid over the font the widget has now: a row with only a
        // letterSpacing of -0.1 keeps its inherited face and size.
        chosen = widget->font();
        break;
    case Face::Tahoma:
        chosen = Fonts::tahoma(font.pixelSize, font.bold);
        break;
    case Face::Georgia:
        chosen = Fonts::georgia(font.pixelSize, font.bold);
        break;
    }
    if (font.underline)
        chosen.setUnderline(true);
    if (font.letterSpacing != 0)
        chosen.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing);
    return chosen;
}

// QLabel and QLineEdit share no base class with setAlignment(), hence the two casts. Any other
// kind of control is left as it is.
void setAlignment(QWidget *control, Qt::Alignment alignment)
{
    if (auto *label = qobject_cast<QLabel *>(control))
        label->setAlignment(alignment);
    else if (auto *field = qobject_cast<QLineEdit *>(control))
        field->setAlignment(alignment);
}

void setHint(QWidget *widget, const QString &hint)
{
    widget->setToolTip(hint);
    // Without this Qt would work out the time from the length of the hint.
    widget->setToolTipDuration(kHintVisibleMs);
}

} // namespace

void placeWindow(QWidget *window, const Control &row)
{
    window->setObjectName(row.name);
    window->setWindowTitle(row.text.toString());
    if (ownFont(row.font))
        window->setFont(fontFor(window, row.font));
    // Only the box's size counts here; its position is not applied.
    window->setFixedSize(row.box.size());
}

void placeControl(QWidget *control, const Control &row)
{
    control->setObjectName(row.name);
    control->setGeometry(row.box);
    if (ownFont(row.font))
        control->setFont(fontFor(control, row.font));
    if (!row.hint.isEmpty())
        setHint(control, row.hint.toString());
    if (!row.accessibleName.isEmpty())
        control->setAccessibleName(row.accessibleName.toString());
    // An empty alignment means the row has no say, so the control keeps its own.
    if (row.alignment != Qt::Alignment())
        setAlignment(control, row.alignment);
}

} // namespace szpulex::app
