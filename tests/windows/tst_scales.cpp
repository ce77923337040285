// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The window at Windows' scales (CTest runs this program with
// QT_SCALE_FACTOR=1.5): the layout keeps its sizes in logical pixels, and
// each picture is the one drawn ahead for the screen's scale, pixel for
// pixel, up to twice the pixels; above that, the densest one enlarged.

#include "windowfixture.h"

#include "app/look/artwork.h"

#include <QLabel>
#include <QTest>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

// Must equal the QT_SCALE_FACTOR the run is given: the tests of the real window compare against
// it, and initTestCase stops the run when the two differ.
constexpr qreal kScreenRatio = 1.5;

// Pixels alone, whatever device pixel ratio they came with (Qt gives a
// picture named NAME@2x.png a ratio of 2 as it reads it).
QImage pixelsOf(QImage image)
{
    // QImage's equality also compares the format, so both sides of a comparison are brought to one
    // format first.
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(1);
    return image;
}

QImage pixelsOf(const QPixmap &pixmap)
{
    return pixelsOf(pixmap.toImage());
}

QImage keptPicture(const QString &artwork, qreal scale)
{
    return pixelsOf(
        QImage(QStringLiteral(SZPULEX_RESOURCES_DIR "/pictures/%1@%2x.png").arg(artwork, QString::number(scale))));
}

QSize pictureSize(ObjectNames::Name picture)
{
    return WindowTable::control(picture).box.size();
}

void addArtworkRows(const QList<qreal> &scales)
{
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");

    for (const qreal scale : scales) {
        const auto row = [&](const char *name, QSize size) {
            QTest::addRow("%s@%sx", name, qPrintable(QString::number(scale)))
                << QString::fromLatin1(name) << size << scale;
        };
        row("spools", pictureSize(ObjectNames::spoolsPicture));
        row("portal-logo", pictureSize(ObjectNames::portalLogo));
        // The dark logo fills the same box as the light one, so it has no size of its own to look
        // up.
        row("portal-logo-dark", pictureSize(ObjectNames::portalLogo));
        row("help-glyph", WindowTable::kHelpGlyphSize);
        row("help-glyph-dark", WindowTable::kHelpGlyphSize);
        row("error-disc", QSize(20, 20));
    }
}

} // namespace

class TestScales : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void picturesDrawnAheadForEachScale_data();
    void picturesDrawnAheadForEachScale();
    void largerScalesEnlargeTheDensest_data();
    void largerScalesEnlargeTheDensest();
    void windowKeepsItsLayout_data();
    void windowKeepsItsLayout();
    void windowShowsThePicturesOfItsScale();
};

void TestScales::initTestCase()
{
    QVERIFY2(qgetenv("QT_SCALE_FACTOR") == "1.5", "run through CTest, which sets QT_SCALE_FACTOR=1.5");
    // Qt multiplies the factor with the screen's own ratio: on a screen already at 1.5 this would
    // be 2.25, and the run ends here.
    QCOMPARE(qApp->devicePixelRatio(), kScreenRatio);
}

void TestScales::picturesDrawnAheadForEachScale_data()
{
    addArtworkRows({1.0, 1.25, 1.5, 1.75, 2.0});
}

void TestScales::picturesDrawnAheadForEachScale()
{
    QFETCH(QString, artwork);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);

    const QImage kept = keptPicture(artwork, scale);
    // Two null images compare equal, so a missing file could otherwise match a pixmap that failed
    // to load.
    QVERIFY(!kept.isNull());
    const QPixmap shown = artworkPixmap(artwork, size, scale);
    QCOMPARE(shown.devicePixelRatio(), scale);
    QCOMPARE(pixelsOf(shown), kept);
}

void TestScales::largerScalesEnlargeTheDensest_data()
{
    addArtworkRows({2.25, 2.5, 3.0});
}

void TestScales::largerScalesEnlargeTheDensest()
{
    QFETCH(QString, artwork);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);

    const QPixmap shown = artworkPixmap(artwork, size, scale);
    QCOMPARE(shown.devicePixelRatio(), scale);
    // In device pixels: the 20 by 20 disc at 2.25 must come out 45 by 45.
    QCOMPARE(shown.size(), size * scale);
    // For that disc, the 40 by 40 picture is enlarged to 45 by 45. The comparison is exact, so the
    // scaling mode here has to match the one that made the pixmap.
    const QImage expected =
        pixelsOf(keptPicture(artwork, 2).scaled(size * scale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    QCOMPARE(pixelsOf(shown), expected);
}

void TestScales::windowKeepsItsLayout_data()
{
    QTest::addColumn<QRect>("box");

    for (const ObjectNames::Name name :
         {ObjectNames::originPanel, ObjectNames::myLinePanel, ObjectNames::backingPanel, ObjectNames::originDiameter,
          ObjectNames::capacityLength, ObjectNames::calculateBacking, ObjectNames::helpButton,
          ObjectNames::description})
        controlRow(name) << WindowTable::control(name).box;
}

// Geometry is in logical pixels, so the table's boxes are compared unscaled although the form's
// ratio is 1.5.
void TestScales::windowKeepsItsLayout()
{
    QFETCH(QRect, box);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QCOMPARE(window.form().size(), windowSize(ObjectNames::mainWindow));
    QCOMPARE(window.form().devicePixelRatio(), kScreenRatio);
    FIND_CHILD(QWidget, control, window, currentControl());
    QCOMPARE(control->geometry(), box);
}

// Checks the pixmap the label really holds, where the tests above call artworkPixmap directly with
// a scale of their choosing.
void TestScales::windowShowsThePicturesOfItsScale()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLabel, spools, window, ObjectNames::spoolsPicture);
    const QPixmap pixmap = spools->pixmap();
    QCOMPARE(pixmap.devicePixelRatio(), kScreenRatio);
    QCOMPARE(pixelsOf(pixmap), keptPicture(u"spools"_s, kScreenRatio));
}

// Creates the QApplication before initTestCase runs, so the scale factor has to be in the
// environment when the process starts.
QTEST_MAIN(TestScales)
#include "tst_scales.moc"
