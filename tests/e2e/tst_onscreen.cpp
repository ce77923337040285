// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on the screen, with real copies of the program on X
// servers of their own: on a screen too small for it, or at a scale that
// makes it so, the window starts with its top-left corner on the screen
// (centred where it fits), since without a window manager nothing could
// move it there.

#include "e2efixture.h"

#include <QTest>

using namespace e2e;
using namespace Qt::StringLiterals;
namespace ExpectedLayout = szpulex::test::ExpectedLayout;
namespace ObjectNames = szpulex::app::ObjectNames;

class TestOnScreen : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void cleanup()
    {
        endTest();
        stopXvfb();
    }

    void windowStartsWithItsCornerOnTheScreen_data();
    void windowStartsWithItsCornerOnTheScreen();

private:
    QRect geometry(const QString &window);
};

// The window's box on the screen, in the screen's pixels, with or without
// a window manager's frame around it.
QRect TestOnScreen::geometry(const QString &window)
{
    const Result r = runTool(u"xwininfo"_s, {u"-id"_s, window});
    QHash<QByteArray, int> values;
    for (const QByteArray &line : r.out.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon > 0)
            values.insert(line.left(colon).trimmed(), line.mid(colon + 1).trimmed().toInt());
    }
    return {values.value("Absolute upper-left X", -1), values.value("Absolute upper-left Y", -1), values.value("Width"),
            values.value("Height")};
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
    startProgram();
    m_extraEnvironment.remove(u"QT_SCALE_FACTOR"_s);
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());

    const QSize screenSize(screen.section(u'x', 0, 0).toInt(), screen.section(u'x', 1, 1).toInt());
    const QRect box = geometry(window);
    QCOMPARE(box.size(), ExpectedLayout::kMainWindowSize * scale);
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

QTEST_GUILESS_MAIN(TestOnScreen)
#include "tst_onscreen.moc"
