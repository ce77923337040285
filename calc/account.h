// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/messages.h"

#include <QList>
#include <QString>

namespace szpulex::calc {

// The four result texts the calculations write: the capacity panel's length
// and crank turns, then the backing panel's.
enum class ResultField { CapacityLength, CapacityTurns, BackingLength, BackingTurns };

// One thing the user sees during a click.
struct Step
{
    enum class Kind {
        Write, // `field` shows `text`
        Clear, // `field` is emptied
        Show,  // the box of `message` opens; the next step waits until it is dismissed
    };

    Kind kind{};
    ResultField field{};
    QString text;
    Message message{};

    static Step write(ResultField field, const QString &text) { return {Kind::Write, field, text, {}}; }
    static Step clear(ResultField field) { return {Kind::Clear, field, {}, {}}; }
    static Step show(Message message) { return {Kind::Show, {}, {}, message}; }

    friend bool operator==(const Step &, const Step &) = default;
};

// What a click shows, in the order the user sees it: a comment follows the
// number it speaks of, and a click that stops ends with the message that
// says why, leaving written what was written before it.
using Account = QList<Step>;

} // namespace szpulex::calc
