// The real program, started as a process on its own X server (Xvfb) and
// driven with xdotool, the way a user drives it: its window, a click that
// computes, bad input typed and pasted into the boxes, the message boxes
// and the invalid-input balloon.
//
// A message box's text is read through the X PRIMARY selection: its label
// is selectable with the mouse.

#include "e2efixture.h"

#include <QHash>
#include <QTest>

using namespace e2e;

namespace {

const QString kWarningTitle = QStringLiteral("Szpulex - Ostrzeżenie!");
const QString kInfoTitle = QStringLiteral("Szpulex - Informacja!");
// WM_NAME holds a title as raw bytes, so windows are searched for loosely
// and the exact UTF-8 title is checked afterwards.
const QString kMessageBoxPattern = QStringLiteral("^Szpulex - (Ostrze.*enie|Informacja)!$");

// The window's fields and buttons by name, for data tables.
QRect control(const QString &name)
{
    static const QHash<QString, QRect> boxes{
        {QStringLiteral("CbxOriginDia"), kCbxOriginDia},         {QStringLiteral("LEdtOriginLength"), kLEdtOriginLength},
        {QStringLiteral("LEdtPerTurn"), kLEdtPerTurn},           {QStringLiteral("CbxMyDia"), kCbxMyDia},
        {QStringLiteral("EdtNewLength"), kEdtNewLength},         {QStringLiteral("EdtResultTurns1"), kEdtResultTurns1},
        {QStringLiteral("BtnCalcCap"), kBtnCalcCap},             {QStringLiteral("LEdtAvailableL"), kLEdtAvailableL},
        {QStringLiteral("CbxBackingDia"), kCbxBackingDia},       {QStringLiteral("EdtBackingLength"), kEdtBackingLength},
        {QStringLiteral("EdtResultTurns2"), kEdtResultTurns2},   {QStringLiteral("BtnCalcBack"), kBtnCalcBack},
    };
    const auto found = boxes.constFind(name);
    if (found == boxes.constEnd())
        qFatal("the test names an unknown control: %s", qPrintable(name));
    return *found;
}

// "Name=text" pairs of a data table: a control and a field's text.
QList<std::pair<QString, QString>> namedTexts(const QStringList &pairs)
{
    QList<std::pair<QString, QString>> out;
    for (const QString &pair : pairs) {
        const qsizetype eq = pair.indexOf(u'=');
        if (eq < 0)
            qFatal("not a Name=text pair: %s", qPrintable(pair));
        out.append({pair.left(eq), pair.mid(eq + 1)});
    }
    return out;
}

} // namespace

class tst_E2E : public QObject, private Fixture
{
    Q_OBJECT

private slots:
    void initTestCase() { startXvfb(); }
    void cleanupTestCase() { stopXvfb(); }
    void init() { makeRuntimeDir(); }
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

private:
    QString windowTitle(const QString &window);
    bool isViewable(const QString &window);
    QStringList visibleTooltips();
    QStringList messageBoxes() { return visibleWindows(kMessageBoxPattern); }
    QString messageText(const QString &box);
    void dismissTheOnlyMessageBox(const QString &box, QProcess *app);
    void drag(const QPoint &from, const QPoint &to);
    void type(const QString &text);
    void enterText(const QPoint &origin, const QRect &box, const QString &text);
};

// ---------------------------------------------------------------- windows

QString tst_E2E::windowTitle(const QString &window)
{
    // _NET_WM_NAME is UTF-8; the old WM_NAME cannot carry the Polish letters.
    const Result r = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    const QString out = QString::fromUtf8(r.out).trimmed();
    const qsizetype start = out.indexOf(u'"');
    return start < 0 ? QString() : out.mid(start + 1).chopped(1);
}

bool tst_E2E::isViewable(const QString &window)
{
    return runTool(QStringLiteral("xwininfo"), {QStringLiteral("-id"), window}).out.contains("Map State: IsViewable");
}

// The balloon is a tool-tip window of its own (override-redirect, so
// xdotool's search does not list it).
QStringList tst_E2E::visibleTooltips()
{
    QStringList tips;
    for (const QString &id : rootChildrenTopFirst()) {
        const Result type = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE")});
        if (type.out.contains("_NET_WM_WINDOW_TYPE_TOOLTIP") && isViewable(id))
            tips << id;
    }
    return tips;
}

