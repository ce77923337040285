// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard on a desktop: the real program on its own X server with
// openbox managing its windows, driven with xdotool as a person types, and
// read through its accessibility tree (AT-SPI) as a screen reader reads
// it. Return in a field computes, the access keys move the keyboard and
// press buttons, Ctrl+Q ends the program, Escape and Ctrl+W close the help
// window, and a message box keeps the keys while it is up.
//
// Every check waits for what the program shows, for a while, so that a
// loaded machine only makes it slower; only a failing test waits long.

#include "app/windows/objectnames.h"
#include "e2efixture.h"

#include <QKeySequence>

#include <QTest>
#include <algorithm>

using namespace szpulex::app;
using namespace e2e;

namespace {

const QString kHelpPattern = QStringLiteral("^Pomoc$");
const QString kMessageBoxRole = QStringLiteral("alert message");

// An access key for xdotool, from the letter the window table marks in a
// control's text or caption.
QString accessKey(ObjectNames::Name name)
{
    const QStringView marked = markedText(name);
    const qsizetype mark = marked.indexOf(u'&');
    return mark < 0 ? QStringLiteral("<no access key>") : QStringLiteral("alt+") + marked.at(mark + 1).toLower();
}

} // namespace

class TestKeys : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase() { stopDisplay(); }
    void init() { startSession(Bus::None); } // the copies use the accessibility bus's session
    void cleanup() { endTest(); }

    void returnInAFieldComputes();
    void accessKeysMoveTheKeyboardAndPressButtons();
    void helpButtonTellsItsKey();
    void screenReaderMeetsTheWindowItsLinksAndButtons();
    void quitKeyEndsTheProgram_data();
    void quitKeyEndsTheProgram();
    void closeKeysCloseTheHelpWindow_data();
    void closeKeysCloseTheHelpWindow();
    void manualIsReadLineByLine();
    void messageBoxKeepsTheKeys();

private:
    // Starts the program and waits until its window has the keyboard, in
    // the first diameter box.
    QProcess *startWithKeyboard();
    bool awaitState(const Accessible &object, AccessibilityBus::State state);
    Accessible awaitHelpWindow();
    QList<Accessible> messageBoxes();
};

void TestKeys::initTestCase()
{
    useSessionDisplay();
    if (QTest::currentTestFailed())
        return;
    // What a screen reader follows a caret by.
    readTreesOnPrivateBus({QStringLiteral("Object:TextCaretMoved")});
}

QProcess *TestKeys::startWithKeyboard()
{
    QProcess *app = startWithControls();
    // The window manager gives the new window the keyboard.
    if (app && !awaitState(m_controls.value(ObjectNames::originDiameter), AccessibilityBus::State::Focused)) {
        qWarning("the first diameter box never has the keyboard");
        return nullptr;
    }
    return app;
}

bool TestKeys::awaitState(const Accessible &object, AccessibilityBus::State state)
{
    return await([&] { return m_a11y.hasState(object, state); });
}

// The help window, once it shows.
Accessible TestKeys::awaitHelpWindow()
{
    return m_a11y.shownWindow(m_application, QStringLiteral("Pomoc"));
}

QList<Accessible> TestKeys::messageBoxes()
{
    QList<Accessible> boxes;
    for (const Accessible &window : m_a11y.children(m_application)) {
        if (m_a11y.role(window) == kMessageBoxRole && m_a11y.hasState(window, AccessibilityBus::State::Showing))
            boxes.append(window);
    }
    return boxes;
}

// ---------------------------------------------------------------- tests

void TestKeys::returnInAFieldComputes()
{
    QProcess *app = startWithKeyboard();
    QVERIFY(app);

    keys({QStringLiteral("Return")});
    // (0,25 / 0,22)² × 250 m = 322,83 m; / 85 cm = 379,80 turns.
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));
    AWAIT_COMPARE(fieldText(ObjectNames::capacityTurns), QStringLiteral("380 obr. korbką"));
    // Only its panel computed, and the keyboard stayed in the box.
    QCOMPARE(fieldText(ObjectNames::backingLength), QString());
    QVERIFY(m_a11y.hasState(m_controls.value(ObjectNames::originDiameter), AccessibilityBus::State::Focused));
    QCOMPARE(fieldText(ObjectNames::originDiameter), QStringLiteral("0,25"));
    QCOMPARE(app->state(), QProcess::Running);
}

void TestKeys::accessKeysMoveTheKeyboardAndPressButtons()
{
    QProcess *app = startWithKeyboard();
    QVERIFY(app);

    // A caption's key takes the keyboard to its field.
    keys({accessKey(ObjectNames::availableLength)});
    QVERIFY(awaitState(m_controls.value(ObjectNames::availableLength), AccessibilityBus::State::Focused));
    QVERIFY(!m_a11y.hasState(m_controls.value(ObjectNames::originDiameter), AccessibilityBus::State::Focused));

    // A button's key presses it.
    keys({accessKey(ObjectNames::calculateBacking)});
    AWAIT_COMPARE(fieldText(ObjectNames::backingLength), QStringLiteral("134 m"));
    QCOMPARE(fieldText(ObjectNames::backingTurns), QStringLiteral("158 obr. korbką"));
    QCOMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));

    // Return in a field of the backing panel computes the backing again,
    // now for less line at hand: (322,83 - 100) m × (0,22 / 0,25)² = 172,56 m.
    keys({QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("1"),
          QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("Return")});
    AWAIT_COMPARE(fieldText(ObjectNames::backingLength), QStringLiteral("173 m"));
    QVERIFY(m_a11y.hasState(m_controls.value(ObjectNames::availableLength), AccessibilityBus::State::Focused));
    QCOMPARE(app->state(), QProcess::Running);
}

