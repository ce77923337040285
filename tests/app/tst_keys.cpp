// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The keyboard as on the desktop's own calculators: Return in a field
// computes that field's panel, Ctrl+Q ends the program, Escape and Ctrl+W
// close the help window, F1 opens it, and every caption of a field and
// every button has an access key (Alt with a letter). A message box that
// is up keeps every key to itself.

#include "windowfixture.h"

#include "app/entry/diameterbox.h"
#include "app/entry/invalidinputballoon.h"
#include "app/look/fonts.h"
#include "app/windows/helpwindow.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

const QStringList kNoResults(4, QString());
const QStringList kCapacity{u"323 m"_s, u"380 obr. korbką"_s, {}, {}};
const QStringList kBacking{u"323 m"_s, u"380 obr. korbką"_s, u"134 m"_s, u"158 obr. korbką"_s};
const QString kZero = u"Oj, nie wiem, co Ty tu chesz obliczyć!"_s;

const QKeyCombination kReturn(Qt::Key_Return);
const QKeyCombination kKeypadEnter(Qt::KeypadModifier, Qt::Key_Enter);
// The desktops' key to quit (QKeySequence::Quit), on Windows too, which
// has none of its own.
const QKeyCombination kQuit(Qt::ControlModifier, Qt::Key_Q);

// A control's access key as the window table marks it: Alt with the
// letter after the "&" of its text, or of an integer field's caption.
QKeyCombination accessKey(ObjectNames::Name name)
{
    const QKeySequence key = QKeySequence::mnemonic(markedText(name).toString());
    return key.isEmpty() ? QKeyCombination() : key[0];
}

// The first key of a standard shortcut on this platform.
QKeyCombination standardKey(QKeySequence::StandardKey which)
{
    const QList<QKeySequence> bindings = QKeySequence::keyBindings(which);
    return bindings.isEmpty() ? QKeyCombination() : bindings.front()[0];
}

QString keyName(QKeyCombination key)
{
    return QKeySequence(key).toString();
}

// The widget that carries a control's access key: a caption label for an
// integer field, else the control itself.
QString carrierOf(ObjectNames::Name name)
{
    return WindowTable::control(name).caption.isEmpty() ? QString(name) : captionOf(name);
}

// The two fields of the panels, by the button that computes them.
const QList<ObjectNames::Name> kCapacityFields{ObjectNames::originDiameter, ObjectNames::originLength,
                                               ObjectNames::perTurn, ObjectNames::myDiameter};
const QList<ObjectNames::Name> kBackingFields{ObjectNames::availableLength, ObjectNames::backingDiameter};

// The controls that carry an access key, by the window table.
QList<ObjectNames::Name> markedControls()
{
    QList<ObjectNames::Name> marked;
    for (const WindowTable::Control &control : WindowTable::kControls) {
        if (!QKeySequence::mnemonic(markedText(control.name).toString()).isEmpty())
            marked.append(control.name);
    }
    return marked;
}

// Whether `marked` has a line at least `length` pixels long, in one row,
// of pixels much darker than in `plain`: ink that `plain` does not have.
bool hasNewLine(const QImage &marked, const QImage &plain, int length)
{
    constexpr int kDarker = 60;
    for (int y = 0; y < std::min(marked.height(), plain.height()); ++y) {
        int run = 0;
        for (int x = 0; x < std::min(marked.width(), plain.width()); ++x) {
            run = qGray(marked.pixel(x, y)) + kDarker < qGray(plain.pixel(x, y)) ? run + 1 : 0;
            if (run >= length)
                return true;
        }
    }
    return false;
}

QString textOf(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    return {};
}

void setTextOf(QWidget *widget, const QString &text)
{
    if (auto *label = qobject_cast<QLabel *>(widget))
        label->setText(text);
    else if (auto *button = qobject_cast<QAbstractButton *>(widget))
        button->setText(text);
}

} // namespace