// ---------------------------------------------------------------- input

void tst_E2E::drag(const QPoint &from, const QPoint &to)
{
    pressAt(from, {QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                   QString::number((from.x() + to.x()) / 2), QString::number((from.y() + to.y()) / 2),
                   QStringLiteral("mousemove"), QString::number(to.x()), QString::number(to.y()),
                   QStringLiteral("mouseup"), QStringLiteral("1")});
}

void tst_E2E::type(const QString &text)
{
    const Result r = runTool(QStringLiteral("xdotool"), {QStringLiteral("type"), QStringLiteral("--delay"),
                                                         QStringLiteral("30"), text});
    QVERIFY(r.finished && r.exitCode == 0);
}

// Replaces a field's text the way a user does: click into it, delete what
// is there (Ctrl+A would be refused by a diameter box's key filter) and
// type the new text.
void tst_E2E::enterText(const QPoint &origin, const QRect &box, const QString &text)
{
    click(origin + textPoint(box));
    keys({QStringLiteral("End"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace"),
          QStringLiteral("BackSpace"), QStringLiteral("BackSpace"), QStringLiteral("BackSpace")});
    if (!text.isEmpty())
        type(text);
}

// A message box's label selects with the mouse. A drag from a point of its
// first line to the screen's top-left corner selects the text up to that
// point, a drag from the same point to the bottom-right corner the rest.
// In between, a click beside the point drops the first selection: a press
// inside a selection would start dragging the selected text instead.
QString tst_E2E::messageText(const QString &box)
{
    constexpr QPoint kInFirstLine(75, 20); // right of the icon, in the first line
    constexpr QPoint kBeside(12, 0);       // beyond Qt's double-click distance
    const QPoint at = windowOrigin(box) + kInFirstLine;
    QString text;
    for (const QPoint &corner : {QPoint(0, 0), QPoint(kScreen.width() - 1, kScreen.height() - 1)}) {
        if (!holdSelection(m_selectionHolder, QStringLiteral("primary"), kSentinel))
            return QStringLiteral("<PRIMARY cannot be set>");
        if (!text.isEmpty())
            click(at + kBeside);
        drag(at, corner);
        const QString part = readPrimary();
        if (part.isEmpty())
            return QStringLiteral("<nothing selected in the box>");
        text += part;
    }
    return text;
}

// Return closes the box; no second one follows it, and the program runs on.
void tst_E2E::dismissTheOnlyMessageBox(const QString &box, QProcess *app)
{
    QCOMPARE(messageBoxes(), QStringList{box});
    keys({QStringLiteral("Return")});
    QTRY_VERIFY_WITH_TIMEOUT(!messageBoxes().contains(box), 3000);
    // A further box of the same click would open at once, in the same
    // handler, as soon as this one returned.
    QTest::qWait(400);
    QCOMPARE(messageBoxes(), QStringList());
    QCOMPARE(app->state(), QProcess::Running);
}

// ---------------------------------------------------------------- tests

void tst_E2E::startsWithDefaults_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("sep");
    QTest::newRow("comma locale") << kPolish << QStringLiteral(",");
    QTest::newRow("dot locale") << kPlain << QStringLiteral(".");
}

void tst_E2E::startsWithDefaults()
{
    QFETCH(QString, lang);
    QFETCH(QString, sep);
    QProcess *app = startProgram(lang);
    const QString window = waitForMainWindow();
    QVERIFY2(!window.isEmpty(), "the main window does not appear");
    QCOMPARE(app->state(), QProcess::Running);
    QCOMPARE(windowTitle(window), kMainTitle);

    const Result geometry = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), window});
    QVERIFY2(geometry.out.contains("Geometry: 943x419"), geometry.out.constData());

    const QPoint origin = windowOrigin(window);
    QCOMPARE(readField(origin, kCbxOriginDia), QStringLiteral("0") + sep + QStringLiteral("25"));
    QCOMPARE(readField(origin, kLEdtOriginLength), QStringLiteral("250"));
    QCOMPARE(readField(origin, kLEdtPerTurn), QStringLiteral("85"));
    QCOMPARE(readField(origin, kCbxMyDia), QStringLiteral("0") + sep + QStringLiteral("22"));
    QCOMPARE(readField(origin, kLEdtAvailableL), QStringLiteral("150"));
    QCOMPARE(readField(origin, kCbxBackingDia), QStringLiteral("0") + sep + QStringLiteral("25"));
    QCOMPARE(readField(origin, kEdtNewLength), QString());
    QCOMPARE(readField(origin, kEdtResultTurns1), QString());
    QCOMPARE(readField(origin, kEdtBackingLength), QString());
    QCOMPARE(readField(origin, kEdtResultTurns2), QString());
}

