/*
 * Builds a small dialog from a title and an address alone: the protocol and the encryption line
 * are derived from the address text, and the page itself is not asked. ShowModal creates the
 * dialog, opens it and returns at once.
 */
#include "pagepropertiesdlg.h"

#include "stringtable.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {
enum Text : int {
    ProtocolText = 38720,
    ConnectionText = 38721,
    EncryptedText = 38722,
    NotEncryptedText = 38723,
    PropertiesOfText = 38930, // "%1のプロパティ"
    NameText = 38931,
    AddressText = 38936,
    OkText = 38920,
};

QLabel *ValueLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // Plain text keeps a title that contains markup from being rendered as rich text, which QLabel
    // would otherwise detect by itself.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setWordWrap(true);
    return label;
}
} // namespace

CPagePropertiesDlg::CPagePropertiesDlg(const QString &title, const QString &address, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"PagePropertiesDialog"_s);
    setWindowTitle(LoadString(PropertiesOfText).replace(u"%1"_s, title));
    const QUrl url(address);
    auto *form = new QFormLayout;
    form->addRow(LoadString(NameText), ValueLabel(title, this));
    form->addRow(LoadString(AddressText), ValueLabel(address, this));
    form->addRow(LoadString(ProtocolText), ValueLabel(url.scheme().toUpper(), this));
    // The scheme alone decides: https counts as encrypted, while about:blank shows ABOUT and not
    // encrypted. An address without a scheme leaves the protocol row empty.
    const bool encrypted = url.scheme().compare(u"https"_s, Qt::CaseInsensitive) == 0;
    form->addRow(LoadString(ConnectionText), ValueLabel(LoadString(encrypted ? EncryptedText : NotEncryptedText), this));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->button(QDialogButtonBox::Ok)->setText(LoadString(OkText));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
}

CPagePropertiesDlg *CPagePropertiesDlg::ShowModal(const QString &title, const QString &address, QWidget *parent)
{
    auto *dialog = new CPagePropertiesDlg(title, address, parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // open() does not wait for the user, so the returned pointer is valid only until the dialog
    // closes and deletes itself.
    dialog->open();
    return dialog;
}
