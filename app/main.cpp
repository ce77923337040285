// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "launchtoken.h"
#include "mainwindow.h"
#include "singleinstance.h"
#include "startup.h"

#include <QApplication>
#include <QLocale>

int main(int argc, char *argv[])
{
    const LaunchToken launchToken = LaunchToken::fromEnvironment();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Szpulex"));

    SingleInstanceGuard guard;
    if (guard.claim(launchToken) == SingleInstanceGuard::Role::Secondary)
        return 0;

    Startup::installPolishTranslations(app);
    Startup::applyLookAndFeel();

    MainWindow window(QLocale().decimalPoint().front());
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &window,
                     [&window](const LaunchToken &token) { activateWith(&window, token); });
    window.show();
    return QApplication::exec();
}
