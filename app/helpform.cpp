/*
 * Builds a fixed-size window with a read-only text box above a close button, filled once from an
 * embedded text resource. The button and the title bar both go through close(), which also deletes
 * the object, so a pointer kept elsewhere does not outlive the closing.
 */
#include "helpform.h"

#include "windowfocus.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {
constexpr QSize kClientSize(392, 451);
} // namespace

THelp_Form::THelp_Form(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                          | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("Help_Form"));
    setWindowTitle(QStringLiteral("Pomoc"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Closing the main window ends the program even while help is open.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kClientSize);

    MemManual = new QPlainTextEdit(manualText(), this);
    MemManual->setObjectName(QStringLiteral("MemManual"));
    MemManual->setGeometry(0, 0, 392, 385);
    MemManual->setReadOnly(true);
    MemManual->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    BtnClose = new QPushButton(QStringLiteral("Zamknij"), this);
    BtnClose->setObjectName(QStringLiteral("BtnClose"));
    // Centred across the window: (392 - 75) / 2 is 158.5, rounded up to 159.
    BtnClose->setGeometry(159, 408, 75, 25);
    connect(BtnClose, &QPushButton::clicked, this, &QWidget::close);

    QWidget::setTabOrder(MemManual, BtnClose);
}

QPoint THelp_Form::positionBeside(const QRect &mainFrame)
{
    // A frame with left 100 and width 800 gives x = 500.
    return {mainFrame.left() + mainFrame.width() / 2, mainFrame.top()};
}

void THelp_Form::showAndRestore()
{
    bringWindowToFront(this);
}

QString THelp_Form::manualText()
{
    QFile file(QStringLiteral(":/help/manual.txt"));
    // If the resource cannot be opened the text is empty, and the window still opens.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QString text = QString::fromUtf8(file.readAll());
    // The manual must not end with an empty line.
    while (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}
