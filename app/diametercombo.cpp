/*
 * Makes the box editable first, since lineEdit() is null until then.
 */
#include "diametercombo.h"

#include <QLineEdit>

TComboBox::TComboBox(QWidget *parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    lineEdit()->setMaxLength(kMaxLength);
}
