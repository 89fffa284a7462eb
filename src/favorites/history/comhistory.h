#pragma once

// The history component: the store of the profile with the history
// settings, and the decisions of what a page's visit leaves in it. Reached
// through g_pComHistory; tests make their own over any store.
//
// Threading: user-interface thread (the store has its own writer).

#include "historyoptions.h"
#include "historystore.h"

#include <QString>
#include <QStringList>

#include <memory>

class CComHistory final
{
public:
    CComHistory(std::unique_ptr<HistoryStore> store, const HistoryOptions &options);
    ~CComHistory(); // writes what is queued

    // Creates g_pComHistory over "History.sqlite" of the profile with the
    // settings of "Brambleway.ini"; the file is opened on the writer thread.
    static bool InitInstance();
    static void ExitInstance(); // safe when absent

    HistoryStore *store() const { return m_store.get(); }
    const HistoryOptions &options() const { return m_options; }
    void SetOptions(const HistoryOptions &options) { m_options = options; }

    // A top-level load of address ended (ok: it loaded).
    void PageLoaded(const QString &address, const QString &title, bool ok);
    void TitleChanged(const QString &address, const QString &title);
    // Whether the visible text of a page loaded fine at address is wanted.
    bool WantsPageText(const QString &address) const;
    void PageText(const QString &address, const QString &text);

    // Visited addresses containing text (letter case aside), most recent
    // first: the address bar completes from them.
    QStringList AddressesMatching(const QString &text, int limit);
    static constexpr int CompletionLimit = 50;

private:
    std::unique_ptr<HistoryStore> m_store;
    HistoryOptions m_options;
    HistoryDatabase m_reader;
};

extern CComHistory *g_pComHistory;
