// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Guarded entry through the real fields of the main window: the diameter
// boxes' keystroke and paste filters with the invalid-input balloon, and
// the tidying of every field when the focus leaves it. The text rules
// themselves have their own tables; these tests show that every way a
// user can type, paste or leave reaches them.

#include "windowfixture.h"

#include "app/entry/diameterbox.h"
#include "app/entry/integerfield.h"
#include "app/entry/invalidinputballoon.h"
#include "app/look/fonts.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QImage>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMoveEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

// A comma selects the comma key and any other character the full-stop key, so the result fits only
// those two separators; U+066B, which one test below uses, would come out as Key_Period.
QKeyCombination separatorKey(QChar separator)
{
    return separator == u',' ? QKeyCombination(Qt::Key_Comma) : QKeyCombination(Qt::Key_Period);
}

// Gives the character a box must refuse in the row's locale. Like separatorKey it knows two
// separators only: u'.' and anything unexpected both give a comma.
QChar otherSeparator(QChar ds)
{
    return ds == u',' ? u'.' : u',';
}

// The balloon is created at the first refusal, so a null pointer is a normal state here and reads
// as "not shown". The anchor is compared by address: a balloon that is visible at another field
// also gives false.
bool balloonShowsAt(const MainWindowFixture &window, const QWidget *box)
{
    const InvalidInputBalloon *balloon = window.form().balloon();
    return balloon && balloon->isVisible() && balloon->anchor() == box;
}

// A point past the end of the box's text: the caret lands after the last
// character there.
QPoint pastTheText(const QLineEdit *edit)
{
    // Three pixels inside the right edge, so that the point still hits the edit. It lies past the
    // text only while the text is narrower than the edit, which holds for the short numbers used
    // here.
    return {edit->width() - 3, edit->height() / 2};
}

// The paste entry of an edit's context menu: named "edit-paste" by newer
// Qt versions, otherwise the entry that shows the paste shortcut.
QAction *pasteEntry(const QMenu *menu)
{
    if (auto *named = menu->findChild<QAction *>(u"edit-paste"_s))
        return named;
    // In a menu entry's text the shortcut follows a tab. Comparing only that ending makes the
    // search independent of the label's language. With no match the result is null, so callers
    // have to check it before they use the entry.
    const QString shortcut = u'\t' + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction *action : menu->actions()) {
        if (action->text().endsWith(shortcut))
            return action;
    }
    return nullptr;
}

// The first three paths paste the ordinary clipboard over the selection or at the caret.
// MiddleButton reads the separate selection clipboard, and Drop carries its own data and reads no
// clipboard; both insert at the mouse position.
enum class PastePath { CtrlV, ShiftInsert, ContextMenu, MiddleButton, Drop };

// What a clipboard without plain text holds.
enum class NoText { Picture, Html };

// Counts the refusals that ask for the balloon at a field.
std::unique_ptr<QSignalSpy> refusalsOf(QWidget *field)
{
    // The two field classes each declare a signal named inputRefused, so the cast decides which
    // one to connect to. A widget of another class gives null, which count() reads as zero
    // refusals. An integer field's pasteRefused is a different signal and is not counted here.
    if (auto *box = qobject_cast<DiameterBox *>(field))
        return std::make_unique<QSignalSpy>(box, &DiameterBox::inputRefused);
    if (auto *integer = qobject_cast<IntegerField *>(field))
        return std::make_unique<QSignalSpy>(integer, &IntegerField::inputRefused);
    return nullptr;
}

// The edit that holds a field's text: a diameter box's edit part, or the
// integer field itself.
QLineEdit *editOf(QWidget *field)
{
    // An editable combo box keeps its text in a child edit, while an integer field is the edit.
    // Null means that the widget is neither, and tests that look a field up by name check for it.
    if (auto *box = qobject_cast<DiameterBox *>(field))
        return box->lineEdit();
    return qobject_cast<QLineEdit *>(field);
}

// Gives the field the focus as a click would and puts `text` in it with
// the caret or selection where the row says; a negative start puts the
// caret at the end.
void prepare(QWidget *field, const QString &text, int selectionStart = -1, int selectionLength = 0)
{
    // The order matters: setText moves the caret to the end and drops any selection, so the caret
    // or selection has to be set last. The mouse focus reason matters too, because a QLineEdit
    // that gets the focus by Tab selects all of its text.
    QLineEdit *edit = editOf(field);
    field->setFocus(Qt::MouseFocusReason);
    edit->setText(text);
    // A start with length 0 only places the caret: 1 and 0 in "02" put it between the two digits.
    // With a real length the caret ends up behind the selection, so 2 and 2 in "0,25" select "25"
    // and leave the caret at 4.
    if (selectionStart < 0)
        edit->end(false);
    else
        edit->setSelection(selectionStart, selectionLength);
}

// Gives the field the focus as a click would, with all of its text
// selected or the caret at the end.
void focusWithSelection(QWidget *field, bool selectAll)
{
    // Unlike prepare(), this leaves the text alone, so a test can work with the value the window
    // starts with or with one it has set itself.
    field->setFocus(Qt::MouseFocusReason);
    if (selectAll)
        editOf(field)->selectAll();
    else
        editOf(field)->end(false);
}

qsizetype count(const std::unique_ptr<QSignalSpy> &spy)
{
    // A null spy counts as zero, so tests can compare the result without first asking which class
    // the field has.
    return spy ? spy->size() : 0;
}

const char *pathName(PastePath path)
{
    // There is no default label, so a compiler can warn when an enumerator is added to PastePath
    // without a name. The names become part of the data row names, where they tell the paths
    // apart.
    switch (path) {
    case PastePath::CtrlV:
        return "Ctrl+V";
    case PastePath::ShiftInsert:
        return "Shift+Insert";
    case PastePath::ContextMenu:
        return "menu";
    case PastePath::MiddleButton:
        return "middle button";
    case PastePath::Drop:
        return "drop";
    }
    return "?";
}

// These put the text where the mouse is, after the last character in the
// tests, and replace no selection.
bool pastesAtTheMouse(PastePath path)
{
    // Both paste tables use this to choose their rows: a case that expects a selection to be
    // replaced makes no sense for these two paths, and a case that expects it to stay makes none
    // for the other three.
    return path == PastePath::MiddleButton || path == PastePath::Drop;
}

