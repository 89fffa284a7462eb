/*
 * Copies the active window's title, address or both through one handler for a range of command
 * ids. The handler asks for the active window when the command runs, and the state function
 * enables the commands only while there is one. frame is held by reference and must outlive the
 * registration.
 */
#include "clipboardcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "mainframe.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QClipboard>
#include <QGuiApplication>

using namespace Qt::StringLiterals;

QString ClipboardTextFor(int id, const QString &title, const QString &address)
{
    switch (id) {
    case Cmd::CopyTitle:
        return title;
    case Cmd::CopyUrl:
        return address;
    case Cmd::CopyTitleAndUrl:
        return address.isEmpty() ? title : title + u"\r\n"_s + address;
    default:
        return QString();
    }
}

void RegisterClipboardCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    commands.Register(
        Cmd::CopyTitle, Cmd::CopyTitleAndUrl,
        [&frame](int id) {
            CWebFrame *active = frame.windowManager()->ActiveWindow();
            if (!active)
                return;
            const QString text = ClipboardTextFor(id, active->GetDocumentTitle(), active->GetLocationUrl());
            // Setting an empty text would wipe what the user copied before.
            if (!text.isEmpty())
                QGuiApplication::clipboard()->setText(text);
        },
        [&frame](int) { return CCommandDispatcher::Enabled(frame.windowManager()->ActiveWindow() != nullptr); });
}
