#pragma once

// Draws a page list row of the window list model: the item view's panel,
// the site icon (with its overlay, from the shared image list) at the start
// of the row and the title cut to the row's width. Rows are drawn again at
// every step of every page's loading; the cut titles are laid out once and
// kept, where the style's own item drawing shapes each title several times
// per paint.

#include <QFont>
#include <QHash>
#include <QStaticText>
#include <QStyledItemDelegate>

class CComImageList;

class CPageListDelegate final : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Not owned; null draws no icons.
    void SetImageList(const CComImageList *images) { m_images = images; }
    // The icon of a row: its site icon with the overlay of its state.
    QIcon RowIcon(const QModelIndex &index) const;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // One line of the row's font next to its icon, whatever the title: the
    // list lays its rows out at the height of its first row, and asks for it
    // at every change of the list.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    // The horizontal margin before and after the icon, as the style spaces items.
    static int Margin(const QStyle *style, const QWidget *widget);

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    const QStaticText &ShownTitle(const QString &title, const QFont &font, Qt::TextElideMode mode, int width) const;

    struct Key
    {
        QString title;
        int width;
        Qt::TextElideMode mode;
        bool operator==(const Key &other) const = default;
    };
    friend size_t qHash(const Key &key, size_t seed = 0) noexcept { return qHashMulti(seed, key.title, key.width, int(key.mode)); }

    const CComImageList *m_images = nullptr;
    mutable QHash<Key, QStaticText> m_titles;
    mutable QFont m_font;

    struct RowShape
    {
        QFont font;
        QSize iconSize;
        const QStyle *style = nullptr;
        QStyleOptionViewItem::ViewItemFeatures features;
        bool operator==(const RowShape &other) const = default;
    };
    mutable RowShape m_rowShape;
    mutable QSize m_rowSize;
};
