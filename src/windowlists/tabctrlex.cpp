/*
 * Draws the windows of the model as rows of tabs and turns mouse input into signals on the model's
 * requests object. Positions come from m_geometry, which is told the client width, tab width and
 * row height; after a change of these or of the tab count, UpdateBandHeight resizes the widget and
 * reports it. Model signals lead to repaints of just the tabs concerned. The hot, dragged and
 * right-clicked tabs are held as row numbers, with -1 for none, and must be kept right as rows
 * come and go. Titles are drawn once into images kept per window.
 */
#include "tabctrlex.h"

#include "stringtable.h"
#include "tabcontextmenu.h"
#include "tabimagesource.h"

#include <QApplication>
#include <QHelpEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTextLayout>

#include <cmath>
#include <QTextDocument>
#include <QToolTip>

#include <algorithm>

namespace {

const QColor FlatFrameColor(145, 167, 180);
const QColor FlatHotLightColor(43, 144, 255);
const QColor FlatHotDarkColor(0, 88, 238);

// A title that Qt would take for rich text is escaped, so the tooltip shows
// the title as it is.
QString ToolTipText(const QString &title)
{
    if (!Qt::mightBeRichText(title))
        return title;
    return QStringLiteral("<p style='white-space:pre'>") + title.toHtmlEscaped() + QStringLiteral("</p>");
}

// The height of one line of text as it is laid out: taller than the font's
// own height when a character comes from a fallback font, as the Japanese
// ones of a Latin desktop font do.
int LineHeight(const QFont &font, const QString &text)
{
    // An empty text is measured as one letter, so it still gives the height of a line.
    QTextLayout layout(text.isEmpty() ? QStringLiteral("A") : text, font);
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    // Rounded up so the last partly covered pixel row is not cut: a font height of 16 and a line
    // of 17.2 give 18.
    return std::max(QFontMetrics(font).height(), int(std::ceil(line.height())));
}

// Latin letters with descenders and the Japanese of the program's own texts.
const QString LineSample = QStringLiteral("Agjpqy\u30DA\u30FC\u30B8\u8868\u793A");

} // namespace

CTabCtrlEx::CTabCtrlEx(QWidget *parent, int tabWidth)
    : QWidget(parent)
    , m_geometry(tabWidth)
{
    setObjectName(QStringLiteral("BW_TabCtrlEx32"));
    // Every pixel is painted by paintEvent, no background fill first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    setCursor(Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFont(QApplication::font("QMenu"));
    UpdateFonts();
    m_geometry.SetClientWidth(width());
    setFixedHeight(0);
}

CTabCtrlEx::~CTabCtrlEx() = default;

void CTabCtrlEx::UpdateFonts()
{
    // Active and hovered tabs are bold and the others are not, so the row must be high enough for
    // the taller of the two fonts. This has to run again after a font change.
    m_boldFont = font();
    m_boldFont.setWeight(QFont::Bold);
    // The label starts TextTop pixels down an inactive tab; a font with tall
    // ascent and descent (the CJK fonts of Linux desktops) needs more than
    // the 24 pixels rows have for the fonts of Windows.
    const int textHeight = std::max(LineHeight(font(), LineSample), LineHeight(m_boldFont, LineSample));
    m_geometry.SetRowHeight(InactiveTextTop + textHeight + 1);
}

void CTabCtrlEx::SetModel(const CWindowListModel *model)
{
    // Setting the same model again keeps the hot tab, a running drag and the drawn titles.
    if (m_model == model)
        return;
    if (m_model)
        disconnect(m_model, nullptr, this, nullptr);
    m_model = model;
    if (model) {
        connect(model, &QAbstractItemModel::rowsInserted, this,
                [this](const QModelIndex &, int first, int last) { OnRowsInserted(first, last); });
        // Removal needs both signals: before it, the rows can still be asked for their windows;
        // after it, the model has the new count for the layout.
        connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
                [this](const QModelIndex &, int first, int last) { OnRowsAboutToBeRemoved(first, last); });
        connect(model, &QAbstractItemModel::rowsRemoved, this,
                [this](const QModelIndex &, int first, int last) { OnRowsRemoved(first, last); });
        connect(model, &QAbstractItemModel::rowsMoved, this,
                [this](const QModelIndex &, int from, int, const QModelIndex &, int destination) {
                    OnRowsMoved(from, destination);
                });
        connect(model, &QAbstractItemModel::dataChanged, this, &CTabCtrlEx::OnDataChanged);
        connect(model, &CWindowListModel::activeChanged, this, &CTabCtrlEx::OnActiveChanged);
        connect(model, &QAbstractItemModel::modelReset, this, &CTabCtrlEx::OnModelReset);
        connect(model, &QObject::destroyed, this, [this] {
            // Cleared first, so that nothing run from OnModelReset goes through the pointer to the
            // destroyed model.
            m_model = nullptr;
            OnModelReset();
        });
    }
    // Runs for a null model too, which takes away the old tabs.
    OnModelReset();
}

