#pragma once

// "検索サイトの追加": one line "name|template|encoding" becomes a new search
// site (no shortcut letter), saved with all the others. A line that gives no
// site is refused with 38501/38502 and the dialog stays open.

#include <QDialog>

class CComSearchSite;
class QLineEdit;

class CSearchSiteAddDlg final : public QDialog
{
    Q_OBJECT

public:
    explicit CSearchSiteAddDlg(CComSearchSite &sites, QWidget *parent = nullptr);

    QLineEdit *edit() const { return m_edit; }

    void accept() override;

Q_SIGNALS:
    // A site was added and saved: the search bar rebuilds its site menu.
    void siteAdded();

private:
    CComSearchSite &m_sites;
    QLineEdit *m_edit = nullptr;
};
