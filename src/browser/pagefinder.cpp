/*
 * Runs find, marking and page scans as jobs queued on the page's document walker. A public method
 * queues a lambda, which sends an operation through the documents: Request gives the JSON command,
 * and Answer reads a reply and returns a number that steers the walk. Results gather in state
 * shared by the operation and the closing callback. The finder may be gone before a job starts or
 * ends, so jobs test a QPointer before touching it. Each job has to call finished once it is
 * through, with or without the finder, because that lets the next one start.
 */
#include "pagefinder.h"

#include "enginepage.h"
#include "stringtable.h"

#include <QApplication>
#include <QCursor>
#include <QJsonArray>
#include <QJsonObject>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kNotFoundStringId = 38003;

// The operation of one Find, kept across all its walks. The start mode changes within a walk, when
// Answer learns that a selection ran out, and between walks, when Find sets it.
class FindOperation final : public EngineWalkOperation
{
public:
    FindOperation(quint32 word, const QString &text) : m_word(word), m_text(text) {}

    PageFind::FindStart start = PageFind::FindStart::FromSelection;
    std::optional<EngineFramePath> ranOut; // the document whose selection ran out
    EngineFramePath foundIn;
    bool sawDocument = false; // an HTML document answered

    QJsonObject Request() override
    {
        return {{u"op"_s, u"find"_s},
                {u"text"_s, m_text},
                {u"flags"_s, int(m_word & PageFind::FindFlagsMask)},
                {u"up"_s, bool(m_word & PageFind::FindUp)},
                {u"start"_s, int(start)}};
    }
    int Answer(const EngineFramePath &path, const QJsonObject &answer) override
    {
        sawDocument = true;
        // Only the first document to answer start 1 is recorded, because start then leaves
        // FromSelection. With documents A, B and C and the selection running out in B, ranOut
        // becomes B and C is searched whole.
        if (start == PageFind::FindStart::FromSelection && answer.value(u"start"_s).toInt() == 1) {
            start = PageFind::FindStart::WholeDocument;
            ranOut = path;
        }
        // A result of 2 is a match and ends the walk. Anything else, a missing field included
        // (toInt gives 0), becomes 0, so the next document is asked.
        const int result = answer.value(u"result"_s).toInt();
        if (result == 2)
            foundIn = path;
        return result == 2 ? 2 : 0;
    }

private:
    quint32 m_word;
    QString m_text;
};

// An operation with a fixed request, whose replies go to a handler. Handlers that gather a result
// write through a shared pointer, since answers arrive after the method that started the walk has
// returned.
class SimpleOperation final : public EngineWalkOperation
{
public:
    using Handler = std::function<int(const EngineFramePath &, const QJsonObject &)>;
    SimpleOperation(QJsonObject request, Handler handler)
        : m_request(std::move(request)), m_handler(std::move(handler))
    {
    }
    QJsonObject Request() override { return m_request; }
    int Answer(const EngineFramePath &path, const QJsonObject &answer) override { return m_handler(path, answer); }

private:
    QJsonObject m_request;
    Handler m_handler;
};

// once: a document that holds marks of the kind already is left alone.
QJsonObject markRequest(PageFind::MarkKind kind, const QStringList &words, bool once = false)
{
    QJsonArray styles;
    for (const PageFind::MarkStyle &style : PageFind::MarkStyles(kind))
        styles.append(QJsonObject{{u"id"_s, style.elementId}, {u"color"_s, style.color}, {u"background"_s, style.background}});
    return {{u"op"_s, u"mark"_s}, {u"words"_s, QJsonArray::fromStringList(words)}, {u"styles"_s, styles},
            {u"once"_s, once}};
}

// Used in two ways: as the base of the request in unmarkJob, and nested inside the mark request in
// markJob.
QJsonObject unmarkRequest(PageFind::MarkKind kind)
{
    return {{u"op"_s, u"unmark"_s}, {u"element"_s, PageFind::MarkElementId(kind)}, {u"tag"_s, QString(PageFind::MarkTagName)}};
}

