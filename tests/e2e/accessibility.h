// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The program's accessibility tree as a screen reader sees it: AT-SPI over
// D-Bus. The test starts a private session bus; the first request for the
// accessibility bus starts at-spi's own bus beside it, and every program
// copy started with sessionEnvironment() publishes its windows there.
// Reading a text is one call to the program, answered from its event loop.

#pragma once

#include "session.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

namespace e2e {

// One object of a program's tree: the program's connection and the path.
struct Accessible
{
    QString service;
    QString path;

    bool isNull() const { return service.isEmpty(); }
    bool operator==(const Accessible &) const = default;
};

class AccessibilityBus
{
public:
    ~AccessibilityBus() { stop(); }

    // Starts the private session bus and connects to the accessibility
    // bus; an error message, or an empty string.
    QString start();
    void stop();
    // What a program copy needs to publish its tree on this bus.
    QHash<QString, QString> sessionEnvironment() const;

    // The root of the tree of the program with this process id, once it
    // has connected; a null object when it does not within `timeoutMs`.
    Accessible application(qint64 pid, int timeoutMs);

    QList<Accessible> children(const Accessible &object);
    QString role(const Accessible &object);
    QString name(const Accessible &object);
    // AT-SPI's numbers of the states asked about
    enum class State { Active = 1, Focused = 12, Showing = 25 };
    bool hasState(const Accessible &object, State state);
    QRect extents(const Accessible &object); // on the screen
    QString text(const Accessible &object);  // of an object with text
    int caretOffset(const Accessible &object);
    // The keys of an action (the first: a button's press), as the object
    // tells a screen reader.
    QString keyBinding(const Accessible &object, int action = 0);

    // The fields and buttons of `window` found at the boxes named in
    // `boxes` (in the window's client area): Qt 6.4 does not publish object
    // names through AT-SPI, so a control's box stands for its name. A combo
    // box is represented by its edit part, which shows its text.
    QHash<QString, Accessible> controlsAt(const Accessible &window, const QHash<QString, QRect> &boxes);

private:
    QDBusMessage call(const Accessible &object, const QString &interface, const QString &method,
                      const QVariantList &arguments = {});
    QVariant property(const Accessible &object, const QString &interface, const QString &name);

    Session m_session;
    QString m_sessionName; // our connections
    QString m_a11yName;
};

} // namespace e2e
