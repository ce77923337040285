// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "calc/account.h"
#include "calc/messages.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace szpulex::calc::test {

// The window's result fields and message boxes reduced to plain data: an
// account played back here leaves the result texts as the window shows
// them after the click, and every message box of the click in the order it
// opened, with the result texts showing behind it.
class Playback
{
public:
    struct Shown
    {
        Message message;
        QMap<ResultField, QString> resultsThen; // result texts when it opened
    };

    // Plays one click's account; `shown` then holds that click's messages.
    void play(const Account &account)
    {
        shown.clear();
        for (const Step &step : account) {
            switch (step.kind) {
            case Step::Kind::Write:
                results[step.field] = step.text;
                break;
            case Step::Kind::Clear:
                results[step.field] = QString();
                break;
            case Step::Kind::Show:
                shown.append({step.message, results});
                break;
            }
        }
    }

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

    QMap<ResultField, QString> results;
    QList<Shown> shown;
};

} // namespace szpulex::calc::test
