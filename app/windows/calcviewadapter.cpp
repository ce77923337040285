// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/windows/calcviewadapter.h"

#include <QComboBox>
#include <QLineEdit>

using namespace szpulex::calc;

namespace szpulex::app {

// Links the calculations to the window's widgets: the setters store pointers in arrays indexed by
// the field's enum value, and the text methods look them up there. Register each field before its
// text is used. The adapter does not own the widgets.
CalcViewAdapter::CalcViewAdapter(MessageBoxes::Presenter presenter)
    : m_presenter(std::move(presenter))
{
}

void CalcViewAdapter::setInput(InputField field, QComboBox *box)
{
    m_boxes[static_cast<int>(field)] = box;
}

void CalcViewAdapter::setInput(InputField field, QLineEdit *edit)
{
    m_inputEdits[static_cast<int>(field)] = edit;
}

void CalcViewAdapter::setResult(ResultField field, QLineEdit *edit)
{
    m_results[static_cast<int>(field)] = edit;
}

QString CalcViewAdapter::inputText(InputField field) const
{
    const int i = static_cast<int>(field);
    // A box takes precedence if a field was given both kinds of widget; without a box, the edit
    // must be set.
    return m_boxes[i] ? m_boxes[i]->currentText() : m_inputEdits[i]->text();
}

QString CalcViewAdapter::resultText(ResultField field) const
{
    return m_results[static_cast<int>(field)]->text();
}

void CalcViewAdapter::setResultText(ResultField field, const QString &text)
{
    QLineEdit *edit = m_results[static_cast<int>(field)];
    edit->setText(text);
    // Long results are read from their start.
    edit->setCursorPosition(0);
}

void CalcViewAdapter::showMessage(Message message)
{
    MessageBoxes::show(m_presenter, messageKind(message), messageText(message));
}

} // namespace szpulex::app
