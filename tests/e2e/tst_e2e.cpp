// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program, started as a process on its own X server (Xvfb) and
// driven with xdotool, the way a user drives it: its window, a click that
// computes, bad input typed and pasted into the boxes, the message boxes
// and the invalid-input balloon.
//
// What the program shows is read from its accessibility tree (AT-SPI), as
// a screen reader reads it: field texts, the message boxes and their
// texts, the balloon. A read waits for the text it expects, for a while,
// so it never depends on how quickly a loaded machine handles the input
// before it; a read that expects no change comes after a sign that the
// program has handled that input: a result the input had to change, the
// caret at the start after Home, the focus gone from a field after Tab.

#include "app/entry/invalidinputballoon.h"
#include "app/windows/objectnames.h"
#include "e2efixture.h"

#include <QElapsedTimer>
#include <QHash>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <limits>

using namespace szpulex::app;
using namespace e2e;

namespace {

const QString kWarningTitle = QStringLiteral("Szpulex - Ostrzeżenie!");
const QString kInfoTitle = QStringLiteral("Szpulex - Informacja!");
// Qt's name for AT-SPI's alert role, which the message boxes and the
// balloon have.
const QString kAlertRole = QStringLiteral("alert message");
const QString kBalloonHeader = QStringLiteral("Niedopuszczalny znak");
const QString kBalloonText = QStringLiteral("Wstaw poprawną wartość liczbową.");
// WM_NAME holds a title as raw bytes, so windows are searched for loosely
// and the exact UTF-8 title is checked afterwards.
const QString kMessageBoxPattern = QStringLiteral("^Szpulex - (Ostrze.*enie|Informacja)!$");

// A control's box in the window.
QRect control(const QString &name)
{
    return AccessibilityBus::mainWindowControls().value(name);
}

// A control and a field's text, for data tables.
using FieldTexts = QList<std::pair<QString, QString>>;

constexpr qsizetype kMebibyte = 1 << 20;

// How the program answered a paste, and how soon.
struct PasteAnswer
{
    qint64 ms = 0;
    QString boxText;
    qsizetype balloons = 0;
};

} // namespace

class TestE2E : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stopDisplay(); }
    void init() { startSession(Bus::None); } // the copies use the accessibility bus's session
    void cleanup() { endTest(); }

    void startsWithDefaults_data();
    void startsWithDefaults();
    void capacityButtonComputes_data();
    void capacityButtonComputes();
    void refusedEntryLeavesTheBoxAsItWas_data();
    void refusedEntryLeavesTheBoxAsItWas();
    void badValuesDrawExactlyOneMessage_data();
    void badValuesDrawExactlyOneMessage();
    void letterShowsBalloonAndMovingWindowHidesIt();
    void largePasteIsAnsweredAsSoonAsItArrives();
    void keypadDecimalTypesTheSeparator_data();
    void keypadDecimalTypesTheSeparator();
    void separatorTypedIntoAnIntegerFieldIsRefusedAloud_data();
    void separatorTypedIntoAnIntegerFieldIsRefusedAloud();
    void resultsAreReadOnlyAndAnnounced();
    void changedInputOutdatesItsResults();
    void keyboardComesBackAfterAMessageBox_data();
    void keyboardComesBackAfterAMessageBox();
    void balloonIsAnnouncedAsAlert();

private:
    // The accessibility tree
    void expectCapacityResult();
    QString windowTitle(const QString &window);
    QList<Accessible> shownWindows();
    QStringList messageBoxes();
    bool isMessageBox(const Accessible &window);
    QString awaitMessageBox();
    QString messageText(const QString &box);
    QStringList balloons();
    QString awaitShown(const QString &role, qsizetype fromEvent);
    void dismissTheOnlyMessageBox(const QString &box, QProcess *app);

    // Input
    void type(const QString &text);
    void pasteIntoEmptyBox(const QByteArray &text, PasteAnswer &answer);
    void enterText(const QRect &box, const QString &text);
};

// ---------------------------------------------------------------- set-up

void TestE2E::initTestCase()
{
    useSessionDisplay();
    if (QTest::currentTestFailed())
        return;
    // What a screen reader listens to for news away from the focus.
    readTreesOnPrivateBus({QStringLiteral("Object:StateChanged:showing")});
}

// ---------------------------------------------------------------- the accessibility tree

void TestE2E::expectCapacityResult()
{
    // (0,25 / 0,22)² × 250 m = 322,83 m; / 85 cm = 379,80 turns.
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));
    AWAIT_COMPARE(fieldText(ObjectNames::capacityTurns), QStringLiteral("380 obr. korbką"));
}

