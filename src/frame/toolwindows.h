#pragma once

// The main window's tool windows: the browse manager (made hidden with the
// main window, kept until it goes) and the link extraction tool (made by
// command 32879, gone when closed). Opens the browse manager's windows
// through the window manager and hands it the pages' load reports; gives the
// link tool the active page's links.

#include "browsequeue.h"
#include "linkextractwnd.h"

#include <QObject>
#include <QPointer>

#include <functional>

class CBrowseManagerWnd;
class CCommandDispatcher;
class CMainFrame;
class CWebFrame;

class CToolWindows final : public QObject, public BrowseWindowOpener, public LinkExtractHost
{
    Q_OBJECT
public:
    // How the active page's links are collected (over all its frames); done
    // is called once unless the frame goes first.
    using LinkCollector = std::function<void(CWebFrame *frame, std::function<void(const QStringList &)> done)>;

    explicit CToolWindows(CMainFrame &frame);
    ~CToolWindows() override;

    void RegisterCommands(CCommandDispatcher &commands);
    void SetLinkCollector(LinkCollector collector) { m_collector = std::move(collector); }

    CBrowseQueue *browseQueue() const { return m_queue; }
    // Made when first needed (an address for it, its command, this call):
    // most sessions never show it, and its window costs the start-up time.
    CBrowseManagerWnd *browseManager();
    CLinkExtractWnd *linkExtractTool() const { return m_linkTool; }

    // An address opened with the browse-manager mode, and lists of them.
    void AddToBrowseManager(const QString &address);
    void AddToBrowseManager(const QStringList &addresses, const QString &referrer);
    // A window of a browse-manager run finished its page (or closed first).
    void RunCompleted(qint32 runNumber);
    // Command 32879: opens the link tool unless it is open.
    void OpenLinkExtractTool();
    // The active window changed (the link tool's extract button follows).
    void ActiveWindowChanged();

    // BrowseWindowOpener
    bool CanOpenMoreWindows() override;
    bool OpenBrowseWindow(const BrowseOpenRequest &request) override;

    // LinkExtractHost
    bool HasActivePage() const override;
    bool CollectActivePageLinks(std::function<void(const ExtractedPage &)> done) override;
    void OpenInNewWindow(const QString &address) override;
    void SendToBrowseManager(const QStringList &addresses, const QString &referrer) override;
    QString ExclusionFilter() const override;
    bool ExtractsAtOpening() const override;

private:
    CMainFrame &m_frame;
    CBrowseQueue *m_queue;
    CBrowseManagerWnd *m_browseManager = nullptr;
    QPointer<CLinkExtractWnd> m_linkTool;
    LinkCollector m_collector;
};
