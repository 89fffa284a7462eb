#pragma once

// The closed-page list: every browser window that closes leaves its title,
// address and back/forward history here, newest first. Command 32789 walks it
// from the newest entry to the oldest, the File submenu lists it (ids 42801 +
// index), and it survives restarts in "PageUndo.ini".
//
// Window-free: the closing window hands over a ClosedPageRecord, a reopen
// hands back a ClosedPageReopen for OpenPage, and the history bar's
// "closed pages" node follows the list through ClosedPageNode.
// Threading: user-interface thread only.

#include "debouncedsaver.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class CComSystem;

// One entry of a window's travel log.
struct TravelLogItem
{
    QString title;
    QString address;
};

// What a closing window hands over (GetDocumentTitle, GetLocationUrl,
// GetHistory back and forward, nearest first).
struct ClosedPageRecord
{
    QString title;
    QString address;
    QList<TravelLogItem> back;
    QList<TravelLogItem> forward;
};

// One entry of the list. Every string is "title<TAB>address".
struct ClosedPageEntry
{
    QStringList back; // nearest first
    QString page;
    QStringList forward; // nearest first

    friend bool operator==(const ClosedPageEntry &, const ClosedPageEntry &) = default;
};

// What OpenPage needs to bring an entry back; the new window rebuilds its
// travel log from the two lists ("title<TAB>address", nearest first).
struct ClosedPageReopen
{
    QString address;
    QStringList back;
    QStringList forward;
};

// One item of the File submenu after its first item (command 32789).
struct ClosedPageMenuItem
{
    QString text; // the title, raw (the menu widget escapes '&')
    int commandId = 0;
    bool checked = false;
};

// The history bar's "closed pages" node, kept in step with the list (same
// order, newest first). Not owned; the holder unregisters before it goes.
class ClosedPageNode
{
public:
    virtual ~ClosedPageNode() = default;
    // false when the item could not be added: the page is then not recorded.
    virtual bool InsertFront(const QString &title, const QString &address) = 0;
    virtual void Append(const QString &title, const QString &address) = 0;
    virtual void RemoveOldest() = 0;
    virtual void RemoveAt(int index) = 0;
    virtual void SelectItem(int index) = 0; // only when the node is expanded
    virtual void SelectNone() = 0; // a selected closed page gives way to the node
};

// "title<TAB>address" parts: the title is the text before the first tab, the
// address for reopening the text after the last tab; the load check uses the
// text after the first tab. Without a tab both are empty.
QString ClosedPageTitle(QStringView page);
QString ClosedPageAddress(QStringView page);
QString ClosedPageAddressAfterFirstTab(QStringView page);
// Builds "title<TAB>address". Line breaks (and tabs in the title) become
// spaces, because one of them would shift every later line of the file.
QString MakeClosedPageString(const QString &title, const QString &address);

// The text form of "PageUndo.ini". Parse never fails: a bad signature or
// first header gives an empty list, damaged entries come back as they were
// read (the list's load check removes them). An entry cut short by the end of
// the file is kept when its page line was read.
namespace PageUndoFile {
QList<ClosedPageEntry> Parse(const QByteArray &bytes);
QByteArray Serialize(const QList<ClosedPageEntry> &entries); // UTF-8, CR LF
} // namespace PageUndoFile

class CClosedPageList final
{
public:
    static constexpr int ReopenCommand = 32789;
    static constexpr int FirstMenuCommand = 42801;
    static constexpr int MenuCommandCount = 255; // 42801-43055
    static constexpr int MaxLimit = 255;

    // The limit comes from system.GetClosedPageLimit(); file is
    // the path of "PageUndo.ini". system must outlive the list.
    CClosedPageList(CComSystem &system, QString file);

    void SetNode(ClosedPageNode *node) { m_node = node; }

    // false when nothing was recorded (empty title or address, limit 0, the
    // history bar refused the item).
    bool RecordClosedPage(const ClosedPageRecord &window);
    // nullopt when index is outside the list or the entry has no address;
    // a valid index becomes the current position either way.
    std::optional<ClosedPageReopen> ReopenClosedPage(int index);
    // Command 32789: the entry after the current position (newest first).
    std::optional<ClosedPageReopen> ReopenNext();
    std::optional<QString> ClosedPageText(int index) const;
    int ClosedPageCount() const { return int(m_entries.size()); }
    bool CanReopenNext() const { return !m_entries.isEmpty(); }
    // Trims the oldest entries, stores n as the closed-page limit (n is cut to 0-255).
    void SetClosedPageLimit(int n);
    int Limit() const { return m_limit; }
    int CurrentPosition() const { return m_current; }
    const QList<ClosedPageEntry> &Entries() const { return m_entries; }

    // The File submenu's items after 32789; drops entries without a title.
    QList<ClosedPageMenuItem> BuildFileMenuItems();
    // 42801 + i -> i; nullopt for other ids.
    static std::optional<int> IndexForMenuCommand(int commandId);

    // Appends the file's entries (file order), drops those without title or
    // address, and feeds the node. A missing or unreadable file loads nothing.
    void LoadClosedPages();
    // Records the windows still open (in window-list order), then deletes the
    // file (Option/Main bit 0x4, or an empty list) or writes it anew. false
    // when the write or the delete failed; the old file then stays.
    bool SaveClosedPages(const QList<ClosedPageRecord> &openWindows);
    // Every change of the list is written by the same rule about a second
    // later, so a crash keeps the pages closed before it.
    bool IsSavePending() const { return m_saver.IsPending(); }

private:
    void RemoveOldest();
    bool WriteFile();

    CComSystem &m_system;
    QString m_file;
    ClosedPageNode *m_node = nullptr;
    QList<ClosedPageEntry> m_entries; // newest first
    int m_limit = 0;
    int m_current = -1;
    CDebouncedSaver m_saver;
};
