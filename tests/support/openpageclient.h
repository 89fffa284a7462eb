#pragma once

// An engine page client for tests of the engine adapter alone: every
// navigation goes ahead, no window is opened, nothing is reported.

#include "enginepage.h"

class OpenPageClient final : public CEnginePageClient
{
public:
    bool BeforeNavigate2(const QUrl &, EngineNavigationKind, bool) override { return true; }
    bool NewWindow3(const QUrl &, bool) override { return false; }
    CEnginePage *NewWindow2(const QUrl &) override { return nullptr; }
    void ScriptError(const QString &, int, const QString &) override {}
    void WindowCloseRequested() override {}
    void DownloadAnswered() override {}
};
