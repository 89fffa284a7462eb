/*
 * Builds the about box in code: icon on the left, name and version beside it, the button row
 * beneath. ShowModal() is the entry that also arranges the box's deletion; a box made directly
 * with the constructor stays its creator's or its parent's to delete.
 */
#include "aboutdlg.h"

#include "stringtable.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int TitleTextId = 38950;
constexpr int VersionTextId = 38951;
constexpr int OkButtonTextId = 38920;

} // namespace

CAboutDlg::CAboutDlg(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(LoadString(TitleTextId));
    setModal(true);

    auto *icon = new QLabel(this);
    icon->setObjectName(u"programIcon"_s);
    // The icon takes the size the current style uses in message boxes.
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(QApplication::windowIcon().pixmap(size, size));
    icon->setAlignment(Qt::AlignTop);

    auto *name = new QLabel(u"Brambleway"_s, this);
    name->setObjectName(u"programName"_s);
    auto *version = new QLabel(VersionText(), this);
    version->setObjectName(u"programVersion"_s);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(LoadString(OkButtonTextId), QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(version);
    // Spare height goes below the two labels, which keeps them level with the top of the icon.
    texts->addStretch();

    auto *body = new QHBoxLayout;
    body->addWidget(icon);
    body->addSpacing(12);
    body->addLayout(texts, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(body);
    layout->addWidget(buttons);
    // The box always has the size its contents need, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// open() returns at once, so the box must live on the heap. It deletes itself on closing, and the
// returned pointer is invalid after that.
CAboutDlg *CAboutDlg::ShowModal(QWidget *parent)
{
    auto *box = new CAboutDlg(parent);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->open();
    return box;
}

QString CAboutDlg::VersionText()
{
    // The version replaces the lowest-numbered place marker (such as %1) in the loaded text.
    return LoadString(VersionTextId).arg(QLatin1StringView(BW_VERSION_TEXT));
}