class TestKeys : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void returnInAFieldComputesItsPanel_data();
    void returnInAFieldComputesItsPanel();
    void calculationReadsTheTidiedField_data();
    void calculationReadsTheTidiedField();
    void heldReturnComputesOnce();

    void quitKeyClosesTheProgram_data();
    void quitKeyClosesTheProgram();
    void closeKeysCloseTheHelpWindow_data();
    void closeKeysCloseTheHelpWindow();
    void closeKeysLeaveTheMainWindow();
    void f1OpensHelp();
    void messageBoxKeepsTheKeys_data();
    void messageBoxKeepsTheKeys();
    void keyboardComesBackAfterTheBox_data();
    void keyboardComesBackAfterTheBox();

    void accessKeys_data();
    void accessKeys();
    void accessKeysAreUniqueLetters();
    void accessKeysAreUnderlined_data();
    void accessKeysAreUnderlined();
    void buttonsTellTheirKeys_data();
    void buttonsTellTheirKeys();
};

void TestKeys::initTestCase()
{
    Fonts::loadEmbeddedFonts();
}

void TestKeys::cleanup()
{
    // A failed test must not leave a window behind for the next one.
    qDeleteAll(helpWindows());
}

// ---------------------------------------------------------------- Return in a field

void TestKeys::returnInAFieldComputesItsPanel_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QStringList>("results");

    const auto rows = [](const QList<ObjectNames::Name> &fields, const QStringList &results) {
        for (const ObjectNames::Name field : fields) {
            for (const QKeyCombination key : {kReturn, kKeypadEnter})
                QTest::addRow("%s: %s", field.data(), qPrintable(keyName(key))) << QString(field) << key << results;
        }
    };
    rows(kCapacityFields, kCapacity);
    rows(kBackingFields, kBacking);
}

void TestKeys::returnInAFieldComputesItsPanel()
{
    QFETCH(QString, field);
    QFETCH(QKeyCombination, key);
    QFETCH(QStringList, results);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    input->setFocus(Qt::TabFocusReason);
    const QString before = fieldText(input);

    press(window.window(), {key});
    QCOMPARE(window.resultTexts(), results);
    QVERIFY(window.messages().isEmpty());
    // The keyboard stays in the field, which keeps its text.
    QCOMPARE(QApplication::focusWidget(), input);
    QCOMPARE(fieldText(input), before);
    // The diameter boxes let the key through their filter: no balloon,
    // and no item added to the list.
    QVERIFY(!balloonShows(window));
    if (const auto *box = qobject_cast<const DiameterBox *>(input))
        QCOMPARE(box->count(), 11);
}

// Return in a field, or the access key of its panel's button, tidies the
// field as leaving it would before the calculation reads it: "00" is zero
// only once it reads "0".
void TestKeys::calculationReadsTheTidiedField_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("tidied");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("message"); // none: no message

    struct Row
    {
        ObjectNames::Name field;
        QString typed;
        QString tidied;
        QStringList results;
        QString message;
    };
    const QList<Row> rows{
        {ObjectNames::myDiameter, u"00"_s, u"0"_s, kNoResults, kZero},
        {ObjectNames::originDiameter, u"00,25"_s, u"0,25"_s, kCapacity, {}},
        {ObjectNames::originLength, u"000"_s, u"0"_s, kNoResults, kZero},
        {ObjectNames::perTurn, u"085"_s, u"85"_s, kCapacity, {}},
        {ObjectNames::availableLength, u"00"_s, u"0"_s, kNoResults, kZero},
        {ObjectNames::availableLength, u"0150"_s, u"150"_s, kBacking, {}},
        {ObjectNames::backingDiameter, u",25"_s, u"0,25"_s, kBacking, {}},
        {ObjectNames::backingDiameter, u"0,"_s, u"0"_s, kNoResults, kZero},
    };
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const Row &row : rows) {
            const ObjectNames::Name button =
                kBackingFields.contains(row.field) ? ObjectNames::calculateBacking : ObjectNames::calculateCapacity;
            for (const QKeyCombination key : {kReturn, accessKey(button)}) {
                const QByteArray name = QByteArray(row.field.data()) + " " + inLocale(row.typed, ds).toUtf8() + ", "
                                        + keyName(key).toLatin1();
                newRow(name.constData()) << QString(row.field) << inLocale(row.typed, ds) << key
                                         << inLocale(row.tidied, ds) << row.results << row.message;
            }
        }
    });
}

