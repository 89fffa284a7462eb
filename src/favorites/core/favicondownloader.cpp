/*
 * Fetches one icon per request by working through a short list of addresses until one gives a
 * result. Request builds a Task and StartCandidate sends its current address; OnData and
 * OnFinished then feed the reply through DecideOnce and WriteBody. Next moves to the following
 * address, and Finish ends the task and reports it. m_tasks owns the tasks, while the signal
 * handlers hold plain pointers to them, so a reply must be disconnected by DropReply before its
 * task is destroyed. After any call that may reach Finish, the task must not be touched.
 */
#include "favicondownloader.h"

#include "faviconcache.h"
#include "faviconnames.h"
#include "fileops.h"

#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include <algorithm>

using namespace Qt::StringLiterals;

struct FaviconDownloader::Task
{
    // Held weakly, because the requester may be destroyed during the download; finished() then
    // carries null.
    QPointer<QObject> requester;
    QString pageKey;
    std::vector<Candidate> candidates;
    size_t current = 0;
    QNetworkReply *reply = nullptr;
    bool decided = false; // the response was looked at and its ".tmp" opened
    std::unique_ptr<QFile> temporary;
    // Counts the body of the current reply as it arrives, since the server may declare no length
    // or a wrong one.
    qint64 received = 0;
    std::optional<QDateTime> lastModified;
};

FaviconDownloader::FaviconDownloader(const QString &cacheFolder, QObject *parent)
    : QObject(parent), m_folder(cacheFolder), m_network(new QNetworkAccessManager(this))
{
    // No cache is set on the manager, so nothing is kept; redirects are
    // followed only where they stay as safe, and only so far.
    m_network->setRedirectPolicy(QNetworkRequest::NoLessSafeRedirectPolicy);
}

FaviconDownloader::~FaviconDownloader()
{
    Shutdown();
}

QByteArray FaviconDownloader::UserAgent() const
{
    return m_userAgent.isEmpty() ? QByteArrayLiteral("Brambleway (Favicon Downloader)") : m_userAgent.toUtf8();
}

bool FaviconDownloader::Request(QObject *requester, const QString &pageAddress, const QString &declaredText)
{
    if (m_shutDown || !FaviconNames::IsWebAddress(pageAddress))
        return false;
    const QString pageKey = FaviconNames::PageKey(pageAddress);
    const QString siteIcon = FaviconNames::SiteIconAddress(pageAddress);
    const QString declared = FaviconNames::DeclaredAddress(pageAddress, declaredText);
    if (pageKey.isEmpty() || (declared.isEmpty() && siteIcon.isEmpty()))
        return false;
    // With 31 downloads running the next request is refused, and the caller gets false and no
    // signal.
    if (!FaviconCache::EnsureFolder(m_folder) || RunningCount() >= MaxRunning)
        return false;

    auto task = std::make_unique<Task>();
    task->requester = requester;
    task->pageKey = pageKey;
    // The order of the two entries is the order of the attempts. The declared icon is filed under
    // the page's key and the site icon under its own address, so pages with the same site icon
    // address share one file.
    if (!declared.isEmpty())
        task->candidates.push_back({declared, FaviconNames::IconName(pageKey), false});
    if (!siteIcon.isEmpty())
        task->candidates.push_back({siteIcon, FaviconNames::IconName(siteIcon), true});
    Task *raw = task.get();
    m_tasks.push_back(std::move(task));
    // This can end the task at once when no address is usable. In that case finished() is emitted
    // before Request returns true, and raw is already dangling.
    StartCandidate(raw);
    return true;
}