// Pastes `text` into `edit` the way `path` does; `refused` says whether
// the edit should turn a drop away.
void pasteThrough(PastePath path, QWindow *window, QLineEdit *edit, const QString &text, bool refused)
{
    // QVERIFY and QCOMPARE leave only the function they stand in, so a failure in here returns to
    // the test, which would then carry on. Callers therefore ask QTest::currentTestFailed()
    // afterwards.
    QClipboard *clipboard = QApplication::clipboard();
    switch (path) {
    case PastePath::CtrlV:
        clipboard->setText(text);
        press(window, {QKeyCombination(Qt::ControlModifier, Qt::Key_V)});
        break;
    case PastePath::ShiftInsert:
        clipboard->setText(text);
        press(window, {QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)});
        break;
    case PastePath::ContextMenu: {
        clipboard->setText(text);
        // A right click on the edit, which for a diameter box is its edit part.
        const QPoint at = pastTheText(edit);
        // The event is delivered synchronously and the menu opens without blocking, so once
        // sendEvent returns the menu can be picked up as the active popup.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *pasteAction = pasteEntry(menu);
        QVERIFY(pasteAction);
        // The entry has to be enabled in the refused rows as well: the menu offers the paste of
        // any text, and the field decides about it only when the entry is triggered.
        QVERIFY(pasteAction->isEnabled());
        pasteAction->trigger();
        menu->close();
        break;
    }
    case PastePath::MiddleButton:
        // The text goes to the selection clipboard, which not every platform has. Callers skip the
        // row beforehand where it is missing, since the click would then have nothing to paste.
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(edit, Qt::MiddleButton, {}, pastTheText(edit));
        break;
    case PastePath::Drop: {
        // The drag enters the edit, which takes text, and is let go there.
        QMimeData data;
        // The data lives on the stack and has to outlast both events, because they keep only a
        // pointer to it.
        data.setText(text);
        const QPointF at(pastTheText(edit));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        // The drag is accepted even when the text will be refused. The edit takes text in general,
        // and the verdict on this particular text falls with the drop.
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        // A drop is the one path that reports back to its source, through the accepted flag, so
        // `refused` is needed only here. On the other paths a refusal shows in the field's
        // signals, which the calling tests count.
        QCOMPARE(drop.isAccepted(), !refused);
        break;
    }
    }
}

} // namespace

// The data tables store these enums through Qt's meta-type system. The macro has to stand at
// global scope, so it comes after the unnamed namespace is closed.
Q_DECLARE_METATYPE(PastePath)
Q_DECLARE_METATYPE(NoText)

class TestGuardedEntry : public WindowTest
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot once, before any test. A slot whose name ends in _data fills the
    // table for the slot named without that ending, which then runs once per row. Each run builds
    // its own MainWindowFixture, so no field text or balloon carries over; the clipboard is shared
    // by all of them.
    void initTestCase();

    void refusedKeys_data();
    void refusedKeys();
    void balloonIsOneNonFocusWindow();
    void acceptedKeyHidesBalloonAndIsTyped();
    void editingKeys_data();
    void editingKeys();
    void tabLeavesTheBox_data();
    void tabLeavesTheBox();
    void keypadDecimalTypesTheSeparator_data();
    void keypadDecimalTypesTheSeparator();
    void integerFieldRefusedKeys_data();
    void integerFieldRefusedKeys();

    void paste_data();
    void paste();
    void integerPaste_data();
    void integerPaste();
    void separatorAboveLatin1();
    void pasteWithoutText_data();
    void pasteWithoutText();
    void inputMethodCommits_data();
    void inputMethodCommits();

    void leavingTidies_data();
    void leavingTidies();
    void lengthLimitReturnsAfterTidying();
    void openingTheListDoesNotTidy();
    void clickComputesWithTidyText_data();
    void clickComputesWithTidyText();

    void balloonHides_data();
    void balloonHides();
    void balloonTimeout();
};

void TestGuardedEntry::initTestCase()
{
    // Loaded before the first window is built, so every window in this run is laid out with the
    // same fonts.
    Fonts::loadEmbeddedFonts();
}

void TestGuardedEntry::refusedKeys_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    // The separator column is already filled when newRow returns, so each row streams its values
    // from the second column on. The same holds for the other tables built with addSeparatorRows.
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        const auto row = [&newRow](const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                                   const QString &text) { newRow(name) << int(key) << modifiers << text; };
        const QChar other = otherSeparator(ds);
        // Each row gives the key code and the text separately, because the text cannot always be
        // derived from the code. The test starts from "0,2" with the caret at the end, and each of
        // these keys has to leave it that way.
        row("letter", Qt::Key_X, Qt::NoModifier, u"x"_s);
        row("other separator", other == u',' ? Qt::Key_Comma : Qt::Key_Period, Qt::NoModifier, QString(other));
        // The locale's own separator is refused only because "0,2" already holds one and nothing
        // is selected. In editingKeys the same key goes in when it replaces the old separator.
        row("second separator", ds == u',' ? Qt::Key_Comma : Qt::Key_Period, Qt::NoModifier, QString(ds));
        row("minus", Qt::Key_Minus, Qt::NoModifier, u"-"_s);
        row("space", Qt::Key_Space, Qt::NoModifier, u" "_s);
        // Control keys arrive with a control character as their text. A diameter box refuses
        // Ctrl+A, Ctrl+Z and Escape with the balloon, whereas an integer field still selects with
        // Ctrl+A and undoes with Ctrl+Z, as rows of editingKeys show.
        row("Ctrl+A", Qt::Key_A, Qt::ControlModifier, u"\x01"_s);
        row("Ctrl+Z", Qt::Key_Z, Qt::ControlModifier, u"\x1a"_s);
        row("Escape", Qt::Key_Escape, Qt::NoModifier, u"\x1b"_s);
        // The key code says nothing here, so the box can judge the key only by its text.
        row("a with ogonek", Qt::Key_unknown, Qt::NoModifier, u"ą"_s);
    });
}

void TestGuardedEntry::refusedKeys()
{
    QFETCH(QChar, ds);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);

    // Typed, so that there is something to undo.
    prepare(box, QString(), 0, 0);
    type(window.window(), inLocale(u"0,2"_s, ds));
    QCOMPARE(box->currentText(), inLocale(u"0,2"_s, ds));
    QVERIFY(!balloonShows(window));

    // Connected after the typing, so that only the key under test is counted.
    QSignalSpy refused(box, &DiameterBox::inputRefused);
    // Sent to the window rather than to the box, so the key takes the usual way through the window
    // to the widget with the focus. A click is a press and a release; the single refusal expected
    // below shows that the release does not count as a second one.
    QTest::sendKeyEvent(QTest::Click, window.window(), Qt::Key(key), text, modifiers);

    QCOMPARE(box->currentText(), inLocale(u"0,2"_s, ds));
    // Together with the unchanged text, the caret at 3 and the missing selection show that Ctrl+A
    // selected nothing and Ctrl+Z undid nothing.
    QCOMPARE(box->lineEdit()->cursorPosition(), 3);
    QVERIFY(!box->lineEdit()->hasSelectedText());
    QCOMPARE(refused.size(), 1);
    QVERIFY(balloonShowsAt(window, box));
}

