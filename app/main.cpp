// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mainwindow.h"
#include "singleinstance.h"
#include "startup.h"
#include "windowfocus.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Szpulex"));

    SingleInstanceGuard guard(SingleInstanceGuard::defaultDirectory());
    if (guard.claim(QApplication::arguments()) == SingleInstanceGuard::Role::Secondary)
        return 0;

    Startup::installPolishTranslations(app);
    Startup::applyLookAndFeel();

    MainWindow window(QLocale().decimalPoint().front());
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &window,
                     [&window] { bringWindowToFront(&window); });
    window.show();
    return QApplication::exec();
}
