/*
 * Registers the help, update and engine option commands and supplies the addresses they open. The
 * addresses are read from the settings file when a command runs or its state is asked for, so an
 * edited setting takes effect without a restart.
 */
#include "helpcommands.h"

#include "aboutdlg.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "comsystem.h"
#include "engineoptionsdlg.h"
#include "engineprofile.h"
#include "mainframe.h"
#include "profile.h"
#include "settings.h"
#include "webframe.h"
#include "windowsecurity.h"

using namespace Qt::StringLiterals;

namespace {

const QString HelpSection = u"Help"_s;
constexpr int MaxAddressLength = 2047;

// Falls back to the profile's own path while the settings object does not exist.
QString SettingsFile()
{
    return g_pComSystem ? g_pComSystem->settingsFile() : ProfilePaths::settingsFile();
}

} // namespace

QString HelpPages::UpdatePage(const QString &settingsFile)
{
    const QString page = ReadSettingString(HelpSection, u"UpdatePage"_s, QString(), settingsFile, MaxAddressLength);
    // A setting made up of blanks counts as unset and gives the default page.
    return page.trimmed().isEmpty() ? u"https://www.debian.org/security/"_s : page.trimmed();
}

QString HelpPages::ManualPage(const QString &settingsFile)
{
    return ReadSettingString(HelpSection, u"ManualPage"_s, QString(), settingsFile, MaxAddressLength).trimmed();
}

void RegisterHelpCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    commands.Register(Cmd::WindowsUpdate, [&frame](int) {
        // The window is opened empty first, so that its settings are in place before the address
        // is loaded.
        CWebFrame *window = frame.OpenPage(QString());
        if (!window)
            return;
        // The update site needs everything it asks for.
        window->SetSecurity(WindowSecurity{false, DLCTL_ALLOW_ALL}, false);
        window->Navigate(HelpPages::UpdatePage(SettingsFile()));
    });
    commands.Register(
        Cmd::OnlineManual, [&frame](int) { frame.OpenPage(HelpPages::ManualPage(SettingsFile())); },
        [](int) { return CCommandDispatcher::Enabled(!HelpPages::ManualPage(SettingsFile()).isEmpty()); });
    commands.Register(Cmd::About, [&frame](int) { CAboutDlg::ShowModal(&frame); });
    commands.Register(Cmd::InternetOptions, [&frame](int) {
        CEngineOptionsDlg::ShowModal(SettingsFile(), true, &frame);
    });
}
