#pragma once

// "お気に入りの整理": the favorites tree (the pane's tree, with its context
// menu, renaming, keys and drag and drop) beside the title and address of
// the selected item, edited and applied in place. Leaving an item or closing
// with changes not applied asks first (38030).

#include <QDialog>
#include <QPersistentModelIndex>

class CComFavorites;
class CComImageList;
class CFavoritesTree;
class FavoritesTreeModel;
class QLabel;
class QLineEdit;
class QPushButton;

class CFavoritesOrganizeDlg final : public QDialog
{
    Q_OBJECT
public:
    CFavoritesOrganizeDlg(CComFavorites &store, const CComImageList *images, QWidget *parent = nullptr);

    CFavoritesTree *tree() const { return m_tree; }
    FavoritesTreeModel *model() const { return m_model; }
    QLineEdit *titleEdit() const { return m_title; }
    QLineEdit *addressEdit() const { return m_address; }
    QPushButton *applyButton() const { return m_apply; }

    // Applies the edits of the selected item; false (the item's own text back
    // in the title) when the name is refused or the shortcut not written.
    bool Apply();
    // The changed-content question when something is not applied: true when
    // it is fine to go on (applied, or the edits dropped).
    bool ConfirmLeaving();

    void reject() override; // the close button and Esc

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void ShowItem(const QModelIndex &index);
    void OnCurrentChanged(const QModelIndex &current, const QModelIndex &previous);
    void UpdateApply();
    void AddFavorite();

    CComFavorites &m_store;
    const CComImageList *m_images;
    FavoritesTreeModel *m_model;
    CFavoritesTree *m_tree;
    QLineEdit *m_title;
    QLabel *m_addressLabel;
    QLineEdit *m_address;
    QPushButton *m_apply;
    QPersistentModelIndex m_shown;
    bool m_reverting = false;
};