QString TestE2E::windowTitle(const QString &window)
{
    // _NET_WM_NAME is UTF-8; the old WM_NAME cannot carry the Polish letters.
    const ToolRun r = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    const QString out = QString::fromUtf8(r.out).trimmed();
    const qsizetype start = out.indexOf(u'"');
    return start < 0 ? QString() : out.mid(start + 1).chopped(1);
}

// The program's windows on the screen: its main window, message boxes,
// the balloon.
QList<Accessible> TestE2E::shownWindows()
{
    return m_a11y.shownWindows(m_application);
}

// A message box is an alert by one of the two titles; the balloon is an
// alert too.
bool TestE2E::isMessageBox(const Accessible &window)
{
    if (m_a11y.role(window) != kAlertRole)
        return false;
    const QString name = m_a11y.name(window);
    return name == kWarningTitle || name == kInfoTitle;
}

QStringList TestE2E::messageBoxes()
{
    QStringList boxes;
    for (const Accessible &window : shownWindows()) {
        if (isMessageBox(window))
            boxes.append(window.path);
    }
    return boxes;
}

// The one message box on the screen, or an empty string when none or
// several appear.
QString TestE2E::awaitMessageBox()
{
    QStringList boxes;
    return await([&] { return !(boxes = messageBoxes()).isEmpty(); }) && boxes.size() == 1 ? boxes.front() : QString();
}

// The text of the box's one label.
QString TestE2E::messageText(const QString &box)
{
    QStringList labels;
    for (const Accessible &part : m_a11y.children({m_application.service, box})) {
        if (m_a11y.role(part) == QLatin1String("label"))
            labels.append(m_a11y.name(part));
    }
    return labels.size() == 1 ? labels.front() : QStringLiteral("<%1 labels>").arg(labels.size());
}

// Windows besides the main window and message boxes: in these tests only
// the invalid-input balloon opens one.
QStringList TestE2E::balloons()
{
    QStringList found;
    for (const Accessible &window : shownWindows()) {
        if (!(window == m_mainWindow) && !isMessageBox(window))
            found.append(window.path);
    }
    return found;
}

// The name of the first object of `role` of the program under test that
// appeared after the first `fromEvent` events, once one has.
QString TestE2E::awaitShown(const QString &role, qsizetype fromEvent)
{
    QString name;
    const auto appeared = [&] {
        const QList<Event> &events = m_a11y.events();
        for (qsizetype i = fromEvent; i < events.size(); ++i) {
            const Event &event = events.at(i);
            if (event.source.service == m_application.service && event.member == QLatin1String("StateChanged")
                && event.detail == QLatin1String("showing") && event.detail1 == 1
                && m_a11y.role(event.source) == role) {
                name = m_a11y.name(event.source);
                return true;
            }
        }
        return false;
    };
    return await(appeared) ? name : QStringLiteral("<no %1 appeared>").arg(role);
}

// Return closes the box; no second one follows it, and the program runs on.
void TestE2E::dismissTheOnlyMessageBox(const QString &box, QProcess *app)
{
    QCOMPARE(messageBoxes(), QStringList{box});
    keys({QStringLiteral("Return")});
    AWAIT_VERIFY(!messageBoxes().contains(box));
    // A further box of the same click would open in the same handler as
    // soon as this one returned. The answer that showed this box closed
    // may have come from the box's own event loop; the program answers
    // the next question only once that loop has ended: from the loop of a
    // second box, or after the handler.
    QCOMPARE(messageBoxes(), QStringList());
    QCOMPARE(app->state(), QProcess::Running);
}

// ---------------------------------------------------------------- input

void TestE2E::type(const QString &text)
{
    const ToolRun r = runTool(QStringLiteral("xdotool"),
                              {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("30"), text});
    QVERIFY(r.ok());
}

