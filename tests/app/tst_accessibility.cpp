// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window as a screen reader meets it: every control that takes
// the focus has a name, each input field is named by its caption and
// described by its hint, the results can be read and copied, and the
// balloon and the message boxes announce themselves as alerts.

// The event recorder below is a plugin linked into this program.
#define QT_STATICPLUGIN

#include "windowfixture.h"

#include "app/entry/invalidinputballoon.h"
#include "app/look/fonts.h"
#include "app/windows/links.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleBridge>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>

using namespace szpulex::app;
using namespace szpulex::app::test;
using namespace Qt::StringLiterals;

namespace {

// What the window told assistive technology, in order.
struct RecordedEvent
{
    QAccessible::Event type;
    QPointer<QObject> object;
    bool objectVisible;
};

QList<RecordedEvent> g_events;

// Stands where a screen reader's bridge would. Qt passes notifications
// to an installed update handler only while the platform reports a
// screen reader, which the offscreen platform never does; otherwise it
// hands them to the bridges it finds among the plugins, this one included.
class EventRecorder : public QAccessibleBridge
{
public:
    void setRootObject(QAccessibleInterface *) override {}
    void notifyAccessibilityUpdate(QAccessibleEvent *event) override
    {
        QObject *object = event->object();
        const auto *widget = qobject_cast<const QWidget *>(object);
        g_events.append({event->type(), object, widget && widget->isVisible()});
    }
};

} // namespace

class EventRecorderPlugin : public QAccessibleBridgePlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QAccessibleBridgeFactoryInterface_iid FILE "tst_accessibility.json")

public:
    // Qt never deletes the bridges it asks for, so the one recorder lives
    // as long as the test program.
    QAccessibleBridge *create(const QString &) override
    {
        static EventRecorder recorder;
        return &recorder;
    }
};

Q_IMPORT_PLUGIN(EventRecorderPlugin)

namespace {

qsizetype eventsOf(QAccessible::Event type, const QObject *object)
{
    return std::count_if(g_events.cbegin(), g_events.cend(),
                         [&](const RecordedEvent &event) { return event.type == type && event.object == object; });
}

// Calls `visit` for `root` and every interface below it.
void walk(QAccessibleInterface *root, const std::function<void(QAccessibleInterface *)> &visit)
{
    if (!root)
        return;
    visit(root);
    for (int i = 0; i < root->childCount(); ++i)
        walk(root->child(i), visit);
}

QString describe(QAccessibleInterface *iface)
{
    const QObject *object = iface->object();
    QString name = object ? object->objectName() : QString();
    if (name.isEmpty() && object)
        name = QString::fromLatin1(object->metaObject()->className());
    if (object && object->parent())
        name += u" in "_s + object->parent()->objectName();
    return name + u" (role "_s + QString::number(int(iface->role()), 16) + u')';
}

// Every name any interface at or below `root` carries.
QStringList namesBelow(QAccessibleInterface *root)
{
    QStringList names;
    walk(root, [&](QAccessibleInterface *iface) { names.append(iface->text(QAccessible::Name)); });
    return names;
}

QAccessibleInterface *interfaceOf(QObject *object)
{
    return QAccessible::queryAccessibleInterface(object);
}

} // namespace

class TestAccessibility : public WindowTest
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void focusableControlsHaveNames();
    void inputFieldsNamedByCaptionDescribedByHint_data();
    void inputFieldsNamedByCaptionDescribedByHint();
    void helpButtonAndPicturesHaveNames_data();
    void helpButtonAndPicturesHaveNames();
    void windowsAreFrames();
    void linksAreLinks_data();
    void linksAreLinks();
    void resultFieldsReadable_data();
    void resultFieldsReadable();
    void resultFieldsCopyable_data();
    void resultFieldsCopyable();
    void panelResultsCopiedFromTheKeyboard_data();
    void panelResultsCopiedFromTheKeyboard();
    void resultFieldMenuCopiesThePanel_data();
    void resultFieldMenuCopiesThePanel();
    void balloonRaisesAlert();
    void messageBoxRaisesAlert();
};

