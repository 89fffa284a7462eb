/*
 * Swallows wheel events and hands navigation keys over a closed list to the parent widget, leaving
 * other keys to the base class.
 */
#include "addresscombobox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QWheelEvent>

CAddressComboBox::CAddressComboBox(QWidget *parent)
    : QComboBox(parent)
{
}

bool CAddressComboBox::IsListOpen() const
{
    return view()->isVisible();
}

void CAddressComboBox::wheelEvent(QWheelEvent *event)
{
    // Over the field the wheel does nothing, and goes nowhere else either.
    event->accept();
}

void CAddressComboBox::keyPressEvent(QKeyEvent *event)
{
    // Modifiers are not looked at, so Alt+Down over a closed list is passed on too.
    if (!IsListOpen()) {
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
        case Qt::Key_Home:
        case Qt::Key_End:
            event->ignore();
            return;
        default:
            break;
        }
    }
    QComboBox::keyPressEvent(event);
}
