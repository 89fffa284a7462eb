#include "downloadmanager.h"

#include "choosefile.h"
#include "enginedownload.h"
#include "downloadwindow.h"
#include "enginepage.h"
#include "engineprofile.h"
#include "framelog.h"
#include "mainframe.h"
#include "saveasfilename.h"
#include "stringtable.h"
#include "windowmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>

using namespace Qt::StringLiterals;

namespace {

constexpr int AllFilesFilterId = 34603; // "すべてのファイル (*)"

CDownloadManager *s_instance = nullptr;
constexpr char FinishedReported[] = "bwFinishedReported";

} // namespace

CDownloadManager::CDownloadManager(QWidget *owner, QObject *parent)
    : QObject(parent)
    , m_owner(owner)
{
    if (!s_instance)
        s_instance = this;
}

CDownloadManager::~CDownloadManager()
{
    if (s_instance == this)
        s_instance = nullptr;
}

CDownloadManager *CDownloadManager::Instance()
{
    return s_instance;
}

void CDownloadManager::Attach(CEngineDownloads *source)
{
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    // Direct: a download not accepted while the signal runs is dropped.
    if (source)
        connect(source, &CEngineDownloads::downloadRequested, this, &CDownloadManager::onDownloadRequested);
}

void CDownloadManager::SetPathChooser(PathChooser chooser)
{
    m_chooser = std::move(chooser);
}

bool CDownloadManager::DownloadInProgress() const
{
    for (const QPointer<CEngineDownload> &download : m_running) {
        if (IsDownloadRunning(download))
            return true;
    }
    return false;
}

QList<CEngineDownload *> CDownloadManager::RunningDownloads() const
{
    QList<CEngineDownload *> running;
    for (const QPointer<CEngineDownload> &download : m_running) {
        if (IsDownloadRunning(download))
            running.append(download);
    }
    return running;
}

std::optional<QString> CDownloadManager::askForPath(const QString &proposedName)
{
    if (m_chooser)
        return m_chooser(m_owner, proposedName);
    return ChooseFile(m_owner, false, QString(), LoadString(AllFilesFilterId), DownloadPurpose.toString(),
                      proposedName);
}

void CDownloadManager::onDownloadRequested(CEngineDownload *download)
{
    if (!download)
        return;
    if (download->state() != CEngineDownload::State::Requested) {
        // A page being saved: its path was chosen before.
        track(download);
        return;
    }
    const QString proposed = SafeDownloadFileName(download->suggestedFileName());
    // The engine drops a download not accepted before this signal returns,
    // so the file dialog is modal here (the one wait of its kind).
    // The page that asked is told once the download is answered (its
    // window may have nothing else to show).
    const QPointer<CEnginePage> page = download->page();
    const auto answered = qScopeGuard([page] {
        if (page)
            page->NotifyDownloadAnswered();
    });
    const std::optional<QString> chosen = askForPath(proposed);
    if (!chosen || chosen->isEmpty()) {
        download->Cancel();
        return;
    }
    // The path the user chose, split so that the engine never joins a name
    // of its own to it.
    const QFileInfo target(QDir::cleanPath(*chosen));
    if (!target.isAbsolute() || target.fileName().isEmpty()) {
        qCWarning(lcFrame) << "no usable path chosen for" << download->url();
        download->Cancel();
        return;
    }
    download->Accept(target.absolutePath(), target.fileName());
    track(download);
}

void CDownloadManager::track(CEngineDownload *download)
{
    m_running.removeIf([](const QPointer<CEngineDownload> &d) { return !d || d->IsFinished(); });
    m_running.append(download);
    // The engine reports a cancel by its state only; a completed download
    // by both. Either way the end is told once.
    const auto finishOnce = [this, download] {
        if (!IsDownloadRunning(download) && !download->property(FinishedReported).toBool()) {
            download->setProperty(FinishedReported, true);
            Q_EMIT downloadFinished(download);
        }
    };
    connect(download, &CEngineDownload::stateChanged, this, finishOnce);
    auto *window = new CDownloadWindow(download, m_owner);
    window->show();
    Q_EMIT downloadStarted(download);
}

bool DownloadInProgress()
{
    const CDownloadManager *manager = CDownloadManager::Instance();
    return manager && manager->DownloadInProgress();
}

CDownloadManager *InstallDownloads(CMainFrame &frame)
{
    auto *manager = new CDownloadManager(&frame, &frame);
    QObject::connect(frame.windowManager(), &CWindowManager::windowsExistChanged, manager, [manager](bool exist) {
        if (exist)
            manager->Attach(CEngineDownloads::Instance());
    });
    return manager;
}
