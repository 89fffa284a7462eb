// bench_pagefind: a page of about 5 MB of Japanese and Latin text with 20
// frames, 10 of them from another site (127.0.0.1 and localhost), served
// from 127.0.0.1. Prints the medians of: find next (CPageFinder::Find) and
// the engine's own QWebEnginePage::findText for the same word; marking 5
// words that occur 10,000 times in all; unmarking them. Marking and
// unmarking are timed twice: until every document has answered, and until
// the top document has been laid out again (the engine lays a changed page
// out after the scripts, before the user sees it).

#include "enginedocumentwalker.h"
#include "enginetestenv.h"
#include "framedpagebench.h"
#include "pagefind.h"
#include "pagefinder.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QTextStream>
#include <QWebEngineFindTextResult>
#include <QWebEnginePage>
#include <QWebEngineScript>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

const QStringList kWords{u"alpha"_s, u"bravo"_s, u"charlie"_s, u"東京"_s, u"大阪"_s};
constexpr int kFrames = 20;
constexpr int kOccurrences = 10000; // of all five words together, in all documents

// Filler text between the words: Latin and Japanese without any of them.
const QString kFiller = u"Lorem ipsum dolor sit amet, consectetur adipiscing elit. "
                        "吾輩は猫である。名前はまだ無い。どこで生れたかとんと見当がつかぬ。"_s;

// One document's paragraphs: bytes of text in all, with words occurrences.
QByteArray paragraphs(qsizetype bytes, int words, int seed)
{
    QByteArray html;
    const QByteArray filler = kFiller.toUtf8();
    const qsizetype paragraphsNeeded = std::max<qsizetype>(1, bytes / (filler.size() * 3));
    const int perParagraph = std::max(1, int((words + paragraphsNeeded - 1) / paragraphsNeeded));
    int placed = 0;
    for (qsizetype p = 0; p < paragraphsNeeded; ++p) {
        html += "<p>";
        for (int k = 0; k < 3; ++k) {
            html += filler;
            if (placed < words && k < perParagraph) {
                html += kWords[(placed + seed) % kWords.size()].toUtf8() + ' ';
                ++placed;
            }
        }
        html += "</p>\n";
    }
    while (placed < words) {
        html += "<p>" + kWords[(placed + seed) % kWords.size()].toUtf8() + "</p>";
        ++placed;
    }
    return html;
}

// Sums the marks every document reports (the marking request as the finder
// sends it, taking the old marks away first).
class CountingMark final : public EngineWalkOperation
{
public:
    QJsonObject Request() override
    {
        QJsonArray styles;
        for (const PageFind::MarkStyle &style : PageFind::MarkStyles(PageFind::MarkKind::Search))
            styles.append(QJsonObject{{u"id"_s, style.elementId}, {u"color"_s, style.color}, {u"background"_s, style.background}});
        const QJsonObject unmark{{u"element"_s, PageFind::MarkElementId(PageFind::MarkKind::Search)},
                                 {u"tag"_s, QString(PageFind::MarkTagName)}};
        return {{u"op"_s, u"mark"_s}, {u"words"_s, QJsonArray::fromStringList(kWords)}, {u"styles"_s, styles},
                {u"unmark"_s, unmark}};
    }
    int Answer(const EngineFramePath &, const QJsonObject &answer) override
    {
        marks += answer.value(u"marked"_s).toInt();
        ++documents;
        return 0;
    }
    int marks = 0;
    int documents = 0;
};

