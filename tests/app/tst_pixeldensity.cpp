// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window on a screen of twice the usual pixel density (CTest
// runs this program with QT_SCALE_FACTOR=2): the pictures, the help glyph
// and the window icon are shown at the screen's own resolution instead
// of enlarged, while the layout keeps its sizes in logical pixels. The
// pictures drawn at build time must match what their artwork draws now,
// and other densities draw the artwork at run time. The pictures drawn
// ahead are embedded as pixel files, converted from the PNG pictures of
// resources/ without a change to any pixel.

#include "windowfixture.h"

#include "app/look/artwork.h"
#include "app/look/fonts.h"
#include "app/look/lookandfeel.h"
#include "app/look/pixelfile.h"

#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <cstdlib>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

constexpr qreal kScreenRatio = 2.0;

// How far two images of one size are apart: the largest difference of
// any channel, and the share of pixels that differ by more than `slack`.
struct Difference
{
    int largest = 0;
    double shareOver = 0.0;
};

Difference compareImages(const QImage &a, const QImage &b, int slack)
{
    const QImage x = a.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    Difference difference;
    if (x.size() != y.size())
        return {255, 1.0};
    qint64 over = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto *p = reinterpret_cast<const QRgb *>(x.constScanLine(row));
        const auto *q = reinterpret_cast<const QRgb *>(y.constScanLine(row));
        for (int column = 0; column < x.width(); ++column) {
            const int d = std::max(
                {std::abs(qAlpha(p[column]) - qAlpha(q[column])), std::abs(qRed(p[column]) - qRed(q[column])),
                 std::abs(qGreen(p[column]) - qGreen(q[column])), std::abs(qBlue(p[column]) - qBlue(q[column]))});
            difference.largest = std::max(difference.largest, d);
            over += d > slack ? 1 : 0;
        }
    }
    difference.shareOver = double(over) / (double(x.width()) * x.height());
    return difference;
}

QString describe(const Difference &difference)
{
    return u"largest difference %1, %2% of pixels over the slack"_s.arg(difference.largest)
        .arg(difference.shareOver * 100.0, 0, 'f', 3);
}

// The artwork drawn now, the way its pictures were drawn ahead.
QImage drawSvg(const QString &name, QSize size, qreal ratio)
{
    QSvgRenderer renderer(u":/pictures/%1.svg"_s.arg(name));
    if (!renderer.isValid())
        return {};
    QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size) * ratio));
    return image;
}

// How steeply a picture changes from pixel to pixel, as a measure of how
// sharp its edges are: blurring spreads a step over more pixels, which
// lowers the sum of the squared steps.
double edgeEnergy(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    double energy = 0.0;
    for (int row = 0; row + 1 < image.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        const auto *below = reinterpret_cast<const QRgb *>(image.constScanLine(row + 1));
        for (int column = 0; column + 1 < image.width(); ++column) {
            for (const int shift : {0, 8, 16, 24}) {
                const auto channel = [shift](QRgb pixel) { return int((pixel >> shift) & 0xff); };
                const int across = channel(line[column + 1]) - channel(line[column]);
                const int down = channel(below[column]) - channel(line[column]);
                energy += double(across * across + down * down);
            }
        }
    }
    return energy;
}

int opaquePixels(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    int count = 0;
    for (int row = 0; row < image.height(); ++row) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(row));
        for (int column = 0; column < image.width(); ++column)
            count += qAlpha(line[column]) == 255 ? 1 : 0;
    }
    return count;
}

// What the program embeds for a picture drawn ahead at `scale`.
QImage drawnAhead(const QString &artwork, int scale)
{
    return PixelFile::load(u":/pictures/%1@%2x.argb"_s.arg(artwork).arg(scale));
}

// A picture of resources/, as the tree keeps it.
QImage sourcePicture(const QString &path)
{
    return QImage(QStringLiteral(SZPULEX_RESOURCES_DIR "/") + path);
}

// The size the window shows a picture at.
QSize pictureSize(ObjectNames::Name picture)
{
    return WindowTable::control(picture).box.size();
}

