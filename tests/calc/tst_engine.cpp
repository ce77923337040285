// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "playback.h"
#include "testsupport.h"

#include "calc/engine.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>

#include <boost/math/special_functions/next.hpp>

#include <cfloat>
#include <cmath>
#include <optional>

#if LDBL_MANT_DIG == 64
#include "x87.h"
#endif

using namespace szpulex::calc;
using namespace szpulex::calc::test;
using namespace Qt::StringLiterals;

namespace {

// The six input texts, written for a comma locale; the defaults are the
// window's.
struct Fields
{
    // With these defaults the capacity is 250 × (0,25 / 0,22)² = 322,83 m, shown as 323 m, and at
    // 85 cm per turn that is 379,8 turns, shown as 380. The backing starts from the shown 323 m:
    // (323 - 150) × (0,22 / 0,25)² = 133,97 m, shown as 134 m. Many rows below rely on these
    // numbers, so changing a default changes their expected texts.
    QString originDiameter = u"0,25"_s;
    QString originLength = u"250"_s;
    QString myDiameter = u"0,22"_s;
    QString perTurn = u"85"_s;
    QString availableLength = u"150"_s;
    QString backingDiameter = u"0,25"_s;
};

// The four result texts in window order: capacity length and turns, then
// backing length and turns.
struct Results
{
    // The order of the members matters, because the rows below fill this struct by position.
    QString capacityLength;
    QString capacityTurns;
    QString backingLength;
    QString backingTurns;
};

// What the result fields show before a click, so that a test sees which
// fields the click wrote or cleared and which it left alone.
const QString kBefore = u"(przed kliknięciem)"_s;

// A typed empty list, so that a row expecting no message box and the list a playback returns
// compare as the same type.
const QList<Message> kNoMessage;

// A spool whose capacity for the user's line is exactly `length` metres
// (equal diameters), with `perTurn` centimetres per crank turn.
Fields equalDiameters(const QString &length, const QString &perTurn)
{
    // Equal diameters make the squared ratio 1, so the capacity is the length itself without any
    // rounding from the ratio. The value 0,5 lies inside the accepted diameters. The two backing
    // fields are not named here and keep their defaults of 150 and 0,25, which matters if the
    // result is used for a backing click without withBacking.
    return {.originDiameter = u"0,5"_s, .originLength = length, .myDiameter = u"0,5"_s, .perTurn = perTurn};
}

// Takes the fields by value and returns the changed copy, so a shared set such as halfAMetre can
// be passed in and still be used unchanged by other rows.
Fields withBacking(Fields fields, const QString &availableLength, const QString &backingDiameter)
{
    fields.availableLength = availableLength;
    fields.backingDiameter = backingDiameter;
    return fields;
}

// The rows are written once with a decimal comma and turned into the locale under test here. Texts
// that are deliberately malformed or in the wrong notation pass through the same conversion.
Fields fieldsInLocale(Fields fields, QChar ds)
{
    // The pointers refer to the by-value parameter, so the caller's fields stay as they are. A
    // text member added to Fields has to be listed here as well, or its comma would remain in the
    // rows of the other separator.
    for (QString *text : {&fields.originDiameter, &fields.originLength, &fields.myDiameter, &fields.perTurn,
                          &fields.availableLength, &fields.backingDiameter})
        *text = inLocale(*text, ds);
    return fields;
}

// The list has the order of Playback::resultTexts(), because the two are compared position by
// position. kBefore goes through the same replacement while the window's own copy does not, so
// that marker must not contain a comma.
QStringList resultsInLocale(const Results &results, QChar ds)
{
    return {resultInLocale(results.capacityLength, ds), resultInLocale(results.capacityTurns, ds),
            resultInLocale(results.backingLength, ds), resultInLocale(results.backingTurns, ds)};
}

// Copies by member name into the engine's own input type. The tests keep a separate struct because
// Fields carries the window's defaults, which lets a row name just the inputs it changes.
InputTexts inputTexts(const Fields &fields)
{
    return {.originDiameter = fields.originDiameter,
            .originLength = fields.originLength,
            .myDiameter = fields.myDiameter,
            .perTurn = fields.perTurn,
            .availableLength = fields.availableLength,
            .backingDiameter = fields.backingDiameter};
}

// A calculator whose accounts are played into result fields that all show
// kBefore at first.
class Window
{
public:
    // Each window starts with a new calculator, so nothing is carried over from another row. The
    // loop has to cover the four result fields: one left out would read as an empty text and look
    // as if the click had cleared it.
    explicit Window(QChar ds)
        : calculator(ds)
    {
        for (ResultField field : {ResultField::CapacityLength, ResultField::CapacityTurns, ResultField::BackingLength,
                                  ResultField::BackingTurns})
            played.results[field] = kBefore;
    }

    // Replaces the whole set of inputs but touches neither the result fields nor the calculator,
    // so a second call followed by a click behaves like a user who edits the window between two
    // clicks.
    void type(const Fields &fields) { inputs = inputTexts(fields); }

    // One click, as the window wires the two buttons.
    void click(Trigger button)
    {
        // One click is one call on the calculator; a backing click works out the capacity itself
        // and needs no capacity click before it. Playing the account replaces the list of messages
        // but writes over the existing result texts, so fields the account does not mention keep
        // what they showed.
        if (button == Trigger::CapacityButton)
            played.play(calculator.calculateCapacity(inputs));
        else
            played.play(calculator.calculateBacking(inputs));
    }

    // Each comment of the last click opened over the number it speaks of:
    // its field already showed the text it shows now. The turn comments of
    // a capacity click speak of the main turns, those of a backing click of
    // the backing turns.
    void verifyCommentsOverTheirNumbers(Trigger button) const
    {
        // Compares the snapshot taken when a box opened with the texts after the click. It has to
        // run before the next click, which replaces the list of shown messages.
        for (const Playback::Shown &shown : played.shown) {
            const auto field = commentedField(shown.message, button);
            if (!field)
                continue;
            // The comparison below would also succeed if the field had stayed empty or untouched
            // throughout, since both sides would then be equal. This line rules that out first and
            // names the message in the failure.
            QVERIFY2(!played.results.value(*field).isEmpty() && played.results.value(*field) != kBefore,
                     qPrintable(messageText(shown.message)));
            // Had the box opened before the number was written, the snapshot would still hold the
            // cleared or earlier text and differ from the final one.
            QCOMPARE(shown.resultsThen.value(*field), played.results.value(*field));
        }
    }

