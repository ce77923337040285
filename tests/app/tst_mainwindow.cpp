// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as the user meets it: every control in its place with
// its texts, hints and fonts, the defaults after start-up, the keyboard
// order, and both calculations run by clicking their buttons.

#include "windowfixture.h"

#include "expectedlayout.h"

#include "app/entry/diameterbox.h"
#include "app/entry/integerfield.h"
#include "app/look/fonts.h"
#include "app/windows/links.h"
#include "app/windows/programversion.h"
#include "app/windows/resultedit.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDesktopServices>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QObject>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>
#include <QUrl>

using namespace szpulex::app;
using namespace szpulex::app::test;
namespace ExpectedLayout = szpulex::test::ExpectedLayout;
using WindowTable::Kind;
using namespace Qt::StringLiterals;

namespace {

const QString kTeal = u"#008080"_s;
// The window's name as a QString, for fonts() to tell the row of the window itself from the rows
// of its controls.
const QString kWindowName = ObjectNames::mainWindow;
// The one size the window may have: windowIsFixedSizeWithoutMaximise compares its size, its
// minimum and its maximum with it.
const QSize kWindowSize = windowSize(ObjectNames::mainWindow);

// The hints of the controls that have one; no other control has a hint.
const QList<std::pair<QString, QString>> kHints{
    {ObjectNames::originDiameter, u"Średnica żyłki podana na szpuli kołowrotka"_s},
    {ObjectNames::originLength, u"Długość żyłki podana na szpuli kołowrotka"_s},
    {ObjectNames::perTurn, u"Nawój, czyli długość żyłki nawijanej przy jednym obrocie korbki"_s},
    {ObjectNames::myDiameter, u"Średnica żyłki, którą zamierzasz nawinąć na kołowrotek"_s},
    {ObjectNames::calculateCapacity, u"Oblicz długość żyłki o podanej średnicy."_s},
    {ObjectNames::availableLength, u"Długość żyłki głównej, którą możesz nawinąć"_s},
    {ObjectNames::backingDiameter, u"Średnica żyłki na podkład"_s},
    {ObjectNames::calculateBacking, u"Oblicz długość żyłki o podanej średnicy\noraz ilość potrzebnego podkładu."_s},
    {ObjectNames::helpButton, u"Przeczytaj instrukcję"_s},
    {ObjectNames::portalLink, u"Postępowy portal wędkarski Wobland\n"_s + Links::kPortal.toString()},
};

// What a control shows as its text or caption, with the "&" that marks
// its access key.
QString shownText(const QWidget *widget)
{
    // It has a text, for its name and its key, but shows its glyph alone.
    if (const auto *tool = qobject_cast<const QToolButton *>(widget);
        tool && tool->toolButtonStyle() == Qt::ToolButtonIconOnly)
        return QString();
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    // A tool button is a QAbstractButton too. The icon-only ones have returned above; if this
    // branch came first, it would report a text that they do not show.
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    // What is left is an input or result field, whose text the shared helper reads. A diameter box
    // would get here as well, but controlsSitInTheirBoxes leaves its text to diameterBoxes.
    return fieldText(widget);
}

// What a control shows as its text, by the window table, with the "&" of
// its access key.
QString tableText(const WindowTable::Control &row)
{
    // The table holds only the fixed part of this label, and the version is appended to it here. A
    // wrong version would agree with itself in this comparison, so
    // windowTableHasNothingTheTestsDidNotWrite checks the number against the tests' own copy.
    if (row.name == ObjectNames::version)
        return row.text.toString() + programVersion();
    // Its text gives it its name and its key; it shows its glyph alone.
    if (row.kind == Kind::ToolButton)
        return QString();
    return row.text.toString();
}

} // namespace

// QTest stores and fetches a column's values by their meta type, and controlsSitInTheirBoxes has a
// column of Kind. The macro has to stand at global scope, so it comes after the unnamed namespace
// is closed.
Q_DECLARE_METATYPE(szpulex::app::WindowTable::Kind)

class TestMainWindow : public WindowTest
{
    Q_OBJECT

private slots:
    // Qt Test finds its tests by the private slots and runs them in this order, this one once
    // before the rest. A slot whose name ends in _data fills the table for the slot it is named
    // after, which then runs once for each row. A test that isn't declared here as a slot does not
    // run.
    void initTestCase();

    void windowTableIsAsTheTestsWroteIt_data();
    void windowTableIsAsTheTestsWroteIt();
    void windowTableHasNothingTheTestsDidNotWrite();
    void windowIsFixedSizeWithoutMaximise();
    void controlsSitInTheirBoxes_data();
    void controlsSitInTheirBoxes();
    void alignments_data();
    void alignments();
    void hints_data();
    void hints();
    void noHintsElsewhere();
    void fonts_data();
    void fonts();
    void groupChildrenUseTextSize();
    void linksOpenTheirPages_data();
    void linksOpenTheirPages();
    void linksShowTheFocus_data();
    void linksShowTheFocus();

    void resultFieldsAreReadOnlyAndSkipped_data();
    void resultFieldsAreReadOnlyAndSkipped();
    void resultFieldStaysSelectable();
    void resultFieldShowsItsFirstResultInItsFont_data();
    void resultFieldShowsItsFirstResultInItsFont();
    void integerFields_data();
    void integerFields();
    void diameterBoxes_data();
    void diameterBoxes();
    void enterAddsNoItem_data();
    void enterAddsNoItem();
    void firstBoxHasFocusWithCaretAtEnd_data();
    void firstBoxHasFocusWithCaretAtEnd();
    void tabOrder();
    void enterPressesTheFocusedButton_data();
    void enterPressesTheFocusedButton();

    void buttonsCalculate_data();
    void buttonsCalculate();
    void messagesThroughThePresenter_data();
    void messagesThroughThePresenter();
    void resultsGoOutdatedWhenTheirInputsChange_data();
    void resultsGoOutdatedWhenTheirInputsChange();
};

