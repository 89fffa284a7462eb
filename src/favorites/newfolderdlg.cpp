/*
 * Builds the name prompt and guards its closing. The constructor ties the OK button to the text,
 * accept() holds the dialog open until ValidateFileName passes, and the caller then reads the
 * result through FolderName().
 */
#include "newfolderdlg.h"

#include "comfavorites.h"
#include "validatefilename.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CNewFolderDlg::CNewFolderDlg(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"NewFolderDlg"_s);
    setWindowTitle(u"新しいフォルダーの作成"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(u"新規作成するフォルダー名"_s, this);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(CComFavorites::MaxFolderPathLength);
    label->setBuddy(m_name);
    layout->addWidget(label);
    layout->addWidget(m_name);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(u"キャンセル"_s);
    layout->addWidget(buttons);
    QPushButton *ok = buttons->button(QDialogButtonBox::Ok);
    // textChanged fires only on a change, so the disabled state for the empty field at the start
    // has to be set here.
    ok->setEnabled(false);
    connect(m_name, &QLineEdit::textChanged, ok, [ok](const QString &text) { ok->setEnabled(!text.isEmpty()); });
    connect(buttons, &QDialogButtonBox::accepted, this, &CNewFolderDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(340, sizeHint().height());
}

QString CNewFolderDlg::FolderName() const
{
    return m_name->text();
}

void CNewFolderDlg::accept()
{
    // When the check fails the base accept() is not reached, so the dialog stays open with the
    // typed text.
    if (ValidateFileName(FolderName(), this))
        QDialog::accept();
}