// The help button shows a glyph, not a letter: a screen reader tells its
// key, which opens the help.
void TestKeys::helpButtonTellsItsKey()
{
    QProcess *app = startWithKeyboard();
    QVERIFY(app);
    const QString key = QKeySequence::mnemonic(markedText(ObjectNames::helpButton).toString()).toString();
    QCOMPARE(key, QStringLiteral("Alt+P"));
    QCOMPARE(m_a11y.keyBinding(m_controls.value(ObjectNames::helpButton)), key);
    QCOMPARE(m_a11y.name(m_controls.value(ObjectNames::helpButton)), QStringLiteral("Pomoc"));

    keys({accessKey(ObjectNames::helpButton)});
    QVERIFY2(!waitForWindow(kHelpPattern).isEmpty(), "the help window does not open");
    QCOMPARE(app->state(), QProcess::Running);
}

// The window is a frame, the links that Return and Space open are links,
// and the two "Oblicz" buttons are named after their panels.
void TestKeys::screenReaderMeetsTheWindowItsLinksAndButtons()
{
    QProcess *app = startWithKeyboard();
    QVERIFY(app);
    QCOMPARE(m_a11y.role(m_mainWindow), QStringLiteral("frame"));
    QCOMPARE(m_a11y.name(m_mainWindow), kMainTitle);
    namespace N = ObjectNames;
    for (const auto &[link, name] :
         {std::pair{N::authorLink, QStringLiteral("Nodar")}, std::pair{N::portalLink, QStringLiteral("Wobland")}}) {
        QCOMPARE(m_a11y.role(m_controls.value(link)), QStringLiteral("link"));
        QCOMPARE(m_a11y.name(m_controls.value(link)), name);
    }
    QCOMPARE(m_a11y.name(m_controls.value(N::calculateCapacity)), QStringLiteral("Oblicz – Twoja żyłka"));
    QCOMPARE(m_a11y.name(m_controls.value(N::calculateBacking)), QStringLiteral("Oblicz – Podkład (opcjonalnie)"));
    // The access keys they tell are those of their texts, which stay "Oblicz".
    for (const ObjectNames::Name button : {N::calculateCapacity, N::calculateBacking}) {
        const QString key = QKeySequence::mnemonic(markedText(button).toString()).toString();
        QCOMPARE(m_a11y.keyBinding(m_controls.value(button)), key);
    }

    // The help window is a frame too.
    keys({QStringLiteral("F1")});
    const Accessible help = awaitHelpWindow();
    QVERIFY2(!help.isNull(), "the help window does not open");
    QCOMPARE(m_a11y.role(help), QStringLiteral("frame"));
    QCOMPARE(app->state(), QProcess::Running);
}

void TestKeys::quitKeyEndsTheProgram_data()
{
    QTest::addColumn<bool>("fromHelp");
    QTest::newRow("main window") << false;
    QTest::newRow("help window") << true;
}

void TestKeys::quitKeyEndsTheProgram()
{
    QFETCH(bool, fromHelp);
    QProcess *app = startWithKeyboard();
    QVERIFY(app);
    if (fromHelp) {
        keys({QStringLiteral("F1")});
        const Accessible help = awaitHelpWindow();
        QVERIFY2(!help.isNull(), "the help window does not open");
        QVERIFY2(awaitState(help, AccessibilityBus::State::Active), "the help window never has the keyboard");
    }

    keys({QStringLiteral("ctrl+q")});
    QVERIFY2(app->waitForFinished(kPatienceMs), "the program runs on");
    QCOMPARE(app->exitStatus(), QProcess::NormalExit);
    QCOMPARE(app->exitCode(), 0);
    // The X server may read the ended program's last requests after ours.
    AWAIT_COMPARE(visibleWindows(QStringLiteral("^(Szpulex|Pomoc)")), QStringList());
}

void TestKeys::closeKeysCloseTheHelpWindow_data()
{
    QTest::addColumn<QString>("key");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("Ctrl+W") << QStringLiteral("ctrl+w");
}

