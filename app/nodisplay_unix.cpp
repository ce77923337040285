// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// Whether the start has a display to open the window on, asked as Qt
// would find one.

#include "app/startup.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace szpulex::app {

namespace {

const QString kNoX11Display = QStringLiteral("DISPLAY is not set");
const QString kNoWaylandDisplay = QStringLiteral("WAYLAND_DISPLAY is not set");

// The value of Qt's command-line option `-name`, also written `--name`,
// which Qt takes before the environment; empty without it.
QByteArray qtOption(int argc, char *argv[], const QByteArray &name)
{
    for (int i = 1; i + 1 < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == '-' + name || argument == "--" + name)
            return argv[i + 1];
    }
    return {};
}

// The window systems that Qt tries: those of the platforms named by
// -platform or else QT_QPA_PLATFORM (a list separated by semicolons, each
// platform with its options after a colon), X11 ("xcb") and Wayland
// ("wayland", "wayland-egl"); none if it names another. Told nothing, Qt
// tries X11, and first Wayland in a Wayland session.
struct WindowSystems
{
    bool x11 = false;
    bool wayland = false;
    bool chosenByQt = false;
};

WindowSystems windowSystemsTried(const QString &platforms)
{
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

// Why no X server answers at the display that -display or else DISPLAY
// names; empty when one does.
QString whyNoX11(int argc, char *argv[])
{
    const QByteArray option = qtOption(argc, argv, "display");
    const QByteArray display = option.isEmpty() ? qgetenv("DISPLAY") : option;
    if (display.isEmpty())
        return kNoX11Display;
    xcb_connection_t *connection = xcb_connect(display.constData(), nullptr);
    const bool reached = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    if (reached)
        return {};
    return QStringLiteral("no X server can be reached at %1=%2")
        .arg(option.isEmpty() ? QStringLiteral("DISPLAY") : QStringLiteral("-display"), display);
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
               ? kNoWaylandDisplay
               : QStringLiteral("no Wayland compositor can be reached at WAYLAND_DISPLAY=%1").arg(display);
}

} // namespace

QString StartUp::whyNoDisplay(int argc, char *argv[])
{
    const QByteArray platform = qtOption(argc, argv, "platform");
    const WindowSystems tried = windowSystemsTried(platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM")
                                                                      : QString::fromLocal8Bit(platform));
    if (!tried.x11 && !tried.wayland)
        return {};
    QStringList reasons;
    if (tried.x11) {
        const QString x11 = whyNoX11(argc, argv);
        if (x11.isEmpty())
            return {};
        reasons << x11;
    }
    if (tried.wayland || tried.chosenByQt) {
        const QString wayland = whyNoWayland();
        if (tried.wayland && wayland.isEmpty())
            return {};
        // Not tried, it answers in a Wayland session started without
        // saying so, as sway from a console: the user may not know that it
        // takes asking.
        reasons << (wayland.isEmpty() ? QStringLiteral(
                        "a Wayland compositor answers, which QT_QPA_PLATFORM=wayland opens the window on")
                                      : wayland);
    }
    if (reasons == QStringList{kNoX11Display, kNoWaylandDisplay})
        return QStringLiteral("no display to open the window on: neither DISPLAY nor WAYLAND_DISPLAY is set");
    return QStringLiteral("no display to open the window on: %1").arg(reasons.join(QStringLiteral("; ")));
}

} // namespace szpulex::app
