#pragma once

// A number field of an options page: digits only, at most as many as the
// range's upper end has, checked against its range when the page is left or
// applied. Empty text and values out of range keep the dialog open with the
// standard range message.

#include <QLineEdit>

#include <optional>

class COptionNumberField final : public QLineEdit
{
    Q_OBJECT

public:
    COptionNumberField(int minimum, int maximum, QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }

    // Shows a stored value, clamped into the range (a damaged file may hold any).
    void setValue(int value);
    // The typed value when it is a number in range.
    std::optional<int> value() const;

    // Wide enough for the range's digits, not for the whole row.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

    // On a bad value: the range message (the field is focused and selected
    // when it closes) and false.
    bool validate();

private:
    int m_minimum;
    int m_maximum;
};
