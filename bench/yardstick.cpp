// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The yardsticks of the start-up benchmark.
//
// yardstick: a bare Qt Widgets window of the same size with the same number
// and kinds of widgets as the calculator's, at the places and with the
// texts of the calculator's window table, and nothing else (no fonts,
// translations, pictures or single-copy guard). It is the least any Qt
// Widgets program of that window can cost.
//
// yardstick-content (built with SZPULEX_YARDSTICK_CONTENT=1): the same
// window with the calculator's content as well: Qt's Polish translations,
// the embedded fonts and each control's font, the pictures, the help
// glyph and the window icon (loaded by the program's own app/look), each
// control's font, hint and name (set up by the program's own placement),
// the look of the links and result fields. It has no
// logic of the calculator's, no entry guarding and no single-copy guard:
// what the program costs beyond it is its own code.

#include "app/windows/windowtable.h"

#if SZPULEX_YARDSTICK_CONTENT
#include "app/look/artwork.h"
#include "app/look/fonts.h"
#include "app/look/lookandfeel.h"
#include "app/windows/placement.h"
#include "app/windows/version.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QTranslator>
#endif

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

using namespace szpulex::app;
using WindowTable::Control;
using WindowTable::Kind;

QComboBox *addDiameterList(QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setEditable(true);
    for (const QStringView code : WindowTable::kDiameterCodes)
        combo->addItem(QStringLiteral("0.") + code.toString());
    return combo;
}

// An integer field comes with its caption in a label above it.
QLineEdit *addIntegerField(QWidget *parent, const Control &row)
{
    auto *caption = new QLabel(row.caption.toString(), parent);
    caption->setObjectName(QString(row.name) + ObjectNames::fieldCaptionSuffix);
    caption->adjustSize();
    caption->setGeometry(row.box.x(), row.box.y() - WindowTable::kFieldCaptionGap - WindowTable::kFieldCaptionHeight,
                         caption->width(), WindowTable::kFieldCaptionHeight);
    return new QLineEdit(row.text.toString(), parent);
}

QWidget *addBareWidget(QWidget *parent, const Control &row)
{
    switch (row.kind) {
    case Kind::Label:
    case Kind::Link:
        return new QLabel(row.text.toString(), parent);
    case Kind::Picture:
        return new QLabel(parent);
    case Kind::ToolButton:
        return new QToolButton(parent);
    case Kind::Group:
        return new QGroupBox(row.text.toString(), parent);
    case Kind::DiameterBox:
        return addDiameterList(parent);
    case Kind::IntegerField:
        return addIntegerField(parent, row);
    case Kind::ResultField:
        return new QLineEdit(parent);
    case Kind::Button:
        return new QPushButton(row.text.toString(), parent);
    case Kind::Window:
    case Kind::TextView:
        break;
    }
    qFatal("The main window has no control of the kind of %s", row.name.data());
}

#if SZPULEX_YARDSTICK_CONTENT
void loadContent(QApplication &app)
{
    auto *translator = new QTranslator(&app);
    if (translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(translator);
    Fonts::loadEmbeddedFonts();
    QApplication::setFont(Fonts::tahoma(Fonts::kTextPixelSize));
    QApplication::setWindowIcon(programIcon());
}

QPixmap pictureOf(const QWidget *widget, ObjectNames::Name name)
{
    const QSize size = WindowTable::control(name).box.size();
    if (name == ObjectNames::spoolsPicture)
        return artworkPixmap(QStringLiteral("spools"), size, widget->devicePixelRatioF());
    return artworkPixmap(QStringLiteral("portal-logo"), size, widget->devicePixelRatioF());
}

// What the row shows beyond its bare widget.
void addContent(QWidget *widget, const Control &row)
{
    placeControl(widget, row);
    switch (row.kind) {
    case Kind::Label:
    case Kind::Link:
        static_cast<QLabel *>(widget)->setWordWrap(row.wordWrap);
        if (row.kind == Kind::Link) {
            widget->setCursor(Qt::PointingHandCursor);
            QPalette pal = widget->palette();
            pal.setColor(QPalette::WindowText, pal.color(QPalette::Link));
            widget->setPalette(pal);
        }
        if (row.name == ObjectNames::version)
            static_cast<QLabel *>(widget)->setText(row.text.toString() + QStringLiteral(SZPULEX_VERSION));
        break;
    case Kind::Picture:
        static_cast<QLabel *>(widget)->setPixmap(pictureOf(widget, row.name));
        break;
    case Kind::ToolButton: {
        auto *button = static_cast<QToolButton *>(widget);
        button->setAutoRaise(true);
        button->setIconSize(WindowTable::kHelpGlyphSize);
        button->setIcon(
            artworkPixmap(QStringLiteral("help-glyph"), WindowTable::kHelpGlyphSize, button->devicePixelRatioF()));
        break;
    }
    case Kind::IntegerField:
        // Its caption is in its font, as the program's are.
        widget->parentWidget()
            ->findChild<QLabel *>(QString(row.name) + ObjectNames::fieldCaptionSuffix)
            ->setFont(widget->font());
        break;
    case Kind::ResultField: {
        auto *field = static_cast<QLineEdit *>(widget);
        field->setReadOnly(true);
        field->setFrame(false);
        QPalette pal = field->palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        field->setPalette(pal);
        break;
    }
    default:
        break;
    }
}
#endif

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
#if SZPULEX_YARDSTICK_CONTENT
    loadContent(app);
#endif
    QWidget window;
    const Control &windowRow = WindowTable::control(ObjectNames::mainWindow);
#if SZPULEX_YARDSTICK_CONTENT
    placeWindow(&window, windowRow);
#else
    window.setWindowTitle(QStringLiteral("Yardstick"));
    window.setFixedSize(windowRow.box.size());
#endif

    // Parents come before their controls in the table; the help window's
    // controls have none here and stay out.
    QHash<QString, QWidget *> built{{ObjectNames::mainWindow, &window}};
    for (const Control &row : WindowTable::kControls) {
        QWidget *parent = built.value(row.parent);
        if (!parent)
            continue;
        QWidget *widget = addBareWidget(parent, row);
#if SZPULEX_YARDSTICK_CONTENT
        addContent(widget, row);
#else
        widget->setGeometry(row.box);
#endif
        built.insert(row.name, widget);
    }

    window.show();
    return QApplication::exec();
}
