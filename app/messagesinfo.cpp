/*
 * Shows the program's warnings and information by passing the matching icon and caption to a
 * presenter, and supplies a modal message box as one such presenter.
 */
#include "messagesinfo.h"

#include <QApplication>

namespace MessagesInfo {

void showMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    // activeWindow can be null, and the box then has no parent.
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void ShowWarningMessage(const Presenter &present, const QString &text)
{
    present(QMessageBox::Warning, kWarningCaption, text);
}

void ShowInfoMessage(const Presenter &present, const QString &text)
{
    present(QMessageBox::Information, kInfoCaption, text);
}

} // namespace MessagesInfo