void CTabCtrlEx::OnModelReset()
{
    // Row numbers held from before a reset may name other windows now, so they are dropped along
    // with the drawn titles.
    m_textCache.clear();
    m_hot = -1;
    m_dragged = -1;
    m_rightClicked = -1;
    UpdateBandHeight();
    update();
}

void CTabCtrlEx::OnRowsInserted(int first, int last)
{
    const int added = last - first + 1;
    // Rows at or after the insertion move up: with rows 1 to 2 inserted, a dragged tab 3 becomes
    // 5. The value -1 is below any first row and stays as it is.
    if (m_dragged >= first)
        m_dragged += added;
    if (m_rightClicked >= first)
        m_rightClicked += added;
    UpdateBandHeight();
    RepaintFrom(first, Count());
}

void CTabCtrlEx::OnRowsAboutToBeRemoved(int first, int last)
{
    // The cache is keyed by window, and WindowAt can still find the key because the rows are not
    // gone yet.
    for (int row = first; row <= last; ++row)
        m_textCache.remove(m_model->WindowAt(row));
}

void CTabCtrlEx::OnRowsRemoved(int first, int last)
{
    const int removed = last - first + 1;
    // Indices that name a tab follow it; one that named a removed tab is
    // cleared, so a drag never carries on with another window.
    auto follow = [first, last, removed](int &held) {
        if (held >= first && held <= last)
            held = -1;
        else if (held > last)
            held -= removed;
    };
    follow(m_dragged);
    follow(m_rightClicked);
    // The hot tab is the one at the mouse's place, which does not shift with the rows, so it is
    // only checked against the new count.
    if (m_hot >= Count())
        m_hot = -1;
    UpdateBandHeight();
    // The old count is passed because the places of the vanished tabs need painting too: when the
    // last of 5 tabs goes, place 4 must be filled with the background.
    RepaintFrom(first, Count() + removed);
}

void CTabCtrlEx::OnRowsMoved(int from, int destination)
{
    // The destination counts the rows before the move.
    const int to = destination > from ? destination - 1 : destination;
    // Only the tabs between the two places shift. Moving row 1 to destination 4 puts it at 3, and
    // tabs 1 to 3 are painted again; the end, 4, is exclusive.
    update(m_geometry.TailRect(std::min(from, to), std::max(from, to) + 1));
}

void CTabCtrlEx::OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight)
{
    // The drawn title needs no clearing here, since TabText compares it with the current one.
    for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
        RepaintTab(row);
}

void CTabCtrlEx::OnActiveChanged(int previous, int current)
{
    // Either number may be -1, which RepaintTab ignores.
    RepaintTab(previous);
    RepaintTab(current);
}

void CTabCtrlEx::SetTabWidth(int width)
{
    m_geometry.SetTabWidth(width);
    UpdateBandHeight();
    update();
}

void CTabCtrlEx::SetAlwaysShow(bool on)
{
    m_geometry.SetAlwaysShow(on);
    UpdateBandHeight();
}

void CTabCtrlEx::SetFlatLook(bool flat)
{
    if (m_flatLook == flat)
        return;
    m_flatLook = flat;
    update();
}

void CTabCtrlEx::SetImageSource(const CTabImageSource *images)
{
    m_images = images;
    update();
}

void CTabCtrlEx::SetCommandStateProvider(CommandStateProvider provider)
{
    m_commandState = std::move(provider);
}

int CTabCtrlEx::HitTest(QPoint point, bool *onIcon) const
{
    return m_geometry.HitTest(point, Count(), ActiveIndex(), onIcon);
}

QSize CTabCtrlEx::sizeHint() const
{
    return QSize(m_geometry.TabWidth(), m_bandHeight);
}

QSize CTabCtrlEx::minimumSizeHint() const
{
    return QSize(1, m_bandHeight);
}

void CTabCtrlEx::UpdateBandHeight()
{
    const int height = BandHeight();
    if (height == m_bandHeight)
        return;
    // Stored before the resize: setFixedHeight can bring a resizeEvent, which calls this method
    // again, and that call must find nothing left to change. The signal comes last, when the new
    // height is already set.
    m_bandHeight = height;
    setFixedHeight(height);
    Q_EMIT bandHeightChanged(height);
}

