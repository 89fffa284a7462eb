/*
 * Passes a page's finished loads, title changes and visible text to the global history object.
 * Load and title go over at once; the text is fetched in a deferred step, for successful loads
 * whose address the history wants.
 */
#include "historyrecorder.h"

#include "comhistory.h"
#include "enginepage.h"
#include "enginevisibletext.h"
#include "historytext.h"

#include <QPointer>

CHistoryRecorder::CHistoryRecorder(CEnginePage *page, Deferral defer, QObject *parent)
    : QObject(parent), m_page(page), m_defer(std::move(defer))
{
    connect(page, &CEnginePage::documentComplete, this, &CHistoryRecorder::OnDocumentComplete);
    connect(page, &CEnginePage::titleChange, this, &CHistoryRecorder::OnTitleChange);
}

void CHistoryRecorder::OnDocumentComplete(const QUrl &url, bool ok)
{
    // The history object may be absent, so each entry point tests for it.
    if (!g_pComHistory)
        return;
    const QString address = url.toString();
    g_pComHistory->PageLoaded(address, m_page->title(), ok);
    if (!ok || !g_pComHistory->WantsPageText(address))
        return;
    m_defer(this, [address, page = QPointer<CEnginePage>(m_page)] {
        // The page may have gone on meanwhile: the text must be of this address.
        const auto stillThere = [address, page] {
            // The QPointer reads as null once the page is destroyed.
            return g_pComHistory && page && !page->IsBusy() && page->url().toString() == address;
        };
        if (!stillThere())
            return;
        // The text comes through a callback, so the same check runs again before it is stored
        // under this address.
        RequestVisibleText(page, HistoryText::MaxPageTextBytes, [address, page, stillThere](const QString &text) {
            if (stillThere())
                g_pComHistory->PageText(address, text);
        });
    });
}

void CHistoryRecorder::OnTitleChange(const QString &title)
{
    if (g_pComHistory)
        g_pComHistory->TitleChanged(m_page->url().toString(), title);
}
