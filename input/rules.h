// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace szpulex::input {

// The control characters a key press stands for in a classic edit
// control, which the keystroke filter judges like any other character.
namespace KeyCode {
inline constexpr char16_t copy = 3; // Ctrl+C
inline constexpr char16_t backspace = 8;
inline constexpr char16_t enter = 13;
inline constexpr char16_t paste = 22; // Ctrl+V
inline constexpr char16_t cut = 24;   // Ctrl+X
inline constexpr char16_t escape = 27;
} // namespace KeyCode

// Text rules of the diameter boxes and integer fields, free of widgets.
// `ds` is always the locale's decimal separator, passed in by the caller.

// Whether a typed character `key` may reach a diameter box holding
// `boxText` with `selectedText` selected. `key` is a character the box
// would insert or act on, as a key press produces it: 3 for Ctrl+C, 8 for
// Backspace, 13 for Enter, 22 for Ctrl+V, 24 for Ctrl+X, or a printable
// character. Focus keys (Tab, Backtab) never get here: the widget lets them
// through before asking. The box's own length limit is not checked here.
// The separator passes whatever its code (U+066B in Arabic locales); every
// other character passes only as an ASCII digit or one of those codes.
bool isKeyAccepted(char16_t key, QStringView boxText, QStringView selectedText, QChar ds);

// Whether `typed`, text that arrives at once from an input method, a dead
// key or a compose sequence, may reach a diameter box holding `boxText`
// with `selectedText` selected: each of its characters must pass
// isKeyAccepted() in turn, as if typed one after another, the first one
// replacing the selection. Such text is inserted as it is, never acted on
// as a key, so a control character refuses it.
bool isTypingAccepted(QStringView typed, QStringView boxText, QStringView selectedText, QChar ds);

// Where a paste or a drop lands in a field: the field's text and the
// `length` characters of it from `start` on that the pasted text replaces;
// with nothing selected, `start` is the caret and `length` 0.
struct PasteSite
{
    QStringView text;
    qsizetype start = 0;
    qsizetype length = 0;
};

// Whether `pasted` may go into a diameter box at `site` in one go: it must
// be a number in the locale notation and hold no blank, and the box's text
// with it must be a number too, with at most one separator and at most
// `maxLength` characters, so that the box never cuts a paste. Whether the
// clipboard holds text at all is the widget's business.
bool isPasteAccepted(QStringView pasted, PasteSite site, QChar ds, qsizetype maxLength);

// Whether `typed`, a key's text or text that arrives at once from an input
// method, a dead key or a compose sequence, may reach an integer field:
// one or more ASCII digits and nothing else. The field's length limit then
// stops what does not fit, as it does for any typing.
bool isIntegerTypingAccepted(QStringView typed);

// Whether `pasted` may go into an integer field at `site`: one or more
// ASCII digits and nothing else, and the field's text with it at most
// `maxLength` characters long.
bool isIntegerPasteAccepted(QStringView pasted, PasteSite site, qsizetype maxLength);

// The tidy form of a diameter box's text when the focus leaves it: surplus
// leading zeros go, a leading separator gets its zero, a trailing separator
// goes, and a text of nothing but zeros and separators becomes "0".
QString prettifyDecimalText(QStringView text, QChar ds);

// The tidy form of an integer field's text when the focus leaves it:
// leading zeros go, and a text of nothing but zeros becomes "0".
QString removeLeadingZerosText(QStringView text);

} // namespace szpulex::input
