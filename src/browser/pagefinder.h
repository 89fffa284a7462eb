#pragma once

// In-page find and marking, and the page scans, of one browser window: the
// operations run over the page's documents by the engine's document walk
// (enginedocumentwalker.h), so they reach every frame, also frames from
// other sites. All of them are asynchronous and run one after the other;
// each reports to its callback when it is done (never when the finder is
// gone). A page that is not HTML, or failed to load, gives nothing.
//
// Threading: user-interface thread only.

#include "enginedocumentwalker.h"
#include "pagefind.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CEnginePage;

class CPageFinder final : public QObject
{
    Q_OBJECT

public:
    using StatusSink = std::function<void(const QString &text)>;

    // status shows a text in the status bar (empty clears it).
    CPageFinder(CEnginePage *page, StatusSink status, QObject *parent = nullptr);

    // Finds and selects the next occurrence of text; word: bit 0 upwards,
    // bits 1-3 the find flags (PageFind::WholeWord, ...). Not found: the
    // status bar says so (text 38003). found: whether a match is selected.
    // An empty text does nothing.
    void Find(quint32 word, const QString &text, std::function<void(bool found)> done = {});
    // Removes the kind's marks, then marks every word of text in every
    // document; an empty text changes nothing. marked: anything was marked.
    void Mark(PageFind::MarkKind kind, const QString &text, std::function<void(bool marked)> done = {});
    // Removes the kind's marks from every document.
    void Unmark(PageFind::MarkKind kind, std::function<void(bool changed)> done = {});
    // Marks the words (search kind) in one frame's document only, removing
    // nothing first; a document marked since it loaded is left alone.
    void MarkWordsInFrame(const QString &text, const EngineFramePath &frame, std::function<void(bool marked)> done = {});
    // The same for every document of a page that has just completed.
    void MarkWordsInLoadedPage(const QString &text, std::function<void(bool marked)> done = {});
    // The first non-empty selection in forward order; empty when none.
    void GetSelectedText(std::function<void(const QString &text)> done);
    // The site-icon link declared by the top document (frames are not read);
    // empty when none.
    void FindIconLink(std::function<void(const QString &address)> done);
    // Every link address of every document, in walk order.
    void CollectLinks(std::function<void(const QStringList &links)> done);

    CEngineDocumentWalker *walker() const { return m_walker; }

Q_SIGNALS:
    // The marking is running (the wait cursor shows) or has ended.
    void busyChanged(bool busy);

private:
    // Both call ended with whether anything was marked / changed.
    void markJob(PageFind::MarkKind kind, const QStringList &words, std::function<void(bool)> ended);
    void unmarkJob(PageFind::MarkKind kind, std::function<void(bool)> ended);
    // The end of a job that changed the page: reports, hides the wait
    // cursor, and lets the next job start once the page is laid out again.
    std::function<void(bool)> endOfChange(std::function<void(bool)> done, CEngineDocumentWalker::Done finished);
    void markWordsOnLoad(const QString &text, const std::optional<EngineFramePath> &frame,
                         std::function<void(bool)> done);
    void setBusy(bool busy);

    CEngineDocumentWalker *m_walker;
    StatusSink m_status;
    int m_busy = 0;
};
