#include "enginedocumentwalker.h"

#include "enginepage.h"
#include "enginewalkscript.h"

#include <QDeadlineTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

using namespace Qt::StringLiterals;

namespace {

QString newSecret()
{
    QRandomGenerator *random = QRandomGenerator::system();
    return QString::number(random->generate64(), 16).rightJustified(16, u'0')
        + QString::number(random->generate64(), 16).rightJustified(16, u'0');
}

QJsonArray toJson(const EngineFramePath &path)
{
    QJsonArray array;
    for (int index : path)
        array.append(index);
    return array;
}

std::optional<EngineFramePath> pathFrom(const QJsonValue &value)
{
    if (!value.isArray())
        return std::nullopt;
    EngineFramePath path;
    for (const QJsonValue &index : value.toArray()) {
        if (!index.isDouble())
            return std::nullopt;
        path.append(index.toInt());
    }
    return path;
}

} // namespace

struct CEngineDocumentWalker::Run
{
    bool forward = true;
    std::shared_ptr<EngineWalkOperation> operation;
    QDeadlineTimer budget{CEngineDocumentWalker::WalkBudgetMs};
};

struct CEngineDocumentWalker::AllRun
{
    std::shared_ptr<EngineWalkOperation> operation;
    std::function<void(int)> finished;
    std::deque<EngineFramePath> waiting; // documents not yet asked, the top document last
    int asked = 0; // requests in flight
    QDeadlineTimer budget{CEngineDocumentWalker::WalkBudgetMs};
};

CEngineDocumentWalker::CEngineDocumentWalker(CEnginePage *page)
    : QObject(page)
    , m_page(page)
    , m_secret(newSecret())
{
    m_prefix = QString(CEnginePage::HostMessagePrefix) + m_secret + u":walk:"_s;
    connect(page, &CEnginePage::hostScriptMessage, this, &CEngineDocumentWalker::onHostScriptMessage);
    connect(page->webPage(), &QWebEnginePage::loadStarted, this, [this] { m_loadFailed = false; });
    connect(page->webPage(), &QWebEnginePage::loadFinished, this, [this](bool ok) { m_loadFailed = !ok; });

    QWebEngineScript walk;
    walk.setName(ScriptName());
    walk.setInjectionPoint(QWebEngineScript::DocumentCreation);
    walk.setWorldId(QWebEngineScript::ApplicationWorld);
    walk.setRunsOnSubFrames(true);
    walk.setSourceCode(EngineWalkScriptSource(m_prefix));
    page->webPage()->scripts().insert(walk);

    QWebEngineScript loaded;
    loaded.setName(ScriptName() + u"-loaded"_s);
    loaded.setInjectionPoint(QWebEngineScript::Deferred);
    loaded.setWorldId(QWebEngineScript::ApplicationWorld);
    loaded.setRunsOnSubFrames(true);
    loaded.setSourceCode(EngineWalkLoadedScriptSource());
    page->webPage()->scripts().insert(loaded);
}

CEngineDocumentWalker::~CEngineDocumentWalker()
{
    // Nobody waits any more: the callbacks may hold objects going away too.
    for (Pending &pending : m_pending)
        delete pending.timer;
    m_pending.clear();
}

QString CEngineDocumentWalker::ScriptName()
{
    return u"bw-document-walk"_s;
}

bool CEngineDocumentWalker::HasDocument() const
{
    return m_page && !m_loadFailed && !m_page->IsRendererGone();
}

void CEngineDocumentWalker::Enqueue(std::function<void(Done)> job)
{
    m_jobs.push_back(std::move(job));
    if (!m_jobRunning)
        startNextJob();
}

void CEngineDocumentWalker::startNextJob()
{
    if (m_jobs.empty()) {
        m_jobRunning = false;
        return;
    }
    m_jobRunning = true;
    std::function<void(Done)> job = std::move(m_jobs.front());
    m_jobs.pop_front();
    QPointer<CEngineDocumentWalker> self(this);
    // Done may be called from inside the job or much later; the next job
    // starts from the event loop either way.
    auto called = std::make_shared<bool>(false);
    job([self, called] {
        if (std::exchange(*called, true) || !self)
            return;
        QMetaObject::invokeMethod(self, [self] { if (self) self->startNextJob(); }, Qt::QueuedConnection);
    });
}

std::optional<QJsonObject> CEngineDocumentWalker::expect(const EngineFramePath &path, QJsonObject request,
                                                         Answered answered, int timeoutMs)
{
    if (!HasDocument()) {
        answered(std::nullopt);
        return std::nullopt;
    }
    const qint64 id = m_nextId++;
    request.insert(u"bwWalk"_s, 1);
    request.insert(u"id"_s, double(id));
    request.insert(u"path"_s, toJson(path));

    auto *timer = new QTimer(this);
    timer->setSingleShot(true);
    connect(timer, &QTimer::timeout, this, [this, id] { onAnswerTimeout(id); });
    m_pending.insert(id, Pending{path, std::move(answered), timer});
    timer->start(timeoutMs);
    return request;
}

