/*
 * Holds the links in m_links and shows a choice of them through m_rows, where each row is an index
 * into that set plus a check state. Replace and ApplyFilter rebuild the rows inside a model reset,
 * while the other changes work row by row and signal each one. The user's marks go into the link
 * set and not just into the rows, which is why they outlive a rebuild.
 */
#include "linklistmodel.h"
#include "linkfilter.h"

#include <algorithm>

CLinkListModel::CLinkListModel(QObject *parent)
    : QAbstractListModel(parent)
{
}

int CLinkListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: only the invisible root has rows, so a valid parent reports none.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant CLinkListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Row &row = m_rows.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_links.Address(row.link);
    case Qt::CheckStateRole:
        return row.checked ? Qt::Checked : Qt::Unchecked;
    case OpenedRole:
        return m_links.Has(row.link, CLinkSet::Opened);
    default:
        return {};
    }
}

// Only the check state can be changed through the view. Any value other than Qt::Checked, a
// partial check included, unchecks the row.
bool CLinkListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !index.isValid() || index.row() >= m_rows.size())
        return false;
    // Views call this only for the user's clicks and keys.
    SetChecked(index.row(), value.toInt() == Qt::Checked, true);
    return true;
}

Qt::ItemFlags CLinkListModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemNeverHasChildren;
}

void CLinkListModel::SetChecked(int row, bool checked, bool byUser)
{
    Row &r = m_rows[row];
    // The flag is written before the early return below, so the user's choice is recorded even
    // when the row already looks that way.
    if (byUser)
        m_links.SetFlag(r.link, CLinkSet::Unchecked, !checked);
    if (r.checked == checked)
        return;
    r.checked = checked;
    const QModelIndex changed = index(row);
    Q_EMIT dataChanged(changed, changed, {Qt::CheckStateRole});
}

void CLinkListModel::Replace(const QStringList &links, const QString &title, const QString &sourceAddress,
                             const QStringList &exclusionPatterns)
{
    beginResetModel();
    // The set is emptied and refilled before any row is built, because rows store positions in its
    // sorted order and not in the order of the links passed in. Clearing also drops the old marks.
    m_links.Clear();
    m_links.Add(links);
    m_title = title;
    m_source = sourceAddress;
    m_rows.clear();
    for (int i = 0; i < m_links.Count(); ++i) {
        if (LinkFilter::IsExcluded(exclusionPatterns, m_links.Address(i)))
            m_links.SetFlag(i, CLinkSet::Excluded, true);
        else
            m_rows.append({i, true});
    }
    endResetModel();
}

void CLinkListModel::ApplyFilter(const QString &filterText)
{
    const QStringList terms = LinkFilter::Terms(filterText);
    const QString base = LinkFilter::BaseAddress(m_source);
    // Any number of rows may come or go, so the views are told to start afresh. The link set
    // itself is only read here, which keeps its positions valid for the new rows.
    beginResetModel();
    m_rows.clear();
    for (int i = 0; i < m_links.Count(); ++i) {
        // No filter brings back what the exclusion filter kept out.
        if (m_links.Has(i, CLinkSet::Deleted) || m_links.Has(i, CLinkSet::Excluded))
            continue;
        if (LinkFilter::Passes(terms, base, m_links.Address(i)))
            m_rows.append({i, !m_links.Has(i, CLinkSet::Unchecked)});
    }
    endResetModel();
}

QString CLinkListModel::AddressAt(int row) const
{
    return m_links.Address(m_rows.at(row).link);
}

QStringList CLinkListModel::ShownAddresses() const
{
    QStringList shown;
    shown.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        if (!m_links.Address(row.link).isEmpty())
            shown.append(m_links.Address(row.link));
    }
    return shown;
}

bool CLinkListModel::HasCheckedRows() const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [](const Row &row) { return row.checked; });
}

QStringList CLinkListModel::TakeCheckedForOpening()
{
    QStringList addresses;
    for (int row = 0; row < m_rows.size(); ++row) {
        if (!m_rows.at(row).checked)
            continue;
        // OpenRow unchecks the row but leaves it in place, so the row numbers of this loop stay
        // right.
        addresses.append(OpenRow(row));
    }
    return addresses;
}

QString CLinkListModel::OpenRow(int row)
{
    const int link = m_rows.at(row).link;
    m_links.SetFlag(link, CLinkSet::Opened, true);
    SetChecked(row, false, true);
    const QModelIndex changed = index(row);
    // SetChecked announces only the check state, and nothing at all when the row was already
    // unchecked. The opened mark therefore needs its own signal to get the row redrawn.
    Q_EMIT dataChanged(changed, changed, {OpenedRole});
    return m_links.Address(link);
}

void CLinkListModel::ToggleChecks(const QList<int> &rows)
{
    // Decided once before the loop, since SetChecked alters the states being tested. With one row
    // checked and one not, the first call checks both and a second call unchecks both.
    const bool allChecked = std::all_of(rows.cbegin(), rows.cend(), [this](int row) { return m_rows.at(row).checked; });
    for (int row : rows)
        SetChecked(row, !allChecked, true);
}

void CLinkListModel::DeleteRows(QList<int> rows)
{
    // Rows are removed from the bottom up so that the numbers still to come stay valid: taking row
    // 1 out first would turn row 3 into row 2. Sorting also puts repeated numbers side by side, as
    // std::unique needs.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : std::as_const(rows)) {
        if (row < 0 || row >= m_rows.size())
            continue;
        // The mark has to be set while the row still exists, as the row is what leads to the link.
        m_links.SetFlag(m_rows.at(row).link, CLinkSet::Deleted, true);
        beginRemoveRows(QModelIndex(), row, row);
        m_rows.removeAt(row);
        endRemoveRows();
    }
}