void CTabCtrlEx::RepaintTab(int index)
{
    if (index >= 0 && index < Count())
        update(m_geometry.TabRect(index));
}

void CTabCtrlEx::RepaintFrom(int index, int previousCount)
{
    // The larger count covers both the tabs that are there now and the places of those that were.
    update(m_geometry.TailRect(index, std::max(previousCount, Count())));
}

void CTabCtrlEx::SetHot(int index)
{
    if (index == m_hot)
        return;
    const int old = m_hot;
    // Set before the repaints are asked for, so the old tab is drawn plain and the new one hot.
    m_hot = index;
    // The active tab looks the same hot or not.
    if (old != ActiveIndex())
        RepaintTab(old);
    if (index != ActiveIndex())
        RepaintTab(index);
}

// --- painting ---------------------------------------------------------------

void CTabCtrlEx::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    const QColor face = palette().color(QPalette::Button);
    // Each tab paints all of its own pixels; the face colour goes only where
    // no tab stands, so no pixel is filled twice.
    const int count = Count();
    const int columns = m_geometry.Columns();
    // With 7 tabs in 3 columns there are 2 full rows and 1 tab in the third. The block of 3 by 2
    // tabs and the strip of 1 tab are taken out of the area, and what remains gets the face
    // colour. The division needs at least one column.
    const int fullRows = count / columns;
    QRegion background(area);
    background -= QRect(0, 0, columns * m_geometry.TabWidth(), fullRows * m_geometry.RowHeight());
    background -= QRect(0, fullRows * m_geometry.RowHeight(), (count % columns) * m_geometry.TabWidth(),
                        m_geometry.RowHeight());
    for (const QRect &part : background)
        painter.fillRect(part, face);
    int first = 0;
    int last = -1;
    if (!m_geometry.TabsIn(area, count, &first, &last))
        return;
    const int active = ActiveIndex();
    for (int i = first; i <= last; ++i) {
        // The numbers from first to last can include tabs beside a narrow area, so each is tested
        // before it is painted.
        if (i != active && m_geometry.TabRect(i).intersects(area))
            PaintTab(painter, i, false, i == m_hot);
    }
    // The active tab comes last, over its neighbours.
    if (active >= first && active <= last && m_geometry.TabRect(active).intersects(area))
        PaintTab(painter, active, true, active == m_hot);
}

void CTabCtrlEx::PaintTab(QPainter &painter, int index, bool active, bool hot) const
{
    const QRect tab = m_geometry.TabRect(index);
    // The raised look takes no hot flag: there a hovered tab shows only by its bold title.
    if (m_flatLook)
        PaintFlatFrame(painter, tab, active, hot);
    else
        PaintRaisedFrame(painter, tab, active);

    const WindowListItem &item = m_model->At(index);
    int x = tab.left() + 3;
    const int y = tab.top() + (active ? ActiveTextTop : InactiveTextTop);
    if (m_images && item.icon >= 0) {
        m_images->DrawImage(painter, QPoint(x, y - 1), item.icon, item.state);
        x += 19;
    }
    // For a tab from 0 to 99, the icon stands at 3, the title starts at 3 + 19 = 22 and ends
    // before 96, which leaves 74 pixels. Without an icon it starts at 3 and has 93.
    const int right = tab.right() - 3; // exclusive
    if (right <= x)
        return;
    const bool bold = active || hot;
    painter.drawImage(QPoint(x, y), TabText(item, bold, right - x));
}

// Returns the title as an image, drawn again only when the title, width or weight differs from the
// last time. One image is kept per window, so hovering a tab, which turns it bold, replaces the
// plain one. Font and colours are not compared; changeEvent empties the cache for those. The
// reference is for immediate use.
const QImage &CTabCtrlEx::TabText(const WindowListItem &item, bool bold, int width) const
{
    // Shared by the items without a window, so the next such item overwrites it.
    static TabTextCache uncached; // windows without a key are drawn each time
    TabTextCache &cache = item.window ? m_textCache[item.window.data()] : uncached;
    if (item.window && cache.width == width && cache.bold == bold && cache.source == item.title)
        return cache.text;
    cache.source = item.title;
    cache.width = width;
    cache.bold = bold;
    // One line, like a title bar: line breaks show as spaces, no mnemonics.
    QString line = item.title;
    // Replaced one for one before eliding, so the line is measured with the spaces that will be
    // drawn.
    for (QChar &c : line) {
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    }
    const QFont &font = bold ? m_boldFont : this->font();
    const QFontMetrics metrics(font);
    const QString elided = metrics.elidedText(line, Qt::ElideRight, width);
    const qreal ratio = devicePixelRatioF();
    // Two pixels are added for glyphs that reach past their advance, without going over the room
    // there is: at a width of 74, an advance of 40 gives 42, and one of 73 gives 74.
    const QSize size(std::min(width, metrics.horizontalAdvance(elided) + 2), LineHeight(font, elided));
    // The image is made in device pixels and then given the ratio, so drawing goes on in widget
    // units. At a ratio of 1.5, a size of 42 by 18 becomes 63 by 27 pixels.
    cache.text = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    cache.text.setDevicePixelRatio(ratio);
    cache.text.fill(Qt::transparent);
    // A QPainter cannot begin on an image without pixels.
    if (!size.isEmpty()) {
        QPainter textPainter(&cache.text);
        textPainter.setFont(font);
        textPainter.setPen(palette().color(QPalette::ButtonText));
        textPainter.drawText(QRect(QPoint(0, 0), size), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                             elided);
    }
    return cache.text;
}

