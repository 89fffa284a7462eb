#pragma once

// The caption buttons of a maximised browser window, shown at the right end
// of the menu bar while the current window of the MDI area is maximised
// (its own title bar is not drawn then): minimise, restore and close act on
// that window. A press that is released outside its button does nothing.

#include <QPointer>
#include <QWidget>

class QMdiArea;
class QMdiSubWindow;
class QToolButton;

class CMdiCaptionButtons final : public QWidget
{
    Q_OBJECT

public:
    enum Button { Minimise, Restore, Close };

    explicit CMdiCaptionButtons(QMdiArea *area, QWidget *parent = nullptr);

    // Whether the buttons are meant to show (the current window is maximised).
    bool pageMaximised() const { return m_maximised; }
    QToolButton *button(Button which) const;

Q_SIGNALS:
    void pageMaximisedChanged(bool maximised);

private:
    void Track(QMdiSubWindow *window);
    void ScheduleRefresh();
    void Refresh();
    void Act(Button which);

    QPointer<QMdiArea> m_area;
    QPointer<QMdiSubWindow> m_tracked;
    QToolButton *m_buttons[3] = {};
    bool m_maximised = false;
    bool m_refreshPending = false;
};
