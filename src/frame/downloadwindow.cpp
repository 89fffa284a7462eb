/*
 * Shows one download in a window of its own and lets the user stop it. The constructor builds the
 * widgets, connects the download's signals and then calls both update methods once, so that a
 * download already under way is shown correctly from the start. After that, progress signals drive
 * the bar and the byte counts, while state signals and the download's destruction set the end text
 * and the button's label. The button and closeEvent test IsDownloadRunning afresh when they run
 * and do not go by the label.
 */
#include "downloadwindow.h"

#include "enginedownload.h"
#include "stringtable.h"

#include <QCloseEvent>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace {

constexpr int CaptionId = 34604; // "%1 のダウンロード"
constexpr int DestinationId = 34605; // "保存先: %1"
constexpr int BytesOfTotalId = 34606; // "%1 / %2"
constexpr int BytesUnknownTotalId = 34607; // "%1 (サイズ不明)"
constexpr int CompletedId = 34608;
constexpr int CancelledId = 34609;
constexpr int InterruptedId = 34610; // "ダウンロードできませんでした: %1"
constexpr int CloseId = 34611;
constexpr int DownloadingId = 34612;
constexpr int CancelId = 38921; // "キャンセル"

QString sizeText(qint64 bytes)
{
    return QLocale::system().formattedDataSize(bytes);
}

} // namespace

// Null counts as not running, so the methods below can pass m_download even after the download has
// been deleted.
bool IsDownloadRunning(const CEngineDownload *download)
{
    return download && download->IsRunning();
}

CDownloadWindow::CDownloadWindow(CEngineDownload *download, QWidget *owner)
    : QWidget(owner, Qt::Window)
    , m_download(download)
    , m_status(new QLabel(this))
    , m_progress(new QProgressBar(this))
    , m_button(new QPushButton(LoadString(CancelId), this))
{
    // CDownloadManager keeps no pointer to the window, so closing it has to free it.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(u"DownloadWindow"_s);
    const QString name = download->downloadFileName();
    setWindowTitle(LoadString(CaptionId).arg(name));

    auto *nameLabel = new QLabel(name, this);
    // The name can stem from a page or server; as plain text, any markup in it is shown literally
    // instead of being rendered.
    nameLabel->setTextFormat(Qt::PlainText);
    auto *destination = new QLabel(LoadString(DestinationId).arg(QDir::toNativeSeparators(download->downloadDirectory())), this);
    destination->setTextFormat(Qt::PlainText);
    m_status->setTextFormat(Qt::PlainText);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_button);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(nameLabel);
    layout->addWidget(destination);
    layout->addWidget(m_progress);
    layout->addWidget(m_status);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    connect(m_button, &QPushButton::clicked, this, &CDownloadWindow::onButton);
    connect(download, &CEngineDownload::progressChanged, this, &CDownloadWindow::updateProgress);
    connect(download, &CEngineDownload::stateChanged, this, &CDownloadWindow::updateState);
    // The profile deletes its downloads when it goes; the window stays.
    connect(download, &QObject::destroyed, this, &CDownloadWindow::updateState);
    // Progress comes first: it fills the status with byte counts, and updateState writes the
    // downloading text only into an empty status.
    updateProgress();
    updateState();
}

QString CDownloadWindow::statusText() const
{
    return m_status->text();
}

void CDownloadWindow::updateProgress()
{
    if (!m_download)
        return;
    const qint64 received = m_download->receivedBytes();
    const qint64 total = m_download->totalBytes();
    if (total > 0) {
        m_progress->setRange(0, 100);
        // Whole percent, held to 0..100 in case more arrives than was announced: 300 of 1200 bytes
        // gives 25, 1300 of 1200 gives 108 and shows as 100.
        m_progress->setValue(int(qBound(qint64(0), received * 100 / total, qint64(100))));
        m_status->setText(LoadString(BytesOfTotalId).arg(sizeText(received), sizeText(total)));
    } else if (!m_download->IsFinished()) {
        // Reached only while the download is unfinished; otherwise a late progress signal would
        // put the moving bar back.
        m_progress->setRange(0, 0); // busy: the size is not known
        m_status->setText(LoadString(BytesUnknownTotalId).arg(sizeText(received)));
    }
}

void CDownloadWindow::updateState()
{
    if (!IsDownloadRunning(m_download)) {
        m_button->setText(LoadString(CloseId));
        // Leaves the busy range 0..0, in which the value 100 set below could not show as a full
        // bar.
        m_progress->setRange(0, 100);
        // QPointer is cleared before destroyed is emitted, so a deleted download arrives here as
        // null and must return before state() is read.
        if (!m_download) {
            m_status->setText(LoadString(CancelledId));
            return;
        }
    }
    switch (m_download->state()) {
    case CEngineDownload::State::Requested:
    case CEngineDownload::State::InProgress:
        if (m_status->text().isEmpty())
            m_status->setText(LoadString(DownloadingId));
        break;
    case CEngineDownload::State::Completed:
        m_progress->setValue(100);
        m_status->setText(LoadString(CompletedId));
        break;
    case CEngineDownload::State::Cancelled:
        m_status->setText(LoadString(CancelledId));
        break;
    case CEngineDownload::State::Interrupted:
        m_status->setText(LoadString(InterruptedId).arg(m_download->interruptReasonString()));
        break;
    }
}

void CDownloadWindow::onButton()
{
    // Cancelling leaves the window open; the state change then relabels the button, and the next
    // click closes the window.
    if (IsDownloadRunning(m_download))
        m_download->Cancel();
    else
        close();
}

void CDownloadWindow::closeEvent(QCloseEvent *event)
{
    // A close from the button passes through here too, but by then the download has stopped and
    // nothing is cancelled.
    if (IsDownloadRunning(m_download))
        m_download->Cancel();
    QWidget::closeEvent(event);
}
