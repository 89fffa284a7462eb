/*
 * Turns the find and mark commands into FindInPageEvent messages and carries those messages out on
 * the active window. A command takes its words from the search field or from the page's selection
 * and posts them to the main frame, which hands the event back to HandleMessage(). There the word
 * is decoded and passed to the page finder of the window active at that moment. The selection
 * comes through a callback, so the code behind it checks again that the window still exists.
 */
#include "findcommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "framemessages.h"
#include "mainframe.h"
#include "pagefind.h"
#include "pagefinder.h"
#include "searchfieldport.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QCoreApplication>

namespace {

using Mode = FindInPageEvent::Mode;

} // namespace

CFindCommands::CFindCommands(CMainFrame &frame, CWindowManager &windows) : m_frame(frame), m_windows(windows) {}

// Cmd::Find is registered without the whileActive state, because showing and focusing the search
// field makes sense without a page. The lambdas keep this object's address, so it must live as
// long as the dispatcher can run them.
void CFindCommands::Register(CCommandDispatcher &commands)
{
    const auto whileActive = [this](int) { return CCommandDispatcher::Enabled(m_windows.ActiveWindow() != nullptr); };
    commands.Register(Cmd::Find, [this](int) { showFindField(); });
    commands.Register(Cmd::FindNext, [this](int) { findFromField(Mode::FindNext); }, whileActive);
    commands.Register(Cmd::FindPrevious, [this](int) { findFromField(Mode::FindPrevious); }, whileActive);
    commands.Register(Cmd::Mark, [this](int) { markFromField(); }, whileActive);
    commands.Register(Cmd::ClearMark, [this](int) { post(QString(), Mode::Unmark); }, whileActive);
    commands.Register(Cmd::FindSelectionNext, [this](int) { findSelection(Mode::FindNext); }, whileActive);
    commands.Register(Cmd::FindSelectionPrevious, [this](int) { findSelection(Mode::FindPrevious); }, whileActive);
    commands.Register(Cmd::MarkSelection, [this](int) { findSelection(Mode::Mark); }, whileActive);
}

// Qt owns and deletes the posted event. The search runs later, when the frame's event loop
// delivers it to HandleMessage().
void CFindCommands::post(const QString &text, quint32 mode)
{
    QCoreApplication::postEvent(&m_frame, new FindInPageEvent(FrameMessage::FindInPage, text, mode));
}

void CFindCommands::focusFieldIfShown()
{
    if (m_port && m_port->IsFieldShown())
        m_port->FocusField();
}

void CFindCommands::findFromField(int mode)
{
    if (!m_port)
        return;
    // The port is told whether the field is visible and picks the text accordingly; an empty
    // answer ends the command without a message.
    const QString text = m_port->FindText(m_port->IsFieldShown());
    if (text.isEmpty())
        return;
    post(text, quint32(mode));
    focusFieldIfShown();
}

void CFindCommands::markFromField()
{
    if (!m_port)
        return;
    // Marking takes WholeText(), where the find commands take FindText().
    const QString text = m_port->WholeText();
    if (text.isEmpty())
        return;
    post(text, Mode::Mark);
    focusFieldIfShown();
}

void CFindCommands::findSelection(int mode)
{
    CWebFrame *active = m_windows.ActiveWindow();
    if (!active)
        return;
    // The page may answer after its window was closed; the guarded pointer is then null and the
    // answer is dropped.
    QPointer<CWebFrame> window(active);
    active->finder()->GetSelectedText([this, window, mode](const QString &text) {
        if (!window || text.isEmpty())
            return;
        // The selection is put into the field as well, so a following find command can go on with
        // the same words. Without a port the search still runs.
        if (m_port)
            m_port->PutText(text);
        post(text, quint32(mode));
        focusFieldIfShown();
    });
}

// Opens the search bar if it is hidden and focuses its field. With a selection the words go into
// the field first, because FindNext reads them back from there through findFromField().
void CFindCommands::showFindField()
{
    const auto show = [this](const QString &text) {
        if (m_port && !m_port->IsFieldShown())
            m_frame.ExecuteCommand(Cmd::ViewSearchBar);
        if (m_port)
            m_port->FocusField();
        if (text.isEmpty())
            return;
        if (m_port)
            m_port->PutText(text);
        m_frame.ExecuteCommand(Cmd::FindNext);
    };
    CWebFrame *active = m_windows.ActiveWindow();
    if (!active) {
        show(QString());
        return;
    }
    QPointer<CWebFrame> window(active);
    // If the window has gone by the time the answer comes, the field is still shown, but with no
    // text and so without a search.
    active->finder()->GetSelectedText([window, show](const QString &text) { show(window ? text : QString()); });
}

// The event type decides how the word is decoded. A word that cannot be decoded is ignored, as is
// a message arriving when no window is active.
void CFindCommands::HandleMessage(const FindInPageEvent &event)
{
    const std::optional<PageFind::FindMessage> message = event.type() == FrameMessage::FindInPageEx
        ? PageFind::DecodeFindMessageEx(event.word())
        : PageFind::DecodeFindMessage(event.word());
    CWebFrame *active = m_windows.ActiveWindow();
    if (!message || !active)
        return;
    CPageFinder *finder = active->finder();
    using Action = PageFind::FindMessage::Action;
    switch (message->action) {
    case Action::FindDown:
    case Action::FindUp:
        // An empty text is not searched for, whereas Mark hands even an empty text on to the
        // finder.
        if (!event.text().isEmpty())
            finder->Find(message->findWord, event.text());
        break;
    case Action::Mark:
        finder->Mark(message->kind, event.text());
        break;
    case Action::Unmark:
        finder->Unmark(message->kind);
        break;
    }
}
