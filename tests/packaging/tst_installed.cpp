// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program as a package installs it: `cmake --install` into a staging
// folder (DESTDIR), the installed files checked by the validators that
// distributions run, and the installed binary started on this test's X
// server (an xvfb session of with-session.sh), where its window must show
// the pictures and the Polish help text embedded in it.

#include "tablecontrols.h"
#include "tools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <memory>

#ifndef SZPULEX_BUILD_DIR
#error "SZPULEX_BUILD_DIR must name the build folder to install from"
#endif

namespace {

const QString kMainTitle = QStringLiteral("Szpulex - kalkulator");
const QString kHelpTitle = QStringLiteral("Pomoc");
const QString kPrefix = QStringLiteral("/usr");
// Controls are found by their boxes in their window's client area, which
// is the X window itself: no window manager runs.
namespace ObjectNames = szpulex::app::ObjectNames;
using szpulex::test::boxInWindow;
using szpulex::test::runTool;
using szpulex::test::ToolRun;

// What a tool said, for a failure's message.
QByteArray said(const ToolRun &run)
{
    return run.out + run.errors;
}

// A picture as drawn ahead for ratio 1, kept beside its SVG.
QImage drawnPicture(const QString &name)
{
    return QImage(QStringLiteral(SZPULEX_SOURCE_DIR "/resources/pictures/%1@1x.png").arg(name));
}

// Largest difference of one colour channel between two images of one size.
int largestDifference(const QImage &a, const QImage &b)
{
    int largest = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            largest = std::max(
                {largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)), std::abs(qBlue(p) - qBlue(q))});
        }
    return largest;
}

} // namespace

class TestInstalled : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void installsEveryFile_data();
    void installsEveryFile();
    void installedDesktopFilesValidate_data();
    void installedDesktopFilesValidate();
    void installedProgramShowsItsPictures_data();
    void installedProgramShowsItsPictures();
    void installedProgramShowsThePolishManual();

private:
    QString installed(const QString &path) const { return m_destDir.path() + kPrefix + u'/' + path; }
    void xdotool(const QStringList &arguments);
    QImage grab(const QString &window);
    void clickAt(const QString &window, QPoint point);

    QTemporaryDir m_destDir;
    QTemporaryDir m_runtimeDir;
    std::unique_ptr<QProcess> m_program;
    QString m_mainWindow;
};

void TestInstalled::initTestCase()
{
    QVERIFY2(!qEnvironmentVariableIsEmpty("DISPLAY"), "run in an xvfb session of with-session.sh");
    QVERIFY(m_destDir.isValid() && m_runtimeDir.isValid());
    QVERIFY(QFile::setPermissions(m_runtimeDir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DESTDIR"), m_destDir.path());
    const ToolRun install = runTool(
        QStringLiteral(CMAKE_COMMAND),
        {QStringLiteral("--install"), QStringLiteral(SZPULEX_BUILD_DIR), QStringLiteral("--prefix"), kPrefix}, env);
    QVERIFY2(install.ok(), said(install).constData());

    env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtimeDir.path());
    env.insert(QStringLiteral("LANG"), QStringLiteral("pl_PL.UTF-8"));
    for (const char *name : {"LC_ALL", "LANGUAGE"})
        env.remove(QString::fromLatin1(name));
    m_program = std::make_unique<QProcess>();
    m_program->setProcessEnvironment(env);
    m_program->setProcessChannelMode(QProcess::ForwardedChannels);
    m_program->start(installed(QStringLiteral("bin/szpulex")), {});
    QVERIFY2(m_program->waitForStarted(szpulex::test::kPatienceMs), "the installed program does not start");
    m_mainWindow = szpulex::test::waitForWindow(u'^' + kMainTitle + u'$', env);
    QVERIFY2(!m_mainWindow.isEmpty(), "the installed program shows no main window");
}

void TestInstalled::cleanupTestCase()
{
    if (m_program)
        szpulex::test::endProcess(*m_program);
}

void TestInstalled::installsEveryFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("program") << QStringLiteral("bin/szpulex");
    QTest::newRow("manual page") << QStringLiteral("share/man/man1/szpulex.1");
    QTest::newRow("desktop entry") << QStringLiteral("share/applications/szpulex.desktop");
    QTest::newRow("metainfo") << QStringLiteral("share/metainfo/pl.wobland.szpulex.metainfo.xml");
    QTest::newRow("scalable icon") << QStringLiteral("share/icons/hicolor/scalable/apps/szpulex.svg");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::addRow("%dpx icon", size) << QStringLiteral("share/icons/hicolor/%1x%1/apps/szpulex.png").arg(size);
}

void TestInstalled::installsEveryFile()
{
    QFETCH(QString, path);
    const QFileInfo file(installed(path));
    QVERIFY2(file.isFile() && file.size() > 0, qPrintable(file.filePath()));
}

void TestInstalled::installedDesktopFilesValidate_data()
{
    QTest::addColumn<QString>("validator");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("desktop entry") << QStringLiteral("desktop-file-validate") << QStringList()
                                   << QStringLiteral("share/applications/szpulex.desktop");
    QTest::newRow("metainfo") << QStringLiteral("appstreamcli")
                              << QStringList{QStringLiteral("validate"), QStringLiteral("--no-net"),
                                             QStringLiteral("--pedantic")}
                              << QStringLiteral("share/metainfo/pl.wobland.szpulex.metainfo.xml");
}

