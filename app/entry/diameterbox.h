// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>

class QKeyEvent;

namespace szpulex::app {

class DecimalLineEdit;

// The editable combo box of the three diameter boxes. It holds at most
// five characters, completes nothing, and Enter never adds an item, so the
// list always holds the standard diameters only. Typing and every way of
// pasting text are filtered so that the box keeps a decimal number with at
// most one separator; the text is tidied when the focus leaves it.
class DiameterBox : public QComboBox
{
    Q_OBJECT

public:
    explicit DiameterBox(QChar decimalSeparator, QWidget *parent = nullptr);

    void showPopup() override;

    // Tidies the text, as leaving the box does; a showing balloon goes.
    void tidy();

signals:
    // A keystroke or a paste was refused: the balloon should point here.
    void inputRefused();
    // A key was pressed, the list opened or the focus left: a showing
    // balloon should go.
    void balloonDismissed();
    // Return or the keypad's Enter was pressed in the box, which let it
    // through its key filter as it lets every key that types nothing.
    void confirmed();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    bool filterKeyPress(QKeyEvent *event);
    void typeSeparator(const QKeyEvent &keypadKey);

    DecimalLineEdit *m_edit;
};

} // namespace szpulex::app