    // On a processor whose long double is the x87 type, every number the
    // first click on a fresh window shows is the one the x87 computes.
    void verifySameAsX87(Trigger button, QChar ds) const
    {
#if LDBL_MANT_DIG == 64
        // The result is an optional that stays empty when the text is not a number, so it may be
        // dereferenced only after a QVERIFY. QVERIFY leaves this function on failure, which keeps
        // the lines after it from reading an empty value.
        const auto x87Input = [&](const QString &text) { return x87FromCText(cNotation(text, ds)); };
        // A field counts as showing a number only if the click wrote it: an empty text means
        // cleared, and kBefore means the click did not reach it.
        const auto shows = [&](ResultField field) {
            return !played.results.value(field).isEmpty() && played.results.value(field) != kBefore;
        };
        // A refused click leaves no capacity, and without a capacity there is no number to
        // compare, so such rows pass here and are judged by their texts and messages alone.
        if (!shows(ResultField::CapacityLength))
            return;
        const auto originDiameter = x87Input(inputs.originDiameter);
        const auto originLength = x87Input(inputs.originLength);
        const auto myDiameter = x87Input(inputs.myDiameter);
        // A capacity on display means the engine has read these three inputs, so the reference
        // conversion has to be able to read them too.
        QVERIFY(originDiameter && originLength && myDiameter);
        const long double newLength = x87Capacity(*originDiameter, *originLength, *myDiameter);
        // The state holds the capacity before display rounding. Comparing its bits finds a
        // difference in the last place that the shown text, rounded to 323 m for instance, would
        // hide.
        QVERIFY(sameBits(calculator.state().newLength, newLength));
        QCOMPARE(played.results.value(ResultField::CapacityLength), x87ResultText(newLength, kUnitMetres, ds));
        // Read here but not yet required: an empty or malformed per-turn length is allowed as long
        // as no turns are shown. The checks that it holds a value stand inside the two branches
        // that use it.
        const auto perTurn = x87Input(inputs.perTurn);
        if (shows(ResultField::CapacityTurns)) {
            QVERIFY(perTurn);
            const long double turns = x87Turns(newLength, *perTurn);
            QVERIFY(sameBits(calculator.state().turns, turns));
            QCOMPARE(played.results.value(ResultField::CapacityTurns), x87ResultText(turns, kUnitTurns, ds));
        }
        if (button != Trigger::BackingButton || !shows(ResultField::BackingLength))
            return;
        const auto available = x87Input(inputs.availableLength);
        const auto backingDiameter = x87Input(inputs.backingDiameter);
        QVERIFY(available && backingDiameter);
        // The backing is computed from the capacity as displayed, not from the exact one. With the
        // defaults and 322 m available, (323 - 322) × (0,22 / 0,25)² is 0,77 and shows 0,8 m; the
        // exact 322,83 m would give only 0,64. Dropping the rounding here would make the reference
        // disagree with the engine.
        const long double backing =
            x87Backing(x87RoundForDisplay(newLength, ds).value, *available, *myDiameter, *backingDiameter);
        QCOMPARE(played.results.value(ResultField::BackingLength), x87ResultText(backing, kUnitMetres, ds));
        if (shows(ResultField::BackingTurns)) {
            // The backing turns use the same per-turn length as the main turns but are checked
            // apart from them, because they can be shown when the main turns are not: 1500 m at 1
            // cm per turn is too many turns, while 100 m of backing still gives 10000.
            QVERIFY(perTurn);
            QCOMPARE(played.results.value(ResultField::BackingTurns),
                     x87ResultText(x87Turns(backing, *perTurn), kUnitTurns, ds));
        }
#else
        // Where long double has another mantissa, x87.h is not included and there is no reference
        // to compare with. The function then does nothing, and the expected texts of the rows are
        // what remains to check the numbers.
        Q_UNUSED(button);
        Q_UNUSED(ds);
#endif
    }

    // Kept between clicks until type() replaces them; verifySameAsX87 reads them again, so they
    // must still be the inputs of the click being checked.
    InputTexts inputs;
    // Keeps its state from click to click, which is what the tests of two clicks on one window
    // depend on.
    SpoolCalculator calculator;
    Playback played;

private:
    // Maps a message to the field whose number it comments on. The button is needed as well
    // because ManyTurns and FewTurns are used for both turn counts.
    static std::optional<ResultField> commentedField(Message message, Trigger button)
    {
        switch (message) {
        case Message::NoMetreOfLineFits:
            return ResultField::CapacityLength;
        case Message::NoMetreOfBackingNeeded:
            return ResultField::BackingLength;
        case Message::ManyTurns:
        case Message::FewTurns:
            // A backing click also writes the main turns but does not comment on them: 800 main
            // turns give ManyTurns from the capacity button and nothing from the backing button.
            // In a backing click these messages therefore belong to the backing turns.
            return button == Trigger::CapacityButton ? ResultField::CapacityTurns : ResultField::BackingTurns;
        default:
            return std::nullopt; // a warning or EnoughLine: about no single number
        }
    }
};

// Used for failure output only. The switch has no default, so a compiler that warns about
// unhandled enumerators can point out a new field; the final return covers a value outside the
// enumeration.
const char *fieldName(ResultField field)
{
    switch (field) {
    case ResultField::CapacityLength:
        return "CapacityLength";
    case ResultField::CapacityTurns:
        return "CapacityTurns";
    case ResultField::BackingLength:
        return "BackingLength";
    case ResultField::BackingTurns:
        return "BackingTurns";
    }
    return "?";
}

} // namespace

// Data columns store their values in a QVariant, which requires the types to be declared as
// metatypes. The macro belongs outside any namespace and after the full definition of the type,
// hence its place between the helpers and the test class.
Q_DECLARE_METATYPE(Fields)
Q_DECLARE_METATYPE(szpulex::calc::Step)

namespace QTest {

// Gives QCOMPARE a readable form of a step, so that two differing accounts are reported as a
// write, a clear or a box with its text. Qt Test frees the returned string itself, so every path
// has to return a fresh copy made by qstrdup and not a pointer to a literal or a temporary.
template <>
char *toString(const Step &step)
{
    switch (step.kind) {
    case Step::Kind::Write:
        return qstrdup(QStringLiteral("%1 shows \"%2\"").arg(fieldName(step.field), step.text).toUtf8().constData());
    case Step::Kind::Clear:
        return qstrdup((fieldName(step.field) + " cleared"_ba).constData());
    case Step::Kind::Show:
        return qstrdup(("box \"" + messageText(step.message) + "\"").toUtf8().constData());
    }
    return qstrdup("?");
}

} // namespace QTest

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. The test slot then runs once per row, so both names of a pair must
// change together.
class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void commentary_data();
    void commentary();

    void oneClick_data();
    void oneClick();

    void twoClicks_data();
    void twoClicks();

    void account_data();
    void account();

    void capacityNeedsExtendedPrecision_data();
    void capacityNeedsExtendedPrecision();
};

