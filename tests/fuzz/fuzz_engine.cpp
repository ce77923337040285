// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The capacity and backing calculations, clicked any number of times with
// any six input texts.
//
// The input is text: its first line picks the decimal separator ("." for
// a dot, anything else for a comma); then each click takes seven lines:
// the button ("B..." is the backing panel's, anything else the capacity
// panel's), then the texts of the origin diameter, origin length, user's
// diameter, per-turn length, available length and backing diameter. A
// missing line keeps the field's text; the fields start with the window's
// defaults.
//
// Each click is checked against what its steps promise:
// - the capacity steps show at most one warning, the backing panel's own
//   steps at most one more (TooManyTurns then BackingTooLong is one of each; TooManyBackingTurns never follows
//   TooManyTurns), and every message goes through the box of its kind;
// - a result field is empty or shows "<number> <unit>", the number from 0
//   to 99999, within half its rounding step of the value computed from the
//   inputs, which are then all valid, and written to the last digit as the
//   x87 long double rounds and writes it;
// - a refused input gets exactly the warning of the first check it fails;
// - after a warning of the capacity steps before the length (MissingInput to CapacityTooLong) both
//   capacity fields are empty; after PerTurnNotANumber to TooManyTurns only the turn count is; after
//   a refusal of the backing panel's own fields the backing fields are
//   empty and the capacity fields and state are as before the click;
//   after EnoughLine or BackingTooLong the backing fields are empty, after TooManyBackingTurns only the
//   backing turns;
// - comments appear exactly when their rule holds, after the field shows
//   its number;
// - the backing click runs the whole capacity calculation first: a second
//   calculator, clicked on its capacity button with the same sender, shows
//   the same messages, results and state.
// Divisions by zero are caught by the float-divide-by-zero sanitizer.
// The expectations never use the program's own conversions, rounding or
// arithmetic: inputs are read with strtold, results computed in the x87
// long double, refusals found by a grammar of their own.

#include "fuzzcheck.h"
#include "playback.h"
#include "reference.h"
#include "x87.h"

#include "calc/engine.h"
#include "calc/messages.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using namespace szpulex::fuzz;