// Replaces a field's text the way a user does: click into it, delete what
// is there (Ctrl+A would be refused by a diameter box's key filter) and
// type the new text.
void TestE2E::enterText(const QRect &box, const QString &text)
{
    click(m_origin + textPoint(box));
    keys({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
          QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace")});
    if (!text.isEmpty())
        type(text);
}

// ---------------------------------------------------------------- tests

void TestE2E::startsWithDefaults_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("sep");
    QTest::newRow("comma locale") << kPolish << QStringLiteral(",");
    QTest::newRow("dot locale") << kPlain << QStringLiteral(".");
}

void TestE2E::startsWithDefaults()
{
    QFETCH(QString, lang);
    QFETCH(QString, sep);
    QProcess *app = startWithControls(lang);
    QVERIFY(app);
    QCOMPARE(app->state(), QProcess::Running);
    QCOMPARE(windowTitle(m_window), kMainTitle);

    const ToolRun geometry = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), m_window});
    const QSize size = windowSize(ObjectNames::mainWindow);
    QVERIFY2(geometry.out.contains(QStringLiteral("Geometry: %1x%2").arg(size.width()).arg(size.height()).toLatin1()),
             geometry.out.constData());

    const FieldTexts defaults{
        {ObjectNames::originDiameter, QStringLiteral("0") + sep + QStringLiteral("25")},
        {ObjectNames::originLength, QStringLiteral("250")},
        {ObjectNames::perTurn, QStringLiteral("85")},
        {ObjectNames::myDiameter, QStringLiteral("0") + sep + QStringLiteral("22")},
        {ObjectNames::availableLength, QStringLiteral("150")},
        {ObjectNames::backingDiameter, QStringLiteral("0") + sep + QStringLiteral("25")},
        {ObjectNames::capacityLength, QString()},
        {ObjectNames::capacityTurns, QString()},
        {ObjectNames::backingLength, QString()},
        {ObjectNames::backingTurns, QString()},
    };
    for (const auto &[field, text] : defaults)
        AWAIT_COMPARE(fieldText(field), text);
}

void TestE2E::capacityButtonComputes_data()
{
    startsWithDefaults_data();
}

void TestE2E::capacityButtonComputes()
{
    QFETCH(QString, lang);
    QProcess *app = startWithControls(lang);
    QVERIFY(app);

    clickCalculate(m_origin);
    expectCapacityResult();
    // The other panel's button was not pressed: the click is handled
    // whole before the program answers the reads above.
    QCOMPARE(fieldText(ObjectNames::backingLength), QString());
}

void TestE2E::refusedEntryLeavesTheBoxAsItWas_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("clear");     // delete the field's text first
    QTest::addColumn<QString>("typed");  // then type this at the end
    QTest::addColumn<QString>("pasted"); // or paste this with Ctrl+V
    QTest::addColumn<QString>("after");  // the field's text afterwards
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<QString>("capacity"); // the capacity result after "Oblicz"

    const QString untouched = QStringLiteral("323 m");
    const QString none;
    const QString myDiameter = ObjectNames::myDiameter;
    QTest::newRow("letters typed into a diameter box")
        << kPolish << myDiameter << false << "ab" << none << "0,22" << true << untouched;
    QTest::newRow("letters pasted into a diameter box")
        << kPolish << QString(ObjectNames::originDiameter) << false << none << "x7"
        << "0,25" << true << untouched;
    QTest::newRow("paste of a number with a blank") << kPolish << myDiameter << true << none << "0,3 "
                                                    << "" << true << "";
    QTest::newRow("paste adding a second separator") << kPolish << myDiameter << false << none << "0,3"
                                                     << "0,22" << true << untouched;
    QTest::newRow("dot in a comma locale")
        << kPolish << myDiameter << false << "." << none << "0,22" << true << untouched;
    QTest::newRow("comma in a dot locale")
        << kPlain << myDiameter << false << "," << none << "0.22" << true << untouched;
    // (0,25 / 0,251)² × 250 m = 248,01 m
    QTest::newRow("sixth typed character is cut")
        << kPolish << myDiameter << true << "0,2512" << none << "0,251" << false << "248 m";
    // A paste is never cut: what does not fit is refused.
    QTest::newRow("pasted number longer than the box") << kPolish << myDiameter << true << none << "0,2512"
                                                       << "" << true << "";
    const QString originLength = ObjectNames::originLength;
    // Integer fields refuse any character but a digit as the boxes do.
    QTest::newRow("letter typed into a length field")
        << kPolish << originLength << false << "x" << none << "250" << true << untouched;
    QTest::newRow("full stop typed into a length field")
        << kPolish << originLength << false << "." << none << "250" << true << untouched;
    QTest::newRow("comma typed into the per-turn field")
        << kPolish << QString(ObjectNames::perTurn) << false << "," << none << "85" << true << untouched;
    // They refuse a paste that is not digits, or does not fit, whole: no
    // digit of it gets in. They beep instead of showing the balloon.
    QTest::newRow("decimal number pasted into a length field") << kPolish << originLength << false << none << "0,3"
                                                               << "250" << false << untouched;
    QTest::newRow("digits pasted past a length field's four characters")
        << kPolish << originLength << false << none << "12"
        << "250" << false << untouched;
    QTest::newRow("a mebibyte of digits pasted into a length field")
        << kPolish << originLength << false << none << QString(kMebibyte, u'1') << "250" << false << untouched;
    // (0,25 / 0,22)² × 300 m = 387,40 m
    QTest::newRow("number pasted into an emptied length field") << kPolish << originLength << true << none << "300"
                                                                << "300" << false << "387 m";
}

