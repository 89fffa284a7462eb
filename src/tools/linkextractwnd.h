#pragma once

// The link extraction tool window: the links of the active page (or of a
// saved list) with check boxes, narrowed down by wildcard filters, opened
// one by one or sent to the browse manager, copied, saved and loaded as
// ".bwe" files. A view of CLinkListModel. Closing it destroys it; it keeps
// its place ("ExtractTool"/"Window") and the filter history
// ("ExtractFilter.ini").

#include "extractfilterhistory.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class CLinkListModel;
class QAction;
class QComboBox;
class QLineEdit;
class QListView;

// The links of one page, as the page scan collects them.
struct ExtractedPage {
    QString title;
    QString address;
    QStringList links;
};

// What the tool needs of the main window.
class LinkExtractHost
{
public:
    virtual ~LinkExtractHost() = default;
    virtual bool HasActivePage() const = 0;
    // Collects the active page's links (over all its frames). False without
    // an active page; otherwise done is called exactly once, possibly later
    // (with what was found when the page went away meanwhile).
    virtual bool CollectActivePageLinks(std::function<void(const ExtractedPage &)> done) = 0;
    virtual void OpenInNewWindow(const QString &address) = 0;
    virtual void SendToBrowseManager(const QStringList &addresses, const QString &referrer) = 0;
    // The exclusion filter ("ExtractTool"/"State") and the tool option word.
    virtual QString ExclusionFilter() const = 0;
    virtual bool ExtractsAtOpening() const = 0;
};

class CLinkExtractWnd final : public QWidget
{
    Q_OBJECT
public:
    CLinkExtractWnd(LinkExtractHost &host, QWidget *owner);
    ~CLinkExtractWnd() override;

    CLinkListModel *model() const { return m_model; }
    QListView *list() const { return m_list; }
    QComboBox *filterBox() const { return m_filter; }
    QLineEdit *sourceField() const { return m_source; }
    QAction *action(int command) const;

    // Shows the window: its place, the history, and the extraction when the
    // start-up option says so.
    void Open();

    // The toolbar's commands.
    void Extract();
    void OpenCheckedWithBrowseManager();
    void ToggleSelectedChecks();
    void DeleteSelected();
    void CopySelected();
    void LoadList();
    void SaveList();
    void ApplyFilter();
    // Loading and saving without the file dialog (the dialogs end here).
    void LoadListFile(const QString &path);
    bool SaveListFile(const QString &path) const;
    // Enables the toolbar's commands as things are now.
    void UpdateActions();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ShowPage(const ExtractedPage &page);
    void SetSource(const QString &title, const QString &address);
    void FillHistoryBox();
    QList<int> SelectedRows() const;

    LinkExtractHost &m_host;
    CLinkListModel *m_model;
    QListView *m_list;
    QLineEdit *m_source;
    QComboBox *m_filter;
    CExtractFilterHistory m_history;
    QList<std::pair<int, QAction *>> m_actions;
    bool m_saved = false;
};
