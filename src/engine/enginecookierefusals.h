#pragma once

// Cookies refused by the cookie policy. The engine asks the policy on its IO
// thread; the refusal is told on the main thread, by the address of the page
// shown in the location bar when it happened (the engine names no page).

#include <QObject>
#include <QUrl>

class CEngineCookieRefusals final : public QObject
{
    Q_OBJECT

public:
    // Made on the main thread with the first call there; lives to the end.
    static CEngineCookieRefusals *Instance();

    // Any thread. Dropped while no instance exists (no page to tell).
    // origin: the site whose cookie was refused.
    static void Report(const QUrl &firstPartyUrl, const QUrl &origin);

Q_SIGNALS:
    void refused(const QUrl &firstPartyUrl, const QUrl &origin);

private:
    CEngineCookieRefusals() = default;
};
