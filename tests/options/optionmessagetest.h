#pragma once

// Answers the options pages' non-blocking message boxes in tests.

#include "messagebox.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QWidget>

namespace OptionMessageTest {

// The open box of that object name on the page, nullptr when none.
inline QMessageBox *find(const QWidget *page, const QString &name)
{
    for (QMessageBox *box : page->findChildren<QMessageBox *>(name)) {
        if (box->isVisible())
            return box;
    }
    return nullptr;
}

// Clicks the button of the box that answers result; false when it has none.
inline bool answer(QMessageBox *box, int result)
{
    for (QAbstractButton *button : box->buttons()) {
        if (MessageBoxResultOf(*box, button) == result) {
            button->click();
            return true;
        }
    }
    return false;
}

} // namespace OptionMessageTest
