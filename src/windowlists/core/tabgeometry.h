#pragma once

// Where the tabs of the tab bar lie: every tab has the same width and the tabs
// wrap into rows of 24 pixels (more when the font needs it), left to right,
// top to bottom. Everything here is
// arithmetic on the grid, so a hit test or the rectangle of one tab costs the
// same with 2 tabs as with 200.

#include <QPoint>
#include <QRect>

class CTabGeometry final
{
public:
    static constexpr int MinRowHeight = 24;
    static constexpr int DefaultTabWidth = 150;
    static constexpr int MinTabWidth = 50;
    static constexpr int MaxTabWidth = 500;
    static constexpr int IconSize = 16;

    // A width outside 50-500 counts as the default, as when it is read from
    // the settings; this also keeps the column division away from zero.
    static int NormalizedTabWidth(int width);

    explicit CTabGeometry(int tabWidth = DefaultTabWidth);

    int TabWidth() const { return m_tabWidth; }
    void SetTabWidth(int width); // normalized, columns follow
    int ClientWidth() const { return m_clientWidth; }
    void SetClientWidth(int width); // columns follow
    int Columns() const { return m_columns; }
    int RowHeight() const { return m_rowHeight; }
    // Rows grow with a font taller than the one they were made for: never
    // lower than 24 pixels.
    void SetRowHeight(int height) { m_rowHeight = height < MinRowHeight ? MinRowHeight : height; }

    bool AlwaysShow() const { return m_alwaysShow; }
    void SetAlwaysShow(bool on) { m_alwaysShow = on; }

    // ceiling(count / columns); without tabs 1 when always-show is on, else 0.
    int Rows(int count) const;
    int BandHeight(int count) const { return Rows(count) * m_rowHeight; }

    // The tab's rectangle, right = left + width - 1 and bottom = top + row
    // height - 1.
    QRect TabRect(int index) const;
    // The icon box: 3 pixels in, 16 square, 4 down for the active tab and 6
    // for the others.
    QRect IconRect(int index, bool active) const;

    // The tab under a client point, or -1; onIcon (when given) says whether
    // the point lies in that tab's icon box.
    int HitTest(QPoint point, int count, int active = -1, bool *onIcon = nullptr) const;

    // The first and last index of the tabs that meet a rectangle (in index
    // order, so every tab between them is in a touched row); false when none.
    bool TabsIn(const QRect &area, int count, int *first, int *last) const;
    // The area of the tabs from index to the end of the list: what moves when
    // a tab is inserted or removed there.
    QRect TailRect(int index, int count) const;

private:
    void UpdateColumns();

    int m_tabWidth;
    int m_clientWidth = 0;
    int m_columns = 1;
    int m_rowHeight = MinRowHeight;
    bool m_alwaysShow = false;
};
