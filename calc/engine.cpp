// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "calc/engine.h"

#include "calc/rounding.h"

#include <algorithm>
#include <array>

namespace szpulex::calc {
namespace {

// Results above this do not fit the result fields and are refused.
const Real kMaxShownResult = 99999;
const Real kThickDiameter = 1.5_r; // mm, refused from here up
const Real kThinDiameter = 0.01_r; // mm, refused from here down
const Real kCentimetresPerMetre = 100;
const QString kZeroText = QStringLiteral("0");

// Crank-turn comments: many turns and few turns.
const Real kManyTurnsCapacity = 800;
const Real kManyTurnsBacking = 400;
const Real kManyTurnsBackingAlone = 700;
const Real kManyTurnsMinimumMainTurns = 5;
const Real kFewTurns = 2;

enum class Kind { Diameter, Length };
struct Input
{
    QString InputTexts::*text;
    Kind kind;
};

} // namespace

SpoolCalculator::SpoolCalculator(QChar decimalSeparator)
    : m_ds(decimalSeparator)
{
}

namespace {

// Checks a panel's inputs step by step across all of them (presence, zero,
// parsing, sign, thickness, thinness), so that the first failing step
// decides the warning, whichever field fails it. Returns the values in the
// order of `inputs`, or the warning.
template <std::size_t N>
std::optional<std::array<Real, N>> readInputs(const InputTexts &typed, const std::array<Input, N> &inputs, QChar ds,
                                              Message &refusal)
{
    std::array<QString, N> texts;
    for (std::size_t i = 0; i < N; ++i)
        texts[i] = typed.*inputs[i].text;

    const auto refuse = [&](Message message) {
        refusal = message;
        return std::nullopt;
    };
    if (std::ranges::any_of(texts, &QString::isEmpty))
        return refuse(Message::MissingInput);
    if (std::ranges::any_of(texts, [](const QString &t) { return t == kZeroText; }))
        return refuse(Message::ZeroInput);

    std::array<Real, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        std::optional<Real> value;
        if (inputs[i].kind == Kind::Diameter)
            value = parseReal(texts[i], ds);
        else if (const auto length = parseInteger(texts[i]))
            value = *length;
        if (!value)
            return refuse(Message::NotANumber);
        values[i] = *value;
    }

    if (std::ranges::any_of(values, [](Real v) { return v < 0; }))
        return refuse(Message::NegativeInput);

    const auto anyDiameter = [&](auto predicate) {
        for (std::size_t i = 0; i < N; ++i) {
            if (inputs[i].kind == Kind::Diameter && predicate(values[i]))
                return true;
        }
        return false;
    };
    if (anyDiameter([](Real d) { return d >= kThickDiameter; }))
        return refuse(Message::LineTooThick);
    if (anyDiameter([](Real d) { return d <= kThinDiameter; }))
        return refuse(Message::LineTooThin);
    return values;
}

} // namespace

std::optional<SpoolCalculator::CapacityInputs> SpoolCalculator::readCapacityInputs(Click &click) const
{
    static constexpr std::array inputs{
        Input{&InputTexts::originDiameter, Kind::Diameter},
        Input{&InputTexts::originLength, Kind::Length},
        Input{&InputTexts::myDiameter, Kind::Diameter},
    };
    Message refusal{};
    const auto values = readInputs(click.inputs, inputs, m_ds, refusal);
    if (!values)
        return click.show(refusal), std::nullopt;
    return CapacityInputs{(*values)[0], (*values)[1], (*values)[2]};
}

std::optional<SpoolCalculator::BackingInputs> SpoolCalculator::readBackingInputs(Click &click) const
{
    static constexpr std::array inputs{
        Input{&InputTexts::availableLength, Kind::Length},
        Input{&InputTexts::backingDiameter, Kind::Diameter},
    };
    Message refusal{};
    const auto values = readInputs(click.inputs, inputs, m_ds, refusal);
    if (!values)
        return click.show(refusal), std::nullopt;
    return BackingInputs{(*values)[0], (*values)[1]};
}

Account SpoolCalculator::calculateCapacity(const InputTexts &inputs)
{
    Click click{inputs, Trigger::CapacityButton, {}};
    runCapacity(click);
    return click.account;
}

SpoolCalculator::CapacityShown SpoolCalculator::runCapacity(Click &click)
{
    click.clear(ResultField::CapacityLength);
    click.clear(ResultField::CapacityTurns);
    // The flag speaks of this click only; left set, an overflow would
    // change what the next click shows and says.
    m_state.turnsOverflow = false;

    const auto inputs = readCapacityInputs(click);
    if (!inputs)
        return {};
    m_state.myDiameter = inputs->myDiameter;

    const Real ratio = inputs->originDiameter / m_state.myDiameter;
    m_state.newLength = ratio * ratio * inputs->originLength;
    if (m_state.newLength > kMaxShownResult) {
        click.show(Message::CapacityTooLong);
        return {};
    }
    showResult(click, m_state.newLength, ResultField::CapacityLength, kUnitMetres);
    return {.length = true, .turnsCounted = computeTurns(click)};
}