void TestAccessibility::initTestCase()
{
    Fonts::loadEmbeddedFonts();
}

void TestAccessibility::init()
{
    g_events.clear();
}

void TestAccessibility::focusableControlsHaveNames()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    QAccessibleInterface *root = interfaceOf(&window.form());
    QVERIFY(root);
    QCOMPARE(root->text(QAccessible::Name), u"Szpulex - kalkulator"_s);

    QStringList unnamed;
    QStringList reached;
    walk(root, [&](QAccessibleInterface *iface) {
        if (!iface->state().focusable || iface->state().invisible)
            return;
        if (const QObject *object = iface->object())
            reached.append(object->objectName());
        if (iface->text(QAccessible::Name).trimmed().isEmpty())
            unnamed.append(describe(iface));
    });
    // A walk that missed any of these did not see the whole window.
    for (const QString name :
         {ObjectNames::originDiameter, ObjectNames::originLength, ObjectNames::perTurn, ObjectNames::myDiameter,
          ObjectNames::calculateCapacity, ObjectNames::availableLength, ObjectNames::backingDiameter,
          ObjectNames::calculateBacking, ObjectNames::helpButton, ObjectNames::capacityLength,
          ObjectNames::capacityTurns, ObjectNames::backingLength, ObjectNames::backingTurns})
        QVERIFY2(reached.contains(name), qPrintable(name + u" not reached"_s));
    QVERIFY2(unnamed.isEmpty(), qPrintable(u"without a name: "_s + unnamed.join(u", "_s)));
}

void TestAccessibility::inputFieldsNamedByCaptionDescribedByHint_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("hint");

    controlRow(ObjectNames::originDiameter) << QString(ObjectNames::originDiameterCaption) << u"Średnica"_s
                                            << u"Średnica żyłki podana na szpuli kołowrotka"_s;
    controlRow(ObjectNames::originLength)
        << captionOf(ObjectNames::originLength) << u"Długość"_s << u"Długość żyłki podana na szpuli kołowrotka"_s;
    controlRow(ObjectNames::perTurn) << captionOf(ObjectNames::perTurn) << u"Nawój (opcjonalnie)"_s
                                     << u"Nawój, czyli długość żyłki nawijanej przy jednym obrocie korbki"_s;
    controlRow(ObjectNames::myDiameter) << QString(ObjectNames::myDiameterCaption) << u"Średnica nawijanej żyłki"_s
                                        << u"Średnica żyłki, którą zamierzasz nawinąć na kołowrotek"_s;
    controlRow(ObjectNames::availableLength)
        << captionOf(ObjectNames::availableLength) << u"Dostępna długość żyłki nawijanej"_s
        << u"Długość żyłki głównej, którą możesz nawinąć"_s;
    controlRow(ObjectNames::backingDiameter) << QString(ObjectNames::backingDiameterCaption)
                                             << u"Średnica żyłki na podkład"_s << u"Średnica żyłki na podkład"_s;
}

void TestAccessibility::inputFieldsNamedByCaptionDescribedByHint()
{
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QString, hint);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    const QString name = currentControl();
    FIND_CHILD(QWidget, field, window, name);
    FIND_CHILD(QLabel, captionLabel, window, label);
    QCOMPARE(withoutMark(captionLabel->text()), caption);
    QCOMPARE(captionLabel->buddy(), field);

    QAccessibleInterface *iface = interfaceOf(field);
    QVERIFY(iface);
    // On Linux Qt names an editable combo box by its text and tells its
    // caption through the label relation alone, checked below.
#ifdef Q_OS_UNIX
    if (!qobject_cast<QComboBox *>(field))
