#pragma once

// "検索サイト編集": the search sites as a list of rows (name, URL, encoding,
// key; the current site marked, separators as "(セパレーター)" rows) with
// the fields of the selected row below it. Rows are added after the selected
// one, up to the site menu's 300, removed, moved and edited in place; the
// page works on a copy taken when the dialog opens and hands it to the
// search sites when applied.

#include "optionpage.h"

class CComSearchSite;
class CSearchSiteTableModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;
struct COptionContext;

class COptionPageSearchSiteEdit final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageSearchSiteEdit(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override;

protected:
    bool applyChanges() override;

private:
    int SelectedRow() const;
    void Select(int row);
    void ShowSelected();
    void Insert(bool separator);
    void RemoveSelected();
    void MoveSelected(int delta);
    void ShowLimitMessage();

    CComSearchSite *m_sites = nullptr;
    CSearchSiteTableModel *m_model = nullptr;
    QTreeView *m_view = nullptr;
    QLineEdit *m_name = nullptr;
    QLineEdit *m_url = nullptr;
    QComboBox *m_encoding = nullptr;
    QComboBox *m_key = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_separator = nullptr;
    QPushButton *m_remove = nullptr;
    bool m_showing = false; // fields being filled from the selected row
};