void CEngineDocumentWalker::Ask(const EngineFramePath &path, QJsonObject request, Answered answered, int timeoutMs)
{
    const std::optional<QJsonObject> sent = expect(path, std::move(request), std::move(answered), timeoutMs);
    if (!sent)
        return;
    const qint64 id = qint64(sent->value(u"id"_s).toDouble());
    const QString json = QString::fromUtf8(QJsonDocument(*sent).toJson(QJsonDocument::Compact));
    const QString call = u"(function(){var w=window.%1;return w?w.send(%2):false;})()"_s.arg(
        QString(EngineWalkGlobal), json);
    QPointer<CEngineDocumentWalker> self(this);
    m_page->webPage()->runJavaScript(call, QWebEngineScript::ApplicationWorld, [self, id](const QVariant &sent) {
        // The top document has no script of ours (not HTML, an error page)
        // or the frame is gone: no answer will come.
        if (self && !sent.toBool())
            self->onAnswerTimeout(id);
    });
}

void CEngineDocumentWalker::AskAll(const QList<std::pair<EngineFramePath, Answered>> &documents, const QJsonObject &request)
{
    QJsonArray requests;
    QList<qint64> ids;
    for (const auto &[path, answered] : documents) {
        if (const std::optional<QJsonObject> sent = expect(path, request, answered, AnswerTimeMs)) {
            ids.append(qint64(sent->value(u"id"_s).toDouble()));
            requests.append(*sent);
        }
    }
    if (ids.isEmpty())
        return;
    const QString json = QString::fromUtf8(QJsonDocument(requests).toJson(QJsonDocument::Compact));
    const QString call = u"(function(){var w=window.%1;return w?w.sendAll(%2):false;})()"_s.arg(
        QString(EngineWalkGlobal), json);
    QPointer<CEngineDocumentWalker> self(this);
    m_page->webPage()->runJavaScript(call, QWebEngineScript::ApplicationWorld, [self, ids](const QVariant &sent) {
        if (!self)
            return;
        const QVariantList each = sent.toList();
        for (qsizetype i = 0; i < ids.size(); ++i) {
            if (i >= each.size() || !each.at(i).toBool())
                self->onAnswerTimeout(ids.at(i));
        }
    });
}

void CEngineDocumentWalker::onAnswerTimeout(qint64 id)
{
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    Pending pending = std::move(it.value());
    m_pending.erase(it);
    pending.timer->deleteLater();
    if (pending.path.isEmpty())
        m_topSilent = true;
    pending.answered(std::nullopt);
}

void CEngineDocumentWalker::onHostScriptMessage(const QString &message)
{
    if (!message.startsWith(m_prefix))
        return;
    const QJsonObject answer = QJsonDocument::fromJson(message.mid(m_prefix.size()).toUtf8()).object();
    if (answer.isEmpty())
        return;
    if (answer.contains(u"loaded"_s)) {
        if (const std::optional<EngineFramePath> path = pathFrom(answer.value(u"loaded"_s)); path && !path->isEmpty())
            Q_EMIT frameDocumentComplete(*path);
        return;
    }
    const qint64 id = qint64(answer.value(u"id"_s).toDouble());
    auto it = m_pending.find(id);
    if (it == m_pending.end())
        return;
    // The answer must come from the document the request was for.
    if (pathFrom(answer.value(u"path"_s)) != it->path)
        return;
    Pending pending = std::move(it.value());
    m_pending.erase(it);
    delete pending.timer;
    if (pending.path.isEmpty())
        m_topSilent = false;
    pending.answered(answer);
}

void CEngineDocumentWalker::Walk(bool forward, std::shared_ptr<EngineWalkOperation> operation,
                                 std::function<void(int)> finished)
{
    auto run = std::make_shared<Run>();
    run->forward = forward;
    run->operation = std::move(operation);
    visit(run, {}, std::move(finished));
}

void CEngineDocumentWalker::WalkAll(std::shared_ptr<EngineWalkOperation> operation, std::function<void(int)> finished)
{
    auto run = std::make_shared<AllRun>();
    run->operation = std::move(operation);
    run->finished = std::move(finished);
    // Every request reaches its frame through the top document, and the top
    // document is laid out again after its own operation, which holds back
    // whatever is asked after it. So the whole frame tree is read first, and
    // the top document goes last, in one call with the last frames.
    QPointer<CEngineDocumentWalker> self(this);
    Ask({}, QJsonObject{{u"op"_s, u"tree"_s}, {u"limit"_s, MaxWalkAllDocuments}},
        [self, run](const std::optional<QJsonObject> &answer) {
            if (!self)
                return;
            if (!answer || !answer->value(u"html"_s).toBool()) {
                run->finished(0);
                return;
            }
            for (const QJsonValue &path : answer->value(u"tree"_s).toArray()) {
                if (std::optional<EngineFramePath> frame = pathFrom(path); frame && !frame->isEmpty())
                    run->waiting.push_back(std::move(*frame));
            }
            run->waiting.push_back({});
            self->pumpAll(run);
        });
}