void TestGuardedEntry::balloonIsOneNonFocusWindow()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, origin, window, ObjectNames::originDiameter);
    FIND_CHILD(DiameterBox, backing, window, ObjectNames::backingDiameter);

    // Made when first needed.
    QVERIFY(!window.form().balloon());

    prepare(origin, u"0,2"_s);
    type(window.window(), u"x"_s);
    InvalidInputBalloon *balloon = window.form().balloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->objectName(), ObjectNames::balloon);
    // The form owns the balloon although it is a window of its own, so the two are destroyed
    // together. The count by findChildren further down relies on this parent too.
    QCOMPARE(balloon->parentWidget(), &window.form());

    // It never takes the keyboard: the box keeps it and typing goes on.
    QCOMPARE(QApplication::focusWidget(), origin);
    QCOMPARE(QApplication::activeWindow(), &window.form());
    // Two separate guards: the window flag asks the window system not to activate the balloon, and
    // the focus policy keeps Qt from giving it the focus by Tab or click.
    QVERIFY(balloon->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    QCOMPARE(balloon->focusPolicy(), Qt::NoFocus);

    QStringList texts;
    // The labels are collected without regard to their number or order, so the balloon's layout
    // may change as long as both texts are there.
    for (const QLabel *label : balloon->findChildren<QLabel *>())
        texts.append(label->text());
    QVERIFY(texts.contains(u"Niedopuszczalny znak"_s));
    QVERIFY(texts.contains(u"Wstaw poprawną wartość liczbową."_s));

    // Its tail points into the box that refused the key.
    const QRect originOnScreen(origin->mapToGlobal(QPoint(0, 0)), origin->size());
    // The balloon and the box belong to different windows, so both the tip and the box's rectangle
    // are converted to screen coordinates before they are compared.
    QVERIFY(originOnScreen.contains(balloon->mapToGlobal(balloon->tailTip())));

    // Refused in another box, the one balloon moves there.
    prepare(backing, u"0,2"_s);
    // With a comma as separator, a full stop is the other locale's character and is refused even
    // though the box could take more text.
    type(window.window(), u"."_s);
    // The count and the unchanged pointer together show that the existing balloon was moved. A new
    // one replacing the old would still give a count of one, but at another address.
    QCOMPARE(window.form().findChildren<InvalidInputBalloon *>().size(), 1);
    QCOMPARE(window.form().balloon(), balloon);
    QVERIFY(balloonShowsAt(window, backing));
    const QRect backingOnScreen(backing->mapToGlobal(QPoint(0, 0)), backing->size());
    QVERIFY(backingOnScreen.contains(balloon->mapToGlobal(balloon->tailTip())));
}

void TestGuardedEntry::acceptedKeyHidesBalloonAndIsTyped()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);

    prepare(box, u"0,2"_s);
    type(window.window(), u"x"_s);
    QVERIFY(balloonShowsAt(window, box));

    // The digit is accepted, so it must both take the balloon away and land behind "0,2". "0,25"
    // also shows that the refused letter left the caret where it was.
    type(window.window(), u"5"_s);
    QVERIFY(!balloonShows(window));
    QCOMPARE(box->currentText(), u"0,25"_s);
}

void TestGuardedEntry::editingKeys_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<Strokes>("strokes");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursor");
    // What the clipboard holds afterwards; null when the keys leave it alone.
    QTest::addColumn<QString>("clipboard");

    // A negative start makes prepare() put the caret at the end of the text.
    const int atEnd = -1;
    const QString box = ObjectNames::backingDiameter;
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        const auto row = [ds, &newRow, &box](const char *name, const char *before, int start, int length,
                                             const Strokes &strokes, const char *after, int cursor,
                                             const QString &clipboard = {}) {
            newRow(name) << box << inLocale(QString::fromUtf8(before), ds) << start << length << strokes
                         << inLocale(QString::fromUtf8(after), ds) << cursor
                         << (clipboard.isNull() ? QString() : inLocale(clipboard, ds));
        };
        const QKeyCombination sep = separatorKey(ds);
        // The rule applies to the text as it will be, not as it is. Positions 1 and 2 of "0,25"
        // are selected, so the old separator disappears with them: "0" plus the new separator plus
        // "5" gives "0,5", with the caret at 2.
        row("separator over a selected separator", "0,25", 1, 2, {sep}, "0,5", 2);
        // A lone separator is let through although it is not yet a number, because the user may go
        // on to type ",5".
        row("separator over the whole text", "0,2", 0, 3, {sep}, ",", 1);
        row("separator into a text without one", "02", 1, 0, {sep}, "0,2", 2);
        // Three digits after "0,1" give "0,123", which is exactly five characters, the most that
        // typing allows.
        row("digits up to five characters", "0,1", atEnd, 0, {Qt::Key_2, Qt::Key_3, Qt::Key_4}, "0,123", 5);
        row("Backspace", "0,25", atEnd, 0, {Qt::Key_Backspace}, "0,2", 3);
        // Deleting may leave a text that starts with the separator. It stays that way until the
        // focus leaves the box.
        row("Home and Delete", "0,25", atEnd, 0, {Qt::Key_Home, Qt::Key_Delete}, ",25", 0);
        row("Left arrows and a digit", "0,25", atEnd, 0, {Qt::Key_Left, Qt::Key_Left, Qt::Key_1}, "0,125", 3);
        row("End and a digit", "0,2", 0, 0, {Qt::Key_End, Qt::Key_5}, "0,25", 4);
        row("Ctrl+X cuts", "0,25", 0, 4, {QKeyCombination(Qt::ControlModifier, Qt::Key_X)}, "", 0, u"0,25"_s);
        // Copying changes neither the text nor the selection, so the caret stays at 4, the end of
        // the selected "25".
        row("Ctrl+C copies", "0,25", 2, 2, {QKeyCombination(Qt::ControlModifier, Qt::Key_C)}, "0,25", 4, u"25"_s);
    });

    // An integer field takes the keys it took before it refused the other
    // characters aloud, the ones the boxes refuse included.
    const QString integer = ObjectNames::originLength;
    // These rows go through QTest::addRow and so fill the separator column themselves. The comma
    // is only there to build the window: whole numbers contain no separator, and one locale is
    // enough.
    const auto row = [&integer](const char *name, const char *before, int start, int length, const Strokes &strokes,
                                const char *after, int cursor, const QString &clipboard = {}) {
        QTest::addRow("integer field: %s", name)
            << QChar(u',') << integer << QString::fromLatin1(before) << start << length << strokes
            << QString::fromLatin1(after) << cursor << clipboard;
    };
    const auto ctrl = [](Qt::Key key) { return QKeyCombination(Qt::ControlModifier, key); };
    // Three digits leave room for one more, since this field holds four.
    row("digit", "25", atEnd, 0, {Qt::Key_0}, "250", 3);
    row("keypad digit", "25", atEnd, 0, {Qt::KeypadModifier | Qt::Key_0}, "250", 3);
    // The length limit stops a fifth digit, as it stops typing anywhere.
    row("digit into a full field", "2500", atEnd, 0, {Qt::Key_1}, "2500", 4);
    row("Backspace", "250", atEnd, 0, {Qt::Key_Backspace}, "25", 2);
    row("Home and Delete", "250", atEnd, 0, {Qt::Key_Home, Qt::Key_Delete}, "50", 0);
    // The arrow puts the caret between 5 and 0, so the 1 goes in there: "2510", with the caret at
    // 3 behind it.
    row("Left arrow and a digit", "250", atEnd, 0, {Qt::Key_Left, Qt::Key_1}, "2510", 3);
    row("Ctrl+A and a digit", "250", atEnd, 0, {ctrl(Qt::Key_A), Qt::Key_7}, "7", 1);
    // The digit makes "2505" and the undo takes just that back. The "250" came through setText,
    // which clears the undo history, so there is nothing earlier to return to.
    row("a digit and Ctrl+Z", "250", atEnd, 0, {Qt::Key_5, ctrl(Qt::Key_Z)}, "250", 3);
    row("Ctrl+X cuts", "250", 0, 3, {ctrl(Qt::Key_X)}, "", 0, u"250"_s);
    row("Ctrl+C copies", "250", 1, 2, {ctrl(Qt::Key_C)}, "250", 3, u"50"_s);
}

