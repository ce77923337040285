// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "app/windows/messageboxes.h"
#include "calc/account.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace szpulex::calc {
struct InputTexts;
class SpoolCalculator;
} // namespace szpulex::calc

namespace szpulex::app {

class Announcer;
class DiameterBox;
class HelpWindow;
class IntegerField;
class InvalidInputBalloon;
class LinkLabel;
class ResultEdit;

class MainWindow : public QWidget
{
    Q_OBJECT

public:
    // `decimalSeparator` is the locale's, used in the lists, the guarded
    // entry and every conversion between numbers and text.
    explicit MainWindow(QChar decimalSeparator, MessageBoxes::Presenter presenter = MessageBoxes::showMessageBox);
    ~MainWindow() override;

    HelpWindow *helpWindow() const;

    // Opens the help window, or brings the open one to the front.
    void showHelp();

    // The invalid-input balloon, shared by the six input fields.
    void showInvalidInputBalloon(QWidget *field);
    void hideInvalidInputBalloon();
    InvalidInputBalloon *balloon() const { return m_balloon; }

protected:
    void changeEvent(QEvent *event) override;
    // Moving or resizing the window leaves the balloon pointing at nothing.
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The controls, made from the window table, and what the window adds
    // to them.
    void createControls(QChar decimalSeparator);
    void setTabOrder();

    void connectEvents();
    void connectOutdating();
    void createWindowKeys();
    void focusFirstBox();

    // A click on a calculate button: the engine reads the six input texts
    // and returns its account of the click, which the window plays back,
    // writing the result fields and opening the message boxes in order.
    szpulex::calc::InputTexts inputTexts() const;
    void tidyFocusedField();
    void play(const szpulex::calc::Account &account);
    ResultEdit *resultField(szpulex::calc::ResultField field) const;
    // Tells a screen reader the results just written, before a message
    // box or at the end of the click.
    void announceResults(const QList<szpulex::calc::ResultField> &written);

    // A panel's results, copied from the keyboard.
    void addCopyResults(QGroupBox *panel, const QList<QLineEdit *> &results);

    // Where the help window opens, beside this one.
    QPoint helpWindowPosition(const QSize &helpSize) const;

    // The parts whose colours follow the palette: the pictures with dark
    // lines and the result fields, which show the window through them.
    void followPalette();

    const MessageBoxes::Presenter m_presenter;
    // Held apart, so that showing the window does not bring the engine's
    // multiprecision numbers into every file that includes this one.
    const std::unique_ptr<szpulex::calc::SpoolCalculator> m_calculator;
    QPointer<HelpWindow> m_helpWindow;
    InvalidInputBalloon *m_balloon = nullptr;
    Announcer *m_announcer = nullptr;

    QLabel *m_portalLogo = nullptr;
    QToolButton *m_helpButton = nullptr;
    LinkLabel *m_authorLink = nullptr;
    LinkLabel *m_portalLink = nullptr;

    DiameterBox *m_originDiameter = nullptr;
    IntegerField *m_originLength = nullptr;
    IntegerField *m_perTurn = nullptr;

    DiameterBox *m_myDiameter = nullptr;
    ResultEdit *m_capacityLength = nullptr;
    ResultEdit *m_capacityTurns = nullptr;
    QPushButton *m_calculateCapacity = nullptr;

    IntegerField *m_availableLength = nullptr;
    DiameterBox *m_backingDiameter = nullptr;
    ResultEdit *m_backingLength = nullptr;
    ResultEdit *m_backingTurns = nullptr;
    QPushButton *m_calculateBacking = nullptr;
};

} // namespace szpulex::app
