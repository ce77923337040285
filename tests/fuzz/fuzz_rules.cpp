// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keystroke and paste filters and the clean-up on leaving a field,
// driven through a model of a diameter box, and the paste filter of the
// integer fields.
//
// The input is a script: the first byte picks the decimal separator ('.'
// for a dot, 'A' for the Arabic U+066B, anything else for a comma), the
// second the list item the box starts with (0,14 ... 0,38), then come
// operations:
//   p<text>\n   the clipboard gets <text> (UTF-8) and Ctrl+V pastes it
//   u<lo><hi>   a keystroke of any UTF-16 code unit
//   k<byte>     a keystroke of that character (Latin-1)
//   s<a><b>     select from a, b characters (both taken modulo the text)
//   c<a>        caret to a, nothing selected
//   A           select all
//   D           the Delete key (not a character: no filter sees it)
//   L           the focus leaves the box: its text is tidied
//   I<n>        item n of the list is picked from the drop-down
//   any other byte is typed as a keystroke.
// A keystroke reaches the box only when isKeyAccepted lets it; 3, 8, 22
// and 24 then copy, erase backwards, paste and cut. Inserting replaces the
// selection and is cut to the free room of the 5-character box, as a line
// edit does. A paste goes in only when isPasteAccepted lets it, and then
// whole: nothing of it is cut, and the box holds a number afterwards.
//
// The filters themselves, checked in every state a box reaches against
// rules written here, not the program's conversion: every digit and the
// editing keys are let through, the separator (whatever its code) unless
// it would be a second one, and no other key; the clipboard, each digit
// and short numbers, over the selection and at every caret position, are
// pasted exactly when they have the number form, hold no blank, bring no
// second separator and leave a box of the number form within its 5
// characters. The input itself is pasted into integer fields, which take
// it exactly when it is digits only and fits.
//
// What a box may hold, checked after every operation:
// - at most 5 characters, and an insertion never makes it longer than 5.
//   Tidying is the one exception: it puts a zero before a leading
//   separator, so a typed ,2555 tidies to the 6-character 0,2555;
// - at most one separator;
// - digits and the separator only, until a paste brings more: the paste
//   filter accepts any text the conversion reads as a number, so a sign
//   (+ or -) or an exponent mark (e or E) may come in with one. Nothing
//   else ever does;
// - as long as only digits and the separator were typed, the tidy text is
//   empty or a number the calculation reads. (A pasted sign or exponent
//   leaves a number, but typing around it can break it, as 5 typed before
//   -1 gives 5-1, or erasing can, as Backspace after 1e5 gives 1e; the
//   calculation then refuses the text with its parse warning.)
// And for every text a box reaches, as well as for the input itself:
// - both tidying rules are idempotent (tidying a diameter, for texts with
//   at most one separator: one that ends in two loses only one);
// - a text that is a number tidies to the same number; a text of digits
//   and at most one separator keeps its fractional digits (0,50 stays
//   0,50) and loses only surplus leading zeros (007 becomes 7);
// - removing leading zeros keeps an integer the same integer.
// Blanks never reach a box (both filters refuse them, the integer fields
// take digits only), so texts with blanks are left out of the
// number-keeping checks.

#include "fuzzcheck.h"
#include "reference.h"

#include "calc/numbers.h"
#include "input/rules.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cstdint>

using namespace szpulex;
using szpulex::fuzz::quoted;

