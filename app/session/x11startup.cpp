// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/x11startup.h"

#include <QGuiApplication>
#include <QRegularExpression>
#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace szpulex::app::X11Startup {
namespace {

// Ends the launch sequence for a window and asks for its activation, using raw xcb on the
// connection Qt already holds. complete() drives the rest: it finds the root window, tags the
// window with the start-up id, sends the removal message and, if the id carries a time, requests
// activation with it. Atom and geometry lookups wait for a server reply, whereas property changes
// and events are only queued, hence the flush at the end.
template <typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const xcb_intern_atom_cookie_t cookie =
        xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
    // xcb hands over replies allocated with malloc, so they are released with free. A null reply
    // means the request failed and becomes XCB_ATOM_NONE.
    const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
    return reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

xcb_window_t rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    // The geometry reply names the root of the window's own screen, so no screen number is needed.
    // XCB_WINDOW_NONE makes complete() stop.
    const ReplyPointer<xcb_get_geometry_reply_t> reply(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, window), nullptr), &std::free);
    return reply ? reply->root : xcb_window_t{XCB_WINDOW_NONE};
}

xcb_client_message_event_t clientMessage(xcb_window_t window, xcb_atom_t type, uint8_t format)
{
    // Zeroed because callers fill only part of the data: a short last piece must be padded with
    // zeros.
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = format;
    event.window = window;
    event.type = type;
    return event;
}

// Start-up notification messages go to the root window in pieces of 20
// bytes, the first of one type and the rest of another, the closing NUL
// included.
void sendStartupMessage(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window, const QByteArray &message)
{
    const xcb_atom_t begin = atom(connection, "_NET_STARTUP_INFO_BEGIN");
    const xcb_atom_t more = atom(connection, "_NET_STARTUP_INFO");
    // size() leaves out QByteArray's own terminator, so the NUL is appended explicitly. A 45-byte
    // message becomes 46 bytes, sent as 20, 20 and 6.
    const QByteArray text = message + '\0';
    constexpr qsizetype kPiece = sizeof(xcb_client_message_data_t::data8);
    for (qsizetype offset = 0; offset < text.size(); offset += kPiece) {
        xcb_client_message_event_t event = clientMessage(window, offset == 0 ? begin : more, 8);
        const QByteArray piece = text.mid(offset, kPiece);
        std::memcpy(event.data.data8, piece.constData(), static_cast<size_t>(piece.size()));
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_PROPERTY_CHANGE, reinterpret_cast<const char *>(&event));
    }
}

void requestActivation(xcb_connection_t *connection, xcb_window_t root, xcb_window_t window, quint32 time)
{
    constexpr uint32_t kFromApplication = 1;
    xcb_client_message_event_t event = clientMessage(window, atom(connection, "_NET_ACTIVE_WINDOW"), 32);
    event.data.data32[0] = kFromApplication;
    event.data.data32[1] = time;
    // The event goes to the root, where these masks reach the window manager; event.window names
    // the window to activate.
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char *>(&event));
}

} // namespace

quint32 launchTime(const QByteArray &startupId)
{
    static const QRegularExpression time(QStringLiteral("_TIME(\\d{1,10})$"));
    const QRegularExpressionMatch match = time.match(QString::fromLatin1(startupId));
    bool ok = false;
    // Without a match the capture is empty and the conversion fails. Ten digits can also overflow:
    // "_TIME4294967295" is accepted, "_TIME9999999999" gives 0.
    const quint32 value = match.captured(1).toUInt(&ok);
    return ok ? value : 0;
}

QByteArray removeMessage(const QByteArray &startupId)
{
    QByteArray quoted = startupId;
    // Backslashes go first; otherwise those added before quotes would be doubled.
    quoted.replace('\\', "\\\\").replace('"', "\\\"");
    return "remove: ID=\"" + quoted + '"';
}

void complete(QWidget *window, const QByteArray &startupId)
{
    const auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return;
    const auto id = static_cast<xcb_window_t>(window->winId());
    const xcb_window_t root = rootOf(connection, id);
    if (root == XCB_WINDOW_NONE)
        return;
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_STARTUP_ID"),
                        atom(connection, "UTF8_STRING"), 8, static_cast<uint32_t>(startupId.size()),
                        startupId.constData());
    sendStartupMessage(connection, root, id, removeMessage(startupId));
    // The user time is set before the activation request, so the window manager meets them in that
    // order.
    if (const quint32 time = launchTime(startupId)) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_USER_TIME"),
                            XCB_ATOM_CARDINAL, 32, 1, &time);
        requestActivation(connection, root, id, time);
    }
    xcb_flush(connection);
}

} // namespace szpulex::app::X11Startup
