#pragma once

// The mouse gesture page's working copy of the registered gestures as a
// two-column list: the gesture as arrows ("ジェスチャー") and its command's
// name ("コマンド"). One row per entry that parses, in entry order; each row
// keeps its action index. Window-free: a view shows it, the page edits it.

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QStringList>

class CGestureListModel final : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Column { GestureColumn = 0, CommandColumn = 1, ColumnCount = 2 };

    explicit CGestureListModel(QObject *parent = nullptr);

    // Rows of the entries that parse; the others are left out (and so are
    // dropped when the rows are turned back into entries).
    void SetEntries(const QStringList &entries);
    // Each row as an entry (letters, a tab, the action index); rows that do
    // not make an entry (no capital letters in the gesture) are dropped.
    QStringList Entries() const;

    // The row showing these arrows, -1 when none.
    int FindArrows(const QString &arrows) const;
    QString ArrowsAt(int row) const;
    int ActionIndexAt(int row) const; // -1 outside the rows
    // A new row at the end; false for empty arrows or an index outside 0-17.
    bool Append(const QString &arrows, int actionIndex);
    bool SetActionIndex(int row, int actionIndex);
    bool Remove(int row);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    struct Row
    {
        QString arrows;
        int actionIndex = 0;
    };

    QList<Row> m_rows;
};
