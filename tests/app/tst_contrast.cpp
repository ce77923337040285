// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every text of both windows and of the balloon, the balloon's outline,
// the links' focus mark, the input fields' frames and the pictures read
// well in a light, a dark and a high-contrast palette. The windows are
// drawn as the program shows them and each text is measured against what
// is really behind it, by the contrast ratio of the accessibility
// guidelines: 4.5 for text, 3 for lines and marks.

#include "windowfixture.h"

#include "app/entry/invalidinputballoon.h"
#include "app/look/fonts.h"
#include "app/look/lookandfeel.h"
#include "app/windows/helpwindow.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QToolButton>
#include <QtMath>

#include <algorithm>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

const QString kMessageBox = u"message box"_s;
constexpr qreal kTextContrast = 4.5;
constexpr qreal kMarkContrast = 3.0;

// The guidelines' relative luminance of an sRGB colour.
qreal luminanceOf(QRgb rgb)
{
    const auto channel = [](int value) {
        const qreal c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

qreal contrastOf(QRgb a, QRgb b)
{
    const qreal brighter = std::max(luminanceOf(a), luminanceOf(b));
    const qreal darker = std::min(luminanceOf(a), luminanceOf(b));
    return (brighter + 0.05) / (darker + 0.05);
}

// What a text looks like in a part of the drawn window: the colour most
// pixels have is what is behind it; the text's own colour is the one that
// stands out most, among the pixels that stand out at all. A few of them
// must reach it, so that a stray pixel of a frame does not count.
struct Reading
{
    QRgb background = 0;
    QRgb ink = 0;
    qreal contrast = 1.0;
    int inkPixels = 0;
};

constexpr int kInkAgreeing = 4;
constexpr qreal kVisible = 1.5;

Reading read(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & image.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000];
    }
    Reading reading;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            reading.background = it.key();
        }
    }
    QList<std::pair<qreal, QRgb>> ink;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        const qreal contrast = contrastOf(it.key(), reading.background);
        if (contrast >= kVisible) {
            for (int i = 0; i < it.value(); ++i)
                ink.append({contrast, it.key()});
        }
    }
    reading.inkPixels = int(ink.size());
    if (ink.size() < kInkAgreeing)
        return reading;
    std::sort(ink.begin(), ink.end(), [](const auto &a, const auto &b) { return a.first > b.first; });
    reading.contrast = ink.at(kInkAgreeing - 1).first;
    reading.ink = ink.at(kInkAgreeing - 1).second;
    return reading;
}

// Each colour that fills at least `share` of the ink of a picture, with its
// contrast to what is behind the picture: the colours of letters and lines,
// not the blend at their edges.
QList<std::pair<QRgb, qreal>> inkColours(const QImage &image, const QRect &area, QRgb background, qreal share)
{
    QHash<QRgb, int> counts;
    int inkPixels = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb pixel = image.pixel(x, y) | 0xff000000;
            if (contrastOf(pixel, background) >= kVisible) {
                ++counts[pixel];
                ++inkPixels;
            }
        }
    }
    QList<std::pair<QRgb, qreal>> colours;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() >= share * inkPixels)
            colours.append({it.key(), contrastOf(it.key(), background)});
    }
    return colours;
}

QString describe(const QString &what, const Reading &reading)
{
    return u"%1: %2 on %3, %4:1 (%5 ink pixels)"_s
        .arg(what, QColor(reading.ink).name(), QColor(reading.background).name())
        .arg(reading.contrast, 0, 'f', 2)
        .arg(reading.inkPixels);
}

// A light and a dark palette as desktops give them: the style's own light
// one, and a dark one in the colours of a common dark theme, whose link
// colour is too faint for its window. A high-contrast one follows.
QPalette lightPalette()
{
    return QApplication::style()->standardPalette();
}