#endif
        QCOMPARE(iface->text(QAccessible::Name), caption);
    QCOMPARE(iface->text(QAccessible::Description), hint);

    // The caption is the field's label relation, ahead of its panel's
    // title.
    QAccessibleInterface *labelIface = interfaceOf(captionLabel);
    QStringList labels;
    for (const auto &[related, relation] : iface->relations(QAccessible::Label)) {
        if (relation.testFlag(QAccessible::Label))
            labels.append(related->text(QAccessible::Name));
        if (related == labelIface)
            QVERIFY(relation.testFlag(QAccessible::Label));
    }
    const auto *panel = qobject_cast<const QGroupBox *>(field->parentWidget());
    QVERIFY(panel);
    QCOMPARE(labels, (QStringList{caption, panel->title()}));

    // What a screen reader announces when the user reaches the field is
    // the innermost object with the focus: in a diameter box, its edit.
    field->setFocus(Qt::TabFocusReason);
    QVERIFY(field->hasFocus());
    QAccessibleInterface *focused = interfaceOf(QApplication::focusWidget());
    QVERIFY(focused);
    for (int depth = 0; depth < 5; ++depth) {
        QAccessibleInterface *inner = focused->focusChild();
        if (!inner || inner == focused)
            break;
        focused = inner;
    }
    QVERIFY(focused->state().focused);
    QCOMPARE(focused->text(QAccessible::Name), caption);
    QCOMPARE(focused->text(QAccessible::Description), hint);
}

void TestAccessibility::helpButtonAndPicturesHaveNames_data()
{
    QTest::addColumn<QAccessible::Role>("role");

    controlRow(ObjectNames::helpButton) << QAccessible::Button;
    controlRow(ObjectNames::spoolsPicture) << QAccessible::Graphic;
    controlRow(ObjectNames::portalLogo) << QAccessible::Graphic;
}

void TestAccessibility::helpButtonAndPicturesHaveNames()
{
    QFETCH(QAccessible::Role, role);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, control, window, currentControl());
    QAccessibleInterface *iface = interfaceOf(control);
    QVERIFY(iface);
    QCOMPARE(iface->role(), role);
    QVERIFY2(!iface->text(QAccessible::Name).trimmed().isEmpty(), "no name");
}

// Both windows are windows to a screen reader, named by their titles, not
// the filler of a plain widget.
void TestAccessibility::windowsAreFrames()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    HelpWindow *help = window.openHelp();
    QVERIFY(help);
    for (QWidget *form : {static_cast<QWidget *>(&window.form()), static_cast<QWidget *>(help)}) {
        QAccessibleInterface *iface = interfaceOf(form);
        QVERIFY(iface);
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), form->windowTitle());
    }
}

void TestAccessibility::linksAreLinks_data()
{
    QTest::addColumn<QUrl>("url");
    controlRow(ObjectNames::authorLink) << Links::kAuthor;
    controlRow(ObjectNames::portalLink) << Links::kPortal;
}

// The links are links to a screen reader, named by their text, reached by
// the keyboard, and its press opens the page, as Return and Space do.
void TestAccessibility::linksAreLinks()
{
    QFETCH(QUrl, url);

    UrlRecorder browser;
    QDesktopServices::setUrlHandler(url.scheme(), &browser, "open");
    const auto unset = qScopeGuard([&url] { QDesktopServices::unsetUrlHandler(url.scheme()); });

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLabel, link, window, currentControl());
    QAccessibleInterface *iface = interfaceOf(link);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Link);
    QCOMPARE(iface->text(QAccessible::Name), link->text());
    QVERIFY(iface->state().linked);
    QVERIFY(iface->state().focusable);

    QAccessibleActionInterface *actions = iface->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(browser.opened, QList<QUrl>{url});
}

void TestAccessibility::resultFieldsReadable_data()
{
    QTest::addColumn<QString>("button");

    controlRow(ObjectNames::capacityLength) << QString(ObjectNames::calculateCapacity);
    controlRow(ObjectNames::capacityTurns) << QString(ObjectNames::calculateCapacity);
    controlRow(ObjectNames::backingLength) << QString(ObjectNames::calculateBacking);
    controlRow(ObjectNames::backingTurns) << QString(ObjectNames::calculateBacking);
}