// The fonts have to be in place before the first window is built: fonts and
// groupChildrenUseTextSize ask QFontInfo which family a font resolved to, and integerFields
// measures captions in it.
void TestMainWindow::initTestCase()
{
    Fonts::loadEmbeddedFonts();
}

// The one test of the tests' own copy of the window table: each control
// the copy writes is in the table, in the same box, with the same texts.
void TestMainWindow::windowTableIsAsTheTestsWroteIt_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("caption");

    // The row is named after its control, so the name needs no column: the test reads it back from
    // the data tag.
    for (const ExpectedLayout::Control &expected : ExpectedLayout::kControls)
        controlRow(expected.name) << QString(expected.parent) << expected.box << expected.text.toString()
                                  << expected.caption.toString();
}

// Looks up each expected control by name, so the order of the rows does not matter. It only goes
// from the copy to the table; a row that the table has in addition is caught by the count in the
// next test.
void TestMainWindow::windowTableIsAsTheTestsWroteIt()
{
    QFETCH(QString, parent);
    QFETCH(QRect, box);
    QFETCH(QString, text);
    QFETCH(QString, caption);

    const QByteArray name = QTest::currentDataTag();
    // An unknown name gives kNoRow, which is no index. The check right after this leaves the test
    // before kControls could be read with it.
    const std::size_t index = WindowTable::rowOf(ObjectNames::Name(name.constData()));
    QVERIFY2(index != WindowTable::kNoRow, "the window table has no such control");
    const WindowTable::Control &row = WindowTable::kControls[index];
    QCOMPARE(QString(row.parent), parent);
    QCOMPARE(row.box, box);
    QCOMPARE(row.text.toString(), text);
    QCOMPARE(row.caption.toString(), caption);
}

// The other half of the comparison. The test above finds each expected name in the table, so with
// equal counts there is no row left over, provided that no name is written twice.
void TestMainWindow::windowTableHasNothingTheTestsDidNotWrite()
{
    QCOMPARE(std::size(WindowTable::kControls), std::size(ExpectedLayout::kControls));
    // These sizes belong to no row. integerFields places the captions by the table's own gap and
    // would follow a changed value without failing, so the value is held here.
    QCOMPARE(WindowTable::kFieldCaptionGap, ExpectedLayout::kFieldCaptionGap);
    QCOMPARE(WindowTable::kFieldCaptionHeight, ExpectedLayout::kFieldCaptionHeight);
    QCOMPARE(WindowTable::kHelpGlyphSize, ExpectedLayout::kHelpGlyphSize);
    QCOMPARE(programVersion(), ExpectedLayout::kVersion.toString());
}

// Equal minimum and maximum sizes are what fixes the window. The title bar keeps its system menu
// and its minimise button and loses only the maximise button.
void TestMainWindow::windowIsFixedSizeWithoutMaximise()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    MainWindow &form = window.form();

    QCOMPARE(form.windowTitle(), u"Szpulex - kalkulator"_s);
    QCOMPARE(form.size(), kWindowSize);
    QCOMPARE(form.minimumSize(), kWindowSize);
    QCOMPARE(form.maximumSize(), kWindowSize);
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));

    // resize() keeps within the minimum and the maximum, so asking for 1200 by 600 leaves the size
    // as it was.
    form.resize(1200, 600);
    QCOMPARE(form.size(), kWindowSize);
}

void TestMainWindow::controlsSitInTheirBoxes_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("text");

    for (const WindowTable::Control &row : WindowTable::kControls) {
        // The test searches among the main window's children. The rows that describe a window, and
        // the rows of controls in another window, would not be found there.
        if (row.kind != Kind::Window && windowOf(row.name).name == ObjectNames::mainWindow)
            controlRow(row.name) << QString(row.parent) << row.box << row.kind << tableText(row);
    }
}

// Checks one control against its row: parent, place, visibility, and then either its picture or
// its text. The row is the program's own table, whose values windowTableIsAsTheTestsWroteIt has
// compared with the tests' copy.
void TestMainWindow::controlsSitInTheirBoxes()
{
    QFETCH(QString, parent);
    QFETCH(QRect, box);
    QFETCH(Kind, kind);
    QFETCH(QString, text);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QString name = currentControl();
    // All matches are collected, where findChild would stop at the first, so that a second widget
    // of the same name fails the test.
    const QList<QWidget *> found = window.form().findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    const QWidget *control = found.front();

    QCOMPARE(control->parentWidget()->objectName(), parent);
    // A child's geometry is relative to its parent, so the box of a control in a panel counts from
    // that panel's corner, not from the window's. The right parent has to be established first for
    // the numbers to mean anything.
    QCOMPARE(control->geometry(), box);
    // A widget is visible only when its window and all its parents are, which is why the window is
    // shown before this.
    QVERIFY(control->isVisible());
    if (kind == Kind::Picture) {
        const auto *image = qobject_cast<const QLabel *>(control);
        QVERIFY(image);
        QVERIFY(image->text().isEmpty());
        QVERIFY(!image->pixmap().isNull());
        // The size is taken in layout units and not in stored pixels: a picture of 64 by 64 pixels
        // with a device pixel ratio of 2 counts as 32 by 32 and has to fill a box of that size.
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), box.size());
    } else if (kind != Kind::DiameterBox) { // its first diameter: diameterBoxes
        // What the user reads, and the letter underlined in it.
        QCOMPARE(withoutMark(shownText(control)), withoutMark(text));
        // The texts were compared without their marks, so a mark on the wrong letter would still
        // pass above; this compares the letters. Two texts without a mark both give an empty
        // sequence and are equal.
        QCOMPARE(QKeySequence::mnemonic(shownText(control)), QKeySequence::mnemonic(text));
    }
}

