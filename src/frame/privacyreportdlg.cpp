/*
 * Builds a modal list of sites under a line of text and registers the command that opens it. When
 * the command runs, it reads the title and the refused sites from the active window and passes
 * them to the dialog, whose list is filled once in the constructor. The command's state asks for
 * an active window too, but the action checks again for itself.
 */
#include "privacyreportdlg.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

CPrivacyReportDlg::CPrivacyReportDlg(const QString &pageTitle, const QStringList &sites, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(u"PrivacyReportDlg"_s);
    setWindowTitle(u"プライバシーレポート"_s);
    auto *layout = new QVBoxLayout(this);
    auto *label = new QLabel(sites.isEmpty() ? u"\"%1\" で制限された Cookie はありません。"_s.arg(pageTitle)
                                             : u"\"%1\" で次のサイトの Cookie が制限されました:"_s.arg(pageTitle),
                             this);
    label->setTextFormat(Qt::PlainText); // a page's title is no markup
    label->setWordWrap(true);
    layout->addWidget(label);
    m_list = new QListView(this);
    // setModel() does not take ownership, so the list is made the model's parent and frees it.
    m_list->setModel(new QStringListModel(sites, m_list));
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    layout->addWidget(m_list, 1);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(u"閉じる(&C)"_s);
    // Close has the reject role, so a click arrives as rejected().
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(420, 300);
}

void RegisterPrivacyReportCommand(CCommandDispatcher &commands, CWindowManager &windows, QWidget *owner)
{
    commands.Register(
        Cmd::PrivacyReport,
        [&windows, owner](int) {
            CWebFrame *active = windows.ActiveWindow();
            if (!active)
                return;
            // exec() returns only once the dialog is closed, so it can live on the stack.
            CPrivacyReportDlg dialog(active->GetDocumentTitle(), active->GetRefusedCookieSites(), owner);
            dialog.exec();
        },
        [&windows](int) { return CCommandDispatcher::Enabled(windows.ActiveWindow() != nullptr); });
}
