// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/numbers.h"
#include "input/rules.h"
#include "separators.h"

#include <QObject>
#include <QString>
#include <QTest>

#include <array>

using szpulex::input::isIntegerPasteAccepted;
using szpulex::input::isIntegerTypingAccepted;
using szpulex::input::isKeyAccepted;
using szpulex::input::isPasteAccepted;
using szpulex::input::isTypingAccepted;
using szpulex::input::PasteSite;
using szpulex::input::prettifyDecimalText;
using szpulex::input::removeLeadingZerosText;
using namespace Qt::StringLiterals;

namespace {

using szpulex::test::addSeparatorRows;
using szpulex::test::inLocale;
using szpulex::test::NewSeparatorRow;

// Lets a single key go through the same substitution as whole texts: the key becomes a
// one-character string, the QString overload from the test helpers converts it, and the first code
// unit comes back. That overload must therefore return at least one character for a one-character
// text, or at(0) is out of range.
char16_t inLocale(char16_t commaKey, QChar ds)
{
    return inLocale(QString(QChar(commaKey)), ds).at(0).unicode();
}

// The separator of Arabic locales, a code above Latin-1.
constexpr QChar kArabicSeparator(0x066B);

// A field as the paste tables write it: "|" is the caret and "[...]" the
// selection; with neither, the caret stands at the end.
struct MarkedField
{
    // The text with the marks already taken out, so start and length count in it and not in the
    // marked form.
    QString text;
    // Index of the caret, or of the first selected character.
    qsizetype start;
    // Zero stands for a bare caret with nothing selected.
    qsizetype length;

    // Callers below build the field and its site within the call that uses them. The temporary
    // field lives until that full expression ends, so its text is still there while the rule runs;
    // keep the two in one expression.
    PasteSite site() const { return {text, start, length}; }
};

// Turns the marked notation into a text with a position. "0,|2" gives the text "0,2", start 2 and
// length 0; "0[,]2" gives the same text with start 1 and length 1.
MarkedField unmarked(const QString &marked)
{
    // The default covers a text without marks: caret behind the last character, nothing selected.
    MarkedField field{marked, marked.size(), 0};
    // A caret mark is looked for first, so a text holding both kinds of mark would keep its
    // brackets as characters. Use one kind per row.
    if (const qsizetype caret = marked.indexOf(u'|'); caret >= 0) {
        field.text.remove(caret, 1);
        field.start = caret;
    } else if (const qsizetype from = marked.indexOf(u'['); from >= 0) {
        // The closing bracket has to exist and stand behind the opening one; without it this index
        // is -1 and the length below turns negative.
        const qsizetype to = marked.indexOf(u']');
        // The closing bracket goes first: removing the opening one before it would shift the
        // closing one left and make its index wrong.
        field.text.remove(to, 1).remove(from, 1);
        field.start = from;
        // Counts the characters strictly between the brackets: "[0,2]" has them at 0 and 4, which
        // gives 4 - 0 - 1 = 3.
        field.length = to - from - 1;
    }
    return field;
}

} // namespace

// Qt Test runs each private slot as a test and pairs it by name with the slot that has "_data"
// added, calling the test once for every row made there. The slot without such a partner runs
// once. A renamed test must take its data slot along, or its QFETCH calls find no data.
class TestInputRules : public QObject
{
    Q_OBJECT

private slots:
    void keyFilter_data();
    void keyFilter();
    void separatorAboveLatin1_data();
    void separatorAboveLatin1();

    void typedAtOnce_data();
    void typedAtOnce();

    void pasteFilter_data();
    void pasteFilter();
    void mebibytePastesAreRefused();
    void integerTyping_data();
    void integerTyping();
    void integerPaste_data();
    void integerPaste();

    void prettify_data();
    void prettify();
    void prettifyIsIdempotentAndKeepsTheValue_data();
    void prettifyIsIdempotentAndKeepsTheValue();

    void removeLeadingZeros_data();
    void removeLeadingZeros();
};