// The balloon's error sign.
constexpr QSize kErrorDiscSize(20, 20);

void addArtworkRows()
{
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<QSize>("size");

    QTest::newRow("spools") << u"spools"_s << pictureSize(ObjectNames::spoolsPicture);
    QTest::newRow("portal-logo") << u"portal-logo"_s << pictureSize(ObjectNames::portalLogo);
    QTest::newRow("help-glyph") << u"help-glyph"_s << WindowTable::kHelpGlyphSize;
    QTest::newRow("error-disc") << u"error-disc"_s << kErrorDiscSize;
}

} // namespace

class TestPixelDensity : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();

    void picturesAtScreenResolution_data();
    void picturesAtScreenResolution();
    void helpGlyphAtScreenResolution();
    void windowIconSizesDrawnForEach_data();
    void windowIconSizesDrawnForEach();
    void layoutKeepsLogicalGeometry_data();
    void layoutKeepsLogicalGeometry();

    void picturesDrawnAheadMatchTheArtwork_data();
    void picturesDrawnAheadMatchTheArtwork();
    void otherRatiosDrawTheArtwork_data();
    void otherRatiosDrawTheArtwork();
};

void TestPixelDensity::initTestCase()
{
    Fonts::loadEmbeddedFonts();
    QVERIFY2(qgetenv("QT_SCALE_FACTOR") == "2", "run through CTest, which sets QT_SCALE_FACTOR=2");
    QCOMPARE(qApp->devicePixelRatio(), kScreenRatio);
}

void TestPixelDensity::picturesAtScreenResolution_data()
{
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<QSize>("size");

    controlRow(ObjectNames::spoolsPicture) << u"spools"_s << pictureSize(ObjectNames::spoolsPicture);
    controlRow(ObjectNames::portalLogo) << u"portal-logo"_s << pictureSize(ObjectNames::portalLogo);
}

void TestPixelDensity::picturesAtScreenResolution()
{
    QFETCH(QString, artwork);
    QFETCH(QSize, size);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLabel, picture, window, currentControl());
    QCOMPARE(picture->size(), size);

    const QPixmap pixmap = picture->pixmap();
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.devicePixelRatio(), kScreenRatio);
    QCOMPARE(pixmap.size(), size * 2);
    QCOMPARE(pixmap.deviceIndependentSize(), QSizeF(size));
    // The picture drawn ahead for this density, not another one enlarged.
    const QImage ahead = drawnAhead(artwork, 2);
    QCOMPARE(ahead.size(), size * 2);
    const Difference shown = compareImages(pixmap.toImage(), ahead, 0);
    QVERIFY2(shown.largest == 0, qPrintable(describe(shown)));

    // And so it reaches the screen: where the picture is opaque, every
    // device pixel of the window is the picture's own.
    const QImage grabbed = window.form().grab().toImage();
    QCOMPARE(grabbed.devicePixelRatio(), kScreenRatio);
    QCOMPARE(grabbed.size(), window.form().size() * 2);
    const QRect place(picture->mapTo(&window.form(), QPoint(0, 0)) * 2, size * 2);
    const QImage onScreen = grabbed.copy(place);
    const QImage opaque = ahead.convertToFormat(QImage::Format_ARGB32);
    qint64 compared = 0;
    qint64 different = 0;
    for (int y = 0; y < opaque.height(); ++y) {
        for (int x = 0; x < opaque.width(); ++x) {
            const QRgb want = opaque.pixel(x, y);
            if (qAlpha(want) != 255)
                continue;
            const QRgb got = onScreen.pixel(x, y);
            ++compared;
            const int d = std::max({std::abs(qRed(want) - qRed(got)), std::abs(qGreen(want) - qGreen(got)),
                                    std::abs(qBlue(want) - qBlue(got))});
            different += d > 2 ? 1 : 0;
        }
    }
    QVERIFY2(compared > opaque.width() * opaque.height() / 10, "the picture is hardly opaque anywhere");
    QVERIFY2(different == 0, qPrintable(u"%1 of %2 opaque pixels differ on screen"_s.arg(different).arg(compared)));
}

