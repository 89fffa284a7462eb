#include "enginedownload.h"

#include "enginepage.h"
#include "engineprofile.h"

#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>

CEngineDownload::CEngineDownload(QWebEngineDownloadRequest *download)
    : QObject(download)
    , m_download(download)
{
    connect(download, &QWebEngineDownloadRequest::receivedBytesChanged, this, &CEngineDownload::progressChanged);
    connect(download, &QWebEngineDownloadRequest::totalBytesChanged, this, &CEngineDownload::progressChanged);
    connect(download, &QWebEngineDownloadRequest::stateChanged, this, &CEngineDownload::stateChanged);
    connect(download, &QWebEngineDownloadRequest::isFinishedChanged, this, &CEngineDownload::stateChanged);
}

CEngineDownload *CEngineDownload::Of(QWebEngineDownloadRequest *download)
{
    if (!download)
        return nullptr;
    if (auto *made = download->findChild<CEngineDownload *>(QString(), Qt::FindDirectChildrenOnly))
        return made;
    return new CEngineDownload(download);
}

CEngineDownload::State CEngineDownload::state() const
{
    switch (m_download->state()) {
    case QWebEngineDownloadRequest::DownloadRequested: return State::Requested;
    case QWebEngineDownloadRequest::DownloadInProgress: return State::InProgress;
    case QWebEngineDownloadRequest::DownloadCompleted: return State::Completed;
    case QWebEngineDownloadRequest::DownloadCancelled: return State::Cancelled;
    case QWebEngineDownloadRequest::DownloadInterrupted: break;
    }
    return State::Interrupted;
}

bool CEngineDownload::IsRunning() const
{
    const State now = state();
    return !m_download->isFinished() && (now == State::Requested || now == State::InProgress);
}

bool CEngineDownload::IsFinished() const
{
    return m_download->isFinished();
}

QUrl CEngineDownload::url() const
{
    return m_download->url();
}

QString CEngineDownload::suggestedFileName() const
{
    return m_download->suggestedFileName();
}

QString CEngineDownload::downloadFileName() const
{
    return m_download->downloadFileName();
}

QString CEngineDownload::downloadDirectory() const
{
    return m_download->downloadDirectory();
}

qint64 CEngineDownload::receivedBytes() const
{
    return m_download->receivedBytes();
}

qint64 CEngineDownload::totalBytes() const
{
    return m_download->totalBytes();
}

QString CEngineDownload::interruptReasonString() const
{
    return m_download->interruptReasonString();
}

CEnginePage *CEngineDownload::page() const
{
    return CEnginePage::OfDownload(m_download);
}

void CEngineDownload::Accept(const QString &directory, const QString &fileName)
{
    m_download->setDownloadDirectory(directory);
    m_download->setDownloadFileName(fileName);
    m_download->accept();
}

void CEngineDownload::Cancel()
{
    m_download->cancel();
}

CEngineDownloads *CEngineDownloads::Instance()
{
    QWebEngineProfile *profile = CEngineProfile::Get();
    if (auto *made = profile->findChild<CEngineDownloads *>(QString(), Qt::FindDirectChildrenOnly))
        return made;
    auto *downloads = new CEngineDownloads;
    downloads->setParent(profile);
    // Direct: a download not accepted while the signal runs is dropped.
    connect(profile, &QWebEngineProfile::downloadRequested, downloads,
            [downloads](QWebEngineDownloadRequest *download) {
                if (CEngineDownload *adapter = CEngineDownload::Of(download))
                    Q_EMIT downloads->downloadRequested(adapter);
            });
    return downloads;
}
