// The real program, started as a process on its own X server (Xvfb) and
// driven with xdotool, the way a user drives it: its window, a click that
// computes, the single-copy guard with real concurrent processes, bad
// input typed and pasted into the boxes, the message boxes and the
// invalid-input balloon.
//
// Every program copy runs with DISPLAY on our Xvfb, its own private
// XDG_RUNTIME_DIR (so the guard's lock and socket are ours alone) and
// QT_QPA_PLATFORM=xcb. Field texts are read through the X PRIMARY
// selection: a triple click selects the whole line and Qt publishes it.
// A message box's text is read the same way: its label is selectable with
// the mouse.

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QLocalSocket>
#include <QProcess>
#include <QRect>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

#include <memory>
#include <vector>

#ifndef SZPULEX_BINARY
#error "SZPULEX_BINARY must name the program under test"
#endif

namespace {

const QString kMainTitle = QStringLiteral("Szpulex - kalkulator");
const QString kWarningTitle = QStringLiteral("Szpulex - Ostrzeżenie!");
const QString kInfoTitle = QStringLiteral("Szpulex - Informacja!");
// WM_NAME holds a title as raw bytes, so windows are searched for loosely
// and the exact UTF-8 title is checked afterwards.
const QString kMessageBoxPattern = QStringLiteral("^Szpulex - (Ostrze.*enie|Informacja)!$");
const QString kPolish = QStringLiteral("pl_PL.UTF-8"); // comma separator in Qt
const QString kPlain = QStringLiteral("C.UTF-8");      // dot separator
constexpr QSize kScreen(1280, 1024);
const QByteArray kSentinel = QByteArrayLiteral("--e2e-nothing-selected--");

// Client-area boxes of the window's controls (no window manager runs, so
// the X window is the client area).
constexpr QPoint kGbOriginal(12, 173);
constexpr QPoint kGbMyLine(270, 173);
constexpr QPoint kGbBacking(492, 173);
const QRect kCbxOriginDia(kGbOriginal + QPoint(28, 67), QSize(62, 24));
const QRect kLEdtOriginLength(kGbOriginal + QPoint(148, 67), QSize(58, 24));
const QRect kLEdtPerTurn(kGbOriginal + QPoint(28, 149), QSize(58, 24));
const QRect kCbxMyDia(kGbMyLine + QPoint(28, 67), QSize(62, 24));
const QRect kEdtNewLength(kGbMyLine + QPoint(74, 127), QSize(80, 23));
const QRect kEdtResultTurns1(kGbMyLine + QPoint(48, 148), QSize(147, 21));
const QRect kBtnCalcCap(kGbMyLine + QPoint(70, 189), QSize(75, 25));
const QRect kBtnCalcBack(kGbBacking + QPoint(236, 189), QSize(75, 25));
const QRect kLEdtAvailableL(kGbBacking + QPoint(28, 67), QSize(58, 24));
const QRect kCbxBackingDia(kGbBacking + QPoint(28, 149), QSize(62, 24));
const QRect kEdtBackingLength(kGbBacking + QPoint(281, 127), QSize(80, 23));
const QRect kEdtResultTurns2(kGbBacking + QPoint(281, 148), QSize(147, 21));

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

// A point inside the text part of a box, clear of a combo box's arrow.
QPoint textPoint(const QRect &box)
{
    return box.topLeft() + QPoint(std::min(20, box.width() / 3), box.height() / 2);
}

struct Result
{
    bool finished = false;
    int exitCode = -1;
    QByteArray out;
};

} // namespace

class tst_E2E : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void startsWithDefaults_data();
    void startsWithDefaults();
    void capacityButtonComputes_data();
    void capacityButtonComputes();
    void secondStartHandsOverAndExits();
    void simultaneousStartsLeaveOneCopy();
    void startsAfterKilledCopyLeftLockAndSocket();
    void socketIsPrivateToTheUser();
    void misbehavingClientsDoNotStopTheGuard();
    void refusedEntryLeavesTheBoxAsItWas_data();
    void refusedEntryLeavesTheBoxAsItWas();
    void badValuesDrawExactlyOneMessage_data();
    void badValuesDrawExactlyOneMessage();
    void letterShowsBalloonAndMovingWindowHidesIt();

