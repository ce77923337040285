// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsupport.h"

#include "calc/numbers.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using namespace Qt::StringLiterals;

// Tests the two parsers that turn typed text into numbers: parseReal, which is told the decimal
// separator, and parseInteger, which takes the text alone. Each parser has one table of texts it
// must accept, with the resulting value, and one of texts it must refuse by returning an empty
// optional. The tables for real numbers are written once with a decimal comma and expanded through
// addSeparatorRows, so the same cases run with the separator passed in ds. The integer tables have
// no such column.
class TestNumbers : public QObject
{
    Q_OBJECT

private slots:
    void floatAccepted_data();
    void floatAccepted();
    void floatRefused_data();
    void floatRefused();

    void intAccepted_data();
    void intAccepted();
    void intRefused_data();
    void intRefused();
};

void TestNumbers::floatAccepted_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Real>("value");

    struct Row
    {
        const char *name;
        QString text;
        // Storing the value as Real converts plain integers such as 85 before they are streamed.
        // Streaming an int straight into a Real column would fail Qt Test's type check.
        Real value;
    };
    // Decimal fractions must come out as the extended value nearest to
    // them, the one the engine's limits 0,01 and 1,5 are written as.
    const Row rows[] = {
        {"fraction", u"0,25"_s, 0.25_r},
        {"nearest extended to 0,1", u"0,1"_s, 0.1_r},
        {"nearest extended to 0,01", u"0,01"_s, 0.01_r},
        {"nearest extended to 1,49", u"1,49"_s, 1.49_r},
        {"whole number", u"85"_s, 85},
        {"leading zeros", u"007,5"_s, 7.5_r},
        {"plus sign", u"+1,5"_s, 1.5_r},
        {"minus sign", u"-1,5"_s, -1.5_r},
        {"separator first", u",5"_s, 0.5_r},
        {"separator last", u"5,"_s, 5},
        {"zero written twice", u"00"_s, 0},
        {"zero with fraction", u"0,0"_s, 0},
        {"exponent", u"1,5e2"_s, 150},
        {"capital exponent with minus", u"1E-2"_s, 0.01_r},
        {"exponent with plus", u"2e+3"_s, 2000},
        {"blanks around", u"  1,5 "_s, 1.5_r},
    };
    // The callback streams only the text and the value, because newRow has to supply the leading
    // ds cell itself. inLocale adapts the comma-written text to that separator.
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows)
            newRow(row.name) << inLocale(row.text, ds) << row.value;
    });
}

void TestNumbers::floatAccepted()
{
    QFETCH(QChar, ds);
    QFETCH(QString, text);
    QFETCH(Real, value);

    const std::optional<Real> parsed = parseReal(text, ds);
    // Must come before the dereference below: a failed QVERIFY returns, so an empty optional is
    // never read.
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, value);
}

void TestNumbers::floatRefused_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("text");

    struct Row
    {
        const char *name;
        QString text;
    };
    // Refusal covers the whole text, not just its start: "1,5x" must not yield 1,5 and "1e2,5"
    // must not yield 100. Blanks are tolerated only around a number, as the accepted table shows,
    // never within it. The last row overflows through its digits alone: 5000 nines come to almost
    // 1e5000, while the extended range ends near 1,2e4932. Words for infinity and NaN are refused
    // too, so no non-finite value gets in by name.
    const Row rows[] = {
        {"other locale's separator", u"0.25"_s},
        {"both separators", u"1.000,5"_s},
        {"two separators", u"1,2,5"_s},
        {"separator doubled", u"1,,5"_s},
        {"blank inside the digits", u"1 5"_s},
        {"blank after the separator", u"1, 5"_s},
        {"blank after the sign", u"- 1,5"_s},
        {"blank before the exponent", u"1,5 e2"_s},
        {"empty", QString()},
        {"blanks only", u"   "_s},
        {"lone separator", u","_s},
        {"lone sign", u"-"_s},
        {"sign and separator", u"+,"_s},
        {"two signs", u"+-1"_s},
        {"exponent without digits", u"1e"_s},
        {"exponent with sign only", u"1e+"_s},
        {"exponent without mantissa", u"e5"_s},
        {"fractional exponent", u"1e2,5"_s},
        {"letters after", u"1,5x"_s},
        {"letters before", u"x1,5"_s},
        {"hexadecimal", u"0x1A"_s},
        {"non-ASCII digit", u"\u0661"_s},
        {"inf", u"inf"_s},
        {"INF", u"INF"_s},
        {"infinity", u"Infinity"_s},
        {"minus inf", u"-inf"_s},
        {"nan", u"nan"_s},
        {"NaN", u"NaN"_s},
        {"overflow", u"1e5000"_s},
        {"negative overflow", u"-1e5000"_s},
        {"more digits than fit", QString(5000, u'9')},
    };
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows)
            newRow(row.name) << inLocale(row.text, ds);
    });
}

