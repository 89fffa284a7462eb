/*
 * Restricts typing to digits but leaves the range check to value and validate, so empty or too
 * large text can stand in the field until then.
 */
#include "optionnumberfield.h"

#include "rangemessage.h"

#include <QRegularExpressionValidator>

using namespace Qt::StringLiterals;

COptionNumberField::COptionNumberField(int minimum, int maximum, QWidget *parent)
    : QLineEdit(parent)
    , m_minimum(minimum)
    , m_maximum(maximum)
{
    // A maximum of 255 allows three characters, so 999 can still be typed; value rejects it.
    setMaxLength(int(QString::number(maximum).size()));
    setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]*"_s), this));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize COptionNumberField::sizeHint() const
{
    QSize size = QLineEdit::sizeHint();
    // One digit more than the field takes, for the cursor and the frame's padding.
    const int digits = fontMetrics().horizontalAdvance(QString(maxLength() + 1, u'0'));
    const QMargins margins = textMargins() + contentsMargins();
    size.setWidth(digits + margins.left() + margins.right() + 12);
    return size;
}

void COptionNumberField::setValue(int value)
{
    // Clamping keeps a stored value from failing the field's own check later, for example 700
    // becomes 600 in a field for 1 to 600.
    setText(QString::number(std::clamp(value, m_minimum, m_maximum)));
}

std::optional<int> COptionNumberField::value() const
{
    bool ok = false;
    const int typed = text().trimmed().toInt(&ok);
    // ok is false for empty text and for numbers too large for an int.
    if (!ok || typed < m_minimum || typed > m_maximum)
        return std::nullopt;
    return typed;
}

bool COptionNumberField::validate()
{
    if (value())
        return true;
    ShowIntegerRangeMessage(this, m_minimum, m_maximum);
    return false;
}