void TestMainWindow::alignments_data()
{
    QTest::addColumn<Qt::Alignment>("horizontal");

    controlRow(ObjectNames::description) << Qt::Alignment(Qt::AlignHCenter);
    controlRow(ObjectNames::version) << Qt::Alignment(Qt::AlignHCenter);
    controlRow(ObjectNames::portalLink) << Qt::Alignment(Qt::AlignHCenter);
    controlRow(ObjectNames::capacityResultCaption) << Qt::Alignment(Qt::AlignRight);
    controlRow(ObjectNames::backingResultCaption) << Qt::Alignment(Qt::AlignRight);
    controlRow(ObjectNames::capacityLength) << Qt::Alignment(Qt::AlignLeft);
    controlRow(ObjectNames::capacityTurns) << Qt::Alignment(Qt::AlignRight);
    controlRow(ObjectNames::backingLength) << Qt::Alignment(Qt::AlignLeft);
    controlRow(ObjectNames::backingTurns) << Qt::Alignment(Qt::AlignLeft);
}

void TestMainWindow::alignments()
{
    QFETCH(Qt::Alignment, horizontal);

    MainWindowFixture window(u',');
    FIND_CHILD(QWidget, control, window, currentControl());
    // Starts with no flag set. A control that is neither a label nor a line edit keeps it so and
    // fails, as each row expects one horizontal flag.
    Qt::Alignment alignment;
    if (const auto *label = qobject_cast<const QLabel *>(control))
        alignment = label->alignment();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        alignment = edit->alignment();
    // The rows say nothing about the vertical alignment, so it is masked out: AlignRight with
    // AlignVCenter is 0x82, and the mask 0x1f leaves 0x02, AlignRight alone.
    QCOMPARE(alignment & Qt::AlignHorizontal_Mask, horizontal);
}

void TestMainWindow::hints_data()
{
    QTest::addColumn<QString>("hint");
    for (const auto &[name, hint] : kHints)
        controlRow(name) << hint;
}

// Neither the text nor the duration of a hint depends on the window being shown, so it is built
// but stays hidden.
void TestMainWindow::hints()
{
    QFETCH(QString, hint);

    MainWindowFixture window(u',');
    FIND_CHILD(QWidget, control, window, currentControl());
    QCOMPARE(control->toolTip(), hint);
    // Hints stay up as long as the program's hint timing says.
    QCOMPARE(control->toolTipDuration(), 4500);
}

void TestMainWindow::noHintsElsewhere()
{
    MainWindowFixture window(u',');
    QSet<QString> hinted;
    for (const auto &hint : kHints)
        hinted.insert(hint.first);

    // findChildren gives the descendants and not the window itself, which is therefore checked on
    // its own.
    QVERIFY(window.form().toolTip().isEmpty());
    // The search covers widgets at any depth, those inside other controls too. One without a name
    // is checked like the rest, as its empty name is not in the set, and the class name in the
    // message helps to find it.
    for (const QWidget *widget : window.form().findChildren<QWidget *>()) {
        if (!hinted.contains(widget->objectName()))
            QVERIFY2(widget->toolTip().isEmpty(),
                     qPrintable(widget->objectName() + u" ("_s + QLatin1String(widget->metaObject()->className())
                                + u") has a hint"_s));
    }
}

void TestMainWindow::fonts_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("family");

    // A row with an empty family instead of this one checks only the size, the weight and the
    // underline; fonts() then skips the question of the face.
    const QString tahoma = u"Tahoma"_s;
    controlRow(ObjectNames::mainWindow) << 13 << false << false << tahoma;
    controlRow(ObjectNames::appName) << 27 << true << false << QString();
    controlRow(ObjectNames::portalLink) << 17 << false << true << QString();
    controlRow(ObjectNames::authorLink) << 13 << false << true << tahoma;
    controlRow(ObjectNames::originPanel) << 15 << false << false << tahoma;
    controlRow(ObjectNames::myLinePanel) << 15 << false << false << tahoma;
    controlRow(ObjectNames::backingPanel) << 15 << false << false << tahoma;
    controlRow(ObjectNames::capacityLength) << 17 << true << false << tahoma;
    controlRow(ObjectNames::capacityTurns) << 15 << true << false << tahoma;
    controlRow(ObjectNames::backingLength) << 17 << true << false << tahoma;
    controlRow(ObjectNames::backingTurns) << 15 << true << false << tahoma;
}

void TestMainWindow::fonts()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QString, family);

    MainWindowFixture window(u',');
    const QString name = currentControl();
    // findChild looks only at descendants and would give null for the window's own row.
    const QWidget *control = name == kWindowName ? &window.form() : window.form().findChild<QWidget *>(name);
    QVERIFY(control);
    const QFont font = control->font();
    // pixelSize() is -1 for a font whose size was set in points, so this also requires the size to
    // be given in pixels, which does not change with the screen's resolution.
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
    // The face that is really drawn, not only the one asked for.
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(font).family(), family);
}

// A child takes its font from its parent unless it has one of its own, and the panels are set at
// 15 pixels. This holds their contents at 13 pixels and not bold, so that a control added to a
// panel without its own size is noticed.
void TestMainWindow::groupChildrenUseTextSize()
{
    MainWindowFixture window(u',');
    // The result fields have larger, bold fonts of their own, listed in fonts_data, and are passed
    // over below.
    const QSet<QString> results(kResultFields.cbegin(), kResultFields.cend());
    // Counts the children really looked at. Without it the test would also pass if the panels were
    // empty and the inner loop never ran.
    int checked = 0;
    for (const ObjectNames::Name groupName :
         {ObjectNames::originPanel, ObjectNames::myLinePanel, ObjectNames::backingPanel}) {
        FIND_CHILD(QGroupBox, group, window, groupName);
        // Only the controls placed directly in the panel count; the widgets that a control is
        // built from inside are not looked at.
        for (const QWidget *child : group->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (results.contains(child->objectName()))
                continue;
            const QByteArray what = child->objectName().toLatin1();
            QVERIFY2(child->font().pixelSize() == 13, what.constData());
            QVERIFY2(!child->font().bold(), what.constData());
            QVERIFY2(QFontInfo(child->font()).family() == u"Tahoma", what.constData());
            ++checked;
        }
    }
    // Labels, boxes, fields, their captions and the two buttons: over twenty.
    QVERIFY(checked >= 20);
}