void CTabCtrlEx::PaintFlatFrame(QPainter &painter, const QRect &tab, bool active, bool hot) const
{
    // The active tab begins 1 pixel below the top of its cell and the others 3, so it stands 2
    // pixels higher.
    const int a = active ? 1 : 3;
    const int left = tab.left();
    const int right = tab.right();
    const int top = tab.top() + a;
    const int bottom = tab.bottom();
    const QPalette &pal = palette();
    // The widget has no background fill, so the strip above the frame and the cut corners are
    // painted here. For an inactive tab this covers rows 0 to 4, and the side lines start at row
    // 5, directly below.
    painter.fillRect(QRect(left, tab.top(), tab.width(), a + 2), pal.color(QPalette::Button));
    painter.fillRect(QRect(QPoint(left + 1, top + 1), QPoint(right - 1, bottom)),
                     pal.color(active ? QPalette::Light : QPalette::Midlight));
    painter.setPen(FlatFrameColor);
    painter.drawLine(left, bottom, left, top + 2);
    painter.drawLine(right, top + 2, right, bottom);
    if (active || hot) {
        // The highlight strip takes the place of the top edge.
        painter.fillRect(QRect(QPoint(left + 1, top), QPoint(right - 1, top + 1)), FlatHotLightColor);
        painter.setPen(FlatHotDarkColor);
        painter.drawLine(left + 1, top + 2, right - 1, top + 2);
    } else {
        // Still drawn with the frame colour set for the side lines.
        painter.drawLine(left + 1, top + 1, right - 1, top + 1);
    }
}

void CTabCtrlEx::PaintRaisedFrame(QPainter &painter, const QRect &tab, bool active) const
{
    const int a = active ? 1 : 3;
    const int left = tab.left();
    const int right = tab.right();
    const int top = tab.top() + a;
    const int bottom = tab.bottom();
    const QPalette &pal = palette();
    // Fills the whole cell first, which covers the space above the frame and outside its slanted
    // corners.
    painter.fillRect(tab, pal.color(QPalette::Button));
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(left, bottom, left, top + 2);
    painter.drawLine(left, top + 2, left + 2, top);
    painter.drawLine(left + 2, top, right - 2, top);
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(right - 1, top + 1, right, top + 2);
    painter.drawLine(right, top + 2, right, bottom);
    painter.setPen(pal.color(QPalette::Dark));
    painter.drawLine(right - 1, top + 2, right - 1, bottom);
}

// --- size, mouse, tooltips --------------------------------------------------

void CTabCtrlEx::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The width must reach the geometry first, because the band height is worked out from it.
    m_geometry.SetClientWidth(width());
    // More or fewer columns change the number of rows as well.
    UpdateBandHeight();
}

void CTabCtrlEx::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // The order matters: the new fonts set the row height, from which the band height follows.
        // The kept titles were drawn in the old font.
        UpdateFonts();
        m_textCache.clear();
        UpdateBandHeight();
        update();
    } else if (event->type() == QEvent::PaletteChange) {
        m_textCache.clear(); // the text colour is in the images
        update();
    }
    QWidget::changeEvent(event);
}

