/*
 * Keeps the mask that the inline load and store work with.
 */
#include "optionbitcheckbox.h"

COptionBitCheckBox::COptionBitCheckBox(const QString &text, quint32 mask, QWidget *parent)
    : QCheckBox(text, parent)
    , m_mask(mask)
{
}
