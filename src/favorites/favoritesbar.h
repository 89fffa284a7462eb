#pragma once

// The favorites pane (docking bar 36005): a small toolbar with "追加..."
// (add the current page, command 32851) and "編集..." (organise, 32853)
// above the favorites tree, which fills the rest. Owns the tree's model.

#include <QWidget>

class CComFavorites;
class CComImageList;
class CFavoritesTree;
class FavoritesTreeModel;
class QToolBar;

class CFavoritesBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int AddText = 35007;
    static constexpr int OrganizeText = 35008;
    static constexpr int AddCommand = 32851;
    static constexpr int OrganizeCommand = 32853;

    // Builds the tree from the store at once.
    CFavoritesBar(CComFavorites &store, const CComImageList *images, QWidget *parent = nullptr);

    FavoritesTreeModel *model() const { return m_model; }
    CFavoritesTree *tree() const { return m_tree; }
    QToolBar *toolBar() const { return m_toolBar; }

Q_SIGNALS:
    void commandRequested(int id);

private:
    FavoritesTreeModel *m_model;
    CFavoritesTree *m_tree;
    QToolBar *m_toolBar;
};