// A result's text and comment, with the main turn count and its overflow
// as a capacity click leaves them in the state.
void TestEngine::commentary_data()
{
    // The names and types of the columns are a contract with the test function, which fetches them
    // by name and exact type. Their order is the order in which the values are streamed into a row
    // at the end of this function.
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<Fields>("stateFields");
    QTest::addColumn<Real>("stateTurns");
    QTest::addColumn<bool>("stateOverflow");
    QTest::addColumn<Trigger>("trigger");
    QTest::addColumn<ResultField>("target");
    QTest::addColumn<Real>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<Message>>("messages");

    // The rows sit on both sides of each limit. Against 400 main turns, 400 backing turns are
    // commented on and 399,6 are not, although both show 400; 700 backing turns are commented on
    // against 6 main turns but not against 5. This pins the comments to the exact value and not to
    // the rounded text.
    struct Row
    {
        const char *name;
        int mainTurns; // set through a capacity click; -1: overflowed
        Trigger trigger;
        ResultField target;
        Real value;
        QString text;
        QList<Message> messages;
    };
    constexpr auto cap = Trigger::CapacityButton;
    constexpr auto back = Trigger::BackingButton;
    constexpr auto length = ResultField::CapacityLength;
    constexpr auto capacityTurns = ResultField::CapacityTurns;
    constexpr auto backing = ResultField::BackingLength;
    constexpr auto backingTurns = ResultField::BackingTurns;
    // Markers in place of a turn count. They are negative so that they cannot be taken for a real
    // count in the rows, and they have to be translated into fields before use.
    constexpr int kOverflowed = -1;
    // Needed because the row's count is an int and cannot hold 1,5: 3 m × 100 / 200 cm gives the
    // 1,5 turns.
    constexpr int kOneAndAHalf = -2; // 3 m at 200 cm per turn
    // The nearest representable Real above 0,8. It shows that the limit itself still belongs to
    // the lower band: 0,8 is shown as 0,8 m with a comment, while this value is already shown as 1
    // m without one.
    const Real aboveEightTenths = boost::math::float_next(0.8_r);
    // clang-format off
    const Row rows[] = {
        // 1: capacity of at most 0,8 m, whichever button.
        {"capacity 0,8 m", 300, cap, length, 0.8_r, u"0,8 m"_s, {Message::NoMetreOfLineFits}},
        {"capacity 0,8 m from the backing button", 300, back, length, 0.8_r, u"0,8 m"_s, {Message::NoMetreOfLineFits}},
        {"capacity 0,76 m shown 0,8", 300, cap, length, 0.76_r, u"0,8 m"_s, {Message::NoMetreOfLineFits}},
        {"capacity 0 m", 300, cap, length, 0, u"0 m"_s, {Message::NoMetreOfLineFits}},
        {"capacity just above 0,8 m", 300, cap, length, aboveEightTenths, u"1 m"_s, kNoMessage},
        {"capacity 0,84 m", 300, cap, length, 0.84_r, u"1 m"_s, kNoMessage},
        // 2: backing of at most 0,8 m.
        {"backing 0,8 m", 300, back, backing, 0.8_r, u"0,8 m"_s, {Message::NoMetreOfBackingNeeded}},
        {"backing just above 0,8 m", 300, back, backing, aboveEightTenths, u"1 m"_s, kNoMessage},
        {"backing 0,84 m", 300, back, backing, 0.84_r, u"1 m"_s, kNoMessage},
        // 3 and 5: main turns, only from the capacity button.
        {"800 turns from the capacity button", 300, cap, capacityTurns, 800, u"800 obr. korbką"_s, {Message::ManyTurns}},
        {"800 turns from the backing button", 300, back, capacityTurns, 800, u"800 obr. korbką"_s, kNoMessage},
        {"799,6 turns shown 800", 300, cap, capacityTurns, 799.6_r, u"800 obr. korbką"_s, kNoMessage},
        {"1,9 turns shown 2", 300, cap, capacityTurns, 1.9_r, u"2 obr. korbką"_s, {Message::FewTurns}},
        {"0 turns", 300, cap, capacityTurns, 0, u"0 obr. korbką"_s, {Message::FewTurns}},
        {"2 turns", 300, cap, capacityTurns, 2, u"2 obr. korbką"_s, kNoMessage},
        {"1,5 turns from the backing button", 300, back, capacityTurns, 1.5_r, u"1,5 obr. korbką"_s, kNoMessage},
        // 4: backing turns against the main turns of the same click.
        {"450 backing turns, 300 main turns", 300, back, backingTurns, 450, u"450 obr. korbką"_s, kNoMessage},
        {"450 backing turns, 400 main turns", 400, back, backingTurns, 450, u"450 obr. korbką"_s, {Message::ManyTurns}},
        {"400 backing turns, 400 main turns", 400, back, backingTurns, 400, u"400 obr. korbką"_s, {Message::ManyTurns}},
        {"450 backing turns, 400 main turns, capacity button", 400, cap, backingTurns, 450, u"450 obr. korbką"_s, {Message::ManyTurns}},
        {"399,6 backing turns shown 400, 400 main turns", 400, back, backingTurns, 399.6_r, u"400 obr. korbką"_s, kNoMessage},
        {"700 backing turns, 6 main turns", 6, back, backingTurns, 700, u"700 obr. korbką"_s, {Message::ManyTurns}},
        {"700 backing turns, 5 main turns", 5, back, backingTurns, 700, u"700 obr. korbką"_s, kNoMessage},
        {"800 backing turns, 5 main turns, capacity button", 5, cap, backingTurns, 800, u"800 obr. korbką"_s, kNoMessage},
        {"699,6 backing turns shown 700, 6 main turns", 6, back, backingTurns, 699.6_r, u"700 obr. korbką"_s, kNoMessage},
        {"800 backing turns, main turns overflowed", kOverflowed, back, backingTurns, 800, u"800 obr. korbką"_s, kNoMessage},
        // 6: both turn counts below 2.
        {"1,5 backing turns, 1,5 main turns", kOneAndAHalf, back, backingTurns, 1.5_r, u"1,5 obr. korbką"_s, {Message::FewTurns}},
        {"1,9 backing turns shown 2, 1,5 main turns", kOneAndAHalf, back, backingTurns, 1.9_r, u"2 obr. korbką"_s, {Message::FewTurns}},
        {"2 backing turns, 1,5 main turns", kOneAndAHalf, back, backingTurns, 2, u"2 obr. korbką"_s, kNoMessage},
        {"1,5 backing turns, 3 main turns", 3, back, backingTurns, 1.5_r, u"1,5 obr. korbką"_s, kNoMessage},
        {"1,5 backing turns, 2 main turns, capacity button", 2, cap, backingTurns, 1.5_r, u"1,5 obr. korbką"_s, kNoMessage},
    };
    // clang-format on
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            // At 100 cm per turn a capacity of n metres gives n turns.
            Fields fields = equalDiameters(QString::number(row.mainTurns), u"100"_s);
            // The default case, in which the metres of the capacity are also the number of turns;
            // the two markers below replace both the fields and this value.
            Real turns = row.mainTurns;
            if (row.mainTurns == kOverflowed) {
                // 1500 m × 100 / 1 cm is 150000 turns, beyond the limit of 99999. The expected
                // state holds that count together with the overflow flag, even though the click
                // shows no turns.
                fields = equalDiameters(u"1500"_s, u"1"_s);
                turns = 150000;
            } else if (row.mainTurns == kOneAndAHalf) {
                fields = equalDiameters(u"3"_s, u"200"_s);
                turns = 1.5_r;
            }
            // The stream order has to follow the addColumn calls above. The value is passed on as
            // a number and needs no conversion; only the inputs and the expected text depend on
            // the separator.
            newRow(row.name) << fieldsInLocale(fields, ds) << turns << (row.mainTurns == kOverflowed) << row.trigger
                             << row.target << row.value << resultInLocale(row.text, ds) << row.messages;
        }
    });
}

