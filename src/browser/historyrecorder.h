#pragma once

// Feeds the history with the top-level loads of one browser window: each
// load is a visit, a later title replaces the page's, and a page that
// loaded fine leaves its visible text when the history wants it.

#include <QObject>
#include <QUrl>

class CEnginePage;

class CHistoryRecorder final : public QObject
{
    Q_OBJECT

public:
    CHistoryRecorder(CEnginePage *page, QObject *parent);

private:
    void OnDocumentComplete(const QUrl &url, bool ok);
    void OnTitleChange(const QString &title);

    CEnginePage *m_page;
};