QPalette darkPalette()
{
    QPalette dark(QColor(0x35, 0x35, 0x35), QColor(0x35, 0x35, 0x35));
    const auto set = [&dark](QPalette::ColorRole role, QRgb rgb) { dark.setColor(role, QColor(rgb)); };
    set(QPalette::Window, 0x353535);
    set(QPalette::WindowText, 0xeeeeec);
    set(QPalette::Base, 0x2d2d2d);
    set(QPalette::AlternateBase, 0x383838);
    set(QPalette::Text, 0xeeeeec);
    set(QPalette::Button, 0x3a3a3a);
    set(QPalette::ButtonText, 0xeeeeec);
    set(QPalette::BrightText, 0xffffff);
    set(QPalette::Light, 0x4a4a4a);
    set(QPalette::Midlight, 0x404040);
    set(QPalette::Mid, 0x2a2a2a);
    set(QPalette::Dark, 0x232323);
    set(QPalette::Shadow, 0x121212);
    set(QPalette::Highlight, 0x15539e);
    set(QPalette::HighlightedText, 0xffffff);
    set(QPalette::ToolTipBase, 0x262626);
    set(QPalette::ToolTipText, 0xffffff);
    set(QPalette::PlaceholderText, 0x919190);
    set(QPalette::Link, 0x3584e4);
    set(QPalette::LinkVisited, 0x1b6acb);
    return dark;
}

// A high-contrast palette as desktops give it to people who see poorly:
// white on black, yellow links, a bright highlight.
QPalette highContrastPalette()
{
    QPalette contrast(Qt::black, Qt::black);
    const auto set = [&contrast](QPalette::ColorRole role, QRgb rgb) { contrast.setColor(role, QColor(rgb)); };
    for (const QPalette::ColorRole ground :
         {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button, QPalette::ToolTipBase})
        set(ground, 0x000000);
    for (const QPalette::ColorRole ink : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                          QPalette::BrightText, QPalette::ToolTipText, QPalette::Light})
        set(ink, 0xffffff);
    set(QPalette::Midlight, 0xc0c0c0);
    set(QPalette::Mid, 0x808080);
    set(QPalette::Dark, 0x808080);
    set(QPalette::Shadow, 0x000000);
    set(QPalette::Highlight, 0x1aebff);
    set(QPalette::HighlightedText, 0x000000);
    set(QPalette::PlaceholderText, 0xc0c0c0);
    set(QPalette::Link, 0xffff00);
    set(QPalette::LinkVisited, 0xffff00);
    return contrast;
}

QRect inWindow(const QWidget *widget, const QRect &rect, const QWidget *window)
{
    return rect.translated(widget->mapTo(window, QPoint(0, 0)));
}

QRect textArea(const QWidget *widget, const QWidget *window)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return inWindow(label, label->contentsRect(), window);
    if (const auto *button = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        return inWindow(button, button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button),
                        window);
    }
    if (const auto *group = qobject_cast<const QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.lineWidth = 1;
        option.textAlignment = Qt::Alignment(group->alignment());
        option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
        return inWindow(group,
                        group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group),
                        window);
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth =
            edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        return inWindow(edit, edit->style()->subElementRect(QStyle::SE_LineEditContents, &option, edit), window);
    }
    return {};
}

// Every control of `window` that shows a text, with that text's area.
QList<std::pair<QString, QRect>> textsOf(const QWidget *window)
{
    QList<std::pair<QString, QRect>> texts;
    for (const QWidget *widget : window->findChildren<QWidget *>()) {
        if (!widget->isVisible())
            continue;
        QString shown;
        if (const auto *label = qobject_cast<const QLabel *>(widget))
            shown = label->text();
        else if (const auto *button = qobject_cast<const QPushButton *>(widget))
            shown = button->text();
        else if (const auto *group = qobject_cast<const QGroupBox *>(widget))
            shown = group->title();
        else if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
            shown = edit->text();
        if (shown.isEmpty())
            continue;
        const QString name =
            widget->objectName().isEmpty() ? widget->parentWidget()->objectName() : widget->objectName();
        texts.append({name + u" \""_s + shown.left(20) + u'"', textArea(widget, window)});
    }
    return texts;
}

} // namespace