void TestEngine::commentary()
{
    // QFETCH finds the column by the variable's name and requires the type given to addColumn; a
    // mismatch in either stops the test at run time and not at compile time.
    QFETCH(QChar, ds);
    QFETCH(Fields, stateFields);
    QFETCH(Real, stateTurns);
    QFETCH(bool, stateOverflow);
    QFETCH(Trigger, trigger);
    QFETCH(ResultField, target);
    QFETCH(Real, value);
    QFETCH(QString, text);
    QFETCH(QList<Message>, messages);

    Window window(ds);
    // The turn count and its overflow come from a real capacity click instead of being set by
    // hand, so the comments are tested against a state the calculator can actually be in.
    window.type(stateFields);
    window.click(Trigger::CapacityButton);
    const CalcState &state = window.calculator.state();
    // Checks the preparation before the subject of the test: if the click left another turn count,
    // the row fails here and not later with a puzzling comment.
    QCOMPARE(state.turns, stateTurns);
    QCOMPARE(state.turnsOverflow, stateOverflow);

    // The unit follows from the field: the two turn fields use the unit of crank turns, the two
    // lengths use metres.
    const bool isTurnCount = target == ResultField::CapacityTurns || target == ResultField::BackingTurns;
    QCOMPARE(resultText(value, isTurnCount ? kUnitTurns : kUnitMetres, ds), text);
    // Receives the unrounded value, so a count of 799,6 that is shown as 800 gets no comment. The
    // trigger is passed separately from the click above, which was always a capacity click and
    // served only to fill the state.
    const auto comment = commentOn(target, value, trigger, state.turns, state.turnsOverflow);
    // Turns the optional message into a list of one or none, so that an unexpected comment and a
    // missing one both show up as a readable difference.
    QCOMPARE(comment ? QList<Message>{*comment} : QList<Message>{}, messages);
}

