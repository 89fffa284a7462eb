/*
 * Offers each key press to an installed handler before QLineEdit sees it, and reports focus
 * changes by signal once the base class has dealt with them.
 */
#include "addressedit.h"

#include <QFocusEvent>
#include <QKeyEvent>

CAddressEdit::CAddressEdit(QWidget *parent)
    : QLineEdit(parent)
{
}

bool CAddressEdit::event(QEvent *event)
{
    // With no handler set, the key takes QLineEdit's normal path.
    if (event->type() == QEvent::KeyPress && m_keyHandler) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (m_keyHandler(key)) {
            key->accept();
            return true;
        }
    }
    return QLineEdit::event(event);
}

void CAddressEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    Q_EMIT focusLost(event->reason());
}

void CAddressEdit::focusInEvent(QFocusEvent *event)
{
    QLineEdit::focusInEvent(event);
    Q_EMIT focusGained();
}
