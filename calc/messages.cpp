// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/messages.h"

namespace szpulex::calc {

// Maps each outcome of a calculation to the kind of box it opens and the Polish text inside it.
// Both functions are pure lookups on the message value, so they can be called in any order. The
// kind lookup lists the information messages and lets everything else fall to a warning, so a
// newly added message is a warning until it is listed here.
MessageKind messageKind(Message message)
{
    switch (message) {
    // Information even though it ends the backing steps: no input or result is refused.
    case Message::EnoughLine:
    case Message::NoMetreOfLineFits:
    case Message::NoMetreOfBackingNeeded:
    case Message::ManyTurns:
    case Message::FewTurns:
        return MessageKind::Information;
    default:
        return MessageKind::Warning;
    }
}

QString messageText(Message message)
{
    switch (message) {
    case Message::MissingInput:
        return QStringLiteral("Chyba o czymś zapomniałeś.");
    case Message::ZeroInput:
        return QStringLiteral("Oj, nie wiem, co Ty tu chesz obliczyć!");
    // Also covers a length that is not a whole 32-bit number: 12,5 or 3000000000 fails in
    // parseInteger.
    case Message::NotANumber:
        return QStringLiteral("Tak to nie będziemy się bawić!\n"
                              "Wprowadź poprawne wartości liczbowe i spróbuj ponownie.");
    case Message::NegativeInput:
        return QStringLiteral("A skąd tu się wzięła wartość ujemna?!\n"
                              "Wprowadź poprawne wartości i spróbuj ponownie.");
    case Message::LineTooThick:
        return QStringLiteral("To ma być żyłka wędkarska, a nie linka na pranie!");
    case Message::LineTooThin:
        return QStringLiteral("Cienko to widzę!\nWędkarz czy pająk?");
    case Message::CapacityTooLong:
        return QStringLiteral("Ponad 100 km żyłki?! Chyba trochę przesadziłeś!\n"
                              "Takich wartości Ci nie wyświetlę.");
    case Message::PerTurnNotANumber:
        return QStringLiteral("Tak to nie będziemy się bawić!\n"
                              "Wprowadź poprawną wartość liczbową dla nawoju i spróbuj ponownie.");
    case Message::NegativePerTurn:
        return QStringLiteral("A skąd tu się wzięła wartość ujemna?!\n"
                              "Wprowadź poprawną wartość dla nawoju i spróbuj ponownie.");
    case Message::TooManyTurns:
        return QStringLiteral("Ponad 100000 obrotów?! Zakręcisz się na śmierć!\n"
                              "W trosce o Twoje zdrowie takich wyników Ci nie wyświetlę.");
    case Message::BackingTooLong:
        return QStringLiteral("Ponad 100 km podkładu?! Chyba trochę przesadziłeś!\n"
                              "Takich wartości Ci nie wyświetlę.");
    // Appears only when the main turns stayed within the limit; otherwise TooManyTurns has already
    // spoken for the click.
    case Message::TooManyBackingTurns:
        return QStringLiteral("Ponad 100000 obrotów dla podkładu?! Zakręcisz się na śmierć!\n"
                              "W trosce o Twoje zdrowie takich wyników Ci nie wyświetlę.");
    // Equality counts as enough: a shown capacity of 150 m with 150 m available ends here.
    case Message::EnoughLine:
        return QStringLiteral("Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny.");
    case Message::NoMetreOfLineFits:
        return QStringLiteral("Kiepska sprawa!\nNie zmieści się nawet metr żyłki.");
    case Message::NoMetreOfBackingNeeded:
        return QStringLiteral("Nie potrzeba nawet metra podkładu o podanej średnicy.");
    // Shared by the main and backing turn counts, so the wording names neither.
    case Message::ManyTurns:
        return QStringLiteral("Oj, nieźle się nakręcisz!");
    case Message::FewTurns:
        return QStringLiteral("Wygląda na to, że za wiele nie pokręcisz.");
    }
    // Reached only by a value outside the enumerators. Having no default case lets compilers warn
    // about a message without a text.
    return {};
}

} // namespace szpulex::calc
