#pragma once

// A window manager for browser-window tests: keeps its windows in a plain
// QMdiArea and records every call a window makes.

#include "webframe.h"
#include "webframehost.h"

#include <QList>
#include <QMdiArea>
#include <QPointer>

class FakeWebFrameHost final : public CWebFrameHost
{
public:
    struct OpenRequest
    {
        QString address;
        int openedByPage = 0;
        bool hasOptions = false;
        OpenOptions options;
        QPointer<CWebFrame> frame;
        CWebFrame *opened = nullptr; // address only: may be deleted
    };
    struct Item
    {
        QString address;
        int iconIndex = 0;
        bool pageLock = false;
    };

    FakeWebFrameHost();
    ~FakeWebFrameHost() override;

    // A window as the window manager makes one: registered, in the area,
    // shown and active.
    CWebFrame *newWindow(int openedByPage = 0);

    QMdiArea area;
    bool refuseOpen = false; // OpenPage answers nullptr (window maximum)
    QList<QPointer<CWebFrame>> registered;
    QList<CWebFrame *> unregistered; // addresses only: may be deleted
    QList<CWebFrame *> recordedClosed;
    QList<OpenRequest> openRequests;
    QList<Item> items;
    QStringList statusTexts;
    QStringList addressBarTexts;
    QList<int> postedCommands;
    QString searchBarText; // what SearchBarText answers

    void RegisterWindow(CWebFrame *frame, const QString &title, int openedByPage) override;
    void UnregisterWindow(CWebFrame *frame) override;
    void RecordClosedPage(CWebFrame *frame) override;
    void TitleChanged(CWebFrame *frame, const QString &title) override;
    void ItemChanged(CWebFrame *frame, const QString &address, int iconIndex, bool pageLock,
                     int reloadInterval) override;
    void WindowActivated(CWebFrame *frame) override;
    CWebFrame *OpenPage(const QString &address, int openedByPage, const OpenOptions *options,
                        const QStringList *back, const QStringList *forward) override;
    void PrepareActivationAfterClose(CWebFrame *closing) override;
    void SetStatusText(const QString &text) override;
    QString SearchBarText() override { return searchBarText; }
    void SetAddressBarText(const QString &address) override;
    void PostCommand(int id) override;
};
