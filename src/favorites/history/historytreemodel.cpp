/*
 * Presents the history as a tree for Qt views: the closed pages in row 0, then time groups, their
 * sites and the pages of each site. Refresh builds the groups once a day; sites and pages are read
 * from the database only when a view asks through canFetchMore and fetchMore. Nodes own their
 * children, and each valid index carries a raw Node pointer, so rows are added and removed between
 * the model's begin and end calls. Deletions are queued in the store, while the tree drops its
 * rows at once. Reading goes through m_reader, a connection separate from the store's writer.
 */
#include "historytreemodel.h"

#include "historygroups.h"
#include "historystore.h"
#include "historytext.h"
#include "stringtable.h"

#include <QCollator>
#include <QMap>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {
// A rebuild waits this long at most for visits still being written.
constexpr int FlushWaitMs = 200;
constexpr int ClosedPagesTextId = 35011; // "最後に閉じたページ"
} // namespace

// One row of the tree. Children are held by pointer, so a node keeps its address when its siblings
// move, which the pointers inside indexes rely on.
struct HistoryTreeModel::Node
{
    Kind kind = Page;
    QString text;
    QString address;
    // The half-open range [fromMs, toMs) is set for groups only; sites and pages use that of the
    // group above them.
    qint64 fromMs = 0;
    qint64 toMs = 0;
    bool hasText = true;
    // Tells a folder not yet read from one that was read and found empty.
    bool loaded = false;
    bool expanded = false;
    // Null for the root only, once a node has been added.
    Node *parent = nullptr;
    std::vector<std::unique_ptr<Node>> children;

    // Searches the parent's list, so the cost grows with the number of siblings; -1 when the
    // parent does not hold this node.
    int row() const
    {
        if (!parent)
            return 0;
        for (size_t i = 0; i < parent->children.size(); ++i) {
            if (parent->children[i].get() == this)
                return int(i);
        }
        return -1;
    }
    // A position that is negative or past the end appends. Once views are attached, the caller
    // must announce the row first.
    Node *add(std::unique_ptr<Node> child, int at = -1)
    {
        child->parent = this;
        Node *raw = child.get();
        if (at < 0 || at >= int(children.size()))
            children.push_back(std::move(child));
        else
            children.insert(children.begin() + at, std::move(child));
        return raw;
    }
};

HistoryTreeModel::HistoryTreeModel(HistoryStore *store, QObject *parent)
    : QAbstractItemModel(parent), m_store(store), m_root(std::make_unique<Node>())
{
    auto closed = std::make_unique<Node>();
    closed->kind = ClosedPagesNode;
    closed->text = LoadString(ClosedPagesTextId);
    // Its rows come from InsertClosedPage, never from the database, so there is nothing to fetch.
    closed->loaded = true;
    // Refresh removes rows from 1 on and DeleteFromHistory refuses this node, so the pointer holds
    // as long as the model.
    m_closed = m_root->add(std::move(closed));
}

HistoryTreeModel::~HistoryTreeModel() = default;

namespace {
// One site-icon cache serves every view of the program.
std::function<int(const QString &)> &SiteIconLookup()
{
    static std::function<int(const QString &)> lookup;
    return lookup;
}
} // namespace

void HistoryTreeModel::SetSiteIconLookup(std::function<int(const QString &address)> lookup)
{
    SiteIconLookup() = std::move(lookup);
}

int HistoryTreeModel::PageImageFor(const QString &address)
{
    // With no lookup set, or a result of 0 or less, the page gets the plain image.
    const int icon = SiteIconLookup() ? SiteIconLookup()(address) : 0;
    return icon > 0 ? icon : PlainPageImage;
}

void HistoryTreeModel::RefreshIconsForPrefix(const QString &prefix)
{
    // The lambda takes itself as an argument in order to recurse. Only nodes already read are
    // visited; the others ask for their icon when they are shown.
    const auto walk = [&](const auto &self, Node *node) -> void {
        for (const auto &child : node->children) {
            if ((child->kind == Page || child->kind == ClosedPage)
                && child->address.startsWith(prefix, Qt::CaseInsensitive)) {
                const QModelIndex i = IndexOf(child.get());
                Q_EMIT dataChanged(i, i, {ImageRole, Qt::DecorationRole});
            }
            self(self, child.get());
        }
    };
    walk(walk, m_root.get());
}

