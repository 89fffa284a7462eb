#pragma once

// The integer entry of the page-control dialogs (zoom size, reload
// interval): one edit field with its label and what follows it, an optional
// note, OK and Cancel. OK takes an integer of the dialog's range; anything
// else shows the integer-range prompt and the dialog stays open with the
// field selected. Shown with open(); the caller reads value() on accepted.

#include <QDialog>

class QLabel;
class QLineEdit;

class CPageControlsDialog : public QDialog
{
    Q_OBJECT

public:
    struct Texts
    {
        int captionId = 0;
        int labelId = 0; // the field's label, with its "&" key
        int unitId = 0; // after the field (0: none)
        int noteId = 0; // below the field (0: none)
    };

    CPageControlsDialog(const Texts &texts, int minimum, int maximum, int maxChars, int initial,
                        QWidget *parent = nullptr);

    // The value accepted by OK (the initial value until then).
    int value() const { return m_value; }
    QLineEdit *field() const { return m_field; }

    void accept() override;

private:
    void showRangePrompt();

    QLineEdit *m_field;
    int m_minimum;
    int m_maximum;
    int m_value;
};
