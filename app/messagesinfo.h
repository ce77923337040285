#pragma once

#include <QMessageBox>
#include <QString>

#include <functional>

// The program's two kinds of message box.
namespace MessagesInfo {

inline const QString kWarningCaption = QStringLiteral("Szpulex - Ostrzeżenie!");
inline const QString kInfoCaption = QStringLiteral("Szpulex - Informacja!");

// Shows one message and returns when it is dismissed. The window takes
// one as a parameter so that tests can record messages instead of
// waiting for a modal box.
using Presenter = std::function<void(QMessageBox::Icon icon, const QString &caption, const QString &text)>;

// A message box modal for the whole application, with one OK button.
void showMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text);

void ShowWarningMessage(const Presenter &present, const QString &text);
void ShowInfoMessage(const Presenter &present, const QString &text);

} // namespace MessagesInfo
