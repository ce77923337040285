// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/fontconfiguration.h"
#include "app/look/lookandfeel.h"
#include "app/session/launchtoken.h"
#include "app/session/nodisplay.h"
#include "app/session/singleinstance.h"
#include "app/windows/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace szpulex::app;

namespace {

// Qt's own texts (the OK button, the edit fields' context menus) in Polish.
void installPolishTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    const LaunchToken launchToken = LaunchToken::fromEnvironment();
    NoDisplay::watch();
    // Loads while the application object is made and the single-copy
    // guard waits for the session bus.
    Fonts::ConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    NoDisplay::opened();
    QApplication::setApplicationName(QStringLiteral("Szpulex"));

    SingleInstanceGuard guard;
    const auto busPatience = SingleInstanceGuard::busPatience(std::chrono::milliseconds(sinceStart.elapsed()));
    if (guard.claim(launchToken, busPatience) == SingleInstanceGuard::Role::Secondary)
        return 0;

    installPolishTranslations(app);
    fontConfiguration.wait();
    applyLookAndFeel();

    MainWindow window(QLocale().decimalPoint().front());
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &window,
                     [&window](const LaunchToken &token) { activateWith(&window, token); });
    window.show();
    return QApplication::exec();
}
