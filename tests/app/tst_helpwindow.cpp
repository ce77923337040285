// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The help window: one at most, opened beside the main window, shown
// again by the help button, destroyed when closed.

#include "windowfixture.h"

#include "app/look/fonts.h"
#include "app/windows/helpwindow.h"

#include <QAccessible>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

// Where the help window belongs, worked out from the main window's frame
// as the user sees it.
QPoint besideMain(const QWidget &main)
{
    // The frame includes the title bar and borders, which geometry() leaves out. The arithmetic is
    // repeated here instead of calling HelpWindow::positionBeside(), so the window tests check the
    // real placement against an independent result.
    const QRect frame = main.frameGeometry();
    return {frame.left() + frame.width() / 2, frame.top()};
}

// Opens the help window and gives it the keyboard, which its manual has
// first; null when it does not.
QPlainTextEdit *manualWithKeyboard(const MainWindowFixture &window)
{
    HelpWindow *form = window.openHelp();
    auto *manual = form ? form->findChild<QPlainTextEdit *>(ObjectNames::manual) : nullptr;
    return manual && await([manual] { return manual->hasFocus(); }) ? manual : nullptr;
}

} // namespace

class TestHelpWindow : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void positionBeside_data();
    void positionBeside();
    void openingPosition_data();
    void openingPosition();
    void opensBesideTheMainWindow();
    void opensWholeOnASmallScreen();
    void twoClicksMakeOneWindow();
    void secondClickRestoresAndDoesNotMove();
    void closingDestroys_data();
    void closingDestroys();
    void goesWithTheMainWindow();
    void layout();
    void storedManual();
    void manualText();
    void manualHasACaret_data();
    void manualHasACaret();
    void manualCopiesWhatIsSelected();
};

void TestHelpWindow::initTestCase()
{
    Fonts::loadEmbeddedFonts();
}

// Runs after every test and every data row, including failed ones. The fixture local to the test
// has already gone out of scope by then.
void TestHelpWindow::cleanup()
{
    // A failed test must not leave a window behind for the next one.
    qDeleteAll(helpWindows());
}

void TestHelpWindow::positionBeside_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QPoint>("position");

    QTest::newRow("main at 100,50, 960 wide") << QRect(100, 50, 960, 430) << QPoint(580, 50);
    // Integer division gives 961 / 2 = 480, so the result is 100 + 480 = 580, the same as for a
    // width of 960.
    QTest::newRow("odd width rounds down") << QRect(100, 50, 961, 430) << QPoint(580, 50);
    // Negative coordinates are kept, not clamped to the screen: -300 + 947 / 2 = -300 + 473 = 173.
    QTest::newRow("main off the left edge") << QRect(-300, 20, 947, 423) << QPoint(173, 20);
    QTest::newRow("main above the top edge") << QRect(0, -10, 2, 423) << QPoint(1, -10);
}

// Works on plain rectangles without opening a window, so the expected numbers do not depend on the
// platform's frame sizes.
void TestHelpWindow::positionBeside()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QPoint, position);
    QCOMPARE(HelpWindow::positionBeside(mainFrame), position);
}

