#pragma once

// "プライバシーレポート" (32850): the sites whose cookies the cookie policy
// refused for the active page, one per line.

#include <QDialog>
#include <QStringList>

class QListView;

class CPrivacyReportDlg final : public QDialog
{
    Q_OBJECT
public:
    CPrivacyReportDlg(const QString &pageTitle, const QStringList &sites, QWidget *parent = nullptr);

    QListView *list() const { return m_list; }

private:
    QListView *m_list;
};

class CCommandDispatcher;
class CWindowManager;
class QWidget;

// 32850, enabled while a window is active; windows and owner outlive commands.
void RegisterPrivacyReportCommand(CCommandDispatcher &commands, CWindowManager &windows, QWidget *owner);