void TestKeys::calculationReadsTheTidiedField()
{
    QFETCH(QChar, ds);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, tidied);
    QFETCH(QStringList, results);
    QFETCH(QString, message);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    retype(window, input, typed);
    QCOMPARE(fieldText(input), typed);

    press(window.window(), {key});
    // A button pressed with its access key shows that it is pressed for a
    // moment first.
    AWAIT_COMPARE(window.resultTexts(), results);
    if (message.isEmpty()) {
        QVERIFY(window.messages().isEmpty());
    } else {
        AWAIT_COMPARE(window.messages().size(), 1);
        QCOMPARE(window.messages().front().text, message);
    }
    QCOMPARE(fieldText(input), tidied);
    QCOMPARE(QApplication::focusWidget(), input);
}

// Held down, Return computes once, as it presses a button once.
void TestKeys::heldReturnComputesOnce()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, length, window, ObjectNames::originLength);
    retype(window, length, QString());

    press(window.window(), {kReturn});
    QCOMPARE(window.messages().size(), 1);
    for (int i = 0; i < 3; ++i) {
        QKeyEvent repeated(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s, true);
        QApplication::sendEvent(length, &repeated);
    }
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
    QApplication::sendEvent(length, &release);
    QCOMPARE(window.messages().size(), 1);

    press(window.window(), {kReturn});
    QCOMPARE(window.messages().size(), 2);
}

// ---------------------------------------------------------------- window keys

void TestKeys::quitKeyClosesTheProgram_data()
{
    QTest::addColumn<bool>("fromHelp");
    QTest::newRow("main window") << false;
    QTest::newRow("help window") << true;
}

void TestKeys::quitKeyClosesTheProgram()
{
    QFETCH(bool, fromHelp);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QWindow *target = window.window();
    QPointer<HelpWindow> help;
    if (fromHelp) {
        help = window.openHelp();
        QVERIFY(help);
        target = help->windowHandle();
    }

    press(target, {kQuit});
    // Closing the main window ends the program, whose help window goes
    // with it.
    AWAIT_VERIFY(!window.form().isVisible());
    QVERIFY(window.form().testAttribute(Qt::WA_QuitOnClose));
    QVERIFY(!help || !help->testAttribute(Qt::WA_QuitOnClose));
}

void TestKeys::closeKeysCloseTheHelpWindow_data()
{
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("focused");

    QList<QKeyCombination> keys{QKeyCombination(Qt::Key_Escape)};
    for (const QKeySequence &close : QKeySequence::keyBindings(QKeySequence::Close))
        keys.append(close[0]);
    QVERIFY(keys.contains(QKeyCombination(Qt::ControlModifier, Qt::Key_W)));
    for (const QKeyCombination key : keys) {
        for (const ObjectNames::Name focused : {ObjectNames::manual, ObjectNames::closeHelp})
            QTest::addRow("%s in %s", qPrintable(keyName(key)), focused.data()) << key << QString(focused);
    }
}

void TestKeys::closeKeysCloseTheHelpWindow()
{
    QFETCH(QKeyCombination, key);
    QFETCH(QString, focused);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QPointer<HelpWindow> help = window.openHelp();
    QVERIFY(help);
    auto *control = help->findChild<QWidget *>(focused);
    QVERIFY(control);
    control->setFocus(Qt::TabFocusReason);

    press(help->windowHandle(), {key});
    AWAIT_VERIFY(!help);
    QVERIFY(!window.form().helpWindow());
    QVERIFY(window.form().isVisible());
}