void CTabCtrlEx::mousePressEvent(QMouseEvent *event)
{
    bool onIcon = false;
    const int index = HitTest(event->position().toPoint(), &onIcon);
    // A request may destroy the window before it returns. The pointer then reads null, and IndexOf
    // looks up where the window stands now, if it is still there.
    const QPointer<QObject> window = WindowAt(index);
    if (event->button() == Qt::LeftButton) {
        if (index < 0)
            return;
        if (onIcon)
            Q_EMIT Requests()->mouseActionRequested(MouseActionTabIcon, window.data());
        else
            Q_EMIT Requests()->activateRequested(window.data());
        // The receiver may have closed the window already.
        m_dragged = IndexOf(window.data());
    } else if (event->button() == Qt::RightButton) {
        // A press beside the tabs is remembered as well, so that a release beside them can open
        // the menu without a tab.
        m_rightClicked = index;
        if (index >= 0) {
            Q_EMIT Requests()->activateRequested(window.data());
            m_rightClicked = IndexOf(window.data());
        }
    }
}

void CTabCtrlEx::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragged = -1;
    } else if (event->button() == Qt::RightButton) {
        const int index = HitTest(event->position().toPoint());
        // The menu opens only when the button goes up over the tab it went down on, or beside the
        // tabs both times, and not at all while there are no tabs.
        if (Count() > 0 && index == m_rightClicked)
            OpenContextMenu(event->globalPosition().toPoint(), index);
        m_rightClicked = -1;
    }
}

void CTabCtrlEx::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    bool onIcon = false;
    const int index = HitTest(event->position().toPoint(), &onIcon);
    if (index < 0)
        return;
    // The reverse of a single press: the press before the double click has already sent the icon's
    // action or activated the window, so each place sends the other request here.
    if (onIcon)
        Q_EMIT Requests()->activateRequested(WindowAt(index));
    else
        Q_EMIT Requests()->mouseActionRequested(MouseActionTabDoubleClick, WindowAt(index));
}

void CTabCtrlEx::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint pos = event->position().toPoint();
    const int over = HitTest(pos);
    const int after = DragMoveAfter(m_dragged, over);
    if (after != -2) {
        // Held across the request to tell whether the move took place: if it did, this window is
        // now at the place under the mouse, and the next move is measured from there.
        const QPointer<QObject> held = WindowAt(m_dragged);
        Q_EMIT Requests()->moveRequested(m_dragged, after);
        // The window manager may refuse; the tab is only followed when it moved.
        if (held && WindowAt(over) == held)
            m_dragged = over;
    }
    // Tested again instead of using the earlier result, because a move may have changed which tab
    // is active.
    SetHot(HitTest(pos));
}

void CTabCtrlEx::leaveEvent(QEvent *event)
{
    SetHot(-1);
    // Moving the mouse out ends a drag; coming back does not take it up again.
    m_dragged = -1;
    QWidget::leaveEvent(event);
}

bool CTabCtrlEx::event(QEvent *event)
{
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const int index = HitTest(help->pos());
        // The rectangle passed with the text makes Qt hide the tooltip once the mouse leaves that
        // tab.
        if (index >= 0 && !m_model->At(index).title.isEmpty()) {
            QToolTip::showText(help->globalPos(), ToolTipText(m_model->At(index).title), this,
                               m_geometry.TabRect(index));
        } else {
            QToolTip::hideText();
            // An ignored tooltip event goes on to the parent widget, which may have a tooltip of
            // its own.
            event->ignore();
        }
        return true;
    }
    return QWidget::event(event);
}

void CTabCtrlEx::OpenContextMenu(const QPoint &globalPos, int tabIndex)
{
    // Keeps to one menu at a time. The pointer reads null once the earlier menu has deleted
    // itself, and deleting null does nothing.
    delete m_menu.data();
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("TabContextMenu"));
    // The window can close while the menu is open; the command is then sent with null. Opened
    // beside the tabs, it is sent with null from the start.
    const QPointer<QObject> window = WindowAt(tabIndex);
    for (const TabMenuEntry &entry : TabContextMenuEntries(tabIndex >= 0)) {
        if (entry.IsSeparator()) {
            menu->addSeparator();
            continue;
        }
        QAction *action = menu->addAction(LoadString(entry.stringId));
        action->setData(entry.command);
        // Has to come before setChecked, which has no effect on an action that is not checkable.
        action->setCheckable(entry.checkable);
        if (m_commandState) {
            const CommandState state = m_commandState(entry.command);
            action->setEnabled(state.enabled);
            action->setChecked(entry.checkable && state.checked);
        }
        const int command = entry.command;
        connect(action, &QAction::triggered, this, [this, command, window] {
            // Asked for when the entry is chosen, as the model may have gone since the menu
            // opened.
            if (CWindowListRequests *requests = Requests())
                Q_EMIT requests->contextMenuCommand(command, window.data());
        });
    }
    // The menu goes away once it closes; triggered is delivered before that.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    m_menu = menu;
    menu->popup(globalPos);
}
