// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardstick of the start-up benchmark: a bare Qt Widgets window of the
// same size with the same number and kinds of widgets as the calculator's,
// and nothing else (no fonts, translations, pictures or single-copy guard).
// It is the least any Qt Widgets program of that window can cost.

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

struct Panel
{
    int labels;
    int combos;
    int edits;
    int buttons;
};

void fill(QWidget *parent, const Panel &panel)
{
    int y = 20;
    for (int i = 0; i < panel.labels; ++i, y += 18)
        (new QLabel(QStringLiteral("Label"), parent))->setGeometry(10, y, 100, 16);
    for (int i = 0; i < panel.combos; ++i, y += 26) {
        auto *combo = new QComboBox(parent);
        combo->setEditable(true);
        for (int item = 0; item < 11; ++item)
            combo->addItem(QStringLiteral("0.%1").arg(14 + 2 * item));
        combo->setGeometry(120, y, 62, 24);
    }
    for (int i = 0; i < panel.edits; ++i, y += 26)
        (new QLineEdit(QStringLiteral("250"), parent))->setGeometry(120, y, 58, 24);
    for (int i = 0; i < panel.buttons; ++i, y += 27)
        (new QPushButton(QStringLiteral("Oblicz"), parent))->setGeometry(120, y, 75, 25);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.setFixedSize(943, 419);

    fill(&window, {9, 0, 0, 0});
    (new QToolButton(&window))->setGeometry(887, 134, 40, 40);
    const std::pair<QRect, Panel> groups[] = {
        {{12, 173, 252, 233}, {7, 1, 2, 0}},
        {{270, 173, 216, 233}, {3, 1, 2, 1}},
        {{492, 173, 437, 233}, {5, 1, 3, 1}},
    };
    for (const auto &[box, panel] : groups) {
        auto *group = new QGroupBox(QStringLiteral("Group"), &window);
        group->setGeometry(box);
        fill(group, panel);
    }

    window.show();
    return QApplication::exec();
}