void FaviconDownloader::StartCandidate(Task *task)
{
    // Skips addresses that cannot be requested; running past the last one ends the task with
    // NothingObtained.
    while (task->current < task->candidates.size()) {
        const QUrl url(task->candidates[task->current].address);
        if (url.isValid() && FaviconNames::IsWebAddress(url.toString()))
            break;
        ++task->current;
    }
    if (task->current >= task->candidates.size()) {
        Finish(task, NothingObtained);
        return;
    }
    QNetworkRequest request(QUrl(task->candidates[task->current].address));
    request.setRawHeader("Accept", "image/*");
    request.setRawHeader("User-Agent", UserAgent());
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setMaximumRedirectsAllowed(MaxRedirects);
    request.setTransferTimeout(m_timeoutMs);
    // These fields describe a single reply, so nothing from a failed address may carry over to the
    // next.
    task->decided = false;
    task->received = 0;
    task->lastModified.reset();
    task->reply = m_network->get(request);
    QNetworkReply *reply = task->reply;
    connect(reply, &QIODevice::readyRead, this, [this, task] { OnData(task); });
    connect(reply, &QNetworkReply::finished, this, [this, task] { OnFinished(task); });
    // A server that trickles its answer for ever is given up on as well.
    auto *deadline = new QTimer(reply);
    // The timer belongs to the reply and goes with it. Its abort ends the reply with an error,
    // which OnFinished turns into a move to the next address. Each address gets its own limit, so
    // two addresses at 30000 ms can take about a minute.
    deadline->setSingleShot(true);
    connect(deadline, &QTimer::timeout, reply, &QNetworkReply::abort);
    deadline->start(m_timeoutMs);
}

// Judges the reply by its headers before any of the body is kept. A poor answer leads to the next
// address, whereas a busy, current or unwritable icon ends the task.
FaviconDownloader::Step FaviconDownloader::Decide(Task *task, int &result)
{
    QNetworkReply *reply = task->reply;
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A reply without a status code reads as 0 and is refused here too.
    if (status < 200 || status > 299)
        return Step::NextCandidate;
    // An absent length reads as 0 and passes; WriteBody then enforces the limit on the bytes
    // received.
    if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > MaxBodySize)
        return Step::NextCandidate;
    const QVariant modified = reply->header(QNetworkRequest::LastModifiedHeader);
    if (modified.isValid() && modified.toDateTime().isValid())
        task->lastModified = modified.toDateTime();

    const Candidate &candidate = task->candidates[task->current];
    const QString temporary = FaviconCache::TemporaryFile(m_folder, candidate.name);
    const QString icon = FaviconCache::IconFile(m_folder, candidate.name);
    // Another download of this icon is writing it.
    if (QFile::exists(temporary)) {
        // task->temporary is still empty here, so the cleanup in Finish does not delete the file
        // that the other download is writing.
        result = NothingObtained;
        return Step::Stop;
    }
    // Without a Last-Modified time, an icon that exists counts as current and is not fetched
    // again.
    if (QFile::exists(icon) && FaviconCache::IsCurrent(icon, task->lastModified)) {
        result = KeptCurrent;
        return Step::Stop;
    }
    auto file = std::make_unique<QFile>(temporary);
    if (!file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        result = NothingObtained;
        return Step::Stop;
    }
    task->temporary = std::move(file);
    // Set only once the file is open, so WriteBody can rely on task->temporary.
    task->decided = true;
    return Step::Continue;
}

bool FaviconDownloader::WriteBody(Task *task)
{
    const QByteArray data = task->reply->readAll();
    task->received += data.size();
    if (task->received > MaxBodySize)
        return false;
    // A short write, as on a full disk, counts as a failure.
    return task->temporary->write(data) == data.size();
}

// On false the task has moved to another reply or has been destroyed, so callers must return at
// once.
bool FaviconDownloader::DecideOnce(Task *task)
{
    if (task->decided)
        return true;
    int result = NothingObtained;
    switch (Decide(task, result)) {
    case Step::Continue:
        return true;
    case Step::NextCandidate:
        Next(task);
        return false;
    case Step::Stop:
        DropReply(task);
        Finish(task, result);
        return false;
    }
    return false;
}

