// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/engine.h"
#include "calc/messages.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace szpulex::calc::test {

// The window as the engine sees it, reduced to plain data: input texts,
// result texts and every message box in the order it was opened.
class RecordingView final : public CalcView
{
public:
    struct Shown
    {
        Message message;
        QMap<ResultField, QString> resultsThen; // result texts when it opened
    };

    QString inputText(InputField field) const override { return inputs.value(field); }
    QString resultText(ResultField field) const override { return results.value(field); }
    void setResultText(ResultField field, const QString &text) override { results[field] = text; }
    void showMessage(Message message) override { shown.append({message, results}); }

    QList<Message> messages() const
    {
        QList<Message> ids;
        for (const Shown &s : shown)
            ids.append(s.message);
        return ids;
    }

    // The four result fields in window order: the capacity panel's length
    // and turns, then the backing panel's length and turns.
    QStringList resultTexts() const
    {
        return {results.value(ResultField::CapacityLength), results.value(ResultField::CapacityTurns),
                results.value(ResultField::BackingLength), results.value(ResultField::BackingTurns)};
    }

    QMap<InputField, QString> inputs;
    QMap<ResultField, QString> results;
    QList<Shown> shown;
};

} // namespace szpulex::calc::test
