// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/enterkey.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace szpulex::app {

bool isEnterPress(const QKeyEvent &key)
{
    // The keypad's Enter carries KeypadModifier, so that flag is masked out; Ctrl+Return still
    // fails.
    return (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter) && !key.isAutoRepeat()
           && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

namespace {

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress || !isEnterPress(*static_cast<QKeyEvent *>(event)))
            return false;
        // The cast holds because pressWithEnter installs this filter on buttons only. A disabled
        // button ignores click().
        static_cast<QAbstractButton *>(watched)->click();
        return true;
    }
};

} // namespace

void pressWithEnter(QAbstractButton *button)
{
    // The button is the filter's parent and deletes it, so nothing else has to.
    button->installEventFilter(new EnterPressesButton(button));
}

} // namespace szpulex::app
