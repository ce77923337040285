// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of the start-up benchmark: a bare Qt Widgets window of the
// same size with the same number and kinds of widgets as the calculator's,
// at the places and with the texts of the calculator's window table, and
// nothing else (no fonts, translations, pictures or single-copy guard). It
// is the least any Qt Widgets program of that window can cost.

#include "app/windows/windowtable.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace szpulex::app;
using WindowTable::Control;
using WindowTable::Kind;

QComboBox *addDiameterList(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    for (int item = 0; item < 11; ++item)
        combo->addItem(QStringLiteral("0.%1").arg(14 + 2 * item));
    return combo;
}

// An integer field comes with its caption in a label above it.
QLineEdit *addIntegerField(QWidget *parent, const Control &row)
{
    auto *caption = new QLabel(row.caption.toString(), parent);
    caption->adjustSize();
    caption->setGeometry(row.box.x(), row.box.y() - WindowTable::kFieldCaptionGap - WindowTable::kFieldCaptionHeight,
                         caption->width(), WindowTable::kFieldCaptionHeight);
    return new QLineEdit(row.text.toString(), parent);
}

QWidget *addBareWidget(QWidget *parent, const Control &row)
{
    switch (row.kind) {
    case Kind::Label:
    case Kind::Link:
        return new QLabel(row.text.toString(), parent);
    case Kind::Picture:
        return new QLabel(parent);
    case Kind::ToolButton:
        return new QToolButton(parent);
    case Kind::Group:
        return new QGroupBox(row.text.toString(), parent);
    case Kind::DiameterBox:
        return addDiameterList(parent);
    case Kind::IntegerField:
        return addIntegerField(parent, row);
    case Kind::ResultField:
        return new QLineEdit(parent);
    case Kind::Button:
        return new QPushButton(row.text.toString(), parent);
    case Kind::Window:
    case Kind::TextView:
        break;
    }
    qFatal("The main window has no control of the kind of %s", row.name.data());
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.setFixedSize(WindowTable::control(ObjectNames::mainWindow).box.size());

    // Parents come before their controls in the table; the help window's
    // controls have none here and stay out.
    QHash<QString, QWidget *> built{{ObjectNames::mainWindow, &window}};
    for (const Control &row : WindowTable::kControls) {
        QWidget *parent = built.value(row.parent);
        if (!parent)
            continue;
        QWidget *widget = addBareWidget(parent, row);
        widget->setGeometry(row.box);
        built.insert(row.name, widget);
    }

    window.show();
    return QApplication::exec();
}
