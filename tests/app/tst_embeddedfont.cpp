// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program embeds Tahoma cut to the characters it shows. Every text of
// the windows, the messages and the manual must be among them, or Qt would
// draw the letters missing from another face; every character kept must
// look exactly as the whole font draws it, hinting and embedded bitmaps
// included; and the cut keeps the font's copyright and licence.

#include "windowfixture.h"

#include "app/look/fonts.h"
#include "app/windows/windowtable.h"
#include "calc/messages.h"

#include <QFile>
#include <QImage>
#include <QRawFont>
#include <QTest>

using namespace szpulex;
using namespace szpulex::app;
using szpulex::app::test::WindowTest;
using namespace Qt::StringLiterals;

namespace {

QByteArray embeddedFont()
{
    QFile file(u":/fonts/tahoma.ttf"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QByteArray wholeFont()
{
    QFile file(QStringLiteral(SZPULEX_TAHOMA_FONT));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A name of the font's name table as it is stored for Windows.
QByteArray storedName(const QString &text)
{
    QByteArray utf16;
    for (const QChar c : text)
        utf16.append(char(c.unicode() >> 8)).append(char(c.unicode() & 0xff));
    return utf16;
}

QString manual()
{
    QFile file(u":/help/manual.txt"_s);
    return file.open(QIODevice::ReadOnly | QIODevice::Text) ? QString::fromUtf8(file.readAll()) : QString();
}

// Characters of `text` the font has no glyph for; line breaks and tabs
// are no glyphs.
QString missing(const QRawFont &font, const QString &text)
{
    QString absent;
    for (const char32_t c : text.toUcs4()) {
        if (c != U'\n' && c != U'\t' && !font.supportsCharacter(c) && !absent.contains(QChar(c)))
            absent += QString::fromUcs4(&c, 1);
    }
    return absent;
}

} // namespace

class TestEmbeddedFont : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void everyTextHasItsGlyphs_data();
    void everyTextHasItsGlyphs();
    void keptCharactersDrawnAsTheWholeFont_data();
    void keptCharactersDrawnAsTheWholeFont();
    void keepsTheNotice();

private:
    QByteArray m_embedded;
    QByteArray m_whole;
};

void TestEmbeddedFont::initTestCase()
{
    m_embedded = embeddedFont();
    m_whole = wholeFont();
    QVERIFY2(!m_embedded.isEmpty(), "the program embeds no Tahoma");
    QVERIFY2(!m_whole.isEmpty(), SZPULEX_TAHOMA_FONT " cannot be read");
    // Cut, or this test would compare the font with itself.
    QVERIFY(m_embedded.size() < m_whole.size());
}

void TestEmbeddedFont::everyTextHasItsGlyphs_data()
{
    QTest::addColumn<QString>("text");
    for (const WindowTable::Control &row : WindowTable::kControls) {
        for (const QStringView text : {row.text, row.caption, row.accessibleName, row.hint}) {
            if (!text.isEmpty())
                QTest::addRow("%s: %s", row.name.data(), qPrintable(text.left(24).toString())) << text.toString();
        }
    }
    for (int message = 0; message <= int(calc::Message::FewTurns); ++message)
        QTest::addRow("message %d", message) << calc::messageText(calc::Message(message));
    QTest::addRow("manual") << manual();
    // What the entry fields accept.
    QTest::addRow("numbers") << u"0123456789,.-"_s;
}

void TestEmbeddedFont::everyTextHasItsGlyphs()
{
    QFETCH(QString, text);
    QVERIFY(!text.trimmed().isEmpty());
    const QRawFont font(m_embedded, Fonts::kTextPixelSize);
    QVERIFY(font.isValid());
    const QString absent = missing(font, text);
    QVERIFY2(absent.isEmpty(), qPrintable(u"no glyph for \"%1\""_s.arg(absent)));
}

void TestEmbeddedFont::keptCharactersDrawnAsTheWholeFont_data()
{
    QTest::addColumn<int>("pixelSize");
    // The sizes the windows use.
    for (const int size :
         {WindowTable::kText.pixelSize, WindowTable::kGroupCaption.pixelSize, WindowTable::kLengthResult.pixelSize})
        QTest::addRow("%d px", size) << size;
}

void TestEmbeddedFont::keptCharactersDrawnAsTheWholeFont()
{
    QFETCH(int, pixelSize);
    const QRawFont cut(m_embedded, pixelSize);
    const QRawFont whole(m_whole, pixelSize);
    QVERIFY(cut.isValid() && whole.isValid());
    QCOMPARE(cut.familyName(), whole.familyName());
    QCOMPARE(cut.ascent(), whole.ascent());
    QCOMPARE(cut.descent(), whole.descent());

    int compared = 0;
    for (char32_t c = 0x20; c <= 0xffff; ++c) {
        if (!cut.supportsCharacter(c))
            continue;
        QVERIFY2(whole.supportsCharacter(c), qPrintable(u"U+%1 is not Tahoma's"_s.arg(quint32(c), 4, 16)));
        const QString text = QString::fromUcs4(&c, 1);
        const QList<quint32> cutGlyph = cut.glyphIndexesForString(text);
        const QList<quint32> wholeGlyph = whole.glyphIndexesForString(text);
        QCOMPARE(cutGlyph.size(), 1);
        QCOMPARE(wholeGlyph.size(), 1);
        const QString where = u"U+%1 at %2 px"_s.arg(quint32(c), 4, 16, QChar(u'0')).arg(pixelSize);
        QVERIFY2(cut.advancesForGlyphIndexes(cutGlyph) == whole.advancesForGlyphIndexes(wholeGlyph),
                 qPrintable(where + u": another width"_s));
        QVERIFY2(cut.alphaMapForGlyph(cutGlyph[0]) == whole.alphaMapForGlyph(wholeGlyph[0]),
                 qPrintable(where + u": drawn otherwise"_s));
        ++compared;
    }
    // Latin with the Polish letters at least.
    QVERIFY2(compared > 300, qPrintable(QString::number(compared)));
}

void TestEmbeddedFont::keepsTheNotice()
{
    const QRawFont cut(m_embedded, Fonts::kTextPixelSize);
    const QByteArray names = cut.fontTable("name");
    QVERIFY(!names.isEmpty());
    QVERIFY2(names.contains(storedName(u"Copyright (c) 2004 Larry Snyder"_s)), "the copyright is gone");
    QVERIFY2(names.contains(storedName(u"GNU Lesser General Public License"_s)), "the licence is gone");
}

QTEST_MAIN(TestEmbeddedFont)
#include "tst_embeddedfont.moc"