// Several methods default their callback to an empty std::function, and calling an empty one
// throws, so reports go through this check.
template<typename Callback, typename... Args>
void call(const Callback &callback, Args &&...args)
{
    if (callback)
        callback(std::forward<Args>(args)...);
}

} // namespace

// The walker is not made a child of the finder, so its queue can still hold jobs after the finder
// is destroyed.
CPageFinder::CPageFinder(CEnginePage *page, StatusSink status, QObject *parent)
    : QObject(parent)
    , m_walker(new CEngineDocumentWalker(page))
    , m_status(std::move(status))
{
}

void CPageFinder::setBusy(bool busy)
{
    // Counts instead of storing a flag: only the steps from 0 to 1 and from 1 to 0 touch the
    // cursor and emit the signal. Override cursors form a stack in QApplication, so each one set
    // needs exactly one restore.
    const int before = m_busy;
    m_busy += busy ? 1 : -1;
    if (before == 0 && m_busy == 1) {
        QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        Q_EMIT busyChanged(true);
    } else if (before == 1 && m_busy == 0) {
        QApplication::restoreOverrideCursor();
        Q_EMIT busyChanged(false);
    }
}

// Searches in up to three passes with the same operation: from the selection, then every document
// whole, then a recheck of the selection. The whole pass is skipped when a selection ran out in
// the first one, and the recheck runs only if nothing was found before. Because the operation is
// reused, ranOut from the first pass is still known when a later one finds a match.
void CPageFinder::Find(quint32 word, const QString &text, std::function<void(bool)> done)
{
    if (text.isEmpty()) {
        call(done, false);
        return;
    }
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, word, text, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        // Clears an earlier message when this job starts, not when it is queued, so the job before
        // it can still show its own.
        if (self->m_status)
            self->m_status(QString());
        auto operation = std::make_shared<FindOperation>(word, text);
        const bool forward = !(word & PageFind::FindUp);
        // Held directly because shown and recheck need the walker in later callbacks, where self
        // may no longer lead to it.
        CEngineDocumentWalker *walker = self->m_walker;
        // A match shown in a later document leaves no selection behind in
        // the one that ran out, so that the next find goes on from the match.
        auto shown = [self, operation, walker, done, finished] {
            // If B ran out and the match is in C, B's selection is cleared. If the match turns up
            // in B itself, the paths are equal, and clearing would remove the match just selected.
            if (operation->ranOut && *operation->ranOut != operation->foundIn) {
                auto clear = std::make_shared<SimpleOperation>(QJsonObject{{u"op"_s, u"clear"_s}},
                                                               [](const EngineFramePath &, const QJsonObject &) { return 0; });
                walker->WalkOne(*operation->ranOut, clear, [self, done, finished](int) {
                    if (self)
                        call(done, true);
                    // On this path the job ends only after the clearing, so the next find cannot
                    // start while two documents hold a selection.
                    finished();
                });
                return;
            }
            if (self)
                call(done, true);
            finished();
        };
        auto notShown = [self, operation, text, done, finished] {
            if (self) {
                // Without an HTML document (plain text, an image, a failed
                // load) nothing happens, not even the message.
                if (self->m_status && operation->sawDocument)
                    self->m_status(LoadString(kNotFoundStringId).replace(u"%1"_s, text));
                call(done, false);
            }
            finished();
        };
        walker->Walk(forward, operation, [self, operation, walker, forward, shown, notShown, done, finished](int result) {
            if (!self) {
                finished();
                return;
            }
            if (result == 2) {
                shown();
                return;
            }
            auto recheck = [self, operation, walker, forward, shown, notShown, finished] {
                if (!self) {
                    finished();
                    return;
                }
                operation->start = PageFind::FindStart::RecheckSelection;
                walker->Walk(forward, operation, [shown, notShown](int again) {
                    if (again == 2)
                        shown();
                    else
                        notShown();
                });
            };
            // Here start has changed only if a selection ran out, and the documents after that one
            // were then searched whole in the same walk, so a second pass is left out.
            if (operation->start != PageFind::FindStart::FromSelection) {
                recheck();
                return;
            }
            // No document held a selection: search every document whole.
            operation->start = PageFind::FindStart::WholeDocument;
            walker->Walk(forward, operation, [shown, recheck](int whole) {
                if (whole == 2)
                    shown();
                else
                    recheck();
            });
        });
    });
}

