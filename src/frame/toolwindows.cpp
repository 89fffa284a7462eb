/*
 * Joins the browse queue and the link extraction tool to the main window. Addresses enter through
 * AddToBrowseManager; the queue opens their windows through CanOpenMoreWindows and
 * OpenBrowseWindow, and RunCompleted brings back the run number that went out with each request.
 * The link tool gets the active page's links and its settings through the LinkExtractHost methods;
 * links can be collected only after SetLinkCollector was called.
 */
#include "toolwindows.h"

#include "browsemanagerwnd.h"
#include "commanddispatcher.h"
#include "commandids.h"
#include "comsystem.h"
#include "framemessages.h"
#include "mainframe.h"
#include "tooloptions.h"
#include "urlutil.h"
#include "webframe.h"
#include "windowmanager.h"
#include "windowpolicy.h"

#include <QCoreApplication>

#include <memory>

CToolWindows::CToolWindows(CMainFrame &frame)
    : QObject(&frame)
    , m_frame(frame)
    , m_queue(new CBrowseQueue(this))
{
    m_queue->SetOpener(this);
    m_queue->SetSettingsSource([] { return BrowseRunSettingsOf(CComSystem::Current()); });
}

CToolWindows::~CToolWindows()
{
    // The queue is not deleted in this body and can outlive it, so its pointer back to this object
    // has to go first.
    m_queue->SetOpener(nullptr);
}

CBrowseManagerWnd *CToolWindows::browseManager()
{
    // Before the queue has rows: the window follows the queue's requests
    // to show and hide from then on.
    if (!m_browseManager)
        m_browseManager = new CBrowseManagerWnd(m_queue, &m_frame);
    return m_browseManager;
}

void CToolWindows::RegisterCommands(CCommandDispatcher &commands)
{
    commands.Register(Cmd::LinkExtractTool, [this](int) { OpenLinkExtractTool(); });
    // The state callback looks at the pointer itself: browseManager() would build the window just
    // to tell whether the command is enabled.
    commands.Register(
        Cmd::BrowseManager, [this](int) { browseManager()->ShowWindow(); },
        [this](int) { return CCommandDispatcher::Enabled(!m_browseManager || !m_browseManager->isVisible()); });
}

// Script addresses run in whatever page they meet; the browse manager opens
// pages, so they stay out of its queue.
void CToolWindows::AddToBrowseManager(const QString &address)
{
    AddToBrowseManager(QStringList{address}, QString());
}

void CToolWindows::AddToBrowseManager(const QStringList &addresses, const QString &referrer)
{
    // Filtered before the window is asked for: a list of script addresses alone builds no window,
    // one among three leaves two to queue.
    QStringList pages = addresses;
    pages.removeIf([](const QString &address) { return IsScriptAddress(address); });
    if (pages.isEmpty())
        return;
    browseManager();
    m_queue->AddAddresses(pages, referrer);
}

void CToolWindows::RunCompleted(qint32 runNumber)
{
    m_queue->LoadReported(runNumber);
}

bool CToolWindows::CanOpenMoreWindows()
{
    // More than a query: on refusal the window manager sets the status text and may show its
    // message box.
    CWindowManager *windows = m_frame.windowManager();
    return windows && windows->AllowsAnotherWindow();
}

bool CToolWindows::OpenBrowseWindow(const BrowseOpenRequest &request)
{
    OpenOptions options;
    options.runNumber = request.runNumber;
    options.address = request.address;
    if (!request.extraHeaders.isEmpty())
        options.extraHeaders = request.extraHeaders;
    options.activate = CComSystem::Current().IsState(MainState::OpenActive);
    BrowseManagerOpenEvent open(options);
    // sendEvent returns after the frame has handled the event, so opened() can be read at once
    // from an event on the stack.
    QCoreApplication::sendEvent(&m_frame, &open);
    return open.opened();
}

void CToolWindows::OpenLinkExtractTool()
{
    if (m_linkTool)
        return;
    m_linkTool = new CLinkExtractWnd(*this, &m_frame);
    m_linkTool->Open();
}

void CToolWindows::ActiveWindowChanged()
{
    if (m_linkTool)
        m_linkTool->UpdateActions();
}

bool CToolWindows::HasActivePage() const
{
    CWindowManager *windows = m_frame.windowManager();
    return windows && windows->ActiveWindow();
}

bool CToolWindows::CollectActivePageLinks(std::function<void(const ExtractedPage &)> done)
{
    CWindowManager *windows = m_frame.windowManager();
    CWebFrame *active = windows ? windows->ActiveWindow() : nullptr;
    // After a false return, done is never called.
    if (!active || !m_collector)
        return false;
    // The page's title and address as they are when the extraction starts.
    auto page = std::make_shared<ExtractedPage>();
    page->title = active->GetDocumentTitle();
    page->address = active->GetLocationUrl();
    // Called once: with the links, or with none when the window closes first.
    struct Pending {
        std::function<void(const QStringList &)> finish;
        QMetaObject::Connection closed;
    };
    auto pending = std::make_shared<Pending>();
    pending->finish = [page, done = std::move(done)](const QStringList &links) {
        page->links = links;
        done(*page);
    };
    auto once = [pending](const QStringList &links) {
        QObject::disconnect(pending->closed);
        // Emptied before the call, so only the first of the two routes gets through: a window
        // destroyed after its links arrived finds no callback left.
        if (auto callback = std::exchange(pending->finish, {}))
            callback(links);
    };
    // Connected before the collector runs: if that answers at once, the connection must already be
    // stored for once to cut it.
    pending->closed = connect(active, &QObject::destroyed, this, [once] { once({}); });
    m_collector(active, once);
    return true;
}

void CToolWindows::OpenInNewWindow(const QString &address)
{
    m_frame.OpenUrl(address, PageOpenNewWindow, false);
}

void CToolWindows::SendToBrowseManager(const QStringList &addresses, const QString &referrer)
{
    AddToBrowseManager(addresses, referrer);
}

QString CToolWindows::ExclusionFilter() const
{
    return CComSystem::Current().GetExtractFilter();
}

bool CToolWindows::ExtractsAtOpening() const
{
    return CComSystem::Current().IsOption(OptionTool, ToolOption::ExtractAtOpening);
}
