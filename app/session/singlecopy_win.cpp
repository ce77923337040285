// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The single copy on Windows: the running copy serves a named pipe whose
// name holds the user and the desktop session, and which only that user
// may open. A later copy opens it, makes sure the copy that serves it is
// the same user's in the same session, lets it take the foreground, asks
// for the window and waits for the answer. Pipe names are one namespace
// for the whole machine, so another user can make a pipe of that name
// first: the later copy then finds it cannot open it, or that its server
// is not the user's own, and runs alone. Windows frees the pipe when its
// server ends, however it ends.

#include "app/session/singlecopy.h"

#include "app/session/singlecopypipe_win.h"
#include "app/session/startnotice.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWinEventNotifier>

#include <windows.h>

#include <sddl.h>

#include <optional>
#include <string>
#include <vector>

namespace szpulex::app {

namespace {

// How long a later copy waits for a running copy that is still starting
// or busy; one that has not answered by then is taken for hung, and the
// later copy runs alone.
constexpr auto kAnswerDeadline = std::chrono::seconds(10);
// How long the running copy lets a caller keep the pipe.
constexpr auto kCallerPatience = std::chrono::seconds(2);
// A running copy that ends while a later one calls frees the pipe; the
// later copy then tries again to take it.
constexpr auto kRetryPause = std::chrono::milliseconds(20);

// What a later copy asks and what the running copy answers, one message each.
constexpr std::string_view kShowWindow = "show window";
constexpr std::string_view kShown = "shown";
constexpr DWORD kMessageCapacity = 64;

struct HandleCloser
{
    void operator()(HANDLE handle) const
    {
        if (handle && handle != INVALID_HANDLE_VALUE)
            CloseHandle(handle);
    }
};
using Handle = std::unique_ptr<void, HandleCloser>;

struct LocalFreer
{
    void operator()(void *memory) const { LocalFree(memory); }
};

SingleCopy::Role alone(const QString &reason)
{
    StartNotice::runningWithout("the single-copy guard", reason);
    return SingleCopy::Role::Alone;
}

QString systemError(DWORD code)
{
    wchar_t *text = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, code, 0, reinterpret_cast<wchar_t *>(&text), 0, nullptr);
    const std::unique_ptr<wchar_t, LocalFreer> freed(text);
    return length ? QString::fromWCharArray(text, length).trimmed() : QStringLiteral("error %1").arg(code);
}

// Who runs a process: the user's security id and the desktop session.
struct Owner
{
    std::vector<char> user; // a TOKEN_USER
    DWORD session = 0;

    PSID sid() const { return reinterpret_cast<const TOKEN_USER *>(user.data())->User.Sid; }
    bool operator==(const Owner &other) const { return session == other.session && EqualSid(sid(), other.sid()); }
};

std::optional<Owner> ownerOf(HANDLE process, DWORD processId)
{
    HANDLE tokenHandle = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &tokenHandle))
        return std::nullopt;
    const Handle token(tokenHandle);
    DWORD size = 0;
    GetTokenInformation(token.get(), TokenUser, nullptr, 0, &size);
    Owner owner;
    owner.user.resize(size);
    if (size == 0 || !GetTokenInformation(token.get(), TokenUser, owner.user.data(), size, &size)
        || !ProcessIdToSessionId(processId, &owner.session))
        return std::nullopt;
    return owner;
}

std::optional<Owner> ownerOfProcess(DWORD processId)
{
    const Handle process(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId));
    return process ? ownerOf(process.get(), processId) : std::nullopt;
}

std::wstring sidText(const Owner &owner)
{
    wchar_t *text = nullptr;
    if (!ConvertSidToStringSidW(owner.sid(), &text))
        return {};
    const std::unique_ptr<wchar_t, LocalFreer> freed(text);
    return text;
}

std::optional<Owner> ownProcessOwner()
{
    return ownerOf(GetCurrentProcess(), GetCurrentProcessId());
}

std::wstring pipeNameFor(const Owner &owner)
{
    return L"\\\\.\\pipe\\pl.wobland.szpulex-" + sidText(owner) + L"-" + std::to_wstring(owner.session);
}

DWORD remainingMs(const QDeadlineTimer &deadline)
{
    return static_cast<DWORD>(std::max<qint64>(deadline.remainingTime(), 0));
}

// An overlapped read or write on `pipe` that `started`, waited for until
// `deadline`: the bytes it moved, or nothing if it failed or took too
// long, in which case it is cancelled.
std::optional<DWORD> finish(HANDLE pipe, OVERLAPPED &overlapped, BOOL started, const QDeadlineTimer &deadline)
{
    if (!started && GetLastError() != ERROR_IO_PENDING)
        return std::nullopt;
    DWORD moved = 0;
    if (WaitForSingleObject(overlapped.hEvent, remainingMs(deadline)) != WAIT_OBJECT_0) {
        CancelIoEx(pipe, &overlapped);
        GetOverlappedResult(pipe, &overlapped, &moved, TRUE);
        return std::nullopt;
    }
    if (!GetOverlappedResult(pipe, &overlapped, &moved, FALSE))
        return std::nullopt;
    return moved;
}