// The rows are written for a locale with a decimal comma and translated for each separator that
// addSeparatorRows hands in. Key codes and characters share one table because the rule sees both
// as a plain code.
void TestInputRules::keyFilter_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<char16_t>("key");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<bool>("accepted");

    struct Row
    {
        const char *name;
        // A code unit, so that control codes such as 3 or 8 can stand in the table next to
        // printable characters.
        char16_t key;
        const char16_t *boxText;
        const char16_t *selectedText;
        bool accepted;
    };
    // What counts for a separator is whether one is left once the selection is replaced: over
    // "0,2" fully selected none remains, so the key passes, while "0,25" with "25" selected keeps
    // its own and the key is refused. Length plays no part here, as the digit into the five
    // characters of "0,125" shows; the rule is given no limit.
    const Row rows[] = {
        {"separator into an empty box", u',', u"", u"", true},
        {"separator after a digit", u',', u"0", u"", true},
        {"second separator, caret at end of 0,2", u',', u"0,2", u"", false},
        {"separator over the whole 0,2 selected", u',', u"0,2", u"0,2", true},
        {"separator over a selected separator only", u',', u"0,2", u",", true},
        {"separator over a selection without the separator", u',', u"0,25", u"25", false},
        {"separator with a selection in a box without one", u',', u"025", u"2", true},
        {"other locale's separator into an empty box", u'.', u"", u"", false},
        {"other locale's separator into 0", u'.', u"0", u"", false},
        {"other locale's separator over a selected separator", u'.', u"0,2", u",", false},
        {"digit 0", u'0', u"", u"", true},
        {"digit 9", u'9', u"0,2", u"", true},
        {"digit with a separator in the box", u'5', u"0,2", u"", true},
        {"digit into a full box", u'7', u"0,125", u"", true},
        {"Ctrl+C (3)", 3, u"0,2", u"", true},
        {"Backspace (8)", 8, u"0,2", u"", true},
        {"Enter (13)", 13, u"0,2", u"", true},
        {"Ctrl+V (22)", 22, u"0,2", u"", true},
        {"Ctrl+X (24)", 24, u"0,2", u"0,2", true},
        {"NUL (0)", 0, u"", u"", false},
        {"Ctrl+A (1)", 1, u"0,2", u"", false},
        {"Ctrl+B (2)", 2, u"", u"", false},
        {"Ctrl+D (4)", 4, u"", u"", false},
        {"Line feed (10)", 10, u"", u"", false},
        {"Ctrl+Z (26)", 26, u"0,2", u"", false},
        {"Escape (27)", 27, u"0,2", u"", false},
        {"blank", u' ', u"", u"", false},
        {"minus", u'-', u"", u"", false},
        {"plus", u'+', u"", u"", false},
        {"letter e", u'e', u"1", u"", false},
        {"letter A", u'A', u"", u"", false},
        {"character just below the digits", u'/', u"", u"", false},
        {"character just above the digits", u':', u"", u"", false},
        {"DEL (127)", 127, u"", u"", false},
        {"Latin-1 digit-like superscript two (178)", 0xB2, u"", u"", false},
        {"Polish letter a-ogonek", u'\u0105', u"", u"", false},
        {"Arabic-Indic digit zero", u'\u0660', u"", u"", false},
        {"fullwidth digit one", u'\uFF11', u"", u"", false},
    };

    // Only four values are streamed although there are five columns: newRow has to fill the
    // leading ds column itself. The remaining values must follow the order of the addColumn calls.
    // The rows are captured by reference, so the callback may run only while this function is
    // active.
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            newRow(row.name) << inLocale(row.key, ds) << inLocale(QString::fromUtf16(row.boxText), ds)
                             << inLocale(QString::fromUtf16(row.selectedText), ds) << row.accepted;
        }
    });
}

