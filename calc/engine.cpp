#include "calc/engine.h"

#include "calc/rounding.h"

#include <algorithm>
#include <array>

namespace szpulex::calc {
namespace {

// Results above this do not fit the result fields and are refused.
constexpr Real kMaxShownResult = 99999;
constexpr Real kThickDiameter = 1.5L;  // mm, refused from here up
constexpr Real kThinDiameter = 0.01L;  // mm, refused from here down
constexpr Real kCentimetresPerMetre = 100;
const QString kZeroText = QStringLiteral("0");

// Crank-turn comments: many turns and few turns.
constexpr Real kManyTurnsCapacity = 800;
constexpr Real kManyTurnsBacking = 400;
constexpr Real kManyTurnsBackingAlone = 700;
constexpr Real kManyTurnsMinimumMainTurns = 5;
constexpr Real kFewTurns = 2;

} // namespace

SpoolCalculator::SpoolCalculator(CalcView &view, QChar decimalSeparator)
    : m_view(view)
    , m_ds(decimalSeparator)
{
}

// Checks a panel's inputs step by step across all of them (presence, zero,
// parsing, sign, thickness, thinness), so that the first failing step
// decides the warning, whichever field fails it.
std::optional<std::vector<Real>> SpoolCalculator::validatedInputs(std::span<const Input> inputs)
{
    std::vector<QString> texts;
    for (const Input &input : inputs)
        texts.push_back(m_view.inputText(input.field));

    if (std::ranges::any_of(texts, &QString::isEmpty))
        return warn(Message::W1), std::nullopt;
    if (std::ranges::any_of(texts, [](const QString &t) { return t == kZeroText; }))
        return warn(Message::W2), std::nullopt;

    std::vector<Real> values;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        std::optional<Real> value;
        if (inputs[i].kind == Kind::Diameter)
            value = TryStrToFloat(texts[i], m_ds);
        else if (const auto length = TryStrToInt(texts[i]))
            value = *length;
        if (!value)
            return warn(Message::W3), std::nullopt;
        values.push_back(*value);
    }

    if (std::ranges::any_of(values, [](Real v) { return v < 0; }))
        return warn(Message::W4), std::nullopt;

    const auto anyDiameter = [&](auto predicate) {
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            if (inputs[i].kind == Kind::Diameter && predicate(values[i]))
                return true;
        }
        return false;
    };
    if (anyDiameter([](Real d) { return d >= kThickDiameter; }))
        return warn(Message::W5), std::nullopt;
    if (anyDiameter([](Real d) { return d <= kThinDiameter; }))
        return warn(Message::W6), std::nullopt;
    return values;
}

void SpoolCalculator::BtnCalcCapClick(Sender sender)
{
    clear(ResultField::EdtNewLength);
    clear(ResultField::EdtResultTurns1);
    // The flag speaks of this click only; left set, an overflow would
    // change what the next click shows and says.
    m_state.TurnsOverflow = false;

    static constexpr std::array inputs{
        Input{InputField::CbxOriginDia, Kind::Diameter},
        Input{InputField::LEdtOriginLength, Kind::Length},
        Input{InputField::CbxMyDia, Kind::Diameter},
    };
    const auto values = validatedInputs(inputs);
    if (!values)
        return;
    const Real originDia = (*values)[0];
    const Real originLength = (*values)[1];
    m_state.MyDia = (*values)[2];

    const Real ratio = originDia / m_state.MyDia;
    m_state.NewLength = ratio * ratio * originLength;
    if (m_state.NewLength > kMaxShownResult)
        return warn(Message::W7);
    DisplayResults(sender, m_state.NewLength, ResultField::EdtNewLength, kUnitMetres);
    computeTurns(sender);
}