void TestPixelDensity::helpGlyphAtScreenResolution()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);
    const QSize glyph = WindowTable::kHelpGlyphSize;
    QCOMPARE(help->iconSize(), glyph);

    const QPixmap pixmap = help->icon().pixmap(glyph, help->devicePixelRatio());
    QCOMPARE(pixmap.devicePixelRatio(), kScreenRatio);
    QCOMPARE(pixmap.size(), glyph * 2);
    const QImage ahead = drawnAhead(u"help-glyph"_s, 2);
    QCOMPARE(ahead.size(), glyph * 2);
    const Difference difference = compareImages(pixmap.toImage(), ahead, 0);
    QVERIFY2(difference.largest == 0, qPrintable(describe(difference)));
}

void TestPixelDensity::windowIconSizesDrawnForEach_data()
{
    QTest::addColumn<int>("logical");
    QTest::addColumn<qreal>("ratio");

    // The sizes a window manager asks for, at both densities.
    QTest::newRow("64 px") << 64 << 1.0;
    QTest::newRow("32 px") << 32 << 1.0;
    QTest::newRow("16 px") << 16 << 1.0;
    QTest::newRow("32 px at 2x") << 32 << 2.0;
    QTest::newRow("16 px at 2x") << 16 << 2.0;
}

void TestPixelDensity::windowIconSizesDrawnForEach()
{
    QFETCH(int, logical);
    QFETCH(qreal, ratio);

    const QIcon icon = programIcon();
    QVERIFY(!icon.isNull());
    const int device = qRound(logical * ratio);
    QCOMPARE(icon.actualSize(QSize(device, device)), QSize(device, device));

    const QPixmap pixmap = icon.pixmap(QSize(logical, logical), ratio);
    QCOMPARE(pixmap.size(), QSize(device, device));
    // Drawn for this size: the pixels are exactly those of the image made
    // for it, not another size scaled.
    const QImage drawn = sourcePicture(u"icons/szpulex-%1.png"_s.arg(device));
    QCOMPARE(drawn.size(), QSize(device, device));
    const Difference difference = compareImages(pixmap.toImage(), drawn, 0);
    QVERIFY2(difference.largest == 0, qPrintable(describe(difference)));
}

void TestPixelDensity::layoutKeepsLogicalGeometry_data()
{
    QTest::addColumn<QRect>("box");

    for (const ObjectNames::Name name :
         {ObjectNames::originPanel, ObjectNames::backingPanel, ObjectNames::originDiameter, ObjectNames::backingTurns,
          ObjectNames::calculateBacking, ObjectNames::helpButton, ObjectNames::description})
        controlRow(name) << WindowTable::control(name).box;
    const QSize captionHeight(0, WindowTable::kFieldCaptionHeight);
    controlRow(captionOf(ObjectNames::originLength)) << QRect(captionPlace(ObjectNames::originLength), captionHeight);
}

void TestPixelDensity::layoutKeepsLogicalGeometry()
{
    QFETCH(QRect, box);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QCOMPARE(window.form().size(), windowSize(ObjectNames::mainWindow));
    QCOMPARE(window.form().devicePixelRatio(), kScreenRatio);
    FIND_CHILD(QWidget, control, window, currentControl());
    // A caption label is as wide as its text; its place is what counts.
    if (currentControl() == captionOf(ObjectNames::originLength))
        box.setWidth(control->width());
    QCOMPARE(control->geometry(), box);
}

