// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Every caption of the main window fits its box in the faces the program
// really draws with: as wide as the box at most, and with every glyph,
// accents on capitals included, inside it from top to bottom. The longest
// results fit their fields too, and the help window and the message boxes
// keep the same faces with every text whole, whatever the desktop's font:
// the suite runs this test at the default font and at a desktop font of
// 16 points set through qt6ct.

#include "windowfixture.h"

#include "app/look/fonts.h"
#include "app/look/lookandfeel.h"
#include "app/windows/helpwindow.h"
#include "calc/messages.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

// QLineEdit keeps this many pixels free on either side of its text, and
// needs one more for the caret after the last character.
constexpr int kLineEditInnerMargin = 2;
constexpr int kCaretWidth = 1;

const QString kTahoma = u"Tahoma"_s;

QString serifFamily()
{
    return Fonts::georgia(13).family();
}

QString rect(const QRect &r)
{
    return u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Pixels covered less than this are the smoothing around a glyph's
// edge; losing them does not cut the glyph.
constexpr int kInkAlpha = 64;

// Where `text` puts ink when drawn into a box of `size` with `flags`, in
// the box's coordinates. Nothing is clipped, so ink that the box would cut
// off shows outside it.
QRect inkOf(const QFont &font, QSize size, int flags, const QString &text)
{
    constexpr int margin = 40;
    QImage image(size + QSize(2 * margin, 2 * margin), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRect(QPoint(margin, margin), size), flags | Qt::TextDontClip, text);
    painter.end();
    QRect ink;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) >= kInkAlpha)
                ink |= QRect(x - margin, y - margin, 1, 1);
        }
    }
    return ink;
}

// The face a widget is drawn in must be the one asked for and one of ours.
QString faceProblem(const QFont &font)
{
    const QString family = QFontInfo(font).family();
    if (family != kTahoma && family != serifFamily())
        return u"drawn in %1, not in %2 or %3"_s.arg(family, kTahoma, serifFamily());
    if (family != font.family())
        return u"asked for %1, drawn in %2"_s.arg(font.family(), family);
    return {};
}

// What of `ink` falls outside `bounds`.
QStringList cuts(const QRect &ink, const QRect &bounds)
{
    QStringList problems;
    if (ink.isEmpty()) {
        problems.append(u"no ink at all"_s);
        return problems;
    }
    if (ink.top() < bounds.top())
        problems.append(u"glyphs cut %1 px at the top"_s.arg(bounds.top() - ink.top()));
    if (ink.bottom() > bounds.bottom())
        problems.append(u"glyphs cut %1 px at the bottom"_s.arg(ink.bottom() - bounds.bottom()));
    if (ink.left() < bounds.left())
        problems.append(u"glyphs cut %1 px on the left"_s.arg(bounds.left() - ink.left()));
    if (ink.right() > bounds.right())
        problems.append(u"glyphs cut %1 px on the right"_s.arg(ink.right() - bounds.right()));
    return problems;
}

// Whether `text` is narrow enough for `width` in one line, or wrapped
// into `box` low enough; an empty answer when it is.
QString sizeProblem(const QFont &font, const QRect &box, int flags, const QString &text)
{
    const QFontMetrics metrics(font);
    if (flags & Qt::TextWordWrap) {
        const QRect laidOut = metrics.boundingRect(box, flags, text);
        if (laidOut.height() > box.height())
            return u"wrapped into %1 px in %2 px"_s.arg(laidOut.height()).arg(box.height());
        return {};
    }
    // The "&" of an access key is drawn as the underline of its letter;
    // unless told to keep to one line, a text breaks at its line breaks.
    const QString shown = flags & Qt::TextShowMnemonic ? withoutMark(text) : text;
    const QStringList lines = (flags & Qt::TextSingleLine) ? QStringList{shown} : shown.split(u'\n');
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > box.width())
            return u"%1 px wide in %2 px"_s.arg(metrics.horizontalAdvance(line)).arg(box.width());
    }
    return {};
}

