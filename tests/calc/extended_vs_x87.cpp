// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Real against the x87 long double, bit for bit: every conversion, rounding
// and computation of the calculator on random inputs across the accepted
// ranges, on constructed halfway cases of the binary rounding, the rounding
// to integers and the 15th decimal digit, and on the values of the rounding
// table. The first difference ends the run with its inputs.
//
// Usage: extended_vs_x87 [RANDOM_CASES [SEED]]. The random cases are shared
// out among the groups; the constructed cases come on top. Real must not
// depend on the processor's rounding mode, so a part of the engine cases is
// run again in each of the other three modes.

#include "playback.h"
#include "x87.h"

#include "calc/engine.h"
#include "calc/numbers.h"
#include "calc/rounding.h"

#include <QString>

#include <boost/multiprecision/cpp_int.hpp>

#include <cfenv>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using boost::multiprecision::cpp_int;

namespace {

std::mt19937_64 random64;
long long casesRun = 0;

[[noreturn]] void differ(const std::string &what)
{
    std::fprintf(stderr, "Real and the x87 long double differ: %s\n", what.c_str());
    std::exit(1);
}

std::string show(long double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.21Lg (%La)", x, x);
    return buffer;
}

std::string show(const Real &x)
{
    return show(toLongDouble(x));
}

void expectSame(const Real &real, long double x87, const std::string &what)
{
    ++casesRun;
    if (!sameBits(real, x87))
        differ(what + ": " + show(real) + " against " + show(x87));
}

void expectSameText(const QString &real, const QString &x87, const std::string &what)
{
    if (real != x87)
        differ(what + ": \"" + real.toStdString() + "\" against \"" + x87.toStdString() + "\"");
}

long long uniform(long long from, long long to)
{
    return std::uniform_int_distribution<long long>(from, to)(random64);
}

std::string digits(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += static_cast<char>('0' + uniform(0, 9));
    return text;
}

// Any finite long double of either sign whose exponent lies in [from, to].
long double randomLongDouble(int fromExponent, int toExponent)
{
    const std::uint64_t mantissa = random64() | std::uint64_t{1} << 63;
    const long double x =
        std::ldexp(static_cast<long double>(mantissa), static_cast<int>(uniform(fromExponent, toExponent)) - 64);
    return uniform(0, 1) ? -x : x;
}

// ---- Constants ----

void checkConstants()
{
    expectSame(kTenthsBandLimit, 0.8L, "the band limit 0.8");
    expectSame(kTenth, 0.1L, "the tenth 0.1");
    expectSame(kHalf, 0.5L, "the half");
    expectSame(1.5_r, 1.5L, "1.5");
    expectSame(0.01_r, 0.01L, "0.01");
    expectSame(0.05_r, 0.05L, "0.05");
}

// ---- Text to number ----

void checkParse(const std::string &cText)
{
    for (QChar ds : {QChar(u','), QChar(u'.')}) {
        QString text = QString::fromStdString(cText);
        text.replace(u'.', ds);
        const auto real = parseReal(text, ds);
        const auto x87 = x87FromCText(cNotation(text, ds));
        if (x87 && !real)
            differ("\"" + text.toStdString() + "\" is refused, the x87 reads " + show(*x87));
        if (x87)
            expectSame(*real, *x87, "\"" + text.toStdString() + "\"");
        else if (real && !(std::fabs(toLongDouble(*real)) < 1e-4900L))
            differ("\"" + text.toStdString() + "\" reads " + show(*real) + ", the x87 refuses it");
    }
}

// A decimal text: up to 25 digits around a separator, an exponent now and
// then; the engine's range (10^-3 to 10^5) most of the time, the whole
// normal range otherwise.
std::string randomDecimalText()
{
    const int total = static_cast<int>(uniform(1, 25));
    const int whole = static_cast<int>(uniform(0, total));
    std::string text = uniform(0, 9) == 0 ? "-" : "";
    text += digits(whole);
    if (whole < total || uniform(0, 1))
        text += '.' + digits(total - whole);
    if (whole == 0 && total == 0)
        text = "0";
    if (uniform(0, 3) == 0)
        text += 'e' + std::to_string(uniform(0, 9) == 0 ? uniform(-4900, 4900) : uniform(-8, 8));
    return text;
}

// The exact decimal of n / 10^decimals.
std::string decimalText(const cpp_int &n, int decimals)
{
    std::string text = n.str();
    if (decimals <= 0)
        return text;
    if (static_cast<int>(text.size()) <= decimals)
        text.insert(0, decimals - text.size() + 1, '0');
    text.insert(text.size() - decimals, ".");
    return text;
}

// Texts exactly halfway between two neighbouring reals, and a hair above
// and below: where a conversion that is not correctly rounded goes wrong.
void checkHalfwayTexts(int count)
{
    for (int i = 0; i < count; ++i) {
        const std::uint64_t mantissa = random64() | std::uint64_t{1} << 63;
        const int exponent = static_cast<int>(uniform(-140, 100)); // of the half unit in the last place
        const cpp_int odd = cpp_int(mantissa) * 2 + 1;
        cpp_int scaled = odd;
        int decimals = 0;
        if (exponent >= 0) {
            scaled <<= exponent;
        } else {
            scaled *= boost::multiprecision::pow(cpp_int(5), -exponent);
            decimals = -exponent;
        }
        checkParse(decimalText(scaled, decimals));
        constexpr int kHair = 3; // decimals beyond the exact ones
        const cpp_int finer = scaled * 1000;
        checkParse(decimalText(finer + 1, decimals + kHair));
        checkParse(decimalText(finer - 1, decimals + kHair));
    }
}

// ---- Number to text ----

void checkFormat(long double x)
{
    for (QChar ds : {QChar(u','), QChar(u'.')}) {
        ++casesRun;
        expectSameText(formatReal(fromLongDouble(x), ds), x87Format(x, ds), "formatting " + show(x));
    }
}

// Values whose 16th significant digit is a 5 followed by nothing: m / 2^k
// is exactly the 16-digit m·5^k / 10^k. Also 17-digit integers ending in
// 50 and 14-digit integers and a half.
void checkFifteenDigitTies(int count)
{
    for (int i = 0; i < count; ++i) {
        const int k = static_cast<int>(uniform(1, 22));
        const long long power = static_cast<long long>(std::pow(5.0L, k));
        long long m = uniform(1'000'000'000'000'000LL / power + 1, 9'999'999'999'999'999LL / power) | 1;
        const long double tie = std::ldexp(static_cast<long double>(m), -k);
        for (long double x : {tie, std::nextafter(tie, 0.0L), std::nextafter(tie, 1e30L), -tie})
            checkFormat(x);
        const long double integerTie =
            static_cast<long double>(uniform(1'000'000'000'000'000, 9'999'999'999'999'999) * 10 + 5) * 10;
        const long double halfTie = static_cast<long double>(uniform(10'000'000'000'000, 99'999'999'999'999)) + 0.5L;
        checkFormat(integerTie);
        checkFormat(halfTie);
    }
}

// ---- Rounding ----

void checkRoundToEven(long double x)
{
    expectSame(roundToEven(fromLongDouble(x)), std::nearbyint(x), "rounding " + show(x) + " to an integer");
}

void checkDisplayRounding(long double x)
{
    for (QChar ds : {QChar(u','), QChar(u'.')}) {
        const RoundedResult real = roundForDisplay(fromLongDouble(x), ds);
        const X87Rounded x87 = x87RoundForDisplay(x, ds);
        expectSame(real.value, x87.value, "display rounding of " + show(x));
        expectSameText(real.text, x87.text, "display text of " + show(x));
    }
}

// Each tie of the display rounding from 0 to 99999, the band limits and
// their neighbours; tenths ties are the values whose product by 10 lands
// on k + 0.5 in extended arithmetic, next to the nearest reals to (k + 0.5)/10.
void checkDisplayRoundingTies()
{
    for (int n = 0; n <= 99999; ++n)
        checkDisplayRounding(n + 0.5L);
    for (int k = 0; k < 40; ++k) {
        const long double halfQuarter = k / 4.0L;
        long double tenthTie = (k + 0.5L) / 10;
        for (int step = 0; step < 3; ++step) {
            checkDisplayRounding(tenthTie);
            checkDisplayRounding(halfQuarter);
            tenthTie = std::nextafter(tenthTie, 1.0L);
        }
    }
    for (long double edge : {0.0L, 0.8L, 1.0L, 5.0L, 99999.0L}) {
        long double below = edge;
        long double above = edge;
        for (int step = 0; step < 4; ++step) {
            checkDisplayRounding(below);
            checkDisplayRounding(above);
            below = std::nextafter(below, -1.0L);
            above = std::nextafter(above, 1e6L);
        }
    }
}

// The x values of the rounding table.
void checkRoundingTableValues()
{
    for (long double x : {0.0L, 0.04L, 0.05L, 0.06L, 0.25L,  0.3L,    0.7L,    0.75L,    0.8L,    0.84L, 1.0L,
                          1.2L, 1.25L, 1.3L,  1.75L, 2.25L,  2.75L,   3.25L,   3.75L,    4.25L,   4.75L, 4.9L,
                          5.0L, 5.5L,  6.5L,  7.5L,  379.8L, 1075.5L, 1076.5L, 12345.4L, 99999.0L}) {
        checkDisplayRounding(x);
        checkDisplayRounding(std::nextafter(x, 0.0L));
        checkDisplayRounding(std::nextafter(x, 1e6L));
    }
}

// ---- The engine ----

struct EngineInputs
{
    QString originDiameter, originLength, myDiameter, perTurn, availableLength, backingDiameter;
};

// A diameter strictly between 0,01 and 1,5 mm with up to 20 decimals.
QString randomDiameter()
{
    for (;;) {
        const std::string text = "0." + digits(static_cast<int>(uniform(2, 20)));
        const std::string withWhole = uniform(0, 4) == 0 ? "1." + text.substr(2) : text;
        const long double d = *x87FromCText(withWhole);
        if (d > 0.01L && d < 1.5L)
            return QString::fromStdString(withWhole);
    }
}

QString randomLength(long long maximum)
{
    return QString::number(uniform(1, maximum));
}

QString randomPerTurn()
{
    return QString::fromStdString(std::to_string(uniform(0, 300)) + "." + digits(static_cast<int>(uniform(1, 6))));
}

EngineInputs randomEngineInputs()
{
    // Short lengths bring the small capacities and backings of the tenths
    // band; long ones the limit of 99999.
    const long long longest = uniform(0, 3) == 0 ? 10 : 99999;
    return {randomDiameter(),
            randomLength(longest),
            randomDiameter(),
            randomPerTurn(),
            randomLength(uniform(0, 1) ? 100 : 99999),
            randomDiameter()};
}

struct EngineRun
{
    QStringList results;
    QList<Message> messages;
    CalcState state;
};

EngineRun runEngine(const EngineInputs &in, QChar ds)
{
    const InputTexts inputs{
        .originDiameter = QString(in.originDiameter).replace(u'.', ds),
        .originLength = in.originLength,
        .myDiameter = QString(in.myDiameter).replace(u'.', ds),
        .perTurn = QString(in.perTurn).replace(u'.', ds),
        .availableLength = in.availableLength,
        .backingDiameter = QString(in.backingDiameter).replace(u'.', ds),
    };
    SpoolCalculator calculator(ds);
    Playback played;
    played.play(calculator.calculateBacking(inputs));
    return {played.resultTexts(), played.messages(), calculator.state()};
}

long double x87Value(const QString &cText)
{
    return *x87FromCText(cText.toStdString());
}

std::string describe(const EngineInputs &in)
{
    return QStringList{in.originDiameter, in.originLength,    in.myDiameter,
                       in.perTurn,        in.availableLength, in.backingDiameter}
        .join(u" | ")
        .toStdString();
}

// A backing click on valid inputs computed with the x87: the capacity, its
// turns, the capacity as shown, the backing and its turns, and the texts
// of the four result fields.
void checkEngine(const EngineInputs &in)
{
    const long double originDiameter = x87Value(in.originDiameter);
    const long double originLength = x87Value(in.originLength);
    const long double myDiameter = x87Value(in.myDiameter);
    const long double perTurn = x87Value(in.perTurn);
    const long double available = x87Value(in.availableLength);
    const long double backingDiameter = x87Value(in.backingDiameter);

    const long double newLength = x87Capacity(originDiameter, originLength, myDiameter);
    // A per-turn length that reads as zero gives no turns; the fuzz build
    // stops at any division by zero.
    const long double turns = perTurn != 0 ? x87Turns(newLength, perTurn) : 0;
    QStringList expected{QString(), QString(), QString(), QString()};
    if (newLength <= 99999) {
        expected[0] = x87ResultText(newLength, kUnitMetres, u',');
        if (perTurn != 0 && turns <= 99999)
            expected[1] = x87ResultText(turns, kUnitTurns, u',');
        const long double shown = x87RoundForDisplay(newLength, u',').value;
        if (shown > available) {
            const long double backing = x87Backing(shown, available, myDiameter, backingDiameter);
            if (backing <= 99999) {
                expected[2] = x87ResultText(backing, kUnitMetres, u',');
                // An overflow of the main turns still counts as computed.
                if (perTurn != 0 && x87Turns(backing, perTurn) <= 99999)
                    expected[3] = x87ResultText(x87Turns(backing, perTurn), kUnitTurns, u',');
            }
        }
    }

    const std::string context = describe(in);
    for (QChar ds : {QChar(u','), QChar(u'.')}) {
        const EngineRun run = runEngine(in, ds);
        if (newLength <= 99999) {
            expectSame(run.state.newLength, newLength, "capacity of " + context);
            expectSame(run.state.myDiameter, myDiameter, "user's diameter of " + context);
            if (perTurn != 0) {
                expectSame(run.state.perTurn, perTurn, "per turn of " + context);
                expectSame(run.state.turns, turns, "turns of " + context);
            }
        }
        for (int field = 0; field < 4; ++field) {
            QString want = expected[field];
            want.replace(u',', ds);
            expectSameText(run.results[field], want, "result field " + std::to_string(field) + " of " + context);
        }
        const bool tenthsCapacity = newLength <= 0.8L && !expected[0].isEmpty();
        if (run.messages.contains(Message::NoMetreOfLineFits) != tenthsCapacity)
            differ("the comment on a capacity of at most 0,8 m for " + context);
    }
}

// The engine gives the same in every rounding mode of the processor.
void checkRoundingModeIndependence(const EngineInputs &in)
{
    const EngineRun nearest = runEngine(in, u',');
    for (int mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        const EngineRun other = runEngine(in, u',');
        std::fesetround(FE_TONEAREST);
        ++casesRun;
        if (other.results != nearest.results || other.messages != nearest.messages
            || other.state.newLength != nearest.state.newLength || other.state.turns != nearest.state.turns)
            differ("rounding mode " + std::to_string(mode) + " changes the results of " + describe(in));
    }
}

} // namespace