void TestE2E::refusedEntryLeavesTheBoxAsItWas()
{
    QFETCH(QString, lang);
    QFETCH(QString, field);
    QFETCH(bool, clear);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, balloon);
    QFETCH(QString, capacity);

    QProcess *app = startWithControls(lang);
    QVERIFY(app);
    const QRect box = control(field);

    if (!pasted.isEmpty())
        QVERIFY(holdSelection(m_clipboardHolder, QStringLiteral("clipboard"), pasted.toUtf8()));
    if (clear) {
        enterText(box, QString());
    } else {
        click(m_origin + textPoint(box));
        keys({QStringLiteral("End")});
    }
    if (!typed.isEmpty())
        type(typed);
    if (!pasted.isEmpty())
        keys({QStringLiteral("ctrl+v")});

    if (balloon)
        AWAIT_COMPARE(balloons().size(), 1);
    AWAIT_COMPARE(fieldText(field), after);
    if (!after.isEmpty()) {
        // The text is not at its start, so the caret there shows that the
        // program has handled Home, and every key before it.
        keys({QStringLiteral("Home")});
        AWAIT_COMPARE(m_a11y.caretOffset(m_controls.value(field)), 0);
        QCOMPARE(fieldText(field), after);
    }
    if (!balloon)
        QCOMPARE(balloons(), QStringList());

    // Leaving the field and computing: the refused text never got in.
    keys({QStringLiteral("Tab")});
    clickCalculate(m_origin);
    if (capacity.isEmpty()) {
        // Nothing is left in the box: the calculation says so, once.
        const QString message = awaitMessageBox();
        QVERIFY2(!message.isEmpty(), "no message box, or more than one");
        const QString forgot = QStringLiteral("Chyba o czymś zapomniałeś.");
        AWAIT_COMPARE(messageText(message), forgot);
        dismissTheOnlyMessageBox(message, app);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(fieldText(ObjectNames::capacityLength), capacity);
    } else {
        // The result shows that the click was handled, whole.
        AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), capacity);
        QCOMPARE(messageBoxes(), QStringList());
    }
    QCOMPARE(fieldText(field), after);
    QCOMPARE(messageBoxes(), QStringList());
    QCOMPARE(app->state(), QProcess::Running);
}