void TestAccessibility::resultFieldsReadable()
{
    QFETCH(QString, button);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, field, window, currentControl());
    FIND_CHILD(QPushButton, calculate, window, button);
    QAccessibleInterface *iface = interfaceOf(field);
    QVERIFY(iface);

    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().readOnly);
    QVERIFY(iface->text(QAccessible::Value).isEmpty());

    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(window.messages().isEmpty());
    const QString result = field->text();
    QVERIFY(!result.isEmpty());
    QCOMPARE(iface->text(QAccessible::Value), result);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->text(0, text->characterCount()), result);
    // Screen readers hear of the new result.
    QVERIFY(eventsOf(QAccessible::TextUpdated, field) + eventsOf(QAccessible::TextInserted, field) > 0);
    QVERIFY(iface->state().readOnly);

    // The Tab key goes round the whole window without stopping here.
    QWidget *start = QApplication::focusWidget();
    QVERIFY(start);
    QStringList visited;
    for (int i = 0; i < 30; ++i) {
        press(window.window(), {Qt::Key_Tab});
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        visited.append(focus->objectName());
        QVERIFY2(focus != field, qPrintable(visited.join(u", "_s)));
    }
    QVERIFY2(visited.contains(ObjectNames::calculateBacking), qPrintable(visited.join(u", "_s)));
}

void TestAccessibility::resultFieldsCopyable_data()
{
    resultFieldsReadable_data();
}

void TestAccessibility::resultFieldsCopyable()
{
    QFETCH(QString, button);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, field, window, currentControl());
    FIND_CHILD(QPushButton, calculate, window, button);
    QGuiApplication::clipboard()->setText(u"(nic)"_s);

    QTest::mouseClick(calculate, Qt::LeftButton);
    const QString result = field->text();
    QVERIFY(!result.isEmpty());

    QTest::mouseClick(field, Qt::LeftButton, {}, field->rect().center());
    QVERIFY(field->hasFocus());
    press(window.window(), {Qt::ControlModifier | Qt::Key_A, Qt::ControlModifier | Qt::Key_C});
    QCOMPARE(QGuiApplication::clipboard()->text(), result);
    // Selecting is all the keyboard may do there.
    press(window.window(), {Qt::Key_Delete});
    QCOMPARE(field->text(), result);

    // The same selection through the interface a screen reader uses.
    QAccessibleTextInterface *text = interfaceOf(field)->textInterface();
    QVERIFY(text);
    text->setSelection(0, 0, text->characterCount());
    QCOMPARE(field->selectedText(), result);
}

void TestAccessibility::panelResultsCopiedFromTheKeyboard_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("focus"); // where the keys are pressed
    QTest::addColumn<QStringList>("fields");

    const QStringList capacity{ObjectNames::capacityLength, ObjectNames::capacityTurns};
    const QStringList backing{ObjectNames::backingLength, ObjectNames::backingTurns};
    QTest::newRow("capacity, from its button")
        << QString(ObjectNames::calculateCapacity) << QString(ObjectNames::calculateCapacity) << capacity;
    QTest::newRow("capacity, from its diameter box")
        << QString(ObjectNames::calculateCapacity) << QString(ObjectNames::myDiameter) << capacity;
    QTest::newRow("backing, from its button")
        << QString(ObjectNames::calculateBacking) << QString(ObjectNames::calculateBacking) << backing;
    QTest::newRow("backing, from its length field")
        << QString(ObjectNames::calculateBacking) << QString(ObjectNames::availableLength) << backing;
}

