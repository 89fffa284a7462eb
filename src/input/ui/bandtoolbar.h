#pragma once

// One band of the bars above the browser windows: a tool bar in the main
// window's top area, named by the child id the band layout record stores.
// It can ask for a width of its own (the record's "Window") and paint the
// bars' background picture.

#include <QPixmap>
#include <QToolBar>

class CBandToolBar : public QToolBar
{
    Q_OBJECT

public:
    CBandToolBar(int childId, QWidget *parent = nullptr);

    int childId() const { return m_childId; }

    // The width the band asks for in its line; 0 for the width of its
    // contents. Never below what the contents need at least.
    void SetPreferredWidth(int width);
    int preferredWidth() const { return m_preferredWidth; }

    // A picture tiled behind the band, fixed to the main window so that
    // neighbouring bands continue it; a null pixmap paints the plain bar.
    void SetBackground(const QPixmap &picture);
    bool hasBackground() const { return !m_background.isNull(); }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_childId;
    int m_preferredWidth = 0;
    QPixmap m_background;
};