private:
    // Processes
    QProcessEnvironment environment(const QString &lang) const;
    Result runTool(const QString &program, const QStringList &arguments, int timeoutMs = 5000);
    QProcess *startProgram(const QString &lang = kPolish);
    void killAll();

    // Windows
    QStringList visibleWindows(const QString &namePattern);
    QString waitForWindow(const QString &namePattern, int timeoutMs = 10000);
    QString waitForMainWindow(int timeoutMs = 10000) { return waitForWindow(u'^' + kMainTitle + u'$', timeoutMs); }
    QPoint windowOrigin(const QString &window);
    QString windowTitle(const QString &window);
    QStringList rootChildrenTopFirst();
    bool isViewable(const QString &window);
    QStringList visibleTooltips();
    QStringList messageBoxes() { return visibleWindows(kMessageBoxPattern); }
    QString messageText(const QString &box);
    void dismissTheOnlyMessageBox(const QString &box, QProcess *app);

    // Input
    void pressAt(const QPoint &screen, const QStringList &xdotoolArguments);
    void click(const QPoint &screen, int repeat = 1);
    void drag(const QPoint &from, const QPoint &to);
    void keys(const QStringList &keySyms);
    void type(const QString &text);
    void enterText(const QPoint &origin, const QRect &box, const QString &text);
    bool holdSelection(std::unique_ptr<QProcess> &holder, const QString &selection, const QByteArray &text);
    QString readPrimary();
    QString readField(const QPoint &origin, const QRect &box);
    void clickCalculate(const QPoint &origin) { click(origin + kBtnCalcCap.center()); }
    void expectCapacityResult(const QPoint &origin);

    QString m_xvfbDisplay;
    std::unique_ptr<QProcess> m_xvfb;
    std::unique_ptr<QTemporaryDir> m_runtimeDir;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::unique_ptr<QProcess> m_selectionHolder; // PRIMARY
    std::unique_ptr<QProcess> m_clipboardHolder; // CLIPBOARD
    static constexpr qint64 kClickGapMs = 600; // above Qt's 400 ms double-click interval
    QPoint m_lastClickAt;
    QElapsedTimer m_lastClick;
};

// ---------------------------------------------------------------- set-up

void tst_E2E::initTestCase()
{
    // These are installed by `build.sh test`; without them the test cannot
    // say anything about the program, so it fails rather than skips.
    for (const char *tool : {"Xvfb", "xdotool", "xclip", "xwininfo", "xprop", "xmessage"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(),
                 qPrintable(QStringLiteral("%1 is missing: run build.sh test to install it").arg(QLatin1String(tool))));
    QVERIFY2(QFileInfo(QStringLiteral(SZPULEX_BINARY)).isExecutable(), SZPULEX_BINARY);

    // Our own X server on the first free display from :90 on. -displayfd
    // prints the number once the server accepts connections; a display in
    // use makes Xvfb end at once, and the next number is tried.
    for (int display = 90; display < 130 && m_xvfbDisplay.isEmpty(); ++display) {
        if (QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(display))
            || QFileInfo::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(display)))
            continue;
        auto xvfb = std::make_unique<QProcess>();
        xvfb->setProcessChannelMode(QProcess::SeparateChannels);
        xvfb->start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(display), QStringLiteral("-screen"),
                                             QStringLiteral("0"), QStringLiteral("%1x%2x24").arg(kScreen.width()).arg(kScreen.height()),
                                             QStringLiteral("-noreset"), QStringLiteral("-nolisten"),
                                             QStringLiteral("tcp"), QStringLiteral("-displayfd"), QStringLiteral("1")});
        QVERIFY2(xvfb->waitForStarted(5000), "Xvfb does not start");
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired() && xvfb->state() == QProcess::Running && !xvfb->canReadLine())
            xvfb->waitForReadyRead(100);
        if (xvfb->state() == QProcess::Running && xvfb->canReadLine()) {
            const QByteArray announced = xvfb->readLine().trimmed();
            QCOMPARE(announced, QByteArray::number(display));
            m_xvfbDisplay = QStringLiteral(":%1").arg(display);
            m_xvfb = std::move(xvfb);
        } else {
            xvfb->kill();
            xvfb->waitForFinished(2000);
        }
    }
    QVERIFY2(!m_xvfbDisplay.isEmpty(), "no Xvfb display could be started on :90 to :129");
}