// The result fields are off the Tab key's way; Ctrl+Shift+C anywhere in a
// panel, or its context menu from the Menu key, copies the panel's results:
// the numbers as shown, without units, a tab between them.
void TestAccessibility::panelResultsCopiedFromTheKeyboard()
{
    QFETCH(QString, button);
    QFETCH(QString, focus);
    QFETCH(QStringList, fields);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QPushButton, calculate, window, button);
    FIND_CHILD(QWidget, start, window, focus);
    const auto copyFromKeyboard = [&] {
        start->setFocus(Qt::TabFocusReason);
        QVERIFY(start->hasFocus());
        press(window.window(), {Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C});
    };
    const QString untouched = u"(nic)"_s;
    QGuiApplication::clipboard()->setText(untouched);

    // Before a result there is nothing to copy.
    copyFromKeyboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), untouched);

    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(window.messages().isEmpty());
    QStringList numbers;
    for (const QString &name : fields) {
        FIND_CHILD(QLineEdit, field, window, name);
        const QStringList parts = field->text().split(u' ');
        QVERIFY2(parts.size() >= 2, qPrintable(field->text()));
        numbers.append(parts.front());
    }
    copyFromKeyboard();
    QCOMPARE(QGuiApplication::clipboard()->text(), numbers.join(u'\t'));

    // The Menu key on the panel's button opens the panel's menu with the
    // same command.
    QGuiApplication::clipboard()->setText(untouched);
    QMenu *menu = nullptr;
    QTimer::singleShot(0, this, [&] {
        menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        const QList<QAction *> actions = menu->actions();
        const auto copy = std::find_if(actions.cbegin(), actions.cend(),
                                       [](const QAction *action) { return action->text() == u"Kopiuj wyniki"_s; });
        if (copy != actions.cend() && (*copy)->isEnabled())
            menu->setActiveAction(*copy);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent fromKeyboard(QContextMenuEvent::Keyboard, calculate->rect().center(),
                                   calculate->mapToGlobal(calculate->rect().center()));
    QApplication::sendEvent(calculate, &fromKeyboard);
    AWAIT_VERIFY(menu);
    AWAIT_COMPARE(QGuiApplication::clipboard()->text(), numbers.join(u'\t'));
}

void TestAccessibility::resultFieldMenuCopiesThePanel_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QStringList>("fields");

    const QStringList capacity{ObjectNames::capacityLength, ObjectNames::capacityTurns};
    const QStringList backing{ObjectNames::backingLength, ObjectNames::backingTurns};
    for (const QString &field : capacity)
        controlRow(field) << QString(ObjectNames::calculateCapacity) << QString(ObjectNames::myLinePanel) << capacity;
    for (const QString &field : backing)
        controlRow(field) << QString(ObjectNames::calculateBacking) << QString(ObjectNames::backingPanel) << backing;
}

// A result field's context menu offers the panel's "Kopiuj wyniki" beside
// the edit's own entries: the same command, with the same key, copying the
// whole panel's results; before the first result there is nothing to copy.
void TestAccessibility::resultFieldMenuCopiesThePanel()
{
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(QStringList, fields);

    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, field, window, currentControl());
    FIND_CHILD(QPushButton, calculate, window, button);
    FIND_CHILD(QGroupBox, group, window, panel);
    const auto copyIn = [](const QList<QAction *> &actions) -> QAction * {
        const auto found = std::find_if(actions.cbegin(), actions.cend(),
                                        [](const QAction *action) { return action->text() == u"Kopiuj wyniki"_s; });
        return found == actions.cend() ? nullptr : *found;
    };
    QAction *panelCopy = copyIn(group->actions());
    QVERIFY(panelCopy);
    const auto openMenu = [&]() -> QMenu * {
        const QPoint at = field->rect().center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QApplication::sendEvent(field, &event);
        return qobject_cast<QMenu *>(QApplication::activePopupWidget());
    };

    QMenu *menu = openMenu();
    QVERIFY(menu);
    QAction *copy = copyIn(menu->actions());
    QCOMPARE(copy, panelCopy);
    QVERIFY(!copy->isEnabled());
    // The edit's own entries stay.
    QVERIFY(menu->actions().size() > 2);
    menu->close();

    QTest::mouseClick(calculate, Qt::LeftButton);
    QVERIFY(window.messages().isEmpty());
    QStringList numbers;
    for (const QString &name : fields) {
        FIND_CHILD(QLineEdit, result, window, name);
        numbers.append(result->text().section(u' ', 0, 0));
    }
    QGuiApplication::clipboard()->setText(u"(nic)"_s);
    menu = openMenu();
    QVERIFY(menu);
    copy = copyIn(menu->actions());
    QCOMPARE(copy, panelCopy);
    QVERIFY(copy->isEnabled());
    QCOMPARE(copy->shortcut(), QKeySequence(Qt::ControlModifier | Qt::ShiftModifier | Qt::Key_C));
    menu->setActiveAction(copy);
    QTest::keyClick(menu, Qt::Key_Return);
    AWAIT_COMPARE(QGuiApplication::clipboard()->text(), numbers.join(u'\t'));
}