// Glyphs of `text` laid out in `box` that reach past `bounds`.
QStringList inkProblems(const QFont &font, const QRect &box, int flags, const QString &text, const QRect &bounds)
{
    return cuts(inkOf(font, box.size(), flags, text).translated(box.topLeft()), bounds);
}

QString report(const QString &text, const QRect &box, const QStringList &problems)
{
    return u"\"%1\" in %2: %3"_s.arg(text, rect(box), problems.join(u"; "_s));
}

// What is wrong with how a label shows its text: the wrong face, a text
// too wide or too high for it, glyphs cut off; empty when nothing is.
QString labelProblem(const QLabel *label)
{
    if (label->textFormat() == Qt::RichText)
        return u"rich text"_s;
    const QString face = faceProblem(label->font());
    if (!face.isEmpty())
        return face;
    int flags = int(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
    // A label without word wrap breaks its text at its line breaks only.
    if (label->wordWrap())
        flags |= Qt::TextWordWrap;
    // A caption with a field to go to shows its access key.
    if (label->buddy())
        flags |= Qt::TextShowMnemonic;
    const QRect box = label->contentsRect();
    const QString size = sizeProblem(label->font(), box, flags, label->text());
    if (!size.isEmpty())
        return report(label->text(), box, {size});
    const QStringList ink = inkProblems(label->font(), box, flags, label->text(), label->rect());
    return ink.isEmpty() ? QString() : report(label->text(), box, ink);
}

// The same for a button's caption in the part of the button the style
// leaves for it.
QString buttonProblem(const QPushButton *button)
{
    if (button->text().isEmpty())
        return u"no caption"_s;
    const QString face = faceProblem(button->font());
    if (!face.isEmpty())
        return face;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.features = QStyleOptionButton::None;
    const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
    const int flags = Qt::TextSingleLine | Qt::AlignCenter | Qt::TextShowMnemonic;
    const QString size = sizeProblem(button->font(), contents, flags, button->text());
    if (!size.isEmpty())
        return report(button->text(), contents, {size});
    const QStringList ink = inkProblems(button->font(), contents, flags, button->text(), contents);
    return ink.isEmpty() ? QString() : report(button->text(), contents, ink);
}

// One row for each control of a kind that shows text, in both notations.
template <typename Widget>
void addControlRows()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("name");

    addSeparatorRows([&](QChar ds, const NewSeparatorRow &newRow) {
        const MainWindow form(ds);
        bool any = false;
        for (const Widget *control : form.findChildren<Widget *>()) {
            if (control->objectName().isEmpty())
                continue;
            if constexpr (std::is_same_v<Widget, QLabel>) {
                if (control->text().isEmpty())
                    continue;
            }
            any = true;
            newRow(control->objectName().toLatin1()) << control->objectName();
        }
        // A window without such controls would pass every row.
        if (!any)
            newRow("(none found)") << QString();
    });
}

} // namespace

class TestTextFits : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();

    void labels_data();
    void labels();
    void groupBoxTitles_data();
    void groupBoxTitles();
    void buttons_data();
    void buttons();
    void longestResults_data();
    void longestResults();
    void helpWindow();
    void messageBoxes_data();
    void messageBoxes();
};

void TestTextFits::initTestCase()
{
    // The faces, the application font and the style, as at start-up.
    applyLookAndFeel();
    // A desktop theme may set its fonts once the program runs, as qt6ct
    // does.
    QCoreApplication::processEvents();
    QCOMPARE(QFontInfo(Fonts::tahoma(13)).family(), kTahoma);
    // The run with a larger desktop font must really have it.
    const QByteArray desktopPoints = qgetenv("SZPULEX_TEST_DESKTOP_FONT_POINTS");
    if (!desktopPoints.isEmpty())
        QCOMPARE(QFontDatabase::systemFont(QFontDatabase::GeneralFont).pointSize(), desktopPoints.toInt());
    QCOMPARE(QFontInfo(Fonts::tahoma(13, true)).family(), kTahoma);
}

