/*
 * Turns check boxes and radio buttons into bits of a settings word and back, and builds a labelled
 * number row. A page passes one button list to Show to fill its controls and to Store to get the
 * word to save, so an inverted bit is read and written by the same rule.
 */
#include "optionpagecontrols.h"

#include "optionnumberfield.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>

namespace {

// Keeps a label greyed with its field, whoever disables the field.
class BuddyEnabler final : public QObject
{
public:
    BuddyEnabler(QLabel *label, QWidget *field)
        : QObject(label)
        , m_label(label)
    {
        field->installEventFilter(this);
        m_label->setEnabled(field->isEnabled());
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::EnabledChange)
            m_label->setEnabled(static_cast<QWidget *>(watched)->isEnabled());
        // Returning false passes the event on, so the field still handles its own change.
        return false;
    }

private:
    QLabel *m_label;
};

} // namespace

void OptionBitButtons::Show(const QList<OptionBitButton> &buttons, quint32 word)
{
    // With mask 0x4 and word 0x4, a plain button becomes checked and an inverted one unchecked.
    for (const OptionBitButton &each : buttons)
        each.button->setChecked(((word & each.mask) != 0) != each.inverted);
}

quint32 OptionBitButtons::Store(const QList<OptionBitButton> &buttons, quint32 word)
{
    for (const OptionBitButton &each : buttons) {
        if (each.button->isChecked() != each.inverted)
            word |= each.mask;
        else
            word &= ~each.mask;
    }
    return word;
}

QLabel *AddNumberRow(QBoxLayout *layout, const QString &label, COptionNumberField *field)
{
    auto *row = new QHBoxLayout;
    auto *text = new QLabel(label, field->parentWidget());
    text->setBuddy(field);
    // Room for the digits of the upper end and a little more.
    const int digits = int(QString::number(field->maximum()).size());
    const QMargins margins = field->textMargins() + field->contentsMargins();
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(digits + 2, u'0')) + margins.left()
                         + margins.right() + 8);
    row->addWidget(text);
    row->addWidget(field);
    row->addStretch(1);
    layout->addLayout(row);
    // The label is the QObject parent, so the helper is deleted together with it.
    new BuddyEnabler(text, field);
    return text;
}