class TestContrast : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void mainWindowTexts_data();
    void mainWindowTexts();
    void balloon_data();
    void balloon();
    void linkFocusMark_data();
    void linkFocusMark();
    void pictures_data();
    void pictures();
    void helpWindowTexts_data();
    void helpWindowTexts();
    void inputFrames_data();
    void inputFrames();
    void focusIndicators_data();
    void focusIndicators();
    void paletteChangeWhileRunning();

private:
    void palettes();
    QPalette m_startPalette;
};

void TestContrast::initTestCase()
{
    applyLookAndFeel();
    m_startPalette = QApplication::palette();
}

void TestContrast::cleanup()
{
    QApplication::setPalette(m_startPalette);
}

void TestContrast::palettes()
{
    QTest::addColumn<QPalette>("palette");
    QTest::newRow("light") << lightPalette();
    QTest::newRow("dark") << darkPalette();
    QTest::newRow("high contrast") << highContrastPalette();
}

void TestContrast::mainWindowTexts_data()
{
    palettes();
}

// With results shown, so that the result fields have text too.
void TestContrast::mainWindowTexts()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateBacking);
    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(window.messages().isEmpty());

    const QImage drawn = window.form().grab().toImage();
    const QList<std::pair<QString, QRect>> texts = textsOf(&window.form());
    // Captions, units, fields, results, buttons, panels and the header.
    QVERIFY2(texts.size() >= 35, qPrintable(QString::number(texts.size())));
    QStringList faint;
    for (const auto &[what, area] : texts) {
        const Reading reading = read(drawn, area);
        if (reading.contrast < kTextContrast)
            faint.append(describe(what, reading));
    }
    QVERIFY2(faint.isEmpty(), qPrintable(faint.join(u"\n"_s)));
}

void TestContrast::balloon_data()
{
    palettes();
}

// The balloon's words on its fill, and its outline against both its fill
// and the window behind it.
void TestContrast::balloon()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    type(window.window(), u"x"_s);
    InvalidInputBalloon *balloon = window.form().balloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());

    const QImage drawn = balloon->grab().toImage();
    const QList<QLabel *> labels = balloon->findChildren<QLabel *>();
    int texts = 0;
    for (const QLabel *label : labels) {
        if (label->text().isEmpty())
            continue;
        ++texts;
        const Reading reading = read(drawn, inWindow(label, label->contentsRect(), balloon));
        QVERIFY2(reading.contrast >= kTextContrast, qPrintable(describe(label->text(), reading)));
    }
    QCOMPARE(texts, 2);

    // Halfway down the left edge: the outline, then the fill.
    const int y = balloon->height() * 2 / 3;
    const QRgb outline = drawn.pixel(0, y);
    const QRgb fill = drawn.pixel(6, y);
    const QImage behind = window.form().grab().toImage();
    const QPoint under = window.form().mapFromGlobal(balloon->mapToGlobal(QPoint(-1, y)));
    const QRgb windowColour = behind.pixel(under);
    const QString colours = u"outline %1, fill %2, window %3"_s.arg(QColor(outline).name(), QColor(fill).name(),
                                                                    QColor(windowColour).name());
    QVERIFY2(contrastOf(outline, fill) >= kMarkContrast, qPrintable(colours));
    QVERIFY2(contrastOf(outline, windowColour) >= kMarkContrast, qPrintable(colours));
}

void TestContrast::linkFocusMark_data()
{
    palettes();
}

void TestContrast::linkFocusMark()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    for (const ObjectNames::Name name : {ObjectNames::authorLink, ObjectNames::portalLink}) {
        FIND_CHILD(QLabel, link, window, name);
        link->setFocus(Qt::TabFocusReason);
        const QImage drawn = window.form().grab().toImage();
        // The mark runs along the label's edge; the text stays inside it.
        const QRect area = inWindow(link, link->rect(), &window.form());
        const QRgb background = drawn.pixel(area.topLeft() + QPoint(0, -2));
        qreal strongest = 1.0;
        for (int x = area.left(); x <= area.right(); ++x)
            strongest = std::max(strongest, contrastOf(drawn.pixel(x, area.top()), background));
        QVERIFY2(strongest >= kMarkContrast, qPrintable(u"%1: focus mark at %2:1"_s.arg(name).arg(strongest)));
    }
}

