// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the screen, with real copies of the program on X
// servers of their own: on a screen too small for it, or at a scale that
// makes it so, the window starts with its top-left corner on the screen
// (centred where it fits), since without a window manager nothing could
// move it there; and a second start that brings the window forward leaves
// the message box the window has open in front of it, with or without a
// window manager.

#include "e2efixture.h"

#include <QTest>

using namespace e2e;
using namespace Qt::StringLiterals;
namespace ObjectNames = szpulex::app::ObjectNames;

namespace {

const QString kWarningPattern = u"^Szpulex - Ostrze"_s; // WM_NAME holds the title as raw bytes

QString hexId(const QString &decimalId)
{
    return u"0x%1"_s.arg(decimalId.toULongLong(), 0, 16);
}

} // namespace

class TestOnScreen : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        endTest();
        stopDisplay();
    }

    void windowStartsWithItsCornerOnTheScreen_data();
    void windowStartsWithItsCornerOnTheScreen();
    void secondStartLeavesTheMessageBoxInFront_data();
    void secondStartLeavesTheMessageBoxInFront();
    void helpWindowOpensWholeOnTheScreen_data();
    void helpWindowOpensWholeOnTheScreen();

private:
    QRect geometry(const QString &window);
    QRect outerBox(const QString &window);
    QStringList stackTopFirst();
    bool isAbove(const QString &upper, const QString &lower);
};

// The window's box on the screen, in the screen's pixels, with or without
// a window manager's frame around it.
QRect TestOnScreen::geometry(const QString &window)
{
    const ToolRun r = runTool(u"xwininfo"_s, {u"-id"_s, window});
    QHash<QByteArray, int> values;
    for (const QByteArray &line : r.out.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
    }
    return {values.value("Absolute upper-left X", -1), values.value("Absolute upper-left Y", -1), values.value("Width"),
            values.value("Height")};
}

// The window's box with the frame the window manager draws around it, if
// any, as the window manager reports the frame.
QRect TestOnScreen::outerBox(const QString &window)
{
    const QRect client = geometry(window);
    const ToolRun r = runTool(u"xprop"_s, {u"-id"_s, window, u"_NET_FRAME_EXTENTS"_s});
    const QString listed = QString::fromUtf8(r.out);
    const qsizetype equals = listed.indexOf(u'=');
    if (equals < 0)
        return client;
    const QStringList extents = listed.mid(equals + 1).split(u',');
    if (extents.size() != 4)
        return client;
    // Left, right, top, bottom.
    return client.adjusted(-extents[0].trimmed().toInt(), -extents[2].trimmed().toInt(), extents[1].trimmed().toInt(),
                           extents[3].trimmed().toInt());
}

// The screen's windows from the top down: as the window manager stacks
// them, when one runs; else the root window's children.
QStringList TestOnScreen::stackTopFirst()
{
    const ToolRun r = runTool(u"xprop"_s, {u"-root"_s, u"_NET_CLIENT_LIST_STACKING"_s});
    const QString listed = QString::fromUtf8(r.out);
    const qsizetype ids = listed.indexOf(u'#');
    if (ids < 0)
        return rootChildrenTopFirst();
    QStringList bottomFirst = listed.mid(ids + 1).split(u',', Qt::SkipEmptyParts);
    QStringList topFirst;
    for (auto it = bottomFirst.crbegin(); it != bottomFirst.crend(); ++it)
        topFirst << it->trimmed();
    return topFirst;
}

bool TestOnScreen::isAbove(const QString &upper, const QString &lower)
{
    const QStringList order = stackTopFirst();
    const qsizetype u = order.indexOf(hexId(upper));
    const qsizetype l = order.indexOf(hexId(lower));
    return u >= 0 && l >= 0 && u < l;
}

void TestOnScreen::windowStartsWithItsCornerOnTheScreen_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("scale");

    QTest::newRow("800x600, narrower than the window") << u"800x600"_s << 1;
    QTest::newRow("1280x1024 at twice the scale, narrower than the window") << u"1280x1024"_s << 2;
    QTest::newRow("1280x1024, room around the window") << u"1280x1024"_s << 1;
}

void TestOnScreen::windowStartsWithItsCornerOnTheScreen()
{
    QFETCH(QString, screen);
    QFETCH(int, scale);
    startDisplay({u"xvfb"_s, u"--screen"_s, screen});
    startSession();
    m_extraEnvironment.insert(u"QT_SCALE_FACTOR"_s, QString::number(scale));
    const QProcess *copy = startWithControls();
    m_extraEnvironment.remove(u"QT_SCALE_FACTOR"_s);
    QVERIFY(copy);
    const QString window = m_window;

    const QSize screenSize(screen.section(u'x', 0, 0).toInt(), screen.section(u'x', 1, 1).toInt());
    const QRect box = geometry(window);
    QCOMPARE(box.size(), windowSize(ObjectNames::mainWindow) * scale);
    // Without a window manager the window is where the program put it,
    // and the screen has no panels.
    QVERIFY2(QRect(QPoint(0, 0), screenSize).contains(box.topLeft()),
             qPrintable(u"the window is at %1,%2"_s.arg(box.x()).arg(box.y())));
    // Where it fits, as much room is left on either side, give or take a
    // pixel at the scale; where it does not, it starts at the edge.
    const auto placedAlong = [scale](int position, int length, int screenLength) {
        return length > screenLength ? position == 0 : std::abs(2 * position + length - screenLength) <= 2 * scale;
    };
    QVERIFY2(placedAlong(box.x(), box.width(), screenSize.width()),
             qPrintable(u"the window starts at x = %1"_s.arg(box.x())));
    QVERIFY2(placedAlong(box.y(), box.height(), screenSize.height()),
             qPrintable(u"the window starts at y = %1"_s.arg(box.y())));
}

