/*
 * Connects the proxy modes to menu commands and refills the menu of listed servers. Each command
 * changes the mode through the proxy object, and the check marks are read back from that same
 * object, so nothing is stored here. The two fixed modes may return a text id, which is shown as a
 * warning.
 */
#include "proxycommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "comproxy.h"
#include "menubuilder.h"
#include "messagebox.h"
#include "stringtable.h"

#include <QMenu>

using namespace Qt::StringLiterals;

namespace {

// The messages of the switch go out under the program's name.
void ShowProxyMessage(QWidget *owner, int textId, unsigned icon)
{
    // Text id 0 means there is nothing to report, so no box appears.
    if (textId != 0)
        ShowMessageBox(owner, LoadString(textId), u"Brambleway"_s, MB_OK | icon);
}

} // namespace

void RegisterProxyCommands(CCommandDispatcher &commands, CComProxy &proxy, QWidget *owner)
{
    commands.Register(
        Cmd::ProxyInternetOptions,
        [&proxy, owner](int) { ShowProxyMessage(owner, proxy.UseInternetOptions(), MB_ICONWARNING); },
        [&proxy](int) { return CCommandDispatcher::Checked(proxy.CurrentMode() == CComProxy::InternetOptions); });
    commands.Register(
        Cmd::ProxyNone, [&proxy, owner](int) { ShowProxyMessage(owner, proxy.UseNoProxy(), MB_ICONWARNING); },
        [&proxy](int) { return CCommandDispatcher::Checked(proxy.CurrentMode() == CComProxy::NoProxy); });
    // A server that cannot be applied reports nothing.
    commands.Register(
        CComProxy::FirstServerCommand, CComProxy::FirstServerCommand + CComProxy::MaxServers - 1,
        [&proxy](int id) { proxy.UseServer(id - CComProxy::FirstServerCommand); },
        [&proxy](int id) {
            // Id 43103 gives index 2; with two entries that is past the end, so the command is
            // disabled.
            const int index = id - CComProxy::FirstServerCommand;
            // A matching index is not enough for the mark: the mode must be ListedServer as well.
            return CCommandDispatcher::Checked(proxy.CurrentMode() == CComProxy::ListedServer && proxy.Index() == index,
                                               index < proxy.Entries().size());
        });
}

void FillProxyMenu(QMenu *menu, const CComProxy &proxy)
{
    if (!menu)
        return;
    // Items of an earlier filling must go first, or the servers would be listed twice.
    CMenuBuilder::RemoveItemsAfter(menu, 2);
    if (proxy.Entries().isEmpty())
        return;
    menu->addSeparator();
    for (const CComProxy::MenuItem &item : proxy.ServerMenuItems())
        CMenuBuilder::AddFilledItem(menu, item.text, item.command, item.checked);
}