// Opens the connection when first needed and tries again on each call while that fails. Callers
// must take null as an empty history.
HistoryDatabase *HistoryTreeModel::Reader()
{
    if (!m_reader.isOpen() && m_store)
        m_reader.OpenForReading(m_store->path());
    return m_reader.isOpen() ? &m_reader : nullptr;
}

bool HistoryTreeModel::Refresh()
{
    if (!m_store)
        return false;
    const QDateTime now = m_store->now();
    const QString today = now.date().toString(u"yyyyMMdd"_s);
    // Built already today: the tree stays as it is, and false tells the caller that nothing
    // changed.
    if (today == m_builtOn)
        return false;
    m_builtOn = today;
    // The result is not needed: if the time runs out, only the latest visits may be missing from
    // what is read next.
    m_store->Flush(FlushWaitMs);
    // A file replaced since is opened anew.
    m_reader.Close();
    if (m_root->children.size() > 1) {
        // Row 0, the closed pages, stays. With 5 rows, rows 1 to 4 go.
        beginRemoveRows({}, 1, int(m_root->children.size()) - 1);
        m_root->children.erase(m_root->children.begin() + 1, m_root->children.end());
        endRemoveRows();
    }
    // Today's group is always there: the pages visited after this rebuild
    // show in it when it is opened, though the tree is not rebuilt until
    // tomorrow.
    HistoryDatabase *db = Reader();
    // Without a database or any visit, the range shrinks to the present moment.
    const std::optional<qint64> oldest = db ? db->OldestVisitMs() : std::nullopt;
    std::vector<std::unique_ptr<Node>> groups;
    for (const HistoryGroup &g : HistoryGroups::GroupsBetween(now, oldest.value_or(now.toMSecsSinceEpoch()))) {
        // The first group is taken without asking; later ones need at least one visit in their
        // range.
        if (!groups.empty() && (!db || !db->AnyVisitBetween(g.fromMs, g.toMs)))
            continue;
        auto node = std::make_unique<Node>();
        node->kind = Group;
        node->text = g.name;
        node->fromMs = g.fromMs;
        node->toMs = g.toMs;
        groups.push_back(std::move(node));
    }
    // Three groups become rows 1 to 3. The range is valid only with at least one group, which the
    // list from GroupsBetween must supply.
    beginInsertRows({}, 1, int(groups.size()));
    for (auto &g : groups)
        m_root->add(std::move(g));
    endInsertRows();
    return true;
}

QModelIndex HistoryTreeModel::ClosedPagesIndex() const
{
    return IndexOf(m_closed);
}

void HistoryTreeModel::InsertClosedPage(int row, const QString &title, const QString &address)
{
    // Clamped before the announcement, so that the announced row is the one add uses: with 3
    // pages, row 9 becomes 3.
    row = std::clamp(row, 0, int(m_closed->children.size()));
    auto node = std::make_unique<Node>();
    node->kind = ClosedPage;
    node->text = title;
    node->address = address;
    beginInsertRows(ClosedPagesIndex(), row, row);
    m_closed->add(std::move(node), row);
    endInsertRows();
}

void HistoryTreeModel::RemoveClosedPage(int row)
{
    if (row < 0 || row >= int(m_closed->children.size()))
        return;
    beginRemoveRows(ClosedPagesIndex(), row, row);
    m_closed->children.erase(m_closed->children.begin() + row);
    endRemoveRows();
}

int HistoryTreeModel::ClosedPageCount() const
{
    return int(m_closed->children.size());
}

// Takes a Group node, as only those have a range. The database is asked on each call and nothing
// is cached.
QList<HistoryPageRow> HistoryTreeModel::PagesOf(const Node *group)
{
    HistoryDatabase *db = Reader();
    return db ? db->PagesVisitedBetween(group->fromMs, group->toMs) : QList<HistoryPageRow>();
}

