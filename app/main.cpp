// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/fonts.h"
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
    Fonts::ConfigurationLoader fontConfiguration;
    QApplication app(argc, argv);
    NoDisplay::opened();
    QApplication::setApplicationName(QStringLiteral("Szpulex"));

    SingleInstanceGuard guard;
    guard.connectToBus(SingleInstanceGuard::busPatience(std::chrono::milliseconds(sinceStart.elapsed())));
    // The bus answers while the translations and the fonts load, which
    // neither use the bus nor open a socket that the guard could take for
    // the bus's. A later copy loads them for nothing, but the first pixels
    // of the first copy no longer wait for the bus.
    installPolishTranslations(app);
    fontConfiguration.wait();
    applyLookAndFeel();
    if (guard.claim(launchToken) == SingleInstanceGuard::Role::Secondary)
        return 0;

    MainWindow window(QLocale().decimalPoint().front());
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &window,
                     [&window](const LaunchToken &token) { activateWith(&window, token); });
    window.show();
    return QApplication::exec();
}
