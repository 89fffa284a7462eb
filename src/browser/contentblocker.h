#pragma once

// The security switches of one browser window put into force on its engine
// page, and the record of what the current page tried and was refused.
//
// Enforcement, all host-side so that no page can lift a switch:
// - engine settings of the page: JavascriptEnabled (scripts), AutoLoadImages
//   (images), PluginsEnabled (ActiveX run: the engine's plug-ins);
// - the page's request interceptor refuses the resource types of switches
//   that are off: images and favicons; scripts and workers; media once both
//   sounds and video are off (the interceptor cannot tell the two apart);
//   <object>/<embed> content once both Java and ActiveX are off;
// - the DOM blocker script (domblocker.h) removes <audio>/<bgsound>,
//   <video>, <applet>, <object>, <embed> of refused kinds before they load;
// - sounds off also mutes the page, so that no sound made by a script
//   (a detached Audio object, Web Audio) is heard.
// Switches take effect for the next document; the window reloads after a
// change (see CWebView::SetSecurity).
//
// Threading: user-interface thread. The interceptor's blocked hook may in
// principle come from another thread; it only posts to this object.

#include "blockedcontent.h"
#include "windowsecurity.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <optional>

class CEnginePage;

class CContentBlocker final : public QObject
{
    Q_OBJECT

public:
    // Starts with the default switches (WindowSecurity{}), in force at once.
    explicit CContentBlocker(CEnginePage *page, QObject *parent = nullptr);
    ~CContentBlocker() override;

    const WindowSecurity &security() const { return m_security; }
    const BlockedContent &blocked() const { return m_blocked; }
    // What the engine is told now (the switches, all OFF, local lockdown).
    EngineContentPolicy policy() const;

    // Stores the switches and puts them into force for the next document.
    void SetSecurity(const WindowSecurity &security);
    // Clears the blocked-content word when the event starts a new page state.
    void OnPageEvent(PageEvent event);
    void RecordPopupBlocked();
    // Before each top-level navigation: a local page is locked down when the
    // process-wide feature says so (scripts off for file: pages).
    void PrepareNavigation(const QUrl &url);

    // Option/Security bit 0x8 (with 0x1): local pages run without scripts.
    static void SetLocalMachineLockdown(bool on);
    static bool IsLocalMachineLockdown();

Q_SIGNALS:
    void blockedContentChanged();

private:
    void applyToEngine();
    void onHostScriptMessage(const QString &message);
    void onRequestBlocked(int resourceType);
    void record(quint32 before);
    static void requestBlockedHook(void *context, int resourceType);

    QPointer<CEnginePage> m_page;
    WindowSecurity m_security;
    BlockedContent m_blocked;
    QString m_secret;
    bool m_localLockdown = false;
    std::optional<EngineContentPolicy> m_applied; // what the page was last given
};
