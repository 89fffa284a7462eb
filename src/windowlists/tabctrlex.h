#pragma once

// The tab bar: one fixed-width tab per browser window, wrapping into rows of
// 24 pixels, in the window order. A view of the window list model: it draws
// the model's rows and repaints what the model reports changed; what the user
// does with the mouse goes to the model's requests, so the window manager
// (the model's writer) and the command dispatcher decide what happens.
//
// A window is an opaque QObject key (the CWebFrame): the control compares it
// and hands it back in its signals, it never calls it.

#include "tabgeometry.h"
#include "windowlistmodel.h"
#include "windowpolicy.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QImage>
#include <QWidget>

#include <functional>

class CTabImageSource;
class QMenu;

class CTabCtrlEx final : public QWidget
{
    Q_OBJECT

public:
    struct CommandState
    {
        bool enabled = true;
        bool checked = false;
    };
    // Answers the ordinary state update of a command (it reads the active
    // window); asked for every context-menu item when the menu opens.
    using CommandStateProvider = std::function<CommandState(int command)>;

    explicit CTabCtrlEx(QWidget *parent = nullptr, int tabWidth = CTabGeometry::DefaultTabWidth);
    ~CTabCtrlEx() override;

    // The rows to show (not owned; null shows none). The control follows the
    // model's changes until it is given another one or the model goes.
    void SetModel(const CWindowListModel *model);
    const CWindowListModel *Model() const { return m_model; }
    void SetTabWidth(int width);

    // "Option"/"TabBar" bit 0x1: keep one row even without windows.
    void SetAlwaysShow(bool on);
    bool AlwaysShow() const { return m_geometry.AlwaysShow(); }
    // The flat look (flat menus on) or the raised look.
    void SetFlatLook(bool flat);
    bool IsFlatLook() const { return m_flatLook; }
    // Not owned; must outlive the control or be reset first.
    void SetImageSource(const CTabImageSource *images);
    void SetCommandStateProvider(CommandStateProvider provider);

    int Count() const { return m_model ? m_model->Count() : 0; }
    int ActiveIndex() const { return m_model ? m_model->ActiveIndex() : -1; }
    int HotIndex() const { return m_hot; }
    int IndexOf(const QObject *window) const { return m_model ? m_model->IndexOf(window) : -1; }
    QObject *WindowAt(int index) const { return m_model ? m_model->WindowAt(index) : nullptr; }
    int TabWidth() const { return m_geometry.TabWidth(); }
    int Columns() const { return m_geometry.Columns(); }
    // rows x 24: the height the band holding the control should have.
    int BandHeight() const { return m_geometry.BandHeight(Count()); }
    QRect TabRect(int index) const { return m_geometry.TabRect(index); }
    int HitTest(QPoint point, bool *onIcon = nullptr) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // What the user asks goes to the model's requests: activate (left press
    // on a tab but not its icon, right press, double-click on an icon), the
    // mouse-action slots MouseActionTabIcon (left press on the icon) and
    // MouseActionTabDoubleClick, a drag's moves and the context menu's
    // commands (with the tab's window, null beside the tabs).

Q_SIGNALS:
    // Emitted when BandHeight() changes.
    void bandHeightChanged(int height);

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where a tab's label starts below the tab's top.
    static constexpr int ActiveTextTop = 6;
    static constexpr int InactiveTextTop = 8;

    CWindowListRequests *Requests() const { return m_model ? m_model->Requests() : nullptr; }
    void OnRowsInserted(int first, int last);
    void OnRowsAboutToBeRemoved(int first, int last);
    void OnRowsRemoved(int first, int last);
    void OnRowsMoved(int from, int destination);
    void OnDataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight);
    void OnActiveChanged(int previous, int current);
    void OnModelReset();
    void UpdateBandHeight();
    void RepaintTab(int index);
    void RepaintFrom(int index, int previousCount);
    void SetHot(int index);
    void OpenContextMenu(const QPoint &globalPos, int tabIndex);
    void PaintTab(QPainter &painter, int index, bool active, bool hot) const;
    void PaintFlatFrame(QPainter &painter, const QRect &tab, bool active, bool hot) const;
    void PaintRaisedFrame(QPainter &painter, const QRect &tab, bool active) const;
    void UpdateFonts();
    const QImage &TabText(const WindowListItem &item, bool bold, int width) const;

    // The elided text of a tab drawn once into an image and kept until its
    // title, font state or width changes: laying out and drawing text is most
    // of what painting a tab costs, and a move shifts every tab behind it.
    struct TabTextCache
    {
        QString source;
        int width = -1;
        bool bold = false;
        QImage text;
    };

    QFont m_boldFont;
    mutable QHash<const QObject *, TabTextCache> m_textCache;
    QPointer<const CWindowListModel> m_model;
    const CTabImageSource *m_images = nullptr;
    CTabGeometry m_geometry;
    int m_hot = -1;
    int m_dragged = -1;
    int m_rightClicked = -1;
    int m_bandHeight = 0;
    bool m_flatLook = true;
    CommandStateProvider m_commandState;
    QPointer<QMenu> m_menu;
};
