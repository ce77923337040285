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
#include <QObject>
#include <QRect>
#include <QString>
#include <QStringList>

#include <utility>

namespace e2e {

// One object of a program's tree: the program's connection and the path.
struct Accessible
{
    QString service;
    QString path;

    bool isNull() const { return service.isEmpty(); }
    bool operator==(const Accessible &) const = default;
};

// An event a program sent over AT-SPI, as a screen reader receives it.
struct Event
{
    Accessible source;
    QString member; // the signal: StateChanged, TextChanged, TextCaretMoved, PropertyChange...
    QString detail; // what changed: "showing", "insert", "accessible-name"...
    int detail1 = 0;
};

// Keeps the events that arrive, in order.
class EventRecorder : public QObject
{
    Q_OBJECT

public:
    QList<Event> events;

public slots:
    void record(const QDBusMessage &message);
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

    // Connects to the accessibility bus of another session bus instead,
    // which starts it; for copies that keep that session bus and have
    // alwaysOn() in their environment.
    QString attach(const QString &sessionBusAddress);
    void detach();
    // Where the accessibility bus listens, as the session bus gave it.
    QString address() const { return m_address; }
    // The process of the accessibility bus's daemon; 0 when it does not
    // tell.
    qint64 daemonProcessId();
    // The variable that has Qt publish a copy's tree.
    static std::pair<QString, QString> alwaysOn();

    // The root of the tree of the program with this process id, once it
    // has connected; a null object when it does not within the patience.
    Accessible application(qint64 pid);
    // The program's window of this title, once it shows; a null object
    // when it does not within the patience.
    Accessible shownWindow(const Accessible &application, const QString &title);

    QList<Accessible> children(const Accessible &object);
    QString role(const Accessible &object);
    QString name(const Accessible &object);
    QString description(const Accessible &object);
    // AT-SPI's numbers of the states asked about
    enum class State { Active = 1, Editable = 7, Focused = 12, Showing = 25, ReadOnly = 43 };
    bool hasState(const Accessible &object, State state);
    QRect extents(const Accessible &object); // on the screen
    QString text(const Accessible &object);  // of an object with text
    int caretOffset(const Accessible &object);
    // The visual line of an object's text that holds `offset`, as a screen
    // reader asks for it to read a line, and where it starts.
    struct Line
    {
        QString text;
        int start = -1;
    };
    Line lineAt(const Accessible &object, int offset);
    QStringList interfaces(const Accessible &object);

    // Asks at-spi's registry for events of these types, as a screen reader
    // does ("Object:StateChanged:showing"), so that programs send them, and
    // records what arrives from now on; an error message, or an empty
    // string.
    QString listen(const QStringList &eventTypes);
    const QList<Event> &events() const { return m_recorder.events; }

    // The keys of an action (the first: a button's press), as the object
    // tells a screen reader.
    QString keyBinding(const Accessible &object, int action = 0);

    // The windows of a program on the screen.
    QList<Accessible> shownWindows(const Accessible &application);
    // The controls of the window table that a screen reader reads or
    // presses in the main window, by object name: a field's text (a combo
    // box's line edit), a button or a link. Qt 6.4 does not publish object
    // names, so a control's box in the window stands for its name.
    static const QHash<QString, QRect> &mainWindowControls();
    // What shows each of them in `mainWindow`; a control that is not there
    // is missing from the answer.
    QHash<QString, Accessible> controlsOf(const Accessible &mainWindow);

private:
    QDBusMessage call(const Accessible &object, const QString &interface, const QString &method,
                      const QVariantList &arguments = {});
    QVariant property(const Accessible &object, const QString &interface, const QString &name);

    Session m_session;
    QString m_sessionName; // our connections
    QString m_a11yName;
    QString m_address;
    EventRecorder m_recorder;
};

} // namespace e2e