void TestInputRules::keyFilter()
{
    QFETCH(QChar, ds);
    QFETCH(char16_t, key);
    QFETCH(QString, boxText);
    QFETCH(QString, selectedText);
    QFETCH(bool, accepted);

    // Both texts are passed because the rule has to work out what the box would still hold after
    // the selection is replaced.
    QCOMPARE(isKeyAccepted(key, boxText, selectedText, ds), accepted);
}

// A locale's separator is typed whatever its code; the characters around
// it in such a locale stay refused like any other letter.
void TestInputRules::separatorAboveLatin1_data()
{
    // There is no ds column here, as the test passes the Arabic separator directly.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<bool>("accepted");

    struct Row
    {
        const char *name;
        // A string and not a single key, because some rows deliver two or three characters in one
        // go.
        const char16_t *typed;
        const char16_t *boxText;
        const char16_t *selectedText;
        bool accepted;
    };
    // Written with a comma for the Arabic separator.
    const Row rows[] = {
        {"separator into an empty box", u",", u"", u"", true},
        {"separator after a digit", u",", u"0", u"", true},
        {"second separator", u",", u"0,2", u"", false},
        {"separator over the selected one", u",", u"0,2", u",", true},
        {"separator and digits at once", u",25", u"0", u"", true},
        {"two separators at once", u",,", u"0", u"", false},
        {"digit", u"5", u"0,", u"", true},
        {"Arabic thousands separator", u"\u066C", u"0", u"", false},
        {"Arabic-Indic digit five", u"\u0665", u"0", u"", false},
        {"Arabic comma", u"\u060C", u"0", u"", false},
        {"full stop", u".", u"0", u"", false},
    };
    // Every comma in a row turns into the Arabic separator, so no row of the table can express a
    // real comma.
    const auto arabic = [](const char16_t *commaText) {
        return QString::fromUtf16(commaText).replace(u',', kArabicSeparator);
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << arabic(row.typed) << arabic(row.boxText) << arabic(row.selectedText) << row.accepted;
    // The real comma has to be streamed past the arabic helper, which would turn it into the
    // accepted separator. In this locale it is a foreign character and is refused.
    QTest::newRow("comma") << QStringLiteral(",") << arabic(u"0") << QString() << false;
}

void TestInputRules::separatorAboveLatin1()
{
    QFETCH(QString, typed);
    QFETCH(QString, boxText);
    QFETCH(QString, selectedText);
    QFETCH(bool, accepted);

    // The key rule takes one code unit, so it is asked only for single characters. ",25" skips it
    // and goes to the typing rule alone; for a row such as "5" both rules must give the same
    // verdict.
    if (typed.size() == 1)
        QCOMPARE(isKeyAccepted(typed.front().unicode(), boxText, selectedText, kArabicSeparator), accepted);
    QCOMPARE(isTypingAccepted(typed, boxText, selectedText, kArabicSeparator), accepted);
}

// Text that an input method, a dead key or a compose sequence delivers in
// one go passes only if typing it a character at a time would.
void TestInputRules::typedAtOnce_data()
{
    // The columns match those of the key test except that a text takes the key's place. The
    // difference shows in the control codes: 3 and 8 pass as keys, yet are refused when they
    // arrive as text.
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<bool>("accepted");

    struct Row
    {
        const char *name;
        const char16_t *typed;
        const char16_t *boxText;
        const char16_t *selectedText;
        bool accepted;
    };
    // The verdict follows from taking the characters in turn. ",75" over the selected ",25" of
    // "0,25" starts from "0", so the separator finds room and the digits follow. ",5," into "0"
    // fails at its last character, since the first one has already brought in a separator. An
    // empty text adds nothing and passes, whereas an empty paste is refused.
    const Row rows[] = {
        {"one digit", u"5", u"0,2", u"", true},
        {"several digits", u"123", u"0,", u"", true},
        {"separator and digits into an empty box", u",25", u"", u"", true},
        {"letter and separator into 0,22", u"x,", u"0,22", u"", false},
        {"digit, then a second separator", u"5,", u"0,2", u"", false},
        {"separator over the selected separator, then digits", u",75", u"0,25", u",25", true},
        {"two separators over the selected separator", u",,", u"0,2", u",", false},
        {"separator typed twice into a box without one", u",5,", u"0", u"", false},
        {"superscript two from a dead circumflex", u"\u00B2", u"0,2", u"", false},
        {"e with an acute accent", u"\u00E9", u"0,2", u"", false},
        {"digit followed by a letter", u"2a", u"0,", u"", false},
        {"other locale's separator", u".", u"0", u"", false},
        {"fullwidth digit", u"\uFF15", u"0,", u"", false},
        {"Ctrl+C's code is text here", u"\u0003", u"0,2", u"", false},
        {"backspace's code is text here", u"\b", u"0,2", u"", false},
        {"nothing", u"", u"0,2", u"", true},
    };

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            newRow(row.name) << inLocale(QString::fromUtf16(row.typed), ds)
                             << inLocale(QString::fromUtf16(row.boxText), ds)
                             << inLocale(QString::fromUtf16(row.selectedText), ds) << row.accepted;
        }
    });
}