template<typename Start>
double timed(Start start)
{
    bool done = false;
    QElapsedTimer timer;
    timer.start();
    start([&] { done = true; });
    EngineWait::waitUntil([&] { return done; }, 60000);
    return timer.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    EngineTestEnv::prepare();
    QApplication app(argc, argv);
    EngineTestEnv env;
    if (!env.isValid())
        return 1;
    QTextStream out(stdout);

    RecordingHttpServer server;
    if (!server.start())
        return 1;
    // 3 MB in the top document, 100 KB in each frame; half of the words in
    // the top document, the rest spread over the frames.
    const int frameWords = kOccurrences / 2 / kFrames;
    QByteArray top = "<!doctype html><meta charset=utf-8><title>bench</title><body>";
    top += paragraphs(3 * 1024 * 1024, kOccurrences / 2, 0);
    top += FramedPageBench::ServeFrames(server, kFrames,
                                        [frameWords](int i) { return paragraphs(100 * 1024, frameWords, i); });
    top += paragraphs(64 * 1024, 0, 0) + "</body>";
    server.setHtml("/top", top);

    FramedPageBench::PageView view;
    CEnginePage *page = view.page();
    CPageFinder finder(page, [](const QString &) {});
    if (!view.Load(server.url(u"/top"_s))) {
        out << "page did not load\n";
        return 1;
    }
    out << "page: " << (top.size() + kFrames * 100 * 1024) / (1024 * 1024.0) << " MB, " << kFrames
        << " frames (10 from another site)\n";
    out.flush();

    // Marking and unmarking as the user does it: after finding a few times.
    for (int i = 0; i < 3; ++i)
        timed([&](auto done) { finder.Find(0, u"charlie"_s, [done](bool) { done(); }); });
    // The top document is laid out when a script that reads its layout
    // comes back.
    const auto laidOut = [&] {
        bool back = false;
        page->webPage()->runJavaScript(u"document.body.offsetHeight"_s, QWebEngineScript::ApplicationWorld,
                            [&](const QVariant &) { back = true; });
        EngineWait::waitUntil([&] { return back; }, 60000);
    };
    QList<double> marks;
    QList<double> marksShown;
    QList<double> unmarks;
    QList<double> unmarksShown;
    for (int i = 0; i < 5; ++i) {
        marks.append(timed([&](auto done) { finder.Mark(PageFind::MarkKind::Search, kWords.join(u' '), [done](bool) { done(); }); }));
        marksShown.append(marks.last() + timed([&](auto done) { laidOut(); done(); }));
        unmarks.append(timed([&](auto done) { finder.Unmark(PageFind::MarkKind::Search, [done](bool) { done(); }); }));
        unmarksShown.append(unmarks.last() + timed([&](auto done) { laidOut(); done(); }));
    }
    auto counting = std::make_shared<CountingMark>();
    bool counted = false;
    finder.walker()->WalkAll(counting, [&](int) { counted = true; });
    EngineWait::waitUntil([&] { return counted; }, 60000);
    timed([&](auto done) { finder.Unmark(PageFind::MarkKind::Search, [done](bool) { done(); }); });
    out << "mark 5 words (" << counting->marks << " marks in " << counting->documents << " documents, "
        << kOccurrences << " expected): median " << FramedPageBench::Median(marks) << " ms, laid out "
        << FramedPageBench::Median(marksShown) << " ms (5 runs)\n";
    out << "unmark: median " << FramedPageBench::Median(unmarks) << " ms, laid out "
        << FramedPageBench::Median(unmarksShown) << " ms (5 runs)\n";
    out.flush();

    // Find next: a word of the top document, one match after the other.
    // Last, because the engine's own find keeps its matches in the page,
    // which makes every later change of that page's text slower (the
    // program never uses it).
    QList<double> ours;
    QList<double> engine;
    // Not taken in turns: the engine's find empties the page's selection,
    // and each of our finds would start over at the top of the page.
    int found = 0;
    for (int i = 0; i < 30; ++i) {
        ours.append(timed([&](auto done) {
            finder.Find(0, u"charlie"_s, [&found, done](bool f) {
                found += f;
                done();
            });
        }));
    }
    for (int i = 0; i < 30; ++i) {
        engine.append(timed([&](auto done) {
            page->webPage()->findText(u"charlie"_s, {}, [done](const QWebEngineFindTextResult &) { done(); });
        }));
    }
    page->webPage()->findText(QString());
    const double findNext = FramedPageBench::Median(ours);
    const double engineFind = FramedPageBench::Median(engine);
    out << "find next: median " << findNext << " ms (30 runs, " << found << " found); engine findText: median " << engineFind
        << " ms; ratio " << (engineFind > 0 ? findNext / engineFind : 0) << "\n";
    out.flush();

    return 0;
}