void TestTextFits::labels_data()
{
    addControlRows<QLabel>();
}

void TestTextFits::labels()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QLabel, label, window, name);
    // Georgia is Windows' own face: Wine, which runs the Windows build's
    // tests, has none to measure.
    if (label->font().family() == u"Georgia"_s && !QFontDatabase::hasFamily(label->font().family()))
        QSKIP("Georgia is not installed");
    const QString problem = labelProblem(label);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestTextFits::groupBoxTitles_data()
{
    addControlRows<QGroupBox>();
}

void TestTextFits::groupBoxTitles()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QGroupBox, group, window, name);
    QVERIFY(!group->title().isEmpty());
    const QString problem = faceProblem(group->font());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // Where the style draws the title of this group box.
    QStyleOptionGroupBox option;
    option.initFrom(group);
    option.text = group->title();
    option.lineWidth = 1;
    option.midLineWidth = 0;
    option.textAlignment = Qt::Alignment(group->alignment());
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    option.features = group->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    const QRect title = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
    QVERIFY2(group->rect().contains(title), qPrintable(u"title at %1"_s.arg(rect(title))));

    const int flags = Qt::TextSingleLine | Qt::AlignHCenter | Qt::AlignVCenter;
    const QString size = sizeProblem(group->font(), title, flags, group->title());
    QVERIFY2(size.isEmpty(), qPrintable(report(group->title(), title, {size})));
    // The title's box is as high as a line; accents above it are still
    // seen as long as they stay inside the group box.
    const QStringList ink = inkProblems(group->font(), title, flags, group->title(), group->rect());
    QVERIFY2(ink.isEmpty(), qPrintable(report(group->title(), title, ink)));
}

void TestTextFits::buttons_data()
{
    addControlRows<QPushButton>();
}

void TestTextFits::buttons()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(QPushButton, button, window, name);
    const QString problem = buttonProblem(button);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestTextFits::longestResults_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pixelSize");

    // Five digits is the most a length or a number of turns is shown with.
    controlRow(ObjectNames::capacityLength) << QString(ObjectNames::capacityLength) << u"99999 m"_s << 17;
    controlRow(ObjectNames::backingLength) << QString(ObjectNames::backingLength) << u"99999 m"_s << 17;
    controlRow(ObjectNames::capacityTurns) << QString(ObjectNames::capacityTurns) << u"99999 obr. korbką"_s << 15;
    controlRow(ObjectNames::backingTurns) << QString(ObjectNames::backingTurns) << u"99999 obr. korbką"_s << 15;
}

void TestTextFits::longestResults()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, pixelSize);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, field, window, name);
    QCOMPARE(field->font(), Fonts::tahoma(pixelSize, true));
    const QString problem = faceProblem(field->font());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    // The room QLineEdit leaves for the text: its contents less the text
    // margins and its own margin on either side, and the caret's pixel.
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    const QRect room = contents.adjusted(kLineEditInnerMargin, 0, -kLineEditInnerMargin - kCaretWidth, 0);

    const QString size = sizeProblem(field->font(), room, Qt::TextSingleLine, text);
    QVERIFY2(size.isEmpty(), qPrintable(report(text, room, {size})));

    // QLineEdit centres a line of the font's height in its contents,
    // rounding down; the glyphs must stay inside the field.
    const QFontMetrics metrics(field->font());
    const QRect line(room.x(), contents.y() + (contents.height() - metrics.height() + 1) / 2, room.width(),
                     metrics.height());
    const int flags = Qt::TextSingleLine | Qt::AlignTop | int(field->alignment() & Qt::AlignHorizontal_Mask);
    const QStringList ink = inkProblems(field->font(), line, flags, text, field->rect());
    QVERIFY2(ink.isEmpty(), qPrintable(report(text, line, ink)));

    // And the field shows all of it: from its first character, as the
    // window leaves it, to the last, without scrolling.
    field->setText(text);
    field->setCursorPosition(0);
    field->grab(); // lays the text out as painting does
    QCOMPARE(field->cursorPositionAt(QPoint(contents.left(), field->height() / 2)), 0);
    QCOMPARE(field->cursorPositionAt(QPoint(contents.right(), field->height() / 2)), int(text.size()));
}