void TestE2E::badValuesDrawExactlyOneMessage_data()
{
    QTest::addColumn<bool>("computeFirst"); // a good capacity click before
    QTest::addColumn<FieldTexts>("edits");  // texts typed into fields, in order
    QTest::addColumn<FieldTexts>("tidied"); // texts of inputs after leaving them
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<FieldTexts>("results"); // texts of result fields afterwards

    const QString forgot = QStringLiteral("Chyba o czymś zapomniałeś.");
    const QString zero = QStringLiteral("Oj, nie wiem, co Ty tu chesz obliczyć!");
    const QString thick = QStringLiteral("To ma być żyłka wędkarska, a nie linka na pranie!");
    const QString thin = QStringLiteral("Cienko to widzę!\nWędkarz czy pająk?");
    const QString over100km = QStringLiteral("Ponad 100 km żyłki?! Chyba trochę przesadziłeś!\n"
                                             "Takich wartości Ci nie wyświetlę.");
    const QString overTurns = QStringLiteral("Ponad 100000 obrotów?! Zakręcisz się na śmierć!\n"
                                             "W trosce o Twoje zdrowie takich wyników Ci nie wyświetlę.");
    const QString enough = QStringLiteral("Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny.");
    const QString cap = ObjectNames::calculateCapacity;
    const QString back = ObjectNames::calculateBacking;
    using namespace ObjectNames;

    QTest::newRow("empty diameter") << false << FieldTexts{{myDiameter, ""}} << FieldTexts{{myDiameter, ""}} << cap
                                    << kWarningTitle << forgot << FieldTexts{{capacityLength, ""}};
    QTest::newRow("00 as diameter is zero") << false << FieldTexts{{myDiameter, "00"}} << FieldTexts{{myDiameter, "0"}}
                                            << cap << kWarningTitle << zero << FieldTexts{{capacityLength, ""}};
    QTest::newRow("000 as length is zero")
        << false << FieldTexts{{originLength, "000"}} << FieldTexts{{originLength, "0"}} << cap << kWarningTitle << zero
        << FieldTexts{{capacityLength, ""}};
    QTest::newRow("diameter 1,5") << false << FieldTexts{{originDiameter, "1,5"}} << FieldTexts{{originDiameter, "1,5"}}
                                  << cap << kWarningTitle << thick << FieldTexts{{capacityLength, ""}};
    QTest::newRow("diameter 0,01") << false << FieldTexts{{myDiameter, "0,01"}} << FieldTexts{{myDiameter, "0,01"}}
                                   << cap << kWarningTitle << thin << FieldTexts{{capacityLength, ""}};
    // (1,49 / 0,011)² × 9999 m ≈ 1,83 × 10⁸ m
    QTest::newRow("over 100 km of line")
        << false << FieldTexts{{originDiameter, "1,49"}, {originLength, "9999"}, {myDiameter, "0,011"}}
        << FieldTexts{{originDiameter, "1,49"}, {originLength, "9999"}, {myDiameter, "0,011"}} << cap << kWarningTitle
        << over100km << FieldTexts{{capacityLength, ""}, {capacityTurns, ""}};
    // 1500 m at 1 cm a turn = 150000 turns
    QTest::newRow("over 100000 turns") << false
                                       << FieldTexts{{originLength, "1500"}, {myDiameter, "0,25"}, {perTurn, "1"}}
                                       << FieldTexts{} << cap << kWarningTitle << overTurns
                                       << FieldTexts{{capacityLength, "1500 m"}, {capacityTurns, ""}};
    QTest::newRow("backing diameter 1,5 leaves the main results")
        << true << FieldTexts{{backingDiameter, "1,5"}} << FieldTexts{{backingDiameter, "1,5"}} << back << kWarningTitle
        << thick << FieldTexts{{capacityLength, "323 m"}, {capacityTurns, "380 obr. korbką"}, {backingLength, ""}};
    QTest::newRow("main diameter 1,5 through the backing button")
        << true << FieldTexts{{myDiameter, "1,5"}} << FieldTexts{} << back << kWarningTitle << thick
        << FieldTexts{{capacityLength, ""}, {backingLength, ""}};
    // Capacity 1500 m, 1499 m of backing: its 149900 turns draw no second
    // warning after the main line's.
    QTest::newRow("turn overflow through the backing button")
        << false << FieldTexts{{originLength, "1500"}, {myDiameter, "0,25"}, {perTurn, "1"}, {availableLength, "1"}}
        << FieldTexts{} << back << kWarningTitle << overTurns
        << FieldTexts{{capacityLength, "1500 m"}, {capacityTurns, ""}, {backingLength, "1499 m"}, {backingTurns, ""}};
    QTest::newRow("enough line for the spool")
        << false << FieldTexts{{availableLength, "323"}} << FieldTexts{} << back << kInfoTitle << enough
        << FieldTexts{{capacityLength, "323 m"}, {backingLength, ""}};
}

void TestE2E::badValuesDrawExactlyOneMessage()
{
    QFETCH(bool, computeFirst);
    QFETCH(FieldTexts, edits);
    QFETCH(FieldTexts, tidied);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(FieldTexts, results);

    QProcess *app = startWithControls();
    QVERIFY(app);

    if (computeFirst) {
        clickCalculate(m_origin);
        AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));
    }
    for (const auto &[field, text] : edits)
        enterText(control(field), text);
    keys({QStringLiteral("Tab")});
    // The focus leaving the last field shows that every key was handled
    // and the fields tidied.
    AWAIT_VERIFY(!m_a11y.hasState(m_controls.value(edits.back().first), AccessibilityBus::State::Focused));
    for (const auto &[field, text] : tidied)
        QCOMPARE(fieldText(field), text);

    click(m_origin + control(button).center());
    const QString box = awaitMessageBox();
    QVERIFY2(!box.isEmpty(), "no message box, or more than one");
    // The box is in the program's tree as soon as it is shown; the X server
    // maps its window a moment later.
    AWAIT_COMPARE(visibleWindows(kMessageBoxPattern).size(), 1);
    QCOMPARE(windowTitle(visibleWindows(kMessageBoxPattern).front()), title);
    AWAIT_COMPARE(messageText(box), message);
    dismissTheOnlyMessageBox(box, app);
    if (QTest::currentTestFailed())
        return;

    for (const auto &[field, text] : results)
        QCOMPARE(fieldText(field), text);
    QCOMPARE(messageBoxes(), QStringList());
}