void TestContrast::pictures_data()
{
    palettes();
}

// The portal logo's letters, which are text, and the help button's glyph,
// a mark.
void TestContrast::pictures()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QImage drawn = window.form().grab().toImage();
    const QRgb background = palette.color(QPalette::Window).rgb();

    FIND_CHILD(QLabel, logo, window, ObjectNames::portalLogo);
    // The word lies below the lure, from two thirds of the logo's height.
    const QRect logoArea = inWindow(logo, logo->rect(), &window.form());
    const QRect word(logoArea.left(), logoArea.top() + 52, logoArea.width(), logoArea.height() - 52);
    const auto letters = inkColours(drawn, word, background, 0.1);
    QVERIFY2(letters.size() >= 2, "the two colours of the word are not found");
    for (const auto &[colour, contrast] : letters)
        QVERIFY2(contrast >= kTextContrast,
                 qPrintable(u"letters %1 at %2:1"_s.arg(QColor(colour).name()).arg(contrast)));

    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);
    const auto glyph = inkColours(drawn, inWindow(help, help->rect(), &window.form()), background, 0.3);
    QVERIFY2(!glyph.isEmpty(), "no glyph on the help button");
    for (const auto &[colour, contrast] : glyph)
        QVERIFY2(contrast >= kMarkContrast, qPrintable(u"glyph %1 at %2:1"_s.arg(QColor(colour).name()).arg(contrast)));
}

void TestContrast::helpWindowTexts_data()
{
    palettes();
}

void TestContrast::helpWindowTexts()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    HelpWindow *help = window.openHelp();
    QVERIFY(help);
    const QImage drawn = help->grab().toImage();

    auto *manual = help->findChild<QPlainTextEdit *>(ObjectNames::manual);
    auto *close = help->findChild<QPushButton *>(ObjectNames::closeHelp);
    QVERIFY(manual);
    QVERIFY(close);
    const Reading text = read(drawn, inWindow(manual->viewport(), manual->viewport()->rect(), help));
    QVERIFY2(text.contrast >= kTextContrast, qPrintable(describe(u"manual"_s, text)));
    const Reading button = read(drawn, textArea(close, help));
    QVERIFY2(button.contrast >= kTextContrast, qPrintable(describe(close->text(), button)));
}

void TestContrast::inputFrames_data()
{
    palettes();
}

