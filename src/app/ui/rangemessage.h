#pragma once

// The standard message of a number field whose text is not an integer of its
// range ("%1 から %2 までの整数を入力してください。"). The box opens without
// blocking (its object name is "IntegerRangeMessage"); when it closes, the
// field gets the focus back with its text selected.

class QLineEdit;

void ShowIntegerRangeMessage(QLineEdit *field, int minimum, int maximum);