void TestGuardedEntry::editingKeys()
{
    QFETCH(QChar, ds);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(Strokes, strokes);
    QFETCH(QString, after);
    QFETCH(int, cursor);
    QFETCH(QString, clipboard);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    QLineEdit *edit = editOf(input);
    QVERIFY(edit);
    // A known text that no row produces. If a key wrote to the clipboard when it should not, the
    // comparison at the end would no longer find it; without it, a text left by an earlier row
    // could hide that.
    QApplication::clipboard()->setText(u"(schowek)"_s);

    prepare(input, before, selectionStart, selectionLength);
    // Created after prepare(), so that only refusals caused by the strokes are counted.
    const std::unique_ptr<QSignalSpy> refusals = refusalsOf(input);
    press(window.window(), strokes);

    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursor);
    QCOMPARE(count(refusals), 0);
    QVERIFY(!balloonShows(window));
    // The check is for null, not for empty: a null expectation stands for the text put there
    // above.
    QCOMPARE(QApplication::clipboard()->text(), clipboard.isNull() ? u"(schowek)"_s : clipboard);
}

void TestGuardedEntry::tabLeavesTheBox_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");

    // Before the first box come the two links, the last stops of the window.
    controlRow(ObjectNames::originDiameter) << QString(ObjectNames::originDiameter)
                                            << QString(ObjectNames::originLength) << QString(ObjectNames::portalLink);
    // Rows name the neighbours by object name, so a change to the window's tab order has to be
    // repeated here.
    controlRow(ObjectNames::myDiameter) << QString(ObjectNames::myDiameter) << QString(ObjectNames::calculateCapacity)
                                        << QString(ObjectNames::perTurn);
    controlRow(ObjectNames::backingDiameter)
        << QString(ObjectNames::backingDiameter) << QString(ObjectNames::calculateBacking)
        << QString(ObjectNames::availableLength);
}

void TestGuardedEntry::tabLeavesTheBox()
{
    QFETCH(QString, box);
    QFETCH(QString, next);
    QFETCH(QString, previous);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, combo, window, box);

    prepare(combo, u"0,3"_s);
    press(window.window(), {Qt::Key_Tab});
    // The value is already tidy, so leaving the box must not change it. An altered text would mean
    // that the Tab key had been taken as input.
    QCOMPARE(QApplication::focusWidget()->objectName(), next);
    QCOMPARE(combo->currentText(), u"0,3"_s);
    QVERIFY(!balloonShows(window));

    // The first half moved the focus away, so the box has to be given it again before the way back
    // is tried.
    prepare(combo, u"0,3"_s);
    // Qt reports Shift+Tab as Key_Backtab together with the Shift modifier, not as Key_Tab.
    press(window.window(), {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
    QCOMPARE(QApplication::focusWidget()->objectName(), previous);
    QVERIFY(!balloonShows(window));
}

void TestGuardedEntry::keypadDecimalTypesTheSeparator_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

    // The separator is ignored on purpose: each key is tried in both locales, so a full stop from
    // the keypad has to give a comma where that is the separator. Without KeypadModifier the same
    // key is refused there, as the "other separator" row of refusedKeys shows.
    addSeparatorRows([](QChar, const NewSeparatorRow &newRow) {
        // Most layouts give the key a full stop, some a comma; with Num
        // Lock off, Shift gives the key its character.
        newRow("full stop") << int(Qt::Key_Period) << u"."_s << Qt::KeyboardModifiers(Qt::KeypadModifier);
        newRow("comma") << int(Qt::Key_Comma) << u","_s << Qt::KeyboardModifiers(Qt::KeypadModifier);
        newRow("full stop with Shift") << int(Qt::Key_Period) << u"."_s << (Qt::KeypadModifier | Qt::ShiftModifier);
    });
}

// The keypad's decimal key types the locale's separator, whatever the
// layout gives it, and like a typed separator it goes in only once.
void TestGuardedEntry::keypadDecimalTypesTheSeparator()
{
    QFETCH(QChar, ds);
    QFETCH(int, key);
    QFETCH(QString, text);
    QFETCH(Qt::KeyboardModifiers, modifiers);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    QSignalSpy refused(box, &DiameterBox::inputRefused);
    const auto keypadDecimal = [&] {
        QTest::sendKeyEvent(QTest::Click, window.window(), Qt::Key(key), text, modifiers);
    };

    prepare(box, QString());
    type(window.window(), u"0"_s);
    keypadDecimal();
    type(window.window(), u"3"_s);
    // The expected text is built from the separator of the row, not from the character the key
    // carried: "0", then the locale's separator, then "3".
    QCOMPARE(box->currentText(), u"0"_s + ds + u"3"_s);
    QCOMPARE(refused.size(), 0);
    QVERIFY(!balloonShows(window));

    // The caret is at the end and nothing is selected, so a second separator would make the text
    // "0,3,". It is refused with a single signal, like one typed on the main keys.
    keypadDecimal();
    QCOMPARE(box->currentText(), u"0"_s + ds + u"3"_s);
    QCOMPARE(refused.size(), 1);
    QVERIFY(balloonShowsAt(window, box));
}

void TestGuardedEntry::integerFieldRefusedKeys_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");

    const auto row = [](ObjectNames::Name field, const char *name, Qt::Key key, Qt::KeyboardModifiers modifiers,
                        const QString &text) {
        QTest::addRow("%s: %s", field.data(), name) << QString(field) << int(key) << modifiers << text;
    };
    const ObjectNames::Name length = ObjectNames::originLength;
    row(length, "comma", Qt::Key_Comma, Qt::NoModifier, u","_s);
    row(length, "full stop", Qt::Key_Period, Qt::NoModifier, u"."_s);
    // A diameter box turns this key into its separator; an integer field has no use for one and
    // refuses it like the ordinary full stop.
    row(length, "keypad's decimal key", Qt::Key_Period, Qt::KeypadModifier, u"."_s);
    row(length, "letter", Qt::Key_X, Qt::NoModifier, u"x"_s);
    row(length, "capital letter", Qt::Key_X, Qt::ShiftModifier, u"X"_s);
    row(length, "a with ogonek", Qt::Key_unknown, Qt::NoModifier, u"ą"_s);
    row(length, "space", Qt::Key_Space, Qt::NoModifier, u" "_s);
    row(length, "minus", Qt::Key_Minus, Qt::NoModifier, u"-"_s);
    row(length, "keypad's plus", Qt::Key_Plus, Qt::KeypadModifier, u"+"_s);
    // U+0663 is a decimal digit in Unicode, so a test such as QChar::isDigit would let it in. The
    // field takes only 0 to 9.
    row(length, "Arabic-Indic digit", Qt::Key_unknown, Qt::NoModifier, u"\u0663"_s);
    // The full list runs on one field; one row for each of the other two shows that they refuse
    // characters in the same way.
    row(ObjectNames::perTurn, "comma", Qt::Key_Comma, Qt::NoModifier, u","_s);
    row(ObjectNames::availableLength, "full stop", Qt::Key_Period, Qt::NoModifier, u"."_s);
}