// The main window stays open: only the quit key ends the program.
void TestKeys::closeKeysLeaveTheMainWindow()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, button, window, ObjectNames::calculateCapacity);
    button->setFocus(Qt::TabFocusReason);

    press(window.window(), {Qt::Key_Escape});
    for (const QKeySequence &close : QKeySequence::keyBindings(QKeySequence::Close))
        press(window.window(), {close[0]});
    // Typed after them, a key that does something shows that they have
    // been handled.
    press(window.window(), {Qt::Key_Space});
    QCOMPARE(window.resultTexts(), kCapacity);
    QVERIFY(window.form().isVisible());
    QVERIFY(!window.form().helpWindow());
}

void TestKeys::f1OpensHelp()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QCOMPARE(standardKey(QKeySequence::HelpContents), QKeyCombination(Qt::Key_F1));

    press(window.window(), {Qt::Key_F1});
    AWAIT_VERIFY(window.form().helpWindow());
    AWAIT_VERIFY(window.form().helpWindow()->isVisible());
}

void TestKeys::messageBoxKeepsTheKeys_data()
{
    QTest::addColumn<QKeyCombination>("dismiss");
    QTest::newRow("Escape") << QKeyCombination(Qt::Key_Escape);
    QTest::newRow("Return") << kReturn;
}

// With the help window open behind it, a message box takes the window keys
// and the access keys for nothing, and its own keys close it alone.
void TestKeys::messageBoxKeepsTheKeys()
{
    QFETCH(QKeyCombination, dismiss);

    // The real message boxes, counted.
    MainWindowFixture window(u',', MainWindowFixture::Boxes::Shown);
    MainWindow &form = window.form();
    QVERIFY(window.show());
    QPointer<HelpWindow> help = window.openHelp();
    QVERIFY(help);
    // The keyboard back in the main window, the help window behind it.
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, length, window, ObjectNames::originLength);
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateCapacity);
    FIND_CHILD(QToolButton, helpButton, window, ObjectNames::helpButton);
    length->clear();

    // The box lives only while the window waits for it: everything is
    // checked while it shows.
    QStringList leaks;
    bool seen = false;
    QTimer watcher;
    watchForMessageBox(watcher, [&](QMessageBox *box) {
        seen = true;
        box->activateWindow();
        if (!awaitActive(box))
            leaks.append(u"the box never had the keyboard"_s);
        QWidget *focusBehind = form.focusWidget();
        const QList<QKeyCombination> behind{kQuit,
                                            standardKey(QKeySequence::Close),
                                            QKeyCombination(Qt::Key_F1),
                                            accessKey(ObjectNames::calculateCapacity),
                                            accessKey(ObjectNames::helpButton),
                                            accessKey(ObjectNames::originDiameterCaption)};
        for (const QKeyCombination key : behind) {
            press(box->windowHandle(), {key});
            if (!form.isVisible())
                leaks.append(keyName(key) + u" closed the main window"_s);
            if (!help)
                leaks.append(keyName(key) + u" closed the help window"_s);
            if (calculate->isDown() || helpButton->isDown())
                leaks.append(keyName(key) + u" pressed a button"_s);
            if (form.focusWidget() != focusBehind)
                leaks.append(keyName(key) + u" moved the focus"_s);
            if (!box->isVisible())
                leaks.append(keyName(key) + u" closed the box"_s);
        }
        press(box->windowHandle(), {dismiss});
        if (box->isVisible()) {
            leaks.append(keyName(dismiss) + u" left the box open"_s);
            box->reject();
        }
    });

    QTest::mouseClick(calculate, Qt::LeftButton);

    QVERIFY2(seen, "no message box");
    QVERIFY2(leaks.isEmpty(), qPrintable(leaks.join(u"; "_s)));
    QCOMPARE(window.messages().size(), 1);
    QVERIFY(form.isVisible());
    QVERIFY(help);
    QVERIFY(help->isVisible());
}

void TestKeys::keyboardComesBackAfterTheBox_data()
{
    messageBoxKeepsTheKeys_data();
}

