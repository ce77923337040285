// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "messageboxes.h"

#include "fixedsizewindow.h"

#include <QApplication>

namespace MessageBoxes {

void showMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    QMessageBox box(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    // Attached before exec, which shows the box, so that the keeper is in place for its first Show
    // event.
    FixedSizeWindow::keep(&box);
    box.exec();
}

void show(const Presenter &present, szpulex::calc::MessageKind kind, const QString &text)
{
    // Any kind other than Warning is shown as information, including one added later.
    if (kind == szpulex::calc::MessageKind::Warning)
        present(QMessageBox::Warning, kWarningCaption, text);
    else
        present(QMessageBox::Information, kInfoCaption, text);
}

} // namespace MessageBoxes