// Text without words reports false at once, without waiting for queued jobs, and the old marks
// stay. Otherwise busy goes on when the job starts, so time spent in the queue does not count as
// busy.
void CPageFinder::Mark(PageFind::MarkKind kind, const QString &text, std::function<void(bool)> done)
{
    const QStringList words = PageFind::SplitMarkWords(text);
    if (words.isEmpty()) {
        call(done, false);
        return;
    }
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, kind, words, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        self->setBusy(true);
        self->markJob(kind, words, self->endOfChange(done, finished));
    });
}

std::function<void(bool)> CPageFinder::endOfChange(std::function<void(bool)> done, CEngineDocumentWalker::Done finished)
{
    QPointer<CPageFinder> self(this);
    return [self, done, finished](bool changed) {
        if (!self) {
            finished();
            return;
        }
        // Ends the busy state before reporting, so done runs with the wait cursor of this job
        // already taken back.
        self->setBusy(false);
        // The walker belongs to the page, which may outlive the finder.
        QPointer<CEngineDocumentWalker> walker(self->m_walker);
        // The callback may destroy the finder or the page, so no member is read after it and the
        // walker is used only if its QPointer still holds.
        call(done, changed);
        // The next job waits until the engine has laid the page out again.
        if (walker)
            walker->Settle(finished);
        else
            finished();
    };
}

void CPageFinder::markJob(PageFind::MarkKind kind, const QStringList &words, std::function<void(bool)> ended)
{
    // Becomes true as soon as one document reports done and stays true, whatever the others
    // answer.
    auto marked = std::make_shared<bool>(false);
    // Each document loses the kind's old marks and its selection on the same
    // visit that marks it anew.
    QJsonObject request = markRequest(kind, words);
    request.insert(u"unmark"_s, unmarkRequest(kind));
    auto operation = std::make_shared<SimpleOperation>(request,
                                                       [marked](const EngineFramePath &, const QJsonObject &answer) {
                                                           *marked = *marked || answer.value(u"done"_s).toBool();
                                                           return 0;
                                                       });
    // Every document marks on its own: they are asked side by side.
    m_walker->WalkAll(operation, [marked, ended](int) { ended(*marked); });
}

// Has no input to refuse, so a job is queued on every call; the callback gets false if no document
// reports a change.
void CPageFinder::Unmark(PageFind::MarkKind kind, std::function<void(bool)> done)
{
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, kind, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        self->setBusy(true);
        self->unmarkJob(kind, self->endOfChange(done, finished));
    });
}

void CPageFinder::unmarkJob(PageFind::MarkKind kind, std::function<void(bool)> ended)
{
    auto changed = std::make_shared<bool>(false);
    // One visit per document empties its selection and removes every mark
    // of the kind at once, nested ones too: the page's scripts cannot run in
    // between, so no second pass would find any more.
    QJsonObject request = unmarkRequest(kind);
    request.insert(u"clear"_s, true);
    auto operation = std::make_shared<SimpleOperation>(request, [changed](const EngineFramePath &, const QJsonObject &answer) {
        *changed = *changed || answer.value(u"done"_s).toBool();
        return 0;
    });
    m_walker->WalkAll(operation, [changed, ended](int) { ended(*changed); });
}

void CPageFinder::MarkWordsInFrame(const QString &text, const EngineFramePath &frame, std::function<void(bool)> done)
{
    markWordsOnLoad(text, frame, done);
}

void CPageFinder::MarkWordsInLoadedPage(const QString &text, std::function<void(bool)> done)
{
    markWordsOnLoad(text, std::nullopt, done);
}

