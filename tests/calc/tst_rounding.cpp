// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsupport.h"

#include "calc/rounding.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <boost/math/special_functions/next.hpp>

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using namespace Qt::StringLiterals;

namespace {

// The rounded values the way the program defines them: a count of tenths
// times the extended 0.1, or a count of halves times 0.5.
Real tenths(int count)
{
    // The product can differ in its last bit from the literal, so tenths(3) need not equal 0.3_r.
    // Expected values have to be built this way to match the definition.
    return count * 0.1_r;
}

Real halves(int count)
{
    // Multiplying by 0.5 is exact in binary, so halves(3) is precisely 1,5.
    return count * 0.5_r;
}

Real justBelow(Real x)
{
    // Gives the closest representable value below x, which places a test point directly beside a
    // limit with nothing in between.
    return boost::math::float_prior(x);
}

Real justAbove(Real x)
{
    return boost::math::float_next(x);
}

} // namespace

// Checks that roundForDisplay picks the right step for the size of its input and returns a number
// and a text that agree. One table drives both checks, repeated for the separators that
// addSeparatorRows provides.
class TestRounding : public QObject
{
    Q_OBJECT

private slots:
    void formattedValues_data();
    void formattedValues();
};

void TestRounding::formattedValues_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<Real>("x");
    QTest::addColumn<Real>("extValue");
    QTest::addColumn<QString>("strValue");

    struct Row
    {
        const char *name;
        Real x;
        Real extValue;
        QString strValue;
    };
    // Ties go to the even count of steps, not upwards. In tenths, 0,25 is 2,5 steps and becomes 2,
    // giving 0,2, while 0,75 is 7,5 steps and becomes 8. In halves, 1,25 is 2,5 steps and becomes
    // 2, giving 1, while 1,75 is 3,5 steps and becomes 4, giving 2. The step changes right after
    // 0,8: that value stays at eight tenths, but its next neighbour already gives 1.
    const Row rows[] = {
        // Tenths up to 0,8.
        {"zero", 0, 0, u"0"_s},
        {"0,04 to zero", 0.04_r, 0, u"0"_s},
        {"0,05 is half a tenth, tie to zero", 0.05_r, 0, u"0"_s},
        {"0,06 to one tenth", 0.06_r, tenths(1), u"0,1"_s},
        {"0,25 tie to 0,2", 0.25_r, tenths(2), u"0,2"_s},
        {"0,3 written without the extended tail", 0.3_r, tenths(3), u"0,3"_s},
        {"0,7 written without the extended tail", 0.7_r, tenths(7), u"0,7"_s},
        {"0,75 tie to 0,8", 0.75_r, tenths(8), u"0,8"_s},
        {"just below 0,8", justBelow(0.8_r), tenths(8), u"0,8"_s},
        {"0,8 stays in tenths", 0.8_r, tenths(8), u"0,8"_s},
        // Whole numbers above 0,8 up to 1.
        {"just above 0,8 is whole", justAbove(0.8_r), 1, u"1"_s},
        {"0,84 to 1", 0.84_r, 1, u"1"_s},
        {"just below 1", justBelow(1), 1, u"1"_s},
        {"1 is whole", 1, 1, u"1"_s},
        // Halves between 1 and 5.
        {"just above 1 in halves", justAbove(1), 1, u"1"_s},
        {"1,2 to 1", 1.2_r, 1, u"1"_s},
        {"1,25 tie to 1", 1.25_r, 1, u"1"_s},
        {"1,3 to 1,5", 1.3_r, halves(3), u"1,5"_s},
        {"1,75 tie to 2", 1.75_r, 2, u"2"_s},
        {"2,25 tie to 2", 2.25_r, 2, u"2"_s},
        {"2,75 tie to 3", 2.75_r, 3, u"3"_s},
        {"3,25 tie to 3", 3.25_r, 3, u"3"_s},
        {"3,75 tie to 4", 3.75_r, 4, u"4"_s},
        {"4,25 tie to 4", 4.25_r, 4, u"4"_s},
        {"4,75 tie to 5", 4.75_r, 5, u"5"_s},
        {"4,9 to 5", 4.9_r, 5, u"5"_s},
        {"just below 5", justBelow(5), 5, u"5"_s},
        // Whole numbers from 5 up.
        {"5 is whole", 5, 5, u"5"_s},
        {"just above 5", justAbove(5), 5, u"5"_s},
        {"5,5 tie to 6", 5.5_r, 6, u"6"_s},
        {"6,5 tie to 6", 6.5_r, 6, u"6"_s},
        {"7,5 tie to 8", 7.5_r, 8, u"8"_s},
        {"379,8 to 380", 379.8_r, 380, u"380"_s},
        {"1075,5 tie to 1076", 1075.5_r, 1076, u"1076"_s},
        {"1076,5 tie to 1076", 1076.5_r, 1076, u"1076"_s},
        {"no thousands separator", 12345.4_r, 12345, u"12345"_s},
        {"largest shown value", 99999, 99999, u"99999"_s},
    };
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        // Only the expected text depends on the separator; x and the expected number are the same
        // for each ds.
        for (const Row &row : rows)
            newRow(row.name) << row.x << row.extValue << resultInLocale(row.strValue, ds);
    });
}

void TestRounding::formattedValues()
{
    QFETCH(QChar, ds);
    QFETCH(Real, x);
    QFETCH(Real, extValue);
    QFETCH(QString, strValue);

    const RoundedResult formatted = roundForDisplay(x, ds);
    // The number is compared apart from the text because a tail in its last digits would not show
    // in a text such as "0,3".
    QCOMPARE(formatted.value, extValue);
    QCOMPARE(formatted.text, strValue);
}

QTEST_GUILESS_MAIN(TestRounding)
#include "tst_rounding.moc"
