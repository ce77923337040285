// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Text-to-number conversions, number-to-text and the display rounding,
// fed any text (read as UTF-8) and, from the same bytes, any finite
// extended real.
//
// Properties, for both decimal separators:
// - a parsed real is finite; its formatReal text is in general format (the
//   separator, at most 15 significant digits, no trailing fractional
//   zeros), parses again to within half a unit of the 15th digit, and
//   formats to the same text again;
// - a text with at most 15 significant digits comes back as exactly the
//   value it parsed to;
// - a text parseInteger accepts is also a real of the same value, and a
//   text of an optional sign and digits whose value fits 32 bits is an
//   integer;
// - a value from 0 to 99999 rounds to within half of its band's step and
//   shows without an exponent, with as many decimals as its band allows,
//   in a text that parses back to the rounded value.
// And against references that share no code with the program:
// - the text reads as strtold in the C locale reads it (the separator
//   swapped for a dot, behind a grammar of the accepted form), bit for bit,
//   and as strtoll reads an integer; every value writes as the C++
//   library's long double formatting writes it;
// - exact ties, built from the bytes, round to the even neighbour that
//   integer arithmetic expects: m + 1/2 to an integer, n + 1/2 to whole
//   numbers and k/2 + 1/4 to halves on display.
//
// The one edge left out: a value within 15-digit rounding of the smallest
// normal extended real (about 3.36e-4932) may format to a text below it,
// which the conversion refuses as out of range. No input of the
// calculator comes near it.

#include "fuzzcheck.h"
#include "reference.h"
#include "x87.h"

#include "calc/numbers.h"
#include "calc/rounding.h"

#include <QString>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using namespace szpulex::fuzz;

