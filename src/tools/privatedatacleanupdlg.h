#pragma once

// "削除しています...": erases what the engine keeps about the user when the
// program ends, step by step in a fixed order (history: the engine's visited
// links and the program's history store; cookies, and with them the sites'
// own storage, removed at the next start; the page cache), naming each step
// as it starts. Cancel closes the dialog and skips the steps not begun. The engine does the work
// on its own threads; the dialog never waits on it with the user-interface
// thread blocked.

#include <QDialog>

class CEngineCleanup;
class QLabel;

class CPrivateDataCleanupDlg final : public QDialog
{
    Q_OBJECT

public:
    // steps: ExitConfirmation::CleanupStep bits.
    CPrivateDataCleanupDlg(quint32 steps, QWidget *parent = nullptr);

    QLabel *stepText() const { return m_text; }
    // The steps begun so far, in order.
    quint32 StepsBegun() const { return m_begun; }

    // A cookie step whose engine never confirms moves on after this long.
    static constexpr int CookieStepTimeoutMs = 5000;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void RunNextStep();
    void ShowStep(int textId);
    void DeleteCookies();
    // The store confirmed the deletion, or the wait for it is over.
    void EndCookieStep();

    quint32 m_steps;
    quint32 m_begun = 0;
    CEngineCleanup *m_engine;
    QLabel *m_text = nullptr;
    bool m_started = false;
    bool m_waitingForCookies = false;
};

// Runs the dialog modally for the steps; nothing without a step.
void RunPrivateDataCleanup(quint32 steps, QWidget *owner);