// One click on fresh state: what the four result fields show afterwards and
// which message boxes opened, in order.
void TestEngine::oneClick_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<Trigger>("button");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QList<Message>>("messages");

    // The limits can be followed by hand. With 600 m at 0,4 mm, 100 m available and 0,02 mm
    // backing, 500 × 20² is 200000 m, which is refused as too long. With 500 m at 0,5 mm, 400 m
    // available and 0,1 mm backing, 100 × 5² is 2500 m, which is shown, but at 1 cm per turn its
    // 250000 turns are refused.
    struct Row
    {
        const char *name;
        Trigger button;
        Fields fields;
        Results results;
        QList<Message> messages;
    };
    constexpr auto cap = Trigger::CapacityButton;
    constexpr auto back = Trigger::BackingButton;
    // Serves two purposes: as an input it is an empty field, as a result it is a field the click
    // has cleared. It compares equal to the text that playing a clear step leaves behind.
    const QString none;
    // A capacity click leaves the backing results as they were.
    const auto capacityOnly = [&](const QString &capacityLength, const QString &capacityTurns) {
        // Expecting kBefore in the backing fields proves that a capacity click did not even clear
        // them; an empty text there would fail the row.
        return Results{capacityLength, capacityTurns, kBefore, kBefore};
    };
    // The capacity fields are cleared before the inputs are checked, so a refusal leaves them
    // empty and not at kBefore.
    const Results capRefused = capacityOnly(none, none);
    // For a backing click that passes its own panel and is then refused in the capacity steps: by
    // that point both panels have been cleared.
    const Results allEmpty{none, none, none, none};
    // A refusal in the backing panel's own checks comes before the capacity
    // calculation, which therefore leaves its results alone.
    const Results backingPanelRefused{kBefore, kBefore, none, none};
    const Results defaultCapacity = capacityOnly(u"323 m"_s, u"380 obr. korbką"_s);
    // Fields with nothing changed; a row that names single members instead starts from the same
    // defaults for the rest.
    const Fields defaults;

    // clang-format off
    const Row rows[] = {
        // Capacity: the window's defaults.
        {"capacity with the defaults", cap, defaults, defaultCapacity, kNoMessage},
        // Presence, and empty before zero.
        {"origin diameter empty", cap, {.originDiameter = none}, capRefused, {Message::MissingInput}},
        {"origin length empty", cap, {.originLength = none}, capRefused, {Message::MissingInput}},
        {"user diameter empty", cap, {.myDiameter = none}, capRefused, {Message::MissingInput}},
        {"empty user diameter wins over zero origin", cap, {.originDiameter = u"0"_s, .myDiameter = none}, capRefused, {Message::MissingInput}},
        {"empty origin length wins over bad origin diameter", cap, {.originDiameter = u"abc"_s, .originLength = none}, capRefused, {Message::MissingInput}},
        // Zero, and zero before parsing.
        {"origin diameter 0", cap, {.originDiameter = u"0"_s}, capRefused, {Message::ZeroInput}},
        {"origin length 0", cap, {.originLength = u"0"_s}, capRefused, {Message::ZeroInput}},
        {"user diameter 0", cap, {.myDiameter = u"0"_s}, capRefused, {Message::ZeroInput}},
        {"zero length wins over bad origin diameter", cap, {.originDiameter = u"abc"_s, .originLength = u"0"_s}, capRefused, {Message::ZeroInput}},
        // Parsing, and parsing before the sign.
        {"origin diameter in the other notation", cap, {.originDiameter = u"0.25"_s}, capRefused, {Message::NotANumber}},
        {"user diameter with two separators", cap, {.myDiameter = u"0,2,2"_s}, capRefused, {Message::NotANumber}},
        {"origin length with a fraction", cap, {.originLength = u"250,5"_s}, capRefused, {Message::NotANumber}},
        {"origin length beyond 32 bits", cap, {.originLength = u"2147483648"_s}, capRefused, {Message::NotANumber}},
        {"bad user diameter wins over negative origin", cap, {.originDiameter = u"-0,25"_s, .myDiameter = u"x"_s}, capRefused, {Message::NotANumber}},
        // Sign, and sign before thickness.
        {"origin diameter negative", cap, {.originDiameter = u"-0,25"_s}, capRefused, {Message::NegativeInput}},
        {"origin length negative", cap, {.originLength = u"-250"_s}, capRefused, {Message::NegativeInput}},
        {"user diameter negative", cap, {.myDiameter = u"-0,22"_s}, capRefused, {Message::NegativeInput}},
        {"negative length wins over thick diameter", cap, {.originDiameter = u"1,5"_s, .originLength = u"-1"_s}, capRefused, {Message::NegativeInput}},
        // Too thick, and thick before thin.
        {"origin diameter 1,5", cap, {.originDiameter = u"1,5"_s}, capRefused, {Message::LineTooThick}},
        {"user diameter 1,5", cap, {.myDiameter = u"1,5"_s}, capRefused, {Message::LineTooThick}},
        {"thick origin wins over thin user line", cap, {.originDiameter = u"1,5"_s, .myDiameter = u"0,01"_s}, capRefused, {Message::LineTooThick}},
        {"diameters 1,49 pass", cap, {.originDiameter = u"1,49"_s, .originLength = u"100"_s, .myDiameter = u"1,49"_s},
         capacityOnly(u"100 m"_s, u"118 obr. korbką"_s), kNoMessage},
        // Too thin; other ways of writing zero end here.
        {"user diameter 0,01", cap, {.myDiameter = u"0,01"_s}, capRefused, {Message::LineTooThin}},
        {"origin diameter 0,01", cap, {.originDiameter = u"0,01"_s}, capRefused, {Message::LineTooThin}},
        {"user diameter 0,0", cap, {.myDiameter = u"0,0"_s}, capRefused, {Message::LineTooThin}},
        {"user diameter 00", cap, {.myDiameter = u"00"_s}, capRefused, {Message::LineTooThin}},
        {"diameters 0,011 pass", cap, {.originDiameter = u"0,011"_s, .originLength = u"100"_s, .myDiameter = u"0,011"_s},
         capacityOnly(u"100 m"_s, u"118 obr. korbką"_s), kNoMessage},
        // Capacity limit.
        {"capacity of 183 km", cap, {.originDiameter = u"1,49"_s, .originLength = u"9999"_s, .myDiameter = u"0,011"_s}, capRefused, {Message::CapacityTooLong}},
        {"capacity of 100000 m", cap, equalDiameters(u"100000"_s, u"85"_s), capRefused, {Message::CapacityTooLong}},
        {"capacity of 99999 m", cap, equalDiameters(u"99999"_s, none), capacityOnly(u"99999 m"_s, none), kNoMessage},
        {"origin length 00 gives no capacity", cap, {.originLength = u"00"_s}, capacityOnly(u"0 m"_s, u"0 obr. korbką"_s),
         {Message::NoMetreOfLineFits, Message::FewTurns}},
        {"capacity of 0,5 m", cap, {.originDiameter = u"0,1"_s, .originLength = u"2"_s, .myDiameter = u"0,2"_s},
         capacityOnly(u"0,5 m"_s, u"0,6 obr. korbką"_s), {Message::NoMetreOfLineFits, Message::FewTurns}},
        {"800 turns", cap, equalDiameters(u"800"_s, u"100"_s), capacityOnly(u"800 m"_s, u"800 obr. korbką"_s), {Message::ManyTurns}},
        // Crank turns.
        {"per turn empty", cap, {.perTurn = none}, capacityOnly(u"323 m"_s, none), kNoMessage},
        {"per turn 0", cap, {.perTurn = u"0"_s}, capacityOnly(u"323 m"_s, none), kNoMessage},
        {"per turn 00 never divides by zero", cap, {.perTurn = u"00"_s}, capacityOnly(u"323 m"_s, none), kNoMessage},
        {"per turn 0,0 never divides by zero", cap, {.perTurn = u"0,0"_s}, capacityOnly(u"323 m"_s, none), kNoMessage},
        {"per turn with a fraction", cap, {.perTurn = u"8,5"_s}, capacityOnly(u"323 m"_s, u"3798 obr. korbką"_s), {Message::ManyTurns}},
        {"per turn not a number", cap, {.perTurn = u"abc"_s}, capacityOnly(u"323 m"_s, none), {Message::PerTurnNotANumber}},
        {"per turn in the other notation", cap, {.perTurn = u"8.5"_s}, capacityOnly(u"323 m"_s, none), {Message::PerTurnNotANumber}},
        {"per turn negative", cap, {.perTurn = u"-85"_s}, capacityOnly(u"323 m"_s, none), {Message::NegativePerTurn}},
        {"150000 turns", cap, equalDiameters(u"1500"_s, u"1"_s), capacityOnly(u"1500 m"_s, none), {Message::TooManyTurns}},

        // Backing: the window's defaults.
        {"backing with the defaults", back, defaults,
         {u"323 m"_s, u"380 obr. korbką"_s, u"134 m"_s, u"158 obr. korbką"_s}, kNoMessage},
        // The backing panel's own checks, before any capacity calculation.
        {"available length empty", back, {.availableLength = none}, backingPanelRefused, {Message::MissingInput}},
        {"backing diameter empty", back, {.backingDiameter = none}, backingPanelRefused, {Message::MissingInput}},
        {"empty available wins over zero backing", back, {.availableLength = none, .backingDiameter = u"0"_s}, backingPanelRefused, {Message::MissingInput}},
        {"backing panel empty wins over capacity panel empty", back, {.originDiameter = none, .backingDiameter = none}, backingPanelRefused, {Message::MissingInput}},
        {"available length 0", back, {.availableLength = u"0"_s}, backingPanelRefused, {Message::ZeroInput}},
        {"backing diameter 0", back, {.backingDiameter = u"0"_s}, backingPanelRefused, {Message::ZeroInput}},
        {"available length with a fraction", back, {.availableLength = u"150,5"_s}, backingPanelRefused, {Message::NotANumber}},
        {"backing diameter in the other notation", back, {.backingDiameter = u"0.25"_s}, backingPanelRefused, {Message::NotANumber}},
        {"available length negative", back, {.availableLength = u"-150"_s}, backingPanelRefused, {Message::NegativeInput}},
        {"backing diameter negative", back, {.backingDiameter = u"-0,25"_s}, backingPanelRefused, {Message::NegativeInput}},
        {"backing diameter 1,5", back, {.backingDiameter = u"1,5"_s}, backingPanelRefused, {Message::LineTooThick}},
        {"backing 1,5 with a capacity panel that would be refused", back, {.originDiameter = none, .backingDiameter = u"1,5"_s},
         backingPanelRefused, {Message::LineTooThick}},
        {"backing diameter 0,01", back, {.backingDiameter = u"0,01"_s}, backingPanelRefused, {Message::LineTooThin}},
        // A refused capacity ends the click with its own warning only.
        {"bad main diameter with a good backing panel", back, {.originDiameter = u"1,5"_s}, allEmpty, {Message::LineTooThick}},
        {"capacity over the limit from the backing button", back,
         {.originDiameter = u"1,49"_s, .originLength = u"9999"_s, .myDiameter = u"0,011"_s}, allEmpty, {Message::CapacityTooLong}},
        // Enough line, or nearly.
        {"available 323 m of a 322,83 m capacity", back, {.availableLength = u"323"_s},
         {u"323 m"_s, u"380 obr. korbką"_s, none, none}, {Message::EnoughLine}},
        {"available 322 m of a 322,83 m capacity", back, {.availableLength = u"322"_s},
         {u"323 m"_s, u"380 obr. korbką"_s, u"0,8 m"_s, u"1 obr. korbką"_s}, {Message::NoMetreOfBackingNeeded}},
        {"available 1 m of a 0,5 m capacity", back,
         {.originDiameter = u"0,1"_s, .originLength = u"2"_s, .myDiameter = u"0,2"_s, .availableLength = u"1"_s},
         {u"0,5 m"_s, u"0,6 obr. korbką"_s, none, none}, {Message::NoMetreOfLineFits, Message::EnoughLine}},
        // Backing turns need main turns.
        {"per turn empty", back, {.perTurn = none}, {u"323 m"_s, none, u"134 m"_s, none}, kNoMessage},
        {"per turn 00 never divides by zero", back, {.perTurn = u"00"_s}, {u"323 m"_s, none, u"134 m"_s, none}, kNoMessage},
        {"per turn not a number", back, {.perTurn = u"abc"_s}, {u"323 m"_s, none, u"134 m"_s, none}, {Message::PerTurnNotANumber}},
        // Limits of the backing.
        {"200 km of thin backing", back,
         {.originDiameter = u"0,4"_s, .originLength = u"600"_s, .myDiameter = u"0,4"_s, .availableLength = u"100"_s, .backingDiameter = u"0,02"_s},
         {u"600 m"_s, u"706 obr. korbką"_s, none, none}, {Message::BackingTooLong}},
        {"250000 backing turns", back, withBacking(equalDiameters(u"500"_s, u"1"_s), u"400"_s, u"0,1"_s),
         {u"500 m"_s, u"50000 obr. korbką"_s, u"2500 m"_s, none}, {Message::TooManyBackingTurns}},
        {"main and backing turns both overflow", back, withBacking(equalDiameters(u"1500"_s, u"1"_s), u"1000"_s, u"0,25"_s),
         {u"1500 m"_s, none, u"2000 m"_s, none}, {Message::TooManyTurns}},
        {"backing turns after overflowed main turns", back, withBacking(equalDiameters(u"1500"_s, u"1"_s), u"1400"_s, u"0,5"_s),
         {u"1500 m"_s, none, u"100 m"_s, u"10000 obr. korbką"_s}, {Message::TooManyTurns}},
        // Comments on backing turns in a real click.
        {"400 main turns, 623 backing turns", back, withBacking(equalDiameters(u"400"_s, u"100"_s), u"1"_s, u"0,4"_s),
         {u"400 m"_s, u"400 obr. korbką"_s, u"623 m"_s, u"623 obr. korbką"_s}, {Message::ManyTurns}},
        {"1,5 main turns, 1 backing turn", back, withBacking(equalDiameters(u"3"_s, u"200"_s), u"1"_s, u"0,5"_s),
         {u"3 m"_s, u"1,5 obr. korbką"_s, u"2 m"_s, u"1 obr. korbką"_s}, {Message::FewTurns}},
        {"800 main turns from the backing button", back, withBacking(equalDiameters(u"800"_s, u"100"_s), u"799"_s, u"0,5"_s),
         {u"800 m"_s, u"800 obr. korbką"_s, u"1 m"_s, u"1 obr. korbką"_s}, kNoMessage},
    };
    // clang-format on
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            // The inputs and results are converted for the separator while the messages are the
            // same in both locales. Inputs meant to be in the other notation hold a dot, which
            // only stays wrong if the conversion keeps the two notations apart.
            newRow(row.name) << row.button << fieldsInLocale(row.fields, ds) << resultsInLocale(row.results, ds)
                             << row.messages;
        }
    });
}