namespace {

using Shown = Playback::Shown;

constexpr std::array kInputOrder{&InputTexts::originDiameter,  &InputTexts::originLength,
                                 &InputTexts::myDiameter,      &InputTexts::perTurn,
                                 &InputTexts::availableLength, &InputTexts::backingDiameter};

bool isWarningOfInputs(Message m) // presence, zero, parsing, sign, thick, thin
{
    return m == Message::MissingInput || m == Message::ZeroInput || m == Message::NotANumber
           || m == Message::NegativeInput || m == Message::LineTooThick || m == Message::LineTooThin;
}

QString describe(const InputTexts &inputs, bool back, const QList<Shown> &shown,
                 const QMap<ResultField, QString> &results)
{
    QStringList parts{back ? QStringLiteral("backing click") : QStringLiteral("capacity click")};
    for (QString InputTexts::*text : kInputOrder)
        parts << quoted(inputs.*text);
    QStringList messages;
    for (const Shown &s : shown)
        messages << QString::number(static_cast<int>(s.message));
    parts << QStringLiteral("messages [%1]").arg(messages.join(u' '));
    for (ResultField f : {ResultField::CapacityLength, ResultField::CapacityTurns, ResultField::BackingLength,
                          ResultField::BackingTurns})
        parts << quoted(results.value(f));
    return parts.join(QStringLiteral(", "));
}

// The number of a result text "<number> <unit>", checked for its form.
long double shownNumber(const QString &text, const QString &unit, QChar ds, const QString &context)
{
    FUZZ_CHECK(text.endsWith(u' ' + unit), context);
    const QString number = text.chopped(unit.size() + 1);
    for (QChar c : number)
        FUZZ_CHECK((c >= u'0' && c <= u'9') || c == ds, context);
    const auto value = referenceReal(number, ds);
    FUZZ_CHECK(value.has_value(), context);
    FUZZ_CHECK(*value >= 0 && *value <= 99999, context);
    return *value;
}

// How far a shown value may lie from the value it rounds.
long double roundingStep(long double x)
{
    if (x > 1 && x < 5)
        return 0.25L;
    if (x <= 0.8L)
        return 0.05L * (1 + 1e-15L);
    return 0.5L;
}

void checkShown(const QString &text, const QString &unit, long double value, QChar ds, const QString &context)
{
    FUZZ_CHECK(value >= 0 && value <= 99999, context);
    const long double shown = shownNumber(text, unit, ds, context);
    FUZZ_CHECK(std::fabs(shown - value) <= roundingStep(value), context);
    // The number itself, to the last digit: the x87's rounding and text.
    FUZZ_CHECK(text == x87ResultText(value, unit, ds),
               context + QStringLiteral(" expected ") + quoted(x87ResultText(value, unit, ds)));
}

int count(const QList<Shown> &shown, Message message)
{
    int n = 0;
    for (const Shown &s : shown)
        n += s.message == message;
    return n;
}

// Whether `message` was shown, and only once; if so, after `field` already
// showed a number.
bool commented(const QList<Shown> &shown, Message message, ResultField field, const QString &context)
{
    for (const Shown &s : shown) {
        if (s.message == message)
            FUZZ_CHECK(!s.resultsThen.value(field).isEmpty(), context);
    }
    return count(shown, message) > 0;
}

struct CapacityInputs
{
    long double originDiameter;
    std::int32_t originLength;
    long double myDiameter;
};

// A panel's input: its text, and whether it is a diameter or a length.
struct PanelInput
{
    QString text;
    bool diameter;
};

// A panel's checks step by step across all its inputs, in their order:
// the warning they give, or nothing when every input passes.
std::optional<Message> panelWarning(const QList<PanelInput> &inputs, QChar ds)
{
    const auto any = [&](auto predicate) { return std::any_of(inputs.begin(), inputs.end(), predicate); };
    if (any([](const PanelInput &in) { return in.text.isEmpty(); }))
        return Message::MissingInput;
    if (any([](const PanelInput &in) { return in.text == QStringLiteral("0"); }))
        return Message::ZeroInput;
    QList<long double> values;
    for (const PanelInput &in : inputs) {
        std::optional<long double> value;
        if (in.diameter)
            value = referenceReal(in.text, ds);
        else if (const auto length = referenceInteger(in.text))
            value = *length;
        if (!value)
            return Message::NotANumber;
        values.append(*value);
    }
    if (std::any_of(values.begin(), values.end(), [](long double v) { return v < 0; }))
        return Message::NegativeInput;
    const auto anyDiameter = [&](auto predicate) {
        for (qsizetype i = 0; i < inputs.size(); ++i) {
            if (inputs[i].diameter && predicate(values[i]))
                return true;
        }
        return false;
    };
    if (anyDiameter([](long double d) { return d >= 1.5L; }))
        return Message::LineTooThick;
    if (anyDiameter([](long double d) { return d <= 0.01L; }))
        return Message::LineTooThin;
    return std::nullopt;
}

std::optional<Message> capacityFieldsWarning(const InputTexts &in, QChar ds)
{
    return panelWarning({{in.originDiameter, true}, {in.originLength, false}, {in.myDiameter, true}}, ds);
}

std::optional<CapacityInputs> validCapacityInputs(const InputTexts &in, QChar ds)
{
    if (capacityFieldsWarning(in, ds))
        return std::nullopt;
    return CapacityInputs{*referenceReal(in.originDiameter, ds), *referenceInteger(in.originLength),
                          *referenceReal(in.myDiameter, ds)};
}

// The backing panel's own checks, in their order.
std::optional<Message> backingFieldsWarning(const InputTexts &in, QChar ds)
{
    return panelWarning({{in.availableLength, false}, {in.backingDiameter, true}}, ds);
}

void checkMessageTexts(const QList<Shown> &shown, const QString &context)
{
    for (const Shown &s : shown) {
        FUZZ_CHECK(!messageText(s.message).isEmpty(), context);
    }
}

// One run of the capacity steps: `shown` are its messages, `played` and
// `state` what it left.
void checkCapacityRun(const QList<Shown> &shown, const Playback &played, const CalcState &state, const InputTexts &in,
                      Trigger sender, QChar ds, const QString &context)
{
    checkMessageTexts(shown, context);
    QList<Message> warnings;
    for (const Shown &s : shown) {
        if (messageKind(s.message) == MessageKind::Warning)
            warnings.append(s.message);
    }
    FUZZ_CHECK(warnings.size() <= 1, context);
    const std::optional<Message> warning = warnings.isEmpty() ? std::nullopt : std::optional(warnings.front());
    if (warning)
        FUZZ_CHECK(shown.back().message == *warning, context); // a warning ends the run

    const QString length = played.results.value(ResultField::CapacityLength);
    const QString turns = played.results.value(ResultField::CapacityTurns);
    FUZZ_CHECK(state.turnsOverflow == (warning == Message::TooManyTurns), context);

    const auto inputs = validCapacityInputs(in, ds);
    // A refused input gets exactly the warning of the first check it fails.
    if (const auto refusal = capacityFieldsWarning(in, ds))
        FUZZ_CHECK(warning == *refusal, context + QStringLiteral(" expected ") + messageText(*refusal));
    if (!inputs || (warning && (isWarningOfInputs(*warning) || *warning == Message::CapacityTooLong))) {
        FUZZ_CHECK(warning && (isWarningOfInputs(*warning) || *warning == Message::CapacityTooLong), context);
        FUZZ_CHECK(length.isEmpty() && turns.isEmpty() && shown.size() == 1, context);
        FUZZ_CHECK((*warning == Message::CapacityTooLong) == inputs.has_value(), context);
        return;
    }

    const long double newLength = x87Capacity(inputs->originDiameter, inputs->originLength, inputs->myDiameter);
    FUZZ_CHECK(sameBits(state.newLength, newLength) && sameBits(state.myDiameter, inputs->myDiameter), context);
    FUZZ_CHECK(newLength <= 99999, context);
    checkShown(length, kUnitMetres, newLength, ds, context);
    FUZZ_CHECK(commented(shown, Message::NoMetreOfLineFits, ResultField::CapacityLength, context)
                   == (newLength <= 0.8L),
               context);

    const QString &perTurnText = in.perTurn;
    const auto perTurn = referenceReal(perTurnText, ds);
    if (perTurnText.isEmpty() || perTurnText == QStringLiteral("0") || (perTurn && *perTurn == 0)) {
        FUZZ_CHECK(!warning && turns.isEmpty(), context);
    } else if (!perTurn) {
        FUZZ_CHECK(warning == Message::PerTurnNotANumber && turns.isEmpty(), context);
    } else if (*perTurn < 0) {
        FUZZ_CHECK(warning == Message::NegativePerTurn && turns.isEmpty(), context);
    } else {
        const long double expectedTurns = x87Turns(newLength, *perTurn);
        FUZZ_CHECK(sameBits(state.perTurn, *perTurn) && sameBits(state.turns, expectedTurns), context);
        if (expectedTurns > 99999) {
            FUZZ_CHECK(warning == Message::TooManyTurns && turns.isEmpty(), context);
        } else {
            FUZZ_CHECK(!warning, context);
            checkShown(turns, kUnitTurns, expectedTurns, ds, context);
        }
    }
    const bool fromCapacity = sender == Trigger::CapacityButton;
    const long double t = toLongDouble(state.turns);
    FUZZ_CHECK(commented(shown, Message::ManyTurns, ResultField::CapacityTurns, context)
                   == (fromCapacity && !turns.isEmpty() && t >= 800),
               context);
    FUZZ_CHECK(commented(shown, Message::FewTurns, ResultField::CapacityTurns, context)
                   == (fromCapacity && !turns.isEmpty() && t < 2),
               context);
    FUZZ_CHECK(count(shown, Message::NoMetreOfBackingNeeded) == 0 && count(shown, Message::EnoughLine) == 0, context);
}

// The steps of the backing click after the capacity run: `shown` are their
// messages only.
void checkBackingRest(const QList<Shown> &shown, const QList<Shown> &capacityShown, const Playback &played,
                      const CalcState &state, const InputTexts &in, QChar ds, const QString &context)
{
    checkMessageTexts(shown, context);
    const QString backingLength = played.results.value(ResultField::BackingLength);
    const QString backingTurns = played.results.value(ResultField::BackingTurns);
    const auto noMoreThan = [&](std::initializer_list<Message> allowed) {
        for (const Shown &s : shown)
            FUZZ_CHECK(std::find(allowed.begin(), allowed.end(), s.message) != allowed.end(), context);
    };

    if (played.results.value(ResultField::CapacityLength).isEmpty()) {
        FUZZ_CHECK(shown.isEmpty() && backingLength.isEmpty() && backingTurns.isEmpty(), context);
        return;
    }
    const long double available = *referenceInteger(in.availableLength);
    const long double backingDiameter = *referenceReal(in.backingDiameter, ds);
    const long double capacity = x87RoundForDisplay(toLongDouble(state.newLength), ds).value;
    if (!(capacity > available)) {
        FUZZ_CHECK(shown.size() == 1 && shown.front().message == Message::EnoughLine, context);
        FUZZ_CHECK(backingLength.isEmpty() && backingTurns.isEmpty(), context);
        return;
    }
    const long double length = x87Backing(capacity, available, toLongDouble(state.myDiameter), backingDiameter);
    if (length > 99999) {
        FUZZ_CHECK(shown.size() == 1 && shown.front().message == Message::BackingTooLong, context);
        FUZZ_CHECK(backingLength.isEmpty() && backingTurns.isEmpty(), context);
        return;
    }
    checkShown(backingLength, kUnitMetres, length, ds, context);
    FUZZ_CHECK(commented(shown, Message::NoMetreOfBackingNeeded, ResultField::BackingLength, context)
                   == (length <= 0.8L),
               context);

    const bool mainTurnsComputed = !played.results.value(ResultField::CapacityTurns).isEmpty() || state.turnsOverflow;
    if (!mainTurnsComputed) {
        noMoreThan({Message::NoMetreOfBackingNeeded});
        FUZZ_CHECK(backingTurns.isEmpty(), context);
        return;
    }
    FUZZ_CHECK(state.perTurn > 0, context);
    const long double turns = x87Turns(length, toLongDouble(state.perTurn));
    if (turns > 99999) {
        FUZZ_CHECK(backingTurns.isEmpty(), context);
        FUZZ_CHECK(count(shown, Message::TooManyBackingTurns) == (state.turnsOverflow ? 0 : 1), context);
        FUZZ_CHECK(count(capacityShown, Message::TooManyTurns) + count(shown, Message::TooManyBackingTurns) == 1,
                   context);
        noMoreThan({Message::NoMetreOfBackingNeeded, Message::TooManyBackingTurns});
        return;
    }
    checkShown(backingTurns, kUnitTurns, turns, ds, context);
    const long double t = toLongDouble(state.turns);
    const bool many = !state.turnsOverflow && ((t >= 400 && turns >= 400) || (t > 5 && turns >= 700));
    FUZZ_CHECK(commented(shown, Message::ManyTurns, ResultField::BackingTurns, context) == many, context);
    FUZZ_CHECK(commented(shown, Message::FewTurns, ResultField::BackingTurns, context) == (!many && t < 2 && turns < 2),
               context);
    noMoreThan({Message::NoMetreOfBackingNeeded, Message::ManyTurns, Message::FewTurns});
}

bool sameState(const CalcState &a, const CalcState &b)
{
    return a.newLength == b.newLength && a.myDiameter == b.myDiameter && a.perTurn == b.perTurn && a.turns == b.turns
           && a.turnsOverflow == b.turnsOverflow;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList lines =
        QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)).split(u'\n');
    const QChar ds = lines.front().startsWith(u'.') ? QChar(u'.') : QChar(u',');
    lines.removeFirst();

    InputTexts inputs{
        .originDiameter = QStringLiteral("0,25"),
        .originLength = QStringLiteral("250"),
        .myDiameter = QStringLiteral("0,22"),
        .perTurn = QStringLiteral("85"),
        .availableLength = QStringLiteral("150"),
        .backingDiameter = QStringLiteral("0,25"),
    };
    for (QString *diameter : {&inputs.originDiameter, &inputs.myDiameter, &inputs.backingDiameter})
        diameter->replace(u',', ds);

    SpoolCalculator calculator(ds);
    Playback played;
    // Clicked on its capacity button whenever the backing click should run
    // the capacity steps, so that its messages tell those of the capacity
    // steps apart.
    SpoolCalculator shadow(ds);
    Playback shadowPlayed;

    for (qsizetype at = 0; at < lines.size(); at += 7) {
        const bool back = lines[at].startsWith(u'B') || lines[at].startsWith(u'b');
        for (qsizetype i = 0; i < 6 && at + 1 + i < lines.size(); ++i)
            inputs.*kInputOrder[i] = lines[at + 1 + i];

        const QMap<ResultField, QString> before = played.results;
        const CalcState stateBefore = calculator.state();
        const Trigger sender = back ? Trigger::BackingButton : Trigger::CapacityButton;
        played.play(back ? calculator.calculateBacking(inputs) : calculator.calculateCapacity(inputs));
        const QString context = describe(inputs, back, played.shown, played.results);

        const std::optional<Message> refused = back ? backingFieldsWarning(inputs, ds) : std::nullopt;
        if (refused) {
            FUZZ_CHECK(played.shown.size() == 1 && played.shown.front().message == *refused, context);
            checkMessageTexts(played.shown, context);
            FUZZ_CHECK(played.results.value(ResultField::BackingLength).isEmpty()
                           && played.results.value(ResultField::BackingTurns).isEmpty(),
                       context);
            FUZZ_CHECK(played.results.value(ResultField::CapacityLength) == before.value(ResultField::CapacityLength)
                           && played.results.value(ResultField::CapacityTurns)
                                  == before.value(ResultField::CapacityTurns),
                       context);
            FUZZ_CHECK(sameState(calculator.state(), stateBefore), context);
            continue;
        }

        shadowPlayed.play(shadow.calculateCapacity(inputs));
        // Started from the backing panel, the capacity steps never comment
        // on the main turn count.
        QList<Shown> capacityShown = shadowPlayed.shown;
        if (back) {
            capacityShown.removeIf(
                [](const Shown &s) { return s.message == Message::ManyTurns || s.message == Message::FewTurns; });
        }
        FUZZ_CHECK(played.shown.size() >= capacityShown.size(), context);
        for (qsizetype i = 0; i < capacityShown.size(); ++i)
            FUZZ_CHECK(played.shown[i].message == capacityShown[i].message, context);
        FUZZ_CHECK(sameState(calculator.state(), shadow.state()), context);
        for (ResultField f : {ResultField::CapacityLength, ResultField::CapacityTurns})
            FUZZ_CHECK(played.results.value(f) == shadowPlayed.results.value(f), context);
        checkCapacityRun(capacityShown, shadowPlayed, shadow.state(), inputs, sender, ds, context);

        if (!back) {
            FUZZ_CHECK(played.shown.size() == capacityShown.size(), context);
            for (ResultField f : {ResultField::BackingLength, ResultField::BackingTurns})
                FUZZ_CHECK(played.results.value(f) == before.value(f), context);
            continue;
        }
        const QList<Shown> rest = played.shown.mid(capacityShown.size());
        checkBackingRest(rest, capacityShown, played, calculator.state(), inputs, ds, context);

        // One warning from each group of steps at most, and TooManyBackingTurns never after TooManyTurns.
        int warnings = 0;
        for (const Shown &s : rest)
            warnings += messageKind(s.message) == MessageKind::Warning;
        FUZZ_CHECK(warnings <= 1, context);
        FUZZ_CHECK(!(count(capacityShown, Message::TooManyTurns) && count(rest, Message::TooManyBackingTurns)),
                   context);
    }
    return 0;
}
