/*
 * Paints the rows of the page list and tells the view how high they are. Both paint and sizeHint
 * start from initStyleOption, so measuring and drawing use the same font, icon and features. Two
 * results are kept between calls: laid-out titles in m_titles, and the size of a row in m_rowSize.
 * They are mutable because Qt calls paint and sizeHint as const methods. A new font empties the
 * titles, and a new RowShape has the size measured again.
 */
#include "pagelistdelegate.h"

#include "comimagelist.h"
#include "windowlistmodel.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace {
// Titles seen at other widths or replaced since are dropped in one go.
constexpr qsizetype kMaxKeptTitles = 512;
} // namespace

// The list's icon hit test uses this value too, so the area that reacts to a click stays in step
// with where paint puts the icon.
int CPageListDelegate::Margin(const QStyle *style, const QWidget *widget)
{
    return style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
}

QIcon CPageListDelegate::RowIcon(const QModelIndex &index) const
{
    // A null icon is a normal result: paint then leaves the icon's place empty.
    if (!m_images || !index.isValid())
        return QIcon();
    return m_images->Icon(index.data(CWindowListModel::IconRole).toInt(),
                          index.data(CWindowListModel::StateRole).toInt());
}

void CPageListDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    // Has to run first: it fills the option from the model and may set an icon, which the line at
    // the end replaces.
    QStyledItemDelegate::initStyleOption(option, index);
    // Every row keeps the icon's place, with an icon or without.
    option->features |= QStyleOptionViewItem::HasDecoration;
    option->icon = RowIcon(index);
}

void CPageListDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();

    painter->save();
    // The clip keeps the drawing inside the row; restore() at the end takes it away again, so
    // there must be no return in between.
    painter->setClipRect(opt.rect);
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, widget);

    const int margin = Margin(style, widget);
    const QSize iconSize = opt.decorationSize;
    // Centred in height: a 16 pixel icon in a 22 pixel row gets (22 - 16) / 2 = 3 pixels above it.
    const QRect iconRect(opt.rect.left() + margin, opt.rect.top() + (opt.rect.height() - iconSize.height()) / 2,
                         iconSize.width(), iconSize.height());
    if (!opt.icon.isNull()) {
        const QIcon::Mode mode = !(opt.state & QStyle::State_Enabled) ? QIcon::Disabled
                                 : (opt.state & QStyle::State_Selected) ? QIcon::Selected
                                                                        : QIcon::Normal;
        opt.icon.paint(painter, iconRect, Qt::AlignCenter, mode, QIcon::Off);
    }

    // The text has the margin on both sides of its own, as in the style's layout.
    const QRect textRect = opt.rect.adjusted(iconRect.right() + 1 + 2 * margin - opt.rect.left(), 0, -margin, 0);
    // For a row starting at 0 with a margin of 3 and a 16 pixel icon, the icon covers 3 to 18 and
    // the title starts at 18 + 1 + 6 = 25. A row too narrow for that leaves no width and draws no
    // title.
    if (!opt.text.isEmpty() && textRect.width() > 0) {
        const QPalette::ColorGroup group = !(opt.state & QStyle::State_Enabled) ? QPalette::Disabled
                                           : (opt.state & QStyle::State_Active)  ? QPalette::Normal
                                                                                 : QPalette::Inactive;
        painter->setPen(opt.palette.color(group, (opt.state & QStyle::State_Selected) ? QPalette::HighlightedText
                                                                                       : QPalette::Text));
        painter->setFont(opt.font);
        // The reference points into m_titles and holds only until the next ShownTitle call, which
        // may clear or grow the map.
        const QStaticText &shown = ShownTitle(opt.text, opt.font, opt.textElideMode, textRect.width());
        const int top = textRect.top() + (textRect.height() - QFontMetrics(opt.font).height()) / 2;
        painter->drawStaticText(QPoint(textRect.left(), top), shown);
    }

    if (opt.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        // Copies just the part that both option types share, such as state and palette.
        focus.QStyleOption::operator=(opt);
        focus.rect = opt.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor = opt.palette.color(QPalette::Normal, (opt.state & QStyle::State_Selected)
                                                                         ? QPalette::Highlight
                                                                         : QPalette::Window);
        style->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, widget);
    }
    painter->restore();
}

QSize CPageListDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QWidget *widget = opt.widget;
    const QStyle *style = widget ? widget->style() : QApplication::style();
    // The title is not part of the shape, so rows that differ only in their titles share one
    // measured size.
    const RowShape shape{opt.font, opt.decorationSize, style, opt.features};
    if (shape == m_rowShape)
        return m_rowSize; // a shape without a style is never asked for
    // The style's size for a one-line text: Latin and Japanese letters, so
    // that a page title in either gives the row no other height.
    opt.text = QStringLiteral("Ag表示");
    m_rowShape = shape;
    m_rowSize = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), widget);
    return m_rowSize;
}

// The key holds title, width and elide mode but not the font, so a changed font has to empty the
// map. The size is tested before inserting, which keeps the map at 512 entries or fewer.
const QStaticText &CPageListDelegate::ShownTitle(const QString &title, const QFont &font, Qt::TextElideMode mode,
                                                   int width) const
{
    if (font != m_font || m_titles.size() >= kMaxKeptTitles) {
        m_titles.clear();
        m_font = font;
    }
    const Key key{title, width, mode};
    auto found = m_titles.find(key);
    if (found != m_titles.end())
        return *found;
    const auto laidOut = [&font](const QString &text) {
        QStaticText shown(text);
        // Left to itself, QStaticText would guess the format and could read a title containing
        // tags as rich text.
        shown.setTextFormat(Qt::PlainText);
        // Lays the text out in the row's font now, so that size() below measures that font.
        shown.prepare(QTransform(), font);
        return shown;
    };
    // Most titles fit: laid out once, and cut only when they do not.
    QStaticText shown = laidOut(title);
    // With a width of 120, a title 100 wide is kept as laid out, and one 300 wide is elided and
    // laid out a second time.
    if (shown.size().width() > width)
        shown = laidOut(QFontMetrics(font).elidedText(title, mode, width));
    return *m_titles.insert(key, shown);
}
