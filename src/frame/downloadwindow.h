#pragma once

// The small window of one download: file name, destination, progress and a
// button that cancels while it runs and closes the window afterwards.
// Closing the window while the download runs cancels it. Deletes itself
// when closed.

#include <QPointer>
#include <QWebEngineDownloadRequest>
#include <QWidget>

class QLabel;
class QProgressBar;
class QPushButton;

// Still asking or receiving. The engine tells a cancel by the state alone,
// a completed download by the state and isFinished.
bool IsDownloadRunning(const QWebEngineDownloadRequest *download);

class CDownloadWindow final : public QWidget
{
    Q_OBJECT

public:
    // owner: the main window (the progress window stays above it).
    CDownloadWindow(QWebEngineDownloadRequest *download, QWidget *owner);

    QWebEngineDownloadRequest *download() const { return m_download; }
    QPushButton *button() const { return m_button; }
    QString statusText() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void updateProgress();
    void updateState();
    void onButton();

    QPointer<QWebEngineDownloadRequest> m_download;
    QLabel *m_status;
    QProgressBar *m_progress;
    QPushButton *m_button;
};