// Each input field shows where it is: its frame stands out from the window
// around it on all four sides, with the focus in it or not.
void TestContrast::inputFrames()
{
    QFETCH(QPalette, palette);
    QApplication::setPalette(palette);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QRgb windowColour = palette.color(QPalette::Window).rgb();
    for (const ObjectNames::Name name :
         {ObjectNames::originDiameter, ObjectNames::originLength, ObjectNames::perTurn, ObjectNames::myDiameter,
          ObjectNames::availableLength, ObjectNames::backingDiameter}) {
        FIND_CHILD(QWidget, input, window, name);
        FIND_CHILD(QWidget, elsewhere, window, ObjectNames::calculateCapacity);
        for (const bool focused : {false, true}) {
            if (focused)
                input->setFocus(Qt::TabFocusReason);
            else
                elsewhere->setFocus(Qt::TabFocusReason);
            const QImage drawn = window.form().grab().toImage();
            const QRect box = inWindow(input, input->rect(), &window.form());
            // The strongest of the two outermost pixels across each side,
            // at its middle third, against the window.
            const auto side = [&](QPoint from, QPoint along, QPoint inward) {
                qreal weakest = 21.0;
                const int length = std::abs(along.x()) + std::abs(along.y());
                const QPoint step = along / std::max(length, 1);
                for (int i = length / 3; i < 2 * length / 3; ++i) {
                    const QPoint at = from + step * i;
                    weakest = std::min(weakest, std::max(contrastOf(drawn.pixel(at), windowColour),
                                                         contrastOf(drawn.pixel(at + inward), windowColour)));
                }
                return weakest;
            };
            const qreal sides[] = {
                side(box.topLeft(), QPoint(box.width(), 0), QPoint(0, 1)),
                side(box.bottomLeft(), QPoint(box.width(), 0), QPoint(0, -1)),
                side(box.topLeft(), QPoint(0, box.height()), QPoint(1, 0)),
                side(box.topRight(), QPoint(0, box.height()), QPoint(-1, 0)),
            };
            const qreal faintest = *std::min_element(std::begin(sides), std::end(sides));
            QVERIFY2(faintest >= kMarkContrast,
                     qPrintable(u"%1%2: frame at %3:1 (top %4, bottom %5, left %6, right %7)"_s
                                    .arg(name, focused ? u" with the focus"_s : QString())
                                    .arg(faintest, 0, 'f', 2)
                                    .arg(sides[0], 0, 'f', 2)
                                    .arg(sides[1], 0, 'f', 2)
                                    .arg(sides[2], 0, 'f', 2)
                                    .arg(sides[3], 0, 'f', 2)));
        }
    }
}

void TestContrast::focusIndicators_data()
{
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("before"); // the control the keyboard leaves for it

    const std::pair<QString, QPalette> palettes[] = {
        {u"light"_s, lightPalette()}, {u"dark"_s, darkPalette()}, {u"high contrast"_s, highContrastPalette()}};
    namespace N = ObjectNames;
    const std::tuple<ObjectNames::Name, ObjectNames::Name, ObjectNames::Name> controls[] = {
        {N::mainWindow, N::originDiameter, N::portalLink},
        {N::mainWindow, N::originLength, N::originDiameter},
        {N::mainWindow, N::perTurn, N::originLength},
        {N::mainWindow, N::myDiameter, N::perTurn},
        {N::mainWindow, N::calculateCapacity, N::myDiameter},
        {N::mainWindow, N::availableLength, N::calculateCapacity},
        {N::mainWindow, N::backingDiameter, N::availableLength},
        {N::mainWindow, N::calculateBacking, N::backingDiameter},
        {N::mainWindow, N::helpButton, N::calculateBacking},
        {N::mainWindow, N::authorLink, N::helpButton},
        {N::mainWindow, N::portalLink, N::authorLink},
        {N::helpWindow, N::manual, N::closeHelp},
        {N::helpWindow, N::closeHelp, N::manual},
    };
    for (const auto &[paletteName, palette] : palettes) {
        for (const auto &[window, control, before] : controls)
            QTest::addRow("%s: %s", qPrintable(paletteName), control.data())
                << palette << QString(window) << QString(control) << QString(before);
        // A message box's one button, the only place for the keyboard there.
        QTest::addRow("%s: message box's OK button", qPrintable(paletteName))
            << palette << kMessageBox << QString() << QString();
    }
}

