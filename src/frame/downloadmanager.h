#pragma once

// The downloads of the engine profile: every download a page starts asks
// the user where to save it (the file dialog remembers the folder under the
// purpose "Download" in "Directories.ini"), then shows its progress in a
// small window of its own with a cancel button. The name a page or server
// suggests is only ever a proposal of one plain file name: a path in it is
// never followed, so a page cannot make the program write outside the
// folder the user chose. Saving a page (Save As, accepted already) is shown
// the same way without a question.
//
// User-interface thread only. One manager per program (Instance()); tests
// may make their own.

#include "enginedownload.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <optional>

class CMainFrame;
class QWidget;

inline constexpr QStringView DownloadPurpose = u"Download";

class CDownloadManager final : public QObject
{
    Q_OBJECT

public:
    // Asks where the download goes: the full path, nullopt to refuse it.
    // proposedName is already a plain, safe file name.
    using PathChooser = std::function<std::optional<QString>(QWidget *owner, const QString &proposedName)>;

    // owner: the parent of the file dialog and of the progress windows.
    explicit CDownloadManager(QWidget *owner, QObject *parent = nullptr);
    ~CDownloadManager() override;

    // The first manager still alive (the main window's); nullptr without.
    static CDownloadManager *Instance();

    // Takes the downloads of source (not owned).
    void Attach(CEngineDownloads *source);
    // Replaces the file dialog (tests); empty: the file dialog again.
    void SetPathChooser(PathChooser chooser);

    // A download is still running (the exit confirmation asks then).
    bool DownloadInProgress() const;
    QList<CEngineDownload *> RunningDownloads() const;

Q_SIGNALS:
    // Accepted and shown in its window (also a page being saved).
    void downloadStarted(CEngineDownload *download);
    // Completed, cancelled or interrupted.
    void downloadFinished(CEngineDownload *download);

private:
    void onDownloadRequested(CEngineDownload *download);
    std::optional<QString> askForPath(const QString &proposedName);
    void track(CEngineDownload *download);

    QPointer<QWidget> m_owner;
    QPointer<CEngineDownloads> m_source;
    PathChooser m_chooser;
    QList<QPointer<CEngineDownload>> m_running;
};

// The program's manager's answer; false without one.
bool DownloadInProgress();

// The main window's manager (a child of frame): it takes the downloads of
// the engine profile once the first browser window has made it.
CDownloadManager *InstallDownloads(CMainFrame &frame);
