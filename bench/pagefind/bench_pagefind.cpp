// bench_pagefind: a page of about 5 MB of Japanese and Latin text with 20
// frames, 10 of them from another site (127.0.0.1 and localhost), served
// from 127.0.0.1. Prints the medians of: find next (CPageFinder::Find) and
// the engine's own QWebEnginePage::findText for the same word; marking 5
// words that occur 10,000 times in all; unmarking them.

#include "openpageclient.h"
#include "enginepage.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "pagefind.h"
#include "pagefinder.h"
#include "recordinghttpserver.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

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

double median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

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
    for (int i = 0; i < kFrames; ++i) {
        const QByteArray path = "/frame" + QByteArray::number(i);
        server.setHtml(path, QByteArray("<!doctype html><meta charset=utf-8><body>") + paragraphs(100 * 1024, frameWords, i) + "</body>");
        QUrl url = server.url(QString::fromLatin1(path));
        if (i % 2)
            url.setHost(u"localhost"_s);
        top += "<iframe src='" + url.toEncoded() + "'></iframe>";
    }
    top += paragraphs(64 * 1024, 0, 0) + "</body>";
    server.setHtml("/top", top);

    OpenPageClient client;
    QWebEngineView view;
    auto *page = new CEnginePage(&client, &view);
    view.setPage(page);
    view.resize(1024, 768);
    view.show();
    CPageFinder finder(page, [](const QString &) {});
    bool loaded = false;
    QObject::connect(page, &QWebEnginePage::loadFinished, [&](bool) { loaded = true; });
    page->load(server.url(u"/top"_s));
    if (!EngineWait::waitUntil([&] { return loaded; }, 120000)) {
        out << "page did not load\n";
        return 1;
    }
    out << "page: " << (top.size() + kFrames * 100 * 1024) / (1024 * 1024.0) << " MB, " << kFrames
        << " frames (10 from another site)\n";
    out.flush();

    // Find next: a word of the top document, one match after the other.
    QList<double> ours;
    QList<double> engine;
    for (int i = 0; i < 30; ++i) {
        ours.append(timed([&](auto done) { finder.Find(0, u"charlie"_s, [done](bool) { done(); }); }));
        engine.append(timed([&](auto done) {
            page->findText(u"charlie"_s, {}, [done](const QWebEngineFindTextResult &) { done(); });
        }));
    }
    page->findText(QString());
    const double findNext = median(ours);
    const double engineFind = median(engine);
    out << "find next: median " << findNext << " ms (30 runs); engine findText: median " << engineFind
        << " ms; ratio " << (engineFind > 0 ? findNext / engineFind : 0) << "\n";
    out.flush();

    QList<double> marks;
    QList<double> unmarks;
    int markedCount = 0;
    for (int i = 0; i < 5; ++i) {
        marks.append(timed([&](auto done) {
            finder.Mark(PageFind::MarkKind::Search, kWords.join(u' '), [done](bool) { done(); });
        }));
        if (i == 0) {
            bool counted = false;
            page->runJavaScript(u"document.querySelectorAll('[id=BrambleMarkClrSrc]').length"_s,
                                QWebEngineScript::ApplicationWorld, [&](const QVariant &v) {
                                    markedCount = v.toInt();
                                    counted = true;
                                });
            EngineWait::waitUntil([&] { return counted; }, 10000);
        }
        unmarks.append(timed([&](auto done) { finder.Unmark(PageFind::MarkKind::Search, [done](bool) { done(); }); }));
    }
    out << "mark 5 words (" << markedCount << " marks in the top document, " << kOccurrences
        << " in all): median " << median(marks) << " ms (5 runs)\n";
    out << "unmark: median " << median(unmarks) << " ms (5 runs)\n";
    return 0;
}
