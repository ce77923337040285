// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "app/session/startnotice.h"

#include <cstdio>

namespace szpulex::app::StartNotice {

namespace {

// `text` on one line, for standard error: each run of line breaks and
// other control characters or spaces becomes one space (the reasons quote
// what the buses, the X server and other programs say, which may span
// lines), and a text longer than a line or two is cut short.
QString oneLine(const QString &text)
{
    // Enough for a bus's address and the longest error a bus or a program
    // gives a person; a longer one is no message for a person.
    constexpr qsizetype kLongest = 400;
    QString line;
    bool gap = false;
    for (const QChar c : text) {
        if (c.isSpace() || c.category() == QChar::Other_Control) {
            gap = !line.isEmpty();
            continue;
        }
        if (gap)
            line += u' ';
        gap = false;
        line += c;
    }
    if (line.size() > kLongest)
        line = line.left(kLongest - 1) + QChar(0x2026);
    return line;
}

} // namespace

void say(const QString &notice)
{
    std::fprintf(stderr, "szpulex: %s\n", qPrintable(oneLine(notice)));
}

void runningWithout(const char *what, const QString &reason)
{
    say(QStringLiteral("running without %1: %2").arg(QLatin1String(what), reason));
}

QString inSeconds(std::chrono::milliseconds time)
{
    return QStringLiteral("%1 s").arg(QString::number(double(time.count()) / 1000.0, 'g', 2));
}

} // namespace szpulex::app::StartNotice