void TestMainWindow::linksOpenTheirPages_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QUrl>("url");
    // No key: a click.
    QTest::addColumn<int>("key");

    // Makes four rows for a link: a click, and the three keys that must do the same. Return and
    // the keypad's Enter are separate keys to Qt, so each needs its row.
    const auto rows = [](ObjectNames::Name name, const QUrl &url) {
        const QByteArray link(name.data());
        QTest::newRow((link + ": click").constData()) << QString(name) << url << 0;
        QTest::newRow((link + ": Return").constData()) << QString(name) << url << int(Qt::Key_Return);
        QTest::newRow((link + ": keypad Enter").constData()) << QString(name) << url << int(Qt::Key_Enter);
        QTest::newRow((link + ": Space").constData()) << QString(name) << url << int(Qt::Key_Space);
    };
    rows(ObjectNames::portalLink, Links::kPortal);
    rows(ObjectNames::authorLink, Links::kAuthor);
}

void TestMainWindow::linksOpenTheirPages()
{
    QFETCH(QString, name);
    QFETCH(QUrl, url);
    QFETCH(int, key);

    // Stands in for the browser: the handler set on the next line sends each https address to its
    // slot "open", which records it, and nothing leaves the test.
    UrlRecorder browser;
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    // Locals are destroyed in reverse order, so the window goes first, then this guard removes the
    // handler, and only then does the recorder go. The handler thus never points to a dead object,
    // not even when a failed check leaves the test early.
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"https"_s); });

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLabel, link, window, name);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    // Drawn in the palette's link colour, which reads on this palette's
    // window as it is.
    QCOMPARE(link->palette().color(QPalette::WindowText), link->palette().color(QPalette::Link));

    if (key == 0) {
        QTest::mouseClick(link, Qt::LeftButton);
    } else {
        link->setFocus(Qt::TabFocusReason);
        QVERIFY(link->hasFocus());
        // The keypad's Enter arrives from a real keyboard with the keypad modifier, so the
        // simulated press carries it too.
        const Qt::KeyboardModifiers modifiers = key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier;
        // The key goes to the window, which passes it on to the widget with the focus, as for a
        // user. Hence the check of the focus before it.
        QTest::keyClick(window.window(), Qt::Key(key), modifiers);
    }
    // The whole list is compared, so a link that opens its page twice for one press fails as well
    // as one that opens nothing.
    QCOMPARE(browser.opened, QList<QUrl>{url});
    // Both pages are on the portal's host; the author's is his forum profile.
    QCOMPARE(url.host(), Links::kPortal.host());
    // The expected address comes from Links itself, so a wrong constant would pass the comparison
    // above. For the author's link the path and the start of the query are therefore checked here.
    if (url != Links::kPortal) {
        QCOMPARE(url.path(), u"/forum/index.php"_s);
        QVERIFY(url.query().startsWith(u"action=profile;u="));
    }
}

// Reached with Tab, a link shows where the keyboard is.
void TestMainWindow::linksShowTheFocus_data()
{
    QTest::addColumn<QString>("name");
    controlRow(ObjectNames::portalLink) << QString(ObjectNames::portalLink);
    controlRow(ObjectNames::authorLink) << QString(ObjectNames::authorLink);
}

void TestMainWindow::linksShowTheFocus()
{
    QFETCH(QString, name);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLabel, link, window, name);
    // The picture taken next is the one to compare with, so the link must not have the focus yet;
    // otherwise both pictures would carry the mark.
    QVERIFY(!link->hasFocus());
    const QImage unfocused = link->grab().toImage();

    link->setFocus(Qt::TabFocusReason);
    QVERIFY(link->hasFocus());
    const QImage focused = link->grab().toImage();
    // The mark goes round the text: each edge of the label changes.
    const int right = focused.width() - 1;
    const int bottom = focused.height() - 1;
    // Walks along one edge and stops at the first pixel that differs, so a dotted line counts as
    // well as a full one. From {right, 0} with step {0, 1} it looks at (right, 0), (right, 1) and
    // so on down to the last row, height - 1.
    const auto edgeChanged = [&](QPoint from, QPoint step, int count) {
        for (int i = 0; i < count; ++i) {
            const QPoint at = from + step * i;
            if (focused.pixel(at) != unfocused.pixel(at))
                return true;
        }
        return false;
    };
    QVERIFY2(edgeChanged({0, 0}, {1, 0}, focused.width()), "no mark along the top");
    QVERIFY2(edgeChanged({0, bottom}, {1, 0}, focused.width()), "no mark along the bottom");
    QVERIFY2(edgeChanged({0, 0}, {0, 1}, focused.height()), "no mark on the left");
    QVERIFY2(edgeChanged({right, 0}, {0, 1}, focused.height()), "no mark on the right");

    link->clearFocus();
    // Once the focus is gone, the label has to look exactly as before, with nothing of the mark
    // left.
    QCOMPARE(link->grab().toImage(), unfocused);
}

void TestMainWindow::resultFieldsAreReadOnlyAndSkipped_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : kResultFields)
        QTest::newRow(name.toLatin1().constData()) << name;
}

void TestMainWindow::resultFieldsAreReadOnlyAndSkipped()
{
    QFETCH(QString, name);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, field, window, name);
    QVERIFY(field->text().isEmpty());
    QVERIFY(field->isReadOnly());
    QVERIFY(!field->hasFrame());
    // Never reached with Tab, yet a click may select and copy a result.
    QVERIFY(!(field->focusPolicy() & Qt::TabFocus));
    // The two bits are tested apart because policies combine them. ClickFocus is 2 and passes both
    // checks; StrongFocus holds the TabFocus bit, 1, as well and fails the one above.
    QVERIFY(field->focusPolicy() & Qt::ClickFocus);

    // Typing into it changes nothing.
    field->setFocus(Qt::MouseFocusReason);
    // The keys go to the window and from there to the focused field. Without the focus set just
    // before, they would land in another field and this one would stay empty for the wrong reason.
    type(window.window(), u"12"_s);
    QVERIFY(field->text().isEmpty());
}

