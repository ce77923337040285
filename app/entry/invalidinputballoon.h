// SPDX-FileCopyrightText: 2026 Szpulex developers
//
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QTimer>
#include <QWidget>

class QLabel;

namespace szpulex::app {

// The invalid-input balloon: a small tool-tip-like window whose tail points
// at an input field. It never takes the focus or grabs the keyboard, so
// typing goes on while it shows, and it hides by itself after a while.
class InvalidInputBalloon : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kVisibleMs = 10000;
    static const QString kHeader;
    static const QString kText;

    explicit InvalidInputBalloon(QWidget *parent = nullptr);

    // Shows the balloon below and to the right of `anchor`'s middle,
    // taking it away from any other field.
    void showFor(QWidget *anchor);
    void cancel();

    QWidget *anchor() const { return m_anchor; }
    QPoint tailTip() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPainterPath outline() const;

    QLabel *m_header = nullptr;
    QLabel *m_text = nullptr;
    // A child, so that it can be found like the balloon's other parts.
    QTimer m_hideTimer{this};
    QWidget *m_anchor = nullptr;
};

} // namespace szpulex::app