// The window a message box was over has the keyboard again once the box
// is dismissed, in the field whose Return opened it: the window's keys
// work at once.
void TestKeys::keyboardComesBackAfterTheBox()
{
    QFETCH(QKeyCombination, dismiss);

    MainWindowFixture window(u',', MainWindowFixture::Boxes::Shown);
    QVERIFY(window.show());
    MainWindow &form = window.form();
    FIND_CHILD(QLineEdit, length, window, ObjectNames::originLength);
    length->setFocus(Qt::MouseFocusReason);
    length->clear();

    bool seen = false;
    QTimer watcher;
    watchForMessageBox(watcher, [&](QMessageBox *box) {
        seen = true;
        box->activateWindow();
        if (awaitActive(box))
            press(box->windowHandle(), {dismiss});
        if (box->isVisible())
            box->reject();
    });
    press(form.windowHandle(), {kReturn});
    QVERIFY2(seen, "no message box");

    AWAIT_VERIFY(form.isActiveWindow());
    QCOMPARE(QApplication::focusWidget(), length);
    press(form.windowHandle(), {Qt::Key_F1});
    AWAIT_VERIFY(form.helpWindow());
}

// ---------------------------------------------------------------- access keys

void TestKeys::accessKeys_data()
{
    QTest::addColumn<QString>("carrier"); // the caption or button with the mark
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QString>("focused");     // the control the key moves the focus to, if any
    QTest::addColumn<QStringList>("results"); // what the window shows afterwards

    for (const ObjectNames::Name name : markedControls()) {
        const QKeyCombination key = accessKey(name);
        QString focused;
        QStringList results = kNoResults;
        if (name == ObjectNames::calculateCapacity)
            results = kCapacity;
        else if (name == ObjectNames::calculateBacking)
            results = kBacking;
        else if (name == ObjectNames::originDiameterCaption)
            focused = ObjectNames::originDiameter;
        else if (name == ObjectNames::myDiameterCaption)
            focused = ObjectNames::myDiameter;
        else if (name == ObjectNames::backingDiameterCaption)
            focused = ObjectNames::backingDiameter;
        else if (kCapacityFields.contains(name) || kBackingFields.contains(name))
            focused = name;
        QTest::addRow("%s: %s", name.data(), qPrintable(keyName(key))) << carrierOf(name) << key << focused << results;
    }
}

// Each access key moves the focus to its caption's field, or presses its
// button; the help window's opens and closes the help.
void TestKeys::accessKeys()
{
    QFETCH(QString, carrier);
    QFETCH(QKeyCombination, key);
    QFETCH(QString, focused);
    QFETCH(QStringList, results);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    // Away from every field, so that a moved focus shows.
    FIND_CHILD(QWidget, start, window, ObjectNames::helpButton);
    start->setFocus(Qt::TabFocusReason);

    if (carrier == ObjectNames::closeHelp) {
        QPointer<HelpWindow> help = window.openHelp();
        QVERIFY(help);
        press(help->windowHandle(), {key});
        AWAIT_VERIFY(!help);
        QVERIFY(window.form().isVisible());
        return;
    }
    press(window.window(), {key});
    if (carrier == ObjectNames::helpButton) {
        AWAIT_VERIFY(window.form().helpWindow());
        AWAIT_VERIFY(window.form().helpWindow()->isVisible());
    } else if (!focused.isEmpty()) {
        FIND_CHILD(QWidget, target, window, focused);
        AWAIT_COMPARE(QApplication::focusWidget(), target);
    } else {
        AWAIT_COMPARE(window.resultTexts(), results);
        QCOMPARE(QApplication::focusWidget(), start);
    }
    QCOMPARE(window.resultTexts(), results);
    QVERIFY(window.messages().isEmpty());
}

