#pragma once

// Every component the options dialog edits, each over its own file of a
// temporary profile and loaded, as the program has them; and small helpers
// to find a page's controls by the text a user sees.

#include "comcmd.h"
#include "comgesture.h"
#include "comproxy.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "comsystem.h"
#include "optioncontext.h"
#include "optionscontrols.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QWidget>

#include <memory>

class OptionsFixture final
{
public:
    // settings: the bytes "Brambleway.ini" starts with (none: no file).
    explicit OptionsFixture(const QByteArray &settings = QByteArray())
        : m_profile()
    {
        if (!settings.isEmpty())
            m_profile.writeProfileFile(QStringLiteral("Brambleway.ini"), settings);
        const QString main = m_profile.settingsFile();
        system = std::make_unique<CComSystem>(main);
        system->Load();
        commands = std::make_unique<CComCmd>(main);
        commands->Load();
        gestures = std::make_unique<CComGesture>(main);
        gestures->Load();
        const QString sitesFile = ProfilePaths::profileFile(QStringLiteral("SearchSite.ini"));
        sites = std::make_unique<CComSearchSite>(sitesFile);
        sites->Load();
        queries = std::make_unique<CComSearchQuery>(sitesFile);
        queries->Load();
        proxy = std::make_unique<CComProxy>(ProfilePaths::profileFile(QStringLiteral("Proxy.ini")),
                                            [](const ProxySetting &) { return true; });
        proxy->Load();
    }

    bool isValid() const { return m_profile.isValid(); }
    QString settingsFile() const { return m_profile.settingsFile(); }
    QByteArray settings() const { return m_profile.readProfileFile(QStringLiteral("Brambleway.ini")); }

    COptionContext context() const
    {
        COptionContext context;
        context.system = system.get();
        context.commands = commands.get();
        context.gestures = gestures.get();
        context.searchSites = sites.get();
        context.searchQueries = queries.get();
        context.proxy = proxy.get();
        return context;
    }

private:
    TestProfile m_profile; // first: the components live in it

public:
    std::unique_ptr<CComSystem> system;
    std::unique_ptr<CComCmd> commands;
    std::unique_ptr<CComGesture> gestures;
    std::unique_ptr<CComSearchSite> sites;
    std::unique_ptr<CComSearchQuery> queries;
    std::unique_ptr<CComProxy> proxy;
};
