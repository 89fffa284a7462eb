#pragma once

// Loading a page in engine tests: navigates and waits for the document to
// complete. True when it loaded; false when it failed or took too long.

#include "enginepage.h"
#include "enginewait.h"

#include <QUrl>

#include <optional>

namespace EngineWait {

inline bool loadPage(CEnginePage &page, const QUrl &url, int timeoutMs = 20000)
{
    std::optional<bool> finished;
    const QMetaObject::Connection connection = QObject::connect(
        &page, &CEnginePage::documentComplete, &page, [&finished](const QUrl &, bool ok) { finished = ok; });
    page.Navigate(url);
    waitUntil([&] { return finished.has_value(); }, timeoutMs);
    QObject::disconnect(connection);
    return finished.value_or(false);
}

} // namespace EngineWait
