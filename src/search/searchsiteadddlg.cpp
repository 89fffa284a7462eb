/*
 * Shows a one-line input for a new search site and hands the text to the site list when OK is
 * pressed. The list does the parsing and saving; the dialog only reacts to its answer, by closing
 * or by showing a warning.
 */
#include "searchsiteadddlg.h"

#include "comsearchsite.h"
#include "messagebox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int RefusedCaptionId = 38501; // "検索サイトの追加"
constexpr int RefusedTextId = 38502;

} // namespace

CSearchSiteAddDlg::CSearchSiteAddDlg(CComSearchSite &sites, QWidget *parent)
    : QDialog(parent), m_sites(sites)
{
    setObjectName(u"SearchSiteAddDlg"_s);
    setWindowTitle(u"検索サイトの追加"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(u"検索サイトを入力してください(&S):"_s, this);
    m_edit = new QLineEdit(this);
    // The buddy makes the label's Alt+S shortcut move the focus to the input field.
    label->setBuddy(m_edit);
    auto *hint = new QLabel(u"検索サイトの名前、URL、エンコードを ( | ) で区切って入力してください。"_s, this);
    hint->setWordWrap(true);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSearchSiteAddDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSearchSiteAddDlg::reject);
    layout->addWidget(label);
    layout->addWidget(m_edit);
    layout->addWidget(hint);
    layout->addWidget(buttons);
}

void CSearchSiteAddDlg::accept()
{
    if (!m_sites.AddSiteFromText(m_edit->text())) {
        MessageTwoIds(this, RefusedCaptionId, RefusedTextId, MB_ICONWARNING);
        // Returning without QDialog::accept keeps the dialog open with the typed text, ready to be
        // corrected.
        return;
    }
    // Sent after the site has joined the list, so a receiver that rereads the list finds it.
    Q_EMIT siteAdded();
    QDialog::accept();
}