void TestE2E::letterShowsBalloonAndMovingWindowHidesIt()
{
    QProcess *app = startWithControls();
    QVERIFY(app);
    QVERIFY(balloons().isEmpty());

    click(m_origin + textPoint(control(ObjectNames::myDiameter)));
    keys({QStringLiteral("End"), QStringLiteral("a")});
    AWAIT_COMPARE(balloons().size(), 1);

    // It points at the box it belongs to: its top edge sits at the box's
    // bottom, its tail within the box's width.
    const QPoint at = m_a11y.extents({m_application.service, balloons().front()}).topLeft();
    const QRect boxOnScreen = control(ObjectNames::myDiameter).translated(m_origin);
    QVERIFY2(std::abs(at.y() - boxOnScreen.bottom()) <= 12,
             qPrintable(QStringLiteral("balloon at %1,%2").arg(at.x()).arg(at.y())));
    QVERIFY2(at.x() >= boxOnScreen.left() - 30 && at.x() <= boxOnScreen.right(),
             qPrintable(QStringLiteral("balloon at %1,%2").arg(at.x()).arg(at.y())));
    // The letter itself never reached the box.
    QCOMPARE(fieldText(ObjectNames::myDiameter), QStringLiteral("0,22"));

    // Each refused letter shows the balloon afresh, for its whole time: the
    // one shown for a letter is younger than a clock started before it. The
    // window is moved right after it, and the program handles the move
    // after the letter, as the X server sends them. The balloon goes with
    // the window, before its own time is up: a few runs of the tools since
    // the letter, far less than the balloon's time even on a busy machine.
    // Should a moment of load make a round take that long, the balloon
    // might have gone by its own time, so another round counts.
    QPoint windowAt = m_origin;
    qint64 quickest = std::numeric_limits<qint64>::max();
    for (int round = 0; round < 3 && quickest >= InvalidInputBalloon::kVisibleMs; ++round) {
        QElapsedTimer sinceLetter;
        sinceLetter.start();
        click(windowAt + textPoint(control(ObjectNames::myDiameter)));
        keys({QStringLiteral("End"), QStringLiteral("a")});
        AWAIT_COMPARE(balloons().size(), 1);

        windowAt += QPoint(40, 30);
        const ToolRun moved =
            runTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), m_window, QString::number(windowAt.x()),
                                                QString::number(windowAt.y())});
        QVERIFY(moved.finished && moved.exitCode == 0);
        AWAIT_COMPARE(windowOrigin(m_window), windowAt);
        AWAIT_VERIFY(balloons().isEmpty());
        quickest = std::min(quickest, sinceLetter.elapsed());
    }
    QVERIFY2(quickest < InvalidInputBalloon::kVisibleMs,
             qPrintable(QStringLiteral("the balloon went after %1 ms").arg(quickest)));
}

// Pastes `text` into the emptied diameter box that has the focus and
// waits for the program's answer: the balloon, or a text in the box.
void TestE2E::pasteIntoEmptyBox(const QByteArray &text, PasteAnswer &answer)
{
    QVERIFY(holdSelection(m_clipboardHolder, QStringLiteral("clipboard"), text));
    // A key in the box takes the balloon of the previous paste away.
    enterText(control(ObjectNames::myDiameter), QString());
    AWAIT_VERIFY(balloons().isEmpty());
    AWAIT_COMPARE(fieldText(ObjectNames::myDiameter), QString());

    QElapsedTimer clock;
    clock.start();
    keys({QStringLiteral("ctrl+v")});
    const bool answered =
        await([this] { return !balloons().isEmpty() || !fieldText(ObjectNames::myDiameter).isEmpty(); });
    answer.ms = clock.elapsed();
    answer.boxText = fieldText(ObjectNames::myDiameter);
    answer.balloons = balloons().size();
    QVERIFY2(answered, "the paste has no answer");
}

// A paste is answered as soon as its text has arrived, however long it is:
// a mebibyte number takes no longer to refuse than a mebibyte of letters,
// which every check refuses at its first character. Both times include
// moving the text from the clipboard's owner to the program; reading the
// number whole, as a conversion does, would take many times longer. The
// quickest of a few tries counts, so that a moment of load on the machine
// does not.
void TestE2E::largePasteIsAnsweredAsSoonAsItArrives()
{
    constexpr int kTries = 3;
    constexpr qint64 kAllowedSlowdown = 4;
    QProcess *app = startWithControls();
    QVERIFY(app);

    const QByteArray digits(kMebibyte, '1');
    QList<PasteAnswer> answers;
    qint64 numberMs = std::numeric_limits<qint64>::max();
    qint64 lettersMs = std::numeric_limits<qint64>::max();
    for (int i = 0; i < kTries; ++i) {
        for (const bool isNumber : {false, true}) {
            PasteAnswer answer;
            pasteIntoEmptyBox((isNumber ? "0," : "x") + digits, answer);
            if (QTest::currentTestFailed())
                return;
            qint64 &quickest = isNumber ? numberMs : lettersMs;
            quickest = std::min(quickest, answer.ms);
            answers.append(answer);
        }
    }
    qInfo("a mebibyte answered in %lld ms as a number, in %lld ms as letters", numberMs, lettersMs);
    QVERIFY2(numberMs < kAllowedSlowdown * lettersMs,
             qPrintable(QStringLiteral("%1 ms for the number, %2 ms for the letters").arg(numberMs).arg(lettersMs)));
    // Each was refused whole, with the balloon.
    for (const PasteAnswer &answer : answers) {
        QCOMPARE(answer.boxText, QString());
        QCOMPARE(answer.balloons, 1);
    }
}