// Every control the Tab key stops at shows that it has the keyboard with
// a mark around it that stands out from the window as a mark must: along
// each side, a good part of the pixels that change when the keyboard
// arrives reach 3:1 against the window.
void TestContrast::focusIndicators()
{
    QFETCH(QPalette, palette);
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, before);
    QApplication::setPalette(palette);

    // The box alone: the main window would take the keyboard back.
    std::unique_ptr<MainWindowFixture> main;
    std::unique_ptr<QMessageBox> message;
    QWidget *form = nullptr;
    if (window == kMessageBox) {
        message = MessageBoxes::makeMessageBox(QMessageBox::Warning, MessageBoxes::kWarningCaption,
                                               u"Chyba o czymś zapomniałeś."_s);
        message->show();
        form = message.get();
    } else {
        main = std::make_unique<MainWindowFixture>(u',');
        QVERIFY(main->show());
        form = window == ObjectNames::helpWindow ? static_cast<QWidget *>(main->openHelp()) : &main->form();
        QVERIFY(form);
    }
    form->activateWindow();
    QVERIFY(awaitActive(form));
    QWidget *target = message ? message->button(QMessageBox::Ok) : form->findChild<QWidget *>(control);
    QVERIFY(target);
    // Georgia is Windows' own face: Wine, which runs the Windows build's
    // tests, has none, and the underline of the face it draws instead lies
    // where the mark goes.
    if (target->font().family() == u"Georgia"_s && !QFontDatabase::hasFamily(target->font().family()))
        QSKIP("Georgia is not installed");
    const QRgb windowColour = palette.color(QPalette::Window).rgb();

    // Reached with the Tab key from the control before it, as a keyboard
    // user reaches it; a box's button, from nowhere.
    QWidget *previous = before.isEmpty() ? nullptr : form->findChild<QWidget *>(before);
    QVERIFY(before.isEmpty() || previous);
    if (previous)
        previous->setFocus(Qt::TabFocusReason);
    else
        target->clearFocus();
    const QImage without = form->grab().toImage();
    press(form->windowHandle(), {Qt::Key_Tab});
    QVERIFY(target->hasFocus() || target->isAncestorOf(QApplication::focusWidget()));
    const QImage with = form->grab().toImage();

    const QRect box = inWindow(target, target->rect(), form);
    // Along a side's middle third, from its edge a quarter of the way in:
    // the share of places where a pixel changed to one of 3:1.
    const auto marked = [&](QPoint from, QPoint along, QPoint inward, int depth) {
        const int length = std::abs(along.x()) + std::abs(along.y());
        const QPoint step = along / std::max(length, 1);
        int places = 0;
        int strong = 0;
        for (int i = length / 3; i < 2 * length / 3; ++i, ++places) {
            for (int d = 0; d < depth; ++d) {
                const QPoint at = from + step * i + inward * d;
                if (!with.rect().contains(at) || with.pixel(at) == without.pixel(at))
                    continue;
                if (contrastOf(with.pixel(at), windowColour) >= kMarkContrast) {
                    ++strong;
                    break;
                }
            }
        }
        return places > 0 ? qreal(strong) / places : 0.0;
    };
    const int across = std::max(2, box.height() / 4);
    const int down = std::max(2, box.width() / 4);
    const qreal sides[] = {
        marked(box.topLeft(), QPoint(box.width(), 0), QPoint(0, 1), across),
        marked(box.bottomLeft(), QPoint(box.width(), 0), QPoint(0, -1), across),
        marked(box.topLeft(), QPoint(0, box.height()), QPoint(1, 0), down),
        marked(box.topRight(), QPoint(0, box.height()), QPoint(-1, 0), down),
    };
    const qreal faintest = *std::min_element(std::begin(sides), std::end(sides));
    // A dotted line marks one pixel in three, fewer along a short side.
    QVERIFY2(faintest >= 0.25,
             qPrintable(u"marked along %1 of the faintest side (top %2, bottom %3, left %4, right %5)"_s
                            .arg(faintest, 0, 'f', 2)
                            .arg(sides[0], 0, 'f', 2)
                            .arg(sides[1], 0, 'f', 2)
                            .arg(sides[2], 0, 'f', 2)
                            .arg(sides[3], 0, 'f', 2)));
}

// A desktop that turns dark while the program runs gets the same window
// as one that starts dark.
void TestContrast::paletteChangeWhileRunning()
{
    QApplication::setPalette(lightPalette());
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QApplication::setPalette(darkPalette());
    // Windows hear of the change through their event queue.
    QCoreApplication::processEvents();
    const QImage changed = window.form().grab().toImage();

    MainWindowFixture dark(u',');
    QVERIFY(dark.show());
    QCOMPARE(changed, dark.form().grab().toImage());
}

QTEST_MAIN(TestContrast)
#include "tst_contrast.moc"
