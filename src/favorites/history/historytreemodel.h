#pragma once

// The history bar's tree as an item model: the closed-pages node
// "最後に閉じたページ" first, then "今日" and the earlier day and week
// groups that hold visits, newest first. A group lists its sites, a site its pages; both are
// read from the store when first expanded (fetchMore) and forgotten when
// collapsed (Forget), so that they are read anew next time. The tree is
// rebuilt at most once per day (Refresh).
//
// Images are indexes into the shared image list (ImageRole); the view
// draws them.
// Threading: user-interface thread only.

#include "historydatabase.h"

#include <QAbstractItemModel>

#include <functional>
#include <QString>

#include <memory>
#include <vector>

class HistoryStore;

class HistoryTreeModel final : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        ImageRole = Qt::UserRole + 1, // int: index in the shared image list
        OverlayRole,                  // int: overlay image, 0 for none
        AddressRole,                  // QString: a page's address
        KindRole,                     // int: Kind
    };
    enum Kind { ClosedPagesNode, ClosedPage, Group, Site, Page };

    // Images of the shared image list.
    static constexpr int FolderImage = 12;
    static constexpr int SiteImage = 13;
    static constexpr int OpenSiteImage = 14;
    static constexpr int PlainPageImage = 0;
    static constexpr int NotKeptOverlay = 4;

    // The store must outlive the model.
    explicit HistoryTreeModel(HistoryStore *store, QObject *parent = nullptr);
    ~HistoryTreeModel() override;

    // Rebuilds the groups unless that was done today already ("%Y%m%d" of
    // the store's clock); true when it rebuilt.
    bool Refresh();
    // Forgets the day of the last rebuild, so that the next Refresh rebuilds.
    void Invalidate() { m_builtOn.clear(); }
    QString BuiltOn() const { return m_builtOn; }

    QModelIndex ClosedPagesIndex() const;
    // The closed-pages node, in step with the closed-page list.
    void InsertClosedPage(int row, const QString &title, const QString &address);
    void RemoveClosedPage(int row);
    int ClosedPageCount() const;

    // A group or site collapsed: its children go, to be read anew.
    void Forget(const QModelIndex &index);
    // A page, site or group deleted from the history: the store forgets its
    // visits of that group's time, and the item goes (with a site left
    // empty; today's group stays, emptied). False for other items.
    bool DeleteFromHistory(const QModelIndex &index);
    // A site's image follows its expanded state.
    void SetExpanded(const QModelIndex &index, bool expanded);
    bool IsFolder(const QModelIndex &index) const;

    // The image of a page: its site icon when the lookup knows one (an index
    // of the shared image list, 0 for none), otherwise the plain page image.
    static int PageImageFor(const QString &address);
    static void SetSiteIconLookup(std::function<int(const QString &address)> lookup);
    // A site icon changed: the pages (and closed pages) whose address starts
    // with prefix, letter case aside, are drawn again; an empty prefix
    // means every page (icons switched on or off).
    void RefreshIconsForPrefix(const QString &prefix);

    // QAbstractItemModel
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool hasChildren(const QModelIndex &parent = {}) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    struct Node;
    Node *NodeOf(const QModelIndex &index) const;
    QModelIndex IndexOf(Node *node) const;
    HistoryDatabase *Reader();
    QList<HistoryPageRow> PagesOf(const Node *group);
    void RemoveNode(Node *node);

    HistoryStore *m_store;
    std::unique_ptr<Node> m_root;
    Node *m_closed = nullptr;
    HistoryDatabase m_reader;
    QString m_builtOn;
};
