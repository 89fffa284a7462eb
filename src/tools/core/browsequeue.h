#pragma once

// The browse manager's queue: addresses waiting to be opened, a few windows
// at a time, paced by the pages' load completion or by a timer. The queue is
// the item model that the browse manager's list shows; the window manager
// opens the windows through BrowseWindowOpener and reports each page's end
// with LoadReported. Window-free, so its pacing is tested directly.

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <functional>

// What a start takes from the settings.
struct BrowseRunSettings {
    bool timerMode = false;    // next page when the interval has passed
    int intervalSeconds = 10;  // 1 to 600
    int batch = 1;             // windows kept loading, or opened per tick: 1 to 9
    bool closeWhenDone = true; // hide the tool window when the queue empties
    bool runHidden = false;    // adding addresses does not show the tool window
};

// One window to open for the queue.
struct BrowseOpenRequest {
    qint32 runNumber = 0;  // 0 in timer mode: such windows never report
    QString address;       // empty for a row without text
    QString extraHeaders;  // "Referer: ...\r\n", or empty
};

class BrowseWindowOpener
{
public:
    virtual ~BrowseWindowOpener() = default;
    // The window maximum check; shows the window manager's own warning when
    // no more windows may open.
    virtual bool CanOpenMoreWindows() = 0;
    // True when a window was opened.
    virtual bool OpenBrowseWindow(const BrowseOpenRequest &request) = 0;
};

class CBrowseQueue final : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit CBrowseQueue(QObject *parent = nullptr);

    void SetOpener(BrowseWindowOpener *opener) { m_opener = opener; }
    void SetSettingsSource(std::function<BrowseRunSettings()> source) { m_settings = std::move(source); }
    // Milliseconds a timer-mode second lasts (tests shorten it).
    void SetSecondLength(int milliseconds) { m_secondMs = milliseconds; }

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;

    // One address, without header (a page opened in browse-manager mode).
    void AddAddress(const QString &address);
    // Several, sharing "Referer: <referrer>\r\n" when a referring page is given.
    void AddAddresses(const QStringList &addresses, const QString &referrer = QString());

    void Start();
    void Stop();
    // A window of run number run finished its first page, or closed before it.
    void LoadReported(qint32 run);
    // Removes rows, from the last to the first.
    void RemoveAddresses(QList<int> rows);

    bool IsRunning() const { return m_running; }
    qint32 RunNumber() const { return m_runNumber; }
    int InFlight() const { return m_inFlight; }
    QString AddressAt(int row) const { return m_rows.at(row).address; }
    bool IsTimerActive() const { return m_timer.isActive(); }

Q_SIGNALS:
    // The tool window should be shown (an add without run hidden) or hidden
    // (a start with run hidden, or the last row opened with close when done).
    void showRequested();
    void hideRequested();
    void runningChanged(bool running);

private:
    struct Row {
        QString address;
        QString headers; // implicitly shared between the rows of one add
    };

    void Added();
    bool OpenNext();
    int OpenBatch(int count);
    void SetRunning(bool running);
    void Tick();
    BrowseRunSettings Settings() const;

    QList<Row> m_rows;
    BrowseWindowOpener *m_opener = nullptr;
    std::function<BrowseRunSettings()> m_settings;
    QTimer m_timer;
    BrowseRunSettings m_run;
    int m_secondMs = 1000;
    qint32 m_runNumber = 0;
    int m_inFlight = 0;
    bool m_running = false;
};
