#pragma once

#include <QWidget>

class QPlainTextEdit;
class QPushButton;

// The user manual: a small non-modal window, one at most, destroyed when
// closed.
class THelp_Form : public QWidget
{
    Q_OBJECT

public:
    explicit THelp_Form(QWidget *parent = nullptr);

    // Where the window opens: its left edge halfway across the main
    // window's outer width, its top level with the main window's.
    static QPoint positionBeside(const QRect &mainFrame);

    // Shows the window, restored if it was minimised; it is not moved.
    void showAndRestore();

    static QString manualText();

private:
    QPlainTextEdit *MemManual = nullptr;
    QPushButton *BtnClose = nullptr;
};