// The root has the default kind Page, so a view is never told to fetch its rows.
bool HistoryTreeModel::canFetchMore(const QModelIndex &parent) const
{
    const Node *n = NodeOf(parent);
    return n && (n->kind == Group || n->kind == Site) && !n->loaded;
}

void HistoryTreeModel::fetchMore(const QModelIndex &parent)
{
    Node *n = NodeOf(parent);
    if (!n || n->loaded || (n->kind != Group && n->kind != Site))
        return;
    // Each folder is read once; only Forget makes it readable again.
    n->loaded = true;
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::vector<std::unique_ptr<Node>> children;
    if (n->kind == Group) {
        // The map serves as a set: many pages of one site give one folder.
        QMap<QString, bool> sites;
        for (const HistoryPageRow &row : PagesOf(n))
            sites.insert(HistoryText::SiteName(row.address), true);
        for (auto it = sites.cbegin(); it != sites.cend(); ++it) {
            auto site = std::make_unique<Node>();
            site->kind = Site;
            site->text = it.key();
            children.push_back(std::move(site));
        }
    } else {
        // Reads the group's pages again and keeps those whose SiteName equals the folder's text,
        // the same rule that named the folder.
        for (const HistoryPageRow &row : PagesOf(n->parent)) {
            if (HistoryText::SiteName(row.address) != n->text)
                continue;
            auto page = std::make_unique<Node>();
            page->kind = Page;
            page->text = row.title.isEmpty() ? row.address : row.title;
            page->address = row.address;
            page->hasText = row.hasText;
            children.push_back(std::move(page));
        }
    }
    // The map's order depends on letter case, so the folders are sorted again by the collator.
    // Pages with equal titles keep the order the database gave them.
    std::stable_sort(children.begin(), children.end(),
                     [&collator](const auto &a, const auto &b) { return collator.compare(a->text, b->text) < 0; });
    if (children.empty()) {
        // No arrow any more for an empty folder.
        const QModelIndex i = IndexOf(n);
        // An empty range must not be announced as inserted. The signal makes the view look at the
        // row again, and hasChildren is false now that loaded is set.
        Q_EMIT dataChanged(i, i);
        return;
    }
    // Sorted beforehand, so all rows go in as one block.
    beginInsertRows(parent, 0, int(children.size()) - 1);
    for (auto &c : children)
        n->add(std::move(c));
    endInsertRows();
}

// Drops what was read below a group or site, so that the next opening reads it afresh. Node
// pointers and plain indexes below it are invalid afterwards.
void HistoryTreeModel::Forget(const QModelIndex &index)
{
    Node *n = NodeOf(index);
    if (!n || (n->kind != Group && n->kind != Site))
        return;
    if (!n->children.empty()) {
        beginRemoveRows(index, 0, int(n->children.size()) - 1);
        n->children.clear();
        endRemoveRows();
    }
    // With this, hasChildren and canFetchMore report true again.
    n->loaded = false;
}

// Turns the row into a list of addresses and the range of its group, so visits to the same page in
// other groups remain. Returns false when nothing was deleted.
bool HistoryTreeModel::DeleteFromHistory(const QModelIndex &index)
{
    Node *n = NodeOf(index);
    if (!index.isValid() || !n || !m_store)
        return false;
    Node *group = nullptr;
    QStringList addresses;
    switch (n->kind) {
    case Page:
        // A page's parent is its site, and the site's parent is the group.
        group = n->parent->parent;
        addresses << n->address;
        break;
    case Site:
        group = n->parent;
        // Visits still queued belong to the site too.
        m_store->Flush(FlushWaitMs);
        // The addresses come from the database, not from the child nodes, so a site that was never
        // opened can be deleted too.
        for (const HistoryPageRow &row : PagesOf(group)) {
            if (HistoryText::SiteName(row.address) == n->text)
                addresses << row.address;
        }
        // An empty list would mean every page to DeleteVisits and wipe the whole group.
        if (addresses.isEmpty())
            return false;
        break;
    case Group:
        // The address list stays empty on purpose here: all pages in the range are meant.
        group = n;
        break;
    case ClosedPagesNode:
    case ClosedPage:
        return false;
    }
    // Only queued; the rows below go without waiting for the writer.
    m_store->DeleteVisits(addresses, group->fromMs, group->toMs);
    const qint64 now = m_store->now().toMSecsSinceEpoch();
    if (n == group && group->fromMs <= now && now < group->toMs) {
        Forget(index); // today's group is always listed
        return true;
    }
    // Kept now, because RemoveNode destroys n.
    Node *parent = n->parent;
    RemoveNode(n);
    // A site goes with its last page, while a group stays listed even when its last site is gone.
    if (parent->kind == Site && parent->children.empty())
        RemoveNode(parent);
    return true;
}

