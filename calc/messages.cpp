#include "calc/messages.h"

namespace szpulex::calc {

MessageKind messageKind(Message message)
{
    switch (message) {
    case Message::I1:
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
    case Message::W1:
        return QStringLiteral("Chyba o czymś zapomniałeś.");
    case Message::W2:
        return QStringLiteral("Oj, nie wiem, co Ty tu chesz obliczyć!");
    case Message::W3:
        return QStringLiteral("Tak to nie będziemy się bawić!\n"
                              "Wprowadź poprawne wartości liczbowe i spróbuj ponownie.");
    case Message::W4:
        return QStringLiteral("A skąd tu się wzięła wartość ujemna?!\n"
                              "Wprowadź poprawne wartości i spróbuj ponownie.");
    case Message::W5:
        return QStringLiteral("To ma być żyłka wędkarska, a nie linka na pranie!");
    case Message::W6:
        return QStringLiteral("Cienko to widzę!\nWędkarz czy pająk?");
    case Message::W7:
        return QStringLiteral("Ponad 100 km żyłki?! Chyba trochę przesadziłeś!\n"
                              "Takich wartości Ci nie wyświetlę.");
    case Message::W8:
        return QStringLiteral("Tak to nie będziemy się bawić!\n"
                              "Wprowadź poprawną wartość liczbową dla nawoju i spróbuj ponownie.");
    case Message::W9:
        return QStringLiteral("A skąd tu się wzięła wartość ujemna?!\n"
                              "Wprowadź poprawną wartość dla nawoju i spróbuj ponownie.");
    case Message::W10:
        return QStringLiteral("Ponad 100000 obrotów?! Zakręcisz się na śmierć!\n"
                              "W trosce o Twoje zdrowie takich wyników Ci nie wyświetlę.");
    case Message::W11:
        return QStringLiteral("Ponad 100 km podkładu?! Chyba trochę przesadziłeś!\n"
                              "Takich wartości Ci nie wyświetlę.");
    case Message::W12:
        return QStringLiteral("Ponad 100000 obrotów dla podkładu?! Zakręcisz się na śmierć!\n"
                              "W trosce o Twoje zdrowie takich wyników Ci nie wyświetlę.");
    case Message::I1:
        return QStringLiteral("Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny.");
    case Message::NoMetreOfLineFits:
        return QStringLiteral("Kiepska sprawa!\nNie zmieści się nawet metr żyłki.");
    case Message::NoMetreOfBackingNeeded:
        return QStringLiteral("Nie potrzeba nawet metra podkładu o podanej średnicy.");
    case Message::ManyTurns:
        return QStringLiteral("Oj, nieźle się nakręcisz!");
    case Message::FewTurns:
        return QStringLiteral("Wygląda na to, że za wiele nie pokręcisz.");
    }
    return {};
}

} // namespace szpulex::calc
