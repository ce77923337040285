#include "mainform.h"
#include "singleinstance.h"
#include "startup.h"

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

    TMain_Form Main_Form(QLocale().decimalPoint().front());
    QObject::connect(&guard, &SingleInstanceGuard::activationRequested, &Main_Form, &TMain_Form::bringToFront);
    Main_Form.show();
    return QApplication::exec();
}