void TestMainWindow::resultFieldStaysSelectable()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, length, window, ObjectNames::capacityLength);
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateCapacity);

    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(length->text(), u"323 m"_s);

    // The number starts at the field's left edge.
    const QPoint onTheNumber(8, length->height() / 2);
    // A double click selects the word under it. The space ends the word, so of "323 m" the number
    // alone is selected, ready to copy without its unit. The double click also gives the field the
    // focus, which Tab does not.
    QTest::mouseDClick(length, Qt::LeftButton, {}, onTheNumber);
    QVERIFY(length->hasFocus());
    QCOMPARE(length->selectedText(), u"323"_s);
}

// A field takes up its font only once it has a result, yet shows that
// result, and the next, as a field given its font after its text does.
void TestMainWindow::resultFieldShowsItsFirstResultInItsFont_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("next");

    // In this row the second result is longer than the first, in the next row it is shorter, so
    // the field is checked both when its text grows and when it shrinks.
    QTest::newRow("length") << 17 << u"323 m"_s << u"99999 m"_s;
    QTest::newRow("turns") << 15 << u"270 obr. korbką"_s << u"1 obr. korbką"_s;
}

void TestMainWindow::resultFieldShowsItsFirstResultInItsFont()
{
    QFETCH(int, pixelSize);
    QFETCH(QString, first);
    QFETCH(QString, next);

    // The same font and size go to the tested field and to each reference field; only then can
    // their pictures be compared pixel by pixel.
    const QFont font = Fonts::tahoma(pixelSize, true);
    const QSize size(160, 25);
    ResultEdit field;
    field.resize(size);
    field.setFont(font);
    // Taken with the font set and no text yet. It shows later that the first result was really
    // drawn, as two blank pictures would be equal too.
    const QImage empty = field.grab().toImage();
    // The field reports the font it was given even while it is still empty.
    QCOMPARE(field.font(), font);

    // Builds a new field for each text and sets the font after it, the reverse of the order in the
    // tested field. The tested field has to come out the same.
    const auto fontAfterText = [&](const QString &text) {
        ResultEdit reference;
        reference.resize(size);
        reference.setText(text);
        reference.setFont(font);
        return reference.grab().toImage();
    };
    field.setText(first);
    const QImage shown = field.grab().toImage();
    QVERIFY(shown != empty);
    QCOMPARE(shown, fontAfterText(first));
    // The field is empty again between the two results, so the second one also starts from the
    // empty state, this time in a field that has shown text before.
    field.clear();
    field.setText(next);
    QCOMPARE(field.grab().toImage(), fontAfterText(next));
}

void TestMainWindow::integerFields_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<int>("maxLength");

    controlRow(ObjectNames::originLength) << u"Długość"_s << u"250"_s << 4;
    controlRow(ObjectNames::perTurn) << u"Nawój (opcjonalnie)"_s << u"85"_s << 3;
    controlRow(ObjectNames::availableLength) << u"Dostępna długość żyłki nawijanej"_s << u"150"_s << 4;
}

void TestMainWindow::integerFields()
{
    QFETCH(QString, caption);
    QFETCH(QString, defaultText);
    QFETCH(int, maxLength);

    // Shown because the test types into the field and asks whether the caption is visible.
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QString name = currentControl();
    FIND_CHILD(IntegerField, field, window, name);
    // The caption is a separate label that is named after its field with "Label" appended. The
    // window table has no row for it, only the caption's text in the field's row.
    FIND_CHILD(QLabel, label, window, name + u"Label"_s);

    QCOMPARE(field->text(), defaultText);
    QCOMPARE(field->maxLength(), maxLength);

    QCOMPARE(withoutMark(label->text()), caption);
    // Both positions are relative to the parent, so the comparisons of x and y below hold only if
    // the label and the field have the same one.
    QCOMPARE(label->parentWidget(), field->parentWidget());
    // The buddy is what makes the label's access key work: Alt with the marked letter moves the
    // focus from the caption to this field.
    QCOMPARE(label->buddy(), field);
    QCOMPARE(label->x(), field->x());
    QCOMPARE(label->y() + label->height() + WindowTable::kFieldCaptionGap, field->y());
    QCOMPARE(label->font().pixelSize(), 13);
    QVERIFY(label->isVisible());
    // The whole caption fits its label.
    QVERIFY(label->width() >= label->sizeHint().width());

    // Only digits get in, and no more than fit.
    field->setFocus(Qt::MouseFocusReason);
    // The selected default is replaced by what is typed. Of "a1b2" the letters drop out and "12"
    // remains.
    field->selectAll();
    type(window.window(), u"a1b2"_s);
    QCOMPARE(field->text(), u"12"_s);
    field->selectAll();
    type(window.window(), u"98765"_s);
    // "98765" is cut to the field's length: 9876 where four digits fit, 987 where three do.
    QCOMPARE(field->text(), u"98765"_s.left(maxLength));
}

void TestMainWindow::diameterBoxes_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("defaultItem");
    QTest::addColumn<QString>("defaultText");

    // newRow has already filled the first column, ds, with the separator, so the rows here stream
    // only the columns after it. The separator passed to the lambda is needed just for the
    // expected texts.
    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        newRow(ObjectNames::originDiameter.data())
            << QString(ObjectNames::originDiameter) << 5 << inLocale(u"0,25"_s, ds);
        // The items run 14, 16, 18, 20, 22, 25, so counting from zero "0,22" is item 4 and "0,25",
        // the default of the other two boxes, is item 5.
        newRow(ObjectNames::myDiameter.data()) << QString(ObjectNames::myDiameter) << 4 << inLocale(u"0,22"_s, ds);
        newRow(ObjectNames::backingDiameter.data())
            << QString(ObjectNames::backingDiameter) << 5 << inLocale(u"0,25"_s, ds);
    });
}

