// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a real X server with a window manager (run in an openbox
// session of with-session.sh): what only a real display shows. Dead keys of a German
// keyboard layout, typed through the X server; the message boxes' captions
// in openbox's title bars; the balloon's outline on the screen, at the
// pixel density the run is given.

#include "tools.h"
#include "windowfixture.h"

#include "app/entry/diameterbox.h"
#include "app/entry/invalidinputballoon.h"
#include "app/look/fonts.h"
#include "app/look/lookandfeel.h"
#include "app/windows/messageboxes.h"

#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include <algorithm>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

bool run(const QString &program, const QStringList &arguments)
{
    return szpulex::test::runTool(program, arguments).ok();
}

// What the screen shows of a window's frame above the window itself: the
// title bar the window manager draws.
QImage titleBar(const QWidget *window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    return window->screen()->grabWindow(0, frame.x(), frame.y(), frame.width(), client.y() - frame.y()).toImage();
}

// The columns in which two title bars of the same width differ: where the
// caption's letters are.
std::pair<int, int> differingColumns(const QImage &a, const QImage &b)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < std::min(a.width(), b.width()); ++x) {
        for (int y = 0; y < std::min(a.height(), b.height()); ++y) {
            if (a.pixel(x, y) != b.pixel(x, y)) {
                first = first < 0 ? x : first;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// Whether `letters` appears, pixel for pixel, somewhere along `bar`.
bool showsWhole(const QImage &bar, const QImage &letters)
{
    if (bar.height() != letters.height())
        return false;
    for (int offset = 0; offset + letters.width() <= bar.width(); ++offset) {
        if (bar.copy(offset, 0, letters.width(), letters.height()) == letters)
            return true;
    }
    return false;
}

// Whether what `grab` shows comes to stay the same for a moment.
bool stable(const std::function<QImage()> &grab)
{
    QImage previous = grab();
    return await([&] {
        QTest::qWait(20);
        const QImage now = grab();
        const bool same = now == previous && !now.isNull();
        previous = now;
        return same;
    });
}

} // namespace

class TestX11Window : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();

    void deadKeys_data();
    void deadKeys();
    void captionsShowWhole_data();
    void captionsShowWhole();
    void balloonOutlineWhole();

private:
    QImage captionLetters(const QString &caption);
};

void TestX11Window::initTestCase()
{
    QVERIFY2(QGuiApplication::platformName() == u"xcb", "run in an openbox session of with-session.sh");
    applyLookAndFeel();
}

void TestX11Window::deadKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    // The German layout has the circumflex as a dead key of its own left of
    // the digits (key code 49), and again behind AltGr elsewhere, which
    // xdotool would pick if given the name.
    const QString circumflex = u"49"_s;
    const QString box = ObjectNames::myDiameter;
    const QString integer = ObjectNames::originLength;
    QTest::newRow("box: circumflex and 2 make a superscript two")
        << box << QStringList{circumflex, u"2"_s} << u"0,22"_s << true;
    QTest::newRow("box: acute accent and e make an accented e")
        << box << QStringList{u"dead_acute"_s, u"e"_s} << u"0,22"_s << true;
    QTest::newRow("box: a plain digit") << box << QStringList{u"5"_s} << u"0,225"_s << false;
    QTest::newRow("integer field: circumflex and 2 make a superscript two")
        << integer << QStringList{circumflex, u"2"_s} << u"250"_s << true;
    QTest::newRow("integer field: acute accent and e make an accented e")
        << integer << QStringList{u"dead_acute"_s, u"e"_s} << u"250"_s << true;
    // A digit after the dead key's character goes in and takes the
    // balloon away.
    QTest::newRow("integer field: circumflex and 2, then 5")
        << integer << QStringList{circumflex, u"2"_s, u"5"_s} << u"2505"_s << false;
    QTest::newRow("integer field: acute accent and e, then 5")
        << integer << QStringList{u"dead_acute"_s, u"e"_s, u"5"_s} << u"2505"_s << false;
}