void TestHelpWindow::openingPosition_data()
{
    QTest::addColumn<QRect>("mainFrame");
    QTest::addColumn<QSize>("frameSize");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    const QSize help(392, 451);
    QTest::newRow("room beside the main window")
        << QRect(100, 50, 960, 430) << help << QRect(0, 0, 1920, 1080) << QPoint(580, 50);
    QTest::newRow("room to the last pixel")
        << QRect(100, 50, 960, 430) << help << QRect(0, 0, 972, 501) << QPoint(580, 50);
    // The window on an 800 by 600 screen starts at its left edge.
    QTest::newRow("800x600, right edge") << QRect(0, 0, 943, 419) << help << QRect(0, 0, 800, 600) << QPoint(408, 0);
    QTest::newRow("800x600 with a frame, right edge")
        << QRect(0, 0, 947, 442) << QSize(396, 474) << QRect(0, 0, 800, 600) << QPoint(404, 0);
    QTest::newRow("bottom edge") << QRect(100, 700, 960, 430) << help << QRect(0, 0, 1920, 1080) << QPoint(580, 629);
    QTest::newRow("panel at the top") << QRect(0, 0, 943, 419) << help << QRect(0, 30, 1920, 1050) << QPoint(471, 30);
    QTest::newRow("main off the left edge")
        << QRect(-300, 20, 947, 423) << help << QRect(0, 0, 1280, 1024) << QPoint(173, 20);
    QTest::newRow("main off the left edge, help too")
        << QRect(-1000, 20, 947, 423) << help << QRect(0, 0, 1280, 1024) << QPoint(0, 20);
    QTest::newRow("second screen, right edge")
        << QRect(1400, 0, 943, 419) << help << QRect(1280, 0, 800, 600) << QPoint(1688, 0);
    // Larger than the screen: its corner on it, the title bar in reach.
    QTest::newRow("screen smaller than the window")
        << QRect(0, 0, 943, 419) << help << QRect(0, 0, 320, 240) << QPoint(0, 0);
    QTest::newRow("second screen smaller than the window")
        << QRect(1280, 100, 943, 419) << help << QRect(1280, 0, 320, 240) << QPoint(1280, 0);
}

void TestHelpWindow::openingPosition()
{
    QFETCH(QRect, mainFrame);
    QFETCH(QSize, frameSize);
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QCOMPARE(HelpWindow::openingPosition(mainFrame, frameSize, available), position);
}

void TestHelpWindow::opensBesideTheMainWindow()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    window.form().move(100, 50);
    AWAIT_COMPARE(window.form().frameGeometry().topLeft(), QPoint(100, 50));
    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);

    QVERIFY(!window.form().helpWindow());
    QTest::mouseClick(help, Qt::LeftButton);
    HelpWindow *form = window.form().helpWindow();
    QVERIFY(form);
    QVERIFY(awaitExposed(form));
    QCOMPARE(form->frameGeometry().topLeft(), besideMain(window.form()));
}

// On a screen where the help window beside the main window would be cut
// off, it opens whole, as near to its place as it fits.
void TestHelpWindow::opensWholeOnASmallScreen()
{
    // Narrower than half the main window and the help window beside it.
    QScreen *small = nullptr;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->availableGeometry().width()
            < windowSize(ObjectNames::mainWindow).width() / 2 + windowSize(ObjectNames::helpWindow).width())
            small = screen;
    }
    QVERIFY2(small, "no small screen: the test runs with two screens of its own");
    const QRect available = small->availableGeometry();
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    window.form().move(available.topLeft());
    AWAIT_COMPARE(window.form().screen(), small);
    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);

    QTest::mouseClick(help, Qt::LeftButton);
    HelpWindow *form = window.form().helpWindow();
    QVERIFY(form);
    QVERIFY(awaitExposed(form));
    const QRect frame = form->frameGeometry();
    QVERIFY2(available.contains(frame),
             qPrintable(u"%1,%2 %3x%4"_s.arg(frame.x()).arg(frame.y()).arg(frame.width()).arg(frame.height())));
    // At the screen's right edge, level with the main window.
    QCOMPARE(frame.right(), available.right());
    QCOMPARE(frame.top(), window.form().frameGeometry().top());
}

void TestHelpWindow::twoClicksMakeOneWindow()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);

    QTest::mouseClick(help, Qt::LeftButton);
    HelpWindow *first = window.form().helpWindow();
    QVERIFY(first);
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(window.form().helpWindow(), first);
    // The comparison above covers only the window the main window points to; this one would also
    // catch a second, stray help window.
    QCOMPARE(helpWindows(), QList<HelpWindow *>{first});

    // Hidden by other means, it comes back on the next click.
    first->hide();
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(window.form().helpWindow(), first);
    QVERIFY(first->isVisible());
}

