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

using szpulex::input::isKeyAccepted;
using szpulex::input::isPasteAccepted;
using szpulex::input::isTypingAccepted;
using szpulex::input::prettifyDecimalText;
using szpulex::input::removeLeadingZerosText;

namespace {

using szpulex::test::addSeparatorRows;
using szpulex::test::inLocale;
using szpulex::test::NewSeparatorRow;

char16_t inLocale(char16_t commaKey, QChar ds)
{
    return inLocale(QString(QChar(commaKey)), ds).at(0).unicode();
}

} // namespace

class TestInputRules : public QObject
{
    Q_OBJECT

private slots:
    void keyFilter_data();
    void keyFilter();
    void keyFilterNeverAcceptsCodesAbove255();

    void typedAtOnce_data();
    void typedAtOnce();

    void pasteFilter_data();
    void pasteFilter();

    void prettify_data();
    void prettify();
    void prettifyIsIdempotentAndKeepsTheValue_data();
    void prettifyIsIdempotentAndKeepsTheValue();

    void removeLeadingZeros_data();
    void removeLeadingZeros();
};

void TestInputRules::keyFilter_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<char16_t>("key");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<bool>("accepted");

    struct Row {
        const char *name;
        char16_t key;
        const char16_t *boxText;
        const char16_t *selectedText;
        bool accepted;
    };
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

    QCOMPARE(isKeyAccepted(key, boxText, selectedText, ds), accepted);
}

// The accepted characters are byte-sized codes: a locale whose separator
// lies above 255 cannot type it either.
void TestInputRules::keyFilterNeverAcceptsCodesAbove255()
{
    const QChar arabicSeparator(0x066B);
    QVERIFY(!isKeyAccepted(arabicSeparator.unicode(), u"", u"", arabicSeparator));
    QVERIFY(isKeyAccepted(u'5', u"", u"", arabicSeparator));
}

// Text that an input method, a dead key or a compose sequence delivers in
// one go passes only if typing it a character at a time would.
void TestInputRules::typedAtOnce_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<bool>("accepted");

    struct Row {
        const char *name;
        const char16_t *typed;
        const char16_t *boxText;
        const char16_t *selectedText;
        bool accepted;
    };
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

    QCOMPARE(isTypingAccepted(typed, boxText, selectedText, ds), accepted);
}

void TestInputRules::pasteFilter_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<QString>("selectedText");
    QTest::addColumn<bool>("accepted");

    struct Row {
        const char *name;
        const char16_t *pasted;
        const char16_t *boxText;
        const char16_t *selectedText;
        bool accepted;
    };
    const Row rows[] = {
        {"0,3 into an empty box", u"0,3", u"", u"", true},
        {"0,3 into 0,2, nothing selected", u"0,3", u"0,2", u"", false},
        {"0,3 over the whole 0,2 selected", u"0,3", u"0,2", u"0,2", true},
        {"0,3 over a selected separator", u"0,3", u"0,2", u",", true},
        {"0,3 over a selection without the separator", u"0,3", u"0,25", u"25", false},
        {"12 into 0, caret at end", u"12", u"0,", u"", true},
        {"12 into 0,2, nothing selected", u"12", u"0,2", u"", true},
        {"integer into an empty box", u"25", u"", u"", true},
        {"leading separator", u",5", u"", u"", true},
        {"trailing separator", u"5,", u"", u"", true},
        {"abc", u"abc", u"", u"", false},
        {"digits then letters", u"12ab", u"", u"", false},
        {"trailing blank", u"0,3 ", u"", u"", false},
        {"leading blank", u" 0,3", u"", u"", false},
        {"inner blank", u"1 2", u"", u"", false},
        {"lone blank", u" ", u"", u"", false},
        {"empty text", u"", u"", u"", false},
        {"lone separator", u",", u"", u"", false},
        {"other locale's separator", u"0.3", u"", u"", false},
        {"two separators", u"0,3,1", u"", u"", false},
        {"tab after the number", u"0,3\t", u"", u"", false},
        {"line break after the number", u"0,3\r\n", u"", u"", false},
        {"Arabic-Indic digits", u"\u0661\u0662", u"", u"", false},
        // The paste takes whatever the calculations read as a number; they
        // refuse negative diameters themselves.
        {"signed number", u"-0,3", u"", u"", true},
        {"number with an exponent", u"1e-1", u"", u"", true},
        {"number too large for the calculations", u"1e5000", u"", u"", false},
    };

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            newRow(row.name) << inLocale(QString::fromUtf16(row.pasted), ds)
                             << inLocale(QString::fromUtf16(row.boxText), ds)
                             << inLocale(QString::fromUtf16(row.selectedText), ds) << row.accepted;
        }
    });
}

void TestInputRules::pasteFilter()
{
    QFETCH(QChar, ds);
    QFETCH(QString, pasted);
    QFETCH(QString, boxText);
    QFETCH(QString, selectedText);
    QFETCH(bool, accepted);

    QCOMPARE(isPasteAccepted(pasted, boxText, selectedText, ds), accepted);
}

void TestInputRules::prettify_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    struct Row {
        const char16_t *before;
        const char16_t *after;
    };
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
            newRow('"' + before.toUtf8() + '"') << before << inLocale(QString::fromUtf16(row.after), ds);
        }
    });
}

void TestInputRules::prettify()
{
    QFETCH(QChar, ds);
    QFETCH(QString, before);
    QFETCH(QString, after);

    QCOMPARE(prettifyDecimalText(before, ds), after);
}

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

    const std::array<QChar, 6> alphabet{u'0', u'1', u'9', ds, u'-', u'e'};
    constexpr int kMaxLength = 5;

    QList<QString> texts{QString()};
    QList<QString> shorter{QString()};
    for (int length = 1; length <= kMaxLength; ++length) {
        QList<QString> longer;
        for (const QString &prefix : shorter) {
            for (const QChar c : alphabet) {
                if (c == ds && prefix.contains(ds))
                    continue;
                longer.append(prefix + c);
            }
        }
        texts += longer;
        shorter = longer;
    }

    int numbersSeen = 0;
    for (const QString &text : texts) {
        const QString tidy = prettifyDecimalText(text, ds);
        QCOMPARE(prettifyDecimalText(tidy, ds), tidy);

        const auto value = szpulex::calc::parseReal(text, ds);
        if (!value)
            continue;
        ++numbersSeen;
        const auto tidyValue = szpulex::calc::parseReal(tidy, ds);
        if (!tidyValue)
            QFAIL(qPrintable(QStringLiteral("\"%1\" became \"%2\", which is no number")
                                 .arg(text, tidy)));
        if (*tidyValue != *value)
            QFAIL(qPrintable(QStringLiteral("\"%1\" became \"%2\", another number")
                                 .arg(text, tidy)));
    }
    // Guards the generator: without numbers the value check proves nothing.
    QVERIFY(numbersSeen > 1000);
}

void TestInputRules::removeLeadingZeros_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty") << QString() << QString();
    QTest::newRow("0") << "0" << "0";
    QTest::newRow("000") << "000" << "0";
    QTest::newRow("085") << "085" << "85";
    QTest::newRow("00085") << "00085" << "85";
    QTest::newRow("250") << "250" << "250";
    QTest::newRow("100") << "100" << "100";
    QTest::newRow("7") << "7" << "7";
    QTest::newRow("0100") << "0100" << "100";
}

void TestInputRules::removeLeadingZeros()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    QCOMPARE(removeLeadingZerosText(before), after);
}

QTEST_GUILESS_MAIN(TestInputRules)
#include "tst_rules.moc"
