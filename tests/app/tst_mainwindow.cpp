// The main window as the user meets it: every control in its place with
// its texts, hints and fonts, the defaults after start-up, the keyboard
// order, and both calculations run by clicking their buttons.

#include "windowfixture.h"

#include "diameterbox.h"
#include "fonts.h"
#include "integerfield.h"
#include "links.h"

#include <QAbstractButton>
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
#include <QUrl>

using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

const QString kTeal = u"#008080"_s;
const QString kWindowName = u"Main_Form"_s;

// The hints of the controls that have one; no other control has a hint.
const QList<std::pair<QString, QString>> kHints{
    {u"CbxOriginDia"_s, u"Średnica żyłki podana na szpuli kołowrotka"_s},
    {u"LEdtOriginLength"_s, u"Długość żyłki podana na szpuli kołowrotka"_s},
    {u"LEdtPerTurn"_s, u"Nawój, czyli długość żyłki nawijanej przy jednym obrocie korbki"_s},
    {u"CbxMyDia"_s, u"Średnica żyłki, którą zamierzasz nawinąć na kołowrotek"_s},
    {u"BtnCalcCap"_s, u"Oblicz długość żyłki o podanej średnicy."_s},
    {u"LEdtAvailableL"_s, u"Długość żyłki głównej, którą możesz nawinąć"_s},
    {u"CbxBackingDia"_s, u"Średnica żyłki na podkład"_s},
    {u"BtnCalcBack"_s, u"Oblicz długość żyłki o podanej średnicy\noraz ilość potrzebnego podkładu."_s},
    {u"SbnHelpFiles"_s, u"Przeczytaj instrukcję"_s},
    {u"LblWob"_s, u"Postępowy portal wędkarski Wobland\n"_s + Links::kPortal.toString()},
};

// What a control shows as its text or caption.
QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return button->text();
    if (const auto *group = qobject_cast<const QGroupBox *>(widget))
        return group->title();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->currentText();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->text();
    return u"(nieznany rodzaj)"_s;
}

// Replaces the whole text of an input field by typing, as a user who
// selected it would.
void retype(MainWindowFixture &window, QWidget *field, const QString &text)
{
    field->setFocus(Qt::MouseFocusReason);
    if (auto *combo = qobject_cast<QComboBox *>(field))
        combo->lineEdit()->selectAll();
    else if (auto *edit = qobject_cast<QLineEdit *>(field))
        edit->selectAll();
    if (text.isEmpty())
        press(window.window(), {Qt::Key_Backspace});
    else
        type(window.window(), text);
}

} // namespace

// Receives the web addresses the window asks the desktop to open.
class UrlRecorder : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public slots:
    void open(const QUrl &url) { opened.append(url); }
};

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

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

    void resultFieldsAreReadOnlyAndSkipped_data();
    void resultFieldsAreReadOnlyAndSkipped();
    void resultFieldStaysSelectable();
    void integerFields_data();
    void integerFields();
    void diameterBoxes_data();
    void diameterBoxes();
    void enterAddsNoItem_data();
    void enterAddsNoItem();
    void firstBoxHasFocusWithCaretAtEnd_data();
    void firstBoxHasFocusWithCaretAtEnd();
    void tabOrder();

    void buttonsCalculate_data();
    void buttonsCalculate();
    void messagesThroughThePresenter_data();
    void messagesThroughThePresenter();
};

void TestMainWindow::initTestCase()
{
    quietOffscreenNotes();
    Fonts::loadEmbeddedFonts();
}

void TestMainWindow::windowIsFixedSizeWithoutMaximise()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    MainWindow &form = window.form();

    QCOMPARE(form.windowTitle(), u"Szpulex - kalkulator"_s);
    QCOMPARE(form.size(), QSize(943, 419));
    QCOMPARE(form.minimumSize(), QSize(943, 419));
    QCOMPARE(form.maximumSize(), QSize(943, 419));
    QVERIFY(!form.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(form.windowFlags().testFlag(Qt::WindowSystemMenuHint));

    form.resize(1200, 600);
    QCOMPARE(form.size(), QSize(943, 419));
}