namespace {

constexpr qsizetype kMaxLength = 5;
constexpr QChar kArabicSeparator(0x066B);
constexpr std::array<const char *, 11> kItemCodes{"14", "16", "18", "20", "22", "25", "28", "30", "32", "35", "38"};

namespace KeyCode = szpulex::input::KeyCode;

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSignOrExponent(QChar c)
{
    return c == u'+' || c == u'-' || c == u'e' || c == u'E';
}

QString withPaste(const QString &text, qsizetype start, qsizetype length, const QString &paste)
{
    return text.left(start) + paste + text.mid(start + length);
}

bool isPlainDecimal(const QString &text, QChar ds)
{
    return text.count(ds) <= 1
           && std::all_of(text.begin(), text.end(), [ds](QChar c) { return isDigit(c) || c == ds; });
}

QString item(std::uint8_t n, QChar ds)
{
    return u'0' + QString(ds) + QLatin1String(kItemCodes[n % kItemCodes.size()]);
}

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == u'0')
        ++zeros;
    return digits.mid(zeros);
}

void checkPrettify(const QString &text, QChar ds)
{
    const QString tidy = input::prettifyDecimalText(text, ds);
    const QString context = quoted(text) + QStringLiteral(" -> ") + quoted(tidy);
    // A text ending in two separators loses one of them per tidying; no
    // box ever holds two.
    if (text.count(ds) <= 1)
        FUZZ_CHECK(input::prettifyDecimalText(tidy, ds) == tidy,
                   context + QStringLiteral(" -> ") + quoted(input::prettifyDecimalText(tidy, ds)));
    FUZZ_CHECK(text.isEmpty() == tidy.isEmpty(), context);
    FUZZ_CHECK(tidy.size() <= text.size() + 1, context);
    FUZZ_CHECK(tidy.size() <= text.size() || text.startsWith(ds), context);
    if (text.contains(u' '))
        return;

    if (const auto value = calc::parseReal(text, ds)) {
        const auto tidyValue = calc::parseReal(tidy, ds);
        FUZZ_CHECK(tidyValue && *tidyValue == *value, context);
    }
    if (text.isEmpty() || !isPlainDecimal(text, ds))
        return;
    // Digits with at most one separator: always a number once tidied.
    FUZZ_CHECK(calc::parseReal(tidy, ds).has_value(), context);
    FUZZ_CHECK(isPlainDecimal(tidy, ds) && !tidy.endsWith(ds), context);
    if (!std::any_of(text.begin(), text.end(), [](QChar c) { return c >= u'1' && c <= u'9'; })) {
        FUZZ_CHECK(tidy == QStringLiteral("0"), context);
        return;
    }
    const qsizetype at = text.indexOf(ds);
    const QString whole = at < 0 ? text : text.left(at);
    const QString fraction = at < 0 ? QString() : text.mid(at + 1);
    QString expected = withoutLeadingZeros(whole);
    if (expected.isEmpty())
        expected = QStringLiteral("0");
    if (!fraction.isEmpty())
        expected += ds + fraction;
    FUZZ_CHECK(tidy == expected, context + QStringLiteral(", expected ") + quoted(expected));
}

void checkRemoveLeadingZeros(const QString &text)
{
    const QString tidy = input::removeLeadingZerosText(text);
    const QString context = quoted(text) + QStringLiteral(" -> ") + quoted(tidy);
    FUZZ_CHECK(input::removeLeadingZerosText(tidy) == tidy, context);
    FUZZ_CHECK(text.isEmpty() == tidy.isEmpty(), context);
    FUZZ_CHECK(text.endsWith(tidy), context);
    if (text.contains(u' '))
        return;
    if (const auto value = calc::parseInteger(text))
        FUZZ_CHECK(calc::parseInteger(tidy) == value, context);
    if (!text.isEmpty() && std::all_of(text.begin(), text.end(), isDigit))
        FUZZ_CHECK(tidy == QStringLiteral("0") || (!tidy.isEmpty() && tidy.front() != u'0'), context);
}

// An editable combo box's line edit: text, caret and selection, and the
// clipboard it shares with the rest of the desktop.
class DiameterBox
{
public:
    DiameterBox(const QString &text, QChar ds)
        : m_ds(ds)
        , m_text(text)
        , m_cursor(text.size())
    {
    }

