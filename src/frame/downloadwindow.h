#pragma once

// The small window of one download: file name, destination, progress and a
// button that cancels while it runs and closes the window afterwards.
// Closing the window while the download runs cancels it. Deletes itself
// when closed.

#include "enginedownload.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// Still asking or receiving (false for a download gone).
bool IsDownloadRunning(const CEngineDownload *download);

class CDownloadWindow final : public QWidget
{
    Q_OBJECT

public:
    // owner: the main window (the progress window stays above it).
    CDownloadWindow(CEngineDownload *download, QWidget *owner);

    CEngineDownload *download() const { return m_download; }
    QPushButton *button() const { return m_button; }
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateProgress();
    void updateState();
    void onButton();

    QPointer<CEngineDownload> m_download;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_button;
};
