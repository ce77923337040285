// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/windowbuilder.h"

#include "app/entry/diameterbox.h"
#include "app/entry/enterkey.h"
#include "app/entry/integerfield.h"
#include "app/look/inputframe.h"
#include "app/windows/linklabel.h"
#include "app/windows/placement.h"
#include "app/windows/resultedit.h"
#include "app/windows/windowtable.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

namespace szpulex::app {

namespace {

using namespace WindowTable;

// Between a panel's button and the panel's title in the button's name.
const QString kButtonOfPanel = QStringLiteral(" – ");

// A text view: read-only, with a caret that the arrow and page keys move
// and that selects with Shift, so that a screen reader follows it line by
// line; a read-only text box otherwise has none, and the keys only scroll
// it. Its frame shows where the keyboard is, as an input field's does:
// the style marks no text box that has the focus.
class TextView : public QPlainTextEdit
{
public:
    explicit TextView(QWidget *parent)
        : QPlainTextEdit(parent)
    {
        setReadOnly(true);
        // After setReadOnly(), which takes the keyboard's part away.
        setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    }

protected:
    // The frame is drawn with the box itself; its text, on the viewport.
    bool event(QEvent *event) override
    {
        const bool handled = QPlainTextEdit::event(event);
        if (event->type() == QEvent::Paint)
            drawInputFrame(this);
        return handled;
    }
};

template <typename Widget>
Widget *place(Widget *widget, const Control &row)
{
    placeControl(widget, row);
    return widget;
}

// A caption as the user reads it: without the "&" that marks its access
// key, "&&" standing for one "&".
QString withoutAccessKeyMark(const QString &caption)
{
    QString shown;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&' && i + 1 < caption.size())
            ++i;
        shown.append(caption[i]);
    }
    return shown;
}

QLabel *makeLabel(const Control &row, QWidget *parent)
{
    QLabel *label = place(new QLabel(row.text.toString(), parent), row);
    if (row.wordWrap)
        label->setWordWrap(true);
    return label;
}

// It shows its glyph alone; its text gives it its name and its access
// key, which is its shortcut, the key screen readers tell.
QToolButton *makeToolButton(const Control &row, QWidget *parent)
{
    QToolButton *button = place(new QToolButton(parent), row);
    button->setAutoRaise(true);
    button->setIconSize(kHelpGlyphSize);
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setText(row.text.toString());
    pressWithEnter(button);
    return button;
}

DiameterBox *makeDiameterBox(const Control &row, QWidget *parent, QChar ds)
{
    DiameterBox *box = place(new DiameterBox(ds, parent), row);
    for (const QStringView code : kDiameterCodes)
        box->addItem(QStringLiteral("0") + ds + code.toString());
    box->setCurrentIndex(row.currentIndex);
    return box;
}

IntegerField *makeIntegerField(const Control &row, QWidget *parent)
{
    IntegerField *field = place(new IntegerField(row.text.toString(), row.maxLength, parent), row);
    field->attachLabel(row.caption.toString(), kFieldCaptionGap, kFieldCaptionHeight)
        ->setObjectName(QString(row.name) + ObjectNames::fieldCaptionSuffix);
    return field;
}

// Both panels' buttons read "Oblicz": a screen reader tells them apart by
// the panel each one computes, named after the button's text.
QPushButton *makeButton(const Control &row, QWidget *parent)
{
    QPushButton *button = place(new QPushButton(row.text.toString(), parent), row);
    if (const auto *panel = qobject_cast<const QGroupBox *>(parent))
        button->setAccessibleName(withoutAccessKeyMark(button->text()) + kButtonOfPanel + panel->title());
    pressWithEnter(button);
    return button;
}

QWidget *makeControl(const Control &row, QWidget *parent, QChar ds)
{
    switch (row.kind) {
    case Kind::Label:
        return makeLabel(row, parent);
    case Kind::Picture:
        return place(new QLabel(parent), row);
    case Kind::Link:
        return place(new LinkLabel(row.text.toString(), parent), row);
    case Kind::ToolButton:
        return makeToolButton(row, parent);
    case Kind::Group:
        return place(new QGroupBox(row.text.toString(), parent), row);
    case Kind::DiameterBox:
        return makeDiameterBox(row, parent, ds);
    case Kind::IntegerField:
        return makeIntegerField(row, parent);
    case Kind::ResultField:
        return place(new ResultEdit(parent), row);
    case Kind::Button:
        return makeButton(row, parent);
    case Kind::TextView:
        return place(new TextView(parent), row);
    case Kind::Window: // never inside another control
        break;
    }
    Q_UNREACHABLE();
    return nullptr;
}

// The caption's access key takes the keyboard to its buddy. A diameter
// box's edit part is what a screen reader announces when the box has the
// focus, and Qt gives that edit neither the box's caption nor its hint: on
// Linux it even names the box itself by its text and tells the caption
// only as a relation.
void setBuddy(QLabel *caption, QWidget *buddy)
{
    caption->setBuddy(buddy);
    if (auto *box = qobject_cast<DiameterBox *>(buddy)) {
        box->lineEdit()->setAccessibleName(withoutAccessKeyMark(caption->text()));
        box->lineEdit()->setAccessibleDescription(box->toolTip());
    }
}

} // namespace

WindowControls::WindowControls(QWidget *window, QChar decimalSeparator)
{
    // A control's parent comes before it in the table; the other window's
    // controls have none here.
    for (const Control &row : kControls) {
        if (row.kind == Kind::Window && row.name == window->objectName())
            m_built.insert(row.name, window);
        else if (QWidget *parent = m_built.value(row.parent))
            m_built.insert(row.name, makeControl(row, parent, decimalSeparator));
    }
    // A caption comes before its buddy.
    for (const Control &row : kControls) {
        if (!row.buddy.isEmpty() && m_built.contains(row.name))
            setBuddy(get<QLabel>(row.name), m_built.value(row.buddy));
    }
}

} // namespace szpulex::app
