#pragma once

#include <QString>

namespace szpulex::calc {

// Everything the calculations may say: warnings refuse an input or a
// result, information messages comment on a result.
enum class Message {
    W1, W2, W3, W4, W5, W6, W7, W8, W9, W10, W11, W12,
    I1,
    NoMetreOfLineFits,     // capacity at most 0.8 m
    NoMetreOfBackingNeeded, // backing at most 0.8 m
    ManyTurns,
    FewTurns,
};

enum class MessageKind { Warning, Information };

MessageKind messageKind(Message message);

// The Polish text shown to the user.
QString messageText(Message message);

} // namespace szpulex::calc