void CEngineDocumentWalker::pumpAll(const std::shared_ptr<AllRun> &run)
{
    const auto finish = [run] {
        if (std::function<void(int)> finished = std::exchange(run->finished, nullptr))
            finished(0);
    };
    if (!run->finished)
        return;
    if (run->budget.hasExpired()) {
        // The documents not reached yet, the top document too, are given up.
        run->waiting.clear();
        if (run->asked == 0)
            finish();
        return;
    }
    // Refilled once half of the requests in flight have been answered, so
    // that a page of many frames is asked in calls of many requests, not
    // one call per answer.
    if (run->asked > MaxParallelAsks / 2)
        return;
    QPointer<CEngineDocumentWalker> self(this);
    QList<std::pair<EngineFramePath, Answered>> batch;
    while (run->asked < MaxParallelAsks && !run->waiting.empty()) {
        const EngineFramePath path = run->waiting.front();
        run->waiting.pop_front();
        ++run->asked;
        batch.append({path, [self, run, path, finish](const std::optional<QJsonObject> &answer) {
            --run->asked;
            // A document that does not answer, or is not HTML, is skipped.
            if (answer && answer->value(u"html"_s).toBool())
                run->operation->Answer(path, *answer);
            // The top document, sent last, may answer before frames in
            // other renderers.
            if (run->asked == 0 && run->waiting.empty())
                finish();
            else if (self)
                self->pumpAll(run);
        }});
    }
    // One call for all of them: the documents of one renderer are changed
    // in one go and laid out again once, after the last of them. The top
    // document comes in a call of its own, right behind: the requests for
    // frames of other sites leave the top document only after the call that
    // sent them, and must not wait for its own operation (or for what its
    // page does when it sees the change).
    std::optional<std::pair<EngineFramePath, Answered>> top;
    if (!batch.isEmpty() && batch.last().first.isEmpty())
        top = batch.takeLast();
    const QJsonObject request = run->operation->Request();
    if (!batch.isEmpty())
        AskAll(batch, request);
    if (top)
        AskAll({*top}, request);
}

void CEngineDocumentWalker::Settle(std::function<void()> done)
{
    // A renderer that did not answer just now is not waited for again.
    if (m_topSilent) {
        done();
        return;
    }
    Ask({}, QJsonObject{{u"op"_s, u"layout"_s}}, [done = std::move(done)](const std::optional<QJsonObject> &) { done(); },
        SettleTimeMs);
}

void CEngineDocumentWalker::WalkOne(const EngineFramePath &path, std::shared_ptr<EngineWalkOperation> operation,
                                    std::function<void(int)> finished)
{
    QPointer<CEngineDocumentWalker> self(this);
    Ask(path, operation->Request(), [operation, path, finished = std::move(finished)](const std::optional<QJsonObject> &answer) {
        if (!answer || !answer->value(u"html"_s).toBool()) {
            finished(0);
            return;
        }
        finished(operation->Answer(path, *answer));
    });
}

void CEngineDocumentWalker::visit(const std::shared_ptr<Run> &run, const EngineFramePath &path,
                                  std::function<void(int)> next)
{
    if (run->budget.hasExpired()) {
        next(0);
        return;
    }
    QPointer<CEngineDocumentWalker> self(this);
    if (run->forward) {
        Ask(path, run->operation->Request(), [self, run, path, next](const std::optional<QJsonObject> &answer) {
            if (!self)
                return;
            // A document that does not answer, or is not HTML, is skipped
            // with its frames.
            if (!answer || !answer->value(u"html"_s).toBool()) {
                next(0);
                return;
            }
            if (const int result = run->operation->Answer(path, *answer)) {
                next(result);
                return;
            }
            self->visitFrames(run, path, answer->value(u"frames"_s).toInt(), 0, next);
        });
        return;
    }
    // Backward: the frames first (last to first), then the document.
    QJsonObject count{{u"op"_s, u"count"_s}};
    Ask(path, count, [self, run, path, next](const std::optional<QJsonObject> &answer) {
        if (!self)
            return;
        if (!answer || !answer->value(u"html"_s).toBool()) {
            next(0);
            return;
        }
        const int frames = answer->value(u"frames"_s).toInt();
        self->visitFrames(run, path, frames, frames - 1, [self, run, path, next](int result) {
            if (!self)
                return;
            if (result) {
                next(result);
                return;
            }
            self->Ask(path, run->operation->Request(), [run, path, next](const std::optional<QJsonObject> &own) {
                if (!own || !own->value(u"html"_s).toBool()) {
                    next(0);
                    return;
                }
                next(run->operation->Answer(path, *own));
            });
        });
    });
}

void CEngineDocumentWalker::visitFrames(const std::shared_ptr<Run> &run, const EngineFramePath &path, int count,
                                        int step, std::function<void(int)> next)
{
    if (step < 0 || step >= count) {
        next(0);
        return;
    }
    EngineFramePath child = path;
    child.append(step);
    QPointer<CEngineDocumentWalker> self(this);
    visit(run, child, [self, run, path, count, step, next](int result) {
        if (!self)
            return;
        if (result) {
            next(result);
            return;
        }
        self->visitFrames(run, path, count, run->forward ? step + 1 : step - 1, next);
    });
}
