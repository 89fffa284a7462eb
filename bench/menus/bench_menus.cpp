// Time to open the menus of menu 129 as the menu bar opens them: every item's
// text with its display key, the update rule of every item, and for the
// window menu a fill with 50 windows. Runs offscreen unless a platform is set.

#include "barset.h"
#include "comcmd.h"
#include "menubuilder.h"
#include "profile.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

constexpr int kWindows = 50;

// A dispatcher's rules in miniature: a few enabled by state, a few checked.
void updateRule(int id, QAction *action)
{
    const bool enabled = id != Cmd::Back && id != Cmd::Forward;
    const bool checked = id == Cmd::NewHomePage || id == Cmd::ViewStatusBar || id == Cmd::ViewTabBar
                         || (id >= Cmd::NewWindowImages && id <= Cmd::NewWindowScripts);
    CMenuBuilder::ApplyCommandState(action, enabled, checked);
}

void fillWindowList(int firstId, QMenu *menu)
{
    if (firstId != Cmd::Close)
        return;
    menu->addSeparator();
    for (int i = 0; i < kWindows; ++i) {
        QAction *action = menu->addAction(QStringLiteral("&%1 ページ %1 - Brambleway").arg(i + 1));
        action->setData(0xFF00 + i);
        action->setCheckable(i == 7);
        action->setChecked(i == 7);
    }
}

// All menus below a top-level menu, itself first.
void collect(QMenu *menu, QList<QMenu *> &out)
{
    out.append(menu);
    for (QAction *action : menu->actions()) {
        if (QMenu *sub = action->menu())
            collect(sub, out);
    }
}

struct Figure
{
    double prepareMs;
    double openMs;
};

Figure measure(CMenuBuilder *builder, const QList<QMenu *> &menus, int rounds)
{
    QElapsedTimer timer;
    timer.start();
    for (int r = 0; r < rounds; ++r) {
        for (QMenu *menu : menus)
            builder->PrepareMenu(menu);
    }
    const double prepare = double(timer.nsecsElapsed()) / 1e6 / (rounds * menus.size());
    timer.restart();
    for (int r = 0; r < rounds; ++r) {
        for (QMenu *menu : menus) {
            menu->popup(QPoint(0, 0));
            menu->hide();
        }
    }
    const double open = double(timer.nsecsElapsed()) / 1e6 / (rounds * menus.size());
    return {prepare, open};
}

} // namespace

// The offscreen platform warns at every popup that it cannot raise it.
void quietPlatform(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QStringLiteral("This plugin does not support")))
        return;
    qt_message_output(type, context, message);
}

int main(int argc, char **argv)
{
    qInstallMessageHandler(quietPlatform);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Nothing of the user's is read: a profile of its own.
    QTemporaryDir folder;
    if (!folder.isValid() || !ProfilePaths::SetInitPathFor(folder.path() + QStringLiteral("/install/"),
                                                           folder.path() + QStringLiteral("/user/")))
        return 1;

    CComCmd commands{QString()}; // the default keys, nothing read or written
    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    CComCmd::FillDefaults(bindings, displayKeys);
    commands.SetBindings(bindings);
    commands.SetDisplayKeys(displayKeys);
    g_pComCmd = &commands;

    QMainWindow window;
    CBarSet bars(&window);
    bars.SetUpdateHandler(updateRule);
    bars.SetFillHandler(fillWindowList);
    bars.SwitchMenu(true);
    window.show();

    const QList<QMenu *> topLevel = bars.mainMenus(MenuTable::WithWindows);
    QMenu *windowMenu = topLevel[MenuTable::WindowMenuPosition];
    QList<QMenu *> all;
    for (qsizetype i = 0; i < topLevel.size(); ++i)
        collect(i == MenuTable::FavoritesMenuPosition ? bars.FavoritesMenu() : topLevel[i], all);

    measure(bars.menuBuilder(), all, 5); // warm up
    const Figure windows = measure(bars.menuBuilder(), {windowMenu}, 500);
    const Figure file = measure(bars.menuBuilder(), {topLevel[0]}, 500);
    const Figure sweep = measure(bars.menuBuilder(), all, 100);

    QTextStream out(stdout);
    out.setRealNumberNotation(QTextStream::FixedNotation);
    out.setRealNumberPrecision(3);
    out << "menu 129, per opening (update rules, display keys; prepare = before showing, open = popup and hide)\n";
    out << "  window menu with " << kWindows << " windows: prepare " << windows.prepareMs << " ms, open "
        << windows.openMs << " ms (" << windowMenu->actions().size() << " items)\n";
    out << "  file menu: prepare " << file.prepareMs << " ms, open " << file.openMs << " ms\n";
    out << "  every menu and submenu (" << all.size() << " menus): prepare " << sweep.prepareMs
        << " ms, open " << sweep.openMs << " ms on average\n";
    g_pComCmd = nullptr;
    return 0;
}