    void select(qsizetype start, qsizetype length)
    {
        m_selStart = start % (m_text.size() + 1);
        m_selLength = length % (m_text.size() - m_selStart + 1);
        m_cursor = m_selStart + m_selLength;
    }
    void moveCursor(qsizetype position)
    {
        m_cursor = position % (m_text.size() + 1);
        m_selLength = 0;
    }

    void keyPress(char16_t key)
    {
        if (!input::isKeyAccepted(key, m_text, selectedText(), m_ds))
            return; // refused with a beep and the balloon
        switch (key) {
        case KeyCode::copy:
            if (m_selLength > 0)
                m_clipboard = selectedText();
            break;
        case KeyCode::backspace:
            if (m_selLength > 0)
                removeSelection();
            else if (m_cursor > 0)
                m_text.remove(--m_cursor, 1);
            break;
        case KeyCode::paste:
            paste();
            break;
        case KeyCode::cut:
            if (m_selLength > 0) {
                m_clipboard = selectedText();
                removeSelection();
            }
            break;
        default:
            if (QChar(key).isPrint())
                insert(QString(QChar(key)));
            break;
        }
    }

    void pasteText(const QString &clipboard)
    {
        m_clipboard = clipboard;
        paste();
    }

    void deleteKey()
    {
        if (m_selLength > 0)
            removeSelection();
        else if (m_cursor < m_text.size())
            m_text.remove(m_cursor, 1);
    }

    void leave() { setText(input::prettifyDecimalText(m_text, m_ds)); }

    void setText(const QString &text)
    {
        m_text = text;
        m_cursor = text.size();
        m_selLength = 0;
    }

    const QString &text() const { return m_text; }
    QString selectedText() const { return m_selLength > 0 ? m_text.mid(m_selStart, m_selLength) : QString(); }
    // Where typed or pasted text goes: the selection, or else the caret.
    qsizetype siteStart() const { return m_selLength > 0 ? m_selStart : m_cursor; }
    qsizetype selectionLength() const { return m_selLength; }
    const QString &clipboard() const { return m_clipboard; }
    bool signOrExponentPasted() const { return m_signOrExponentPasted; }

private:
    void removeSelection()
    {
        m_text.remove(m_selStart, m_selLength);
        m_cursor = m_selStart;
        m_selLength = 0;
    }

    void paste()
    {
        if (!input::isPasteAccepted(m_clipboard, {m_text, siteStart(), m_selLength}, m_ds, kMaxLength))
            return; // refused with the balloon
        const QString inserted = insert(m_clipboard);
        const QString context =
            QStringLiteral("pasted ") + quoted(m_clipboard) + QStringLiteral(", box holds ") + quoted(m_text);
        FUZZ_CHECK(inserted == m_clipboard, context);
        for (QChar c : inserted) {
            FUZZ_CHECK(isDigit(c) || c == m_ds || isSignOrExponent(c), context);
            m_signOrExponentPasted = m_signOrExponentPasted || isSignOrExponent(c);
        }
        FUZZ_CHECK(fuzz::hasNumberForm(m_text, m_ds), context);
    }

    // Replaces the selection and keeps what fits in the free room.
    QString insert(const QString &text)
    {
        if (m_selLength > 0)
            removeSelection();
        const qsizetype room = kMaxLength - m_text.size();
        if (room <= 0)
            return QString();
        const QString fitting = text.left(room);
        m_text.insert(m_cursor, fitting);
        m_cursor += fitting.size();
        return fitting;
    }

    const QChar m_ds;
    QString m_text;
    qsizetype m_cursor = 0;
    qsizetype m_selStart = 0;
    qsizetype m_selLength = 0;
    QString m_clipboard;
    bool m_signOrExponentPasted = false;
};

