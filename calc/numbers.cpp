// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/numbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

namespace szpulex::calc {
namespace {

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

template <typename Number>
std::optional<Number> fromChars(const std::string &text, auto... format)
{
    Number value{};
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value, format...);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Real> parseReal(QStringView text, QChar ds)
{
    const auto cText = toCNotation(trimBlanks(text), ds);
    if (!cText)
        return std::nullopt;
    const auto value = fromChars<Real>(*cText, std::chars_format::general);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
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
    return fromChars<std::int32_t>(cText);
}

QString formatReal(Real value, QChar ds)
{
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, kSignificantDigits);
    QString text = QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
    text.replace(u'.', ds);
    return text;
}

} // namespace szpulex::calc
