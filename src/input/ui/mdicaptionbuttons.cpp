#include "mdicaptionbuttons.h"

#include "windowglyphs.h"

#include <QHBoxLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>

namespace {

constexpr int kBoxSize = WindowGlyphs::Size;

WindowGlyph GlyphOf(CMdiCaptionButtons::Button which)
{
    switch (which) {
    case CMdiCaptionButtons::Minimise:
        return WindowGlyph::Minimise;
    case CMdiCaptionButtons::Restore:
        return WindowGlyph::Restore;
    case CMdiCaptionButtons::Close:
        return WindowGlyph::Close;
    }
    return WindowGlyph::Close;
}

} // namespace

CMdiCaptionButtons::CMdiCaptionButtons(QMdiArea *area, QWidget *parent)
    : QWidget(parent)
    , m_area(area)
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 2, 0);
    layout->setSpacing(0);
    const QColor colour = palette().color(QPalette::ButtonText);
    for (Button which : {Minimise, Restore, Close}) {
        auto *button = new QToolButton(this);
        button->setAutoRaise(true);
        button->setFocusPolicy(Qt::NoFocus);
        button->setIcon(WindowGlyphs::Icon(GlyphOf(which), colour));
        button->setIconSize(QSize(kBoxSize, kBoxSize));
        button->setFixedSize(kBoxSize + 2, kBoxSize + 2);
        // clicked() comes only when the release is inside the button.
        connect(button, &QToolButton::clicked, this, [this, which] { Act(which); });
        layout->addWidget(button);
        m_buttons[which] = button;
    }
    if (layout->count() > 1)
        layout->insertSpacing(2, 2); // the close box stands a little apart
    hide();
    if (m_area) {
        connect(m_area, &QMdiArea::subWindowActivated, this, &CMdiCaptionButtons::ScheduleRefresh);
        Refresh();
    }
}

QToolButton *CMdiCaptionButtons::button(Button which) const
{
    return m_buttons[which];
}

void CMdiCaptionButtons::Track(QMdiSubWindow *window)
{
    if (m_tracked == window)
        return;
    if (m_tracked)
        disconnect(m_tracked, nullptr, this, nullptr);
    m_tracked = window;
    if (window) {
        connect(window, &QMdiSubWindow::windowStateChanged, this, &CMdiCaptionButtons::ScheduleRefresh);
        // Asked again, later, once the area has let go of the window.
        connect(window, &QObject::destroyed, this, &CMdiCaptionButtons::ScheduleRefresh);
    }
}

void CMdiCaptionButtons::ScheduleRefresh()
{
    // Asked once things have settled: a window opened maximised is first
    // activated in the normal state, and each change of the buttons lays out
    // the whole menu bar again.
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QMetaObject::invokeMethod(this, &CMdiCaptionButtons::Refresh, Qt::QueuedConnection);
}

void CMdiCaptionButtons::Refresh()
{
    m_refreshPending = false;
    // currentSubWindow() stays while the application is inactive, where
    // activeSubWindow() is null.
    QMdiSubWindow *current = m_area ? m_area->currentSubWindow() : nullptr;
    Track(current);
    const bool maximised = current && current->isMaximized();
    if (maximised == m_maximised)
        return;
    m_maximised = maximised;
    setVisible(maximised);
    Q_EMIT pageMaximisedChanged(maximised);
}

void CMdiCaptionButtons::Act(Button which)
{
    QMdiSubWindow *window = m_area ? m_area->currentSubWindow() : nullptr;
    if (!window)
        return;
    switch (which) {
    case Minimise:
        window->showMinimized();
        break;
    case Restore:
        window->showNormal();
        break;
    case Close:
        window->close();
        break;
    }
}
