#pragma once

// Downloads site icons into the cache folder, asynchronously on the thread's
// event loop: at most MaxRunning downloads at once (further requests are
// dropped, not queued). Each download tries the page's declared icon, then
// the site icon address; every request asks for images only, bypasses every
// cache, follows the application proxy and checks certificates. A cached
// icon that is current (by Last-Modified) is kept; otherwise the body goes
// to "<name>.tmp" and replaces "<name>.ico" in one rename. A body larger
// than MaxBodySize is cut off and its ".tmp" removed.

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;
class QNetworkReply;

class FaviconDownloader final : public QObject
{
    Q_OBJECT

public:
    static constexpr int MaxRunning = 31;
    static constexpr qint64 MaxBodySize = 1024 * 1024;
    static constexpr int DefaultTimeoutMs = 30000;
    static constexpr int MaxRedirects = 10;

    enum Result : int {
        NothingObtained = 0, // every address failed, or the icon is being fetched already
        KeptCurrent = 1,     // the cached icon is current
        Written = 2,         // a new icon file was written
    };

    explicit FaviconDownloader(const QString &cacheFolder, QObject *parent = nullptr);
    ~FaviconDownloader() override;

    QString CacheFolder() const { return m_folder; }
    // The request's User-Agent; empty: "Brambleway (Favicon Downloader)".
    void SetUserAgent(const QString &agent) { m_userAgent = agent; }
    QByteArray UserAgent() const;
    // The longest one address may take, from its request to its last byte.
    void SetTimeout(int ms) { m_timeoutMs = ms; }

    // Starts the download for a completed page with the icon text the page
    // declares (may be empty or relative). False when nothing was started:
    // not an http or https page, the cache folder cannot be made, too many
    // running, or shut down.
    bool Request(QObject *requester, const QString &pageAddress, const QString &declaredText = QString());
    int RunningCount() const { return int(m_tasks.size()); }

    // Aborts every transfer in flight (their ".tmp" files removed); no
    // finished() follows, and no request is taken afterwards.
    void Shutdown();

Q_SIGNALS:
    // One per started request. fromSiteIcon: the icon came from the site
    // icon address (only meaningful for Written). requester may be gone.
    void finished(int result, const QString &pageKey, bool fromSiteIcon, QObject *requester);

private:
    struct Candidate
    {
        QString address;
        QString name; // the icon name the file gets
        bool siteIcon = false;
    };
    struct Task;
    enum class Step { Continue, NextCandidate, Stop };

    void StartCandidate(Task *task);
    void OnData(Task *task);
    void OnFinished(Task *task);
    Step Decide(Task *task, int &result);
    // Decide, once per reply: false when the task moved on or ended, so
    // that nothing more is read from the reply.
    bool DecideOnce(Task *task);
    bool WriteBody(Task *task);
    void DropReply(Task *task);
    void RemoveTemporary(Task *task);
    void Next(Task *task);
    void Finish(Task *task, int result);

    QString m_folder;
    QString m_userAgent;
    int m_timeoutMs = DefaultTimeoutMs;
    bool m_shutDown = false;
    QNetworkAccessManager *m_network = nullptr;
    std::vector<std::unique_ptr<Task>> m_tasks;
};
