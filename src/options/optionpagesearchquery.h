#pragma once

// "検索クエリー連携": the switch of the query linkage and its entries as a
// list of rows (URL prefix, query name, encoding) with the fields of the
// selected row below it. Rows are added after the selected one, removed,
// moved and edited in place; the page works on a copy taken when the dialog
// opens and hands it to the query linkage when applied.

#include "optionpage.h"

class CComSearchQuery;
class CSearchQueryTableModel;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeView;
struct COptionContext;

class COptionPageSearchQuery final : public COptionPage
{
    Q_OBJECT

public:
    COptionPageSearchQuery(const QString &title, const COptionContext &context, QWidget *parent = nullptr);

    bool prepare() override;

protected:
    bool applyChanges() override;

private:
    int SelectedRow() const;
    void Select(int row);
    void ShowSelected();
    void InsertEntry();
    void RemoveSelected();
    void MoveSelected(int delta);

    CComSearchQuery *m_queries = nullptr;
    CSearchQueryTableModel *m_model = nullptr;
    QCheckBox *m_enable = nullptr;
    QTreeView *m_view = nullptr;
    QLineEdit *m_url = nullptr;
    QLineEdit *m_queryName = nullptr;
    QComboBox *m_encoding = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_remove = nullptr;
    bool m_showing = false; // fields being filled from the selected row
};