void TestE2E::keypadDecimalTypesTheSeparator_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("typed");
    QTest::newRow("comma locale") << kPolish << QStringLiteral("0,3");
    QTest::newRow("dot locale") << kPlain << QStringLiteral("0.3");
}

// The keypad's decimal key types the locale's separator into a diameter
// box, though the keyboard gives it a full stop.
void TestE2E::keypadDecimalTypesTheSeparator()
{
    QFETCH(QString, lang);
    QFETCH(QString, typed);
    QProcess *app = startWithControls(lang);
    QVERIFY(app);

    enterText(control(ObjectNames::myDiameter), QString());
    keys({QStringLiteral("0"), QStringLiteral("KP_Decimal"), QStringLiteral("3")});
    AWAIT_COMPARE(fieldText(ObjectNames::myDiameter), typed);
    QCOMPARE(balloons(), QStringList());

    // (0,25 / 0,3)² × 250 m = 173,61 m
    keys({QStringLiteral("Tab")});
    clickCalculate(m_origin);
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("174 m"));
    QCOMPARE(messageBoxes(), QStringList());
}

void TestE2E::separatorTypedIntoAnIntegerFieldIsRefusedAloud_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("8,5 cm of line a turn") << QString(ObjectNames::perTurn) << QStringLiteral("8,5") << "85";
    QTest::newRow("250.5 m on the spool") << QString(ObjectNames::originLength) << QStringLiteral("250.5") << "2505";
}

// A separator typed into an integer field, which takes whole numbers
// only, appears as the balloon, and a screen reader is told what it says;
// the digits typed around it go in.
void TestE2E::separatorTypedIntoAnIntegerFieldIsRefusedAloud()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QProcess *app = startWithControls();
    QVERIFY(app);

    enterText(control(field), QString());
    AWAIT_COMPARE(fieldText(field), QString());
    const qsizetype before = m_a11y.events().size();
    type(typed);
    AWAIT_COMPARE(fieldText(field), after);
    QCOMPARE(awaitShown(kAlertRole, before), kBalloonHeader);
    QCOMPARE(awaitShown(QStringLiteral("notification"), before), kBalloonHeader + QStringLiteral(". ") + kBalloonText);
    QVERIFY(m_a11y.hasState(m_controls.value(field), AccessibilityBus::State::Focused));
}

// A screen reader meets the result fields as text to read, not to edit,
// and hears each result as it appears, though the focus is elsewhere:
// Orca speaks a notification that appears, while it keeps quiet about a
// text changed away from the focus.
void TestE2E::resultsAreReadOnlyAndAnnounced()
{
    QProcess *app = startWithControls();
    QVERIFY(app);
    for (const QString name : {ObjectNames::capacityLength, ObjectNames::capacityTurns, ObjectNames::backingLength,
                               ObjectNames::backingTurns}) {
        const Accessible field = m_controls.value(name);
        QVERIFY2(m_a11y.hasState(field, AccessibilityBus::State::ReadOnly), qPrintable(name));
        QVERIFY2(!m_a11y.hasState(field, AccessibilityBus::State::Editable), qPrintable(name));
        QVERIFY2(!m_a11y.interfaces(field).contains(QStringLiteral("org.a11y.atspi.EditableText")), qPrintable(name));
        QVERIFY2(m_a11y.interfaces(field).contains(QStringLiteral("org.a11y.atspi.Text")), qPrintable(name));
    }

    const qsizetype before = m_a11y.events().size();
    clickCalculate(m_origin);
    expectCapacityResult();
    QCOMPARE(awaitShown(QStringLiteral("notification"), before),
             QStringLiteral("Wynik: długość żyłki 323 m. Wynik: obroty korbką 380 obr. korbką"));
    // The text is still there to read, where it was.
    QCOMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));
}