void tst_E2E::capacityButtonComputes_data()
{
    startsWithDefaults_data();
}

void tst_E2E::capacityButtonComputes()
{
    QFETCH(QString, lang);
    startProgram(lang);
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);

    clickCalculate(origin);
    expectCapacityResult(origin);
    // The other panel's button was not pressed.
    QCOMPARE(readField(origin, kEdtBackingLength), QString());
}

void tst_E2E::refusedEntryLeavesTheBoxAsItWas_data()
{
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("clear");      // delete the field's text first
    QTest::addColumn<QString>("typed");   // then type this at the end
    QTest::addColumn<QString>("pasted");  // or paste this with Ctrl+V
    QTest::addColumn<QString>("after");   // the field's text afterwards
    QTest::addColumn<bool>("balloon");
    QTest::addColumn<QString>("capacity"); // EdtNewLength after "Oblicz"

    const QString untouched = QStringLiteral("323 m");
    const QString none;
    QTest::newRow("letters typed into a diameter box")
        << kPolish << "CbxMyDia" << false << "ab" << none << "0,22" << true << untouched;
    QTest::newRow("letters pasted into a diameter box")
        << kPolish << "CbxOriginDia" << false << none << "x7" << "0,25" << true << untouched;
    QTest::newRow("paste of a number with a blank")
        << kPolish << "CbxMyDia" << true << none << "0,3 " << "" << true << "";
    QTest::newRow("paste adding a second separator")
        << kPolish << "CbxMyDia" << false << none << "0,3" << "0,22" << true << untouched;
    QTest::newRow("dot in a comma locale")
        << kPolish << "CbxMyDia" << false << "." << none << "0,22" << true << untouched;
    QTest::newRow("comma in a dot locale")
        << kPlain << "CbxMyDia" << false << "," << none << "0.22" << true << untouched;
    // (0,25 / 0,251)² × 250 m = 248,01 m
    QTest::newRow("sixth typed character is cut")
        << kPolish << "CbxMyDia" << true << "0,2512" << none << "0,251" << false << "248 m";
    QTest::newRow("pasted number is cut at five characters")
        << kPolish << "CbxMyDia" << true << none << "0,2512" << "0,251" << false << "248 m";
    QTest::newRow("letter typed into a length field")
        << kPolish << "LEdtOriginLength" << false << "x" << none << "250" << false << untouched;
}

void tst_E2E::refusedEntryLeavesTheBoxAsItWas()
{
    QFETCH(QString, lang);
    QFETCH(QString, field);
    QFETCH(bool, clear);
    QFETCH(QString, typed);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(bool, balloon);
    QFETCH(QString, capacity);

    QProcess *app = startProgram(lang);
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);
    const QRect box = control(field);

    if (!pasted.isEmpty())
        QVERIFY(holdSelection(m_clipboardHolder, QStringLiteral("clipboard"), pasted.toUtf8()));
    if (clear) {
        enterText(origin, box, QString());
    } else {
        click(origin + textPoint(box));
        keys({QStringLiteral("End")});
    }
    if (!typed.isEmpty())
        type(typed);
    if (!pasted.isEmpty())
        keys({QStringLiteral("ctrl+v")});

    if (balloon)
        QTRY_COMPARE_WITH_TIMEOUT(visibleTooltips().size(), 1, 3000);
    QCOMPARE(readField(origin, box), after);
    if (!balloon)
        QCOMPARE(visibleTooltips(), QStringList());

    // Leaving the field and computing: the refused text never got in.
    keys({QStringLiteral("Tab")});
    clickCalculate(origin);
    if (capacity.isEmpty()) {
        // Nothing is left in the box: the calculation says so, once.
        const QString message = waitForWindow(kMessageBoxPattern, 5000);
        QVERIFY2(!message.isEmpty(), "no message box appears");
        QCOMPARE(messageText(message), QStringLiteral("Chyba o czymś zapomniałeś."));
        dismissTheOnlyMessageBox(message, app);
        if (QTest::currentTestFailed())
            return;
    } else {
        QCOMPARE(messageBoxes(), QStringList());
    }
    QCOMPARE(readField(origin, kEdtNewLength), capacity);
    QCOMPARE(readField(origin, box), after);
    QCOMPARE(messageBoxes(), QStringList());
    QCOMPARE(app->state(), QProcess::Running);
}