void TestInstalled::installedDesktopFilesValidate()
{
    QFETCH(QString, validator);
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    const ToolRun validated = runTool(validator, arguments << installed(path));
    QVERIFY2(validated.ok(), said(validated).constData());
}

void TestInstalled::installedProgramShowsItsPictures_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QPoint>("position");
    QTest::newRow("spools") << QStringLiteral("spools") << boxInWindow(ObjectNames::spoolsPicture).topLeft();
    QTest::newRow("portal logo") << QStringLiteral("portal-logo") << boxInWindow(ObjectNames::portalLogo).topLeft();
}

// The picture, laid over the window's background, must be what the
// window shows at its place.
void TestInstalled::installedProgramShowsItsPictures()
{
    QFETCH(QString, picture);
    QFETCH(QPoint, position);
    const QImage drawn = drawnPicture(picture);
    QVERIFY2(!drawn.isNull(), qPrintable(picture));

    // On a busy machine the first grab can come before the window has
    // painted: look again until it shows the picture or time runs out.
    const auto differenceShown = [&]() -> int {
        const QImage window = grab(m_mainWindow);
        if (window.isNull())
            return std::numeric_limits<int>::max();
        QImage expected(drawn.size(), QImage::Format_ARGB32_Premultiplied);
        expected.fill(window.pixel(2, 2));
        QPainter(&expected).drawImage(0, 0, drawn);
        const QImage shown = window.copy(QRect(position, drawn.size())).convertToFormat(expected.format());
        return shown.size() == expected.size() ? largestDifference(shown, expected) : std::numeric_limits<int>::max();
    };
    AWAIT_VERIFY2(differenceShown() <= 2, qPrintable(picture + QStringLiteral(" is not shown")));
}

// The help button opens the manual; text selected in it with the mouse
// reaches the X selection letter for letter as the manual's source has it,
// each paragraph in one line.
void TestInstalled::installedProgramShowsThePolishManual()
{
    clickAt(m_mainWindow, boxInWindow(ObjectNames::helpButton).center());
    const QString help =
        szpulex::test::waitForWindow(u'^' + kHelpTitle + u'$', QProcessEnvironment::systemEnvironment());
    QVERIFY2(!help.isEmpty(), "the help window does not open");

    const QRect manualText = boxInWindow(ObjectNames::manual);
    const QPoint from = manualText.topLeft() + QPoint(4, 4);
    const QPoint to = manualText.bottomRight() - QPoint(30, 10);
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), help, QString::number(from.x()),
             QString::number(from.y()), QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
             QStringLiteral("--window"), help, QString::number(to.x()), QString::number(to.y()),
             QStringLiteral("mouseup"), QStringLiteral("1")});

    QFile source(QStringLiteral(SZPULEX_SOURCE_DIR "/app/windows/manual.txt"));
    QVERIFY(source.open(QIODevice::ReadOnly));
    // The window shows each of the source's paragraphs as one line.
    QStringList paragraphs = QString::fromUtf8(source.readAll()).split(QStringLiteral("\n\n"));
    for (QString &paragraph : paragraphs)
        paragraph.replace(u'\n', u' ');
    const QString manual = paragraphs.join(QStringLiteral("\n\n"));
    const auto readPrimary = [](const QString &target) {
        return runTool(QStringLiteral("xclip"), {QStringLiteral("-o"), QStringLiteral("-selection"),
                                                 QStringLiteral("primary"), QStringLiteral("-target"), target});
    };
    // The text is read only once the program holds the selection, which is
    // when it lists its targets: until then the X server refuses UTF-8 text,
    // and xclip asks again for Latin-1 text, which the program may answer
    // if it takes the selection in between.
    QString selected;
    QVERIFY(szpulex::test::await([&] {
        const ToolRun primary =
            readPrimary(QStringLiteral("TARGETS")).ok() ? readPrimary(QStringLiteral("UTF8_STRING")) : ToolRun();
        selected = QString::fromUtf8(primary.out);
        return primary.ok() && !selected.isEmpty();
    }));
    // Dragging over most of the text box selects several paragraphs, the
    // Polish letters among them.
    QVERIFY2(selected.count(QStringLiteral("\n\n")) >= 2, qPrintable(selected));
    QVERIFY2(selected.contains(u'ż'), qPrintable(selected));
    QVERIFY2(manual.startsWith(selected), qPrintable(selected));
}

void TestInstalled::xdotool(const QStringList &arguments)
{
    QVERIFY(runTool(QStringLiteral("xdotool"), arguments).ok());
}

QImage TestInstalled::grab(const QString &window)
{
    return QGuiApplication::primaryScreen()->grabWindow(WId(window.toULongLong())).toImage();
}

void TestInstalled::clickAt(const QString &window, QPoint point)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(point.x()),
             QString::number(point.y()), QStringLiteral("click"), QStringLiteral("1")});
}

QTEST_MAIN(TestInstalled)
#include "tst_installed.moc"
