// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "input/rules.h"

#include "calc/numbers.h"

#include <algorithm>

namespace szpulex::input {
namespace {

bool isAsciiDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

bool isAcceptedEditingKey(char16_t key)
{
    return key == KeyCode::copy || key == KeyCode::backspace || key == KeyCode::enter || key == KeyCode::paste
           || key == KeyCode::cut;
}

// A separator may be typed when it replaces the selected one or when the
// box has none yet: a box never holds two.
bool mayTypeSeparator(QStringView boxText, QStringView selectedText, QChar ds)
{
    return selectedText.contains(ds) || !boxText.contains(ds);
}

bool wouldCreateSecondSeparator(QStringView pasted, QStringView boxText, QStringView selectedText, QChar ds)
{
    return pasted.contains(ds) && boxText.contains(ds) && !selectedText.contains(ds);
}

QStringView replacedText(PasteSite site)
{
    return site.text.mid(site.start, site.length);
}

qsizetype lengthWithPaste(QStringView pasted, PasteSite site)
{
    return site.text.size() - site.length + pasted.size();
}

QString textWithPaste(QStringView pasted, PasteSite site)
{
    QString text;
    text.reserve(lengthWithPaste(pasted, site));
    text.append(site.text.left(site.start)).append(pasted).append(site.text.mid(site.start + site.length));
    return text;
}

bool consistsOfZerosAndSeparators(QStringView text, QChar ds)
{
    return std::all_of(text.begin(), text.end(), [ds](QChar c) { return c == u'0' || c == ds; });
}

qsizetype countLeadingZeros(QStringView text)
{
    const auto firstNonZero = std::find_if(text.begin(), text.end(), [](QChar c) { return c != u'0'; });
    return firstNonZero - text.begin();
}

bool isExponentMark(QChar c)
{
    return c == u'e' || c == u'E';
}

// One zero stays before a separator (00,25 -> 0,25), and before the
// exponent of a pasted 0e5, which would otherwise become e5, no number at
// all; before anything else all of them go (007 -> 7).
QString withoutSurplusLeadingZeros(QStringView text, QChar ds)
{
    const qsizetype zeros = countLeadingZeros(text);
    const bool oneZeroStays = zeros < text.size() && (text[zeros] == ds || isExponentMark(text[zeros]));
    if (zeros > 1 && oneZeroStays)
        return text.mid(zeros - 1).toString();
    if (zeros > 0 && !oneZeroStays)
        return text.mid(zeros).toString();
    return text.toString();
}

} // namespace

bool isKeyAccepted(char16_t key, QStringView boxText, QStringView selectedText, QChar ds)
{
    if (key == ds.unicode())
        return mayTypeSeparator(boxText, selectedText, ds);
    return isAcceptedEditingKey(key) || isAsciiDigit(key);
}

bool isTypingAccepted(QStringView typed, QStringView boxText, QStringView selectedText, QChar ds)
{
    QString text = boxText.toString();
    QString selection = selectedText.toString();
    for (const QChar c : typed) {
        if (c.category() == QChar::Other_Control || !isKeyAccepted(c.unicode(), text, selection, ds))
            return false;
        text.remove(text.indexOf(selection), selection.size());
        text.append(c);
        selection.clear();
    }
    return true;
}

bool isPasteAccepted(QStringView pasted, PasteSite site, QChar ds, qsizetype maxLength)
{
    // A box would cut what does not fit and so change the number. Checked
    // first, this also keeps the checks below to a few characters, however
    // much the clipboard holds.
    if (lengthWithPaste(pasted, site) > maxLength)
        return false;
    // The conversion forgives blanks around the number, but the box must not
    // receive them, so a blank anywhere refuses the paste.
    if (pasted.contains(u' '))
        return false;
    if (wouldCreateSecondSeparator(pasted, site.text, replacedText(site), ds))
        return false;
    // The clipboard must hold a number, and the box must hold one after
    // it: -1 pasted after 0 would make 0-1. A text met on the way to a
    // number, such as 0, or ,5, is a number to the conversion; a lone
    // separator is not, and never results from pasting a number.
    return calc::parseReal(pasted, ds).has_value() && calc::parseReal(textWithPaste(pasted, site), ds).has_value();
}

bool isIntegerTypingAccepted(QStringView typed)
{
    return !typed.isEmpty()
           && std::all_of(typed.begin(), typed.end(), [](QChar c) { return isAsciiDigit(c.unicode()); });
}

bool isIntegerPasteAccepted(QStringView pasted, PasteSite site, qsizetype maxLength)
{
    // The length first: it keeps the check of the digits to a few
    // characters, however much the clipboard holds.
    return lengthWithPaste(pasted, site) <= maxLength && isIntegerTypingAccepted(pasted);
}

QString prettifyDecimalText(QStringView text, QChar ds)
{
    if (text.isEmpty())
        return QString();

    // Exactly "0" is the only way the calculations accept zero, so 00, 0,
    // and 0,00 all collapse into it.
    QString tidy;
    if (consistsOfZerosAndSeparators(text, ds))
        tidy = QStringLiteral("0");
    else if (text.front() == ds)
        tidy = u'0' + text.toString();
    else
        tidy = withoutSurplusLeadingZeros(text, ds);

    if (tidy.endsWith(ds))
        tidy.chop(1);
    return tidy;
}

QString removeLeadingZerosText(QStringView text)
{
    const qsizetype zeros = countLeadingZeros(text);
    if (zeros > 0 && zeros == text.size())
        return QStringLiteral("0");
    return text.mid(zeros).toString();
}

} // namespace szpulex::input
