/*
 * A tool bar that reports an adjustable width to the main window's layout and can paint a picture
 * in place of the style's bar.
 */
#include "bandtoolbar.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionToolBar>

CBandToolBar::CBandToolBar(int childId, QWidget *parent)
    : QToolBar(parent)
    , m_childId(childId)
{
    // QMainWindow identifies tool bars by object name when it saves and restores its state.
    setObjectName(QString::number(childId));
    // The bands live in one area, in lines, like the bands of a rebar.
    setAllowedAreas(Qt::TopToolBarArea);
    setFloatable(false);
}

void CBandToolBar::SetPreferredWidth(int width)
{
    if (width == m_preferredWidth)
        return;
    m_preferredWidth = std::max(0, width);
    // Makes the layout ask for sizeHint again.
    updateGeometry();
}

void CBandToolBar::SetBackground(const QPixmap &picture)
{
    m_background = picture;
    update();
}

QSize CBandToolBar::sizeHint() const
{
    QSize hint = QToolBar::sizeHint();
    if (m_preferredWidth > 0 && orientation() == Qt::Horizontal)
        hint.setWidth(std::max(m_preferredWidth, minimumSizeHint().width()));
    return hint;
}

void CBandToolBar::paintEvent(QPaintEvent *event)
{
    if (m_background.isNull()) {
        QToolBar::paintEvent(event);
        return;
    }
    QPainter painter(this);
    // For a band 30 pixels down the window the origin is y = -30, so its top shows the picture's
    // row 30.
    painter.setBrushOrigin(-mapTo(window(), QPoint(0, 0)));
    painter.fillRect(rect(), QBrush(m_background));
    // The base class paint is skipped on this path, so the drag handle has to be drawn here.
    if (isMovable()) {
        QStyleOptionToolBar option;
        initStyleOption(&option);
        option.rect = style()->subElementRect(QStyle::SE_ToolBarHandle, &option, this);
        if (option.rect.isValid())
            style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
}