void TestMainWindow::controlsSitInTheirBoxes_data()
{
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("box");
    QTest::addColumn<QString>("text");

    const auto row = [](const char *name, const QString &parent, QRect box, const QString &text) {
        QTest::newRow(name) << parent << box << text;
    };
    // Pictures have no text; the column holds what they must show instead.
    const QString picture = u"(obraz)"_s;
    const QString icon = u""_s;

    row("LblAppName", kWindowName, {413, 8, 117, 31}, u"Szpulex"_s);
    row("LblDesc", kWindowName, {375, 45, 193, 53}, u"Program do przeliczania pojemności szpuli kołowrotków wędkarskich"_s);
    row("LblWob", kWindowName, {785, 112, 119, 20}, u"Wobland"_s);
    row("LblWritten", kWindowName, {786, 96, 116, 16}, u"Napisany dla portalu"_s);
    row("ImgMainImage", kWindowName, {12, 8, 169, 131}, picture);
    row("ImgWob", kWindowName, {761, 12, 167, 87}, picture);
    row("LblVersion", kWindowName, {425, 120, 93, 16}, u"Wersja: 1.0.0"_s);
    row("SbnHelpFiles", kWindowName, {887, 134, 40, 40}, icon);
    row("LblAuthor", kWindowName, {432, 103, 36, 16}, u"Autor:"_s);
    row("LblNodar", kWindowName, {473, 103, 35, 16}, u"Nodar"_s);

    row("GbOriginal", kWindowName, {12, 173, 252, 233}, u"Dane producenta"_s);
    row("Label1", u"GbOriginal"_s, {13, 27, 98, 16}, u"Pojemność szpuli"_s);
    row("LblOriginDia", u"GbOriginal"_s, {28, 48, 50, 16}, u"Średnica"_s);
    row("CbxOriginDia", u"GbOriginal"_s, {28, 67, 62, 24}, u"0,25"_s);
    row("Lblmm1", u"GbOriginal"_s, {93, 70, 22, 16}, u"mm"_s);
    row("LEdtOriginLength", u"GbOriginal"_s, {148, 67, 58, 24}, u"250"_s);
    row("Lblm1", u"GbOriginal"_s, {209, 70, 11, 16}, u"m"_s);
    row("LEdtPerTurn", u"GbOriginal"_s, {28, 149, 58, 24}, u"85"_s);
    row("Lblcm", u"GbOriginal"_s, {89, 152, 17, 16}, u"cm"_s);

    row("GbMyLine", kWindowName, {270, 173, 216, 233}, u"Twoja żyłka"_s);
    row("LblMyDia", u"GbMyLine"_s, {28, 48, 139, 16}, u"Średnica nawijanej żyłki"_s);
    row("CbxMyDia", u"GbMyLine"_s, {28, 67, 62, 24}, u"0,22"_s);
    row("Lblmm2", u"GbMyLine"_s, {93, 70, 22, 16}, u"mm"_s);
    row("LblMyLength", u"GbMyLine"_s, {29, 130, 39, 16}, u"Wynik:"_s);
    row("EdtNewLength", u"GbMyLine"_s, {74, 127, 80, 23}, u""_s);
    row("EdtResultTurns1", u"GbMyLine"_s, {48, 148, 147, 21}, u""_s);
    row("BtnCalcCap", u"GbMyLine"_s, {70, 189, 75, 25}, u"Oblicz"_s);

    row("GbBacking", kWindowName, {492, 173, 437, 233}, u"Podkład (opcjonalnie)"_s);
    row("LEdtAvailableL", u"GbBacking"_s, {28, 67, 58, 24}, u"150"_s);
    row("Lblm2", u"GbBacking"_s, {89, 70, 11, 16}, u"m"_s);
    row("LblBackingDia", u"GbBacking"_s, {28, 130, 146, 16}, u"Średnica żyłki na podkład"_s);
    row("CbxBackingDia", u"GbBacking"_s, {28, 149, 62, 24}, u"0,25"_s);
    row("Lblmm3", u"GbBacking"_s, {93, 152, 22, 16}, u"mm"_s);
    row("LblBackingLength", u"GbBacking"_s, {236, 130, 39, 16}, u"Wynik:"_s);
    row("EdtBackingLength", u"GbBacking"_s, {281, 127, 80, 23}, u""_s);
    row("EdtResultTurns2", u"GbBacking"_s, {281, 148, 147, 21}, u""_s);
    row("BtnCalcBack", u"GbBacking"_s, {236, 189, 75, 25}, u"Oblicz"_s);
}