// Returns whether the turns were counted: shown, or refused as too many.
bool SpoolCalculator::computeTurns(Click &click)
{
    const QString &text = click.inputs.perTurn;
    if (text.isEmpty() || text == kZeroText)
        return false; // the crank turns are optional

    const auto perTurn = parseReal(text, m_ds);
    if (!perTurn) {
        click.show(Message::PerTurnNotANumber);
        return false;
    }
    m_state.perTurn = *perTurn;
    if (m_state.perTurn < 0) {
        click.show(Message::NegativePerTurn);
        return false;
    }
    // "00" typed and not yet tidied means zero too: treated like "0".
    if (m_state.perTurn == 0)
        return false;

    m_state.turns = m_state.newLength / m_state.perTurn * kCentimetresPerMetre;
    if (m_state.turns > kMaxShownResult) {
        m_state.turnsOverflow = true;
        click.show(Message::TooManyTurns);
        return true;
    }
    showResult(click, m_state.turns, ResultField::CapacityTurns, kUnitTurns);
    return true;
}

Account SpoolCalculator::calculateBacking(const InputTexts &inputs)
{
    Click click{inputs, Trigger::BackingButton, {}};
    click.clear(ResultField::BackingLength);
    click.clear(ResultField::BackingTurns);

    const auto backingInputs = readBackingInputs(click);
    if (!backingInputs)
        return click.account;

    const CapacityShown capacity = runCapacity(click);
    // Without a capacity there is nothing to back; its steps have said why.
    if (capacity.length)
        computeBacking(click, *backingInputs, capacity.turnsCounted);
    return click.account;
}

void SpoolCalculator::computeBacking(Click &click, const BackingInputs &inputs, bool mainTurnsCounted)
{
    // The user compares the available line with the capacity as shown.
    const Real shownCapacity = roundForDisplay(m_state.newLength, m_ds).value;
    if (!(shownCapacity > inputs.availableLength))
        return click.show(Message::EnoughLine);

    const Real missingLength = shownCapacity - inputs.availableLength;
    const Real ratio = m_state.myDiameter / inputs.backingDiameter;
    const Real backingLength = ratio * ratio * missingLength;
    if (backingLength > kMaxShownResult)
        return click.show(Message::BackingTooLong);
    showResult(click, backingLength, ResultField::BackingLength, kUnitMetres);

    if (!mainTurnsCounted)
        return;
    const Real backingTurns = backingLength / m_state.perTurn * kCentimetresPerMetre;
    if (backingTurns > kMaxShownResult) {
        // One overflow warning per click: TooManyTurns has already been shown.
        if (!m_state.turnsOverflow)
            click.show(Message::TooManyBackingTurns);
        return;
    }
    showResult(click, backingTurns, ResultField::BackingTurns, kUnitTurns);
}

void SpoolCalculator::showResult(Click &click, Real value, ResultField field, const QString &unit) const
{
    click.write(field, resultText(value, unit, m_ds));
    // The comment opens over the number it speaks of.
    if (const auto comment = commentOn(field, value, click.trigger, m_state.turns, m_state.turnsOverflow))
        click.show(*comment);
}

QString resultText(Real value, const QString &unit, QChar ds)
{
    return roundForDisplay(value, ds).text + u' ' + unit;
}

QString resultNumber(const QString &resultText)
{
    // A number is written without a thousands separator: the first blank
    // ends it.
    return resultText.section(u' ', 0, 0);
}

std::optional<Message> commentOn(ResultField field, Real value, Trigger trigger, Real mainTurns,
                                 bool mainTurnsOverflowed)
{
    // The comments look at the unrounded value.
    const bool fromCapacityButton = trigger == Trigger::CapacityButton;
    switch (field) {
    case ResultField::CapacityLength:
        if (value <= kTenthsBandLimit)
            return Message::NoMetreOfLineFits;
        break;
    case ResultField::BackingLength:
        if (value <= kTenthsBandLimit)
            return Message::NoMetreOfBackingNeeded;
        break;
    case ResultField::CapacityTurns:
        if (fromCapacityButton && value >= kManyTurnsCapacity)
            return Message::ManyTurns;
        if (fromCapacityButton && value < kFewTurns)
            return Message::FewTurns;
        break;
    case ResultField::BackingTurns:
        if (!mainTurnsOverflowed
            && ((mainTurns >= kManyTurnsBacking && value >= kManyTurnsBacking)
                || (mainTurns > kManyTurnsMinimumMainTurns && value >= kManyTurnsBackingAlone)))
            return Message::ManyTurns;
        if (mainTurns < kFewTurns && value < kFewTurns)
            return Message::FewTurns;
        break;
    }
    return std::nullopt;
}

} // namespace szpulex::calc