// Any character but a digit typed into an integer field is refused as a
// diameter box refuses one: the field keeps its text and caret, and the
// balloon points at it while the field keeps the keyboard.
void TestGuardedEntry::integerFieldRefusedKeys()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(IntegerField, edit, window, field);
    edit->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // Two digits leave room for the third one typed at the end. That has to hold for the per-turn
    // field too, which has room for only three.
    type(window.window(), u"85"_s);
    QSignalSpy refused(edit, &IntegerField::inputRefused);

    QTest::sendKeyEvent(QTest::Click, window.window(), Qt::Key(key), text, modifiers);

    QCOMPARE(edit->text(), u"85"_s);
    QCOMPARE(edit->cursorPosition(), 2);
    QCOMPARE(refused.size(), 1);
    QVERIFY(balloonShowsAt(window, edit));
    // The balloon is showing now, and the keyboard still has to belong to the field, or the digit
    // typed next would be lost.
    QCOMPARE(QApplication::focusWidget(), edit);

    // The next digit goes in and takes the balloon away.
    type(window.window(), u"5"_s);
    QCOMPARE(edit->text(), u"855"_s);
    QVERIFY(!balloonShows(window));
}

void TestGuardedEntry::paste_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<PastePath>("path");
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    struct Case
    {
        const char *name;
        const char *before;
        int selectionStart; // negative: caret at the end
        int selectionLength;
        const char *pasted;
        const char *after;
        bool refused;
        bool atTheMouseOnly = false; // a case of the paths that paste where the mouse is
    };
    // What counts is the whole text after the paste. "0,22" with "1e5" would be "0,221e5", seven
    // characters, and is refused; "," with "1e5" gives ",1e5", four characters, and is accepted.
    // ",7" over positions 1 and 2 of "0,25" gives "0,75". At the mouse, ",3" lands behind a fully
    // selected "0,2" without replacing it, so the text would hold two separators.
    const Case cases[] = {
        {"number into an empty box", "", -1, 0, "0,3", "0,3", false},
        {"digits after a separator", "0,", -1, 0, "12", "0,12", false},
        {"digits filling the box", "0,2", -1, 0, "56", "0,256", false},
        // What does not fit is refused, not cut.
        {"digits past five characters", "0,2", -1, 0, "5678", "0,2", true},
        {"long number into an empty box", "", -1, 0, "123456", "", true},
        {"exponent past five characters", "", -1, 0, "1,5e-3", "", true},
        {"exponent after 0,22", "0,22", -1, 0, "1e5", "0,22", true},
        {"long number over the selected text", "0,22", 0, 4, "0,2512", "0,22", true},
        // The box's text with the paste must stay a number.
        {"sign after a number", "0,2", -1, 0, "+1", "0,2", true},
        {"exponent after a lone separator", ",", -1, 0, "1e5", ",1e5", false},
        {"digits over the selected digits", "0,22", 2, 2, "5", "0,5", false},
        {"second separator", "0,2", -1, 0, "0,3", "0,2", true},
        {"over the selected text", "0,2", 0, 3, "0,3", "0,3", false},
        {"over a selected separator", "0,25", 1, 2, ",7", "0,75", false},
        {"letters", "0,2", -1, 0, "abc", "0,2", true},
        {"trailing blank", "", -1, 0, "0,3 ", "", true},
        {"blank inside", "0,", -1, 0, "1 2", "0,", true},
        {"selection stays and is not replaced", "0,2", 0, 3, "5", "0,25", false, true},
        {"separator beside a selected one", "0,2", 0, 3, ",3", "0,2", true, true},
    };

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        for (const PastePath path : {PastePath::CtrlV, PastePath::ShiftInsert, PastePath::ContextMenu,
                                     PastePath::MiddleButton, PastePath::Drop}) {
            for (const Case &c : cases) {
                // For a path that pastes at the mouse, cases that set a selection are left out
                // unless they are marked for it. For the other paths only the marked ones are left
                // out. "Letters", with the caret at the end, therefore runs on all five paths, and
                // "over the selected text" on three.
                if (pastesAtTheMouse(path) ? c.selectionStart >= 0 && !c.atTheMouseOnly : c.atTheMouseOnly)
                    continue;
                newRow(QByteArray(pathName(path)) + ": " + c.name)
                    << path << inLocale(QString::fromUtf8(c.before), ds) << c.selectionStart << c.selectionLength
                    << inLocale(QString::fromUtf8(c.pasted), ds) << inLocale(QString::fromUtf8(c.after), ds)
                    << c.refused;
            }
        }
    });
}

void TestGuardedEntry::paste()
{
    QFETCH(QChar, ds);
    QFETCH(PastePath, path);
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    // Checked before the window is built; without a selection clipboard the middle button has
    // nothing to paste from.
    if (path == PastePath::MiddleButton && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection clipboard");

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    QLineEdit *edit = box->lineEdit();
    prepare(box, before, selectionStart, selectionLength);
    QSignalSpy refusals(box, &DiameterBox::inputRefused);

    pasteThrough(path, window.window(), edit, pasted, refused);
    // A failed check inside pasteThrough returns only to this point. Going on would add
    // comparisons that say nothing about the paste.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(box->currentText(), after);
    // One refused paste gives exactly one signal, however many of its characters are wrong, and
    // the balloon shows in exactly the same cases.
    QCOMPARE(refusals.size(), refused ? 1 : 0);
    QCOMPARE(balloonShowsAt(window, box), refused);
}

void TestGuardedEntry::integerPaste_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<PastePath>("path");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    struct Case
    {
        const char *name;
        ObjectNames::Name field;
        const char *before;
        bool selectAll;
        const char *pasted;
        const char *after;
        bool refused;
        bool atTheMouseOnly = false; // a case of the paths that paste where the mouse is
    };
    const ObjectNames::Name length = ObjectNames::originLength;
    // As with the boxes, the resulting text is judged. "250" with "7" is "2507" and fits the four
    // digits of this field; with "12" it would be "25012" and is refused whole. The per-turn field
    // holds three digits, so "85" with "12" is refused there as well.
    const Case cases[] = {
        {"digit after 250", length, "250", false, "7", "2507", false},
        {"digits over the selected text", length, "250", true, "1234", "1234", false},
        // Neither a validator nor the length limit may turn a refused
        // paste into a different number.
        {"decimal number", length, "250", false, "0,3", "250", true},
        {"decimal number over the selected text", length, "250", true, "0,3", "250", true},
        {"hexadecimal number", length, "250", false, "0x10", "250", true},
        {"number and a line break", length, "250", false, "0,3\n", "250", true},
        {"number and a blank", length, "250", false, "0,3 ", "250", true},
        {"exponent", length, "250", false, "1e5", "250", true},
        {"largest 32-bit integer", length, "250", false, "2147483647", "250", true},
        {"digits past the length", length, "250", false, "12", "250", true},
        {"digits past the per-turn length", ObjectNames::perTurn, "85", false, "12", "85", true},
        {"selection stays and is not replaced", length, "250", true, "7", "2507", false, true},
    };

    for (const PastePath path :
         {PastePath::CtrlV, PastePath::ShiftInsert, PastePath::ContextMenu, PastePath::MiddleButton, PastePath::Drop}) {
        for (const Case &c : cases) {
            // The same choice as in paste_data, with selectAll in the place of a selection start:
            // the mouse paths leave out cases that replace the selected text, and the others leave
            // out those where the selection stays.
            if (pastesAtTheMouse(path) ? c.selectAll && !c.atTheMouseOnly : c.atTheMouseOnly)
                continue;
            QTest::newRow((QByteArray(pathName(path)) + ": " + c.name).constData())
                << QString(c.field) << path << QString::fromUtf8(c.before) << c.selectAll << QString::fromUtf8(c.pasted)
                << QString::fromUtf8(c.after) << c.refused;
        }
        // 1 << 20 is 1048576 digits. Every character is allowed and only the length is wrong, so
        // the field has to refuse the paste whole and keep "250" instead of taking the first digit
        // that fits.
        QTest::newRow((QByteArray(pathName(path)) + ": a mebibyte of digits").constData())
            << QString(length) << path << u"250"_s << false << QString(1 << 20, u'1') << u"250"_s << true;
    }
}