void TestPixelDensity::picturesDrawnAheadMatchTheArtwork_data()
{
    QTest::addColumn<QString>("artwork");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("scale");
    QTest::addColumn<bool>("embedded");

    // This build embeds the pictures for ratios 1 and 2; the Windows build
    // embeds those for its scales between them too, kept here beside them.
    for (const qreal scale : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        const bool embedded = scale == 1.0 || scale == 2.0;
        const auto row = [&](const char *name, QSize size) {
            QTest::addRow("%s@%sx", name, qPrintable(QString::number(scale)))
                << QString::fromLatin1(name) << size << scale << embedded;
        };
        row("spools", pictureSize(ObjectNames::spoolsPicture));
        row("portal-logo", pictureSize(ObjectNames::portalLogo));
        row("portal-logo-dark", pictureSize(ObjectNames::portalLogo));
        row("help-glyph", WindowTable::kHelpGlyphSize);
        row("help-glyph-dark", WindowTable::kHelpGlyphSize);
        row("error-disc", kErrorDiscSize);
    }
}

void TestPixelDensity::picturesDrawnAheadMatchTheArtwork()
{
    QFETCH(QString, artwork);
    QFETCH(QSize, size);
    QFETCH(qreal, scale);
    QFETCH(bool, embedded);

    const QString file = u"%1@%2x.png"_s.arg(artwork, QString::number(scale));
    const QImage kept = sourcePicture(u"pictures/"_s + file);
    QVERIFY2(!kept.isNull(), "missing or unreadable");
    QCOMPARE(kept.size(), size * scale);
    QVERIFY2(opaquePixels(kept) > 0, "transparent everywhere");

    // A changed SVG needs its pictures drawn again: the new drawing is
    // left in the working folder, to be copied to resources/pictures/.
    const QImage now = drawSvg(artwork, size, scale);
    QVERIFY(!now.isNull());
    const Difference difference = compareImages(kept, now, 2);
    if (difference.shareOver > 0.001)
        now.save(file);
    QVERIFY2(difference.shareOver <= 0.001, qPrintable(describe(difference) + u"; drawn anew into "_s + file));

    if (!embedded)
        return;
    // Embedded as drawn: every pixel of the PNG picture, as the screen
    // shows it.
    const QImage ahead = drawnAhead(artwork, int(scale));
    const Difference same = compareImages(ahead, kept, 0);
    QVERIFY2(same.largest == 0, qPrintable(describe(same)));

    // What the window asks for at this ratio is that image, as it is.
    const QPixmap shown = artworkPixmap(artwork, size, scale);
    QCOMPARE(shown.devicePixelRatio(), scale);
    const Difference asShown = compareImages(shown.toImage(), ahead, 0);
    QVERIFY2(asShown.largest == 0, qPrintable(describe(asShown)));
}

void TestPixelDensity::otherRatiosDrawTheArtwork_data()
{
    addArtworkRows();
}

void TestPixelDensity::otherRatiosDrawTheArtwork()
{
    QFETCH(QString, artwork);
    QFETCH(QSize, size);

    const qreal ratio = 1.5;
    const QPixmap pixmap = artworkPixmap(artwork, size, ratio);
    QVERIFY(!pixmap.isNull());
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(pixmap.size(), QSize(qRound(size.width() * ratio), qRound(size.height() * ratio)));
    const QImage drawn = pixmap.toImage();
    QVERIFY2(opaquePixels(drawn) > 0, "transparent everywhere");

    // Drawn from the artwork at this density, so sharper than the picture
    // for ratio 1 enlarged to the same size.
    const QImage enlarged =
        drawnAhead(artwork, 1).scaled(pixmap.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QCOMPARE(enlarged.size(), pixmap.size());
    const double sharp = edgeEnergy(drawn);
    const double soft = edgeEnergy(enlarged);
    QVERIFY2(sharp > soft * 1.3, qPrintable(u"edge energy %1 drawn, %2 enlarged"_s.arg(sharp).arg(soft)));
    // Yet it is the same picture: brought back to ratio 1, it is close to
    // the one drawn for that ratio.
    const QImage reduced = drawn.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const Difference difference = compareImages(reduced, drawnAhead(artwork, 1), 48);
    QVERIFY2(difference.shareOver < 0.1, qPrintable(describe(difference)));
}

QTEST_MAIN(TestPixelDensity)
#include "tst_pixeldensity.moc"