void TestEngine::oneClick()
{
    QFETCH(QChar, ds);
    QFETCH(Trigger, button);
    QFETCH(Fields, fields);
    QFETCH(QStringList, results);
    QFETCH(QList<Message>, messages);

    Window window(ds);
    window.type(fields);
    window.click(button);

    // The four fields are compared together, so a field that should have been left alone is
    // checked as strictly as one that should have been written.
    QCOMPARE(window.played.resultTexts(), results);
    QCOMPARE(window.played.messages(), messages);
    window.verifyCommentsOverTheirNumbers(button);
    // Allowed here because the window is fresh and this was its first click, so every number on
    // display was computed from the current inputs.
    window.verifySameAsX87(button, ds);
}

// Two clicks on the same calculator: what the second shows depends only on
// what it should carry over from the first.
void TestEngine::twoClicks_data()
{
    // The first click has a column for its messages but none for its result texts. Those are
    // covered by the rows of oneClick; here the messages are enough to confirm that the first
    // click took the intended course, such as an overflow.
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<Trigger>("firstButton");
    QTest::addColumn<Fields>("firstFields");
    QTest::addColumn<QList<Message>>("firstMessages");
    QTest::addColumn<Trigger>("secondButton");
    QTest::addColumn<Fields>("secondFields");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QList<Message>>("messages");

    // In the rows with 0,5 mm line and 0,4 mm backing, the backing is the missing length × (0,5 /
    // 0,4)² = 1,5625. For 400 m and 1 m available that is 399 × 1,5625 = 623 m, and for 300 m it
    // is 467 m. At 100 cm per turn the turns equal the metres, and 467 turns stay without a
    // comment only if the 300 main turns of the second click are used and not the 1000 of the
    // first.
    struct Row
    {
        const char *name;
        Trigger firstButton;
        Fields firstFields;
        QList<Message> firstMessages;
        Trigger secondButton;
        Fields secondFields;
        Results results;
        QList<Message> messages;
    };
    constexpr auto cap = Trigger::CapacityButton;
    constexpr auto back = Trigger::BackingButton;
    const QString none;
    const Fields defaults;
    // 150000 main turns (TooManyTurns) and backing turns beyond the limit too.
    const Fields overflow = withBacking(equalDiameters(u"1500"_s, u"1"_s), u"1000"_s, u"0,25"_s);

    // clang-format off
    const Row rows[] = {
        {"backing panel refusal keeps the main results", back, defaults, kNoMessage,
         back, {.backingDiameter = u"1,5"_s}, {u"323 m"_s, u"380 obr. korbką"_s, none, none}, {Message::LineTooThick}},
        {"capacity refusal keeps the backing results", back, defaults, kNoMessage,
         cap, {.originDiameter = none}, {none, none, u"134 m"_s, u"158 obr. korbką"_s}, {Message::MissingInput}},
        {"backing turns need main turns of the same click", back, defaults, kNoMessage,
         back, {.perTurn = none}, {u"323 m"_s, none, u"134 m"_s, none}, kNoMessage},
        {"backing comment reads main turns of the same click", cap, equalDiameters(u"1000"_s, u"100"_s), {Message::ManyTurns},
         back, withBacking(equalDiameters(u"300"_s, u"100"_s), u"1"_s, u"0,4"_s),
         {u"300 m"_s, u"300 obr. korbką"_s, u"467 m"_s, u"467 obr. korbką"_s}, kNoMessage},
        // An overflow speaks of its own click only.
        {"after an overflow, no backing turns without main turns", back, overflow, {Message::TooManyTurns},
         back, withBacking(equalDiameters(u"1500"_s, none), u"1400"_s, u"0,5"_s),
         {u"1500 m"_s, none, u"100 m"_s, none}, kNoMessage},
        {"after an overflow, backing turns are commented", back, overflow, {Message::TooManyTurns},
         back, withBacking(equalDiameters(u"400"_s, u"100"_s), u"1"_s, u"0,4"_s),
         {u"400 m"_s, u"400 obr. korbką"_s, u"623 m"_s, u"623 obr. korbką"_s}, {Message::ManyTurns}},
        {"after an overflow, too many backing turns are refused", back, overflow, {Message::TooManyTurns},
         back, withBacking(equalDiameters(u"500"_s, u"1"_s), u"400"_s, u"0,1"_s),
         {u"500 m"_s, u"50000 obr. korbką"_s, u"2500 m"_s, none}, {Message::TooManyBackingTurns}},
        {"after an overflow from the capacity button", cap, overflow, {Message::TooManyTurns},
         back, withBacking(equalDiameters(u"400"_s, u"100"_s), u"1"_s, u"0,4"_s),
         {u"400 m"_s, u"400 obr. korbką"_s, u"623 m"_s, u"623 obr. korbką"_s}, {Message::ManyTurns}},
    };
    // clang-format on
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            // Both sets of inputs and the final results are converted to the same separator, since
            // one calculator with one separator serves both clicks.
            newRow(row.name) << row.firstButton << fieldsInLocale(row.firstFields, ds) << row.firstMessages
                             << row.secondButton << fieldsInLocale(row.secondFields, ds)
                             << resultsInLocale(row.results, ds) << row.messages;
        }
    });
}

