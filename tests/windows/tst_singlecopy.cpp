// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single running copy of Szpulex.exe, with real processes: a later
// start hands over to the running copy and ends, and neither a running
// copy that does not answer nor a caller that holds the pipe keeps a start
// from getting a window.

#include "app/session/singlecopypipe_win.h"
#include "tools.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <windows.h>

#include <aclapi.h>

#include <memory>
#include <vector>

using namespace szpulex::app;
using namespace Qt::StringLiterals;
using szpulex::test::await;

namespace {

const wchar_t kMainTitle[] = L"Szpulex - kalkulator";

QString programFile()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(u"Szpulex.exe"_s);
}

// The main windows of Szpulex on the desktop, shown or minimised.
QList<HWND> mainWindows()
{
    QList<HWND> windows;
    EnumWindows(
        [](HWND window, LPARAM found) -> BOOL {
            wchar_t title[64] = {};
            GetWindowTextW(window, title, int(std::size(title)));
            if (IsWindowVisible(window) && std::wstring_view(title) == kMainTitle)
                reinterpret_cast<QList<HWND> *>(found)->append(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&windows));
    return windows;
}

struct HandleCloser
{
    void operator()(HANDLE handle) const { CloseHandle(handle); }
};
using Handle = std::unique_ptr<void, HandleCloser>;

} // namespace

class TestSingleCopy : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void laterStartHandsOver();
    void laterStartRestoresMinimisedWindow();
    void runningCopyThatDoesNotAnswerHoldsNoStart();
    void silentCallerHoldsNoStart();
    void pipeAdmitsItsUserAlone();

private:
    QProcess *start();
    bool waitForOneWindow() const;
    void expectHandedOver(QProcess *later) const;

    QList<QProcess *> m_started;
};

void TestSingleCopy::init()
{
    QVERIFY2(mainWindows().isEmpty(), "a window of Szpulex is open before the test");
    QVERIFY(!SingleCopyPipe::name().empty());
}

// Every copy a test started ends with it, however the test ends.
void TestSingleCopy::cleanup()
{
    for (QProcess *copy : std::as_const(m_started))
        szpulex::test::endProcess(*copy);
    qDeleteAll(m_started);
    m_started.clear();
}

QProcess *TestSingleCopy::start()
{
    auto *copy = new QProcess;
    m_started.append(copy);
    copy->start(programFile(), {});
    return copy;
}

bool TestSingleCopy::waitForOneWindow() const
{
    return await([] { return mainWindows().size() == 1; });
}

void TestSingleCopy::expectHandedOver(QProcess *later) const
{
    QVERIFY(later->waitForFinished(szpulex::test::kPatienceMs));
    QCOMPARE(later->exitStatus(), QProcess::NormalExit);
    QCOMPARE(later->exitCode(), 0);
    // Qt may have its say; the guard has nothing to say.
    const QByteArray said = later->readAllStandardError();
    QVERIFY2(!said.contains("szpulex:"), said.constData());
    QCOMPARE(mainWindows().size(), 1);
}

void TestSingleCopy::laterStartHandsOver()
{
    QProcess *running = start();
    QVERIFY(waitForOneWindow());
    expectHandedOver(start());
    QCOMPARE(running->state(), QProcess::Running);
}

void TestSingleCopy::laterStartRestoresMinimisedWindow()
{
    start();
    QVERIFY(waitForOneWindow());
    const HWND window = mainWindows().constFirst();
    ShowWindow(window, SW_MINIMIZE);
    AWAIT_VERIFY(IsIconic(window));

    expectHandedOver(start());
    AWAIT_VERIFY(!IsIconic(window));
    QVERIFY(IsWindowVisible(window));
}

// The pipe taken by something that takes a call and never answers, as a
// hung copy would.
void TestSingleCopy::runningCopyThatDoesNotAnswerHoldsNoStart()
{
    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    const Handle hung(CreateNamedPipeW(SingleCopyPipe::name().c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED,
                                       PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE, 1, 64, 64, 0, nullptr));
    QVERIFY(hung.get() != INVALID_HANDLE_VALUE);
    OVERLAPPED listening{};
    listening.hEvent = event.get();
    ConnectNamedPipe(hung.get(), &listening);
    const auto stopListening = qScopeGuard([&] { CancelIoEx(hung.get(), &listening); });

    QProcess *copy = start();
    QVERIFY(waitForOneWindow());
    QCOMPARE(copy->state(), QProcess::Running);
    QByteArray said;
    AWAIT_VERIFY2(
        (said += copy->readAllStandardError())
            .contains("szpulex: running without the single-copy guard: the running copy did not answer in time"),
        said.constData());
}

// A caller that opens the pipe and says nothing is cut off, and the next
// start is answered.
void TestSingleCopy::silentCallerHoldsNoStart()
{
    start();
    QVERIFY(waitForOneWindow());
    const Handle silent(CreateFileW(SingleCopyPipe::name().c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    QVERIFY(silent.get() != INVALID_HANDLE_VALUE);

    expectHandedOver(start());
}

// Another user can neither call the running copy nor take its place:
// the pipe's access list is the user's alone, protected from inheriting
// any other.
void TestSingleCopy::pipeAdmitsItsUserAlone()
{
    start();
    QVERIFY(waitForOneWindow());
    const Handle pipe(CreateFileW(SingleCopyPipe::name().c_str(), READ_CONTROL, 0, nullptr, OPEN_EXISTING, 0, nullptr));
    QVERIFY(pipe.get() != INVALID_HANDLE_VALUE);
    PACL dacl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    QCOMPARE(GetSecurityInfo(pipe.get(), SE_KERNEL_OBJECT, DACL_SECURITY_INFORMATION, nullptr, nullptr, &dacl, nullptr,
                             &descriptor),
             DWORD(ERROR_SUCCESS));
    const auto freed = qScopeGuard([descriptor] { LocalFree(descriptor); });
    SECURITY_DESCRIPTOR_CONTROL control = 0;
    DWORD revision = 0;
    QVERIFY(GetSecurityDescriptorControl(descriptor, &control, &revision));
    QVERIFY(control & SE_DACL_PROTECTED);
    QVERIFY(dacl);
    QCOMPARE(dacl->AceCount, WORD(1));
    void *entry = nullptr;
    QVERIFY(GetAce(dacl, 0, &entry));
    const auto *allowed = static_cast<const ACCESS_ALLOWED_ACE *>(entry);
    QCOMPARE(allowed->Header.AceType, BYTE(ACCESS_ALLOWED_ACE_TYPE));

    HANDLE tokenHandle = nullptr;
    QVERIFY(OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &tokenHandle));
    const Handle token(tokenHandle);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    QVERIFY(GetTokenInformation(token.get(), TokenUser, user.data(), size, &size));
    QVERIFY(EqualSid(const_cast<DWORD *>(&allowed->SidStart), reinterpret_cast<TOKEN_USER *>(user.data())->User.Sid));
}

QTEST_GUILESS_MAIN(TestSingleCopy)
#include "tst_singlecopy.moc"
