#pragma once

#include <QLabel>
#include <QUrl>

// A label that opens a web page in the default browser when clicked.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    LinkLabel(const QString &text, const QUrl &url, QWidget *parent = nullptr);

    QUrl url() const { return m_url; }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void open();

    QUrl m_url;
};
