// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "testsupport.h"

#include "calc/messages.h"

#include <QObject>
#include <QString>
#include <QTest>

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using namespace Qt::StringLiterals;

// Pins down the wording and the severity that messageText and messageKind give for a Message. Qt
// Test pairs the two slots by name: textAndKind_data fills a table first, then textAndKind runs
// once for each row and reads that row's cells back. A row holds the enum value, the kind and the
// text in column order, so a message is looked up twice and both answers are held against the same
// row.
class TestMessages : public QObject
{
    Q_OBJECT

private slots:
    void textAndKind_data();
    void textAndKind();
};

void TestMessages::textAndKind_data()
{
    // The order of the columns is the order in which each row below streams its values, and the
    // names are what QFETCH looks up. Changing either means changing the rows or textAndKind with
    // it.
    QTest::addColumn<Message>("message");
    QTest::addColumn<MessageKind>("kind");
    QTest::addColumn<QString>("text");

    // The user-visible texts, character for character; "chesz" in the zero-input warning is
    // how the program has always said it.
    const auto warning = MessageKind::Warning;
    // Twelve rows expect a warning and the last five, from EnoughLine on, expect information.
    const auto information = MessageKind::Information;
    QTest::newRow("MissingInput") << Message::MissingInput << warning << u"Chyba o czymś zapomniałeś."_s;
    QTest::newRow("ZeroInput") << Message::ZeroInput << warning << u"Oj, nie wiem, co Ty tu chesz obliczyć!"_s;
    // The line break inside the literal is part of the expected text, so a message that joined its
    // two sentences with a space would fail.
    QTest::newRow("NotANumber")
        << Message::NotANumber << warning
        << u"Tak to nie będziemy się bawić!\nWprowadź poprawne wartości liczbowe i spróbuj ponownie."_s;
    QTest::newRow("NegativeInput")
        << Message::NegativeInput << warning
        << u"A skąd tu się wzięła wartość ujemna?!\nWprowadź poprawne wartości i spróbuj ponownie."_s;
    QTest::newRow("LineTooThick") << Message::LineTooThick << warning
                                  << u"To ma być żyłka wędkarska, a nie linka na pranie!"_s;
    QTest::newRow("LineTooThin") << Message::LineTooThin << warning << u"Cienko to widzę!\nWędkarz czy pająk?"_s;
    QTest::newRow("CapacityTooLong")
        << Message::CapacityTooLong << warning
        << u"Ponad 100 km żyłki?! Chyba trochę przesadziłeś!\nTakich wartości Ci nie wyświetlę."_s;
    // Shares its first sentence with NotANumber but names the per-turn value in the second, so the
    // two enumerators cannot be mapped to one text.
    QTest::newRow("PerTurnNotANumber")
        << Message::PerTurnNotANumber << warning
        << u"Tak to nie będziemy się bawić!\nWprowadź poprawną wartość liczbową dla nawoju i spróbuj ponownie."_s;
    QTest::newRow("NegativePerTurn")
        << Message::NegativePerTurn << warning
        << u"A skąd tu się wzięła wartość ujemna?!\nWprowadź poprawną wartość dla nawoju i spróbuj ponownie."_s;
    QTest::newRow("TooManyTurns")
        << Message::TooManyTurns << warning
        << u"Ponad 100000 obrotów?! Zakręcisz się na śmierć!\nW trosce o Twoje zdrowie takich wyników Ci nie wyświetlę."_s;
    QTest::newRow("BackingTooLong")
        << Message::BackingTooLong << warning
        << u"Ponad 100 km podkładu?! Chyba trochę przesadziłeś!\nTakich wartości Ci nie wyświetlę."_s;
    QTest::newRow("TooManyBackingTurns")
        << Message::TooManyBackingTurns << warning
        << u"Ponad 100000 obrotów dla podkładu?! Zakręcisz się na śmierć!\nW trosce o Twoje zdrowie takich wyników Ci nie wyświetlę."_s;
    QTest::newRow("EnoughLine") << Message::EnoughLine << information
                                << u"Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny."_s;
    QTest::newRow("no metre of line fits")
        << Message::NoMetreOfLineFits << information << u"Kiepska sprawa!\nNie zmieści się nawet metr żyłki."_s;
    QTest::newRow("no metre of backing needed")
        << Message::NoMetreOfBackingNeeded << information << u"Nie potrzeba nawet metra podkładu o podanej średnicy."_s;
    QTest::newRow("many turns") << Message::ManyTurns << information << u"Oj, nieźle się nakręcisz!"_s;
    QTest::newRow("few turns") << Message::FewTurns << information << u"Wygląda na to, że za wiele nie pokręcisz."_s;
}

void TestMessages::textAndKind()
{
    // The type given here must match the column's type as well as its name, since QFETCH checks
    // both at run time.
    QFETCH(Message, message);
    QFETCH(MessageKind, kind);
    QFETCH(QString, text);

    // A failed QCOMPARE returns from the slot, so a wrong text hides the kind check for that row
    // only; the other rows still run.
    QCOMPARE(messageText(message), text);
    QCOMPARE(messageKind(message), kind);
}

QTEST_GUILESS_MAIN(TestMessages)
#include "tst_messages.moc"