void TestNumbers::floatRefused()
{
    QFETCH(QChar, ds);
    QFETCH(QString, text);

    const std::optional<Real> parsed = parseReal(text, ds);
    // QTest::toString hands over a new[] buffer that QVERIFY2 does not free.
    const std::unique_ptr<char[]> shown(QTest::toString(parsed.value_or(0)));
    // The message shows what was wrongly parsed, which tells a partial read from a wrong
    // conversion. The 0 from value_or only fills in when nothing was parsed, and then the check
    // passes.
    QVERIFY2(!parsed.has_value(), shown.get());
}

void TestNumbers::intAccepted_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");

    // Both limits have the type std::int32_t, which has to be the same type as the int column they
    // are streamed into.
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    QTest::newRow("zero") << u"0"_s << 0;
    QTest::newRow("length") << u"250"_s << 250;
    QTest::newRow("leading zeros") << u"007"_s << 7;
    QTest::newRow("zero written twice") << u"00"_s << 0;
    QTest::newRow("plus sign") << u"+5"_s << 5;
    QTest::newRow("minus sign") << u"-5"_s << -5;
    QTest::newRow("minus zero") << u"-0"_s << 0;
    QTest::newRow("blanks around") << u" 42 "_s << 42;
    QTest::newRow("largest 32-bit") << u"2147483647"_s << kMax;
    // The magnitude 2147483648 is one more than kMax, so reading the digits into a positive 32-bit
    // value and negating it afterwards would not reach this number.
    QTest::newRow("smallest 32-bit") << u"-2147483648"_s << kMin;
}

void TestNumbers::intAccepted()
{
    QFETCH(QString, text);
    QFETCH(int, value);

    const std::optional<std::int32_t> parsed = parseInteger(text);
    QVERIFY(parsed.has_value());
    QCOMPARE(*parsed, value);
}

void TestNumbers::intRefused_data()
{
    QTest::addColumn<QString>("text");

    // Together with the two limit rows of the accepted table, this row and the next fix the range
    // exactly, to one unit on either side.
    QTest::newRow("one above the largest 32-bit") << u"2147483648"_s;
    QTest::newRow("one below the smallest 32-bit") << u"-2147483649"_s;
    // Twenty nines exceed even an unsigned 64-bit integer, so collecting the digits in a wider
    // type without an overflow check would not be enough.
    QTest::newRow("far above 32 bits") << u"99999999999999999999"_s;
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << u"  "_s;
    QTest::newRow("lone plus") << u"+"_s;
    QTest::newRow("lone minus") << u"-"_s;
    QTest::newRow("two signs") << u"--1"_s;
    QTest::newRow("blank inside") << u"4 2"_s;
    QTest::newRow("letter after") << u"12a"_s;
    QTest::newRow("letter before") << u"a12"_s;
    // Fractions are refused with either separator instead of being cut down to 1.
    QTest::newRow("decimal comma") << u"1,5"_s;
    QTest::newRow("decimal dot") << u"1.5"_s;
    // parseReal takes exponents, but parseInteger refuses them even when the result, here 1000,
    // would be whole.
    QTest::newRow("exponent") << u"1e3"_s;
    QTest::newRow("non-ASCII digit") << u"\u0661"_s;
}

void TestNumbers::intRefused()
{
    QFETCH(QString, text);

    const std::optional<std::int32_t> parsed = parseInteger(text);
    // The temporary QByteArray lives until the end of the full expression, so its pointer stays
    // valid while QVERIFY2 records the message.
    QVERIFY2(!parsed.has_value(), QByteArray::number(parsed.value_or(0)).constData());
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