void TestOnScreen::secondStartLeavesTheMessageBoxInFront_data()
{
    QTest::addColumn<QString>("display");

    QTest::newRow("no window manager") << u"xvfb"_s;
    QTest::newRow("openbox") << u"openbox"_s;
}

void TestOnScreen::secondStartLeavesTheMessageBoxInFront()
{
    QFETCH(QString, display);
    startDisplay({display});
    startSession();
    QProcess *running = startWithControls();
    QVERIFY(running);
    const QString window = m_window;

    // An empty length opens a warning, modal for the whole program.
    const QPoint origin = geometry(window).topLeft();
    click(origin + textPoint(boxInWindow(ObjectNames::originLength)), 3);
    keys({u"BackSpace"_s});
    clickCalculate(origin);
    const QString box = waitForWindow(kWarningPattern);
    QVERIFY2(!box.isEmpty(), "no warning box");
    AWAIT_VERIFY(isAbove(box, window));

    const QString startupId = u"e2e-onscreen_TIME99"_s;
    m_extraEnvironment.insert(u"DESKTOP_STARTUP_ID"_s, startupId);
    QProcess *second = startProgram();
    m_extraEnvironment.remove(u"DESKTOP_STARTUP_ID"_s);
    QVERIFY(second->waitForFinished(kPatienceMs));
    QCOMPARE(second->exitCode(), 0);
    // The window takes the start's id after it has been raised, through
    // the same connection to the X server: once the id is there, so is the
    // raise.
    AWAIT_VERIFY(runTool(u"xprop"_s, {u"-id"_s, window, u"_NET_STARTUP_ID"_s}).out.contains(startupId.toUtf8()));
    // A window manager stacks on requests of its own time: the box must
    // stay in front a while after.
    for (int look = 0; look < 10; ++look) {
        QVERIFY2(isAbove(box, window),
                 qPrintable(u"the main window covers its message box: %1"_s.arg(stackTopFirst().join(u' '))));
        QTest::qWait(100);
    }
    QCOMPARE(visibleWindows(kWarningPattern), QStringList{box});
    QCOMPARE(running->state(), QProcess::Running);
}

void TestOnScreen::helpWindowOpensWholeOnTheScreen_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("screen");

    QTest::newRow("800x600, no window manager") << u"xvfb"_s << u"800x600"_s;
    QTest::newRow("800x600, openbox") << u"openbox"_s << u"800x600"_s;
    QTest::newRow("1280x1024, room beside the main window") << u"xvfb"_s << u"1280x1024"_s;
    QTest::newRow("1280x1024, openbox") << u"openbox"_s << u"1280x1024"_s;
}

// The help window opens beside the main window where it shows whole
// there, and else whole as near to it as the screen allows, its frame
// included: on a small screen no part of it is cut off.
void TestOnScreen::helpWindowOpensWholeOnTheScreen()
{
    QFETCH(QString, display);
    QFETCH(QString, screen);
    startDisplay({display, u"--screen"_s, screen});
    startSession();
    QVERIFY(startWithControls());
    const QString window = m_window;
    // openbox frames the window a moment after it appears.
    AWAIT_VERIFY(display == u"xvfb" || outerBox(window) != geometry(window));
    const QRect main = outerBox(window);

    // The help button may be off a small screen: F1, once the keyboard
    // is in the window.
    click(geometry(window).topLeft() + textPoint(boxInWindow(ObjectNames::originDiameter)));
    keys({u"F1"_s});
    const QString help = waitForWindow(u"^Pomoc$"_s);
    QVERIFY2(!help.isEmpty(), "the help window does not open");
    AWAIT_VERIFY(display == u"xvfb" || outerBox(help) != geometry(help));
    const QRect box = outerBox(help);
    const QSize screenSize(screen.section(u'x', 0, 0).toInt(), screen.section(u'x', 1, 1).toInt());
    const QString where = u"the help window at %1,%2 %3x%4, the main window at %5,%6 %7x%8"_s.arg(box.x())
                              .arg(box.y())
                              .arg(box.width())
                              .arg(box.height())
                              .arg(main.x())
                              .arg(main.y())
                              .arg(main.width())
                              .arg(main.height());
    QVERIFY2(QRect(QPoint(0, 0), screenSize).contains(box), qPrintable(where));
    const QPoint beside(main.left() + main.width() / 2, main.top());
    if (beside.x() + box.width() <= screenSize.width())
        QVERIFY2(box.topLeft() == beside, qPrintable(where));
    else
        QVERIFY2(box.right() == screenSize.width() - 1 && box.top() == main.top(), qPrintable(where));
}

QTEST_GUILESS_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