// A paste into an integer field goes in whole or not at all, whichever way
// it comes; a refused one beeps, and the balloon stays with the diameter
// boxes.
void TestGuardedEntry::integerPaste()
{
    QFETCH(QString, field);
    QFETCH(PastePath, path);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    if (path == PastePath::MiddleButton && !QApplication::clipboard()->supportsSelection())
        QSKIP("this platform has no selection clipboard");

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(IntegerField, edit, window, field);
    // The text is set before the focus and selection, because setText would drop the selection
    // again.
    edit->setText(before);
    focusWithSelection(edit, selectAll);
    // An integer field reports a refused paste through a signal of its own, apart from the
    // inputRefused it sends for typed characters. That is why the balloon must stay away below
    // even when a paste is refused.
    QSignalSpy refusals(edit, &IntegerField::pasteRefused);

    pasteThrough(path, window.window(), edit, pasted, refused);
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(edit->text(), after);
    QCOMPARE(refusals.size(), refused ? 1 : 0);
    QVERIFY(!balloonShows(window));
}

// In a locale whose separator lies beyond Latin-1, as U+066B does in
// Arabic ones, a fraction is typed with it and computed like any other.
void TestGuardedEntry::separatorAboveLatin1()
{
    const QChar ds(0x066B);
    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateCapacity);
    // The starting value is already written with the window's separator, before anything has been
    // typed.
    QCOMPARE(box->currentText(), u"0"_s + ds + u"22"_s);

    prepare(box, QString());
    type(window.window(), u"0"_s + ds + u"5"_s);
    QCOMPARE(box->currentText(), u"0"_s + ds + u"5"_s);
    QVERIFY(!balloonShows(window));

    // A second one is refused, as the thousands separator next to it is.
    for (const QChar refused : {ds, QChar(0x066C)}) {
        type(window.window(), QString(refused));
        QCOMPARE(box->currentText(), u"0"_s + ds + u"5"_s);
        QVERIFY(balloonShowsAt(window, box));
        // An accepted digit takes the balloon away, so the next pass cannot mistake the old
        // balloon for a new one. The Backspace then restores the text that both passes and the
        // calculation start from.
        type(window.window(), u"0"_s);
        QVERIFY(!balloonShows(window));
        press(window.window(), {Qt::Key_Backspace});
    }

    // (0,25 / 0,5)² × 250 m = 62,5 m, to even 62 m; / 85 cm = 73,5 turns.
    QTest::mouseClick(calculate, Qt::LeftButton);
    // The first result is the length in metres. The other numbers in the calculation are the
    // window's starting values, which this test does not touch.
    QCOMPARE(window.resultTexts().front(), u"62 m"_s);
    QVERIFY(window.messages().isEmpty());
}

void TestGuardedEntry::pasteWithoutText_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<NoText>("clip");
    QTest::addColumn<PastePath>("path");
    QTest::addColumn<bool>("selectAll");

    // One diameter box and one integer field stand for the two kinds of field. With two contents,
    // five paths and two selection states that makes 40 rows.
    for (const ObjectNames::Name field : {ObjectNames::originDiameter, ObjectNames::perTurn}) {
        for (const NoText clip : {NoText::Picture, NoText::Html}) {
            for (const PastePath path : {PastePath::CtrlV, PastePath::ShiftInsert, PastePath::ContextMenu,
                                         PastePath::MiddleButton, PastePath::Drop}) {
                for (const bool selectAll : {false, true}) {
                    const QByteArray name = QByteArray(field.data())
                                            + (clip == NoText::Picture ? ", picture, " : ", HTML, ") + pathName(path)
                                            + (selectAll ? ", text selected" : ", caret at the end");
                    QTest::newRow(name.constData()) << QString(field) << clip << path << selectAll;
                }
            }
        }
    }
}

// A clipboard holding a picture or formatted text and no plain text has
// nothing a field can take: whichever way it is pasted, the field keeps its
// text and its selection, and the balloon stays away.
void TestGuardedEntry::pasteWithoutText()
{
    QFETCH(QString, field);
    QFETCH(NoText, clip);
    QFETCH(PastePath, path);
    QFETCH(bool, selectAll);

    QClipboard *clipboard = QApplication::clipboard();
    // Only the middle button reads the selection clipboard. A drop uses neither, but the clipboard
    // is filled for it all the same.
    const QClipboard::Mode mode = path == PastePath::MiddleButton ? QClipboard::Selection : QClipboard::Clipboard;
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        QSKIP("this platform has no selection clipboard");
    // Builds a new object on each call. The clipboard takes ownership of the one it is given, so
    // the drop further down needs one of its own.
    const auto noText = [clip] {
        auto *data = new QMimeData;
        if (clip == NoText::Picture) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::red);
            data->setImageData(image);
        } else {
            data->setHtml(u"<b>0,3</b>"_s);
        }
        return data;
    };
    clipboard->setMimeData(noText(), mode);
    // Makes sure of the premise: if the platform offered a plain-text form of the HTML, the paste
    // would have something to insert and the row would test something else.
    QVERIFY(!clipboard->mimeData(mode)->hasText());

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    QLineEdit *edit = editOf(input);
    QVERIFY(edit);
    // The window's own starting text is kept, so "unchanged" can be checked without putting a
    // value in first.
    const QString before = edit->text();
    focusWithSelection(input, selectAll);
    const std::unique_ptr<QSignalSpy> refusals = refusalsOf(input);

    // pasteThrough cannot serve here: it puts plain text on the clipboard, and it expects an
    // enabled menu entry and an accepted drag, the opposite of what this test expects.
    switch (path) {
    case PastePath::CtrlV:
        press(window.window(), {QKeyCombination(Qt::ControlModifier, Qt::Key_V)});
        break;
    case PastePath::ShiftInsert:
        press(window.window(), {QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert)});
        break;
    case PastePath::ContextMenu: {
        const QPoint at = pastTheText(edit);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, edit->mapToGlobal(at));
        QApplication::sendEvent(edit, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY(menu);
        QAction *pasteAction = pasteEntry(menu);
        QVERIFY(pasteAction);
        // Qt offers no paste of nothing; whoever triggers it anyway gets none.
        QVERIFY(!pasteAction->isEnabled());
        pasteAction->trigger();
        menu->close();
        break;
    }
    case PastePath::MiddleButton:
        QTest::mouseClick(edit, Qt::MiddleButton, {}, pastTheText(edit));
        break;
    case PastePath::Drop: {
        QMimeData *data = noText();
        const QPointF at(pastTheText(edit));
        QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &enter);
        // The edit turns the drag away at once because it carries no text. The drop is sent
        // regardless, to show that it would change nothing either.
        QVERIFY(!enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(edit, &drop);
        // This object never went to the clipboard and the events do not own it, so it is deleted
        // here, after the last event that points to it.
        delete data;
        break;
    }
    }

    QCOMPARE(edit->text(), before);
    // The middle click itself moves the caret and so ends the selection; the selected text is
    // compared only for the other paths.
    if (selectAll && path != PastePath::MiddleButton)
        QCOMPARE(edit->selectedText(), before);
    QCOMPARE(count(refusals), 0);
    QVERIFY(!balloonShows(window));
}