// The keystroke filter, exactly: every digit and the editing keys pass
// whatever the box holds, the separator passes unless it would be the
// second one, whatever its code, and nothing else passes. Tried: Latin-1,
// the separators in use and characters of their scripts.
void checkKeystrokes(const QString &text, const QString &selected, QChar ds)
{
    const bool separatorFits = !text.contains(ds) || selected.contains(ds);
    QList<char16_t> keys{kArabicSeparator.unicode(), 0x066C, 0x0665, 0x060C, 0x2396, 0xFF0C, 0xFF0E};
    for (char16_t key = 0; key <= 0x100; ++key)
        keys.append(key);
    for (const char16_t key : keys) {
        const bool editing = key == KeyCode::copy || key == KeyCode::backspace || key == KeyCode::enter
                             || key == KeyCode::paste || key == KeyCode::cut;
        const bool expected = editing || isDigit(QChar(key)) || (key == ds.unicode() && separatorFits);
        FUZZ_CHECK(input::isKeyAccepted(key, text, selected, ds) == expected,
                   QStringLiteral("key %1 %2 in ").arg(int(key)).arg(expected ? u"refused" : u"let through")
                       + quoted(text) + QStringLiteral(" with ") + quoted(selected) + QStringLiteral(" selected"));
    }
}

// The paste filter, exactly: the clipboard text must have the number form
// and no blank, bring no second separator, fit into the box whole and
// leave a text of the number form. Within the box's 5 characters no
// number lies beyond the range (9e999 and 1e-99 are the farthest), so the
// form decides.
void checkPaste(const QString &paste, const QString &text, qsizetype start, qsizetype length, QChar ds)
{
    const bool accepted = input::isPasteAccepted(paste, {text, start, length}, ds, kMaxLength);
    const QString result = withPaste(text, start, length, paste);
    const bool secondSeparator = paste.contains(ds) && text.contains(ds) && !text.mid(start, length).contains(ds);
    const bool expected = result.size() <= kMaxLength && !paste.contains(u' ') && !secondSeparator
                          && fuzz::hasNumberForm(paste, ds) && fuzz::hasNumberForm(result, ds);
    FUZZ_CHECK(accepted == expected,
               quoted(paste) + QStringLiteral(" pasted into ") + quoted(text)
                   + QStringLiteral(" over %1 characters from %2 ").arg(length).arg(start)
                   + (accepted ? QStringLiteral("let through as ") + quoted(result) : QStringLiteral("refused")));
}

// Pastes tried in every state of the box: the clipboard, each digit alone
// and short numbers with the separator over the selection or at the
// caret, and a few texts with a sign, an exponent or a separator at every
// caret position.
void checkPastes(const DiameterBox &box, QChar ds)
{
    const QString &text = box.text();
    const qsizetype start = box.siteStart();
    const qsizetype length = box.selectionLength();
    checkPaste(box.clipboard(), text, start, length, ds);
    for (char16_t digit = u'0'; digit <= u'9'; ++digit) {
        checkPaste(QString(QChar(digit)), text, start, length, ds);
        checkPaste(QString(QChar(digit)) + ds + QChar(digit), text, start, length, ds);
        checkPaste(QString(ds) + QChar(digit) + u'1', text, start, length, ds);
    }
    const QStringList anywhere{QStringLiteral("5"),  QString(ds),           QString(ds) + u'5',
                               QStringLiteral("-1"), QStringLiteral("1e5"), QStringLiteral("e5")};
    for (qsizetype caret = 0; caret <= text.size(); ++caret) {
        for (const QString &paste : anywhere)
            checkPaste(paste, text, caret, 0, ds);
    }
}

