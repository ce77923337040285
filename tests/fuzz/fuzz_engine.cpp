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
//   steps at most one more (W10 then W11 is one of each; W12 never follows
//   W10), and every message goes through the box of its kind;
// - a result field is empty or shows "<number> <unit>", the number from 0
//   to 99999, within half its rounding step of the value computed from the
//   inputs, which are then all valid;
// - after a warning of the capacity steps before the length (W1-W7) both
//   capacity fields are empty; after W8-W10 only the turn count is; after
//   a refusal of the backing panel's own fields the backing fields are
//   empty and the capacity fields and state are as before the click;
//   after I1 or W11 the backing fields are empty, after W12 only the
//   backing turns;
// - comments appear exactly when their rule holds, after the field shows
//   its number;
// - the backing click runs the whole capacity calculation first: a second
//   calculator, clicked on its capacity button with the same sender, shows
//   the same messages, results and state.
// Divisions by zero are caught by the float-divide-by-zero sanitizer.

#include "fuzzcheck.h"

#include "calc/engine.h"
#include "calc/messages.h"
#include "calc/numbers.h"
#include "calc/rounding.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

using namespace szpulex::calc;
using szpulex::fuzz::quoted;

namespace {

struct Shown
{
    Message message;
    MessageKind kind;
    QMap<ResultField, QString> resultsThen;
};

class FuzzView final : public CalcView
{
public:
    explicit FuzzView(const QMap<InputField, QString> &inputs)
        : m_inputs(inputs)
    {
    }
    QString inputText(InputField field) const override { return m_inputs.value(field); }
    QString resultText(ResultField field) const override { return results.value(field); }
    void setResultText(ResultField field, const QString &text) override { results[field] = text; }
    void ShowWarningMessage(Message message) override { shown.append({message, MessageKind::Warning, results}); }
    void ShowInfoMessage(Message message) override { shown.append({message, MessageKind::Information, results}); }