void TestGuardedEntry::inputMethodCommits_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("selectAll");
    QTest::addColumn<QString>("commit");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("refused");

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        const auto row = [ds, &newRow](const char *name, ObjectNames::Name field, const char *before, bool selectAll,
                                       const QString &commit, const char *after, bool refused) {
            newRow(QByteArray(field.data()) + ": " + name)
                << QString(field) << inLocale(QString::fromUtf8(before), ds) << selectAll << inLocale(commit, ds)
                << inLocale(QString::fromUtf8(after), ds) << refused;
        };
        const ObjectNames::Name box = ObjectNames::myDiameter;
        // The commit is judged as a whole, so the letter is enough to refuse it and no part of it
        // goes in.
        row("letter and separator", box, "0,22", false, u"x,"_s, "0,22", true);
        row("superscript two from a dead circumflex", box, "0,2", false, u"\u00B2"_s, "0,2", true);
        row("e with an acute accent", box, "0,2", false, u"\u00E9"_s, "0,2", true);
        row("second separator", box, "0,2", false, u","_s, "0,2", true);
        // This needs inLocale to exchange both characters: in the full-stop rows the commit has to
        // arrive as a comma, or it would be the row's own separator and be accepted after "0".
        row("other locale's separator", box, "0", false, u"."_s, "0", true);
        row("digit", box, "0,2", false, u"5"_s, "0,25", false);
        row("digits", box, "0,", false, u"12"_s, "0,12", false);
        row("number over the selected text", box, "0,2", true, u"0,3"_s, "0,3", false);
        row("letter over the selected text", box, "0,2", true, u"x"_s, "0,2", true);
        // A commit is cut at the length limit where a paste is refused: "0,22" has room for one
        // more character, so the 5 goes in, the 7 is dropped, and no refusal is reported.
        row("digits past the length limit", box, "0,22", false, u"57"_s, "0,225", false);
        const ObjectNames::Name integer = ObjectNames::originLength;
        row("digit", integer, "25", false, u"5"_s, "255", false);
        row("superscript two", integer, "250", false, u"\u00B2"_s, "250", true);
        row("e with an acute accent", integer, "250", true, u"\u00E9"_s, "250", true);
        row("digit and letter", integer, "250", false, u"5a"_s, "250", true);
        row("separator", integer, "25", false, u","_s, "25", true);
        // The same cut in an integer field: "250" takes the 1 as its fourth digit and loses the 2.
        row("digits past the length limit", integer, "250", false, u"12"_s, "2501", false);
    });
}

// What a dead key, a compose sequence or an input method delivers arrives
// as one commit and passes the same rules as the same characters typed:
// a refused commit changes nothing and gets the balloon; integer fields
// take digits only.
void TestGuardedEntry::inputMethodCommits()
{
    QFETCH(QChar, ds);
    QFETCH(QString, field);
    QFETCH(QString, before);
    QFETCH(bool, selectAll);
    QFETCH(QString, commit);
    QFETCH(QString, after);
    QFETCH(bool, refused);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    QLineEdit *edit = editOf(input);
    QVERIFY(edit);
    edit->setText(before);
    focusWithSelection(input, selectAll);
    const std::unique_ptr<QSignalSpy> refusals = refusalsOf(input);

    // As the platform delivers it: to the object with the keyboard, first
    // the text being composed, then the commit that replaces it.
    QObject *focus = QGuiApplication::focusObject();
    QVERIFY(focus);
    // An ordinary QLineEdit removes the selected text as soon as composing begins, before the
    // commit is known. The rows that refuse a commit over selected text expect that text to be
    // there afterwards all the same.
    QInputMethodEvent composing(commit, {});
    QApplication::sendEvent(focus, &composing);
    // An event without composing text ends the composition, and its commit string is what goes
    // into the field.
    QInputMethodEvent committed;
    committed.setCommitString(commit);
    QApplication::sendEvent(focus, &committed);

    QCOMPARE(edit->text(), after);
    QCOMPARE(count(refusals), refused ? 1 : 0);
    QCOMPARE(balloonShowsAt(window, input), refused);
}

void TestGuardedEntry::leavingTidies_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tidy");

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        const auto row = [ds, &newRow](ObjectNames::Name field, const char *typed, const char *tidy) {
            newRow(QByteArray(field.data()) + ": " + typed)
                << QString(field) << inLocale(QString::fromLatin1(typed), ds)
                << inLocale(QString::fromLatin1(tidy), ds);
        };
        // Tidying drops surplus leading zeros but keeps the one before the separator. The reverse
        // case, ",5", gets a zero added.
        row(ObjectNames::originDiameter, "00,25", "0,25");
        row(ObjectNames::myDiameter, ",5", "0,5");
        // A full box whose tidying adds a zero keeps every digit.
        row(ObjectNames::originDiameter, ",2555", "0,2555");
        // A separator with nothing after it is dropped along with its empty fraction.
        row(ObjectNames::backingDiameter, "5,", "5");
        row(ObjectNames::myDiameter, "0,25", "0,25");
        row(ObjectNames::originLength, "085", "85");
        // One zero has to remain: a text of zeros only becomes "0", not an empty field.
        row(ObjectNames::perTurn, "000", "0");
        row(ObjectNames::availableLength, "150", "150");
    });
}

void TestGuardedEntry::leavingTidies()
{
    QFETCH(QChar, ds);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, tidy);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    QLineEdit *edit = editOf(input);
    QVERIFY(edit);

    input->setFocus(Qt::MouseFocusReason);
    edit->selectAll();
    // Typed and not set directly, so the comparison that follows shows that the field accepts the
    // untidy text and leaves it alone while the user is still in it.
    type(window.window(), typed);
    QCOMPARE(edit->text(), typed);

    press(window.window(), {Qt::Key_Tab});
    QVERIFY(!input->hasFocus());
    QCOMPARE(edit->text(), tidy);
}