void TestMainWindow::controlsSitInTheirBoxes()
{
    QFETCH(QString, parent);
    QFETCH(QRect, box);
    QFETCH(QString, text);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QList<QWidget *> found = window.form().findChildren<QWidget *>(name);
    QCOMPARE(found.size(), 1);
    const QWidget *control = found.front();

    QCOMPARE(control->parentWidget()->objectName(), parent);
    QCOMPARE(control->geometry(), box);
    QVERIFY(control->isVisible());
    if (text == u"(obraz)") {
        const auto *image = qobject_cast<const QLabel *>(control);
        QVERIFY(image);
        QVERIFY(image->text().isEmpty());
        QVERIFY(!image->pixmap().isNull());
        QCOMPARE(image->pixmap().deviceIndependentSize().toSize(), box.size());
    } else {
        QCOMPARE(shownText(control), text);
    }
}

void TestMainWindow::alignments_data()
{
    QTest::addColumn<Qt::Alignment>("horizontal");

    QTest::newRow("LblDesc") << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("LblVersion") << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("LblWob") << Qt::Alignment(Qt::AlignHCenter);
    QTest::newRow("LblMyLength") << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("LblBackingLength") << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("EdtNewLength") << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("EdtResultTurns1") << Qt::Alignment(Qt::AlignRight);
    QTest::newRow("EdtBackingLength") << Qt::Alignment(Qt::AlignLeft);
    QTest::newRow("EdtResultTurns2") << Qt::Alignment(Qt::AlignLeft);
}

void TestMainWindow::alignments()
{
    QFETCH(Qt::Alignment, horizontal);

    MainWindowFixture window(u',');
    const QWidget *control = window.child(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
    Qt::Alignment alignment;
    if (const auto *label = qobject_cast<const QLabel *>(control))
        alignment = label->alignment();
    else if (const auto *edit = qobject_cast<const QLineEdit *>(control))
        alignment = edit->alignment();
    QCOMPARE(alignment & Qt::AlignHorizontal_Mask, horizontal);
}

void TestMainWindow::hints_data()
{
    QTest::addColumn<QString>("hint");
    for (const auto &[name, hint] : kHints)
        QTest::newRow(name.toLatin1().constData()) << hint;
}

void TestMainWindow::hints()
{
    QFETCH(QString, hint);

    MainWindowFixture window(u',');
    const QWidget *control = window.child(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(control);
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

    QVERIFY(window.form().toolTip().isEmpty());
    for (const QWidget *widget : window.form().findChildren<QWidget *>()) {
        if (!hinted.contains(widget->objectName()))
            QVERIFY2(widget->toolTip().isEmpty(),
                     qPrintable(widget->objectName() + u" ("_s + QLatin1String(widget->metaObject()->className()) + u") has a hint"_s));
    }
}

void TestMainWindow::fonts_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("underline");
    QTest::addColumn<QString>("family");

    const QString tahoma = u"Tahoma"_s;
    QTest::newRow("Main_Form") << 13 << false << false << tahoma;
    QTest::newRow("LblAppName") << 27 << true << false << QString();
    QTest::newRow("LblWob") << 17 << false << true << QString();
    QTest::newRow("LblNodar") << 13 << false << true << tahoma;
    QTest::newRow("GbOriginal") << 15 << false << false << tahoma;
    QTest::newRow("GbMyLine") << 15 << false << false << tahoma;
    QTest::newRow("GbBacking") << 15 << false << false << tahoma;
    QTest::newRow("EdtNewLength") << 17 << true << false << tahoma;
    QTest::newRow("EdtResultTurns1") << 15 << true << false << tahoma;
    QTest::newRow("EdtBackingLength") << 17 << true << false << tahoma;
    QTest::newRow("EdtResultTurns2") << 15 << true << false << tahoma;
}

void TestMainWindow::fonts()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(bool, underline);
    QFETCH(QString, family);

    MainWindowFixture window(u',');
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    const QWidget *control = name == kWindowName ? &window.form() : window.child(name);
    QVERIFY(control);
    const QFont font = control->font();
    QCOMPARE(font.pixelSize(), pixelSize);
    QCOMPARE(font.bold(), bold);
    QCOMPARE(font.underline(), underline);
    // The face that is really drawn, not only the one asked for.
    if (!family.isEmpty())
        QCOMPARE(QFontInfo(font).family(), family);
}

