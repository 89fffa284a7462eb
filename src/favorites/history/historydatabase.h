#pragma once

// One connection to "History.sqlite": the schema with its version and the
// steps that bring an older file up to date, the recovery of a damaged file,
// the batched writes and the reads of the tree. A connection is used by one
// thread at a time; the writer and every reader have their own.

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <unordered_map>

struct sqlite3;
struct sqlite3_stmt;

// One change waiting to be written.
struct HistoryWrite
{
    enum Kind { Visit, Title, Text, Clear, Delete };
    Kind kind = Visit;
    QString address;
    QString title; // Visit, Title
    QString text;  // Text
    qint64 timeMs = 0; // Delete: from
    // Delete: the visits in [timeMs, untilMs) of these pages (of every page
    // when empty) go; a page left without visits goes with its text.
    QStringList addresses;
    qint64 untilMs = 0;
};

// A page of the tree or of the completion.
struct HistoryPageRow
{
    qint64 id = 0;
    QString address;
    QString title;
    qint64 lastVisitMs = 0;
    bool hasText = false;
};

class HistoryDatabase final
{
public:
    static constexpr int SchemaVersion = 1;

    enum class OpenResult {
        Opened,   // an existing file of our schema
        Created,  // no file before
        Replaced, // a damaged or newer file was moved aside, a new one made
        Failed,   // no database (folder not writable, ...)
    };
    enum class WriteResult {
        Written,
        Later,   // locked or disk full: keep the changes and try again
        Damaged, // the file went bad under us
    };

    HistoryDatabase() = default;
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    // Opens (making or replacing it as needed) for the writer. movedTo gets
    // the path a bad file was moved to. dateText names the moved file.
    OpenResult OpenForWriting(const QString &path, const QString &dateText, QString *movedTo = nullptr);
    // Opens an existing file read-only; false when missing or unusable.
    bool OpenForReading(const QString &path);
    void Close();
    bool isOpen() const { return m_db != nullptr; }
    // A second read-only connection of the same file, opened on first use
    // and closed with this one, for a read split over two threads; null
    // when it cannot be opened.
    HistoryDatabase *Companion();
    // Whether the file at the path is still the one opened: false once it
    // was moved aside (a new one made in its place) or removed.
    bool IsStillAtPath() const;
    sqlite3 *handle() const { return m_db; }

    // All changes in one transaction; nothing of them on failure.
    WriteResult Apply(const QList<HistoryWrite> &batch);
    // Drops visits before cutoffMs and the pages left without visits, at
    // most once per dateText ("yyyyMMdd"); returns the visits dropped or -1
    // when it was done already today (or failed).
    int PruneOnce(qint64 cutoffMs, const QString &dateText);

    // Reads.
    std::optional<qint64> OldestVisitMs() const;
    bool AnyVisitBetween(qint64 fromMs, qint64 toMs) const;
    // Every page visited in [fromMs, toMs), once, with its last visit in it.
    QList<HistoryPageRow> PagesVisitedBetween(qint64 fromMs, qint64 toMs) const;
    // Pages whose address contains text (ASCII letter case aside), most
    // recent first (for the address completion).
    QList<HistoryPageRow> PagesMatching(const QString &text, int limit) const;
    int VisitCount() const;
    int PageCount() const;
    std::optional<QString> PageText(const QString &address) const;

    // The path a bad file is moved to: "<path>.corrupt-<date>", numbered
    // when that exists.
    static QString AsidePath(const QString &path, const QString &dateText);
    // Moves the file and its journal files there; true when nothing is left
    // at path.
    static bool MoveAside(const QString &path, const QString &aside);
    // Whether the bytes of the file look like a whole database of ours
    // (header and length); a zero-length file does not.
    static bool LooksWhole(const QString &path);

private:
    bool OpenFile(const QString &path, int flags);
    bool EnsureSchema(bool *tooNew);
    bool Exec(const char *sql);
    bool Migrate(int from);
    int ApplyOne(const HistoryWrite &w);
    int ApplyDelete(const HistoryWrite &w);
    qint64 PageIdFor(const QString &address, int *rc);
    // A statement prepared once per connection (the writes of a batch).
    sqlite3_stmt *Kept(const char *sql);

    struct FileId
    {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FileId &) const = default;
    };
    static std::optional<FileId> FileIdOf(const QString &path);

    sqlite3 *m_db = nullptr;
    QString m_path;
    FileId m_fileId;
    std::unique_ptr<HistoryDatabase> m_companion;
    std::unordered_map<const char *, sqlite3_stmt *> m_kept;
};
