// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/resultedit.h"

#include "app/look/accessiblekind.h"

#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QMenu>
#include <QStyle>
#include <QStyleOptionFrame>

namespace szpulex::app {

namespace {

// QLineEdit keeps this much room between its contents and its text.
constexpr int kTextMargin = 2;

// What a screen reader hears of a result whose inputs have changed since.
const QString kOutdatedDescription = QStringLiteral("nieaktualny");

// Read-only text for assistive technology: the field's text, caret and
// selection, and no way to edit them.
class ResultEditAccessible : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // The role stays that of an edit field; it is state() that tells assistive technology the text
    // cannot be edited.
    explicit ResultEditAccessible(ResultEdit *field)
        : QAccessibleWidget(field, QAccessible::EditableText)
    {
    }

    // Assistive technology reaches the text methods below only through this cast. The static_cast
    // matters: the text interface is the second base, at another address than the object's start,
    // and a void pointer cannot be adjusted later.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // The result is the field's value; name and description, with it the outdated mark, come from
    // the base class.
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return field()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.selectableText = true;
        return state;
    }

    void selection(int selectionIndex, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // A line edit has at most one selection, so index 0 is the only valid one; any other
        // index, or no selection, reports the empty range 0 to 0.
        if (selectionIndex == 0 && field()->hasSelectedText()) {
            *startOffset = field()->selectionStart();
            *endOffset = field()->selectionEnd();
        }
    }
    int selectionCount() const override { return field()->hasSelectedText() ? 1 : 0; }
    // With room for one selection only, adding one replaces what was selected.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override
    {
        if (selectionIndex == 0)
            field()->deselect();
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override
    {
        // The interface passes an end offset, QLineEdit takes a length: offsets 3 and 7 become a
        // start of 3 and a length of 4.
        if (selectionIndex == 0)
            field()->setSelection(startOffset, endOffset - startOffset);
    }

    int cursorPosition() const override { return field()->cursorPosition(); }
    void setCursorPosition(int position) override { field()->setCursorPosition(position); }

    QString text(int startOffset, int endOffset) const override
    {
        return field()->text().mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(field()->text().size()); }

    QRect characterRect(int offset) const override
    {
        // The field answers in its own coordinates, while accessibility works in screen
        // coordinates. The null rectangle for an offset without a character is passed on unmoved.
        const QRect rect = field()->characterRect(offset);
        return rect.isNull() ? rect : rect.translated(field()->mapToGlobal(QPoint(0, 0)));
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return field()->cursorPositionAt(field()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {} // the whole result always shows
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = offset;
        return {};
    }

private:
    // The cast holds because the constructor accepts nothing but a ResultEdit.
    ResultEdit *field() const { return static_cast<ResultEdit *>(widget()); }
};

QAccessibleInterface *accessibleResultEdit(QWidget *field)
{
    return new ResultEditAccessible(static_cast<ResultEdit *>(field));
}

} // namespace

ResultEdit::ResultEdit(QWidget *parent)
    : QLineEdit(parent)
{
    presentAccessibleAs(staticMetaObject, accessibleResultEdit);

    setReadOnly(true);
    setFrame(false);
    setFocusPolicy(Qt::ClickFocus);
    // The signal also comes when the program sets the text, so the first result brings in a
    // postponed font before it is painted.
    connect(this, &QLineEdit::textChanged, this, &ResultEdit::layOutInItsFont);
}

void ResultEdit::changeEvent(QEvent *event)
{
    // QLineEdit's own handler would lay the text out in the new font. While there is no text, only
    // QWidget's handler runs and the flag remembers the rest; several font changes in a row then
    // cost one layout, in the last font set.
    if (event->type() == QEvent::FontChange && text().isEmpty()) {
        m_fontPending = true;
        QWidget::changeEvent(event);
        return;
    }
    QLineEdit::changeEvent(event);
}

void ResultEdit::paintEvent(QPaintEvent *event)
{
    // Read-only and see-through, an empty field shows no caret and no
    // panel of its own.
    if (m_fontPending)
        return;
    QLineEdit::paintEvent(event);
}

void ResultEdit::showResult(const QString &text)
{
    // Setting the text comes first, as its change signal ends the font's postponement. An empty
    // result in an empty field changes nothing and leaves the font pending.
    setText(text);
    // Long results are read from their start.
    setCursorPosition(0);
    setOutdated(false);
}

void ResultEdit::markOutdated()
{
    if (!text().isEmpty())
        setOutdated(true);
}

void ResultEdit::setOutdated(bool outdated)
{
    if (outdated == m_outdated)
        return;
    // Stored before followWindow(), which picks the text colour by it.
    m_outdated = outdated;
    followWindow();
    setAccessibleDescription(outdated ? kOutdatedDescription : QString());
}

// The window's text colour, whatever colour the palette gives text on a
// field: the field has no ground of its own.
void ResultEdit::followWindow()
{
    // The colours come from the parent's palette, so the field must have a parent by the time this
    // or a change of the outdated state runs.
    const QPalette &window = parentWidget()->palette();
    QPalette pal = palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, m_outdated ? window.color(QPalette::Disabled, QPalette::WindowText)
                                            : window.color(QPalette::WindowText));
    setPalette(pal);
}

void ResultEdit::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu *menu = createStandardContextMenu();
    // The caller owns the standard menu, and popup() returns while it is still open, so the menu
    // has to delete itself on closing.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (!actions().isEmpty()) {
        menu->addSeparator();
        menu->addActions(actions());
    }
    menu->popup(event->globalPos());
}

void ResultEdit::layOutInItsFont()
{
    if (!m_fontPending)
        return;
    // Replays the font change that changeEvent() held back, straight to QLineEdit, which then
    // takes the field's current font.
    m_fontPending = false;
    QEvent fontChange(QEvent::FontChange);
    QLineEdit::changeEvent(&fontChange);
}

QRect ResultEdit::characterRect(int offset) const
{
    const QString shown = text();
    // The position after the last character is a caret position but has no character, so it gives
    // a null rectangle too.
    if (offset < 0 || offset >= shown.size())
        return {};
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, this)
                               .marginsRemoved(textMargins())
                               .adjusted(kTextMargin, 0, -kTextMargin, 0);
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(shown);
    int left = contents.left();
    // QRect::right() is the last column inside, hence the + 1. With contents from 2 to 97 and a
    // text 30 wide, the text starts at 68 when right-aligned and at 2 + (96 - 30) / 2 = 35 when
    // centred.
    if (alignment() & Qt::AlignRight)
        left = contents.right() + 1 - textWidth;
    else if (alignment() & Qt::AlignHCenter)
        left = contents.left() + (contents.width() - textWidth) / 2;
    const int top = contents.top() + (contents.height() - metrics.height()) / 2;
    // Measuring the whole text before the character, rather than adding up single widths, takes
    // kerning into account.
    const int x = left + metrics.horizontalAdvance(shown.left(offset));
    return {x, top, metrics.horizontalAdvance(shown.at(offset)), metrics.height()};
}

} // namespace szpulex::app