void TestMainWindow::groupChildrenUseTextSize()
{
    MainWindowFixture window(u',');
    const QSet<QString> results(kResultFields.cbegin(), kResultFields.cend());
    int checked = 0;
    for (const char *groupName : {"GbOriginal", "GbMyLine", "GbBacking"}) {
        const auto *group = window.child<QGroupBox>(QString::fromLatin1(groupName));
        QVERIFY(group);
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
    QTest::addColumn<QUrl>("url");
    QTest::newRow("LblWob") << Links::kPortal;
    QTest::newRow("LblNodar") << Links::kAuthor;
}

void TestMainWindow::linksOpenTheirPages()
{
    QFETCH(QUrl, url);

    UrlRecorder browser;
    QDesktopServices::setUrlHandler(u"https"_s, &browser, "open");
    const auto unset = qScopeGuard([] { QDesktopServices::unsetUrlHandler(u"https"_s); });

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    auto *link = window.child<QLabel>(QString::fromLatin1(QTest::currentDataTag()));
    QVERIFY(link);
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
    QCOMPARE(link->palette().color(QPalette::WindowText).name(), kTeal);

    QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(browser.opened, QList<QUrl>{url});
    // Both pages are on the portal's host; the author's is his forum profile.
    QCOMPARE(url.host(), Links::kPortal.host());
    if (url != Links::kPortal) {
        QCOMPARE(url.path(), u"/forum/index.php"_s);
        QVERIFY(url.query().startsWith(u"action=profile;u="));
    }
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
    auto *field = window.child<QLineEdit>(name);
    QVERIFY(field);
    QVERIFY(field->text().isEmpty());
    QVERIFY(field->isReadOnly());
    QVERIFY(!field->hasFrame());
    // Never reached with Tab, yet a click may select and copy a result.
    QVERIFY(!(field->focusPolicy() & Qt::TabFocus));
    QVERIFY(field->focusPolicy() & Qt::ClickFocus);

    // Typing into it changes nothing.
    field->setFocus(Qt::MouseFocusReason);
    type(window.window(), u"12"_s);
    QVERIFY(field->text().isEmpty());
}

void TestMainWindow::resultFieldStaysSelectable()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, length, window, "EdtNewLength");
    FIND_CHILD(QPushButton, calculate, window, "BtnCalcCap");

    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(length->text(), u"323 m"_s);

    // The number starts at the field's left edge.
    const QPoint onTheNumber(8, length->height() / 2);
    QTest::mouseDClick(length, Qt::LeftButton, {}, onTheNumber);
    QVERIFY(length->hasFocus());
    QCOMPARE(length->selectedText(), u"323"_s);
}

void TestMainWindow::integerFields_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<int>("maxLength");

    QTest::newRow("LEdtOriginLength") << u"Długość"_s << u"250"_s << 4;
    QTest::newRow("LEdtPerTurn") << u"Nawój (opcjonalnie)"_s << u"85"_s << 3;
    QTest::newRow("LEdtAvailableL") << u"Dostępna długość żyłki nawijanej"_s << u"150"_s << 4;
}