// The zero added by tidying may take the text past the five characters
// that typing allows; once the text is short enough again, so is the limit.
void TestGuardedEntry::lengthLimitReturnsAfterTidying()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->selectAll();
    type(window.window(), u",2555"_s);
    press(window.window(), {Qt::Key_Tab});
    // Five typed characters have become six.
    QCOMPARE(box->lineEdit()->text(), u"0,2555"_s);

    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->end(false);
    // Two deletions take "0,2555" down to "0,25", one below the limit of five. Of the two nines
    // typed next, the first fills the box and the second is stopped, which gives "0,259". Had the
    // limit stayed at six after the tidying, "0,2599" would result.
    press(window.window(), {Qt::Key_Backspace});
    press(window.window(), {Qt::Key_Backspace});
    type(window.window(), u"99"_s);
    QCOMPARE(box->lineEdit()->text(), u"0,259"_s);
}

// Opening the list moves the keyboard to it, but the user has not left
// the box: what he typed stays as typed.
void TestGuardedEntry::openingTheListDoesNotTidy()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);

    prepare(box, u"00,2"_s);
    box->showPopup();
    QCOMPARE(box->currentText(), u"00,2"_s);
    box->hidePopup();
    // Closing the list hands the keyboard back to the box, and that must not tidy the text either.
    QCOMPARE(box->currentText(), u"00,2"_s);
}

void TestGuardedEntry::clickComputesWithTidyText_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tidy");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QString>("warning");

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        // The diameter equals that of the original line, 0,25, so the capacity is the full 250 m,
        // and 250 m at 85 cm per turn is 294,1, shown as 294 turns. The remaining two results stay
        // empty.
        newRow("00,25") << inLocale(u"00,25"_s, ds) << inLocale(u"0,25"_s, ds)
                        << QStringList{u"250 m"_s, u"294 obr. korbką"_s, {}, {}} << QString();
        // Only the tidy "0" is the zero the calculation refuses as such.
        newRow("00") << u"00"_s << u"0"_s << QStringList(4, QString()) << u"Oj, nie wiem, co Ty tu chesz obliczyć!"_s;
    });
}

void TestGuardedEntry::clickComputesWithTidyText()
{
    QFETCH(QChar, ds);
    QFETCH(QString, typed);
    QFETCH(QString, tidy);
    QFETCH(QStringList, results);
    QFETCH(QString, warning);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateCapacity);

    prepare(box, QString());
    type(window.window(), typed);
    QCOMPARE(box->currentText(), typed);
    // The box has to be tidied before the calculation reads it, all within this one click.
    QTest::mouseClick(calculate, Qt::LeftButton);

    QCOMPARE(box->currentText(), tidy);
    QCOMPARE(window.resultTexts(), results);
    if (warning.isEmpty()) {
        QVERIFY(window.messages().isEmpty());
    } else {
        // A warning comes exactly once, and in that row all four results are expected to be empty.
        QCOMPARE(window.messages().size(), 1);
        QCOMPARE(window.messages().front().text, warning);
    }
}

void TestGuardedEntry::balloonHides_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("trigger");

    // The first string names the row and the second selects the branch in balloonHides. A trigger
    // without a branch there does nothing, so its row would wait for the balloon to hide and then
    // fail.
    const std::pair<const char *, const char *> triggers[] = {
        {"mouse press on the balloon", "press"},
        {"list opened", "popup"},
        {"window moved", "move"},
        {"window move reported", "moveEvent"},
        {"application state changed", "appState"},
        {"focus left the field", "leave"},
        {"key that types nothing", "arrow"},
        {"text from an input method", "commit"},
    };
    // An integer field's balloon goes the same ways as a box's; it has no
    // list to open.
    for (const ObjectNames::Name field : {ObjectNames::myDiameter, ObjectNames::perTurn}) {
        for (const auto &[name, trigger] : triggers) {
            if (field == ObjectNames::perTurn && qstrcmp(trigger, "popup") == 0)
                continue;
            QTest::addRow("%s: %s", field.data(), name) << QString(field) << QString::fromLatin1(trigger);
        }
    }
}

void TestGuardedEntry::balloonHides()
{
    QFETCH(QString, field);
    QFETCH(QString, trigger);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    // Null for the per-turn field. Only the "popup" branch uses it, and the table leaves that
    // trigger out for integer fields.
    auto *box = qobject_cast<DiameterBox *>(input);
    // The caret goes behind the starting text, so the letter is refused for being a letter, and
    // the digit committed in one of the branches still fits.
    focusWithSelection(input, false);
    type(window.window(), u"x"_s);
    InvalidInputBalloon *balloon = window.form().balloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());
    QCOMPARE(balloon->anchor(), input);

    if (trigger == u"press") {
        QTest::mousePress(balloon, Qt::LeftButton, {}, QPoint(balloon->width() / 2, balloon->height() / 2));
    } else if (trigger == u"arrow") {
        // The arrow neither changes the text nor is refused, yet the balloon has to go.
        press(window.window(), {Qt::Key_Left});
    } else if (trigger == u"commit") {
        QInputMethodEvent committed;
        committed.setCommitString(u"1"_s);
        QApplication::sendEvent(QGuiApplication::focusObject(), &committed);
    } else if (trigger == u"popup") {
        QVERIFY(box);
        box->showPopup();
        // Checked while the list is still open, because the closing that follows could otherwise
        // be what hid the balloon.
        QVERIFY(!balloon->isVisible());
        box->hidePopup();
    } else if (trigger == u"move") {
        window.form().move(window.form().pos() + QPoint(15, 10));
    } else if (trigger == u"moveEvent") {
        // Only reports a move to the form without moving the window, so hiding on the event is
        // tested apart from what the window system does with a real move.
        QMoveEvent moved(window.form().pos() + QPoint(15, 10), window.form().pos());
        QApplication::sendEvent(&window.form(), &moved);
    } else if (trigger == u"appState") {
        // The offscreen platform has no other applications to switch to;
        // this is the notification a switch gives.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    } else if (trigger == u"leave") {
        press(window.window(), {Qt::Key_Tab});
    }
    // Some triggers, such as a real window move, may take effect only once events are processed,
    // so the check waits instead of looking once.
    AWAIT_VERIFY(!balloon->isVisible());
}

void TestGuardedEntry::balloonTimeout()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, ObjectNames::myDiameter);
    prepare(box, u"0,2"_s);
    type(window.window(), u"x"_s);
    InvalidInputBalloon *balloon = window.form().balloon();
    QVERIFY(balloon);

    auto *timer = balloon->findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QVERIFY(timer->isSingleShot());
    // The interval is in milliseconds, so this is ten seconds.
    QCOMPARE(timer->interval(), 10000);

    // Each refusal starts the ten seconds again.
    timer->stop();
    type(window.window(), u"y"_s);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 10000);

    // When the time is up the balloon goes; a short time stands in for ten
    // seconds.
    timer->start(20);
    QVERIFY(balloon->isVisible());
    AWAIT_VERIFY(!balloon->isVisible());
    // A single-shot timer is inactive once it has fired.
    QVERIFY(!timer->isActive());
}

// Provides main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file and not in a header, so the generated .moc has to be included after it.
QTEST_MAIN(TestGuardedEntry)
#include "tst_guardedentry.moc"