void TestEngine::twoClicks()
{
    QFETCH(QChar, ds);
    QFETCH(Trigger, firstButton);
    QFETCH(Fields, firstFields);
    QFETCH(QList<Message>, firstMessages);
    QFETCH(Trigger, secondButton);
    QFETCH(Fields, secondFields);
    QFETCH(QStringList, results);
    QFETCH(QList<Message>, messages);

    Window window(ds);
    window.type(firstFields);
    window.click(firstButton);
    // Has to come before the second click, because playing that one discards these messages. A
    // failure here means that the starting point of the row was not reached.
    QCOMPARE(window.played.messages(), firstMessages);
    window.verifyCommentsOverTheirNumbers(firstButton);
    // Made after the first click only. After the second, a field may still show a number from the
    // first click while the inputs are already the new ones, and the reference would be computed
    // from the wrong inputs.
    window.verifySameAsX87(firstButton, ds);

    // The same window goes on, with its calculator state and its result texts, so a value wrongly
    // carried over from the first click can show up in the comparisons below.
    window.type(secondFields);
    window.click(secondButton);
    QCOMPARE(window.played.resultTexts(), results);
    QCOMPARE(window.played.messages(), messages);
    // Works for the second click as well, because it uses only this click's messages and the texts
    // recorded with them.
    window.verifyCommentsOverTheirNumbers(secondButton);
}