void tst_E2E::cleanupTestCase()
{
    killAll();
    if (m_xvfb) {
        m_xvfb->terminate();
        if (!m_xvfb->waitForFinished(3000)) {
            m_xvfb->kill();
            m_xvfb->waitForFinished(3000);
        }
    }
}

void tst_E2E::init()
{
    QVERIFY(m_xvfb && m_xvfb->state() == QProcess::Running);
    m_runtimeDir = std::make_unique<QTemporaryDir>(QDir::tempPath() + QStringLiteral("/szpulex-e2e-XXXXXX"));
    QVERIFY(m_runtimeDir->isValid());
    QVERIFY(QFile::setPermissions(m_runtimeDir->path(),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void tst_E2E::cleanup()
{
    killAll();
    // A test that failed half-way may leave a box or balloon behind; the
    // next one starts on an empty screen.
    QVERIFY2(visibleWindows(QStringLiteral("^Szpulex")).isEmpty(), "a window outlived its process");
    m_runtimeDir.reset();
}

void tst_E2E::killAll()
{
    for (std::unique_ptr<QProcess> *holder : {&m_selectionHolder, &m_clipboardHolder}) {
        if (*holder) {
            (*holder)->kill();
            (*holder)->waitForFinished(3000);
            holder->reset();
        }
    }
    for (auto &process : m_processes) {
        if (process->state() != QProcess::NotRunning) {
            process->kill(); // SIGKILL to this one PID
            process->waitForFinished(3000);
        }
    }
    m_processes.clear();
}

QProcessEnvironment tst_E2E::environment(const QString &lang) const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_xvfbDisplay);
    env.remove(QStringLiteral("XAUTHORITY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir->path());
    env.insert(QStringLiteral("LANG"), lang);
    for (const char *name : {"LC_ALL", "LC_NUMERIC", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    return env;
}

Result tst_E2E::runTool(const QString &program, const QStringList &arguments, int timeoutMs)
{
    QProcess process;
    process.setProcessEnvironment(environment(kPlain));
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, arguments);
    Result result;
    if (!process.waitForStarted(timeoutMs))
        return result;
    result.finished = process.waitForFinished(timeoutMs) && process.exitStatus() == QProcess::NormalExit;
    if (!result.finished) {
        process.kill();
        process.waitForFinished(1000);
        qWarning() << program << arguments << "did not finish within" << timeoutMs << "ms";
        return result;
    }
    result.exitCode = process.exitCode();
    result.out = process.readAllStandardOutput();
    return result;
}

QProcess *tst_E2E::startProgram(const QString &lang)
{
    auto process = std::make_unique<QProcess>();
    process->setProcessEnvironment(environment(lang));
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->setStandardOutputFile(QProcess::nullDevice());
    process->start(QStringLiteral(SZPULEX_BINARY), {});
    m_processes.push_back(std::move(process));
    return m_processes.back().get();
}

// ---------------------------------------------------------------- windows

QStringList tst_E2E::visibleWindows(const QString &namePattern)
{
    const Result r = runTool(QStringLiteral("xdotool"),
                             {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), namePattern});
    // xdotool exits 1 when nothing matches.
    if (!r.finished)
        return {QStringLiteral("<xdotool hung>")};
    return QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
}

QString tst_E2E::waitForWindow(const QString &namePattern, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        const QStringList found = visibleWindows(namePattern);
        if (found.size() == 1)
            return found.front();
        QTest::qWait(50);
    } while (!deadline.hasExpired());
    return {};
}

QPoint tst_E2E::windowOrigin(const QString &window)
{
    const Result r = runTool(QStringLiteral("xdotool"), {QStringLiteral("getwindowgeometry"), QStringLiteral("--shell"), window});
    QPoint origin(-1, -1);
    for (const QByteArray &line : r.out.split('\n')) {
        if (line.startsWith("X="))
            origin.setX(line.mid(2).toInt());
        else if (line.startsWith("Y="))
            origin.setY(line.mid(2).toInt());
    }
    return origin;
}

QString tst_E2E::windowTitle(const QString &window)
{
    // _NET_WM_NAME is UTF-8; the old WM_NAME cannot carry the Polish letters.
    const Result r = runTool(QStringLiteral("xprop"), {QStringLiteral("-id"), window, QStringLiteral("_NET_WM_NAME")});
    const QString out = QString::fromUtf8(r.out).trimmed();
    const qsizetype start = out.indexOf(u'"');
    return start < 0 ? QString() : out.mid(start + 1).chopped(1);
}

QStringList tst_E2E::rootChildrenTopFirst()
{
    const Result r = runTool(QStringLiteral("xwininfo"), {QStringLiteral("-root"), QStringLiteral("-children")});
    QStringList ids;
    for (const QByteArray &line : r.out.split('\n')) {
        const QByteArray t = line.trimmed();
        if (t.startsWith("0x"))
            ids << QString::fromLatin1(t.left(t.indexOf(' ')));
    }
    return ids;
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

void tst_E2E::click(const QPoint &screen, int repeat)
{
    pressAt(screen, {QStringLiteral("click"), QStringLiteral("--repeat"), QString::number(repeat),
                     QStringLiteral("--delay"), QStringLiteral("40"), QStringLiteral("1")});
}

// Runs an xdotool command that presses the mouse button at `screen`.
// Presses on one spot in quick succession would join into a double or
// triple click with the previous ones.
void tst_E2E::pressAt(const QPoint &screen, const QStringList &xdotoolArguments)
{
    const qint64 sinceLast = m_lastClick.isValid() ? m_lastClick.elapsed() : kClickGapMs;
    if (screen == m_lastClickAt && sinceLast < kClickGapMs)
        QTest::qWait(int(kClickGapMs - sinceLast));
    const Result r = runTool(QStringLiteral("xdotool"),
                             QStringList{QStringLiteral("mousemove"), QString::number(screen.x()),
                                         QString::number(screen.y())}
                                 + xdotoolArguments);
    m_lastClickAt = screen;
    m_lastClick.start();
    QVERIFY(r.finished && r.exitCode == 0);
}

void tst_E2E::keys(const QStringList &keySyms)
{
    const Result r = runTool(QStringLiteral("xdotool"),
                             QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("30")} + keySyms);
    QVERIFY(r.finished && r.exitCode == 0);
}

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

// Makes an xclip process of ours own `selection`, holding `text`, and
// waits until a reader gets that text.
bool tst_E2E::holdSelection(std::unique_ptr<QProcess> &holder, const QString &selection, const QByteArray &text)
{
    if (holder) {
        holder->kill();
        holder->waitForFinished(3000);
    }
    holder = std::make_unique<QProcess>();
    holder->setProcessEnvironment(environment(kPlain));
    holder->start(QStringLiteral("xclip"), {QStringLiteral("-quiet"), QStringLiteral("-selection"), selection,
                                            QStringLiteral("-i")});
    if (!holder->waitForStarted(3000))
        return false;
    holder->write(text);
    holder->closeWriteChannel();
    QDeadlineTimer deadline(3000);
    while (runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"), selection}).out != text) {
        if (deadline.hasExpired())
            return false;
        QTest::qWait(20);
    }
    return true;
}

// PRIMARY once it no longer holds our marker: what the program selected,
// or an empty string when it selected nothing within a moment.
QString tst_E2E::readPrimary()
{
    const QStringList readPrimary{QStringLiteral("-o"), QStringLiteral("-selection"), QStringLiteral("primary")};
    QDeadlineTimer deadline(800);
    do {
        const Result r = runTool(QStringLiteral("xclip"), readPrimary);
        if (!r.finished)
            return QStringLiteral("<the program does not answer a selection request>");
        if (r.out != kSentinel)
            return QString::fromUtf8(r.out);
        QTest::qWait(40);
    } while (!deadline.hasExpired());
    return QString();
}

// Puts a marker into PRIMARY, triple-clicks the field and reads PRIMARY
// back: the field's whole text once the program has taken the selection
// over, or an empty string when the field had nothing to select.
QString tst_E2E::readField(const QPoint &origin, const QRect &box)
{
    if (!holdSelection(m_selectionHolder, QStringLiteral("primary"), kSentinel))
        return QStringLiteral("<PRIMARY cannot be set>");
    click(origin + textPoint(box), 3);
    return readPrimary();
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

void tst_E2E::expectCapacityResult(const QPoint &origin)
{
    // (0,25 / 0,22)² × 250 m = 322,83 m; / 85 cm = 379,80 turns.
    QCOMPARE(readField(origin, kEdtNewLength), QStringLiteral("323 m"));
    QCOMPARE(readField(origin, kEdtResultTurns1), QStringLiteral("380 obr. korbką"));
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

void tst_E2E::secondStartHandsOverAndExits()
{
    QProcess *first = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);

    // Another window over the running one: the second start must bring
    // the running window back on top.
    auto cover = std::make_unique<QProcess>();
    cover->setProcessEnvironment(environment(kPlain));
    cover->start(QStringLiteral("xmessage"),
                 {QStringLiteral("-name"), QStringLiteral("e2ecover"), QStringLiteral("-geometry"),
                  QStringLiteral("943x419+%1+%2").arg(origin.x()).arg(origin.y()), QStringLiteral("cover")});
    const auto stopCover = qScopeGuard([&cover] {
        cover->kill();
        cover->waitForFinished(3000);
    });
    const QString coverWindow = waitForWindow(QStringLiteral("^e2ecover$"));
    QVERIFY2(!coverWindow.isEmpty(), "the covering xmessage window does not appear");
    auto isAbove = [this](const QString &upper, const QString &lower) {
        const QStringList order = rootChildrenTopFirst();
        const qsizetype u = order.indexOf(QStringLiteral("0x%1").arg(upper.toULongLong(), 0, 16));
        const qsizetype l = order.indexOf(QStringLiteral("0x%1").arg(lower.toULongLong(), 0, 16));
        return u >= 0 && l >= 0 && u < l;
    };
    QTRY_VERIFY_WITH_TIMEOUT(isAbove(coverWindow, window), 3000);

    QElapsedTimer clock;
    clock.start();
    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(clock.elapsed() < 3000, qPrintable(QStringLiteral("the second copy took %1 ms").arg(clock.elapsed())));

    QTRY_VERIFY_WITH_TIMEOUT(isAbove(window, coverWindow), 3000);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
    QCOMPARE(first->state(), QProcess::Running);
    clickCalculate(origin);
    expectCapacityResult(origin);
}

void tst_E2E::simultaneousStartsLeaveOneCopy()
{
    constexpr int kCopies = 20;
    std::vector<QProcess *> copies;
    for (int i = 0; i < kCopies; ++i)
        copies.push_back(startProgram());

    auto finished = [&copies] {
        int n = 0;
        for (QProcess *p : copies)
            n += p->state() == QProcess::NotRunning;
        return n;
    };
    QTRY_COMPARE_WITH_TIMEOUT(finished(), kCopies - 1, 20000);

    const QString window = waitForMainWindow();
    QVERIFY2(!window.isEmpty(), "no window, or more than one");
    QProcess *survivor = nullptr;
    for (QProcess *p : copies) {
        if (p->state() != QProcess::NotRunning) {
            survivor = p;
        } else {
            QCOMPARE(p->exitStatus(), QProcess::NormalExit);
            QCOMPARE(p->exitCode(), 0);
        }
    }
    QVERIFY(survivor);
    // Nothing else shows up later, and the one copy left runs on and works.
    QTest::qWait(300);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
    QCOMPARE(finished(), kCopies - 1);
    QCOMPARE(survivor->state(), QProcess::Running);
    const QPoint origin = windowOrigin(window);
    clickCalculate(origin);
    QCOMPARE(readField(origin, kEdtNewLength), QStringLiteral("323 m"));
}

void tst_E2E::startsAfterKilledCopyLeftLockAndSocket()
{
    QProcess *first = startProgram();
    QVERIFY(!waitForMainWindow().isEmpty());
    first->kill();
    QVERIFY(first->waitForFinished(3000));
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindows(u'^' + kMainTitle + u'$').isEmpty(), 3000);

    // SIGKILL gives no chance to tidy up: both files stay behind.
    const QDir dir(m_runtimeDir->path());
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("szpulex.lock"))));
    QVERIFY(QFileInfo::exists(dir.filePath(QStringLiteral("szpulex.socket"))));

    QElapsedTimer clock;
    clock.start();
    QProcess *next = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY2(!window.isEmpty(), "a copy started after a crash shows no window");
    QCOMPARE(next->state(), QProcess::Running);
    QVERIFY2(clock.elapsed() < 4000, qPrintable(QStringLiteral("the window took %1 ms").arg(clock.elapsed())));

    // It really took over the guard: a later start reaches it and ends.
    QProcess *later = startProgram();
    QVERIFY(later->waitForFinished(5000));
    QCOMPARE(later->exitCode(), 0);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
}