void TestInputRules::typedAtOnce()
{
    QFETCH(QChar, ds);
    QFETCH(QString, typed);
    QFETCH(QString, boxText);
    QFETCH(QString, selectedText);
    QFETCH(bool, accepted);

    // Same argument order as the key rule, so the rows of both tables can be compared directly.
    QCOMPARE(isTypingAccepted(typed, boxText, selectedText, ds), accepted);
}

// A paste is judged on three counts: the pasted text must be a number by itself, the box's text
// with the paste put in must be one too, and that result must fit into maxLength.
void TestInputRules::pasteFilter_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("accepted");

    struct Row
    {
        const char *name;
        const char16_t *pasted;
        const char16_t *box; // "|" the caret, "[...]" the selection, else the caret at the end
        bool accepted;
        // Stands last and has a default, so that rows for the usual five characters can leave it
        // out; only the rows for a widened box give 6.
        int maxLength = 5;
    };
    // The fit is measured on the result. "56" into "0,2" makes 3 + 2 = 5 characters and passes,
    // "567" makes 6 and fails, and "0,2512" over five selected characters makes 5 - 5 + 6 = 6 and
    // fails too. For the second number check, "5" over the selected "e" of "1e5" gives "155" and
    // passes, but "1e5" before ",5" gives "1e5,5" and is refused, though it fits.
    const Row rows[] = {
        {"0,3 into an empty box", u"0,3", u"", true},
        {"0,3 into 0,2, nothing selected", u"0,3", u"0,2", false},
        {"0,3 over the whole 0,2 selected", u"0,3", u"[0,2]", true},
        {"0,3 over a selected separator", u"0,3", u"0[,]2", true},
        {"0,3 over a selection without the separator", u"0,3", u"0,[25]", false},
        {"12 into 0, caret at end", u"12", u"0,", true},
        {"12 into 0,2, nothing selected", u"12", u"0,2", true},
        {"digit into the middle", u"5", u"0,|2", true},
        {"digit over the selected digits", u"7", u"0,[25]", true},
        {"integer into an empty box", u"25", u"", true},
        {"leading separator", u",5", u"", true},
        {"trailing separator", u"5,", u"", true},
        {"abc", u"abc", u"", false},
        {"digits then letters", u"12ab", u"", false},
        {"trailing blank", u"0,3 ", u"", false},
        {"leading blank", u" 0,3", u"", false},
        {"inner blank", u"1 2", u"", false},
        {"lone blank", u" ", u"", false},
        {"empty text", u"", u"", false},
        {"empty text over a selection", u"", u"0,[25]", false},
        {"lone separator", u",", u"", false},
        {"other locale's separator", u"0.3", u"", false},
        {"two separators", u"0,3,1", u"", false},
        {"tab after the number", u"0,3\t", u"", false},
        {"line break after the number", u"0,3\r\n", u"", false},
        {"Arabic-Indic digits", u"\u0661\u0662", u"", false},
        // The paste takes whatever the calculations read as a number; they
        // refuse negative diameters themselves.
        {"signed number", u"-0,3", u"", true},
        {"number with an exponent", u"1e-1", u"", true},
        // Nothing is cut: a paste that does not fit changes no digit.
        {"exactly filling the box", u"56", u"0,2", true},
        {"one character too many", u"567", u"0,2", false},
        {"number with an exponent, too long", u"1,5e-3", u"", false},
        {"exponent after 0,22", u"1e5", u"0,22", false},
        {"9999 after 0,22", u"9999", u"0,22", false},
        {"long number into an empty box", u"123456", u"", false},
        {"long number over the whole text", u"0,2512", u"[0,25]", false},
        {"any paste into a full box", u"1", u"0,125", false},
        // The box's text with the paste must be a number too.
        {"sign after a number", u"+1", u"0,2", false},
        {"minus after a zero", u"-1", u"0", false},
        {"sign into the middle", u"-5", u"0|,2", false},
        {"exponent before a separator", u"1e5", u"|,5", false},
        {"exponent after a lone separator", u"1e5", u",", true},
        {"number over part of a signed one", u"5", u"[-]0,3", true},
        {"digits over the exponent's digits", u"12", u"1e[5]", true},
        {"digit over the exponent mark", u"5", u"1[e]5", true},
        {"digit between mark and exponent", u"0", u"1e|5", true},
        {"digit before a sign", u"5", u"|-1", false},
        // Texts met on the way to a number stay as open to a paste as they
        // were: a separator alone is no number on the clipboard, but what
        // is left before or after one is.
        {"separator after a zero", u",", u"0", false},
        {"separator over the selected digits", u",", u"0[25]", false},
        {"zero and separator into an empty box", u"0,", u"", true},
        {"zero before a lone separator", u"0", u"|,", true},
        {"digit after a lone separator", u"5", u",", true},
        {"digits before a separator", u"12", u"|,5", true},
        // Tidying may leave the limit one wider for a while; no number
        // beyond the calculations' range fits into even that.
        {"number over the text of a widened box", u"0,2556", u"[0,2555]", true, 6},
        {"number beyond the range in a widened box", u"1e5000", u"[0,2555]", false, 6},
    };

    // The box is translated with its marks still in it, so the substitution must leave "|", "["
    // and "]" as they are. The test itself takes them out.
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            newRow(row.name) << inLocale(QString::fromUtf16(row.pasted), ds)
                             << inLocale(QString::fromUtf16(row.box), ds) << row.maxLength << row.accepted;
        }
    });
    QTest::newRow("Arabic separator: number into an empty box")
        << kArabicSeparator << QStringLiteral("0\u066B3") << QString() << 5 << true;
    QTest::newRow("Arabic separator: second separator")
        << kArabicSeparator << QStringLiteral("\u066B3") << QStringLiteral("0\u066B2") << 5 << false;
}

