/*
 * Keeps the tabs and the active index in step while windows are added, removed, renamed and moved.
 * Operations find a tab by a linear search for its window, except Move, which takes indexes, and
 * they report -1 or false when there is nothing to do.
 */
#include "tablist.h"

QObject *CTabList::WindowAt(int index) const
{
    return index >= 0 && index < Count() ? m_tabs.at(index).window.data() : nullptr;
}

int CTabList::IndexOf(const QObject *window) const
{
    // A tab whose window was destroyed holds a null pointer, so a null argument would otherwise
    // match it.
    if (!window)
        return -1;
    for (int i = 0; i < Count(); ++i) {
        if (m_tabs.at(i).window == window)
            return i;
    }
    return -1;
}

int CTabList::Insert(QObject *window, const QString &title, InsertPosition position)
{
    const bool wasEmpty = m_tabs.isEmpty();
    // Computed from the count and active index before the insertion. Inserting at 1 while tab 2 is
    // active then shifts the active index to 3.
    const int index = InsertionIndex(position, Count(), m_active);
    TabItem item;
    item.text = title;
    item.window = window;
    m_tabs.insert(index, std::move(item));
    if (wasEmpty)
        m_active = 0;
    else if (m_active >= index)
        ++m_active; // the active window keeps its tab
    return index;
}

int CTabList::Remove(const QObject *window)
{
    const int index = IndexOf(window);
    if (index < 0)
        return -1;
    m_tabs.removeAt(index);
    if (index < m_active)
        --m_active;
    // The active index stays on the removed tab's place until the window
    // manager selects the next window; it must never point past the end.
    if (m_active >= Count())
        m_active = -1;
    return index;
}

int CTabList::SetTitle(const QObject *window, const QString &title)
{
    const int index = IndexOf(window);
    if (index < 0 || m_tabs.at(index).text == title)
        return -1;
    m_tabs[index].text = title;
    return index;
}

int CTabList::OverlayFor(bool pageLocked, int reloadInterval)
{
    // The two states are independent bits: a locked page with an interval of 30 gives 1 + 2 = 3.
    return (pageLocked ? 1 : 0) + (reloadInterval != 0 ? 2 : 0);
}

int CTabList::Update(const QObject *window, int icon, bool pageLocked, int reloadInterval)
{
    const int index = IndexOf(window);
    if (index < 0)
        return -1;
    const int overlay = OverlayFor(pageLocked, reloadInterval);
    const TabItem &item = m_tabs.at(index);
    if (item.icon == icon && item.overlay == overlay)
        return -1;
    m_tabs[index].icon = icon;
    m_tabs[index].overlay = overlay;
    return index;
}

bool CTabList::Select(const QObject *window, int *previousActive)
{
    const int index = IndexOf(window);
    if (index < 0)
        return false;
    // Written only on success; a caller that gets false finds its variable unchanged.
    if (previousActive)
        *previousActive = m_active;
    m_active = index;
    return true;
}

int CTabList::Move(int from, int after)
{
    if (from < 0 || from >= Count() || after < -1 || after >= Count())
        return -1;
    // The result serves both as the target of the move and as the new active index.
    const int to = MovedIndex(from, after);
    m_tabs.move(from, to);
    m_active = to;
    return to;
}
