/*
 * Registers the new-page commands and keeps the last choice in two bits of the main state word.
 * The commands for a blank page, the home page and a copy record their variant first and then open
 * the window; the toolbar command reads the word back and goes the same way. The check marks come
 * from that word too, so they follow whichever command changed it.
 */
#include "newpagecommands.h"

#include "commanddispatcher.h"
#include "commandids.h"
#include "comsystem.h"
#include "mainframe.h"
#include "webframe.h"
#include "windowmanager.h"
#include "windowpolicy.h"

using namespace Qt::StringLiterals;

namespace {

quint32 CurrentState()
{
    return CComSystem::Current().GetState();
}

// The blank bit is kept for this run only (CComSystem never writes it); the
// copy bit is stored.
void ChooseVariant(NewPageVariant variant)
{
    // Without the settings object the choice is lost, but OpenVariant still opens the page.
    if (!g_pComSystem)
        return;
    // Both bits are written every time: going from Blank to SameAsActive must clear the blank bit,
    // or the two together would read as Home.
    g_pComSystem->SetState(MainState::NewPageRepeatsBlank, variant == NewPageVariant::Blank, false);
    g_pComSystem->SetState(MainState::NewPageRepeatsActive, variant == NewPageVariant::SameAsActive, true);
}

void OpenVariant(CMainFrame &frame, NewPageVariant variant)
{
    ChooseVariant(variant);
    switch (variant) {
    case NewPageVariant::Home:
        frame.OpenNewWindowHome();
        return;
    case NewPageVariant::Blank:
        frame.OpenPage(u"about:blank"_s);
        return;
    case NewPageVariant::SameAsActive:
        break;
    }
    // A copy needs an active window; without one a blank page opens, though the recorded choice
    // stays SameAsActive.
    CWebFrame *active = frame.windowManager()->ActiveWindow();
    if (!active) {
        frame.OpenPage(u"about:blank"_s);
        return;
    }
    // Copies: the active window may change while the new one is made.
    const QString address = active->GetLocationUrl();
    const QStringList back = active->GetHistory(CWebFrame::HistoryDirection::Back);
    const QStringList forward = active->GetHistory(CWebFrame::HistoryDirection::Forward);
    frame.OpenPage(address, 0, nullptr, &back, &forward);
}

void RegisterVariant(CCommandDispatcher &commands, CMainFrame &frame, int id, NewPageVariant variant)
{
    commands.Register(
        id, [&frame, variant](int) { OpenVariant(frame, variant); },
        [variant](int) { return CCommandDispatcher::Checked(NewPageVariantOf(CurrentState()) == variant); });
}

} // namespace

NewPageVariant NewPageVariantOf(quint32 state)
{
    const bool blank = state & MainState::NewPageRepeatsBlank;
    const bool same = state & MainState::NewPageRepeatsActive;
    if (blank && !same)
        return NewPageVariant::Blank;
    // Neither bit, or both at once, falls through to Home.
    if (same && !blank)
        return NewPageVariant::SameAsActive;
    return NewPageVariant::Home;
}

void RegisterNewPageCommands(CCommandDispatcher &commands, CMainFrame &frame)
{
    commands.Register(Cmd::NewPage, [&frame](int) { OpenVariant(frame, NewPageVariantOf(CurrentState())); });
    RegisterVariant(commands, frame, Cmd::NewBlankPage, NewPageVariant::Blank);
    RegisterVariant(commands, frame, Cmd::NewHomePage, NewPageVariant::Home);
    RegisterVariant(commands, frame, Cmd::NewSamePage, NewPageVariant::SameAsActive);
    commands.Register(
        Cmd::OpenActive,
        [](int) {
            if (g_pComSystem)
                g_pComSystem->SetState(MainState::OpenActive, !g_pComSystem->IsState(MainState::OpenActive), true);
        },
        [](int) {
            return CCommandDispatcher::Checked(CComSystem::Current().IsState(MainState::OpenActive),
                                               g_pComSystem != nullptr);
        });
}