// Destroys the node and everything below it, so callers must not use the pointer afterwards. The
// node must have a parent.
void HistoryTreeModel::RemoveNode(Node *node)
{
    Node *parent = node->parent;
    // Found before the erase, as the announcement and the erase need the same row.
    const int row = node->row();
    beginRemoveRows(IndexOf(parent), row, row);
    parent->children.erase(parent->children.begin() + row);
    endRemoveRows();
}

void HistoryTreeModel::SetExpanded(const QModelIndex &index, bool expanded)
{
    Node *n = NodeOf(index);
    if (!n || n->expanded == expanded)
        return;
    n->expanded = expanded;
    // A site shows a different image while open, so its row must be drawn again.
    Q_EMIT dataChanged(index, index, {ImageRole, Qt::DecorationRole});
}

bool HistoryTreeModel::IsFolder(const QModelIndex &index) const
{
    const Node *n = NodeOf(index);
    return n && (n->kind == ClosedPagesNode || n->kind == Group || n->kind == Site);
}

// An invalid index stands for the root, as Qt models have it. A valid one must come from this
// model, and its node must still exist.
HistoryTreeModel::Node *HistoryTreeModel::NodeOf(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.get();
    return static_cast<Node *>(index.internalPointer());
}

// The inverse of NodeOf: the root gives the invalid index, so top-level rows report no parent.
QModelIndex HistoryTreeModel::IndexOf(Node *node) const
{
    if (!node || node == m_root.get())
        return {};
    return createIndex(node->row(), 0, node);
}

QModelIndex HistoryTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    const Node *p = NodeOf(parent);
    if (!p || column != 0 || row < 0 || row >= int(p->children.size()))
        return {};
    return createIndex(row, 0, p->children[size_t(row)].get());
}

QModelIndex HistoryTreeModel::parent(const QModelIndex &child) const
{
    const Node *n = NodeOf(child);
    if (!child.isValid() || !n || !n->parent)
        return {};
    return IndexOf(n->parent);
}

int HistoryTreeModel::rowCount(const QModelIndex &parent) const
{
    const Node *p = NodeOf(parent);
    return p ? int(p->children.size()) : 0;
}

int HistoryTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool HistoryTreeModel::hasChildren(const QModelIndex &parent) const
{
    const Node *p = NodeOf(parent);
    if (!p)
        return false;
    // An unread folder claims children without asking the database, so that it can be opened;
    // fetchMore corrects this if none are found.
    if ((p->kind == Group || p->kind == Site) && !p->loaded)
        return true;
    return !p->children.empty();
}

QVariant HistoryTreeModel::data(const QModelIndex &index, int role) const
{
    const Node *n = NodeOf(index);
    if (!index.isValid() || !n)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return n->text;
    case Qt::ToolTipRole:
        if (n->kind == Page)
            return QString(n->text + u'\n' + n->address);
        return {};
    case ImageRole:
        switch (n->kind) {
        case ClosedPagesNode:
        case Group:
            return FolderImage;
        case Site:
            return n->expanded ? OpenSiteImage : SiteImage;
        case ClosedPage:
        case Page:
            // Looked up at each request, so a changed icon needs only the signal from
            // RefreshIconsForPrefix.
            return PageImageFor(n->address);
        }
        return {};
    case OverlayRole:
        // Marks pages whose text is not in the database; every other row gets 0.
        return (n->kind == Page && !n->hasText) ? NotKeptOverlay : 0;
    case AddressRole:
        // Empty for folders, which have no address of their own.
        return n->address;
    case KindRole:
        return int(n->kind);
    default:
        return {};
    }
}