void tst_E2E::badValuesDrawExactlyOneMessage_data()
{
    QTest::addColumn<bool>("computeFirst"); // a good capacity click before
    QTest::addColumn<QStringList>("edits"); // Name=text typed into fields, in order
    QTest::addColumn<QStringList>("tidied"); // Name=text of inputs after leaving them
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("results"); // Name=text of result fields afterwards

    const QString forgot = QStringLiteral("Chyba o czymś zapomniałeś.");
    const QString zero = QStringLiteral("Oj, nie wiem, co Ty tu chesz obliczyć!");
    const QString thick = QStringLiteral("To ma być żyłka wędkarska, a nie linka na pranie!");
    const QString thin = QStringLiteral("Cienko to widzę!\nWędkarz czy pająk?");
    const QString over100km = QStringLiteral("Ponad 100 km żyłki?! Chyba trochę przesadziłeś!\n"
                                             "Takich wartości Ci nie wyświetlę.");
    const QString overTurns = QStringLiteral("Ponad 100000 obrotów?! Zakręcisz się na śmierć!\n"
                                             "W trosce o Twoje zdrowie takich wyników Ci nie wyświetlę.");
    const QString enough = QStringLiteral("Masz wystarczającą ilość żyłki.\nŻaden podkład nie jest potrzebny.");
    const QString cap = QStringLiteral("BtnCalcCap");
    const QString back = QStringLiteral("BtnCalcBack");

    QTest::newRow("empty diameter") << false << QStringList{"CbxMyDia="} << QStringList{"CbxMyDia="} << cap
                                    << kWarningTitle << forgot << QStringList{"EdtNewLength="};
    QTest::newRow("00 as diameter is zero")
        << false << QStringList{"CbxMyDia=00"} << QStringList{"CbxMyDia=0"} << cap << kWarningTitle << zero
        << QStringList{"EdtNewLength="};
    QTest::newRow("000 as length is zero")
        << false << QStringList{"LEdtOriginLength=000"} << QStringList{"LEdtOriginLength=0"} << cap << kWarningTitle
        << zero << QStringList{"EdtNewLength="};
    QTest::newRow("diameter 1,5") << false << QStringList{"CbxOriginDia=1,5"} << QStringList{"CbxOriginDia=1,5"}
                                  << cap << kWarningTitle << thick << QStringList{"EdtNewLength="};
    QTest::newRow("diameter 0,01") << false << QStringList{"CbxMyDia=0,01"} << QStringList{"CbxMyDia=0,01"} << cap
                                   << kWarningTitle << thin << QStringList{"EdtNewLength="};
    // (1,49 / 0,011)² × 9999 m ≈ 1,83 × 10⁸ m
    QTest::newRow("over 100 km of line")
        << false << QStringList{"CbxOriginDia=1,49", "LEdtOriginLength=9999", "CbxMyDia=0,011"}
        << QStringList{"CbxOriginDia=1,49", "LEdtOriginLength=9999", "CbxMyDia=0,011"} << cap << kWarningTitle
        << over100km << QStringList{"EdtNewLength=", "EdtResultTurns1="};
    // 1500 m at 1 cm a turn = 150000 turns
    QTest::newRow("over 100000 turns")
        << false << QStringList{"LEdtOriginLength=1500", "CbxMyDia=0,25", "LEdtPerTurn=1"} << QStringList{}
        << cap << kWarningTitle << overTurns << QStringList{"EdtNewLength=1500 m", "EdtResultTurns1="};
    QTest::newRow("backing diameter 1,5 leaves the main results")
        << true << QStringList{"CbxBackingDia=1,5"} << QStringList{"CbxBackingDia=1,5"} << back << kWarningTitle
        << thick << QStringList{"EdtNewLength=323 m", "EdtResultTurns1=380 obr. korbką", "EdtBackingLength="};
    QTest::newRow("main diameter 1,5 through the backing button")
        << true << QStringList{"CbxMyDia=1,5"} << QStringList{} << back << kWarningTitle << thick
        << QStringList{"EdtNewLength=", "EdtBackingLength="};
    // Capacity 1500 m, 1499 m of backing: its 149900 turns draw no second
    // warning after the main line's.
    QTest::newRow("turn overflow through the backing button")
        << false << QStringList{"LEdtOriginLength=1500", "CbxMyDia=0,25", "LEdtPerTurn=1", "LEdtAvailableL=1"}
        << QStringList{} << back << kWarningTitle << overTurns
        << QStringList{"EdtNewLength=1500 m", "EdtResultTurns1=", "EdtBackingLength=1499 m", "EdtResultTurns2="};
    QTest::newRow("enough line for the spool")
        << false << QStringList{"LEdtAvailableL=323"} << QStringList{} << back << kInfoTitle << enough
        << QStringList{"EdtNewLength=323 m", "EdtBackingLength="};
}

