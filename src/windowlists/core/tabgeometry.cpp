/*
 * Maps between tab indices and pixels on a grid filled row by row: index = row * columns + column.
 * The column count is cached and recomputed whenever the tab or client width changes; the other
 * methods derive their results from it. The number of tabs is not stored, so callers pass it in
 * where the end of the list matters.
 */
#include "tabgeometry.h"

#include <algorithm>

int CTabGeometry::NormalizedTabWidth(int width)
{
    return width < MinTabWidth || width > MaxTabWidth ? DefaultTabWidth : width;
}

CTabGeometry::CTabGeometry(int tabWidth)
    : m_tabWidth(NormalizedTabWidth(tabWidth))
{
}

void CTabGeometry::SetTabWidth(int width)
{
    m_tabWidth = NormalizedTabWidth(width);
    UpdateColumns();
}

void CTabGeometry::SetClientWidth(int width)
{
    m_clientWidth = std::max(0, width);
    UpdateColumns();
}

void CTabGeometry::UpdateColumns()
{
    // Whole tabs only: 500 pixels at width 150 give 3 columns and an unused strip of 50. At least
    // one column remains, since the other methods divide by this.
    m_columns = std::max(1, m_clientWidth / m_tabWidth);
}

int CTabGeometry::Rows(int count) const
{
    if (count <= 0)
        return m_alwaysShow ? 1 : 0;
    // Rounds up: 7 tabs in 3 columns give (7 + 2) / 3 = 3 rows.
    return (count + m_columns - 1) / m_columns;
}

QRect CTabGeometry::TabRect(int index) const
{
    if (index < 0)
        return {};
    const int left = (index % m_columns) * m_tabWidth;
    const int top = (index / m_columns) * m_rowHeight;
    return QRect(left, top, m_tabWidth, m_rowHeight);
}

QRect CTabGeometry::IconRect(int index, bool active) const
{
    const QRect tab = TabRect(index);
    if (tab.isNull())
        return {};
    return QRect(tab.left() + 3, tab.top() + (active ? 4 : 6), IconSize, IconSize);
}

int CTabGeometry::HitTest(QPoint point, int count, int active, bool *onIcon) const
{
    if (onIcon)
        *onIcon = false;
    // Division truncates toward zero, so x = -5 would otherwise land in column 0.
    if (point.x() < 0 || point.y() < 0)
        return -1;
    const int column = point.x() / m_tabWidth;
    // Without this, a point in the strip right of the last column would hit the first tab of the
    // next row.
    if (column >= m_columns)
        return -1;
    const int index = column + (point.y() / m_rowHeight) * m_columns;
    if (index >= count)
        return -1;
    if (onIcon)
        *onIcon = IconRect(index, index == active).contains(point);
    return index;
}

bool CTabGeometry::TabsIn(const QRect &area, int count, int *first, int *last) const
{
    if (count <= 0 || area.isEmpty() || area.right() < 0 || area.bottom() < 0)
        return false;
    const int usedWidth = m_columns * m_tabWidth;
    const int left = std::max(0, area.left());
    const int top = std::max(0, area.top());
    if (left >= usedWidth)
        return false;
    const int firstColumn = left / m_tabWidth;
    const int lastColumn = std::min(m_columns - 1, area.right() / m_tabWidth);
    const int firstRow = top / m_rowHeight;
    const int lastRow = area.bottom() / m_rowHeight;
    const int from = firstRow * m_columns + firstColumn;
    // With 3 columns and 5 tabs, an area over columns 1-2 of rows 0-1 gives 1 to min(4, 5) = 4;
    // tab 3 is included though it lies left of the area.
    const int to = std::min(count - 1, lastRow * m_columns + lastColumn);
    if (from > to)
        return false;
    *first = from;
    *last = to;
    return true;
}

QRect CTabGeometry::TailRect(int index, int count) const
{
    index = std::max(0, index);
    const int end = std::max(count, index + 1); // covers a tab that just left
    const QRect start = TabRect(index);
    const int lastRow = (end - 1) / m_columns;
    const int rowWidth = m_columns * m_tabWidth;
    // Across several rows the result is one bounding rectangle, so it also takes in the tabs left
    // of index in its own row.
    if (lastRow == index / m_columns)
        return QRect(start.topLeft(), TabRect(end - 1).bottomRight());
    // From the tab to the end of its row, and every row below it.
    return QRect(start.left(), start.top(), rowWidth - start.left(), m_rowHeight)
        .united(QRect(0, start.top() + m_rowHeight, rowWidth, (lastRow - index / m_columns) * m_rowHeight));
}
