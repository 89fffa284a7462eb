#pragma once

// What a browser window asks of the window manager. The main window
// implements it; tests use a small fake.
//
// Stable: every function below, its arguments and when it is called. New
// functions may be added (with a default body) when a new feature needs one.
// All calls happen on the user-interface thread.

#include "browsersettings.h"
#include "optionbits.h"
#include "openoptions.h"

#include <QIcon>
#include <QString>
#include <QStringList>

#include <functional>

class CWebFrame;
class QMimeData;

class CWebFrameHost
{
public:
    virtual ~CWebFrameHost() = default;

    // Registration at creation: called once from the CWebFrame constructor,
    // after the view exists, with the title "表示中..." and the opened-by-page
    // value the window was created with (nonzero: the page asked for it, so
    // the page-opened insertion position applies).
    virtual void RegisterWindow(CWebFrame *frame, const QString &title, int openedByPage) = 0;
    // The window has closed (its close was accepted); called once, before the
    // frame object is deleted.
    virtual void UnregisterWindow(CWebFrame *frame) = 0;
    // Close bookkeeping: hand the window's page to the closed-page list.
    // Called at most once per window, before UnregisterWindow.
    virtual void RecordClosedPage(CWebFrame *frame) = 0;

    // Notices for the page list bar and the tab bar.
    virtual void TitleChanged(CWebFrame *frame, const QString &title) = 0;
    // address is empty for "none"; an icon index of 0 with an address means
    // "the site icon of that address" (the receiver looks it up).
    virtual void ItemChanged(CWebFrame *frame, const QString &address, int iconIndex, bool pageLock,
                             int reloadInterval) = 0;
    virtual void WindowActivated(CWebFrame *frame) = 0;

    // Open a new window (the window manager's OpenPage): address empty for
    // none; openedByPage 1 for a window the page asked for (window.open,
    // target=_blank); options carry the extra headers (for instance
    // "Referer: <address>\r\n" of a page-locked window) and the activate
    // flag. Returns the new window, or nullptr (window maximum, failure).
    virtual CWebFrame *OpenPage(const QString &address, int openedByPage, const OpenOptions *options,
                                const QStringList *back, const QStringList *forward) = 0;

    // The closing window is the active one and its close was accepted:
    // choose the window to activate next by the activation-after-close
    // setting and bring it to the top. For the Z-order choice do nothing
    // (the MDI area's default applies).
    virtual void PrepareActivationAfterClose(CWebFrame *closing) = 0;

    // Status bar text (only the active window sends it) and address bar text.
    virtual void SetStatusText(const QString &text) = 0;
    virtual void SetAddressBarText(const QString &address) = 0;

    // Site icons: the shared image list's index for an address (0: none)
    // and the icon for an index (a null icon is fine).
    virtual int SiteIconIndex(const QString &address) { Q_UNUSED(address); return 0; }
    virtual QIcon ImageListIcon(int index) { Q_UNUSED(index); return QIcon(); }

    // A command for the main window, posted (run from the event loop): a
    // gesture, the wheel with the right button held, a key binding or a
    // mouse action inside the page.
    virtual void PostCommand(int id) { Q_UNUSED(id); }
    // The gesture being drawn, shown in the status bar (empty: clear it).
    virtual void ShowGestureStatus(const QString &text) { SetStatusText(text); }
    virtual bool GesturesEnabled() { return !BrowserSettings::IsState(MainState::GesturesOff); }

    // A drop the page refused: the program searches, opens or saves what it
    // carries (the data lives only during the call).
    virtual void HandleRefusedDrop(CWebFrame *frame, const QMimeData *data) { Q_UNUSED(frame); Q_UNUSED(data); }
    // The search bar's whole text (the words marked on each loaded page
    // while automatic marking is on); empty without a search bar.
    virtual QString SearchBarText() { return QString(); }

    // A browse-manager run has loaded its page in this window.
    virtual void RunCompleted(CWebFrame *frame, qint32 runNumber) { Q_UNUSED(frame); Q_UNUSED(runNumber); }

    // Work a loaded page asks for beside showing itself (its site icon, its
    // text for the history), left until no page is loading; dropped when
    // owner goes first. Without other windows to wait for, it runs at once.
    virtual void DeferUntilPagesLoaded(QObject *owner, std::function<void()> task)
    {
        Q_UNUSED(owner);
        task();
    }
};