void TestHelpWindow::secondClickRestoresAndDoesNotMove()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);

    QTest::mouseClick(help, Qt::LeftButton);
    HelpWindow *form = window.form().helpWindow();
    QVERIFY(form);
    QVERIFY(awaitExposed(form));

    // The user drags it elsewhere and the main window moves too: the next
    // click leaves the help window where the user put it.
    form->move(20, 30);
    AWAIT_COMPARE(form->frameGeometry().topLeft(), QPoint(20, 30));
    window.form().move(150, 60);
    AWAIT_COMPARE(window.form().frameGeometry().topLeft(), QPoint(150, 60));
    form->showMinimized();
    AWAIT_VERIFY(form->isMinimized());

    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(window.form().helpWindow(), form);
    AWAIT_VERIFY(!form->isMinimized());
    QVERIFY(form->isVisible());
    QCOMPARE(form->frameGeometry().topLeft(), QPoint(20, 30));
}

void TestHelpWindow::closingDestroys_data()
{
    // The key that presses "Zamknij" once it has the focus; none for a click.
    QTest::addColumn<bool>("withCloseButton");
    // A default QKeyCombination holds Qt::Key_unknown, which closingDestroys() takes to mean a
    // mouse click.
    QTest::addColumn<QKeyCombination>("key");
    QTest::newRow("Zamknij button") << true << QKeyCombination();
    QTest::newRow("Return on Zamknij") << true << QKeyCombination(Qt::Key_Return);
    QTest::newRow("keypad Enter on Zamknij") << true << QKeyCombination(Qt::KeypadModifier, Qt::Key_Enter);
    QTest::newRow("window's close box") << false << QKeyCombination();
}

void TestHelpWindow::closingDestroys()
{
    QFETCH(bool, withCloseButton);
    QFETCH(QKeyCombination, key);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QToolButton, help, window, ObjectNames::helpButton);

    QTest::mouseClick(help, Qt::LeftButton);
    QPointer<HelpWindow> first = window.form().helpWindow();
    QVERIFY(first);
    QVERIFY(awaitExposed(first));
    first->move(20, 30);

    if (withCloseButton) {
        auto *close = first->findChild<QPushButton *>(ObjectNames::closeHelp);
        QVERIFY(close);
        if (key.key() == Qt::Key_unknown) {
            QTest::mouseClick(close, Qt::LeftButton);
        } else {
            first->activateWindow();
            QVERIFY(awaitActive(first));
            close->setFocus(Qt::TabFocusReason);
            QTest::keyClick(first->windowHandle(), key.key(), key.keyboardModifiers());
        }
    } else {
        first->windowHandle()->close();
    }
    AWAIT_VERIFY(!first);
    QVERIFY(!window.form().helpWindow());
    QVERIFY(helpWindows().isEmpty());
    // Closing help does not end the program's main window.
    QVERIFY(window.form().isVisible());

    // The next click makes a fresh window, placed beside the main window
    // wherever that is now.
    window.form().move(120, 40);
    AWAIT_COMPARE(window.form().frameGeometry().topLeft(), QPoint(120, 40));
    QTest::mouseClick(help, Qt::LeftButton);
    HelpWindow *second = window.form().helpWindow();
    QVERIFY(second);
    QVERIFY(awaitExposed(second));
    QCOMPARE(second->frameGeometry().topLeft(), besideMain(window.form()));
    QCOMPARE(helpWindows().size(), 1);
}

void TestHelpWindow::goesWithTheMainWindow()
{
    // Declared outside the inner block so that it outlives the fixture and can show whether the
    // help window went with it.
    QPointer<HelpWindow> form;
    {
        MainWindowFixture window(u',');
        QVERIFY(window.show());
        window.form().showHelp();
        form = window.form().helpWindow();
        QVERIFY(form);
        // Without this attribute, an open help window does not keep the program running once the
        // main window is closed.
        QVERIFY(!form->testAttribute(Qt::WA_QuitOnClose));
    }
    QVERIFY(!form);
}

