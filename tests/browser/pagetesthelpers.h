#pragma once

// Helpers of the page input tests: load a page, run a script in it, and make
// sure the engine's renderer takes input before a test sends its own.

#include "enginepage.h"
#include "enginewait.h"
#include "webframe.h"
#include "webview.h"

#include <QSignalSpy>
#include <QTest>

#include <functional>

namespace PageTest {

inline bool waitForLoad(CWebFrame *frame, const std::function<void()> &start)
{
    QSignalSpy spy(frame->view()->enginePage(), &CEnginePage::documentComplete);
    start();
    // Generous: the page of 1000 frames takes over 10 s on a loaded machine.
    return spy.wait(45000);
}

inline QVariant runScript(CWebFrame *frame, const QString &source)
{
    QVariant result;
    bool done = false;
    frame->view()->enginePage()->RunScript(source, [&](const QVariant &v) {
                                                   result = v;
                                                   done = true;
                                               });
    if (!EngineWait::waitUntil([&] { return done; }, 10000))
        return QVariant();
    return result;
}

// A data attribute of the page's body, as text.
inline QString bodyData(CWebFrame *frame, const QString &name)
{
    return runScript(frame, QStringLiteral("document.body.dataset.") + name + QStringLiteral(" || ''")).toString();
}

// The widget the engine draws into, once it is shown at its full size.
inline QWidget *renderWidget(CWebFrame *frame)
{
    QWidget *target = frame->view()->renderWidget();
    if (!target || !EngineWait::waitUntil([&] { return target->isVisible() && target->width() > 400; }, 10000))
        return nullptr;
    return target;
}

// Input that reaches the engine before its renderer draws is dropped: repeat
// until seen() holds. Once it does, later input arrives in order.
inline bool repeatUntil(const std::function<void()> &send, const std::function<bool()> &seen)
{
    for (int attempt = 0; attempt < 20; ++attempt) {
        send();
        if (EngineWait::waitUntil(seen, 500))
            return true;
    }
    return false;
}

} // namespace PageTest
