/*
 * Builds a small window of labelled values about one path, with an OK button below. Everything is
 * read once in the constructor, so later changes to the file do not appear in an open window.
 */
#include "propertiesdialog.h"

#include "fileops.h"
#include "stringtable.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

QLabel *valueLabel(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    // File names and shortcut addresses may contain markup characters, which a label would
    // otherwise try to detect and render.
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setWordWrap(true);
    return label;
}

QString withArgument(int id, const QString &argument)
{
    QString text = LoadString(id);
    text.replace(u"%1"_s, argument);
    return text;
}

} // namespace

CPropertiesDialog::CPropertiesDialog(const QString &path, QWidget *parent)
    : QDialog(parent)
{
    const QFileInfo info(path);
    // The isFile test keeps a folder named "x.url" from being taken for a shortcut.
    const bool shortcut
        = info.isFile() && info.suffix().compare(u"url"_s, Qt::CaseInsensitive) == 0;
    setWindowTitle(withArgument(38930, info.fileName()));

    auto *form = new QFormLayout;
    form->addRow(LoadString(38931), valueLabel(info.fileName(), this));
    // Whatever is neither a folder nor a shortcut gets 38938, and that includes a path that does
    // not exist.
    const int kind = info.isDir() ? 38937 : shortcut ? 38939 : 38938;
    form->addRow(LoadString(38932), valueLabel(LoadString(kind), this));
    form->addRow(LoadString(38933),
                 valueLabel(QDir::toNativeSeparators(info.absolutePath()), this));
    // Folders get no size row, since QFileInfo's size for them is not that of their contents.
    if (info.isFile())
        form->addRow(LoadString(38934),
                     valueLabel(withArgument(38940, QLocale().toString(info.size())), this));
    form->addRow(LoadString(38935),
                 valueLabel(QLocale().toString(info.lastModified(), QLocale::ShortFormat), this));
    if (shortcut)
        form->addRow(LoadString(38936), valueLabel(ReadShortcutUrl(path), this));

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(LoadString(38920), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    // The form was made without a parent; adding it here gives it to the dialog's layout, which
    // then owns it.
    layout->addLayout(form);
    layout->addWidget(buttons);
}