void TestAccessibility::balloonRaisesAlert()
{
    MainWindowFixture window(u',');
    QVERIFY(window.show());
    FIND_CHILD(QWidget, box, window, ObjectNames::originDiameter);
    QVERIFY(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));
    g_events.clear();

    type(window.window(), u"x"_s);
    InvalidInputBalloon *balloon = window.form().balloon();
    QVERIFY(balloon);
    QVERIFY(balloon->isVisible());

    const auto alert = std::find_if(g_events.cbegin(), g_events.cend(), [&](const RecordedEvent &event) {
        return event.type == QAccessible::Alert && event.object == balloon;
    });
    QVERIFY2(alert != g_events.cend(), "no alert from the balloon");
    QVERIFY2(alert->objectVisible, "alert raised before the balloon showed");
    QCOMPARE(eventsOf(QAccessible::Alert, balloon), 1);

    QAccessibleInterface *iface = interfaceOf(balloon);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::AlertMessage);
    // Qt announces no tool-tip window that appears: the balloon does.
    QCOMPARE(eventsOf(QAccessible::ObjectShow, balloon), 1);
    QVERIFY(!iface->state().invisible);
    QVERIFY(!iface->state().focusable);
    const QStringList names = namesBelow(iface);
    QVERIFY2(names.contains(InvalidInputBalloon::kHeader), qPrintable(names.join(u" | "_s)));
    QVERIFY2(names.contains(InvalidInputBalloon::kText), qPrintable(names.join(u" | "_s)));
    QCOMPARE(InvalidInputBalloon::kHeader, u"Niedopuszczalny znak"_s);
    QCOMPARE(InvalidInputBalloon::kText, u"Wstaw poprawną wartość liczbową."_s);
    QVERIFY(box->hasFocus() || box->isAncestorOf(QApplication::focusWidget()));

    // Each refusal is announced again.
    type(window.window(), u"y"_s);
    QCOMPARE(eventsOf(QAccessible::Alert, balloon), 2);
}

void TestAccessibility::messageBoxRaisesAlert()
{
    // The real message box of the program, shown by the window itself.
    MainWindowFixture window(u',', MainWindowFixture::Boxes::Shown);
    QVERIFY(window.show());
    FIND_CHILD(QLineEdit, length, window, ObjectNames::originLength);
    FIND_CHILD(QPushButton, calculate, window, ObjectNames::calculateCapacity);
    length->clear();
    g_events.clear();

    // The box lives only while the window waits for it: everything is
    // read while it shows.
    bool seen = false;
    bool alertedWhileShown = false;
    QString caption;
    QString message;
    QStringList namesShown;
    QString valueShown;
    QTimer watcher;
    watchForMessageBox(watcher, [&](QMessageBox *box) {
        seen = true;
        caption = box->windowTitle();
        message = box->text();
        alertedWhileShown = eventsOf(QAccessible::Alert, box) == 1;
        if (QAccessibleInterface *iface = interfaceOf(box)) {
            namesShown = namesBelow(iface);
            valueShown = iface->text(QAccessible::Value);
        }
        box->accept();
    });
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, this, [] {
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    });
    giveUp.start(szpulex::test::kPatienceMs);

    QTest::mouseClick(calculate, Qt::LeftButton);
    giveUp.stop();

    QVERIFY2(seen, "no message box");
    QVERIFY2(alertedWhileShown, "the message box raised no alert");
    QCOMPARE(caption, MessageBoxes::kWarningCaption);
    QVERIFY(!message.isEmpty());
    QVERIFY2(namesShown.contains(message) || valueShown == message,
             qPrintable(namesShown.join(u" | "_s) + u" / "_s + valueShown));
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
