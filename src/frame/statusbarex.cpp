/*
 * Shows the state of the active window as a row of small panes and turns mouse actions on them
 * into signals. CStatusBarEx pulls a StatusPaneInput from its provider on a timer, keeps it, and
 * passes the values derived from it to the strip, which repaints a pane only on a change. In the
 * other direction the strip works out the pane under the mouse and calls paneClicked or
 * paneHovered, which answer from the last input kept. Create must come before SetInputProvider,
 * since the timer starts only when the strip exists.
 */
#include "statusbarex.h"

#include "statusindicators.h"
#include "stringtable.h"

#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

// Panes 1-14 side by side: icons, the zoom text, the empty pane.
class CStatusIndicatorStrip final : public QWidget
{
public:
    CStatusIndicatorStrip(CStatusBarEx *bar, const QList<QPixmap> &on, const QList<QPixmap> &off)
        : QWidget(bar), m_bar(bar), m_on(on), m_off(off)
    {
        // Without tracking, Qt sends move events only while a button is held, and there would be
        // no hover texts.
        setMouseTracking(true);
        int x = 0;
        for (int pane = 1; pane <= StatusPaneCount - 1; ++pane) {
            const int width = pane == ZoomPane ? CStatusBarEx::ZoomPaneWidth
                : pane == StatusPaneCount - 1 ? 0
                                              : CStatusBarEx::IndicatorPaneWidth;
            m_rects[pane] = QRect(x, 0, width, StatusIndicators::IconSize + 4);
            // A pane with a width is followed by a gap of 2 pixels: an icon pane at x = 0 is 16
            // wide, so the next pane starts at 18. The empty last pane has width 0 and adds
            // nothing.
            x += width + (width ? 2 : 0);
        }
        setFixedSize(x, StatusIndicators::IconSize + 4);
    }

    QRect rect(int pane) const { return pane > 0 && pane < StatusPaneCount ? m_rects[pane] : QRect(); }
    int value(int pane) const { return m_values[pane]; }
    int redraws(int pane) const { return m_redraws[pane]; }
    QString zoomText() const { return m_zoomText; }

    void setValue(int pane, int value)
    {
        if (m_values[pane] == value)
            return;
        m_values[pane] = value;
        ++m_redraws[pane];
        update(m_rects[pane]);
    }
    void setZoomText(const QString &text)
    {
        if (m_zoomText == text)
            return;
        m_zoomText = text;
        ++m_redraws[ZoomPane];
        update(m_rects[ZoomPane]);
    }