// Keys pressed on the X server's keyboard with a German layout: the dead
// key's character arrives from Qt's compose support as one commit.
void TestX11Window::deadKeys()
{
    QFETCH(QString, field);
    QFETCH(QStringList, keys);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    QVERIFY2(run(u"setxkbmap"_s, {u"de"_s}), "setxkbmap de failed");
    const auto usLayout = qScopeGuard([] { run(u"setxkbmap"_s, {u"us"_s}); });

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    auto *box = qobject_cast<DiameterBox *>(input);
    QLineEdit *edit = box ? box->lineEdit() : qobject_cast<QLineEdit *>(input);
    QVERIFY(edit);
    input->setFocus(Qt::MouseFocusReason);
    edit->end(false);

    QVERIFY(run(u"xdotool"_s, QStringList{u"key"_s} + keys));
    if (refused) {
        AWAIT_VERIFY(balloonShows(window));
        QCOMPARE(window.form().balloon()->anchor(), input);
        QCOMPARE(edit->text(), after);
    } else {
        AWAIT_COMPARE(edit->text(), after);
        QVERIFY(!balloonShows(window));
    }
}

QImage TestX11Window::captionLetters(const QString &caption)
{
    // A window wide enough for any caption, with it and without it.
    QWidget reference;
    reference.setFixedSize(700, 60);
    reference.setWindowTitle(caption);
    reference.show();
    const auto grab = [&reference] { return titleBar(&reference); };
    // openbox draws an inactive window's whole bar in other colours: a
    // window that loses the focus between the two grabs (a box closed just
    // before hands it back late on a loaded machine) differs in every
    // column, so the pair is taken again until both are of the active
    // window and differ only between the icon and the buttons.
    for (int attempt = 0; attempt < 5; ++attempt) {
        reference.setWindowTitle(caption);
        reference.activateWindow();
        if (!awaitActive(&reference) || !stable(grab))
            continue;
        const QImage withCaption = grab();
        reference.setWindowTitle(u" "_s);
        if (!await([&] { return grab() != withCaption; }) || !stable(grab))
            continue;
        const QImage without = grab();
        if (!reference.isActiveWindow())
            continue;
        const auto [first, last] = differingColumns(withCaption, without);
        if (first <= 0 || last >= withCaption.width() - 1)
            continue;
        return withCaption.copy(first, 0, last - first + 1, withCaption.height());
    }
    return {};
}

void TestX11Window::captionsShowWhole_data()
{
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");

    // The shortest message of each kind makes the narrowest box.
    QTest::newRow("warning") << QMessageBox::Warning << MessageBoxes::kWarningCaption
                             << u"Chyba o czymś zapomniałeś."_s;
    QTest::newRow("information") << QMessageBox::Information << MessageBoxes::kInfoCaption
                                 << u"Oj, nieźle się nakręcisz!"_s;
}

// The box is at least as wide as its caption needs in openbox's title bar,
// beside the window icon and the buttons: every letter of the caption is on
// the screen, as in a title bar with room to spare.
void TestX11Window::captionsShowWhole()
{
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);

    const QImage letters = captionLetters(caption);
    QVERIFY2(!letters.isNull(), "the caption's letters were not found in a wide title bar");

    QImage shown;
    int boxWidth = 0;
    const QDeadlineTimer patience(szpulex::test::kPatienceMs);
    QTimer watcher;
    watcher.setInterval(20);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Until openbox has framed it, activated it and drawn its title; a
        // window closed just before may leave openbox's focus elsewhere.
        if (box->isVisible() && !box->isActiveWindow())
            box->activateWindow();
        const bool framed =
            box->isVisible() && box->isActiveWindow() && box->frameGeometry().top() < box->geometry().top();
        if (framed) {
            const QImage bar = titleBar(box);
            if (!bar.isNull() && bar == shown) {
                boxWidth = box->frameGeometry().width();
                watcher.stop();
                box->accept();
                return;
            }
            shown = bar;
        }
        if (patience.hasExpired()) {
            shown = QImage();
            watcher.stop();
            box->accept();
        }
    });
    watcher.start();
    MessageBoxes::showMessageBox(icon, caption, text);

    // Now and then, on a loaded machine, openbox leaves a box unframed or
    // without the focus for seconds: then its title bar cannot be read.
    if (shown.isNull())
        QSKIP("openbox did not frame and activate the message box in time");
    QVERIFY2(boxWidth > letters.width(),
             qPrintable(u"box %1 px wide, caption %2 px"_s.arg(boxWidth).arg(letters.width())));
    if (!showsWhole(shown, letters)) {
        shown.save(u"/tmp/szpulex-caption-cut.png"_s);
        QFAIL(qPrintable(u"the caption is cut in a box %1 px wide (caption %2 px); the title bar is in "
                         "/tmp/szpulex-caption-cut.png"_s.arg(boxWidth)
                             .arg(letters.width())));
    }
}

