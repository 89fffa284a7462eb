#pragma once

// The application object: starts the program (one instance per executable
// and user, the components in their order, the main window, the start pages,
// the command-line addresses), asks before the program ends, and takes the
// components down again. Its event delivery is the last guard against a
// failure that escapes a handler.

#include "commandline.h"
#include "componentsequence.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>

namespace PrivateProfile {
class WriteBatch;
}

class CMainFrame;
class SessionEndWatcher;
class SingleInstance;

class CBramblewayApp final : public QApplication
{
    Q_OBJECT

public:
    // argc must live as long as the object (QApplication keeps a reference).
    CBramblewayApp(int &argc, char **argv);
    ~CBramblewayApp() override;

    // The whole program: information options, engine set-up, start-up,
    // message loop, shutdown. The exit code of the process.
    static int main(int argc, char **argv);
    static CBramblewayApp *instance();

    // False ends the process; ExitInstance still runs.
    bool InitInstance();
    int ExitInstance();
    int Run();
    // The exit confirmation; false keeps the program running.
    bool SaveAllModified();

    bool isSecondInstance() const { return m_secondInstance; }
    const QStringList &commandLineAddresses() const { return m_commandLine.addresses(); }

    // Whether a download is running (asked by the download confirmation);
    // none installed means no download.
    void SetDownloadQuery(std::function<bool()> query);
    // Runs the private-data cleanup for the requested steps (modal). Until
    // one is installed the request is only kept (pendingCleanupRequest).
    void SetCleanupRunner(std::function<void(quint32 steps)> runner);
    quint32 pendingCleanupRequest() const { return m_pendingCleanupRequest; }

private:
    void InstallJapaneseQtTexts();
    void UseJapaneseFont();
    bool OpensPagesAtStart() const;
    bool ClaimSingleInstance();
    bool CreateMainFrame();
    void OpenStartPages(CMainFrame &frame);
    void ConnectHandOver(CMainFrame &frame);
    void EndSession();
    void ShowStartupFailure(const QString &text);

    CCommandLine m_commandLine;
    ComponentSequence m_components;
    SingleInstance *m_singleInstance = nullptr;
    SessionEndWatcher *m_sessionEndWatcher = nullptr;
    QPointer<CMainFrame> m_mainFrame;
    bool m_secondInstance = false;
    bool m_sessionEnding = false;
    bool m_started = false;
    bool m_japaneseFont = false;
    std::function<bool()> m_downloadQuery;
    std::function<void(quint32)> m_cleanupRunner;
    quint32 m_pendingCleanupRequest = 0;
    // The settings saved from the session's end until the components are
    // down, written together.
    std::unique_ptr<PrivateProfile::WriteBatch> m_exitWrites;
};
