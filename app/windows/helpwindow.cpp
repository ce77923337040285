// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/helpwindow.h"

#include "app/entry/enterkey.h"
#include "app/look/accessiblekind.h"
#include "app/look/inputframe.h"
#include "app/session/fixedsizewindow.h"
#include "app/session/windowfront.h"
#include "app/windows/objectnames.h"
#include "app/windows/placement.h"

#include <QEvent>
#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>

namespace szpulex::app {

namespace {

// The manual's text box: read-only, with a caret that the arrow and page
// keys move and that selects with Shift, so that a screen reader follows
// it line by line; a read-only text box otherwise has none, and the keys
// only scroll it. Its frame shows where the keyboard is, as an input
// field's does: the style marks no text box that has the focus.
class ManualView : public QPlainTextEdit
{
public:
    ManualView(const QString &text, QWidget *parent)
        : QPlainTextEdit(text, parent)
    {
        setReadOnly(true);
        // After setReadOnly(), which takes the keyboard's part away.
        setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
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

} // namespace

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

    auto *manual = new ManualView(manualText(), this);
    placeControl(manual, WindowTable::control(ObjectNames::manual));
    manual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    const WindowTable::Control &close = WindowTable::control(ObjectNames::closeHelp);
    auto *closeButton = new QPushButton(close.text.toString(), this);
    placeControl(closeButton, close);
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);
    pressWithEnter(closeButton);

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