// The running copy's side of the pipe, served from the event loop: it
// waits for a caller, reads its request, brings the window to the front,
// answers and waits for the caller to close its end, then waits for the
// next caller. A caller that keeps the pipe too long is cut off.
class PipeServer : public QObject
{
public:
    explicit PipeServer(Handle pipe)
        : m_pipe(std::move(pipe))
        , m_event(CreateEventW(nullptr, TRUE, FALSE, nullptr))
        , m_notifier(m_event.get())
    {
        m_callerTimer.setSingleShot(true);
        m_callerTimer.setInterval(kCallerPatience);
        connect(&m_callerTimer, &QTimer::timeout, this, &PipeServer::dropCaller);
        connect(&m_notifier, &QWinEventNotifier::activated, this, &PipeServer::stepDone);
        listen();
    }

    ~PipeServer() override
    {
        m_notifier.setEnabled(false);
        cancel();
    }

    void serve(QWidget *window, SingleCopy::BringToFront bringToFront)
    {
        m_window = window;
        m_bringToFront = bringToFront;
    }

private:
    enum class Step { Listening, Reading, Answering, Closing };

    void begin(Step step)
    {
        m_step = step;
        m_overlapped = {};
        m_overlapped.hEvent = m_event.get();
    }

    void listen()
    {
        m_callerTimer.stop();
        begin(Step::Listening);
        if (ConnectNamedPipe(m_pipe.get(), &m_overlapped) || GetLastError() == ERROR_IO_PENDING)
            return;
        if (GetLastError() == ERROR_PIPE_CONNECTED) // the caller came before we asked for one
            return callerCame();
        StartNotice::say(QStringLiteral("no longer answering later starts: %1").arg(systemError(GetLastError())));
        m_notifier.setEnabled(false);
    }

    void callerCame()
    {
        m_callerTimer.start();
        begin(Step::Reading);
        read();
    }

    void read() { ReadFile(m_pipe.get(), m_message, kMessageCapacity, nullptr, &m_overlapped); }

    void stepDone()
    {
        DWORD moved = 0;
        const bool done = GetOverlappedResult(m_pipe.get(), &m_overlapped, &moved, FALSE);
        if (!done && GetLastError() == ERROR_IO_INCOMPLETE)
            return; // an earlier step's signal, come after its caller was cut off
        ResetEvent(m_event.get());
        switch (m_step) {
        case Step::Listening:
            return done ? callerCame() : restart();
        case Step::Reading:
            if (!done || std::string_view(m_message, moved) != kShowWindow)
                return restart();
            if (m_window)
                m_bringToFront(m_window);
            begin(Step::Answering);
            WriteFile(m_pipe.get(), kShown.data(), DWORD(kShown.size()), nullptr, &m_overlapped);
            return;
        case Step::Answering:
            // Unread, the answer would be lost as the pipe is disconnected:
            // the caller closes its end once it has it.
            begin(Step::Closing);
            return read();
        case Step::Closing:
            return restart();
        }
    }

    void dropCaller()
    {
        cancel();
        restart();
    }

    void cancel()
    {
        DWORD moved = 0;
        if (CancelIoEx(m_pipe.get(), &m_overlapped))
            GetOverlappedResult(m_pipe.get(), &m_overlapped, &moved, TRUE);
        ResetEvent(m_event.get());
    }

    void restart()
    {
        DisconnectNamedPipe(m_pipe.get());
        listen();
    }

    Handle m_pipe;
    Handle m_event;
    QWinEventNotifier m_notifier;
    QTimer m_callerTimer;
    OVERLAPPED m_overlapped{};
    Step m_step = Step::Listening;
    char m_message[kMessageCapacity];
    QPointer<QWidget> m_window;
    SingleCopy::BringToFront m_bringToFront = nullptr;
};

} // namespace

std::wstring SingleCopyPipe::name()
{
    const std::optional<Owner> self = ownProcessOwner();
    return self ? pipeNameFor(*self) : std::wstring();
}

struct SingleCopy::Private
{
    std::optional<Owner> self = ownProcessOwner();
    std::unique_ptr<PipeServer> server;

    enum class Outcome { Created, Taken, Failed };
    // Makes the pipe; when that fails, `error` says why.
    Outcome createPipe(const std::wstring &name, Handle &pipe, DWORD &error) const;
    // What a later copy's call ended with; nothing if the pipe went away
    // meanwhile, and the call is to be tried again from the start.
    std::optional<Role> callRunningCopy(const std::wstring &name, const QDeadlineTimer &deadline) const;
};

