// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/account.h"
#include "calc/messages.h"
#include "calc/numbers.h"

#include <QString>

#include <optional>

namespace szpulex::calc {

// The six input texts the calculations read, as the window's fields hold
// them when the button is clicked.
struct InputTexts
{
    QString originDiameter;
    QString originLength;
    QString myDiameter;
    QString perTurn;
    QString availableLength;
    QString backingDiameter;
};

// Which panel's button started a click; the comments on the main turn
// count depend on it.
enum class Trigger { CapacityButton, BackingButton };

inline const QString kUnitMetres = QStringLiteral("m");
inline const QString kUnitTurns = QStringLiteral("obr. korbką");

// Values that live from one click to the next.
struct CalcState
{
    Real newLength = 0;  // unrounded capacity, m
    Real myDiameter = 0; // user's line diameter, mm
    Real perTurn = 0;    // line wound by one crank turn, cm
    Real turns = 0;      // unrounded crank turns
    bool turnsOverflow = false;
};

// The comment on a result shown in `field`, if any. `value` is the
// unrounded result; `mainTurns` and `mainTurnsOverflowed` describe the
// capacity panel's turn count of the same click.
std::optional<Message> commentOn(ResultField field, Real value, Trigger trigger, Real mainTurns,
                                 bool mainTurnsOverflowed);

// The text of a result field: the rounded value and its unit.
QString resultText(Real value, const QString &unit, QChar ds);
// The rounded value of a result field's text, without its unit.
QString resultNumber(const QString &resultText);

// The two calculations. Each click returns its account for the window to
// play back; only the state carries over to the next click.
class SpoolCalculator
{
public:
    explicit SpoolCalculator(QChar decimalSeparator);

    // Capacity of the spool for the user's line, and its crank turns.
    Account calculateCapacity(const InputTexts &inputs);
    // Runs the capacity calculation, then the backing under the line.
    Account calculateBacking(const InputTexts &inputs);

    const CalcState &state() const { return m_state; }

private:
    // One click under way: what it reads and what it has shown so far.
    struct Click
    {
        const InputTexts &inputs;
        Trigger trigger;
        Account account;

        void write(ResultField field, const QString &text) { account.append(Step::write(field, text)); }
        void clear(ResultField field) { account.append(Step::clear(field)); }
        void show(Message message) { account.append(Step::show(message)); }
    };
    // What the capacity steps of a click showed, which the backing steps
    // go on from.
    struct CapacityShown
    {
        bool length = false;
        // The main turns were shown or went over the limit: either way the
        // backing gets its turns too.
        bool turnsCounted = false;
    };
    // The capacity panel's inputs, as read and checked.
    struct CapacityInputs
    {
        Real originDiameter = 0;
        Real originLength = 0;
        Real myDiameter = 0;
    };
    // The backing panel's own inputs.
    struct BackingInputs
    {
        Real availableLength = 0;
        Real backingDiameter = 0;
    };

    std::optional<CapacityInputs> readCapacityInputs(Click &click) const;
    std::optional<BackingInputs> readBackingInputs(Click &click) const;
    CapacityShown runCapacity(Click &click);
    bool computeTurns(Click &click);
    void computeBacking(Click &click, const BackingInputs &inputs, bool mainTurnsCounted);
    void showResult(Click &click, Real value, ResultField field, const QString &unit) const;

    const QChar m_ds;
    CalcState m_state;
};

} // namespace szpulex::calc