namespace {

constexpr std::array<QChar, 2> kSeparators{u',', u'.'};
const Real kRelativeHalfDigit15 = 5.0e-15_r; // half a unit of the 15th significant digit
// A value just past a tie rounds up to a text that is itself converted with
// an error of its own: both errors of the extended conversion are allowed
// on top of the half digit.
const Real kConversionSlack = 4 * std::numeric_limits<Real>::epsilon();
const Real kSmallestSafelyShown = std::numeric_limits<Real>::min() * (1 + 1e-13_r);

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QString realText(const Real &value)
{
    return QString::fromStdString(value.str(std::numeric_limits<Real>::max_digits10));
}

// Significant digits of the mantissa of a number text: digits between the
// first and the last non-zero digit before the exponent.
int significantDigits(const QString &numberText, QChar ds)
{
    QString digits;
    for (QChar c : numberText) {
        if (c == u'e' || c == u'E')
            break;
        if (isDigit(c))
            digits += c;
        else if (c != ds && c != u'+' && c != u'-' && c != u' ')
            break;
    }
    qsizetype first = 0;
    while (first < digits.size() && digits[first] == u'0')
        ++first;
    qsizetype last = digits.size();
    while (last > first && digits[last - 1] == u'0')
        --last;
    return static_cast<int>(last - first);
}

// The shape formatReal promises: [-]digits[ds digits][e(+|-)digits], at
// most 15 significant digits, no trailing zero after the separator, and
// never the other separator.
void checkGeneralFormat(const QString &text, Real value, QChar ds)
{
    const QString context = quoted(text) + QStringLiteral(" for ") + realText(value);
    FUZZ_CHECK(!text.isEmpty(), context);
    qsizetype i = 0;
    if (text[i] == u'-')
        ++i;
    const qsizetype mantissaStart = i;
    bool separatorSeen = false;
    for (; i < text.size() && (isDigit(text[i]) || text[i] == ds); ++i) {
        FUZZ_CHECK(!(text[i] == ds && separatorSeen), QStringLiteral("two separators: ") + context);
        separatorSeen = separatorSeen || text[i] == ds;
    }
    const QString mantissa = text.mid(mantissaStart, i - mantissaStart);
    FUZZ_CHECK(!mantissa.isEmpty() && isDigit(mantissa.front()), context);
    if (separatorSeen)
        FUZZ_CHECK(isDigit(mantissa.back()) && mantissa.back() != u'0',
                   QStringLiteral("trailing zero or separator: ") + context);
    FUZZ_CHECK(significantDigits(mantissa, ds) <= 15, QStringLiteral("more than 15 digits: ") + context);
    if (i < text.size()) {
        FUZZ_CHECK(text[i] == u'e', context);
        ++i;
        FUZZ_CHECK(i < text.size() && (text[i] == u'+' || text[i] == u'-'), context);
        ++i;
        FUZZ_CHECK(i < text.size(), context);
        for (; i < text.size(); ++i)
            FUZZ_CHECK(isDigit(text[i]), context);
    }
}

void checkFormattedParsesBack(Real value, QChar ds)
{
    const QString shown = formatReal(value, ds);
    checkGeneralFormat(shown, value, ds);
    const auto back = parseReal(shown, ds);
    if (abs(value) < kSmallestSafelyShown && value != 0)
        return; // see the edge left out above
    FUZZ_CHECK(back.has_value(), QStringLiteral("%1 of %2 does not parse").arg(quoted(shown), realText(value)));
    FUZZ_CHECK(abs(*back - value) <= abs(value) * (kRelativeHalfDigit15 + kConversionSlack),
               QStringLiteral("%1 of %2 parses to %3").arg(quoted(shown), realText(value), realText(*back)));
    FUZZ_CHECK(formatReal(*back, ds) == shown,
               QStringLiteral("%1 formats again as %2").arg(quoted(shown), quoted(formatReal(*back, ds))));
}

void checkRounding(Real x, QChar ds)
{
    // Results shown by the calculator lie from 0 to 99999; a negative zero
    // never reaches the display.
    if (!(x >= 0 && x <= 99999) || signbit(x))
        return;
    const RoundedResult f = roundForDisplay(x, ds);
    const QString context = QStringLiteral("%1 shown as %2 (%3)").arg(realText(x), quoted(f.text), realText(f.value));
    FUZZ_CHECK(f.value >= 0 && f.value <= 99999, context);
    FUZZ_CHECK(f.text == formatReal(f.value, ds), context);
    FUZZ_CHECK(!f.text.contains(u'e') && !f.text.contains(u'-'), context);

    const qsizetype separatorAt = f.text.indexOf(ds);
    const qsizetype decimals = separatorAt < 0 ? 0 : f.text.size() - separatorAt - 1;
    Real maxError = 0.5_r;
    if (x > 1 && x < 5) {
        maxError = 0.25_r;
        FUZZ_CHECK(decimals == 0 || f.text.endsWith(QString(ds) + u'5'), context);
    } else if (x <= kTenthsBandLimit) {
        maxError = 0.05_r * (1 + 1e-15_r);
        FUZZ_CHECK(decimals <= 1, context);
    } else {
        FUZZ_CHECK(decimals == 0, context);
    }
    FUZZ_CHECK(abs(f.value - x) <= maxError, context);

    const auto back = parseReal(f.text, ds);
    FUZZ_CHECK(back.has_value(), context);
    FUZZ_CHECK(abs(*back - f.value) <= f.value * 1e-17_r, context + QStringLiteral(" parses to ") + realText(*back));
}

bool isSignAndDigits(const QString &text)
{
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    if (i == text.size())
        return false;
    for (; i < text.size(); ++i) {
        if (!isDigit(text[i]))
            return false;
    }
    return true;
}

void checkText(const QString &text, QChar ds)
{
    const auto value = parseReal(text, ds);
    if (value) {
        FUZZ_CHECK(isfinite(*value), quoted(text) + QStringLiteral(" parses to ") + realText(*value));
        checkFormattedParsesBack(*value, ds);
        if (significantDigits(withoutBlanksAround(text), ds) <= 15) {
            const auto back = parseReal(formatReal(*value, ds), ds);
            FUZZ_CHECK(back && *back == *value,
                       QStringLiteral("%1 parses to %2, shown as %3")
                           .arg(quoted(text), realText(*value), quoted(formatReal(*value, ds))));
        }
        checkRounding(*value, ds);
    }

    const auto integer = parseInteger(text);
    if (integer) {
        FUZZ_CHECK(value && *value == *integer,
                   QStringLiteral("integer %1 is %2 as a real")
                       .arg(quoted(text), value ? realText(*value) : QStringLiteral("nothing")));
        FUZZ_CHECK(parseInteger(QString::number(*integer)) == integer, quoted(text));
    }
    if (isSignAndDigits(withoutBlanksAround(text)) && value && *value >= std::numeric_limits<std::int32_t>::min()
        && *value <= std::numeric_limits<std::int32_t>::max())
        FUZZ_CHECK(integer && *integer == *value, quoted(text) + QStringLiteral(" is no integer"));
}

// Any finite extended real: a 64-bit mantissa with its top bit set and a
// binary exponent over the whole normal range.
std::optional<Real> realFromBytes(const std::uint8_t *data, std::size_t size)
{
    if (size < 11)
        return std::nullopt;
    std::uint64_t mantissa = 0;
    std::uint16_t exponent = 0;
    std::memcpy(&mantissa, data, sizeof mantissa);
    std::memcpy(&exponent, data + 8, sizeof exponent);
    mantissa |= std::uint64_t{1} << 63;
    const int binaryExponent = static_cast<int>(exponent % 32766) - 16382 - 63;
    Real value = ldexp(Real(mantissa), binaryExponent);
    if (data[10] & 1)
        value = -value;
    return value;
}

// The program's conversions against the C library's on the same text, bit
// for bit: strtold and strtoll in the C locale behind a grammar of their
// own.
void checkAgainstReference(const QString &text, QChar ds)
{
    const auto value = parseReal(text, ds);
    const auto reference = referenceReal(text, ds);
    const QString context =
        quoted(text) + QStringLiteral(" parses to ") + (value ? realText(*value) : QStringLiteral("nothing"));
    if (reference) {
        FUZZ_CHECK(value && sameBits(*value, *reference),
                   context + QStringLiteral(", strtold gives ") + realText(fromLongDouble(*reference)));
    } else if (value) {
        // The one edge: rounded up to the smallest normal number from just
        // below it, where strtold reports an underflow.
        FUZZ_CHECK(abs(*value) == std::numeric_limits<Real>::min(), context + QStringLiteral(", strtold refuses it"));
    }
    FUZZ_CHECK(parseInteger(text) == referenceInteger(text), quoted(text));
}

// Formatting against the C++ library's long double formatting.
void checkFormatAgainstReference(const Real &value, QChar ds)
{
    const QString shown = formatReal(value, ds);
    const QString reference = x87Format(toLongDouble(value), ds);
    FUZZ_CHECK(shown == reference, realText(value) + QStringLiteral(" is shown as ") + quoted(shown)
                                       + QStringLiteral(", the library writes ") + quoted(reference));
}

// Exact ties from the bytes, each with the result integer arithmetic
// expects: m + 1/2 to the even neighbour, and the display rounding of
// n + 1/2 (whole numbers from 5 up) and of k/2 + 1/4 (halves between 1 and 5).
void checkTies(const std::uint8_t *data, std::size_t size)
{
    if (size < 8)
        return;
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, sizeof bits);
    const std::uint64_t m = bits >> 2; // below 2^62: m + 1/2 is exact
    const std::uint64_t evenM = m % 2 == 0 ? m : m + 1;
    const Real tie = Real(m) + Real(1) / 2;
    const QString context = QStringLiteral("%1 + 1/2").arg(m);
    FUZZ_CHECK(roundToEven(tie) == Real(evenM), context + QStringLiteral(" rounds to ") + realText(roundToEven(tie)));
    FUZZ_CHECK(roundToEven(-tie) == -Real(evenM),
               u'-' + context + QStringLiteral(" rounds to ") + realText(roundToEven(-tie)));