void TestHelpWindow::layout()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    window.form().showHelp();
    HelpWindow *form = window.form().helpWindow();
    QVERIFY(form);

    QCOMPARE(form->windowTitle(), u"Pomoc"_s);
    QCOMPARE(form->size(), windowSize(ObjectNames::helpWindow));
    QCOMPARE(form->minimumSize(), form->maximumSize());
    QVERIFY(!form->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // Non-modal: the main window stays usable.
    QCOMPARE(form->windowModality(), Qt::NonModal);

    auto *manual = form->findChild<QPlainTextEdit *>(ObjectNames::manual);
    auto *close = form->findChild<QPushButton *>(ObjectNames::closeHelp);
    QVERIFY(manual);
    QVERIFY(close);
    QCOMPARE(manual->geometry(), WindowTable::control(ObjectNames::manual).box);
    QVERIFY(manual->isReadOnly());
    QCOMPARE(manual->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const WindowTable::Control &expectedClose = WindowTable::control(ObjectNames::closeHelp);
    // What the user reads, and the letter underlined in it.
    QCOMPARE(withoutMark(close->text()), withoutMark(expectedClose.text));
    QCOMPARE(QKeySequence::mnemonic(close->text()), QKeySequence::mnemonic(expectedClose.text.toString()));
    QCOMPARE(close->geometry(), expectedClose.box);
}

// The manual is kept as it was first laid out: short lines, six
// paragraphs.
void TestHelpWindow::storedManual()
{
    const QString text = HelpWindow::storedManual();
    QVERIFY(text.startsWith(u"Program podzielony jest na 3 panele."));
    const QStringList lines = text.split(u'\n');
    QVERIFY(!lines.first().isEmpty());
    // Splitting text that ends in a line break yields an empty last item. Ruling that out also
    // guarantees that every empty line in the loop has a successor, so lines.at(i + 1) stays in
    // range.
    QVERIFY2(!lines.last().trimmed().isEmpty(), "the manual ends with an empty line");

    // Starts at one because empty lines only separate paragraphs: five of them make six.
    int paragraphs = 1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines.at(i);
        QVERIFY2(line.size() <= 63, qPrintable(u"line %1 is %2 characters long"_s.arg(i + 1).arg(line.size())));
        QVERIFY2(line == line.trimmed() || line.isEmpty(), qPrintable(u"line %1 has blanks at an end"_s.arg(i + 1)));
        if (line.trimmed().isEmpty()) {
            QVERIFY2(line.isEmpty(), qPrintable(u"line %1 holds only blanks"_s.arg(i + 1)));
            QVERIFY2(!lines.at(i + 1).isEmpty(), qPrintable(u"two empty lines at line %1"_s.arg(i + 1)));
            ++paragraphs;
        }
    }
    QCOMPARE(paragraphs, 6);
}

// The window shows the manual's paragraphs, each as one, broken where the
// window's width ends, and names it for a screen reader.
void TestHelpWindow::manualText()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    HelpWindow *form = window.openHelp();
    QVERIFY(form);
    auto *manual = form->findChild<QPlainTextEdit *>(ObjectNames::manual);
    QVERIFY(manual);
    QCOMPARE(manual->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // Rebuilds the expected paragraphs from the stored text: an empty line ends a paragraph, and a
    // single line break inside one becomes a space.
    QStringList expected = HelpWindow::storedManual().split(u"\n\n"_s);
    for (QString &paragraph : expected)
        paragraph.replace(u'\n', u' ');
    // toPlainText() leaves out the breaks made by wrapping, so each item is a whole paragraph
    // whatever the window's width. Empty items are dropped next, so the spacing between paragraphs
    // is not compared.
    QStringList shown = manual->toPlainText().split(u'\n');
    shown.removeAll(QString());
    QCOMPARE(shown, expected);

    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(manual);
    QVERIFY(iface);
    QCOMPARE(iface->text(QAccessible::Name), u"Instrukcja obsługi"_s);
}