// A click's account step by step: the fields the click clears first, each
// number before its comment, and a click that stops ends at the message
// that stops it, leaving written what it wrote before.
void TestEngine::account_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<Trigger>("button");
    QTest::addColumn<Fields>("fields");
    QTest::addColumn<Account>("account");

    // Unlike the rows of final texts, an account also fixes the order: a backing click clears its
    // own two fields first, then the capacity fields once its own checks have passed. A refused
    // per-turn length or too many main turns do not end a backing click, whereas a refused input,
    // enough line or too many backing turns do.
    struct Row
    {
        const char *name;
        Trigger button;
        Fields fields;
        Account account;
    };
    constexpr auto cap = Trigger::CapacityButton;
    constexpr auto back = Trigger::BackingButton;
    constexpr auto length = ResultField::CapacityLength;
    constexpr auto turns = ResultField::CapacityTurns;
    constexpr auto backing = ResultField::BackingLength;
    constexpr auto backingTurns = ResultField::BackingTurns;
    // Short names for the functions that make the steps, so that an account reads as a sequence of
    // actions. They can be called without an object, which is why plain pointers to them are
    // enough.
    const auto write = &Step::write;
    const auto clear = &Step::clear;
    const auto show = &Step::show;
    const Fields defaults;
    // The capacity is 2 × (0,1 / 0,2)² = 0,5 m, and at the default 85 cm per turn that is 0,59
    // turns, shown as 0,6. Both numbers are small enough for a comment in a capacity click; in a
    // backing click the length alone is commented on.
    const Fields halfAMetre{.originDiameter = u"0,1"_s, .originLength = u"2"_s, .myDiameter = u"0,2"_s};

    // clang-format off
    const Row rows[] = {
        {"capacity", cap, defaults,
         {clear(length), clear(turns), write(length, u"323 m"_s), write(turns, u"380 obr. korbką"_s)}},
        {"capacity stopped by its inputs", cap, {.myDiameter = u"1,5"_s},
         {clear(length), clear(turns), show(Message::LineTooThick)}},
        {"capacity stopped by its turns", cap, {.perTurn = u"abc"_s},
         {clear(length), clear(turns), write(length, u"323 m"_s), show(Message::PerTurnNotANumber)}},
        {"capacity commented twice", cap, halfAMetre,
         {clear(length), clear(turns), write(length, u"0,5 m"_s), show(Message::NoMetreOfLineFits),
          write(turns, u"0,6 obr. korbką"_s), show(Message::FewTurns)}},
        {"backing stopped by its own panel", back, {.backingDiameter = u"1,5"_s},
         {clear(backing), clear(backingTurns), show(Message::LineTooThick)}},
        {"backing stopped in its capacity steps", back, {.originDiameter = u"1,5"_s},
         {clear(backing), clear(backingTurns), clear(length), clear(turns), show(Message::LineTooThick)}},
        {"backing whose capacity steps comment, stopped by enough line", back, withBacking(halfAMetre, u"1"_s, u"0,25"_s),
         {clear(backing), clear(backingTurns), clear(length), clear(turns), write(length, u"0,5 m"_s),
          show(Message::NoMetreOfLineFits), write(turns, u"0,6 obr. korbką"_s), show(Message::EnoughLine)}},
        {"backing commented between its length and turns", back, {.availableLength = u"322"_s},
         {clear(backing), clear(backingTurns), clear(length), clear(turns), write(length, u"323 m"_s),
          write(turns, u"380 obr. korbką"_s), write(backing, u"0,8 m"_s), show(Message::NoMetreOfBackingNeeded),
          write(backingTurns, u"1 obr. korbką"_s)}},
        {"backing going on after a refused per-turn length", back, {.perTurn = u"abc"_s},
         {clear(backing), clear(backingTurns), clear(length), clear(turns), write(length, u"323 m"_s),
          show(Message::PerTurnNotANumber), write(backing, u"134 m"_s)}},
        {"backing going on after too many main turns", back,
         withBacking(equalDiameters(u"1500"_s, u"1"_s), u"1400"_s, u"0,5"_s),
         {clear(backing), clear(backingTurns), clear(length), clear(turns), write(length, u"1500 m"_s),
          show(Message::TooManyTurns), write(backing, u"100 m"_s), write(backingTurns, u"10000 obr. korbką"_s)}},
        {"backing stopped by too many backing turns", back,
         withBacking(equalDiameters(u"500"_s, u"1"_s), u"400"_s, u"0,1"_s),
         {clear(backing), clear(backingTurns), clear(length), clear(turns), write(length, u"500 m"_s),
          write(turns, u"50000 obr. korbką"_s), write(backing, u"2500 m"_s), show(Message::TooManyBackingTurns)}},
    };
    // clang-format on
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            // The rows are constant and used again for the next separator, so the conversion works
            // on a copy.
            Account account = row.account;
            for (Step &step : account)
                step.text = resultInLocale(step.text, ds);
            // Takes the converted copy and not row.account, whose texts still have the decimal
            // comma.
            newRow(row.name) << row.button << fieldsInLocale(row.fields, ds) << account;
        }
    });
}

void TestEngine::account()
{
    QFETCH(QChar, ds);
    QFETCH(Trigger, button);
    QFETCH(Fields, fields);
    QFETCH(Account, account);

    // Calls the calculator directly instead of through Window, because playing an account reduces
    // it to the final texts. A field that is cleared and then written would look the same as one
    // that is only written; the comparison of whole accounts tells them apart.
    SpoolCalculator calculator(ds);
    const InputTexts inputs = inputTexts(fields);
    if (button == Trigger::CapacityButton)
        QCOMPARE(calculator.calculateCapacity(inputs), account);
    else
        QCOMPARE(calculator.calculateBacking(inputs), account);
}

void TestEngine::capacityNeedsExtendedPrecision_data()
{
    // One row per separator; the inputs are fixed in the test itself, since its point is a single
    // pair of diameters and a length that meet exactly on a tie.
    QTest::addColumn<QChar>("ds");
    addSeparatorRows([](QChar, const NewSeparatorRow &newRow) { newRow("0,3 mm / 7648 m for 0,8 mm"); });
}

void TestEngine::capacityNeedsExtendedPrecision()
{
    QFETCH(QChar, ds);

    // (0,3 / 0,8)² × 7648 is 1075,5 exactly; extended arithmetic lands on
    // the tie and rounds to the even 1076, double falls just below it.
    const double ratio = 0.3 / 0.8;
    // Checks the premise of the test: the same calculation in double has to give the other result.
    // If it also gave 1076, the comparison below could no longer tell the two precisions apart.
    QCOMPARE(std::nearbyint(ratio * ratio * 7648), 1075.0);

    Window window(ds);
    // The per-turn length is empty so that no turns are computed. With the default 85 cm there
    // would be about 1265 of them, and the ManyTurns comment would break the expectation of no
    // message.
    window.type(fieldsInLocale(
        {.originDiameter = u"0,3"_s, .originLength = u"7648"_s, .myDiameter = u"0,8"_s, .perTurn = QString()}, ds));
    window.click(Trigger::CapacityButton);
    // The expected text has no decimal comma, so it is the same for both separators and needs no
    // conversion.
    QCOMPARE(window.played.results.value(ResultField::CapacityLength), u"1076 m"_s);
    QCOMPARE(window.played.messages(), kNoMessage);
}

// Runs the tests with a core application and without a graphical one, which is enough because the
// window is replaced by plain data here. The generated moc file is included at the end because the
// class with Q_OBJECT is defined in this source and not in a header.
QTEST_GUILESS_MAIN(TestEngine)
#include "tst_engine.moc"
