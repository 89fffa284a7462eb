#pragma once

// The drop-down history of a bar with its file in the profile folder: read
// at start with the bar's history count, written soon after each change (so
// that a crash or a kill keeps it) and at exit, or, while the bar's "delete
// at exit" bit of the "Main" option word is set, kept out of the file and
// deleted at exit. The address bar and the search bar each own one.

#include "debouncedsaver.h"
#include "inputhistory.h"

#include <QString>
#include <QStringList>

class CBarHistoryFile final
{
public:
    // fileName: the file in the profile folder (none without a profile
    // folder); category: the bar's option category, for its count.
    CBarHistoryFile(int maxEntryLength, const QString &fileName, int category, quint32 deleteAtExitOption);

    const QStringList &Entries() const { return m_history.Entries(); }
    int Count() const { return m_count; }
    QString File() const { return m_file; }

    // The bar's history rules (CInputHistory::Add with the count); true when
    // the list changed, which is then written soon.
    bool Add(const QString &text);
    // A new count; true when entries were dropped.
    bool SetCount(int count);

    // The exit: written, or deleted when the bar's bit is set.
    void Finish();
    // Written now; false without a file or when it could not be written.
    bool Save();
    // The list emptied and its file removed.
    bool Delete();
    bool IsSavePending() const { return m_saver.IsPending(); }

private:
    bool Write();

    CInputHistory m_history;
    QString m_file;
    quint32 m_deleteAtExitOption;
    int m_count = 20;
    CDebouncedSaver m_saver{[this] { return Write(); }};
};