// A screen reader that reads a result after its inputs have changed hears
// that it is outdated, until the next click.
void TestE2E::changedInputOutdatesItsResults()
{
    QProcess *app = startWithControls();
    QVERIFY(app);
    const auto descriptions = [this] {
        QStringList found;
        for (const QString name : {ObjectNames::capacityLength, ObjectNames::capacityTurns, ObjectNames::backingLength,
                                   ObjectNames::backingTurns})
            found.append(m_a11y.description(m_controls.value(name)));
        return found;
    };
    const QString outdated = QStringLiteral("nieaktualny");

    click(m_origin + control(ObjectNames::calculateBacking).center());
    AWAIT_COMPARE(fieldText(ObjectNames::backingLength), QStringLiteral("134 m"));
    QCOMPARE(descriptions(), QStringList(4, QString()));

    // The backing's own field outdates the backing alone.
    click(m_origin + textPoint(control(ObjectNames::availableLength)));
    keys({QStringLiteral("End"), QStringLiteral("BackSpace")});
    AWAIT_COMPARE(fieldText(ObjectNames::availableLength), QStringLiteral("15"));
    QCOMPARE(descriptions(), (QStringList{QString(), QString(), outdated, outdated}));

    // The manufacturer's length outdates both panels.
    click(m_origin + textPoint(control(ObjectNames::originLength)));
    keys({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("5")});
    AWAIT_COMPARE(fieldText(ObjectNames::originLength), QStringLiteral("255"));
    QCOMPARE(descriptions(), QStringList(4, outdated));
    // The texts stay as they were.
    QCOMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));
    QCOMPARE(fieldText(ObjectNames::backingLength), QStringLiteral("134 m"));

    // The capacity button brings its own panel's results up to date.
    // (0,25 / 0,22)² × 255 m = 329,29 m
    clickCalculate(m_origin);
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("329 m"));
    QCOMPARE(descriptions(), (QStringList{QString(), QString(), outdated, outdated}));
    click(m_origin + control(ObjectNames::calculateBacking).center());
    AWAIT_COMPARE(fieldText(ObjectNames::backingLength), QStringLiteral("243 m"));
    QCOMPARE(descriptions(), QStringList(4, QString()));
}

void TestE2E::keyboardComesBackAfterAMessageBox_data()
{
    QTest::addColumn<QString>("dismiss");
    QTest::newRow("Return") << QStringLiteral("Return");
    QTest::newRow("Escape") << QStringLiteral("Escape");
}

// With no window manager to hand the keyboard back, a message box closed
// from the keyboard gives it back to the field the message was about: the
// window's keys work again at once, F1 among them.
void TestE2E::keyboardComesBackAfterAMessageBox()
{
    QFETCH(QString, dismiss);
    QProcess *app = startWithControls();
    QVERIFY(app);

    // Return in the emptied length computes, and the warning says it is
    // missing.
    enterText(control(ObjectNames::originLength), QString());
    keys({QStringLiteral("Return")});
    const QString box = awaitMessageBox();
    QVERIFY2(!box.isEmpty(), "no message box, or more than one");
    const Accessible boxWindow{m_application.service, box};
    AWAIT_VERIFY(m_a11y.hasState(boxWindow, AccessibilityBus::State::Active));
    keys({dismiss});
    AWAIT_COMPARE(messageBoxes(), QStringList());

    AWAIT_VERIFY2(m_a11y.hasState(m_mainWindow, AccessibilityBus::State::Active),
                  "the main window does not get the keyboard back");
    AWAIT_VERIFY2(m_a11y.hasState(m_controls.value(ObjectNames::originLength), AccessibilityBus::State::Focused),
                  "the length field does not get the keyboard back");
    keys({QStringLiteral("F1")});
    QVERIFY2(!waitForWindow(QStringLiteral("^Pomoc$")).isEmpty(), "F1 opens no help window");
    QCOMPARE(app->state(), QProcess::Running);
}

// The balloon never takes the focus from the box typed into; it appears
// as an alert, and the screen reader is told what it says.
void TestE2E::balloonIsAnnouncedAsAlert()
{
    QProcess *app = startWithControls();
    QVERIFY(app);

    const qsizetype before = m_a11y.events().size();
    click(m_origin + textPoint(control(ObjectNames::myDiameter)));
    keys({QStringLiteral("End"), QStringLiteral("a")});
    QCOMPARE(awaitShown(kAlertRole, before), kBalloonHeader);
    QCOMPARE(awaitShown(QStringLiteral("notification"), before), kBalloonHeader + QStringLiteral(". ") + kBalloonText);
    QCOMPARE(balloons().size(), 1);
    QVERIFY(m_a11y.hasState(m_controls.value(ObjectNames::myDiameter), AccessibilityBus::State::Focused));
}

QTEST_GUILESS_MAIN(TestE2E)
#include "tst_e2e.moc"