void TestInputRules::pasteFilter()
{
    QFETCH(QChar, ds);
    QFETCH(QString, pasted);
    QFETCH(QString, box);
    QFETCH(int, maxLength);
    QFETCH(bool, accepted);

    // The marks are resolved here and not in the data function, which keeps the rows readable as
    // they were written.
    QCOMPARE(isPasteAccepted(pasted, unmarked(box).site(), ds, maxLength), accepted);
}

// A clipboard of a mebibyte fits into no field, whatever it holds.
void TestInputRules::mebibytePastesAreRefused()
{
    // 1 << 20 makes 1 048 576 digits, far beyond the limits of 5 and 4 used below.
    const QString ones(1 << 20, u'1');
    // Two shapes are tried for each separator. The first is a fraction of about 0.11, whose value
    // is harmless, so its length has to be the reason for refusal; the second is a whole number of
    // huge size.
    for (const QChar ds : szpulex::test::kSeparators) {
        QVERIFY(!isPasteAccepted(u'0' + QString(ds) + ones, {}, ds, 5));
        QVERIFY(!isPasteAccepted(ones, {}, ds, 5));
    }
    QVERIFY(!isIntegerPasteAccepted(ones, {}, 4));
    // The selection covers the whole "250". Replacing it frees three places, which still leaves
    // room for only four digits.
    QVERIFY(!isIntegerPasteAccepted(ones, {u"250", 0, 3}, 4));
}

