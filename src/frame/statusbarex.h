#pragma once

// The main window's status bar: the message pane (0), the indicator panes
// 1-13 (ids 34301-34313: offline, zoom, privacy, secure page, blocked
// content, the eight security switches) and the empty pane 14 (id 37029).
// An idle update (every 250 ms) sets the panes from the active window
// through the input provider; an icon is redrawn only when its value
// changes, the zoom text only when the number changes. Moving the mouse over
// a pane shows its hover text in the message pane; a press and a release on
// the same pane act (the signals below, which the main window connects).
// User-interface thread only.

#include "statuspanes.h"

#include <QList>
#include <QPixmap>
#include <QStatusBar>
#include <QTimer>

#include <functional>

class CStatusIndicatorStrip;

class CStatusBarEx final : public QStatusBar
{
    Q_OBJECT

public:
    static constexpr int EmptyPaneId = 37029;
    static constexpr int IndicatorPaneWidth = 16; // a 16x16 icon
    static constexpr int ZoomPaneWidth = 50;
    static constexpr int IdleUpdateMs = 250;
    using InputProvider = std::function<StatusPaneInput()>;

    explicit CStatusBarEx(QWidget *parent = nullptr);

    // Takes the two image lists ("on": value 2, "off": value 1). False, and
    // no panes, when either does not hold exactly 13 images.
    bool Create(const QList<QPixmap> &onImages, const QList<QPixmap> &offImages);
    // The idle update's source; the timer runs while a provider is set.
    void SetInputProvider(InputProvider provider);
    // One idle update.
    void UpdatePanes(const StatusPaneInput &input);

    int PaneValue(int pane) const; // 0 none, 1 "off" image, 2 "on" image
    QString ZoomText() const;
    // Pane rectangles in this bar's coordinates; pane 0 is the message pane.
    QRect PaneRect(int pane) const;
    // How many times a pane was redrawn for a changed value (tests).
    int PaneRedrawCount(int pane) const;

Q_SIGNALS:
    void commandRequested(int id);
    void frameMessageRequested(int message); // 34302, 34304
    void zoomMenuRequested(const QPoint &globalPos);
    // globalPos: the top of pane 5 at the right edge of the window's client area.
    void blockedContentMenuRequested(const QPoint &globalPos);
    void addressHighlightChanged(bool on);

private:
    friend class CStatusIndicatorStrip;
    void paneClicked(int pane, int xInPane);
    void paneHovered(int pane);

    CStatusIndicatorStrip *m_strip = nullptr;
    InputProvider m_provider;
    StatusPaneInput m_input;
    QTimer m_idle;
    std::optional<bool> m_highlight;
    bool m_hoverTextShown = false;
};