void TestMainWindow::diameterBoxes()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);
    QFETCH(int, defaultItem);
    QFETCH(QString, defaultText);

    MainWindowFixture window(ds);
    FIND_CHILD(DiameterBox, box, window, name);

    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    // The list is written out here and not read from the program. Only the separator varies: "14"
    // becomes "0,14" or "0.14".
    QStringList expected;
    for (const char *code : {"14", "16", "18", "20", "22", "25", "28", "30", "32", "35", "38"})
        expected.append(u"0"_s + ds + QLatin1String(code));
    QCOMPARE(items, expected);

    QVERIFY(box->isEditable());
    QCOMPARE(box->currentIndex(), defaultItem);
    QCOMPARE(box->currentText(), defaultText);
    // Five characters leave room for three decimals, such as "0,251", which
    // firstBoxHasFocusWithCaretAtEnd types.
    QCOMPARE(box->lineEdit()->maxLength(), 5);
    // An editable combo box completes what is typed by default: "0,2" would grow to "0,20", the
    // first item that begins so, and the diameter would no longer be what the user wrote. The box
    // and its line edit must both be without a completer.
    QVERIFY(!box->completer());
    QVERIFY(!box->lineEdit()->completer());
}

void TestMainWindow::enterAddsNoItem_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("name");
    addSeparatorRows([&](QChar, const NewSeparatorRow &newRow) {
        for (const ObjectNames::Name name :
             {ObjectNames::originDiameter, ObjectNames::myDiameter, ObjectNames::backingDiameter})
            newRow(name.data()) << QString(name);
    });
}

// By default an editable combo box adds its text to the list on Return. Here Return must leave the
// eleven diameters alone and still keep the typed value in the box.
void TestMainWindow::enterAddsNoItem()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, box, window, name);

    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->selectAll();
    type(window.window(), inLocale(u"0,5"_s, ds));
    press(window.window(), {Qt::Key_Return});
    QCOMPARE(box->count(), 11);
    QCOMPARE(box->currentText(), inLocale(u"0,5"_s, ds));
    // The count alone would not show an item overwritten by the typed text, so the list is
    // searched for it too; findText gives -1 when there is none.
    QVERIFY(box->findText(inLocale(u"0,5"_s, ds)) < 0);
}

void TestMainWindow::firstBoxHasFocusWithCaretAtEnd_data()
{
    QTest::addColumn<QChar>("ds");
    addSeparatorRows([](QChar, const NewSeparatorRow &newRow) { newRow("start"); });
}

void TestMainWindow::firstBoxHasFocusWithCaretAtEnd()
{
    QFETCH(QChar, ds);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, origin, window, ObjectNames::originDiameter);

    QCOMPARE(QApplication::focusWidget(), origin);
    QCOMPARE(origin->currentText(), inLocale(u"0,25"_s, ds));
    // Position 4 is behind the last of the four characters of "0,25".
    QCOMPARE(origin->lineEdit()->cursorPosition(), 4);
    QVERIFY(!origin->lineEdit()->hasSelectedText());

    // So a digit typed at once lengthens the diameter instead of replacing it.
    type(window.window(), u"1"_s);
    // With the added digit the text has five characters, exactly as many as the box takes.
    QCOMPARE(origin->currentText(), inLocale(u"0,251"_s, ds));
}

// The walk begins in the first diameter box, which has the focus after start-up, and after eleven
// steps ends there again. The result fields are missing from the list because Tab skips them.
void TestMainWindow::tabOrder()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());

    // The links come after every field and button.
    const QStringList forward{
        ObjectNames::originLength,      ObjectNames::perTurn,         ObjectNames::myDiameter,
        ObjectNames::calculateCapacity, ObjectNames::availableLength, ObjectNames::backingDiameter,
        ObjectNames::calculateBacking,  ObjectNames::helpButton,      ObjectNames::authorLink,
        ObjectNames::portalLink,        ObjectNames::originDiameter};
    QStringList visited;
    for (qsizetype i = 0; i < forward.size(); ++i) {
        press(window.window(), {Qt::Key_Tab});
        // When nothing has the focus, a placeholder is noted, so the test goes on and the
        // comparison shows at which step the keyboard was lost.
        visited.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"(nic)"_s);
    }
    QCOMPARE(visited, forward);

    // The full round has come back to the first box, so the first step backwards wraps round to
    // the last link. Four steps are enough to pass both links and reach the buttons.
    QStringList backward;
    for (int i = 0; i < 4; ++i) {
        // Qt reports Shift+Tab as a key of its own, Key_Backtab, with Shift still held.
        press(window.window(), {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
        backward.append(QApplication::focusWidget()->objectName());
    }
    QCOMPARE(backward, (QStringList{ObjectNames::portalLink, ObjectNames::authorLink, ObjectNames::helpButton,
                                    ObjectNames::calculateBacking}));
}

void TestMainWindow::enterPressesTheFocusedButton_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QKeyCombination>("key");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<bool>("helpOpens");

    const QKeyCombination returnKey(Qt::Key_Return);
    const QKeyCombination keypadEnter(Qt::KeypadModifier, Qt::Key_Enter);
    const QStringList capacity{u"323 m"_s, u"380 obr. korbką"_s, {}, {}};
    // The backing button fills all four fields, the capacity button only the first two. The texts
    // are in the order of resultTexts, which is the order of kResultFields.
    const QStringList backing{u"323 m"_s, u"380 obr. korbką"_s, u"134 m"_s, u"158 obr. korbką"_s};
    const QStringList none(4, QString());
    QTest::newRow("Return on the capacity button")
        << QString(ObjectNames::calculateCapacity) << returnKey << capacity << false;
    QTest::newRow("keypad Enter on the capacity button")
        << QString(ObjectNames::calculateCapacity) << keypadEnter << capacity << false;
    QTest::newRow("Return on the backing button")
        << QString(ObjectNames::calculateBacking) << returnKey << backing << false;
    QTest::newRow("keypad Enter on the backing button")
        << QString(ObjectNames::calculateBacking) << keypadEnter << backing << false;
    // The help button calculates nothing, so its rows expect four empty fields and an open help
    // window.
    QTest::newRow("Return on the help button") << QString(ObjectNames::helpButton) << returnKey << none << true;
    QTest::newRow("keypad Enter on the help button") << QString(ObjectNames::helpButton) << keypadEnter << none << true;
    QTest::newRow("Space on the capacity button")
        << QString(ObjectNames::calculateCapacity) << QKeyCombination(Qt::Key_Space) << capacity << false;
    // In a field Enter computes the field's panel and does not move on.
    QTest::newRow("Return in an integer field") << QString(ObjectNames::perTurn) << returnKey << capacity << false;
    QTest::newRow("Return in a diameter box") << QString(ObjectNames::myDiameter) << returnKey << capacity << false;
    QTest::newRow("keypad Enter in an integer field")
        << QString(ObjectNames::availableLength) << keypadEnter << backing << false;
}

