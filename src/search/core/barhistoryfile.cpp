/*
 * Keeps a bar's history in memory and in its file: the constructor loads it, calls that alter the
 * list notify the saver, which runs Write() later, and Finish() ends with a save or a deletion.
 * Save() and Delete() cancel the pending write first, since they settle the file themselves.
 */
#include "barhistoryfile.h"

#include "baroptions.h"
#include "fileops.h"
#include "profile.h"

#include <algorithm>

CBarHistoryFile::CBarHistoryFile(int maxEntryLength, const QString &fileName, int category,
                                 quint32 deleteAtExitOption)
    : m_history(maxEntryLength)
    , m_deleteAtExitOption(deleteAtExitOption)
    , m_count(BarHistoryCount(category))
{
    if (!ProfilePaths::profileFolder().isEmpty())
        m_file = ProfilePaths::profileFile(fileName);
    if (!m_file.isEmpty())
        m_history.Load(m_file, m_count);
}

bool CBarHistoryFile::Add(const QString &text)
{
    if (!m_history.Add(text, m_count))
        return false;
    m_saver.Changed();
    return true;
}

bool CBarHistoryFile::SetCount(int count)
{
    m_count = std::clamp(count, 0, 255);
    // With 12 entries, a count of 20 leaves the list as it is and schedules no write, while a
    // count of 5 trims it and does.
    if (m_history.Count() <= m_count)
        return false;
    m_history.Trim(m_count);
    m_saver.Changed();
    return true;
}

void CBarHistoryFile::Finish()
{
    if (IsMainOption(m_deleteAtExitOption))
        Delete();
    else
        Save();
}

bool CBarHistoryFile::Save()
{
    m_saver.Cancel();
    if (m_file.isEmpty())
        return false;
    return m_history.Save(m_file);
}

// With "delete at exit" on, nothing of the session is kept, not even for a while.
bool CBarHistoryFile::Write()
{
    if (m_file.isEmpty())
        return true; // nowhere to keep it: nothing is pending either
    if (IsMainOption(m_deleteAtExitOption))
        return DeleteFileIfExists(m_file);
    return m_history.Save(m_file);
}

bool CBarHistoryFile::Delete()
{
    m_saver.Cancel();
    m_history.Clear();
    if (m_file.isEmpty())
        return true;
    return DeleteFileIfExists(m_file);
}