// The integer rule gets the typed text alone, without the field's text, a separator or a limit, so
// a row needs nothing more than the text and its verdict.
void TestInputRules::integerTyping_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("digit") << u"5"_s << true;
    QTest::newRow("zero") << u"0"_s << true;
    // Leading zeros are let in while typing; taking them off is the job of removeLeadingZerosText,
    // tested at the end.
    QTest::newRow("digits at once") << u"085"_s << true;
    // Let through, the digits would close up around it: 8,5 cm read as 85 cm.
    QTest::newRow("comma") << u","_s << false;
    QTest::newRow("full stop") << u"."_s << false;
    QTest::newRow("digits around a comma") << u"8,5"_s << false;
    QTest::newRow("letter") << u"x"_s << false;
    QTest::newRow("a with ogonek") << u"\u0105"_s << false;
    QTest::newRow("blank") << u" "_s << false;
    QTest::newRow("minus sign") << u"-"_s << false;
    QTest::newRow("plus sign") << u"+"_s << false;
    QTest::newRow("Arabic-Indic digit") << u"\u0663"_s << false;
    QTest::newRow("fullwidth digit") << u"\uFF13"_s << false;
    QTest::newRow("superscript two") << u"\u00B2"_s << false;
    QTest::newRow("digit and letter") << u"5a"_s << false;
    QTest::newRow("control character") << u"\x01"_s << false;
    // An empty text is refused, unlike in the decimal typing rule, where it passes. Code that
    // calls both must not expect the same answer for it.
    QTest::newRow("nothing") << QString() << false;
}

void TestInputRules::integerTyping()
{
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    QCOMPARE(isIntegerTypingAccepted(typed), accepted);
}

// Uses the same caret and selection marks as the decimal paste table, but the field and the pasted
// text are whole numbers and no locale is involved.
void TestInputRules::integerPaste_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<bool>("accepted");

    struct Row
    {
        const char *name;
        const char16_t *pasted;
        const char16_t *field; // "|" the caret, "[...]" the selection, else the caret at the end
        // Given in each row, as the fields under test differ: most rows use 4, the per-turn one 3.
        // It stands before accepted here, the other way round than in the decimal table.
        int maxLength;
        bool accepted;
    };
    // The limit again applies to the result: "99" over the "5" of "250" makes 3 - 1 + 2 = 4 digits
    // and passes, while "12" after "250" makes 5 and is refused whole. Leading zeros count towards
    // the length like other digits, so "0085" just fits.
    const Row rows[] = {
        {"digit after 250", u"7", u"250", 4, true},
        {"digits into an empty field", u"1234", u"", 4, true},
        {"digits over the selected text", u"1234", u"[250]", 4, true},
        {"digit into the middle", u"1", u"2|50", 4, true},
        {"leading zeros", u"0085", u"", 4, true},
        {"digits over part of the text", u"99", u"2[5]0", 4, true},
        // Nothing is cut: 0,3 must not become a 0 after 250.
        {"one digit too many", u"12", u"250", 4, false},
        {"digits too many over the selection", u"12345", u"[250]", 4, false},
        {"any digit into a full field", u"1", u"9999", 4, false},
        {"digit into a full per-turn field", u"1", u"850", 3, false},
        {"largest 32-bit integer", u"2147483647", u"250", 4, false},
        // Digits only, and at least one.
        {"decimal number", u"0,3", u"250", 4, false},
        {"decimal number over the selected text", u"0,3", u"[250]", 4, false},
        {"hexadecimal number", u"0x10", u"", 4, false},
        {"digits and a line break", u"3\n", u"250", 4, false},
        {"digits and a blank", u"3 ", u"250", 4, false},
        {"signed number", u"+3", u"25", 4, false},
        {"minus sign", u"-3", u"25", 4, false},
        {"exponent", u"1e5", u"", 4, false},
        {"Arabic-Indic digit", u"\u0663", u"25", 4, false},
        {"fullwidth digit", u"\uFF13", u"25", 4, false},
        {"superscript three", u"\u00B3", u"25", 4, false},
        {"empty text", u"", u"25", 4, false},
        {"empty text over the selected text", u"", u"[250]", 4, false},
    };
    // No separator takes part in whole numbers, so the rows are added once and not repeated per
    // locale.
    for (const Row &row : rows)
        QTest::newRow(row.name) << QString::fromUtf16(row.pasted) << QString::fromUtf16(row.field) << row.maxLength
                                << row.accepted;
}