void TestMainWindow::enterPressesTheFocusedButton()
{
    QFETCH(QString, focused);
    QFETCH(QKeyCombination, key);
    QFETCH(QStringList, results);
    QFETCH(bool, helpOpens);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, control, window, focused);
    control->setFocus(Qt::TabFocusReason);
    // The focus counts as the control's own also when a widget inside it holds it.
    QVERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));

    press(window.window(), {key});
    QCOMPARE(window.resultTexts(), results);
    QVERIFY(window.messages().isEmpty());
    // Checked in each row, so that a key meant for a calculation does not open the help as well.
    QCOMPARE(window.form().helpWindow() != nullptr, helpOpens);
    // An open help window may take the keyboard over, so only the other rows require the focus to
    // stay where it was.
    if (!helpOpens)
        QVERIFY(control->hasFocus() || control->isAncestorOf(QApplication::focusWidget()));
}

void TestMainWindow::buttonsCalculate_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("results");

    addSeparatorRows([&](QChar, const NewSeparatorRow &newRow) {
        // The figures agree with the defaults: 250 × 0,25² / 0,22² is about 322,8, shown as 323 m,
        // and 323 / 0,85 gives 380 turns.
        newRow("capacity") << QString(ObjectNames::calculateCapacity)
                           << QStringList{u"323 m"_s, u"380 obr. korbką"_s, {}, {}};
        // The figures agree with the defaults here too: with 150 m to wind, 323 - 150 = 173 m are
        // left, 173 × 0,22² / 0,25² is about 134 m of backing, and 134 / 0,85 gives 158 turns.
        newRow("backing") << QString(ObjectNames::calculateBacking)
                          << QStringList{u"323 m"_s, u"380 obr. korbką"_s, u"134 m"_s, u"158 obr. korbką"_s};
    });
}

void TestMainWindow::buttonsCalculate()
{
    QFETCH(QChar, ds);
    QFETCH(QString, button);
    QFETCH(QStringList, results);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QPushButton, calculate, window, button);

    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(window.resultTexts(), results);
    QVERIFY(window.messages().isEmpty());
    // Each result is read from its start, the caret before its first character.
    for (const QString &name : kResultFields) {
        FIND_CHILD(QLineEdit, result, window, name);
        // QLineEdit puts the caret at the end when its text is set, so the window has to move it
        // back after each result. A field that is still empty has it at 0 anyway.
        QCOMPARE(result->cursorPosition(), 0);
    }
}

void TestMainWindow::messagesThroughThePresenter_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QMessageBox::Icon>("icon");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("text");
    // The result field the message comments on, which must already show
    // its value while the message is up; empty for a refusal.
    QTest::addColumn<QString>("shownField");

    const QString warning = u"Szpulex - Ostrzeżenie!"_s;
    const QString information = u"Szpulex - Informacja!"_s;
    addSeparatorRows([&](QChar, const NewSeparatorRow &newRow) {
        // An empty text in the "typed" column clears the field. The refusal comes before any
        // result, so the row names no field to look at.
        newRow("empty diameter is refused")
            << QString(ObjectNames::myDiameter) << QString() << QString(ObjectNames::calculateCapacity)
            << QMessageBox::Warning << warning << u"Chyba o czymś zapomniałeś."_s << QString();
        newRow("many turns") << QString(ObjectNames::perTurn) << u"10"_s << QString(ObjectNames::calculateCapacity)
                             << QMessageBox::Information << information << u"Oj, nieźle się nakręcisz!"_s
                             << QString(ObjectNames::capacityTurns);
        // 400 m is more than the 323 m that fit, so there is nothing for a backing to fill. The
        // message is about the capacity, and that is the result which has to be visible behind it.
        newRow("no backing needed") << QString(ObjectNames::availableLength) << u"400"_s
                                    << QString(ObjectNames::calculateBacking) << QMessageBox::Information << information
                                    << u"Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny."_s
                                    << QString(ObjectNames::capacityLength);
    });
}

void TestMainWindow::messagesThroughThePresenter()
{
    QFETCH(QChar, ds);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, button);
    QFETCH(QMessageBox::Icon, icon);
    QFETCH(QString, caption);
    QFETCH(QString, text);
    QFETCH(QString, shownField);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QWidget, input, window, field);
    FIND_CHILD(QPushButton, calculate, window, button);

    retype(window, input, typed);
    QTest::mouseClick(calculate, Qt::LeftButton);

    // The messages are recorded by the fixture and not shown, so the click returns at once.
    // Exactly one is expected; the next line relies on there being a first.
    QCOMPARE(window.messages().size(), 1);
    const ShownMessage &message = window.messages().front();
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.caption, caption);
    QCOMPARE(message.text, text);
    if (shownField.isEmpty()) {
        QCOMPARE(window.resultTexts(), QStringList(4, QString()));
    } else {
        // resultsMeanwhile holds the texts of the result fields as they were while the message was
        // up, in the order of kResultFields, so one index serves for both lists.
        const qsizetype index = kResultFields.indexOf(shownField);
        // Checked for text first: if the field were empty both then and now, the comparison after
        // it would pass although no result was shown.
        QVERIFY(!message.resultsMeanwhile.at(index).isEmpty());
        QCOMPARE(message.resultsMeanwhile.at(index), window.resultTexts().at(index));
    }
}

