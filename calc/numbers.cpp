// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/numbers.h"

#include <boost/multiprecision/cpp_int.hpp>

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>

namespace szpulex::calc {
namespace {

using boost::multiprecision::cpp_int;

constexpr int kSignificantDigits = 15;

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

QStringView trimBlanks(QStringView text)
{
    while (!text.isEmpty() && text.front() == u' ')
        text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ')
        text.chop(1);
    return text;
}

// Rewrites a locale-notation number into the "C" notation that
// std::from_chars reads, or returns nothing when the text is not a number.
std::optional<std::string> toCNotation(QStringView text, QChar ds)
{
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    qsizetype i = 0;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            out += '-';
        ++i;
    }
    int mantissaDigits = 0;
    bool separatorSeen = false;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (isAsciiDigit(c)) {
            out += static_cast<char>(c.unicode());
            ++mantissaDigits;
        } else if (c == ds && !separatorSeen) {
            out += '.';
            separatorSeen = true;
        } else {
            break;
        }
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (i < text.size() && (text[i] == u'e' || text[i] == u'E')) {
        out += 'e';
        ++i;
        if (i < text.size() && (text[i] == u'+' || text[i] == u'-'))
            out += static_cast<char>(text[i++].unicode());
        int exponentDigits = 0;
        for (; i < text.size() && isAsciiDigit(text[i]); ++i, ++exponentDigits)
            out += static_cast<char>(text[i].unicode());
        if (exponentDigits == 0)
            return std::nullopt;
    }
    if (i != text.size())
        return std::nullopt;
    return out;
}

// The real nearest to digits × 10^exponent, a tie going to the even
// mantissa, worked out on integers so that no digit is lost; nothing when
// it lies beyond the range.
std::optional<Real> nearestReal(const cpp_int &digits, long long exponent)
{
    const auto tens = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    const cpp_int power = boost::multiprecision::pow(cpp_int(10), tens);
    const cpp_int numerator = exponent < 0 ? digits : digits * power;
    const cpp_int denominator = exponent < 0 ? power : cpp_int(1);

    // The quotient numerator / denominator scaled by 2^shift to 64 bits.
    constexpr long kMantissaBits = 64;
    long shift = kMantissaBits - static_cast<long>(msb(numerator)) + static_cast<long>(msb(denominator)) - 1;
    cpp_int quotient;
    cpp_int remainder;
    cpp_int divisor;
    for (;;) {
        const cpp_int scaledNumerator = shift > 0 ? cpp_int(numerator << shift) : numerator;
        divisor = shift < 0 ? cpp_int(denominator << -shift) : denominator;
        divide_qr(scaledNumerator, divisor, quotient, remainder);
        if (msb(quotient) == kMantissaBits - 1)
            break;
        shift += msb(quotient) < kMantissaBits - 1 ? 1 : -1;
    }
    const int comparison = cpp_int(remainder * 2).compare(divisor);
    if (comparison > 0 || (comparison == 0 && bit_test(quotient, 0)))
        ++quotient;
    if (msb(quotient) == kMantissaBits) { // rounded up to 2^64
        quotient >>= 1;
        --shift;
    }
    const Real magnitude = ldexp(Real(quotient.convert_to<std::uint64_t>()), static_cast<int>(-shift));
    if (magnitude == 0 || !boost::multiprecision::isfinite(magnitude))
        return std::nullopt;
    return magnitude;
}

// The real nearest to a text in C notation (an optional minus, digits with
// at most one dot, an optional exponent), or nothing when it lies beyond the
// format's range: above the largest real, or a non-zero value below the
// smallest normal one.
std::optional<Real> fromCNotation(const std::string &text)
{
    const bool negative = !text.empty() && text.front() == '-';
    const std::size_t exponentAt = text.find('e');
    // Clamped far beyond the range, which is all that matters then.
    constexpr long long kExponentClamp = 1'000'000'000'000;
    long long exponent = 0;
    if (exponentAt != std::string::npos)
        exponent =
            std::clamp(std::strtoll(text.c_str() + exponentAt + 1, nullptr, 10), -kExponentClamp, kExponentClamp);
    // The mantissa as an integer of significant digits, times 10^exponent.
    std::string digits;
    for (std::size_t i = negative ? 1 : 0; i < std::min(exponentAt, text.size()); ++i) {
        if (text[i] == '.')
            exponent -= static_cast<long long>(std::min(exponentAt, text.size()) - i - 1);
        else if (text[i] != '0' || !digits.empty())
            digits += text[i];
    }
    if (digits.empty())
        return negative ? -Real(0) : Real(0);

    // The decimal exponent of the leading digit; well beyond the range on
    // either side the digits need no reading.
    constexpr long long kFarOut = 6000;
    const long long leadingExponent = exponent + static_cast<long long>(digits.size()) - 1;
    if (leadingExponent > kFarOut || leadingExponent < -kFarOut)
        return std::nullopt;
    const std::optional<Real> magnitude = nearestReal(cpp_int(digits), exponent);
    if (!magnitude)
        return std::nullopt;
    return negative ? -*magnitude : *magnitude;
}

} // namespace

Real operator""_r(const char *literal)
{
    return *fromCNotation(literal);
}

Real roundToEven(const Real &x)
{
    // The fraction below is exact: x and its floor share their unit in the
    // last place or the fraction is zero.
    const Real whole = floor(x);
    const Real fraction = x - whole;
    const Real half = Real(1) / 2;
    const bool even = floor(whole / 2) == whole / 2;
    const bool up = fraction > half || (fraction == half && !even);
    const Real rounded = up ? whole + 1 : whole;
    // Like the processor's rounding: -0,3 goes to -0, not to 0.
    return rounded == 0 && signbit(x) ? -Real(0) : rounded;
}

std::optional<Real> parseReal(QStringView text, QChar ds)
{
    const auto cText = toCNotation(trimBlanks(text), ds);
    if (!cText)
        return std::nullopt;
    return fromCNotation(*cText);
}

std::optional<std::int32_t> parseInteger(QStringView text)
{
    text = trimBlanks(text);
    std::string cText;
    qsizetype i = 0;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        if (text[0] == u'-')
            cText += '-';
        ++i;
    }
    if (i == text.size())
        return std::nullopt;
    for (; i < text.size(); ++i) {
        if (!isAsciiDigit(text[i]))
            return std::nullopt;
        cText += static_cast<char>(text[i].unicode());
    }
    std::int32_t value = 0;
    const char *end = cText.data() + cText.size();
    const auto [ptr, ec] = std::from_chars(cText.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

QString formatReal(const Real &value, QChar ds)
{
    // Boost writes a negative zero without its sign; printf's %g, the
    // format this follows, keeps it.
    const std::string magnitude = abs(value).str(kSignificantDigits, std::ios_base::fmtflags(0));
    QString text = QString::fromLatin1(magnitude);
    if (signbit(value))
        text.prepend(u'-');
    text.replace(u'.', ds);
    return text;
}

} // namespace szpulex::calc
