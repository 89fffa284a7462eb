#pragma once

// The history bar's view: the history tree (history mode) or the search
// form with its results (search mode). The search looks for any word of the
// text in the titles, addresses and kept texts of the history, each place
// switched off by its bit of the HistoryBar option flags; it runs on its own
// thread, its hits appear as they are found, and "中止" stops it.

#include <QWidget>

#include <functional>

class CComSystem;
class CHistoryTreeView;
class HistorySearch;
class HistoryStore;
class HistoryTreeModel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTreeView;
struct HistoryHit;

class CHistoryFormView final : public QWidget
{
    Q_OBJECT

public:
    enum Mode { HistoryMode, SearchMode };
    // HistoryBar option bits: a set bit switches a search place off.

    // store may be null (nothing to show); system holds the option bits
    // (null: kept in this view only).
    CHistoryFormView(HistoryStore *store, CComSystem *system, QWidget *parent = nullptr);
    ~CHistoryFormView() override;

    Mode mode() const { return m_mode; }
    // Toolbar 35009: history mode, search ended and emptied, tree refreshed.
    void ShowHistory();
    // Toolbar 35010: search mode, focus on the text.
    void ShowSearch();
    void StartSearch();
    void StopSearch();
    bool IsSearching() const;

    CHistoryTreeView *tree() const { return m_tree; }
    HistoryTreeModel *treeModel() const { return m_model; }
    QLineEdit *searchText() const { return m_text; }
    QCheckBox *titlesBox() const { return m_titles; }
    QCheckBox *addressesBox() const { return m_addresses; }
    QCheckBox *textsBox() const { return m_texts; }
    QPushButton *searchButton() const { return m_searchButton; }
    QPushButton *stopButton() const { return m_stopButton; }
    QTreeView *results() const { return m_results; }
    QStandardItemModel *resultModel() const { return m_resultModel; }
    // The places a search looks in now (HistorySearchPlaces bits).
    int SearchPlaces() const;

Q_SIGNALS:
    // A page of the tree or of the results is to open in a new window.
    void pageActivated(const QString &address);
    void searchFinished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void Layout();
    void SetControlsEnabled(bool idle);
    void OnHits(const QList<HistoryHit> &hits);
    void OnFinished();
    quint32 OptionBits() const;
    void SetOptionBit(quint32 bit, bool on);

    HistoryStore *m_store;
    CComSystem *m_system;
    quint32 m_localBits = 0;
    Mode m_mode = HistoryMode;
    bool m_shownOnce = false;
    bool m_dropHits = false;
    HistoryTreeModel *m_model = nullptr;
    CHistoryTreeView *m_tree = nullptr;
    QLabel *m_label = nullptr;
    QLineEdit *m_text = nullptr;
    QCheckBox *m_titles = nullptr;
    QCheckBox *m_addresses = nullptr;
    QCheckBox *m_texts = nullptr;
    QPushButton *m_searchButton = nullptr;
    QPushButton *m_stopButton = nullptr;
    QTreeView *m_results = nullptr;
    QStandardItemModel *m_resultModel = nullptr;
    HistorySearch *m_search = nullptr;
};
