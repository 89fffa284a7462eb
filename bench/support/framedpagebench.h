#pragma once

// What the engine benchmarks share: a top document whose frames the test
// server serves, every second one from another site (localhost against
// 127.0.0.1, so they run in other renderer processes), shown in a view with
// the program's engine page; and the median of the rounds.

#include "enginepage.h"
#include "enginewait.h"
#include "openpageclient.h"
#include "recordinghttpserver.h"

#include <QList>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <algorithm>
#include <functional>

namespace FramedPageBench {

// Serves /frame0, /frame1, ... with the bodies given and returns the
// <iframe> elements that show them.
inline QByteArray ServeFrames(RecordingHttpServer &server, int count, const std::function<QByteArray(int)> &body)
{
    QByteArray frames;
    for (int i = 0; i < count; ++i) {
        const QByteArray path = "/frame" + QByteArray::number(i);
        server.setHtml(path, "<!doctype html><meta charset=utf-8><body>" + body(i) + "</body>");
        QUrl url = server.url(QString::fromLatin1(path));
        if (i % 2)
            url.setHost(QStringLiteral("localhost"));
        frames += "<iframe src='" + url.toEncoded() + "'></iframe>";
    }
    return frames;
}

// A view showing the program's engine page.
class PageView
{
public:
    PageView()
        : m_page(new CEnginePage(&m_client, &m_view))
    {
        m_view.setPage(m_page->webPage());
        m_view.resize(1024, 768);
        m_view.show();
    }
    CEnginePage *page() const { return m_page; }
    // False when the page has not loaded in time.
    bool Load(const QUrl &url, int timeoutMs = 120000)
    {
        bool loaded = false;
        const auto connection = QObject::connect(m_page, &CEnginePage::documentComplete, [&loaded](const QUrl &, bool) { loaded = true; });
        m_page->webPage()->load(url);
        const bool done = EngineWait::waitUntil([&] { return loaded; }, timeoutMs);
        QObject::disconnect(connection);
        return done;
    }

private:
    OpenPageClient m_client;
    QWebEngineView m_view;
    CEnginePage *m_page;
};

inline double Median(QList<double> values)
{
    if (values.isEmpty())
        return -1;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace FramedPageBench
