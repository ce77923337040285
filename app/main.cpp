// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/look/lookandfeel.h"
#include "app/session/singlecopy.h"
#include "app/session/startnotice.h"
#include "app/startup.h"
#include "app/windows/mainwindow.h"
#include "app/windows/windowfront.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

using namespace szpulex::app;

namespace {

// Qt's own texts (the OK button, the edit fields' context menus) in Polish:
// the program's own copy where it carries one (on Windows), else the
// system's.
void installPolishTranslations(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral(":/translations/qtbase_pl.qm"))
        || translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
}

} // namespace

int main(int argc, char *argv[])
{
    QElapsedTimer sinceStart;
    sinceStart.start();
    // Asked first: a start that can open no window has no use for the
    // fonts that StartUp begins to load, nor for the single copy.
    if (const QString why = StartUp::whyNoDisplay(argc, argv); !why.isEmpty()) {
        StartNotice::say(why);
        return 1;
    }
    SingleCopy singleCopy;
    StartUp startUp;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Szpulex"));

    const auto startSoFar = [&sinceStart] { return std::chrono::milliseconds(sinceStart.elapsed()); };
    if (singleCopy.claim(startSoFar()) == SingleCopy::Role::Secondary)
        return 0;
    installPolishTranslations(app);
    startUp.windowComing(startSoFar());
    applyLookAndFeel();

    startUp.windowNeeded();
    MainWindow window(QLocale().decimalPoint().front());
    singleCopy.serve(&window, bringWindowToFront);
    window.show();
    return QApplication::exec();
}
