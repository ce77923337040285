// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/messageboxes.h"

#include "app/look/fonts.h"
#include "app/windows/fixedsizewindow.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QSpacerItem>

#include <algorithm>

namespace szpulex::app::MessageBoxes {

namespace {

// A title bar holds, besides the caption, the window's icon and up to three
// buttons, each about one and a half lines of the title font wide, and a
// line's width of space at either end.
constexpr qreal kTitleBarLinesBesideCaption = 4 * 1.5 + 2;

// The width a window needs for `caption` to show whole in its title bar.
// Window managers draw it in a bold face of their own and cut it short in
// a narrower window; Qt's own reserve for this is too small for openbox's
// or weston's title bars. The widest of the faces a title bar is likely
// drawn in counts.
int widthForCaption(const QString &caption)
{
    int widest = 0;
    for (QFont font : {QFontDatabase::systemFont(QFontDatabase::TitleFont), QApplication::font()}) {
        font.setBold(true);
        const QFontMetrics metrics(font);
        widest = std::max(widest,
                          metrics.horizontalAdvance(caption) + qRound(kTitleBarLinesBesideCaption * metrics.height()));
    }
    return widest;
}

// QMessageBox sizes itself to its layout, so the room for the caption is
// an empty item across the whole layout.
void makeRoomForCaption(QMessageBox &box)
{
    auto *grid = qobject_cast<QGridLayout *>(box.layout());
    if (!grid)
        return;
    grid->addItem(new QSpacerItem(widthForCaption(box.windowTitle()), 0), grid->rowCount(), 0, 1, grid->columnCount());
}

// Tahoma's tall letters reach past the line height the face declares, and
// the box's text label is no higher than its lines: the label gets room
// above its first line and below its last for what sticks out.
void makeRoomForInk(QMessageBox &box)
{
    auto *label = box.findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
    if (!label || label->text().isEmpty())
        return;
    const QFontMetrics metrics(label->font());
    const QStringList lines = label->text().split(u'\n');
    const int above = -metrics.tightBoundingRect(lines.first()).top() - metrics.ascent();
    const int below = metrics.tightBoundingRect(lines.last()).bottom() + 1 - metrics.descent();
    label->setContentsMargins(0, std::max(0, above), 0, std::max(0, below));
}

} // namespace

std::unique_ptr<QMessageBox> makeMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    auto box = std::make_unique<QMessageBox>(icon, caption, text, QMessageBox::Ok, QApplication::activeWindow());
    // The program's text face, like its windows, whatever the desktop's
    // font: a desktop font larger than the windows were laid out for
    // would stand out from them.
    box->setFont(Fonts::tahoma(Fonts::kTextPixelSize));
    makeRoomForInk(*box);
    makeRoomForCaption(*box);
    box->setWindowModality(Qt::ApplicationModal);
    FixedSizeWindow::keep(box.get());
    return box;
}

void showMessageBox(QMessageBox::Icon icon, const QString &caption, const QString &text)
{
    const std::unique_ptr<QMessageBox> box = makeMessageBox(icon, caption, text);
    const QPointer<QWidget> behind = box->parentWidget();
    box->exec();
    // The window the box was over takes the keyboard back, into the field
    // that had it, which is the one the message is about when Return
    // there computed. A window manager does this itself; without one
    // nothing has the keyboard once the box is gone, and the window's
    // keys do nothing until a click.
    if (behind && behind->isVisible() && !behind->isActiveWindow())
        behind->activateWindow();
}

void show(const Presenter &present, szpulex::calc::MessageKind kind, const QString &text)
{
    if (kind == szpulex::calc::MessageKind::Warning)
        present(QMessageBox::Warning, kWarningCaption, text);
    else
        present(QMessageBox::Information, kInfoCaption, text);
}

} // namespace szpulex::app::MessageBoxes