// The integer fields' typing and paste filters, exactly: the text typed
// at once, or pasted into a length field (4 characters) and a per-turn
// field (3): digits only, at least one, and for a paste nothing cut.
void checkIntegerPastes(const QString &paste)
{
    struct Field
    {
        const char16_t *text;
        qsizetype start;
        qsizetype length;
        qsizetype maxLength;
    };
    const bool digits = !paste.isEmpty() && std::all_of(paste.begin(), paste.end(), isDigit);
    FUZZ_CHECK(input::isIntegerTypingAccepted(paste) == digits, quoted(paste) + QStringLiteral(" typed"));
    for (const Field field : {Field{u"250", 3, 0, 4}, Field{u"250", 0, 3, 4}, Field{u"", 0, 0, 4},
                              Field{u"85", 1, 0, 3}, Field{u"850", 0, 3, 3}}) {
        const QString text = QString::fromUtf16(field.text);
        const bool fits = text.size() - field.length + paste.size() <= field.maxLength;
        FUZZ_CHECK(input::isIntegerPasteAccepted(paste, {text, field.start, field.length}, field.maxLength)
                       == (digits && fits),
                   quoted(paste) + QStringLiteral(" pasted into ") + quoted(text));
    }
}

void checkBox(const DiameterBox &box, QChar ds, qsizetype lengthBefore, bool tidied)
{
    checkKeystrokes(box.text(), box.selectedText(), ds);
    checkPastes(box, ds);
    const QString &text = box.text();
    const QString context = QStringLiteral("box holds ") + quoted(text);
    if (tidied)
        FUZZ_CHECK(text.size() <= std::max(lengthBefore, kMaxLength) + 1, context);
    else
        FUZZ_CHECK(text.size() <= std::max(lengthBefore, kMaxLength), context);
    FUZZ_CHECK(text.count(ds) <= 1, context);
    for (QChar c : text) {
        FUZZ_CHECK(isDigit(c) || c == ds || (box.signOrExponentPasted() && isSignOrExponent(c)), context);
    }
    if (!box.signOrExponentPasted()) {
        const QString tidy = input::prettifyDecimalText(text, ds);
        FUZZ_CHECK(tidy.isEmpty() || calc::parseReal(tidy, ds).has_value(),
                   context + QStringLiteral(", tidied ") + quoted(tidy));
    }
    checkPrettify(text, ds);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString whole = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    for (QChar ds : {QChar(u','), QChar(u'.'), kArabicSeparator})
        checkPrettify(whole, ds);
    checkRemoveLeadingZeros(whole);
    checkIntegerPastes(whole);
    QString digits;
    for (QChar c : whole) {
        if (isDigit(c))
            digits += c;
    }
    checkRemoveLeadingZeros(digits);

    if (size < 2)
        return 0;
    const QChar ds = data[0] == '.' ? QChar(u'.') : data[0] == 'A' ? kArabicSeparator : QChar(u',');
    DiameterBox box(item(data[1], ds), ds);
    checkBox(box, ds, 0, false);

    std::size_t i = 2;
    const auto next = [&]() -> std::uint8_t { return i < size ? data[i++] : 0; };
    while (i < size) {
        const qsizetype lengthBefore = box.text().size();
        bool tidied = false;
        const std::uint8_t op = data[i++];
        switch (op) {
        case 'p': {
            const std::size_t from = i;
            while (i < size && data[i] != '\n')
                ++i;
            box.pasteText(
                QString::fromUtf8(reinterpret_cast<const char *>(data + from), static_cast<qsizetype>(i - from)));
            if (i < size)
                ++i; // the line end
            break;
        }
        case 'u': {
            const std::uint8_t low = next();
            const std::uint8_t high = next();
            box.keyPress(static_cast<char16_t>(low | high << 8));
            break;
        }
        case 'k':
            box.keyPress(next());
            break;
        case 's': {
            const std::uint8_t start = next();
            box.select(start, next());
            break;
        }
        case 'c':
            box.moveCursor(next());
            break;
        case 'A':
            box.select(0, box.text().size());
            break;
        case 'D':
            box.deleteKey();
            break;
        case 'L':
            box.leave();
            tidied = true;
            break;
        case 'I':
            box.setText(item(next(), ds));
            break;
        default:
            box.keyPress(op);
            break;
        }
        checkBox(box, ds, lengthBefore, tidied);
    }
    return 0;
}
