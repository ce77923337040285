#pragma once

#include "calc/messages.h"
#include "calc/numbers.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace szpulex::calc {

// The button whose click started a calculation; the comments on a turn
// count depend on it.
enum class Sender { BtnCalcCap, BtnCalcBack };

enum class InputField { CbxOriginDia, LEdtOriginLength, CbxMyDia, LEdtPerTurn, LEdtAvailableL, CbxBackingDia };

enum class ResultField { EdtNewLength, EdtResultTurns1, EdtBackingLength, EdtResultTurns2 };

inline const QString kUnitMetres = QStringLiteral("m");
inline const QString kUnitTurns = QStringLiteral("obr. korbką");

// What the calculations see of the window: six input texts, four result
// texts and the two message boxes, which return when dismissed.
class CalcView
{
public:
    virtual ~CalcView() = default;
    virtual QString inputText(InputField field) const = 0;
    virtual QString resultText(ResultField field) const = 0;
    virtual void setResultText(ResultField field, const QString &text) = 0;
    virtual void ShowWarningMessage(Message message) = 0;
    virtual void ShowInfoMessage(Message message) = 0;
};

// Values that live from one click to the next.
struct CalcState
{
    Real NewLength = 0; // unrounded capacity, m
    Real MyDia = 0;     // user's line diameter, mm
    Real PerTurn = 0;   // line wound by one crank turn, cm
    Real Turns = 0;     // unrounded crank turns
    bool TurnsOverflow = false;
};

class SpoolCalculator
{
public:
    SpoolCalculator(CalcView &view, QChar decimalSeparator);

    // Capacity of the spool for the user's line and its crank turns.
    void BtnCalcCapClick(Sender sender);
    // Re-runs the capacity calculation, then the backing under the line.
    void BtnCalcBackClick(Sender sender);

    void DisplayResults(Sender sender, Real realValue, ResultField targetEdit, const QString &units);

    const CalcState &state() const { return m_state; }

private:
    enum class Kind { Diameter, Length };
    struct Input
    {
        InputField field;
        Kind kind;
    };

    std::optional<std::vector<Real>> validatedInputs(std::span<const Input> inputs);
    void computeTurns(Sender sender);
    void computeBacking(Sender sender, Real availableLength, Real backingDia);
    void warn(Message message) { m_view.ShowWarningMessage(message); }
    void clear(ResultField field) { m_view.setResultText(field, QString()); }

    CalcView &m_view;
    const QChar m_ds;
    CalcState m_state;
};

} // namespace szpulex::calc