// Sends the mark request with once set and no unmark part, and leaves the busy state alone, so no
// wait cursor shows. A frame marked by MarkWordsInFrame is thus not marked twice when
// MarkWordsInLoadedPage later visits the whole page.
void CPageFinder::markWordsOnLoad(const QString &text, const std::optional<EngineFramePath> &frame,
                                  std::function<void(bool)> done)
{
    const QStringList words = PageFind::SplitMarkWords(text);
    if (words.isEmpty()) {
        call(done, false);
        return;
    }
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, words, frame, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        auto marked = std::make_shared<bool>(false);
        auto operation = std::make_shared<SimpleOperation>(markRequest(PageFind::MarkKind::Search, words, true),
                                                           [marked](const EngineFramePath &, const QJsonObject &answer) {
                                                               *marked = *marked || answer.value(u"done"_s).toBool();
                                                               return 0;
                                                           });
        // No value means the whole page. An empty path would not do for that, since it names the
        // top document, as in FindIconLink.
        if (frame) {
            self->m_walker->WalkOne(*frame, operation, [self, marked, done, finished](int) {
                if (self)
                    call(done, *marked);
                finished();
            });
            return;
        }
        // A whole page just loaded: the next job waits for its layout too.
        self->m_walker->WalkAll(operation, [self, marked, done, finished](int) {
            if (!self) {
                finished();
                return;
            }
            CEngineDocumentWalker *walker = self->m_walker;
            QPointer<CEngineDocumentWalker> alive(walker);
            // As in endOfChange, the callback may destroy the finder or the page, so only the
            // guarded walker is used afterwards.
            call(done, *marked);
            if (alive)
                walker->Settle(finished);
            else
                finished();
        });
    });
}

// Each answer overwrites the text, and the first non-empty one returns 2 and ends the walk. If
// every document answers with nothing, the callback gets an empty string.
void CPageFinder::GetSelectedText(std::function<void(const QString &)> done)
{
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        auto text = std::make_shared<QString>();
        auto operation = std::make_shared<SimpleOperation>(QJsonObject{{u"op"_s, u"select"_s}},
                                                           [text](const EngineFramePath &, const QJsonObject &answer) {
                                                               *text = answer.value(u"text"_s).toString();
                                                               return text->isEmpty() ? 0 : 2;
                                                           });
        self->m_walker->Walk(true, operation, [self, text, done, finished](int) {
            if (self)
                call(done, *text);
            finished();
        });
    });
}

void CPageFinder::FindIconLink(std::function<void(const QString &)> done)
{
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        auto address = std::make_shared<QString>();
        auto operation = std::make_shared<SimpleOperation>(
            QJsonObject{{u"op"_s, u"icon"_s}}, [address](const EngineFramePath &, const QJsonObject &answer) {
                QList<std::pair<QString, QString>> links;
                for (const QJsonValue &link : answer.value(u"links"_s).toArray()) {
                    const QJsonArray pair = link.toArray();
                    // A pair that is too short gives empty strings, because QJsonArray::at returns
                    // an undefined value past the end.
                    links.append({pair.at(0).toString(), pair.at(1).toString()});
                }
                *address = PageFind::IconLinkFrom(links);
                return 1; // the top document only
            });
        self->m_walker->WalkOne({}, operation, [self, address, done, finished](int) {
            if (self)
                call(done, *address);
            finished();
        });
    });
}

// Uses Walk and not WalkAll, as the addresses are appended in the order the answers come in and
// that has to be the walk order. Addresses that are empty after cleaning are dropped, while
// repeated ones stay in the list.
void CPageFinder::CollectLinks(std::function<void(const QStringList &)> done)
{
    QPointer<CPageFinder> self(this);
    m_walker->Enqueue([self, done](CEngineDocumentWalker::Done finished) {
        if (!self) {
            finished();
            return;
        }
        auto links = std::make_shared<QStringList>();
        auto operation = std::make_shared<SimpleOperation>(
            QJsonObject{{u"op"_s, u"links"_s}}, [links](const EngineFramePath &, const QJsonObject &answer) {
                for (const QJsonValue &link : answer.value(u"links"_s).toArray()) {
                    const QString address = PageFind::CleanLinkAddress(link.toString());
                    if (!address.isEmpty())
                        links->append(address);
                }
                // Never 2, so the walk goes on through the remaining documents.
                return 0;
            });
        self->m_walker->Walk(true, operation, [self, links, done, finished](int) {
            if (self)
                call(done, *links);
            finished();
        });
    });
}
