/*
 * Tells the user the allowed range of a number field without blocking, then returns the focus to
 * that field.
 */
#include "rangemessage.h"

#include "messagebox.h"
#include "stringtable.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr int IntegerRangeTextId = 34327;

} // namespace

void ShowIntegerRangeMessage(QLineEdit *field, int minimum, int maximum)
{
    // Each arg fills the lowest placeholder left, so minimum must come first.
    const QString text = LoadString(IntegerRangeTextId).arg(minimum).arg(maximum);
    QMessageBox *box = CreateMessageBox(field->window(), text, OwnerCaption(nullptr), MB_OK | MB_ICONEXCLAMATION);
    box->setObjectName(u"IntegerRangeMessage"_s);
    // The call to open returns at once, so the box has to delete itself.
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &QDialog::finished, field, [field = QPointer<QLineEdit>(field)] {
        if (!field)
            return;
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
    });
    box->open();
}