void TestInputRules::integerPaste()
{
    QFETCH(QString, pasted);
    QFETCH(QString, field);
    QFETCH(int, maxLength);
    QFETCH(bool, accepted);

    QCOMPARE(isIntegerPasteAccepted(pasted, unmarked(field).site(), maxLength), accepted);
}

// The rows have no names of their own; the text before tidying serves as the name.
void TestInputRules::prettify_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    struct Row
    {
        const char16_t *before;
        const char16_t *after;
    };
    // Zeros in front shrink to the one a number needs, a missing one is put before the separator,
    // and a separator at the end goes: "00,5," becomes "0,5". Zeros behind the separator stay, as
    // in "0,50" and "10,0", unless the whole text is zero: "0,00" becomes "0".
    const Row rows[] = {
        {u"", u""},
        {u"0", u"0"},
        {u"00", u"0"},
        {u"0,", u"0"},
        {u",", u"0"},
        {u"0,00", u"0"},
        {u",00", u"0"},
        {u"000,", u"0"},
        {u",25", u"0,25"},
        {u",25,", u"0,25"},
        {u"00,25", u"0,25"},
        {u"000,25", u"0,25"},
        {u"0,25", u"0,25"},
        {u"0,50", u"0,50"},
        {u"007", u"7"},
        {u"05,5", u"5,5"},
        {u"5,", u"5"},
        {u"05,", u"5"},
        {u"00,5,", u"0,5"},
        {u"1,05", u"1,05"},
        {u"100", u"100"},
        {u"10,0", u"10,0"},
        {u"7", u"7"},
        // Only the locale's separator is tidied; the other one is a
        // character like any other and stays for the calculation to refuse.
        {u"0.5", u".5"},
        {u".5", u".5"},
        {u"5.", u"5."},
        // A pasted exponent keeps the zero that makes it a number.
        {u"0e5", u"0e5"},
        {u"00e1", u"0e1"},
        {u"00E1", u"0E1"},
        {u"007e1", u"7e1"},
    };

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            const QString before = inLocale(QString::fromUtf16(row.before), ds);
            // Built from the translated text, so the name shows the separator in use. The quotes
            // make the row with an empty text visible in the output.
            newRow('"' + before.toUtf8() + '"') << before << inLocale(QString::fromUtf16(row.after), ds);
        }
    });
}

void TestInputRules::prettify()
{
    QFETCH(QChar, ds);
    QFETCH(QString, before);
    QFETCH(QString, after);

    // The expected text is exact, so a change that keeps the value but alters the zeros still
    // fails here.
    QCOMPARE(prettifyDecimalText(before, ds), after);
}

// Makes one row per separator. The texts are generated inside the test, as a row for each of
// several thousand would swamp the output; the callback can ignore the separator because newRow
// already stores it.
void TestInputRules::prettifyIsIdempotentAndKeepsTheValue_data()
{
    QTest::addColumn<QChar>("ds");
    addSeparatorRows([](QChar, const NewSeparatorRow &newRow) { newRow("all texts up to the box's 5 characters"); });
}

