#pragma once

// Small pieces the simple options pages share: check boxes and radio
// buttons that each stand for one bit of a settings word, and a number
// field with its label in one row, as wide as its digits.

#include <QList>
#include <QtGlobal>

class COptionNumberField;
class QAbstractButton;
class QBoxLayout;
class QLabel;
class QString;
class QWidget;

struct OptionBitButton
{
    QAbstractButton *button = nullptr;
    quint32 mask = 0;
    bool inverted = false; // checked means the bit is clear
};

namespace OptionBitButtons {
// Checks each button from its bit of word.
void Show(const QList<OptionBitButton> &buttons, quint32 word);
// word with each button's bit set or cleared from the button; other bits kept.
quint32 Store(const QList<OptionBitButton> &buttons, quint32 word);
} // namespace OptionBitButtons

// Adds "label [field]" as one row of layout; the label is the field's buddy
// and follows its enabled state. Returns the label.
QLabel *AddNumberRow(QBoxLayout *layout, const QString &label, COptionNumberField *field);