void TestMainWindow::integerFields()
{
    QFETCH(QString, caption);
    QFETCH(QString, defaultText);
    QFETCH(int, maxLength);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    auto *field = window.child<IntegerField>(name);
    auto *label = window.child<QLabel>(name + u"Label"_s);
    QVERIFY(field);
    QVERIFY(label);

    QCOMPARE(field->text(), defaultText);
    QCOMPARE(field->maxLength(), maxLength);

    QCOMPARE(label->text(), caption);
    QCOMPARE(label->parentWidget(), field->parentWidget());
    QCOMPARE(label->buddy(), field);
    QCOMPARE(label->x(), field->x());
    QCOMPARE(label->y() + label->height() + 3, field->y());
    QCOMPARE(label->font().pixelSize(), 13);
    QVERIFY(label->isVisible());
    // The whole caption fits its label.
    QVERIFY(label->width() >= label->sizeHint().width());

    // Only digits get in, and no more than fit.
    field->setFocus(Qt::MouseFocusReason);
    field->selectAll();
    type(window.window(), u"a1b2"_s);
    QCOMPARE(field->text(), u"12"_s);
    field->selectAll();
    type(window.window(), u"98765"_s);
    QCOMPARE(field->text(), u"98765"_s.left(maxLength));
}

void TestMainWindow::diameterBoxes_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("defaultItem");
    QTest::addColumn<QString>("defaultText");

    for (const QChar ds : kSeparators) {
        QTest::newRow(rowName(ds, "CbxOriginDia").constData()) << ds << u"CbxOriginDia"_s << 5 << inLocale(u"0,25"_s, ds);
        QTest::newRow(rowName(ds, "CbxMyDia").constData()) << ds << u"CbxMyDia"_s << 4 << inLocale(u"0,22"_s, ds);
        QTest::newRow(rowName(ds, "CbxBackingDia").constData()) << ds << u"CbxBackingDia"_s << 5 << inLocale(u"0,25"_s, ds);
    }
}

void TestMainWindow::diameterBoxes()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);
    QFETCH(int, defaultItem);
    QFETCH(QString, defaultText);

    MainWindowFixture window(ds);
    auto *box = window.child<DiameterBox>(name);
    QVERIFY(box);

    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items.append(box->itemText(i));
    QStringList expected;
    for (const char *code : {"14", "16", "18", "20", "22", "25", "28", "30", "32", "35", "38"})
        expected.append(u"0"_s + ds + QLatin1String(code));
    QCOMPARE(items, expected);

    QVERIFY(box->isEditable());
    QCOMPARE(box->currentIndex(), defaultItem);
    QCOMPARE(box->currentText(), defaultText);
    QCOMPARE(box->lineEdit()->maxLength(), 5);
    QVERIFY(!box->completer());
    QVERIFY(!box->lineEdit()->completer());
}

void TestMainWindow::enterAddsNoItem_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("name");
    for (const QChar ds : kSeparators) {
        for (const char *name : {"CbxOriginDia", "CbxMyDia", "CbxBackingDia"})
            QTest::newRow(rowName(ds, name).constData()) << ds << QString::fromLatin1(name);
    }
}

void TestMainWindow::enterAddsNoItem()
{
    QFETCH(QChar, ds);
    QFETCH(QString, name);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    auto *box = window.child<DiameterBox>(name);
    QVERIFY(box);

    box->setFocus(Qt::MouseFocusReason);
    box->lineEdit()->selectAll();
    type(window.window(), inLocale(u"0,5"_s, ds));
    press(window.window(), {Qt::Key_Return});
    QCOMPARE(box->count(), 11);
    QCOMPARE(box->currentText(), inLocale(u"0,5"_s, ds));
    QVERIFY(box->findText(inLocale(u"0,5"_s, ds)) < 0);
}

void TestMainWindow::firstBoxHasFocusWithCaretAtEnd_data()
{
    QTest::addColumn<QChar>("ds");
    for (const QChar ds : kSeparators)
        QTest::newRow(rowName(ds, "start").constData()) << ds;
}

void TestMainWindow::firstBoxHasFocusWithCaretAtEnd()
{
    QFETCH(QChar, ds);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    FIND_CHILD(DiameterBox, origin, window, "CbxOriginDia");

    QCOMPARE(QApplication::focusWidget(), origin);
    QCOMPARE(origin->currentText(), inLocale(u"0,25"_s, ds));
    QCOMPARE(origin->lineEdit()->cursorPosition(), 4);
    QVERIFY(!origin->lineEdit()->hasSelectedText());

    // So a digit typed at once lengthens the diameter instead of replacing it.
    type(window.window(), u"1"_s);
    QCOMPARE(origin->currentText(), inLocale(u"0,251"_s, ds));
}