    QMap<ResultField, QString> results;
    QList<Shown> shown;

private:
    const QMap<InputField, QString> &m_inputs;
};

constexpr std::array kInputOrder{InputField::CbxOriginDia, InputField::LEdtOriginLength, InputField::CbxMyDia,
                                 InputField::LEdtPerTurn,  InputField::LEdtAvailableL,   InputField::CbxBackingDia};

bool isWarningOfInputs(Message m) // W1-W6: presence, zero, parsing, sign, thick, thin
{
    return m == Message::W1 || m == Message::W2 || m == Message::W3 || m == Message::W4 || m == Message::W5
        || m == Message::W6;
}

QString describe(const QMap<InputField, QString> &inputs, bool back, const QList<Shown> &shown,
                 const QMap<ResultField, QString> &results)
{
    QStringList parts{back ? QStringLiteral("backing click") : QStringLiteral("capacity click")};
    for (InputField f : kInputOrder)
        parts << quoted(inputs.value(f));
    QStringList messages;
    for (const Shown &s : shown)
        messages << QString::number(static_cast<int>(s.message));
    parts << QStringLiteral("messages [%1]").arg(messages.join(u' '));
    for (ResultField f : {ResultField::EdtNewLength, ResultField::EdtResultTurns1, ResultField::EdtBackingLength,
                          ResultField::EdtResultTurns2})
        parts << quoted(results.value(f));
    return parts.join(QStringLiteral(", "));
}

// The number of a result text "<number> <unit>", checked for its form.
Real shownNumber(const QString &text, const QString &unit, QChar ds, const QString &context)
{
    FUZZ_CHECK(text.endsWith(u' ' + unit), context);
    const QString number = text.chopped(unit.size() + 1);
    for (QChar c : number)
        FUZZ_CHECK((c >= u'0' && c <= u'9') || c == ds, context);
    const auto value = TryStrToFloat(number, ds);
    FUZZ_CHECK(value.has_value(), context);
    FUZZ_CHECK(*value >= 0 && *value <= 99999, context);
    return *value;
}

// How far a shown value may lie from the value it rounds.
Real roundingStep(Real x)
{
    if (x > 1 && x < 5)
        return 0.25L;
    if (x <= kTenthsBandLimit)
        return 0.05L * (1 + 1e-15L);
    return 0.5L;
}

void checkShown(const QString &text, const QString &unit, Real value, QChar ds, const QString &context)
{
    FUZZ_CHECK(value >= 0 && value <= 99999, context);
    const Real shown = shownNumber(text, unit, ds, context);
    FUZZ_CHECK(std::fabs(shown - value) <= roundingStep(value), context);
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
    Real originDia;
    std::int32_t originLength;
    Real myDia;
};

std::optional<CapacityInputs> validCapacityInputs(const QMap<InputField, QString> &in, QChar ds)
{
    const QString od = in.value(InputField::CbxOriginDia);
    const QString ol = in.value(InputField::LEdtOriginLength);
    const QString md = in.value(InputField::CbxMyDia);
    for (const QString &t : {od, ol, md}) {
        if (t.isEmpty() || t == QStringLiteral("0"))
            return std::nullopt;
    }
    const auto originDia = TryStrToFloat(od, ds);
    const auto originLength = TryStrToInt(ol);
    const auto myDia = TryStrToFloat(md, ds);
    if (!originDia || !originLength || !myDia || *originLength < 0)
        return std::nullopt;
    for (Real d : {*originDia, *myDia}) {
        if (!(d > 0.01L && d < 1.5L))
            return std::nullopt;
    }
    return CapacityInputs{*originDia, *originLength, *myDia};
}

// The backing panel's own checks, in their order: the warning they give,
// or nothing when both fields pass.
std::optional<Message> backingFieldsWarning(const QMap<InputField, QString> &in, QChar ds)
{
    const QString available = in.value(InputField::LEdtAvailableL);
    const QString dia = in.value(InputField::CbxBackingDia);
    if (available.isEmpty() || dia.isEmpty())
        return Message::W1;
    if (available == QStringLiteral("0") || dia == QStringLiteral("0"))
        return Message::W2;
    const auto length = TryStrToInt(available);
    const auto backingDia = length ? TryStrToFloat(dia, ds) : std::nullopt;
    if (!length || !backingDia)
        return Message::W3;
    if (*length < 0 || *backingDia < 0)
        return Message::W4;
    if (*backingDia >= 1.5L)
        return Message::W5;
    if (*backingDia <= 0.01L)
        return Message::W6;
    return std::nullopt;
}

void checkKinds(const QList<Shown> &shown, const QString &context)
{
    for (const Shown &s : shown) {
        FUZZ_CHECK(messageKind(s.message) == s.kind, context);
        FUZZ_CHECK(!messageText(s.message).isEmpty(), context);
    }
}

// One run of the capacity steps: `shown` are its messages, `view` and
// `state` what it left.
void checkCapacityRun(const QList<Shown> &shown, const FuzzView &view, const CalcState &state,
                      const QMap<InputField, QString> &in, Sender sender, QChar ds, const QString &context)
{
    checkKinds(shown, context);
    QList<Message> warnings;
    for (const Shown &s : shown) {
        if (s.kind == MessageKind::Warning)
            warnings.append(s.message);
    }
    FUZZ_CHECK(warnings.size() <= 1, context);
    const std::optional<Message> warning = warnings.isEmpty() ? std::nullopt : std::optional(warnings.front());
    if (warning)
        FUZZ_CHECK(shown.back().message == *warning, context); // a warning ends the run

    const QString length = view.results.value(ResultField::EdtNewLength);
    const QString turns = view.results.value(ResultField::EdtResultTurns1);
    FUZZ_CHECK(state.TurnsOverflow == (warning == Message::W10), context);

    const auto inputs = validCapacityInputs(in, ds);
    if (!inputs || (warning && (isWarningOfInputs(*warning) || *warning == Message::W7))) {
        FUZZ_CHECK(warning && (isWarningOfInputs(*warning) || *warning == Message::W7), context);
        FUZZ_CHECK(length.isEmpty() && turns.isEmpty() && shown.size() == 1, context);
        FUZZ_CHECK((*warning == Message::W7) == inputs.has_value(), context);
        return;
    }

    const Real ratio = inputs->originDia / inputs->myDia;
    const Real newLength = ratio * ratio * static_cast<Real>(inputs->originLength);
    FUZZ_CHECK(state.NewLength == newLength && state.MyDia == inputs->myDia, context);
    FUZZ_CHECK(newLength <= 99999, context);
    checkShown(length, kUnitMetres, newLength, ds, context);
    FUZZ_CHECK(commented(shown, Message::NoMetreOfLineFits, ResultField::EdtNewLength, context)
                   == (newLength <= kTenthsBandLimit),
               context);

    const QString perTurnText = in.value(InputField::LEdtPerTurn);
    const auto perTurn = TryStrToFloat(perTurnText, ds);
    if (perTurnText.isEmpty() || perTurnText == QStringLiteral("0") || (perTurn && *perTurn == 0)) {
        FUZZ_CHECK(!warning && turns.isEmpty(), context);
    } else if (!perTurn) {
        FUZZ_CHECK(warning == Message::W8 && turns.isEmpty(), context);
    } else if (*perTurn < 0) {
        FUZZ_CHECK(warning == Message::W9 && turns.isEmpty(), context);
    } else {
        const Real expectedTurns = newLength / *perTurn * 100;
        FUZZ_CHECK(state.PerTurn == *perTurn && state.Turns == expectedTurns, context);
        if (expectedTurns > 99999) {
            FUZZ_CHECK(warning == Message::W10 && turns.isEmpty(), context);
        } else {
            FUZZ_CHECK(!warning, context);
            checkShown(turns, kUnitTurns, expectedTurns, ds, context);
        }
    }
    const bool fromCapacity = sender == Sender::BtnCalcCap;
    const Real t = state.Turns;
    FUZZ_CHECK(commented(shown, Message::ManyTurns, ResultField::EdtResultTurns1, context)
                   == (fromCapacity && !turns.isEmpty() && t >= 800),
               context);
    FUZZ_CHECK(commented(shown, Message::FewTurns, ResultField::EdtResultTurns1, context)
                   == (fromCapacity && !turns.isEmpty() && t < 2),
               context);
    FUZZ_CHECK(count(shown, Message::NoMetreOfBackingNeeded) == 0 && count(shown, Message::I1) == 0, context);
}

// The steps of the backing click after the capacity run: `shown` are their
// messages only.
void checkBackingRest(const QList<Shown> &shown, const QList<Shown> &capacityShown, const FuzzView &view,
                      const CalcState &state, const QMap<InputField, QString> &in, QChar ds, const QString &context)
{
    checkKinds(shown, context);
    const QString backingLength = view.results.value(ResultField::EdtBackingLength);
    const QString backingTurns = view.results.value(ResultField::EdtResultTurns2);
    const auto noMoreThan = [&](std::initializer_list<Message> allowed) {
        for (const Shown &s : shown)
            FUZZ_CHECK(std::find(allowed.begin(), allowed.end(), s.message) != allowed.end(), context);
    };

    if (view.results.value(ResultField::EdtNewLength).isEmpty()) {
        FUZZ_CHECK(shown.isEmpty() && backingLength.isEmpty() && backingTurns.isEmpty(), context);
        return;
    }
    const Real available = *TryStrToInt(in.value(InputField::LEdtAvailableL));
    const Real backingDia = *TryStrToFloat(in.value(InputField::CbxBackingDia), ds);
    const Real capacity = GetFormattedValues(state.NewLength, ds).ExtValue;
    if (!(capacity > available)) {
        FUZZ_CHECK(shown.size() == 1 && shown.front().message == Message::I1, context);
        FUZZ_CHECK(backingLength.isEmpty() && backingTurns.isEmpty(), context);
        return;
    }
    const Real ratio = state.MyDia / backingDia;
    const Real length = ratio * ratio * (capacity - available);
    if (length > 99999) {
        FUZZ_CHECK(shown.size() == 1 && shown.front().message == Message::W11, context);
        FUZZ_CHECK(backingLength.isEmpty() && backingTurns.isEmpty(), context);
        return;
    }
    checkShown(backingLength, kUnitMetres, length, ds, context);
    FUZZ_CHECK(commented(shown, Message::NoMetreOfBackingNeeded, ResultField::EdtBackingLength, context)
                   == (length <= kTenthsBandLimit),
               context);

    const bool mainTurnsComputed = !view.results.value(ResultField::EdtResultTurns1).isEmpty() || state.TurnsOverflow;
    if (!mainTurnsComputed) {
        noMoreThan({Message::NoMetreOfBackingNeeded});
        FUZZ_CHECK(backingTurns.isEmpty(), context);
        return;
    }
    FUZZ_CHECK(state.PerTurn > 0, context);
    const Real turns = length / state.PerTurn * 100;
    if (turns > 99999) {
        FUZZ_CHECK(backingTurns.isEmpty(), context);
        FUZZ_CHECK(count(shown, Message::W12) == (state.TurnsOverflow ? 0 : 1), context);
        FUZZ_CHECK(count(capacityShown, Message::W10) + count(shown, Message::W12) == 1, context);
        noMoreThan({Message::NoMetreOfBackingNeeded, Message::W12});
        return;
    }
    checkShown(backingTurns, kUnitTurns, turns, ds, context);
    const Real t = state.Turns;
    const bool many = !state.TurnsOverflow && ((t >= 400 && turns >= 400) || (t > 5 && turns >= 700));
    FUZZ_CHECK(commented(shown, Message::ManyTurns, ResultField::EdtResultTurns2, context) == many, context);
    FUZZ_CHECK(commented(shown, Message::FewTurns, ResultField::EdtResultTurns2, context)
                   == (!many && t < 2 && turns < 2),
               context);
    noMoreThan({Message::NoMetreOfBackingNeeded, Message::ManyTurns, Message::FewTurns});
}

bool sameState(const CalcState &a, const CalcState &b)
{
    return a.NewLength == b.NewLength && a.MyDia == b.MyDia && a.PerTurn == b.PerTurn && a.Turns == b.Turns
        && a.TurnsOverflow == b.TurnsOverflow;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QStringList lines = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size))
                            .split(u'\n');
    const QChar ds = lines.front().startsWith(u'.') ? QChar(u'.') : QChar(u',');
    lines.removeFirst();

    QMap<InputField, QString> inputs{
        {InputField::CbxOriginDia, QStringLiteral("0,25")}, {InputField::LEdtOriginLength, QStringLiteral("250")},
        {InputField::CbxMyDia, QStringLiteral("0,22")},     {InputField::LEdtPerTurn, QStringLiteral("85")},
        {InputField::LEdtAvailableL, QStringLiteral("150")}, {InputField::CbxBackingDia, QStringLiteral("0,25")},
    };
    for (InputField f : {InputField::CbxOriginDia, InputField::CbxMyDia, InputField::CbxBackingDia})
        inputs[f].replace(u',', ds);

    FuzzView view(inputs);
    SpoolCalculator calculator(view, ds);
    // Clicked on its capacity button whenever the backing click should run
    // the capacity steps, so that its messages tell those of the capacity
    // steps apart.
    FuzzView shadowView(inputs);
    SpoolCalculator shadow(shadowView, ds);

    for (qsizetype at = 0; at < lines.size(); at += 7) {
        const bool back = lines[at].startsWith(u'B') || lines[at].startsWith(u'b');
        for (qsizetype i = 0; i < 6 && at + 1 + i < lines.size(); ++i)
            inputs[kInputOrder[i]] = lines[at + 1 + i];

        const QMap<ResultField, QString> before = view.results;
        const CalcState stateBefore = calculator.state();
        view.shown.clear();
        shadowView.shown.clear();
        const Sender sender = back ? Sender::BtnCalcBack : Sender::BtnCalcCap;
        if (back)
            calculator.BtnCalcBackClick(sender);
        else
            calculator.BtnCalcCapClick(sender);
        const QString context = describe(inputs, back, view.shown, view.results);

        const std::optional<Message> refused = back ? backingFieldsWarning(inputs, ds) : std::nullopt;
        if (refused) {
            FUZZ_CHECK(view.shown.size() == 1 && view.shown.front().message == *refused, context);
            checkKinds(view.shown, context);
            FUZZ_CHECK(view.results.value(ResultField::EdtBackingLength).isEmpty()
                           && view.results.value(ResultField::EdtResultTurns2).isEmpty(),
                       context);
            FUZZ_CHECK(view.results.value(ResultField::EdtNewLength) == before.value(ResultField::EdtNewLength)
                           && view.results.value(ResultField::EdtResultTurns1)
                                  == before.value(ResultField::EdtResultTurns1),
                       context);
            FUZZ_CHECK(sameState(calculator.state(), stateBefore), context);
            continue;
        }

        shadow.BtnCalcCapClick(sender);
        const QList<Shown> capacityShown = shadowView.shown;
        FUZZ_CHECK(view.shown.size() >= capacityShown.size(), context);
        for (qsizetype i = 0; i < capacityShown.size(); ++i)
            FUZZ_CHECK(view.shown[i].message == capacityShown[i].message, context);
        FUZZ_CHECK(sameState(calculator.state(), shadow.state()), context);
        for (ResultField f : {ResultField::EdtNewLength, ResultField::EdtResultTurns1})
            FUZZ_CHECK(view.results.value(f) == shadowView.results.value(f), context);
        checkCapacityRun(capacityShown, shadowView, shadow.state(), inputs, sender, ds, context);

        if (!back) {
            FUZZ_CHECK(view.shown.size() == capacityShown.size(), context);
            for (ResultField f : {ResultField::EdtBackingLength, ResultField::EdtResultTurns2})
                FUZZ_CHECK(view.results.value(f) == before.value(f), context);
            continue;
        }
        const QList<Shown> rest = view.shown.mid(capacityShown.size());
        checkBackingRest(rest, capacityShown, view, calculator.state(), inputs, ds, context);

        // One warning from each group of steps at most, and W12 never after W10.
        int warnings = 0;
        for (const Shown &s : rest)
            warnings += s.kind == MessageKind::Warning;
        FUZZ_CHECK(warnings <= 1, context);
        FUZZ_CHECK(!(count(capacityShown, Message::W10) && count(rest, Message::W12)), context);
    }
    return 0;
}
