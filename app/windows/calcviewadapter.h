// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/engine.h"
#include "app/windows/messageboxes.h"

#include <QPointer>

class QComboBox;
class QLineEdit;

namespace szpulex::app {

// The window as the calculations see it: the texts of its six input fields
// and four result fields, and its message boxes.
class CalcViewAdapter final : public szpulex::calc::CalcView
{
public:
    explicit CalcViewAdapter(MessageBoxes::Presenter presenter);

    void setInput(szpulex::calc::InputField field, QComboBox *box);
    void setInput(szpulex::calc::InputField field, QLineEdit *edit);
    void setResult(szpulex::calc::ResultField field, QLineEdit *edit);

    QString inputText(szpulex::calc::InputField field) const override;
    QString resultText(szpulex::calc::ResultField field) const override;
    void setResultText(szpulex::calc::ResultField field, const QString &text) override;
    void showMessage(szpulex::calc::Message message) override;

private:
    static constexpr int kInputCount = 6;
    static constexpr int kResultCount = 4;

    MessageBoxes::Presenter m_presenter;
    // An input is read from a box's current text or an edit's text.
    QComboBox *m_boxes[kInputCount] = {};
    QLineEdit *m_inputEdits[kInputCount] = {};
    QLineEdit *m_results[kResultCount] = {};
};

} // namespace szpulex::app