void TestKeys::closeKeysCloseTheHelpWindow()
{
    QFETCH(QString, key);
    QProcess *app = startWithKeyboard();
    QVERIFY(app);
    keys({QStringLiteral("F1")});
    const Accessible help = awaitHelpWindow();
    QVERIFY2(!help.isNull(), "the help window does not open");
    QVERIFY2(awaitState(help, AccessibilityBus::State::Active), "the help window never has the keyboard");

    keys({key});
    AWAIT_COMPARE(visibleWindows(kHelpPattern), QStringList());
    // The main window gets the keyboard back and goes on working.
    QVERIFY2(awaitState(m_mainWindow, AccessibilityBus::State::Active), "the main window never has the keyboard");
    QCOMPARE(mainWindows().size(), 1);
    keys({QStringLiteral("Return")});
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("323 m"));
    QCOMPARE(app->state(), QProcess::Running);
}

// The manual has a caret that the arrow and page keys move; a screen
// reader hears of each move and reads the line the caret is on.
void TestKeys::manualIsReadLineByLine()
{
    QProcess *app = startWithKeyboard();
    QVERIFY(app);
    keys({QStringLiteral("F1")});
    const Accessible help = awaitHelpWindow();
    QVERIFY2(!help.isNull(), "the help window does not open");
    QList<Accessible> parts = m_a11y.children(help);
    const auto found = std::find_if(parts.cbegin(), parts.cend(),
                                    [this](const Accessible &part) { return m_a11y.role(part) == u"text"; });
    QVERIFY2(found != parts.cend(), "no text in the help window");
    const Accessible manual = *found;
    QVERIFY2(awaitState(manual, AccessibilityBus::State::Focused), "the manual never has the keyboard");
    QVERIFY(m_a11y.hasState(manual, AccessibilityBus::State::ReadOnly));
    QCOMPARE(m_a11y.caretOffset(manual), 0);
    const QString text = m_a11y.text(manual);
    const AccessibilityBus::Line first = m_a11y.lineAt(manual, 0);
    QVERIFY2(text.startsWith(first.text) && first.text.size() > 20, qPrintable(first.text));

    // Each move of the caret is news to the screen reader, which reads
    // the line it comes to.
    const auto moveTo = [&](const QString &key) {
        const int from = m_a11y.caretOffset(manual);
        const qsizetype before = m_a11y.events().size();
        keys({key});
        // The event may be read after the answer to a question asked later.
        const auto told = [&](int to) {
            const QList<Event> &events = m_a11y.events();
            return std::any_of(events.cbegin() + before, events.cend(), [&](const Event &event) {
                return event.source == manual && event.member == u"TextCaretMoved" && event.detail1 == to;
            });
        };
        int to = from;
        const bool moved = await([&] { return (to = m_a11y.caretOffset(manual)) != from && told(to); });
        return std::pair{to, moved};
    };
    // The line a caret at the start of a line is on starts there and is
    // the text that follows.
    const auto atLineStart = [&](int offset) {
        const AccessibilityBus::Line line = m_a11y.lineAt(manual, offset);
        return line.start == offset && !line.text.isEmpty() && text.mid(offset).startsWith(line.text);
    };
    const auto [second, toldSecond] = moveTo(QStringLiteral("Down"));
    QVERIFY2(second >= first.text.size() && second <= first.text.size() + 1, qPrintable(QString::number(second)));
    QVERIFY2(toldSecond, "no caret event after Down");
    QVERIFY(atLineStart(second));
    const auto [paged, toldPaged] = moveTo(QStringLiteral("Next"));
    QVERIFY2(paged > second, qPrintable(QString::number(paged)));
    QVERIFY2(toldPaged, "no caret event after Page Down");
    QVERIFY(atLineStart(paged));
    // The caret reads; it changes nothing.
    QCOMPARE(m_a11y.text(manual), text);
    QCOMPARE(app->state(), QProcess::Running);
}

// A message box is up: the quit, close and access keys reach nothing
// behind it, Escape closes it alone, and the program goes on.
void TestKeys::messageBoxKeepsTheKeys()
{
    QProcess *app = startWithKeyboard();
    QVERIFY(app);
    keys({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
          QStringLiteral("BackSpace"), QStringLiteral("Return")});
    AWAIT_COMPARE(messageBoxes().size(), 1);
    const Accessible box = messageBoxes().front();
    QVERIFY2(awaitState(box, AccessibilityBus::State::Active), "the message box never has the keyboard");

    keys({QStringLiteral("ctrl+q"), QStringLiteral("ctrl+w"), accessKey(ObjectNames::calculateCapacity),
          accessKey(ObjectNames::availableLength), QStringLiteral("Escape")});
    AWAIT_COMPARE(messageBoxes().size(), 0);

    // Still running, with the keyboard in the emptied box: a diameter
    // typed there and Return compute. (0,3 / 0,22)² × 250 m = 464,88 m
    keys({QStringLiteral("0"), QStringLiteral("comma"), QStringLiteral("3"), QStringLiteral("Return")});
    AWAIT_COMPARE(fieldText(ObjectNames::capacityLength), QStringLiteral("465 m"));
    QCOMPARE(fieldText(ObjectNames::originDiameter), QStringLiteral("0,3"));
    QCOMPARE(messageBoxes().size(), 0);
    QCOMPARE(app->state(), QProcess::Running);
}

QTEST_GUILESS_MAIN(TestKeys)
#include "tst_keys.moc"