void TestMainWindow::resultsGoOutdatedWhenTheirInputsChange_data()
{
    QTest::addColumn<QString>("button"); // clicked before and after the change
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QStringList>("outdated");

    const QString capacity = ObjectNames::calculateCapacity;
    const QString backing = ObjectNames::calculateBacking;
    const QStringList all = kResultFields;
    const QStringList backingResults{ObjectNames::backingLength, ObjectNames::backingTurns};
    const QStringList capacityResults{ObjectNames::capacityLength, ObjectNames::capacityTurns};
    // The change is given as a word that the test turns into keys. It knows "digit", "Backspace"
    // and "Down arrow"; anything else, here "paste", is done through the clipboard.
    const auto row = [](const QString &button, ObjectNames::Name input, const char *change,
                        const QStringList &outdated) {
        QTest::addRow("%s after %s: %s", input.data(), qPrintable(button), change)
            << button << QString(input) << QString::fromLatin1(change) << outdated;
    };
    // The backing is worked out from the capacity's inputs as well as its own, so a change in the
    // first two panels outdates all four results. The available length and the backing diameter
    // touch only the last two.
    row(backing, ObjectNames::originDiameter, "digit", all);
    row(backing, ObjectNames::originDiameter, "Down arrow", all);
    row(backing, ObjectNames::originLength, "Backspace", all);
    row(backing, ObjectNames::perTurn, "paste", all);
    row(backing, ObjectNames::myDiameter, "Down arrow", all);
    row(backing, ObjectNames::availableLength, "Backspace", backingResults);
    row(backing, ObjectNames::backingDiameter, "digit", backingResults);
    row(backing, ObjectNames::backingDiameter, "Down arrow", backingResults);
    // Only what shows a result can be outdated.
    row(capacity, ObjectNames::myDiameter, "digit", capacityResults);
    row(capacity, ObjectNames::availableLength, "digit", {});
}

// A result whose inputs change after the click stays as it was, drawn in
// the disabled text colour and described to a screen reader as outdated,
// until the next click shows current results.
void TestMainWindow::resultsGoOutdatedWhenTheirInputsChange()
{
    QFETCH(QString, button);
    QFETCH(QString, input);
    QFETCH(QString, change);
    QFETCH(QStringList, outdated);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QPushButton, calculate, window, button);
    FIND_CHILD(QWidget, field, window, input);
    const QPalette palette = window.form().palette();
    const QColor current = palette.color(QPalette::WindowText);
    const QColor faint = palette.color(QPalette::Disabled, QPalette::WindowText);
    // The test tells current from outdated results by colour alone. With a palette where both are
    // the same it could not, so that is ruled out first.
    QVERIFY2(faint != current, "the palette draws disabled text as any other");
    // Whether a result field shows its text, and in which colour, as the
    // window is drawn.
    const auto drawnIn = [&](const QString &name, const QColor &colour) {
        const auto *result = window.form().findChild<QLineEdit *>(name);
        const QImage drawn = window.form().grab().toImage();
        // The picture is of the whole window, while the field's own position counts from its
        // parent. mapTo turns its corner into window coordinates before the area is searched.
        const QRect area(result->mapTo(&window.form(), QPoint(0, 0)), result->size());
        // QRect's bottom() and right() are the last row and column inside the area, hence <=. One
        // pixel of exactly the asked colour is enough.
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x) {
                if (drawn.pixelColor(x, y) == colour)
                    return true;
            }
        }
        return false;
    };
    // Asks the accessibility interface, as a screen reader does, and so covers what a user hears
    // and not only what is drawn.
    const auto description = [&](const QString &name) {
        return QAccessible::queryAccessibleInterface(window.form().findChild<QLineEdit *>(name))
            ->text(QAccessible::Description);
    };

    QTest::mouseClick(calculate, Qt::LeftButton);
    const QStringList results = window.resultTexts();
    // Right after a calculation no field may be called outdated, those that are still empty
    // included.
    for (const QString &name : kResultFields)
        QCOMPARE(description(name), QString());

    field->setFocus(Qt::MouseFocusReason);
    // The caret goes to the end and any selection is dropped, so that each change has a known
    // effect: a digit makes "0,25" into "0,255", and Backspace makes "250" into "25". With the
    // text selected, either key would replace or clear all of it.
    if (auto *box = qobject_cast<QComboBox *>(field))
        box->lineEdit()->end(false);
    else
        qobject_cast<QLineEdit *>(field)->end(false);
    if (change == u"digit") {
        type(window.window(), u"5"_s);
    } else if (change == u"Backspace") {
        press(window.window(), {Qt::Key_Backspace});
    } else if (change == u"Down arrow") {
        press(window.window(), {Qt::Key_Down});
    } else {
        // Pasting changes a field without a digit being typed. The 1 goes after "85", giving
        // "851", which the field's three digits still allow.
        QApplication::clipboard()->setText(u"1"_s);
        press(window.window(), {Qt::ControlModifier | Qt::Key_V});
    }

    // The old results stay readable word for word; only their colour and their description change.
    QCOMPARE(window.resultTexts(), results);
    for (const QString &name : kResultFields) {
        const QByteArray what = name.toLatin1();
        QCOMPARE(description(name), outdated.contains(name) ? u"nieaktualny"_s : QString());
        // An empty field draws no text, so there is no colour to look for. Its description has
        // been checked above all the same.
        if (results.at(kResultFields.indexOf(name)).isEmpty())
            continue;
        // Finding the expected colour is not enough for an outdated result: the next line also
        // requires that nothing in the field is still drawn in the current one.
        QVERIFY2(drawnIn(name, outdated.contains(name) ? faint : current), what.constData());
        QVERIFY2(!outdated.contains(name) || !drawnIn(name, current), what.constData());
    }

    // Whatever it shows or says, the next click leaves no result outdated.
    QTest::mouseClick(calculate, Qt::LeftButton);
    // The changed input may give other results than before, or leave a field empty, so the texts
    // are read anew and only the fields that show something are checked for colour.
    const QStringList shown = window.resultTexts();
    for (const QString &name : kResultFields) {
        QCOMPARE(description(name), QString());
        if (!shown.at(kResultFields.indexOf(name)).isEmpty())
            QVERIFY2(drawnIn(name, current), name.toLatin1().constData());
    }
}

// Supplies main() with the application object that widgets need and runs the slots. The moc file
// is included after it because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