void TestMainWindow::tabOrder()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());

    const QStringList forward{u"LEdtOriginLength"_s, u"LEdtPerTurn"_s,    u"CbxMyDia"_s,
                              u"BtnCalcCap"_s,       u"LEdtAvailableL"_s, u"CbxBackingDia"_s,
                              u"BtnCalcBack"_s,      u"SbnHelpFiles"_s,   u"CbxOriginDia"_s};
    QStringList visited;
    for (qsizetype i = 0; i < forward.size(); ++i) {
        press(window.window(), {Qt::Key_Tab});
        visited.append(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : u"(nic)"_s);
    }
    QCOMPARE(visited, forward);

    press(window.window(), {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
    QCOMPARE(QApplication::focusWidget()->objectName(), u"SbnHelpFiles"_s);
    press(window.window(), {QKeyCombination(Qt::ShiftModifier, Qt::Key_Backtab)});
    QCOMPARE(QApplication::focusWidget()->objectName(), u"BtnCalcBack"_s);
}

void TestMainWindow::buttonsCalculate_data()
{
    QTest::addColumn<QChar>("ds");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("results");

    for (const QChar ds : kSeparators) {
        QTest::newRow(rowName(ds, "capacity").constData()) << ds << u"BtnCalcCap"_s
                                               << QStringList{u"323 m"_s, u"380 obr. korbką"_s, {}, {}};
        QTest::newRow(rowName(ds, "backing").constData())
            << ds << u"BtnCalcBack"_s
            << QStringList{u"323 m"_s, u"380 obr. korbką"_s, u"134 m"_s, u"158 obr. korbką"_s};
    }
}

void TestMainWindow::buttonsCalculate()
{
    QFETCH(QChar, ds);
    QFETCH(QString, button);
    QFETCH(QStringList, results);

    MainWindowFixture window(ds);
    QVERIFY(window.show());
    auto *calculate = window.child<QPushButton>(button);
    QVERIFY(calculate);

    QTest::mouseClick(calculate, Qt::LeftButton);
    QCOMPARE(window.resultTexts(), results);
    QVERIFY(window.messages().isEmpty());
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
    for (const QChar ds : kSeparators) {
        QTest::newRow(rowName(ds, "empty diameter is refused").constData())
            << ds << u"CbxMyDia"_s << QString() << u"BtnCalcCap"_s << QMessageBox::Warning << warning
            << u"Chyba o czymś zapomniałeś."_s << QString();
        QTest::newRow(rowName(ds, "many turns").constData())
            << ds << u"LEdtPerTurn"_s << u"10"_s << u"BtnCalcCap"_s << QMessageBox::Information << information
            << u"Oj, nieźle się nakręcisz!"_s << u"EdtResultTurns1"_s;
        QTest::newRow(rowName(ds, "no backing needed").constData())
            << ds << u"LEdtAvailableL"_s << u"400"_s << u"BtnCalcBack"_s << QMessageBox::Information << information
            << u"Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny."_s << u"EdtNewLength"_s;
    }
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
    QWidget *input = window.child(field);
    auto *calculate = window.child<QPushButton>(button);
    QVERIFY(input);
    QVERIFY(calculate);

    retype(window, input, typed);
    QTest::mouseClick(calculate, Qt::LeftButton);

    QCOMPARE(window.messages().size(), 1);
    const ShownMessage &message = window.messages().front();
    QCOMPARE(message.icon, icon);
    QCOMPARE(message.caption, caption);
    QCOMPARE(message.text, text);
    if (shownField.isEmpty()) {
        QCOMPARE(window.resultTexts(), QStringList(4, QString()));
    } else {
        const qsizetype index = kResultFields.indexOf(shownField);
        QVERIFY(!message.resultsMeanwhile.at(index).isEmpty());
        QCOMPARE(message.resultsMeanwhile.at(index), window.resultTexts().at(index));
    }
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