void SpoolCalculator::computeTurns(Sender sender)
{
    const QString text = m_view.inputText(InputField::LEdtPerTurn);
    if (text.isEmpty() || text == kZeroText)
        return; // the crank turns are optional

    const auto perTurn = TryStrToFloat(text, m_ds);
    if (!perTurn)
        return warn(Message::W8);
    m_state.PerTurn = *perTurn;
    if (m_state.PerTurn < 0)
        return warn(Message::W9);
    // "00" typed and not yet tidied means zero too: treated like "0".
    if (m_state.PerTurn == 0)
        return;

    m_state.Turns = m_state.NewLength / m_state.PerTurn * kCentimetresPerMetre;
    if (m_state.Turns > kMaxShownResult) {
        m_state.TurnsOverflow = true;
        return warn(Message::W10);
    }
    DisplayResults(sender, m_state.Turns, ResultField::EdtResultTurns1, kUnitTurns);
}

void SpoolCalculator::BtnCalcBackClick(Sender sender)
{
    clear(ResultField::EdtBackingLength);
    clear(ResultField::EdtResultTurns2);

    static constexpr std::array inputs{
        Input{InputField::LEdtAvailableL, Kind::Length},
        Input{InputField::CbxBackingDia, Kind::Diameter},
    };
    const auto values = validatedInputs(inputs);
    if (!values)
        return;

    BtnCalcCapClick(sender);
    if (m_view.resultText(ResultField::EdtNewLength).isEmpty())
        return; // the capacity calculation has said why
    computeBacking(sender, (*values)[0], (*values)[1]);
}

void SpoolCalculator::computeBacking(Sender sender, Real availableLength, Real backingDia)
{
    // The user compares the available line with the capacity as shown.
    const Real shownCapacity = GetFormattedValues(m_state.NewLength, m_ds).ExtValue;
    if (!(shownCapacity > availableLength))
        return m_view.ShowInfoMessage(Message::I1);

    const Real missingLength = shownCapacity - availableLength;
    const Real ratio = m_state.MyDia / backingDia;
    const Real backingLength = ratio * ratio * missingLength;
    if (backingLength > kMaxShownResult)
        return warn(Message::W11);
    DisplayResults(sender, backingLength, ResultField::EdtBackingLength, kUnitMetres);

    const bool mainTurnsComputed =
        !m_view.resultText(ResultField::EdtResultTurns1).isEmpty() || m_state.TurnsOverflow;
    if (!mainTurnsComputed)
        return;
    const Real backingTurns = backingLength / m_state.PerTurn * kCentimetresPerMetre;
    if (backingTurns > kMaxShownResult) {
        // One overflow warning per click: W10 has already been shown.
        if (!m_state.TurnsOverflow)
            warn(Message::W12);
        return;
    }
    DisplayResults(sender, backingTurns, ResultField::EdtResultTurns2, kUnitTurns);
}

void SpoolCalculator::DisplayResults(Sender sender, Real realValue, ResultField targetEdit,
                                     const QString &units)
{
    const TFormattedValues formatted = GetFormattedValues(realValue, m_ds);
    m_view.setResultText(targetEdit, formatted.StrValue + u' ' + units);

    // The comments look at the unrounded value.
    const bool fromCapacityButton = sender == Sender::BtnCalcCap;
    const Real turns = m_state.Turns;
    std::optional<Message> comment;
    switch (targetEdit) {
    case ResultField::EdtNewLength:
        if (realValue <= kTenthsBandLimit)
            comment = Message::NoMetreOfLineFits;
        break;
    case ResultField::EdtBackingLength:
        if (realValue <= kTenthsBandLimit)
            comment = Message::NoMetreOfBackingNeeded;
        break;
    case ResultField::EdtResultTurns1:
        if (fromCapacityButton && realValue >= kManyTurnsCapacity)
            comment = Message::ManyTurns;
        else if (fromCapacityButton && realValue < kFewTurns)
            comment = Message::FewTurns;
        break;
    case ResultField::EdtResultTurns2:
        if (!m_state.TurnsOverflow
            && ((turns >= kManyTurnsBacking && realValue >= kManyTurnsBacking)
                || (turns > kManyTurnsMinimumMainTurns && realValue >= kManyTurnsBackingAlone)))
            comment = Message::ManyTurns;
        else if (turns < kFewTurns && realValue < kFewTurns)
            comment = Message::FewTurns;
        break;
    }
    if (comment)
        m_view.ShowInfoMessage(*comment);
}

} // namespace szpulex::calc
