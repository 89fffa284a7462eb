/*
 * A window host for tests that puts real CWebFrame windows into its own `area` and notes the calls
 * it receives. Frames report through the host methods, which append to lists a test can inspect;
 * some notifications are ignored. OpenPage() is the one with behaviour: it records the request,
 * then opens and navigates a window, or returns null when refuseOpen is set.
 */
#include "fakewebframehost.h"

FakeWebFrameHost::FakeWebFrameHost()
{
    area.resize(900, 700);
    area.show();
    area.activateWindow();
}

FakeWebFrameHost::~FakeWebFrameHost()
{
    // UnregisterWindow() does not take frames out of this list, so it can hold frames already
    // deleted; their QPointer is null then. A living frame is detached first, so that it is no
    // longer tied to this host while it is deleted.
    for (const QPointer<CWebFrame> &frame : std::as_const(registered)) {
        if (frame) {
            frame->DetachHost();
            delete frame.data();
        }
    }
}

CWebFrame *FakeWebFrameHost::newWindow(int openedByPage)
{
    auto *frame = new CWebFrame(this, openedByPage);
    area.addSubWindow(frame);
    frame->resize(800, 600);
    frame->show();
    area.setActiveSubWindow(frame);
    return frame;
}

void FakeWebFrameHost::RegisterWindow(CWebFrame *frame, const QString &, int)
{
    registered.append(frame);
}

void FakeWebFrameHost::UnregisterWindow(CWebFrame *frame)
{
    unregistered.append(frame);
}

void FakeWebFrameHost::RecordClosedPage(CWebFrame *frame)
{
    recordedClosed.append(frame);
}

void FakeWebFrameHost::TitleChanged(CWebFrame *, const QString &) {}

void FakeWebFrameHost::ItemChanged(CWebFrame *, const QString &address, int iconIndex, bool pageLock, int)
{
    items.append({address, iconIndex, pageLock});
}

void FakeWebFrameHost::WindowActivated(CWebFrame *) {}

CWebFrame *FakeWebFrameHost::OpenPage(const QString &address, int openedByPage, const OpenOptions *options,
                                      const QStringList *back, const QStringList *forward)
{
    OpenRequest request;
    request.address = address;
    request.openedByPage = openedByPage;
    request.hasOptions = options != nullptr;
    if (options)
        request.options = *options;
    // A refused request is recorded as well, without a frame, so a test can see what was asked
    // for.
    if (refuseOpen) {
        openRequests.append(request);
        return nullptr;
    }
    CWebFrame *frame = newWindow(openedByPage);
    // The history is handed over before Navigate() is called. If only one direction is given, the
    // other becomes an empty list.
    if (back || forward)
        frame->SetPendingHistory(back ? *back : QStringList(), forward ? *forward : QStringList());
    request.frame = frame;
    request.opened = frame;
    // Recorded before navigating, so the request is already in the list if Navigate() calls back
    // into the host. An empty address opens the window without navigating.
    openRequests.append(request);
    if (!address.isEmpty())
        frame->Navigate(address, options ? options->extraHeaders : std::nullopt);
    return frame;
}

void FakeWebFrameHost::PrepareActivationAfterClose(CWebFrame *) {}

void FakeWebFrameHost::SetStatusText(const QString &text)
{
    statusTexts.append(text);
}

void FakeWebFrameHost::SetAddressBarText(const QString &address)
{
    addressBarTexts.append(address);
}

void FakeWebFrameHost::PostCommand(int id)
{
    postedCommands.append(id);
}