void tst_E2E::socketIsPrivateToTheUser()
{
    startProgram();
    QVERIFY(!waitForMainWindow().isEmpty());
    const QByteArray dir = QFile::encodeName(m_runtimeDir->path());
    const QByteArray socketPath = dir + "/szpulex.socket";

    struct stat socketInfo {};
    QCOMPARE(::stat(socketPath.constData(), &socketInfo), 0);
    QVERIFY(S_ISSOCK(socketInfo.st_mode));
    QCOMPARE(socketInfo.st_uid, ::getuid());
    QVERIFY2((socketInfo.st_mode & (S_IRWXG | S_IRWXO)) == 0,
             qPrintable(QString::number(socketInfo.st_mode & 07777, 8)));

    struct stat dirInfo {};
    QCOMPARE(::stat(dir.constData(), &dirInfo), 0);
    QCOMPARE(dirInfo.st_mode & 07777, mode_t(0700));
}

void tst_E2E::misbehavingClientsDoNotStopTheGuard()
{
    QProcess *app = startProgram();
    const QString window = waitForMainWindow();
    QVERIFY(!window.isEmpty());
    const QPoint origin = windowOrigin(window);
    const QString serverName = QDir(m_runtimeDir->path()).filePath(QStringLiteral("szpulex.socket"));

    // Connects and never says anything.
    QLocalSocket silent;
    silent.connectToServer(serverName);
    QVERIFY(silent.waitForConnected(3000));
    // Starts the greeting and stalls half-way.
    QLocalSocket stalled;
    stalled.connectToServer(serverName);
    QVERIFY(stalled.waitForConnected(3000));
    stalled.write("szpulex-act");
    QVERIFY(stalled.waitForBytesWritten(3000));
    // While both hang on, the window answers at once: the program never
    // waits for a client.
    QElapsedTimer answer;
    answer.start();
    clickCalculate(origin);
    QCOMPARE(readField(origin, kEdtNewLength), QStringLiteral("323 m"));
    QVERIFY2(answer.elapsed() < 1500, qPrintable(QStringLiteral("the result took %1 ms").arg(answer.elapsed())));
    QCOMPARE(silent.state(), QLocalSocket::ConnectedState);
    QCOMPARE(stalled.state(), QLocalSocket::ConnectedState);
    // Connect and leave at once, many times.
    for (int i = 0; i < 50; ++i) {
        QLocalSocket brief;
        brief.connectToServer(serverName);
        QVERIFY(brief.waitForConnected(3000));
        brief.abort();
    }
    // Megabytes of garbage, and megabytes after a proper greeting.
    const QByteArray junk(4 * 1024 * 1024, 'x');
    for (const QByteArray &payload : {junk, QByteArrayLiteral("szpulex-activate\n") + junk}) {
        QLocalSocket flood;
        flood.connectToServer(serverName);
        QVERIFY(flood.waitForConnected(3000));
        flood.write(payload);
        // The program drops such a client instead of reading on forever.
        QDeadlineTimer deadline(10000);
        while (flood.state() != QLocalSocket::UnconnectedState && !deadline.hasExpired()) {
            if (flood.bytesToWrite() > 0)
                flood.waitForBytesWritten(100);
            else
                flood.waitForDisconnected(100);
        }
        QCOMPARE(flood.state(), QLocalSocket::UnconnectedState);
    }

    // While the silent and stalled clients still hang on, a real second
    // start gets through.
    QVERIFY(silent.state() == QLocalSocket::ConnectedState || stalled.state() == QLocalSocket::ConnectedState);
    QProcess *second = startProgram();
    QVERIFY(second->waitForFinished(5000));
    QCOMPARE(second->exitCode(), 0);

    // Idle clients are dropped after a while, not kept forever.
    for (QLocalSocket *idle : {&silent, &stalled}) {
        QDeadlineTimer deadline(5000);
        while (idle->state() != QLocalSocket::UnconnectedState && !deadline.hasExpired())
            idle->waitForDisconnected(100);
        QCOMPARE(idle->state(), QLocalSocket::UnconnectedState);
    }

    QCOMPARE(app->state(), QProcess::Running);
    QCOMPARE(visibleWindows(u'^' + kMainTitle + u'$'), QStringList{window});
    clickCalculate(origin);
    expectCapacityResult(origin);

    QProcess *third = startProgram();
    QVERIFY(third->waitForFinished(5000));
    QCOMPARE(third->exitCode(), 0);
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
