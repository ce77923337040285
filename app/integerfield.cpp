/*
 * A line edit that takes only digits from the keyboard and trims leading zeros once the user
 * leaves it. focusOutEvent asks leavesField whether the focus loss counts, and only then rewrites
 * the text.
 */
#include "integerfield.h"

#include "input/rules.h"
#include "objectnames.h"
#include "windowfocus.h"

#include <QFocusEvent>
#include <QLabel>
#include <QRegularExpressionValidator>

IntegerField::IntegerField(const QString &text, int maxLength, QWidget *parent)
    : QLineEdit(text, parent)
{
    setMaxLength(maxLength);
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
}

// Call this after the field's name, font and position are set: the label takes them over once and
// does not follow later changes.
QLabel *IntegerField::attachLabel(const QString &caption, int gap, int height)
{
    auto *label = new QLabel(caption, parentWidget());
    label->setObjectName(objectName() + ObjectNames::fieldCaptionSuffix);
    label->setFont(font());
    label->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    label->adjustSize();
    label->setGeometry(x(), y() - gap - height, label->width(), height);
    label->setBuddy(this);
    return label;
}

void IntegerField::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    if (leavesField(*event))
        removeLeadingZeros();
}

void IntegerField::removeLeadingZeros()
{
    const QString tidy = szpulex::input::removeLeadingZerosText(text());
    if (tidy != text())
        setText(tidy);
}
