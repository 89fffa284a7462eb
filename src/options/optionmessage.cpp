/*
 * Shows message boxes for an options page without blocking and passes the result to a callback.
 * AskOptionReset builds on AskOptionMessage and lets only a Yes answer through.
 */
#include "optionmessage.h"

#include "messagebox.h"
#include "stringtable.h"

#include <QMessageBox>
#include <QPointer>

using namespace Qt::StringLiterals;

namespace {

constexpr int kResetQuestionId = 39200;

} // namespace

void AskOptionMessage(QWidget *page, const QString &objectName, const QString &text,
                      const QString &caption, unsigned style, std::function<void(int result)> answered)
{
    QMessageBox *box = CreateMessageBox(page, text, caption, style);
    box->setObjectName(objectName);
    // The box deletes itself once closed, so the callback below holds it through a QPointer.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    // With the page as context object, Qt drops the connection when the page is destroyed, and the
    // callback cannot run on a dead page.
    QObject::connect(box, &QDialog::finished, page,
                     [box = QPointer<QMessageBox>(box), answered = std::move(answered)] {
                         if (box && answered)
                             answered(MessageBoxResultOf(*box, box->clickedButton()));
                     });
    box->open();
}

void AskOptionReset(QWidget *page, const QString &title, std::function<void()> reset)
{
    AskOptionMessage(page, QString::fromLatin1(OptionResetQuestionName), LoadString(kResetQuestionId).arg(title),
                     title, MB_YESNO | MB_ICONQUESTION, [reset = std::move(reset)](int result) {
                         if (result == IDYES && reset)
                             reset();
                     });
}
