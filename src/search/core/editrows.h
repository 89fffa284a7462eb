#pragma once

// The row operations the list editors share: insert after the selected row
// (at the end when none is selected), remove, and move one place up or down.

#include <QList>
#include <QString>

namespace EditRows {

// Inserts value after row selected (the end when selected is outside the
// list) and answers the new row's index.
template <typename T>
int InsertAfter(QList<T> &rows, int selected, const T &value)
{
    const int at = selected >= 0 && selected < rows.size() ? selected + 1 : int(rows.size());
    rows.insert(at, value);
    return at;
}

template <typename T>
bool Remove(QList<T> &rows, int index)
{
    if (index < 0 || index >= rows.size())
        return false;
    rows.removeAt(index);
    return true;
}

// True when the row at index can move by delta (-1 up, +1 down).
template <typename T>
bool CanMove(const QList<T> &rows, int index, int delta)
{
    const qsizetype to = qsizetype(index) + delta;
    return (delta == -1 || delta == 1) && index >= 0 && index < rows.size() && to >= 0 && to < rows.size();
}

template <typename T>
bool Move(QList<T> &rows, int index, int delta)
{
    if (!CanMove(rows, index, delta))
        return false;
    rows.move(index, index + delta);
    return true;
}

// The text a field of a stored line takes: tabs and line breaks (which
// would split the line) become blanks, and the text is cut at maxLength.
inline QString LineField(const QString &text, int maxLength)
{
    QString field = text.left(maxLength);
    for (QChar &c : field) {
        if (c == u'\t' || c == u'\r' || c == u'\n')
            c = u' ';
    }
    return field;
}

} // namespace EditRows
