// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/helpwindow.h"

#include "app/look/accessiblekind.h"
#include "app/windows/fixedsizewindow.h"
#include "app/windows/objectnames.h"
#include "app/windows/placement.h"
#include "app/windows/windowbuilder.h"
#include "app/windows/windowfront.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace szpulex::app {

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // A window to assistive technology, like the main window.
    presentAccessibleAs(staticMetaObject, QAccessible::Window);
    placeWindow(this, WindowTable::control(ObjectNames::helpWindow));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    FixedSizeWindow::keep(this);

    const WindowControls controls(this);
    auto *manual = controls.get<QPlainTextEdit>(ObjectNames::manual);
    manual->setPlainText(manualText());
    auto *closeButton = controls.get<QPushButton>(ObjectNames::closeHelp);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    QWidget::setTabOrder(manual, closeButton);

    // Escape and the desktop's keys to close a document, as in a dialog.
    auto *closeKeys = new QShortcut(this);
    closeKeys->setKeys(QList<QKeySequence>{QKeySequence(Qt::Key_Escape)}
                       + QKeySequence::keyBindings(QKeySequence::Close));
    connect(closeKeys, &QShortcut::activated, this, &QWidget::close);
}

QPoint HelpWindow::positionBeside(const QRect &mainFrame)
{
    return {mainFrame.left() + mainFrame.width() / 2, mainFrame.top()};
}

QPoint HelpWindow::openingPosition(const QRect &mainFrame, const QSize &frameSize, const QRect &available)
{
    return keptOnScreen(QRect(positionBeside(mainFrame), frameSize), available);
}

QString HelpWindow::storedManual()
{
    QFile file(QStringLiteral(":/help/manual.txt"));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The manual must not end with an empty line.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

// The manual is kept in short lines, as it was first laid out; shown that
// way, any line longer than the window is wide (in a larger font, say)
// breaks again, leaving a stub before the next. Each paragraph is one line
// instead, which the window breaks where its width ends.
QString HelpWindow::manualText()
{
    QStringList paragraphs = storedManual().split(QStringLiteral("\n\n"));
    for (QString &paragraph : paragraphs)
        paragraph.replace(u'\n', u' ');
    return paragraphs.join(QStringLiteral("\n\n"));
}

} // namespace szpulex::app
