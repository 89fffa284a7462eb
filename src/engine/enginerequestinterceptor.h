#pragma once

// The request interceptor of one engine page (it reads the page's
// CEngineRequestSettings), and the profile's interceptor while offline.
//
// Threading contract: the engine calls interceptRequest() for every request
// of the page (main frame, frames, subresources) on its own thread (the user
// interface thread in Qt 6, but nothing here relies on that). Nothing in
// interceptRequest() touches windows or settings files.

#include "enginerequestsettings.h"

#include <QWebEngineUrlRequestInterceptor>

class CEngineRequestInterceptor final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    explicit CEngineRequestInterceptor(QObject *parent = nullptr);

    CEngineRequestSettings &settings() { return m_settings; }
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;

private:
    CEngineRequestSettings m_settings;
};

// The engine profile's interceptor while working offline: it refuses every
// network request of every page.
class CEngineOfflineInterceptor final : public QWebEngineUrlRequestInterceptor
{
    Q_OBJECT

public:
    using QWebEngineUrlRequestInterceptor::QWebEngineUrlRequestInterceptor;
    void interceptRequest(QWebEngineUrlRequestInfo &info) override;
};
