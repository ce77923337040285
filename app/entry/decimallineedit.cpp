// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/entry/decimallineedit.h"

#include "input/rules.h"

#include <algorithm>

namespace szpulex::app {

DecimalLineEdit::DecimalLineEdit(QChar decimalSeparator, QWidget *parent)
    : GuardedLineEdit(parent)
    , m_ds(decimalSeparator)
{
    setMaxLength(kMaxLength);
    connect(this, &QLineEdit::textChanged, this, &DecimalLineEdit::restoreLengthLimit);
}

bool DecimalLineEdit::acceptsTyping(const QString &text, const QString &replacedText) const
{
    return szpulex::input::isTypingAccepted(text, this->text(), replacedText, m_ds);
}

// The limit is the box's own, or the wider one tidying may have left.
bool DecimalLineEdit::acceptsPaste(const QString &text, szpulex::input::PasteSite site) const
{
    return szpulex::input::isPasteAccepted(text, site, m_ds, maxLength());
}

bool DecimalLineEdit::acceptsCommit(const QString &commit, const QString &replacedText) const
{
    return acceptsTyping(commit, replacedText);
}

void DecimalLineEdit::prettify()
{
    const QString tidy = szpulex::input::prettifyDecimalText(text(), m_ds);
    if (tidy == text())
        return;
    // The zero put before a leading separator may make the text one
    // character longer than typing allows (",2555" becomes "0,2555");
    // cutting it would change the number, so the limit makes room until
    // the text is short enough again.
    setMaxLength(std::max<int>(kMaxLength, int(tidy.size())));
    setText(tidy);
}

void DecimalLineEdit::restoreLengthLimit(const QString &text)
{
    if (maxLength() != kMaxLength && text.size() <= kMaxLength)
        setMaxLength(kMaxLength);
}

} // namespace szpulex::app