// In each window every caption of a field and every button has an access
// key of its own: Alt with a letter that needs no Shift or AltGr on a
// Polish keyboard.
void TestKeys::accessKeysAreUniqueLetters()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QPointer<HelpWindow> help = window.openHelp();
    QVERIFY(help);

    for (const QWidget *form : {static_cast<QWidget *>(&window.form()), static_cast<QWidget *>(help.data())}) {
        QSet<int> keys;
        int carriers = 0;
        for (const QWidget *widget : form->findChildren<QWidget *>()) {
            const auto *label = qobject_cast<const QLabel *>(widget);
            if (!qobject_cast<const QAbstractButton *>(widget) && !(label && label->buddy()))
                continue;
            ++carriers;
            const QString what = widget->objectName() + u" \""_s + textOf(widget) + u'"';
            const QKeySequence mnemonic = QKeySequence::mnemonic(textOf(widget));
            QVERIFY2(mnemonic.count() == 1, qPrintable(what + u" has no access key"_s));
            const QKeyCombination key = mnemonic[0];
            QVERIFY2(key.keyboardModifiers() == Qt::AltModifier && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z,
                     qPrintable(what + u": "_s + keyName(key)));
            QVERIFY2(!keys.contains(key.toCombined()), qPrintable(what + u" repeats "_s + keyName(key)));
            keys.insert(key.toCombined());
        }
        // Six captions, three buttons; the help window's one button.
        QCOMPARE(carriers, form == help ? 1 : 9);
    }
}

void TestKeys::accessKeysAreUnderlined_data()
{
    QTest::addColumn<QString>("carrier");
    for (const ObjectNames::Name name : markedControls()) {
        // The help button shows its glyph alone.
        if (name != ObjectNames::helpButton && name != ObjectNames::closeHelp)
            QTest::newRow(name.data()) << carrierOf(name);
    }
}

// The style underlines the letter instead of showing the "&": the text
// takes the room it takes without its mark, and drawn with it, it has a
// line under a letter that it does not have without it.
void TestKeys::accessKeysAreUnderlined()
{
    QFETCH(QString, carrier);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, control, window, carrier);
    const QString marked = textOf(control);
    QVERIFY(marked.contains(u'&'));
    const QImage underlined = control->grab().toImage();
    const QSize markedSize = control->sizeHint();

    setTextOf(control, withoutMark(marked));
    const QImage plain = control->grab().toImage();
    const QSize plainSize = control->sizeHint();
    setTextOf(control, marked);

    QCOMPARE(markedSize, plainSize);
    // As long as a narrow letter is wide, at the least.
    QVERIFY2(hasNewLine(underlined, plain, 3), "no underline");
}

void TestKeys::buttonsTellTheirKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("accessibleName");
    // The two "Oblicz" are told apart by their panels.
    QTest::newRow("BtnCalcCap") << QString(ObjectNames::calculateCapacity) << u"Oblicz – Twoja żyłka"_s;
    QTest::newRow("BtnCalcBack") << QString(ObjectNames::calculateBacking) << u"Oblicz – Podkład (opcjonalnie)"_s;
    QTest::newRow("SbnHelpFiles") << QString(ObjectNames::helpButton)
                                  << withoutMark(markedText(ObjectNames::helpButton));
}

// A screen reader learns each button's name and its access key as its key
// binding, the help button's too, which shows no letter to underline; the
// buttons show the text they always did.
void TestKeys::buttonsTellTheirKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, accessibleName);

    MainWindowFixture window(u',');
    FIND_CHILD(QAbstractButton, button, window, name);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface);
    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    const QByteArray latin1 = name.toLatin1();
    const ObjectNames::Name control(latin1.constData());
    const QKeyCombination key = accessKey(control);
    QCOMPARE(actions->keyBindingsForAction(QAccessibleActionInterface::pressAction()), QStringList{keyName(key)});
    QCOMPARE(iface->text(QAccessible::Name), accessibleName);
    if (name != ObjectNames::helpButton)
        QCOMPARE(button->text(), WindowTable::control(control).text.toString());
}

QTEST_MAIN(TestKeys)
#include "tst_keys.moc"
