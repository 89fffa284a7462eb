#pragma once

// The documents of one engine page, the top document and every frame's, as
// one walk: the program's operations (find, mark, read the selection, page
// scans) run on each document in turn, forward (a document before its
// frames, frames first to last) or backward (frames last to first, then the
// document); operations that need no order (marking) run on all documents
// side by side.
//
// Frames from other sites live in other renderer processes, so a script run
// on the top document cannot reach them. A script of ours is injected into
// every document of the page, in the application world (apart from the
// page's own scripts, running whether they are on or off, untouched by the
// page's content security policy). The top document's copy hands each
// request to the document it is for (window.postMessage along the frame
// path; the receiving copy takes the message before any listener of the page
// sees it), and each copy answers the program directly through a console
// message that carries a secret made for this page, which no page script
// can read, so no page can forge an answer.
//
// Everything is asynchronous: requests are answered from the event loop. A
// document that does not answer within AnswerTimeMs (a hung renderer, a
// frame still loading) is skipped with its frames; a walk gives up the
// documents it has not reached after WalkBudgetMs (a page of a thousand
// frames takes seconds). Walks of one page run one
// after the other, never interleaved.
//
// Threading: user-interface thread only.

#include <QHash>
#include <QJsonObject>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class CEnginePage;

// A document of the page: the frame indexes from the top document down
// (empty: the top document).
using EngineFramePath = QList<int>;

// One operation carried through a walk.
class EngineWalkOperation
{
public:
    virtual ~EngineWalkOperation() = default;
    // The request for the next document, from the operation's state now.
    virtual QJsonObject Request() = 0;
    // The answer of an HTML document; 0 goes on, anything else ends the walk
    // with that result.
    virtual int Answer(const EngineFramePath &path, const QJsonObject &answer) = 0;
};

class CEngineDocumentWalker final : public QObject
{
    Q_OBJECT

public:
    static constexpr int AnswerTimeMs = 1500;
    static constexpr int WalkBudgetMs = 60000;
    // Requests of one WalkAll in flight at once: enough to keep the renderer
    // processes of a page busy side by side, few enough that a page of a
    // thousand frames does not queue so many that the last ones time out.
    static constexpr int MaxParallelAsks = 32;
    // The documents one WalkAll visits at most.
    static constexpr int MaxWalkAllDocuments = 10000;
    // How long Settle waits for the engine to lay a large page out again.
    static constexpr int SettleTimeMs = 10000;

    // Injects the script into page's documents from the next document on.
    explicit CEngineDocumentWalker(CEnginePage *page);
    ~CEngineDocumentWalker() override;

    using Done = std::function<void()>;
    // Runs job once the jobs queued before it are done; the job calls done
    // when its last walk has ended (it may run several walks in between).
    void Enqueue(std::function<void(Done done)> job);

    // Walks the whole page; finished gets the walk's result (0 when every
    // document was visited, or the page has no HTML document).
    void Walk(bool forward, std::shared_ptr<EngineWalkOperation> operation,
              std::function<void(int result)> finished);
    // Visits every document in no set order, several at once, the top
    // document last: for an operation whose answers never end the walk and
    // do not depend on one another (marking, unmarking). Every frame is
    // asked, also the frames of a frame that does not answer. finished gets
    // 0.
    void WalkAll(std::shared_ptr<EngineWalkOperation> operation, std::function<void(int result)> finished);
    // The operation on one document only (no frames).
    void WalkOne(const EngineFramePath &path, std::shared_ptr<EngineWalkOperation> operation,
                 std::function<void(int result)> finished);

    // Comes back once the top document has been laid out again after a walk
    // that changed it (or after SettleTimeMs): every request goes through
    // the top document, so the next walk's requests would otherwise wait
    // behind that layout, a second or more on a large page, and could run
    // out of their time limit. Not waited for when the top document did
    // not answer its last request.
    void Settle(std::function<void()> done);

    // Whether the page shows a document the walk can work on (not a failed
    // load, not the renderer gone).
    bool HasDocument() const;

    static QString ScriptName();

Q_SIGNALS:
    // A frame's document (not the top document's) has finished loading.
    void frameDocumentComplete(const EngineFramePath &path);

private:
    struct Run;
    struct AllRun;
    using Answered = std::function<void(const std::optional<QJsonObject> &answer)>;

    void Ask(const EngineFramePath &path, QJsonObject request, Answered answered, int timeoutMs = AnswerTimeMs);
    // The same request to several documents in one call into the page.
    void AskAll(const QList<std::pair<EngineFramePath, Answered>> &documents, const QJsonObject &request);
    // Registers the answer awaited; the request as sent, or nothing (and
    // answered at once) without a document.
    std::optional<QJsonObject> expect(const EngineFramePath &path, QJsonObject request, Answered answered, int timeoutMs);
    void onHostScriptMessage(const QString &message);
    void onAnswerTimeout(qint64 id);
    void visit(const std::shared_ptr<Run> &run, const EngineFramePath &path, std::function<void(int)> next);
    void visitFrames(const std::shared_ptr<Run> &run, const EngineFramePath &path, int count, int step,
                     std::function<void(int)> next);
    void pumpAll(const std::shared_ptr<AllRun> &run);
    void startNextJob();

    struct Pending
    {
        EngineFramePath path;
        Answered answered;
        QTimer *timer = nullptr;
    };

    QPointer<CEnginePage> m_page;
    QString m_secret;
    QString m_prefix; // of our console messages
    qint64 m_nextId = 1;
    QHash<qint64, Pending> m_pending;
    std::deque<std::function<void(Done)>> m_jobs;
    bool m_jobRunning = false;
    bool m_loadFailed = false;
    bool m_topSilent = false; // the top document's last request went unanswered
};
