// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/messages.h"
#include "calc/numbers.h"

#include <QString>

#include <optional>

namespace szpulex::calc {

// The six input texts the calculations read.
enum class InputField { OriginDiameter, OriginLength, MyDiameter, PerTurn, AvailableLength, BackingDiameter };

// The four result texts they write: the capacity panel's length and crank
// turns, then the backing panel's.
enum class ResultField { CapacityLength, CapacityTurns, BackingLength, BackingTurns };

// Which panel's button started a click; the comments on the main turn
// count depend on it.
enum class Trigger { CapacityButton, BackingButton };

inline const QString kUnitMetres = QStringLiteral("m");
inline const QString kUnitTurns = QStringLiteral("obr. korbką");

// What the calculations see of the window: six input texts, four result
// texts and the message boxes, which return when dismissed.
class CalcView
{
public:
    virtual ~CalcView() = default;
    virtual QString inputText(InputField field) const = 0;
    virtual QString resultText(ResultField field) const = 0;
    virtual void setResultText(ResultField field, const QString &text) = 0;
    virtual void showMessage(Message message) = 0;
};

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

class SpoolCalculator
{
public:
    SpoolCalculator(CalcView &view, QChar decimalSeparator);

    // Capacity of the spool for the user's line, and its crank turns.
    void calculateCapacity();
    // Runs the capacity calculation, then the backing under the line.
    void calculateBacking();

    const CalcState &state() const { return m_state; }

private:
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

    std::optional<CapacityInputs> readCapacityInputs();
    std::optional<BackingInputs> readBackingInputs();
    void runCapacity(Trigger trigger);
    void computeTurns(Trigger trigger);
    void computeBacking(Trigger trigger, const BackingInputs &inputs);
    void showResult(Trigger trigger, Real value, ResultField field, const QString &unit);
    void warn(Message message) { m_view.showMessage(message); }
    void clear(ResultField field) { m_view.setResultText(field, QString()); }

    CalcView &m_view;
    const QChar m_ds;
    CalcState m_state;
};

} // namespace szpulex::calc