    const std::uint64_t n = m % 99995 + 5;
    const std::uint64_t evenN = n % 2 == 0 ? n : n + 1;
    const std::uint64_t k = m % 8 + 2;
    const std::uint64_t evenK = k % 2 == 0 ? k : k + 1;
    for (QChar ds : kSeparators) {
        const RoundedResult whole = roundForDisplay(Real(n) + Real(1) / 2, ds);
        FUZZ_CHECK(whole.value == Real(evenN) && whole.text == QString::number(evenN),
                   QStringLiteral("%1 + 1/2 shown as %2").arg(n).arg(whole.text));
        const RoundedResult half = roundForDisplay(Real(k) / 2 + Real(1) / 4, ds);
        FUZZ_CHECK(half.value == Real(evenK / 2) && half.text == QString::number(evenK / 2),
                   QStringLiteral("%1/2 + 1/4 shown as %2").arg(k).arg(half.text));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const auto anyReal = realFromBytes(data, size);
    checkTies(data, size);
    for (QChar ds : kSeparators) {
        checkText(text, ds);
        checkAgainstReference(text, ds);
        if (const auto value = parseReal(text, ds))
            checkFormatAgainstReference(*value, ds);
        if (anyReal) {
            checkFormatAgainstReference(*anyReal, ds);
            checkFormattedParsesBack(*anyReal, ds);
            // The same bits scaled into the range of shown results.
            checkRounding(fmod(abs(*anyReal), Real(100000)), ds);
        }
    }
    return 0;
}