void FaviconDownloader::OnData(Task *task)
{
    if (!DecideOnce(task))
        return;
    if (!WriteBody(task))
        Next(task); // too large, or the disk refused it
}

void FaviconDownloader::OnFinished(Task *task)
{
    QNetworkReply *reply = task->reply;
    // Timeouts and HTTP error answers such as 404 arrive here and lead to the next address.
    if (reply->error() != QNetworkReply::NoError) {
        Next(task);
        return;
    }
    // A reply may finish without OnData having run, for instance with an empty body, so the
    // decision may still be due.
    if (!DecideOnce(task))
        return;
    // Takes whatever is left in the reply. The flush brings out write errors that QFile's buffer
    // would otherwise hide until after the icon was replaced.
    if (!WriteBody(task) || !task->temporary->flush()) {
        Next(task);
        return;
    }
    task->temporary->close();
    DropReply(task);
    const Candidate &candidate = task->candidates[task->current];
    const QString temporary = FaviconCache::TemporaryFile(m_folder, candidate.name);
    const QString icon = FaviconCache::IconFile(m_folder, candidate.name);
    // The file is given up before the rename, so Finish has nothing left to remove; a failed
    // rename has to delete it explicitly.
    task->temporary.reset();
    if (!RenameFile(temporary, icon)) {
        QFile::remove(temporary);
        Finish(task, NothingObtained);
        return;
    }
    if (task->lastModified) {
        QFile file(icon);
        // This time is what IsCurrent compares with the server's answer on the next download.
        if (file.open(QIODevice::ReadOnly))
            file.setFileTime(*task->lastModified, QFileDevice::FileModificationTime);
    }
    FaviconCache::MarkUsed(icon);
    Finish(task, Written);
}

void FaviconDownloader::DropReply(Task *task)
{
    if (!task->reply)
        return;
    // Clearing the field first makes a second call harmless. Disconnecting keeps the handlers from
    // running with a task that may be gone, and the deletion is deferred because this often runs
    // inside one of the reply's own signals.
    QNetworkReply *reply = std::exchange(task->reply, nullptr);
    disconnect(reply, nullptr, this, nullptr);
    // Deleting a running reply stops its transfer. abort() would too, but
    // an error answer (a 404 page) that is given up on while its body comes
    // still has its own error queued, and Qt then reports a second one.
    reply->deleteLater();
}

void FaviconDownloader::RemoveTemporary(Task *task)
{
    if (!task->temporary)
        return;
    task->temporary->close();
    task->temporary->remove();
    task->temporary.reset();
}

void FaviconDownloader::Next(Task *task)
{
    DropReply(task);
    RemoveTemporary(task);
    task->decided = false;
    ++task->current;
    // Must stay last, since it may finish and destroy the task.
    StartCandidate(task);
}

void FaviconDownloader::Finish(Task *task, int result)
{
    DropReply(task);
    RemoveTemporary(task);
    // When all addresses have failed, current equals the number of candidates, so the index is
    // checked first.
    const bool siteIcon = task->current < task->candidates.size() && task->candidates[task->current].siteIcon;
    const QString pageKey = task->pageKey;
    QPointer<QObject> requester = task->requester;
    auto it = std::find_if(m_tasks.begin(), m_tasks.end(), [task](const auto &t) { return t.get() == task; });
    if (it != m_tasks.end())
        m_tasks.erase(it);
    // Emitted after the task is erased, from copies taken beforehand. A slot that calls Request
    // again thus finds the place already free.
    Q_EMIT finished(result, pageKey, siteIcon, requester.data());
}

void FaviconDownloader::Shutdown()
{
    // Set first so that no new request is taken. The tasks are dropped without Finish, hence
    // without signals, and a second call from the destructor finds an empty list.
    m_shutDown = true;
    for (const auto &task : m_tasks) {
        DropReply(task.get());
        RemoveTemporary(task.get());
    }
    m_tasks.clear();
}
