#pragma once

#include <QComboBox>

// The editable combo box of the three diameter boxes: at most five
// characters, no completion, and Enter never adds an item, so the list
// always holds the standard diameters only.
class TComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int kMaxLength = 5;

    explicit TComboBox(QWidget *parent = nullptr);
};
