/*
 * Turns key presses into shortcut slots instead of text. A key is first claimed at
 * ShortcutOverride, then arrives as KeyPress, where CComCmd looks up its slot; a hit shows the
 * slot's text and emits keyCaptured.
 */
#include "shortcutcaptureedit.h"

#include "comcmd.h"

#include <QKeyEvent>

CShortcutCaptureEdit::CShortcutCaptureEdit(QWidget *parent)
    : QLineEdit(parent)
{
    setContextMenuPolicy(Qt::NoContextMenu); // nothing is typed or pasted here
    setAttribute(Qt::WA_InputMethodEnabled, false);
}

bool CShortcutCaptureEdit::PassesOn(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool CShortcutCaptureEdit::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        // Claim the key before the page's access keys and the dialog's
        // Esc see it.
        auto *key = static_cast<QKeyEvent *>(event);
        if (PassesOn(key->key()))
            break;
        // Accepting the override makes Qt deliver the key as an ordinary KeyPress rather than
        // trigger a shortcut.
        event->accept();
        return true;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        if (PassesOn(key->key()))
            break;
        const KeyPress press{key->key(), key->modifiers(), key->nativeScanCode()};
        if (const std::optional<int> slot = CComCmd::KeySlot(press, true)) {
            setText(CComCmd::SlotText(*slot).value_or(QString()));
            Q_EMIT keyCaptured(*slot);
            event->accept();
            return true;
        }
        // A key without a slot empties the field, and no signal is emitted for it.
        clear();
        if (key->key() == Qt::Key_PageUp || key->key() == Qt::Key_PageDown) {
            // An ignored key event propagates to the parent widget.
            event->ignore();
            return false;
        }
        event->accept();
        return true;
    }
    case QEvent::KeyRelease:
        if (PassesOn(static_cast<QKeyEvent *>(event)->key()))
            break;
        event->accept();
        return true;
    default:
        break;
    }
    return QLineEdit::event(event);
}