void TestHelpWindow::manualHasACaret_data()
{
    QTest::addColumn<QList<QKeyCombination>>("keys");
    QTest::addColumn<int>("line"); // the visual line the caret ends on, from the top
    QTest::addColumn<bool>("scrolled");

    using Keys = QList<QKeyCombination>;
    QTest::newRow("Down") << Keys{Qt::Key_Down} << 1 << false;
    QTest::newRow("Down twice and Up") << Keys{Qt::Key_Down, Qt::Key_Down, Qt::Key_Up} << 1 << false;
    // A page down lands a window's height of lines lower, out of the first
    // view.
    QTest::newRow("Page Down") << Keys{Qt::Key_PageDown} << -1 << true;
    QTest::newRow("Page Down and Page Up") << Keys{Qt::Key_PageDown, Qt::Key_PageUp} << 0 << false;
}

// The manual is read with a caret, which the arrow and page keys move and
// the view follows: a screen reader reads the line the caret comes to.
void TestHelpWindow::manualHasACaret()
{
    QFETCH(QList<QKeyCombination>, keys);
    QFETCH(int, line);
    QFETCH(bool, scrolled);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QPlainTextEdit *manual = manualWithKeyboard(window);
    QVERIFY(manual);
    QCOMPARE(manual->textCursor().position(), 0);
    const QString text = manual->toPlainText();

    press(manual->window()->windowHandle(), keys);

    const QTextCursor caret = manual->textCursor();
    const QTextLine shown = caret.block().layout()->lineForTextPosition(caret.positionInBlock());
    QVERIFY(shown.isValid());
    // Visual lines above the caret's, across the paragraphs before it.
    int above = shown.lineNumber();
    for (QTextBlock block = caret.block().previous(); block.isValid(); block = block.previous())
        above += block.layout()->lineCount();
    if (line >= 0)
        QCOMPARE(above, line);
    else
        QVERIFY2(above > 5, qPrintable(QString::number(above)));
    QCOMPARE(manual->verticalScrollBar()->value() > 0, scrolled);
    QVERIFY(manual->cursorRect().intersects(manual->viewport()->rect()));
    // Only the caret moved: the text is as it was.
    QCOMPARE(manual->toPlainText(), text);
    QCOMPARE(QAccessible::queryAccessibleInterface(manual)->textInterface()->cursorPosition(), caret.position());
}

// Ctrl+A and Ctrl+C copy the manual; Shift with the arrows selects as in
// any text; typing changes nothing.
void TestHelpWindow::manualCopiesWhatIsSelected()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QPlainTextEdit *manual = manualWithKeyboard(window);
    QVERIFY(manual);
    QWindow *form = manual->window()->windowHandle();
    const QString text = manual->toPlainText();
    QApplication::clipboard()->setText(u"(schowek)"_s);

    press(form, {Qt::ShiftModifier | Qt::Key_End, Qt::ControlModifier | Qt::Key_C});
    const QString firstLine = QApplication::clipboard()->text();
    QVERIFY(!firstLine.isEmpty());
    QVERIFY(text.startsWith(firstLine));
    QVERIFY(firstLine.size() < text.indexOf(u'\n'));

    press(form, {Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_C});
    QCOMPARE(QApplication::clipboard()->text(), text);

    press(form, {Qt::Key_X, Qt::Key_Backspace, Qt::Key_Delete});
    QCOMPARE(manual->toPlainText(), text);
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in a source file, not a header.
QTEST_MAIN(TestHelpWindow)
#include "tst_helpwindow.moc"