void tst_E2E::badValuesDrawExactlyOneMessage()
{
    QFETCH(bool, computeFirst);
    QFETCH(QStringList, edits);
    QFETCH(QStringList, tidied);
    QFETCH(QString, button);
    QFETCH(QString, title);
    QFETCH(QString, message);
    QFETCH(QStringList, results);

    QProcess *app = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);

    if (computeFirst) {
        clickCalculate(origin);
        QCOMPARE(readField(origin, kEdtNewLength), QStringLiteral("323 m"));
    }
    for (const auto &[field, text] : namedTexts(edits))
        enterText(origin, control(field), text);
    keys({QStringLiteral("Tab")});
    for (const auto &[field, text] : namedTexts(tidied))
        QCOMPARE(readField(origin, control(field)), text);

    click(origin + control(button).center());
    const QString box = waitForWindow(kMessageBoxPattern, 5000);
    QVERIFY2(!box.isEmpty(), "no message box, or more than one");
    QCOMPARE(windowTitle(box), title);
    QCOMPARE(messageText(box), message);
    dismissTheOnlyMessageBox(box, app);
    if (QTest::currentTestFailed())
        return;

    for (const auto &[field, text] : namedTexts(results))
        QCOMPARE(readField(origin, control(field)), text);
    QCOMPARE(messageBoxes(), QStringList());
}

void tst_E2E::letterShowsBalloonAndMovingWindowHidesIt()
{
    startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);
    QVERIFY(visibleTooltips().isEmpty());

    click(origin + textPoint(kCbxMyDia));
    keys({QStringLiteral("End"), QStringLiteral("a")});
    QTRY_COMPARE_WITH_TIMEOUT(visibleTooltips().size(), 1, 3000);

    // It points at the box it belongs to: its top edge sits at the box's
    // bottom, its tail within the box's width.
    const QString balloon = visibleTooltips().front();
    const QPoint at = windowOrigin(balloon);
    const QRect boxOnScreen = kCbxMyDia.translated(origin);
    QVERIFY2(std::abs(at.y() - boxOnScreen.bottom()) <= 12,
             qPrintable(QStringLiteral("balloon at %1,%2").arg(at.x()).arg(at.y())));
    QVERIFY2(at.x() >= boxOnScreen.left() - 30 && at.x() <= boxOnScreen.right(),
             qPrintable(QStringLiteral("balloon at %1,%2").arg(at.x()).arg(at.y())));
    // The letter itself never reached the box.
    QCOMPARE(readField(origin, kCbxMyDia), QStringLiteral("0,22"));
    click(origin + textPoint(kCbxMyDia));
    keys({QStringLiteral("End"), QStringLiteral("a")});
    QTRY_COMPARE_WITH_TIMEOUT(visibleTooltips().size(), 1, 3000);

    const Result moved = runTool(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), window,
                                                           QString::number(origin.x() + 40), QString::number(origin.y() + 30)});
    QVERIFY(moved.finished && moved.exitCode == 0);
    QTRY_COMPARE_WITH_TIMEOUT(windowOrigin(window), origin + QPoint(40, 30), 3000);
    // Far sooner than the balloon's own 10 s timeout.
    QTRY_VERIFY_WITH_TIMEOUT(visibleTooltips().isEmpty(), 2000);
}

QTEST_GUILESS_MAIN(tst_E2E)
#include "tst_e2e.moc"