    // The pane under x: its rectangle widened by one pixel left and right.
    int paneAt(const QPoint &pos) const
    {
        for (int pane = 1; pane < StatusPaneCount - 1; ++pane) {
            // The widening shares out the 2-pixel gaps, so there is no dead column between panes.
            // With panes at 0-15 and from 18 on, x = 16 belongs to the first and x = 17 to the
            // second.
            if (m_rects[pane].adjusted(-1, 0, 1, 0).contains(pos))
                return pane;
        }
        return 0;
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // The empty last pane is left out; the image lists have no entry for it, as pane n uses
        // image n - 1.
        for (int pane = 1; pane < StatusPaneCount - 1; ++pane) {
            const QRect r = m_rects[pane];
            if (pane == ZoomPane) {
                // The zoom pane has no on or off state: it shows the "on" image with the text
                // beside it.
                p.drawPixmap(r.left(), r.top() + 2, m_on.at(pane - 1));
                p.drawText(r.adjusted(StatusIndicators::IconSize + 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft,
                           m_zoomText);
                continue;
            }
            const int v = m_values[pane];
            if (v == PaneBlank)
                continue;
            const QPixmap &image = (v == PaneOn ? m_on : m_off).at(pane - 1);
            p.drawPixmap(r.left() + (r.width() - image.width()) / 2, r.top() + 2, image);
        }
    }
    void mousePressEvent(QMouseEvent *event) override
    {
        // Qt keeps the mouse with this widget until the release.
        m_pressed = event->button() == Qt::LeftButton ? paneAt(event->position().toPoint()) : 0;
    }
    // The second press of a quick pair arrives as a double click; taken as a press, it lets the
    // following release act too.
    void mouseDoubleClickEvent(QMouseEvent *event) override { mousePressEvent(event); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Cleared at any release, so one press can lead to one click at most.
        const int pressed = std::exchange(m_pressed, 0);
        if (event->button() != Qt::LeftButton || pressed == 0)
            return;
        const QPoint pos = event->position().toPoint();
        // The offset can be -1 or equal the pane's width, because paneAt also accepts the pixel on
        // either side.
        if (paneAt(pos) == pressed)
            m_bar->paneClicked(pressed, pos.x() - m_rects[pressed].left());
    }
    void mouseMoveEvent(QMouseEvent *event) override { m_bar->paneHovered(paneAt(event->position().toPoint())); }
    void leaveEvent(QEvent *) override { m_bar->paneHovered(0); }

private:
    CStatusBarEx *m_bar;
    QList<QPixmap> m_on;
    QList<QPixmap> m_off;
    QRect m_rects[StatusPaneCount];
    int m_values[StatusPaneCount] = {};
    int m_redraws[StatusPaneCount] = {};
    QString m_zoomText;
    int m_pressed = 0;
};

CStatusBarEx::CStatusBarEx(QWidget *parent)
    : QStatusBar(parent)
{
    setObjectName(u"StatusBar"_s);
    m_idle.setInterval(IdleUpdateMs);
    connect(&m_idle, &QTimer::timeout, this, [this] {
        if (m_provider)
            UpdatePanes(m_provider());
    });
}

bool CStatusBarEx::Create(const QList<QPixmap> &onImages, const QList<QPixmap> &offImages)
{
    // A second call is refused as well, so the strip is made once. The exact image count matters
    // because painting indexes the lists by pane.
    if (m_strip || onImages.size() != StatusIndicators::ImageCount
        || offImages.size() != StatusIndicators::ImageCount)
        return false;
    m_strip = new CStatusIndicatorStrip(this, onImages, offImages);
    // Permanent widgets are not covered by showMessage(), so the icons stay visible beside a hover
    // text.
    addPermanentWidget(m_strip);
    UpdatePanes(StatusPaneInput{});
    return true;
}

void CStatusBarEx::SetInputProvider(InputProvider provider)
{
    m_provider = std::move(provider);
    if (m_provider && m_strip) {
        // Updates at once instead of leaving the old values until the first timer tick.
        UpdatePanes(m_provider());
        m_idle.start();
    } else {
        m_idle.stop();
    }
}

void CStatusBarEx::UpdatePanes(const StatusPaneInput &input)
{
    if (!m_strip)
        return;
    m_input = input;
    for (int pane = 1; pane <= LastIndicatorPane; ++pane) {
        if (pane != ZoomPane)
            m_strip->setValue(pane, StatusPaneValueFor(pane, input));
    }
    m_strip->setZoomText(ZoomPaneText(input.zoom));
    const std::optional<bool> highlight = AddressFieldHighlight(input);
    // An empty answer leaves the last highlight as it is. m_highlight starts empty, so the first
    // definite answer is signalled even when it is false.
    if (highlight && highlight != m_highlight) {
        m_highlight = highlight;
        Q_EMIT addressHighlightChanged(*highlight);
    }
}

int CStatusBarEx::PaneValue(int pane) const
{
    return m_strip && pane > 0 && pane < StatusPaneCount ? m_strip->value(pane) : 0;
}

QString CStatusBarEx::ZoomText() const
{
    return m_strip ? m_strip->zoomText() : QString();
}

QRect CStatusBarEx::PaneRect(int pane) const
{
    if (!m_strip)
        return QRect();
    // The message pane has no rectangle of its own: it is what lies to the left of the strip.
    if (pane == 0)
        return QRect(0, 0, m_strip->x(), height());
    return m_strip->rect(pane).translated(m_strip->pos());
}

int CStatusBarEx::PaneRedrawCount(int pane) const
{
    return m_strip && pane > 0 && pane < StatusPaneCount ? m_strip->redraws(pane) : 0;
}

void CStatusBarEx::paneHovered(int pane)
{
    // Pane 0 stands for no pane, also when the mouse leaves the strip.
    const int id = pane ? StatusPaneHoverTextId(pane, m_input) : 0;
    if (id) {
        showMessage(LoadString(id));
        m_hoverTextShown = true;
    } else if (m_hoverTextShown) {
        clearMessage();
        m_hoverTextShown = false;
    }
}

void CStatusBarEx::paneClicked(int pane, int xInPane)
{
    const StatusPaneAction action = StatusPaneClick(pane, xInPane, m_input);
    switch (action.kind) {
    case StatusPaneAction::None:
        return;
    case StatusPaneAction::Command:
        Q_EMIT commandRequested(action.id);
        return;
    case StatusPaneAction::FrameMessage:
        Q_EMIT frameMessageRequested(action.id);
        return;
    case StatusPaneAction::ZoomMenu:
        Q_EMIT zoomMenuRequested(mapToGlobal(PaneRect(ZoomPane).topLeft()));
        return;
    case StatusPaneAction::BlockedContentMenu: {
        // At the right edge of the main window's client area, at the top of pane 5.
        QWidget *client = window();
        // A main window's client area is taken to be its central widget; without one the whole
        // window is used.
        if (auto *main = qobject_cast<QMainWindow *>(client); main && main->centralWidget())
            client = main->centralWidget();
        const int right = client->mapToGlobal(QPoint(client->width(), 0)).x();
        Q_EMIT blockedContentMenuRequested(QPoint(right, mapToGlobal(PaneRect(pane).topLeft()).y()));
        return;
    }
    }
}