int main(int argc, char **argv)
{
    const long long randomCases = argc > 1 ? std::atoll(argv[1]) : 100000;
    random64.seed(argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 2026);

    checkConstants();
    checkRoundingTableValues();
    checkDisplayRoundingTies();
    checkHalfwayTexts(static_cast<int>(randomCases / 50 + 100));
    checkFifteenDigitTies(static_cast<int>(randomCases / 20 + 100));
    const long long constructed = casesRun;

    // The shares follow the cost of a case: an engine case converts six
    // texts and writes four.
    for (long long i = 0; i < randomCases; ++i) {
        switch (i % 8) {
        case 0:
        case 1:
            checkParse(randomDecimalText());
            break;
        case 2:
            checkFormat(randomLongDouble(-16000, 16000));
            checkFormat(randomLongDouble(-12, 20));
            break;
        case 3:
            checkRoundToEven(randomLongDouble(-4, 70));
            checkDisplayRounding(std::fabs(randomLongDouble(-12, 17)));
            checkDisplayRounding(std::fabs(static_cast<long double>(uniform(0, 100'000'000)) / 1000));
            break;
        default: {
            const EngineInputs inputs = randomEngineInputs();
            checkEngine(inputs);
            if (i % 64 == 4)
                checkRoundingModeIndependence(inputs);
            break;
        }
        }
    }
    std::printf("%lld comparisons with the x87: %lld on constructed and table values, %lld on %lld random inputs\n",
                casesRun, constructed, casesRun - constructed, randomCases);
    return 0;
}
