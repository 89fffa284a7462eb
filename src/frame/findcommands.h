#pragma once

// The find and mark commands of the main window (32799 find dialog, 32800
// find down, 32801 find up, 32802 mark, 32803 unmark, 32804-32806 the same
// with the page's selected text) and the find messages they send (40003,
// and 40004 from any sender), carried out on the active window.
//
// The commands take their text from the search bar's field through a
// SearchFieldPort (none: 32800-32803 have no text; the selection commands
// still work).

#include <QPointer>

class CCommandDispatcher;
class CMainFrame;
class CWebFrame;
class CWindowManager;
class FindInPageEvent;
class SearchFieldPort;

class CFindCommands final
{
public:
    CFindCommands(CMainFrame &frame, CWindowManager &windows);

    void SetSearchFieldPort(SearchFieldPort *port) { m_port = port; }
    SearchFieldPort *searchFieldPort() const { return m_port; }

    void Register(CCommandDispatcher &commands);
    // 40003 / 40004: find, mark or unmark in the active window (nothing
    // without one).
    void HandleMessage(const FindInPageEvent &event);

private:
    void findFromField(int mode);
    void markFromField();
    void findSelection(int mode);
    void showFindField();
    void post(const QString &text, quint32 mode);
    void focusFieldIfShown();

    CMainFrame &m_frame;
    CWindowManager &m_windows;
    SearchFieldPort *m_port = nullptr;
};
