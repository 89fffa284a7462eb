/*
 * Runs the cleanup as a chain of event-loop calls instead of one loop, so the dialog can repaint
 * and take a cancel between steps. The first show queues RunNextStep, which marks one outstanding
 * step as begun, starts it and queues itself again until nothing is left and the dialog accepts.
 * The cookie step breaks the chain: it continues from EndCookieStep, reached by the engine's
 * signal or by a timeout. RunPrivateDataCleanup wraps all this in a modal exec().
 */
#include "privatedatacleanupdlg.h"

#include "comhistory.h"
#include "enginecleanup.h"
#include "engineprofile.h"
#include "exitconfirmation.h"
#include "stringtable.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

using namespace Qt::StringLiterals;

Q_LOGGING_CATEGORY(lcCleanup, "brambleway.cleanup")

namespace {

constexpr int HistoryTextId = 34103; // "履歴の削除中..."
constexpr int CookiesTextId = 34101; // "Cookieの削除中..."
constexpr int TemporaryFilesTextId = 34102; // "一時ファイルの削除中..."

} // namespace

CPrivateDataCleanupDlg::CPrivateDataCleanupDlg(quint32 steps, QWidget *parent)
    : QDialog(parent), m_steps(steps), m_engine(new CEngineCleanup(this))
{
    connect(m_engine, &CEngineCleanup::cookiesDeleted, this, &CPrivateDataCleanupDlg::EndCookieStep);
    setObjectName(u"PrivateDataCleanupDlg"_s);
    setWindowTitle(u"削除しています..."_s);
    setModal(true);
    auto *icon = new QLabel(this);
    const int size = style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, this).pixmap(size, size));
    m_text = new QLabel(this);
    m_text->setMinimumWidth(240);
    auto *row = new QHBoxLayout;
    row->addWidget(icon);
    row->addWidget(m_text, 1);
    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(u"キャンセル"_s, QDialogButtonBox::RejectRole);
    connect(cancel, &QPushButton::clicked, this, &CPrivateDataCleanupDlg::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

void CPrivateDataCleanupDlg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can get more than one show event; the flag keeps a later one from starting a second
    // chain beside the first.
    if (std::exchange(m_started, true))
        return;
    QTimer::singleShot(0, this, &CPrivateDataCleanupDlg::RunNextStep);
}

void CPrivateDataCleanupDlg::ShowStep(int textId)
{
    m_text->setText(LoadString(textId));
}

void CPrivateDataCleanupDlg::RunNextStep()
{
    // Cancelled: the dialog is closed, and the steps not begun are skipped.
    if (!isVisible())
        return;
    // A step counts as begun before its work starts, so each runs at most once: with history and
    // cookies asked for and history begun, only the cookie bit is left. Bits that no branch tests
    // fall through to accept().
    const quint32 left = m_steps & ~m_begun;
    if (left & ExitConfirmation::CleanupHistory) {
        m_begun |= ExitConfirmation::CleanupHistory;
        ShowStep(HistoryTextId);
        m_engine->ClearVisitedLinks();
        // The program's own history: its writer empties the file, and the
        // store writes that before the program ends.
        if (g_pComHistory)
            g_pComHistory->store()->Clear();
        QTimer::singleShot(0, this, &CPrivateDataCleanupDlg::RunNextStep);
    } else if (left & ExitConfirmation::CleanupCookies) {
        m_begun |= ExitConfirmation::CleanupCookies;
        ShowStep(CookiesTextId);
        // Nothing is queued here: EndCookieStep calls RunNextStep.
        DeleteCookies();
    } else if (left & ExitConfirmation::CleanupTemporaryFiles) {
        m_begun |= ExitConfirmation::CleanupTemporaryFiles;
        ShowStep(TemporaryFilesTextId);
        m_engine->ClearCache();
        QTimer::singleShot(0, this, &CPrivateDataCleanupDlg::RunNextStep);
    } else {
        accept();
    }
}

void CPrivateDataCleanupDlg::DeleteCookies()
{
    // Set before the engine is asked, so that a confirmation arriving during the call is not
    // ignored.
    m_waitingForCookies = true;
    m_engine->DeleteCookies();
    QTimer::singleShot(CookieStepTimeoutMs, this, &CPrivateDataCleanupDlg::EndCookieStep);
}

void CPrivateDataCleanupDlg::EndCookieStep()
{
    // Signal and timeout both end up here; the first clears the flag and the other returns,
    // otherwise the chain would advance twice.
    if (!std::exchange(m_waitingForCookies, false))
        return;
    // Sites keep recognising the user through their own storage as well;
    // the engine can only drop that while it is not running.
    if (!CEngineProfile::RemoveSiteDataAtNextStart())
        qCWarning(lcCleanup) << "site data stays: its removal could not be noted";
    RunNextStep();
}

void RunPrivateDataCleanup(quint32 steps, QWidget *owner)
{
    if (steps == 0)
        return;
    // The queued calls and the timeout have the dialog as their context, so its destruction drops
    // those still pending.
    CPrivateDataCleanupDlg dialog(steps, owner);
    dialog.exec();
}
