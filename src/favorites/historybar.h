#pragma once

// The history bar 36007 "履歴": a toolbar with "履歴" (35009, history mode)
// and "検索" (35010, search mode) over the history form view.

#include <QWidget>

class CComSystem;
class CHistoryFormView;
class HistoryStore;
class QToolBar;

class CHistoryBar final : public QWidget
{
    Q_OBJECT

public:
    static constexpr int BarId = 36007;
    static constexpr int ShowHistoryCommand = 35009;
    static constexpr int ShowSearchCommand = 35010;

    CHistoryBar(HistoryStore *store, CComSystem *system, QWidget *parent = nullptr);

    CHistoryFormView *view() const { return m_view; }
    QToolBar *toolBar() const { return m_toolBar; }
    // Wide enough for the search form and a page title when first docked.
    QSize sizeHint() const override { return QSize(230, 400); }

private:
    QToolBar *m_toolBar;
    CHistoryFormView *m_view;
};
