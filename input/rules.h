#pragma once

#include <QChar>
#include <QString>
#include <QStringView>

namespace szpulex::input {

// Text rules of the diameter boxes and integer fields, free of widgets.

// Whether a typed character `key` (a character code as a key produces it:
// 3 for Ctrl+C, 8 for Backspace, 13 for Enter, ...) may reach a diameter
// box holding `boxText` with `selectedText` selected.
bool isKeyAccepted(char16_t key, QStringView boxText, QStringView selectedText, QChar ds);

// Whether `pasted` may be inserted into a diameter box in one go.
bool isPasteAccepted(QStringView pasted, QStringView boxText, QStringView selectedText, QChar ds);

// The tidy form of a diameter box's text when the focus leaves it.
QString prettifyDecimalText(QStringView text, QChar ds);

// The tidy form of an integer field's text when the focus leaves it.
QString removeLeadingZerosText(QStringView text);

} // namespace szpulex::input
