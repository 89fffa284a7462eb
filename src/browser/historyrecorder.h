#pragma once

// Feeds the history with the top-level loads of one browser window: each
// load is a visit, a later title replaces the page's, and a page that
// loaded fine leaves its visible text when the history wants it.

#include <QObject>
#include <QUrl>

#include <functional>

class CEnginePage;

class CHistoryRecorder final : public QObject
{
    Q_OBJECT

public:
    // defer: how work that can wait is left for later (the page's text
    // waits until no page is loading).
    using Deferral = std::function<void(QObject *owner, std::function<void()> task)>;
    CHistoryRecorder(CEnginePage *page, Deferral defer, QObject *parent);

private:
    void OnDocumentComplete(const QUrl &url, bool ok);
    void OnTitleChange(const QString &title);

    CEnginePage *m_page;
    Deferral m_defer;
};