// The help window keeps the faces the window table gives, whatever the
// desktop's font: it is laid out in pixels like the main window. Its
// button's caption fits, and the manual flows: each paragraph breaks only
// where the next word would not fit.
void TestTextFits::helpWindow()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    HelpWindow *help = window.openHelp();
    QVERIFY(help);

    auto *close = help->findChild<QPushButton *>(ObjectNames::closeHelp);
    QVERIFY(close);
    QCOMPARE(close->font(), Fonts::tahoma(Fonts::kTextPixelSize));
    const QString problem = buttonProblem(close);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));

    auto *manual = help->findChild<QPlainTextEdit *>(ObjectNames::manual);
    QVERIFY(manual);
    QCOMPARE(manual->font(), Fonts::tahoma(Fonts::kTextPixelSize));
    const QString face = faceProblem(manual->font());
    QVERIFY2(face.isEmpty(), qPrintable(face));
    const QFontMetricsF metrics(manual->font());
    int paragraphs = 0;
    for (QTextBlock block = manual->document()->firstBlock(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        if (text.isEmpty())
            continue;
        ++paragraphs;
        const QTextLayout *layout = block.layout();
        QVERIFY(layout && layout->lineCount() > 0);
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString where = u"paragraph %1, line %2"_s.arg(paragraphs).arg(i + 1);
            QVERIFY2(line.naturalTextWidth() <= line.width(), qPrintable(where + u" is wider than the window"_s));
            if (i + 1 == layout->lineCount())
                break;
            const int next = layout->lineAt(i + 1).textStart();
            const QString nextWord = text.mid(next).section(u' ', 0, 0);
            QVERIFY2(line.naturalTextWidth() + metrics.horizontalAdvance(u' ' + nextWord) > line.width(),
                     qPrintable(where + u" breaks before \""_s + nextWord + u"\", which would fit"_s));
        }
    }
    QCOMPARE(paragraphs, 6);
}

void TestTextFits::messageBoxes_data()
{
    QTest::addColumn<szpulex::calc::Message>("message");
    for (int m = 0; m <= int(szpulex::calc::Message::FewTurns); ++m) {
        const auto message = szpulex::calc::Message(m);
        QTest::newRow(qPrintable(szpulex::calc::messageText(message).left(30))) << message;
    }
}

// Every message box in the program's text face, with its text and its
// button whole.
void TestTextFits::messageBoxes()
{
    QFETCH(szpulex::calc::Message, message);
    const bool warning = szpulex::calc::messageKind(message) == szpulex::calc::MessageKind::Warning;
    const auto box = MessageBoxes::makeMessageBox(warning ? QMessageBox::Warning : QMessageBox::Information,
                                                  warning ? MessageBoxes::kWarningCaption : MessageBoxes::kInfoCaption,
                                                  szpulex::calc::messageText(message));
    box->show();
    QVERIFY(awaitExposed(box.get()));

    int texts = 0;
    for (const QLabel *label : box->findChildren<QLabel *>()) {
        if (label->text().isEmpty() || !label->isVisible())
            continue;
        ++texts;
        QCOMPARE(label->font(), Fonts::tahoma(Fonts::kTextPixelSize));
        const QString problem = labelProblem(label);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }
    QCOMPARE(texts, 1);
    const QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.front()->font(), Fonts::tahoma(Fonts::kTextPixelSize));
    const QString problem = buttonProblem(buttons.front());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

QTEST_MAIN(TestTextFits)
#include "tst_textfits.moc"