// The outline shows on every side of the balloon as the screen shows it,
// cut out by the window's shape, at the pixel density of this run.
void TestX11Window::balloonOutlineWhole()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->end(false);
    QVERIFY(run(u"xdotool"_s, {u"key"_s, u"x"_s}));
    AWAIT_VERIFY(balloonShows(window));
    InvalidInputBalloon *balloon = window.form().balloon();
    QVERIFY(awaitExposed(balloon));

    const QRect area = balloon->geometry();
    QImage screen;
    const auto grab = [&] {
        return balloon->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    };
    QVERIFY(stable(grab));
    screen = grab();
    const qreal ratio = screen.width() / qreal(area.width());
    QVERIFY2(qAbs(ratio - balloon->devicePixelRatio()) < 0.05, qPrintable(QString::number(ratio)));

    // The fill, in the margin right of the words, clear of the rounded
    // corners; from there straight to each side, the outermost pixel of
    // the body there. The tail rises above the top edge at its left end.
    const int margin = qRound(10 * ratio);
    const QPoint inside(screen.width() - margin, screen.height() * 2 / 3);
    const QRgb fill = screen.pixel(inside);
    int top = inside.y();
    while (top > 0 && screen.pixel(inside.x(), top - 1) == fill)
        --top;
    // A line one pixel wide covers one and a half screen pixels at 1.5x:
    // the outermost of them may be the half-covered one.
    const int lineWidth = qCeil(ratio);
    const struct
    {
        const char *name;
        QPoint outermost;
        QPoint inward;
    } sides[] = {
        {"left", {0, inside.y()}, {1, 0}},
        {"right", {screen.width() - 1, inside.y()}, {-1, 0}},
        {"bottom", {inside.x(), screen.height() - 1}, {0, -1}},
        {"top", {inside.x(), top - lineWidth}, {0, 1}},
    };
    const auto luminance = [](QRgb rgb) {
        const auto channel = [](int value) {
            const qreal c = value / 255.0;
            return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
    };
    const auto contrastToFill = [&](QRgb colour) {
        const qreal a = luminance(colour);
        const qreal b = luminance(fill);
        return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
    };
    for (const auto &side : sides) {
        QPoint at = side.outermost;
        for (int i = 1; i < lineWidth; ++i) {
            if (contrastToFill(screen.pixel(side.outermost + side.inward * i)) > contrastToFill(screen.pixel(at)))
                at = side.outermost + side.inward * i;
        }
        const QRgb edge = screen.pixel(at);
        const qreal contrast = contrastToFill(edge);
        QVERIFY2(contrast >= 3.0,
                 qPrintable(u"%1 edge at %2,%3 is %4 against the fill %5 (%6:1)"_s.arg(QLatin1String(side.name))
                                .arg(at.x())
                                .arg(at.y())
                                .arg(QColor(edge).name(), QColor(fill).name())
                                .arg(contrast)));
    }
}

QTEST_MAIN(TestX11Window)
#include "tst_x11_window.moc"
