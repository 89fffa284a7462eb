#pragma once

// The downloads of the program's engine profile, in our own terms: a
// download's state, progress and target, and the profile's signal that a
// page asked for one. The engine drops a download not accepted while
// downloadRequested runs, so receivers answer it there (Accept or Cancel).
//
// Stable: the classes below. User-interface thread only.

#include <QObject>
#include <QString>
#include <QUrl>

class CEnginePage;
class QWebEngineDownloadRequest;

class CEngineDownload final : public QObject
{
    Q_OBJECT

public:
    enum class State {
        Requested, // not yet accepted or cancelled
        InProgress,
        Completed,
        Cancelled,
        Interrupted,
    };
    Q_ENUM(State)

    // The adapter of download, made on first call; it goes with the engine's
    // download (the profile deletes its downloads when it goes).
    static CEngineDownload *Of(QWebEngineDownloadRequest *download);

    State state() const;
    // Still asking or receiving. The engine tells a cancel by the state
    // alone, a completed download by the state and its end.
    bool IsRunning() const;
    bool IsFinished() const;
    QUrl url() const;
    QString suggestedFileName() const;
    QString downloadFileName() const;
    QString downloadDirectory() const;
    qint64 receivedBytes() const;
    qint64 totalBytes() const; // -1 when not known
    QString interruptReasonString() const;
    // The program's page the download was asked for by; nullptr for others
    // (a page being saved by the program, a page of another profile).
    CEnginePage *page() const;

    // Saves to directory/fileName exactly: the engine joins no name of its own.
    void Accept(const QString &directory, const QString &fileName);
    void Cancel();

Q_SIGNALS:
    void progressChanged(); // received or total bytes
    void stateChanged(); // the state or the end

private:
    explicit CEngineDownload(QWebEngineDownloadRequest *download);
    QWebEngineDownloadRequest *m_download;
};

// The download requests of the program's engine profile.
class CEngineDownloads final : public QObject
{
    Q_OBJECT

public:
    // The one source, made with the profile (on first call).
    static CEngineDownloads *Instance();

Q_SIGNALS:
    // Also for a page being saved: it comes accepted already (InProgress).
    void downloadRequested(CEngineDownload *download);

private:
    CEngineDownloads() = default;
};
