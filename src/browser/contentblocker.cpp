/*
 * Turns a window's security switches into engine settings, refused resource kinds, muting and a
 * document script, and collects what the page was refused. Switch changes and the local lockdown
 * both end in applyToEngine, which sends a policy only when it differs from the last one sent.
 * Refusals come back through the document script's messages and the request hook and meet in
 * m_blocked. Each recording path notes the bits beforehand, so that blockedContentChanged is
 * emitted only when they really changed.
 */
#include "contentblocker.h"

#include "domblocker.h"
#include "enginepage.h"
#include "enginerequestsettings.h"

#include <QMetaObject>

#include <atomic>

using namespace Qt::StringLiterals;

namespace {

// Shared by all windows; a change reaches a window at its next PrepareNavigation, not at once.
std::atomic<bool> s_localLockdown{false};

quint32 blockedResources(const EngineContentPolicy &policy)
{
    quint32 kinds = 0;
    if (policy.blockImageRequests)
        kinds |= ImageResources;
    if (!policy.javascriptEnabled)
        kinds |= ScriptResources;
    // With sounds refused but video allowed, no media request is refused here; the muting in
    // applyToEngine keeps the page silent instead.
    if (policy.blockAudio && policy.blockVideo)
        kinds |= MediaResources;
    if (policy.blockJava && policy.blockActiveX)
        kinds |= PluginResources;
    return kinds;
}

std::optional<RefusableAction> actionFor(DomReport report)
{
    switch (report) {
    case DomReport::Script:
        return RefusableAction::Script;
    case DomReport::Java:
        return RefusableAction::Java;
    case DomReport::ActiveXRun:
        return RefusableAction::ActiveXRun;
    case DomReport::ActiveXDownload:
        return RefusableAction::ActiveXDownload;
    // These kinds have no action to record; the empty answer sends onHostScriptMessage to
    // recordAllOffRefusal.
    case DomReport::Image:
    case DomReport::Sound:
    case DomReport::Video:
        break;
    }
    return std::nullopt;
}

} // namespace

CContentBlocker::CContentBlocker(CEnginePage *page, QObject *parent)
    : QObject(parent)
    , m_page(page)
    , m_secret(NewDomBlockerSecret())
{
    connect(page, &CEnginePage::hostScriptMessage, this, &CContentBlocker::onHostScriptMessage);
    // The page keeps a bare pointer to this object, so the destructor has to take the hook out
    // again if the page is still there.
    page->requestSettings().setBlockedHook(&CContentBlocker::requestBlockedHook, this);
    applyToEngine();
}

CContentBlocker::~CContentBlocker()
{
    if (m_page)
        m_page->requestSettings().setBlockedHook(nullptr, nullptr);
}

void CContentBlocker::SetLocalMachineLockdown(bool on)
{
    s_localLockdown.store(on);
}

bool CContentBlocker::IsLocalMachineLockdown()
{
    return s_localLockdown.load();
}

EngineContentPolicy CContentBlocker::policy() const
{
    EngineContentPolicy policy = ContentPolicyFor(m_security);
    // The lockdown overrides the script switch without changing m_security, so the window's own
    // choice returns once it leaves the local page.
    if (m_localLockdown)
        policy.javascriptEnabled = false;
    return policy;
}

void CContentBlocker::SetSecurity(const WindowSecurity &security)
{
    m_security = security;
    applyToEngine();
}

void CContentBlocker::PrepareNavigation(const QUrl &url)
{
    // Worked out afresh for each navigation: going from a local file to a web page lifts the
    // lockdown again.
    const bool lockdown = IsLocalMachineLockdown() && url.isLocalFile();
    if (lockdown == m_localLockdown)
        return;
    m_localLockdown = lockdown;
    applyToEngine();
}

void CContentBlocker::applyToEngine()
{
    if (!m_page)
        return;
    const EngineContentPolicy wanted = policy();
    // A new window's switches are given right after its page is made; the
    // same policy again would only rebuild its script.
    if (m_applied == wanted)
        return;
    m_applied = wanted;
    m_page->SetContentSwitches({wanted.javascriptEnabled, wanted.autoLoadImages, wanted.pluginsEnabled});
    m_page->SetBlockedResources(blockedResources(wanted));
    m_page->SetAudioMuted(wanted.blockAudio);

    // A script watching every element costs each document of the page its
    // load time; with nothing refused there is nothing to watch for.
    m_page->SetDocumentScript(DomBlockerScriptName(),
                              DomBlockerNeeded(wanted) ? DomBlockerScriptSource(wanted, m_secret) : QString());
}

void CContentBlocker::OnPageEvent(PageEvent event)
{
    const quint32 before = m_blocked.bits();
    m_blocked.onPageEvent(event);
    record(before);
}

void CContentBlocker::RecordPopupBlocked()
{
    const quint32 before = m_blocked.bits();
    m_blocked.setPopupBlocked();
    record(before);
}

void CContentBlocker::record(quint32 before)
{
    if (m_blocked.bits() != before)
        Q_EMIT blockedContentChanged();
}

void CContentBlocker::onHostScriptMessage(const QString &message)
{
    // The secret is the one built into the script source; a message that gives no report leaves
    // the record untouched.
    const std::optional<DomReport> report = ParseDomBlockerMessage(message, m_secret);
    if (!report)
        return;
    const quint32 before = m_blocked.bits();
    if (const std::optional<RefusableAction> action = actionFor(*report))
        m_blocked.recordAction(m_security, *action);
    else
        m_blocked.recordAllOffRefusal(m_security);
    record(before);
}

void CContentBlocker::requestBlockedHook(void *context, int resourceType)
{
    auto *self = static_cast<CContentBlocker *>(context);
    // Queued, so that m_blocked is touched only in this object's thread; Qt drops the call if the
    // object is destroyed before it runs.
    QMetaObject::invokeMethod(self, [self, resourceType] { self->onRequestBlocked(resourceType); },
                              Qt::QueuedConnection);
}

void CContentBlocker::onRequestBlocked(int resourceType)
{
    Q_UNUSED(resourceType);
    // Images, media and plug-in content refused by the engine leave a bit only
    // under all OFF; the DOM blocker reports the refused actions themselves.
    const quint32 before = m_blocked.bits();
    m_blocked.recordAllOffRefusal(m_security);
    record(before);
}
