/*
 * A digits-only line edit that tidies its own text. When the focus goes and leavesField agrees
 * that the user has left, RemoveLeadingZeros replaces the text with its trimmed form.
 */
#include "labelededit.h"

#include "input/rules.h"
#include "windowfocus.h"

#include <QFocusEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

TLabeledEdit::TLabeledEdit(const QString &text, int maxLength, QWidget *parent)
    : QLineEdit(text, parent)
{
    setMaxLength(maxLength);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

QLabel *TLabeledEdit::attachLabel(const QString &caption, int gap, int height)
{
    auto *label = new QLabel(caption, parentWidget());
    label->setObjectName(objectName() + QStringLiteral("Label"));
    label->setFont(font());
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->adjustSize();
    // The label's bottom edge sits `gap` pixels above the field; only its width comes from
    // adjustSize.
    label->setGeometry(x(), y() - gap - height, label->width(), height);
    label->setBuddy(this);
    return label;
}

void TLabeledEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavesField(*event))
        RemoveLeadingZeros();
}

void TLabeledEdit::RemoveLeadingZeros()
{
    const QString tidy = szpulex::input::removeLeadingZerosText(text());
    // setText clears the undo history and moves the cursor, so tidy text is left alone.
    if (tidy != text())
        setText(tidy);
}