// Texts a box can hold after typing or pasting, up to its length limit:
// digits (zero among them), at most one separator, and a sign and an
// exponent, which a paste can bring in. Tidying once must be final, and a
// text the calculations read as a number must keep its value.
void TestInputRules::prettifyIsIdempotentAndKeepsTheValue()
{
    QFETCH(QChar, ds);

    // A zero and two other digits are enough to tell zeros that may go from digits that must stay.
    // The separator comes from the row, so the same loop serves each locale.
    const std::array<QChar, 6> alphabet{u'0', u'1', u'9', ds, u'-', u'e'};
    constexpr int kMaxLength = 5;

    // Starts with the empty text, so that it is checked as well and the first pass has something
    // to extend.
    QList<QString> texts{QString()};
    QList<QString> shorter{QString()};
    // Each pass appends every allowed character to the texts one shorter. The passes yield 6, 35,
    // 200, 1125 and 6250 texts, 7617 with the empty one. Another character or a greater length
    // multiplies this quickly.
    for (int length = 1; length <= kMaxLength; ++length) {
        QList<QString> longer;
        for (const QString &prefix : shorter) {
            for (const QChar c : alphabet) {
                // Leaving out a second separator here also keeps it out of everything grown from
                // this prefix. For length 2 that drops one text of 36.
                if (c == ds && prefix.contains(ds))
                    continue;
                longer.append(prefix + c);
            }
        }
        texts += longer;
        // Replaced and not extended: keeping the older texts would generate them again in the next
        // pass.
        shorter = longer;
    }

    // Counts the texts that reach the value check, for the guard behind the loop.
    int numbersSeen = 0;
    for (const QString &text : texts) {
        const QString tidy = prettifyDecimalText(text, ds);
        // Comes before the number check, so that texts which are no number, such as "-e", must
        // settle after one tidying too.
        QCOMPARE(prettifyDecimalText(tidy, ds), tidy);

        // The text is parsed as it was before tidying; one that is no number has no value to keep
        // and is skipped.
        const auto value = szpulex::calc::parseReal(text, ds);
        if (!value)
            continue;
        ++numbersSeen;
        const auto tidyValue = szpulex::calc::parseReal(tidy, ds);
        // Must precede the comparison below, which dereferences both results. QFAIL leaves the
        // test at the first such text, and its message names the text, which the row name cannot
        // do.
        if (!tidyValue)
            QFAIL(qPrintable(QStringLiteral("\"%1\" became \"%2\", which is no number").arg(text, tidy)));
        // Compared without any tolerance: tidying may change how a number is written, not what it
        // parses to.
        if (*tidyValue != *value)
            QFAIL(qPrintable(QStringLiteral("\"%1\" became \"%2\", another number").arg(text, tidy)));
    }
    // Guards the generator: without numbers the value check proves nothing.
    QVERIFY(numbersSeen > 1000);
}

// The last zero of a text made of zeros has to stay, so "000" gives "0" and not an empty text,
// while an empty text stays empty. Zeros behind another digit belong to the number: "0100" loses
// only its first one.
void TestInputRules::removeLeadingZeros_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty") << QString() << QString();
    // Qt Test stores a plain string literal streamed into a row as a QString, which is why it fits
    // these columns.
    QTest::newRow("0") << "0"
                       << "0";
    QTest::newRow("000") << "000"
                         << "0";
    QTest::newRow("085") << "085"
                         << "85";
    QTest::newRow("00085") << "00085"
                           << "85";
    QTest::newRow("250") << "250"
                         << "250";
    QTest::newRow("100") << "100"
                         << "100";
    QTest::newRow("7") << "7"
                       << "7";
    QTest::newRow("0100") << "0100"
                          << "100";
}

void TestInputRules::removeLeadingZeros()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    // Takes no separator, as it works on the texts of whole-number fields.
    QCOMPARE(removeLeadingZerosText(before), after);
}

// Starts the tests with a QCoreApplication only. The rules work on plain texts, so no display is
// needed; a test that creates widgets would need another main macro.
QTEST_GUILESS_MAIN(TestInputRules)
#include "tst_rules.moc"
