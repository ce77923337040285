// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/nodisplay.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QMutex>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace szpulex::app::NoDisplay {

namespace {

// A message of Qt's held back, with copies of what its context points to.
struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

QMutex heldLock;
QList<HeldMessage> held;
QtMessageHandler passOn = nullptr;

void passHeldMessagesOn()
{
    const QMutexLocker lock(&heldLock);
    for (const HeldMessage &message : std::as_const(held)) {
        const QMessageLogContext context(message.file.constData(), message.line, message.function.constData(),
                                         message.category.constData());
        passOn(message.type, context, message.text);
    }
    held.clear();
}

// Qt returns from its handler for a fatal message only to abort, so the
// program ends here, in the middle of making the application object.
void holdOrExplain(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg) {
        const QString why = whyNoDisplay();
        if (!why.isEmpty()) {
            std::fprintf(stderr, "szpulex: %s\n", qPrintable(why));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        passHeldMessagesOn();
        passOn(type, context, text);
        return;
    }
    const QMutexLocker lock(&heldLock);
    held.append({type, context.file, context.line, context.function, context.category, text});
}

// The window systems that Qt tries: those of the platforms named in
// QT_QPA_PLATFORM (a list separated by semicolons, each platform with its
// options after a colon), X11 ("xcb") and Wayland ("wayland",
// "wayland-egl"); none if it names another. Told nothing, Qt tries X11,
// and first Wayland in a Wayland session.
struct WindowSystems
{
    bool x11 = false;
    bool wayland = false;
    bool chosenByQt = false;
};

WindowSystems windowSystemsTried()
{
    const QString platforms = qEnvironmentVariable("QT_QPA_PLATFORM");
    if (platforms.isEmpty())
        return {true, qEnvironmentVariable("XDG_SESSION_TYPE") == QLatin1String("wayland"), true};
    WindowSystems tried;
    for (const QString &platform : platforms.split(u';', Qt::SkipEmptyParts)) {
        const QString name = platform.section(u':', 0, 0);
        if (name == QLatin1String("xcb"))
            tried.x11 = true;
        else if (name.startsWith(QLatin1String("wayland")))
            tried.wayland = true;
        else
            return {};
    }
    return tried;
}

// Why no X server answers at DISPLAY; empty when one does.
QString whyNoX11()
{
    const QByteArray display = qgetenv("DISPLAY");
    if (display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reached ? QString() : QStringLiteral("no X server can be reached at DISPLAY=%1").arg(display);
}

// Why no Wayland compositor listens at WAYLAND_DISPLAY, or at its default
// "wayland-0" in the runtime folder; empty when one does.
QString whyNoWayland()
{
    const QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString name = display.isEmpty() ? QStringLiteral("wayland-0") : display;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QByteArray path =
        QFile::encodeName(QDir::isAbsolutePath(name) || runtime.isEmpty() ? name : QDir(runtime).filePath(name));
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    bool reached = false;
    if (QDir::isAbsolutePath(QFile::decodeName(path)) && size_t(path.size()) < sizeof(address.sun_path)) {
        std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
        const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        reached = socket >= 0 && ::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
        if (socket >= 0)
            ::close(socket);
    }
    if (reached)
        return {};
    return display.isEmpty()
               ? QStringLiteral("WAYLAND_DISPLAY is not set")
               : QStringLiteral("no Wayland compositor can be reached at WAYLAND_DISPLAY=%1").arg(display);
}

} // namespace

void watch()
{
    passOn = qInstallMessageHandler(holdOrExplain);
}

void opened()
{
    qInstallMessageHandler(passOn);
    passHeldMessagesOn();
}

QString whyNoDisplay()
{
    const WindowSystems tried = windowSystemsTried();
    if (!tried.x11 && !tried.wayland)
        return {};
    const QString x11 = whyNoX11();
    const QString wayland = whyNoWayland();
    if ((tried.x11 && x11.isEmpty()) || (tried.wayland && wayland.isEmpty()))
        return {};
    QStringList reasons;
    if (tried.x11)
        reasons << x11;
    if (tried.wayland)
        reasons << wayland;
    else if (tried.chosenByQt)
        // A Wayland session started without saying so, as sway from a
        // console: the user may not know that it takes asking.
        reasons << (wayland.isEmpty() ? QStringLiteral(
                        "a Wayland compositor answers, which QT_QPA_PLATFORM=wayland opens the window on")
                                      : wayland);
    if (reasons == QStringList{QStringLiteral("DISPLAY is not set"), QStringLiteral("WAYLAND_DISPLAY is not set")})
        return QStringLiteral("no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return QStringLiteral("no display to open the window on: %1").arg(reasons.join(QStringLiteral("; ")));
}

} // namespace szpulex::app::NoDisplay
