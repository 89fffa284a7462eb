/*
 * Passes page events on to the history store, subject to the history options, and answers address
 * completion. Visits, titles and page texts go to m_store, while lookups go through m_reader, a
 * read connection of its own on the same file that is opened at the first lookup. InitInstance
 * creates the shared component and ExitInstance destroys it.
 */
#include "comhistory.h"

#include "historytext.h"
#include "profile.h"

CComHistory *g_pComHistory = nullptr;

CComHistory::CComHistory(std::unique_ptr<HistoryStore> store, const HistoryOptions &options)
    : m_store(std::move(store)), m_options(options)
{
}

CComHistory::~CComHistory() = default;

bool CComHistory::InitInstance()
{
    if (g_pComHistory)
        return true;
    const HistoryOptions options = HistoryOptions::Load(ProfilePaths::settingsFile());
    auto store = std::make_unique<HistoryStore>(ProfilePaths::profileFile(HistoryStore::FileName()), options.days);
    store->Start();
    g_pComHistory = new CComHistory(std::move(store), options);
    return true;
}

void CComHistory::ExitInstance()
{
    delete g_pComHistory;
    g_pComHistory = nullptr;
}

void CComHistory::PageLoaded(const QString &address, const QString &title, bool ok)
{
    Q_UNUSED(ok); // a page that failed is a visit too; only its text is not kept
    if (m_options.record)
        m_store->RecordVisit(address, title);
}

void CComHistory::TitleChanged(const QString &address, const QString &title)
{
    if (m_options.record)
        m_store->RecordTitle(address, title);
}

bool CComHistory::WantsPageText(const QString &address) const
{
    return m_options.record && HistoryText::IsRecordable(address)
        && HistoryText::MayKeepText(address, m_options.skipSecureText);
}

// Asks WantsPageText again, so a text is dropped when recording was switched off after the caller
// asked.
void CComHistory::PageText(const QString &address, const QString &text)
{
    if (WantsPageText(address))
        m_store->RecordPageText(address, text);
}

QStringList CComHistory::AddressesMatching(const QString &text, int limit)
{
    QStringList addresses;
    const QString needle = text.trimmed();
    if (needle.isEmpty())
        return addresses;
    // A failed open, as before the file exists, gives an empty list now and is tried again at the
    // next lookup.
    if (!m_reader.isOpen())
        m_reader.OpenForReading(m_store->path());
    for (const HistoryPageRow &row : m_reader.PagesMatching(needle, limit))
        addresses.append(row.address);
    return addresses;
}