// The pipe admits its user alone (a protected list that grants nobody
// else anything), and no callers from other machines.
SingleCopy::Private::Outcome SingleCopy::Private::createPipe(const std::wstring &name, Handle &pipe, DWORD &error) const
{
    const std::wstring onlyTheUser = L"D:P(A;;GA;;;" + sidText(*self) + L")";
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(onlyTheUser.c_str(), SDDL_REVISION_1, &descriptor,
                                                              nullptr)) {
        error = GetLastError();
        return Outcome::Failed;
    }
    const std::unique_ptr<void, LocalFreer> freed(descriptor);
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    pipe.reset(CreateNamedPipeW(name.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_FIRST_PIPE_INSTANCE | FILE_FLAG_OVERLAPPED,
                                PIPE_TYPE_MESSAGE | PIPE_READMODE_MESSAGE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, 1,
                                kMessageCapacity, kMessageCapacity, 0, &attributes));
    if (pipe.get() != INVALID_HANDLE_VALUE)
        return Outcome::Created;
    error = GetLastError();
    return error == ERROR_ACCESS_DENIED || error == ERROR_PIPE_BUSY ? Outcome::Taken : Outcome::Failed;
}

std::optional<SingleCopy::Role> SingleCopy::Private::callRunningCopy(const std::wstring &name,
                                                                     const QDeadlineTimer &deadline) const
{
    // The server learns who we are, and may not act as us.
    Handle pipe(CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION, nullptr));
    if (pipe.get() == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (error == ERROR_FILE_NOT_FOUND)
            return std::nullopt;
        if (error == ERROR_PIPE_BUSY) {
            // Another start is being answered.
            WaitNamedPipeW(name.c_str(), std::max<DWORD>(remainingMs(deadline), 1));
            return std::nullopt;
        }
        if (error == ERROR_ACCESS_DENIED)
            return alone(QStringLiteral("the single-copy pipe belongs to another user"));
        return alone(QStringLiteral("the single-copy pipe cannot be opened: %1").arg(systemError(error)));
    }

    ULONG serverId = 0;
    if (!GetNamedPipeServerProcessId(pipe.get(), &serverId) || ownerOfProcess(serverId) != self)
        return alone(QStringLiteral("the single-copy pipe is served by another user's program"));
    // The running copy may take the foreground, which Windows otherwise
    // keeps for the program the user just started: this one.
    AllowSetForegroundWindow(serverId);

    const Handle event(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    OVERLAPPED overlapped{};
    overlapped.hEvent = event.get();
    const BOOL asked = WriteFile(pipe.get(), kShowWindow.data(), DWORD(kShowWindow.size()), nullptr, &overlapped);
    if (!finish(pipe.get(), overlapped, asked, deadline))
        return alone(QStringLiteral("the running copy did not answer in time"));
    char answer[kMessageCapacity];
    overlapped = {};
    overlapped.hEvent = event.get();
    const BOOL read = ReadFile(pipe.get(), answer, kMessageCapacity, nullptr, &overlapped);
    const std::optional<DWORD> length = finish(pipe.get(), overlapped, read, deadline);
    if (!length || std::string_view(answer, *length) != kShown)
        return alone(QStringLiteral("the running copy did not answer in time"));
    return Role::Secondary;
}

SingleCopy::SingleCopy()
    : d(std::make_unique<Private>())
{
}

SingleCopy::~SingleCopy() = default;

SingleCopy::Role SingleCopy::claim(std::chrono::milliseconds)
{
    if (!d->self)
        return alone(QStringLiteral("the program's own user is unknown"));
    const std::wstring name = pipeNameFor(*d->self);
    const QDeadlineTimer deadline(kAnswerDeadline);
    while (true) {
        Handle pipe;
        DWORD error = 0;
        switch (d->createPipe(name, pipe, error)) {
        case Private::Outcome::Created:
            d->server = std::make_unique<PipeServer>(std::move(pipe));
            return Role::Primary;
        case Private::Outcome::Failed:
            return alone(QStringLiteral("the single-copy pipe cannot be made: %1").arg(systemError(error)));
        case Private::Outcome::Taken:
            if (const std::optional<Role> role = d->callRunningCopy(name, deadline))
                return *role;
            break;
        }
        if (deadline.hasExpired())
            return alone(QStringLiteral("the running copy did not answer in time"));
        Sleep(static_cast<DWORD>(kRetryPause.count()));
    }
}

void SingleCopy::serve(QWidget *window, BringToFront bringToFront)
{
    if (d->server)
        d->server->serve(window, bringToFront);
}

} // namespace szpulex::app
