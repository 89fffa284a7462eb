/*
 * Puts a tool bar with two buttons above the favorites tree and fills the tree's model at
 * construction. The bar does not carry out the buttons' commands; it passes their numbers on
 * through commandRequested.
 */
#include "favoritesbar.h"

#include "comimagelist.h"
#include "favoritestree.h"
#include "favoritestreemodel.h"
#include "fileopsui.h"
#include "stringtable.h"

#include <QToolBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CFavoritesBar::CFavoritesBar(CComFavorites &store, const CComImageList *images, QWidget *parent)
    : QWidget(parent), m_model(new FavoritesTreeModel(store, this))
{
    setObjectName(u"FavoritesBar"_s);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    m_toolBar = new QToolBar(this);
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_toolBar->setIconSize(QSize(CComImageList::ImageSize, CComImageList::ImageSize));
    const auto addButton = [this, images](int text, int command, int image) {
        QAction *action = m_toolBar->addAction(LoadString(text));
        action->setIconText(action->text()); // keeps its "..."
        action->setData(command);
        // Without an image list the buttons show their text alone.
        if (images)
            action->setIcon(images->Icon(image));
        // command is captured by value because the lambda outlives this call of addButton.
        connect(action, &QAction::triggered, this, [this, command] { Q_EMIT commandRequested(command); });
    };
    addButton(AddText, AddCommand, CComImageList::FavoritesRoot);
    addButton(OrganizeText, OrganizeCommand, CComImageList::OpenFolder);
    layout->addWidget(m_toolBar);

    m_tree = new CFavoritesTree(m_model, images, this);
    SetClientEdge(m_tree);
    layout->addWidget(m_tree, 1);
    m_model->Build();
    // Build has to come first, as the rows are counted here; with no favorites, no item is made
    // current.
    if (m_model->rowCount() > 0)
        m_tree->setCurrentIndex(m_model->index(0, 0));
}
