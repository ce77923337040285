// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace szpulex::calc {

// Everything the calculations may say: warnings refuse an input or a
// result, information messages comment on a result.
enum class Message {
    MissingInput, // a field left empty
    ZeroInput,    // a field holding "0"
    NotANumber,   // a field that does not read as a number
    NegativeInput,
    LineTooThick,    // a diameter of 1.5 mm or more
    LineTooThin,     // a diameter of 0.01 mm or less
    CapacityTooLong, // more than 99999 m of line fit
    PerTurnNotANumber,
    NegativePerTurn,
    TooManyTurns,           // more than 99999 crank turns
    BackingTooLong,         // more than 99999 m of backing
    TooManyBackingTurns,    // more than 99999 crank turns of backing
    EnoughLine,             // the available line fills the spool: no backing
    NoMetreOfLineFits,      // capacity at most 0.8 m
    NoMetreOfBackingNeeded, // backing at most 0.8 m
    ManyTurns,
    FewTurns,
};

enum class MessageKind { Warning, Information };

// Which box shows the message.
MessageKind messageKind(Message message);

// The Polish text shown to the user.
QString messageText(Message message);

} // namespace szpulex::calc
