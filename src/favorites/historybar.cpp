/*
 * Puts a text-only toolbar above the form view and connects its two commands straight to the
 * view's mode switches, so the bar itself keeps no mode.
 */
#include "historybar.h"

#include "historyformview.h"
#include "stringtable.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

CHistoryBar::CHistoryBar(HistoryStore *store, CComSystem *system, QWidget *parent)
    : QWidget(parent), m_toolBar(new QToolBar(this)), m_view(new CHistoryFormView(store, system, this))
{
    m_toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    m_toolBar->setIconSize(QSize(16, 16));
    QAction *history = m_toolBar->addAction(LoadString(ShowHistoryCommand));
    // The command number goes along as the action's data, so that the action alone tells which
    // command it stands for.
    history->setData(ShowHistoryCommand);
    QAction *search = m_toolBar->addAction(LoadString(ShowSearchCommand));
    search->setData(ShowSearchCommand);
    connect(history, &QAction::triggered, m_view, &CHistoryFormView::ShowHistory);
    connect(search, &QAction::triggered, m_view, &CHistoryFormView::ShowSearch);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_toolBar);
    // The stretch of 1 gives the view all the height the toolbar leaves.
    layout->addWidget(m_view, 1);
}
