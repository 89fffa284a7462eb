#pragma once

// The browse manager's tool window: its toolbar (open the addresses in order,
// stop, delete the selected rows) over the list of waiting addresses, a view
// of the queue. Made hidden with the main window and kept until the program
// ends; closing only hides it. Its place is kept as "BrowseManager"/"Window".

#include <QWidget>

class CBrowseQueue;
class QAction;
class QListView;

class CBrowseManagerWnd final : public QWidget
{
    Q_OBJECT
public:
    CBrowseManagerWnd(CBrowseQueue *queue, QWidget *owner);
    ~CBrowseManagerWnd() override;

    QListView *list() const { return m_list; }
    QAction *startAction() const { return m_start; }
    QAction *stopAction() const { return m_stop; }
    QAction *deleteAction() const { return m_delete; }

    // Command 32880 (and adding addresses without run hidden).
    void ShowWindow();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void UpdateActions();
    void DeleteSelected();

    CBrowseQueue *m_queue;
    QListView *m_list;
    QAction *m_start;
    QAction *m_stop;
    QAction *m_delete;
    bool m_placed = false;
};
