/*
 * Keeps visited pages, their visits and their searchable text in one SQLite file, and opens,
 * migrates, writes and reads that file. A writer goes through OpenForWriting, which can move an
 * unusable file aside and start a fresh one, and then sends batches to Apply, each a single
 * transaction. Readers go through OpenForReading, which changes nothing in the file, or through
 * Companion, a second connection beside an open one. The tables hang together by number alone:
 * pages.id is visits.page and page_words.rowid, with no foreign keys, so the code here has to keep
 * the three in step.
 */
#include "historydatabase.h"

#include "historysql.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <string_view>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// How long SQLite goes on trying for a lock before it answers SQLITE_BUSY, which counts as an
// error to try again later.
constexpr int BusyTimeoutMs = 200;

// The schema steps: step i brings a file of version i to version i + 1.
const char *const MigrationSteps[] = {
    "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL) WITHOUT ROWID;"
    "CREATE TABLE pages(id INTEGER PRIMARY KEY, address TEXT NOT NULL UNIQUE,"
    " title TEXT NOT NULL DEFAULT '', last_visit INTEGER NOT NULL DEFAULT 0,"
    " has_text INTEGER NOT NULL DEFAULT 0);"
    "CREATE TABLE visits(id INTEGER PRIMARY KEY, page INTEGER NOT NULL, time INTEGER NOT NULL);"
    "CREATE INDEX visits_by_time ON visits(time);"
    "CREATE INDEX visits_by_page ON visits(page);"
    // Case kept: a search counts letter case. Trigrams find Japanese
    // substrings without a word breaker.
    "CREATE VIRTUAL TABLE page_words USING fts5(title, address, body,"
    " tokenize='trigram case_sensitive 1');",
};
// Migrate picks its steps by version number, so a raised SchemaVersion needs one more step at the
// end of the array. A new file has version 0 and starts with step 0.
static_assert(std::size(MigrationSteps) == HistoryDatabase::SchemaVersion);

// Conditions outside the change itself that may pass, such as a lock or a full disk. Extended
// codes keep the primary code in the low byte: SQLITE_BUSY_SNAPSHOT is 517, and 517 & 0xFF is 5,
// SQLITE_BUSY.
bool IsLaterError(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED || primary == SQLITE_FULL
        || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN || primary == SQLITE_READONLY
        || primary == SQLITE_NOMEM || primary == SQLITE_INTERRUPT;
}

// Here the content of the file is at fault, so trying again does not help.
bool IsDamageError(int rc)
{
    const int primary = rc & 0xFF;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Reads up to four bytes, highest first, as the SQLite header stores its numbers: 0x10 0x00 gives
// 4096.
quint32 BigEndian(const uchar *p, int n)
{
    quint32 v = 0;
    for (int i = 0; i < n; ++i)
        v = (v << 8) | p[i];
    return v;
}

} // namespace

// True when nothing is left at path, also when no file was there to begin with. The journal files
// follow under the new name, and one that cannot be renamed is deleted, since a leftover -wal must
// not meet the new database made at path. What happens to them does not change the result.
bool HistoryDatabase::MoveAside(const QString &path, const QString &aside)
{
    bool ok = !QFile::exists(path) || QFile::rename(path, aside);
    for (const QString &suffix : {u"-wal"_s, u"-shm"_s}) {
        if (QFile::exists(path + suffix) && !QFile::rename(path + suffix, aside + suffix))
            QFile::remove(path + suffix);
    }
    return ok;
}

HistoryDatabase::~HistoryDatabase()
{
    Close();
}

void HistoryDatabase::Close()
{
    m_companion.reset();
    if (!m_db)
        return;
    // The kept statements have to end before the connection does: sqlite3_close_v2 leaves a
    // connection with unfinished statements open until the last of them is finalized.
    for (auto &[sql, stmt] : m_kept)
        sqlite3_finalize(stmt);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_kept.clear();
}

// Prepares each statement once and hands the same one out until Close. A failed prepare gives null
// and is not kept, so the next call tries again.
sqlite3_stmt *HistoryDatabase::Kept(const char *sql)
{
    auto it = m_kept.find(sql);
    if (it != m_kept.end())
        return it->second;
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v3(m_db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr) != SQLITE_OK) {
        sqlite3_finalize(stmt);
        return nullptr;
    }
    m_kept.emplace(sql, stmt);
    return stmt;
}

// For path P and date text D the names tried are P.corrupt-D, P.corrupt-D-2, P.corrupt-D-3 and so
// on, up to the first free one, so an earlier copy is not overwritten.
QString HistoryDatabase::AsidePath(const QString &path, const QString &dateText)
{
    const QString base = path + u".corrupt-"_s + dateText;
    QString candidate = base;
    for (int n = 2; QFile::exists(candidate); ++n)
        candidate = base + u'-' + QString::number(n);
    return candidate;
}

// Judges the file by its header and length alone, without SQLite. A file that cannot be opened or
// is shorter than the 100-byte header, an empty one included, is not whole.
bool HistoryDatabase::LooksWhole(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const QByteArray header = f.read(100);
    if (header.size() < 100 || !header.startsWith(QByteArray("SQLite format 3\0", 16)))
        return false;
    const auto *h = reinterpret_cast<const uchar *>(header.constData());
    quint32 pageSize = BigEndian(h + 16, 2);
    // The field has two bytes, too few for 65536, which the format writes as 1.
    if (pageSize == 1)
        pageSize = 65536;
    // A power of two shares no bit with the number below it: 4096 & 4095 is 0, while 1000 & 999 is
    // 992. The lower bound also keeps a zero out of the remainder below.
    if (pageSize < 512 || (pageSize & (pageSize - 1)) != 0)
        return false;
    // The page count in the header is valid when the change counter matches
    // the "valid for" number; a shorter file was cut.
    const quint32 pages = BigEndian(h + 28, 4);
    // Ten pages of 4096 bytes need at least 40960 bytes; a longer file passes. The product is made
    // in 64 bits, as it can exceed 32.
    if (pages != 0 && BigEndian(h + 24, 4) == BigEndian(h + 92, 4))
        return size >= qint64(pages) * pageSize;
    // With no page count to go by, the length must at least be a whole number of pages.
    return size % pageSize == 0;
}

// Replaces the connection held so far, with its kept statements and companion. NOMUTEX leaves out
// SQLite's own locking, so two threads must not use one connection at the same time.
bool HistoryDatabase::OpenFile(const QString &path, int flags)
{
    Close();
    m_path = path;
    const QByteArray name = QFile::encodeName(path);
    if (sqlite3_open_v2(name.constData(), &m_db, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when the open fails, and it has to be closed
        // as well.
        Close();
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    // Taken after the open, which may have just created the file. IsStillAtPath compares against
    // it later.
    m_fileId = FileIdOf(path).value_or(FileId());
    return true;
}

std::optional<HistoryDatabase::FileId> HistoryDatabase::FileIdOf(const QString &path)
{
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return FileId{quint64(info.st_dev), quint64(info.st_ino)};
}

// Opened at the first call and kept until Close. It stays owned here, so the pointer must not be
// used after this object closes or opens another file. A failed open gives null and is tried again
// next time.
HistoryDatabase *HistoryDatabase::Companion()
{
    if (!m_db)
        return nullptr;
    if (!m_companion) {
        auto other = std::make_unique<HistoryDatabase>();
        if (!other->OpenForReading(m_path))
            return nullptr;
        m_companion = std::move(other);
    }
    return m_companion.get();
}

// An open connection follows its file through a rename or delete, so the path alone tells nothing.
// Device and inode show whether another file has taken its place; with no file at the path the
// answer is false.
bool HistoryDatabase::IsStillAtPath() const
{
    return m_db && FileIdOf(m_path) == m_fileId;
}

bool HistoryDatabase::Exec(const char *sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The steps and the new version number are committed together, so a failure on the way leaves the
// file at its old version. IMMEDIATE takes the write lock before the first step, not in the middle
// of one.
bool HistoryDatabase::Migrate(int from)
{
    if (!Exec("BEGIN IMMEDIATE"))
        return false;
    for (int v = from; v < SchemaVersion; ++v) {
        if (!Exec(MigrationSteps[v])) {
            Exec("ROLLBACK");
            return false;
        }
    }
    const QByteArray setVersion = "PRAGMA user_version=" + QByteArray::number(SchemaVersion);
    if (!Exec(setVersion.constData()) || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return false;
    }
    return true;
}

// False when the file is not a database of ours (tooNew: of a later schema).
bool HistoryDatabase::EnsureSchema(bool *tooNew)
{
    *tooNew = false;
    int version = -1;
    {
        HistoryStatement q(m_db, "PRAGMA user_version");
        if (!q.ok() || q.step() != SQLITE_ROW)
            return false;
        version = int(q.int64(0));
    }
    if (version > SchemaVersion) {
        *tooNew = true;
        return false;
    }
    if (version < SchemaVersion && !Migrate(version))
        return false;
    // Reading the schema catches a file whose first page is whole but whose
    // tables are not.
    HistoryStatement check(m_db, "SELECT count(*) FROM sqlite_schema WHERE name IN ('pages','visits','page_words','meta')");
    // fts5 adds tables of its own with longer names, such as page_words_data; the exact names keep
    // them out of the count.
    return check.ok() && check.step() == SQLITE_ROW && check.int64(0) == 4;
}

// Makes at most two rounds: one on the file as found and one on a fresh file after the old one was
// moved aside. movedTo is set as soon as a move succeeds, even if the open fails afterwards.
// Failed without a move leaves the file in place for a later try.
HistoryDatabase::OpenResult HistoryDatabase::OpenForWriting(const QString &path, const QString &dateText,
                                                            QString *movedTo)
{
    bool replaced = false;
    const bool existed = QFileInfo::exists(path);
    // Closes first, so that no connection goes on working on the file under its new name.
    auto moveAside = [&] {
        Close();
        const QString aside = AsidePath(path, dateText);
        if (!MoveAside(path, aside))
            return false;
        if (movedTo)
            *movedTo = aside;
        replaced = true;
        return true;
    };
    if (existed && !LooksWhole(path) && !moveAside())
        return OpenResult::Failed;
    for (int attempt = 0; attempt < 2; ++attempt) {
        // A file that cannot be opened at all is left where it is, as this says nothing about its
        // content.
        if (!OpenFile(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE))
            return OpenResult::Failed;
        bool tooNew = false;
        // journal_mode answers "wal" once the file is ours to write.
        bool ok = false;
        {
            HistoryStatement wal(m_db, "PRAGMA journal_mode=WAL");
            ok = wal.ok() && wal.step() == SQLITE_ROW;
            if (!ok && IsLaterError(sqlite3_errcode(m_db)) && !IsDamageError(sqlite3_errcode(m_db))) {
                // Locked by another process: no way to tell yet; try later.
                Close();
                return OpenResult::Failed;
            }
        }
        if (ok) {
            // In WAL mode this syncs at checkpoints instead of at each commit: a power cut may
            // cost the latest commits but leaves the database consistent.
            Exec("PRAGMA synchronous=NORMAL");
            ok = EnsureSchema(&tooNew);
            // A later schema is nothing to wait for, so it passes by this test and is moved aside
            // below.
            if (!ok && !tooNew && IsLaterError(sqlite3_errcode(m_db))) {
                Close();
                return OpenResult::Failed;
            }
        }
        if (ok) {
            // The journal is folded into the file while the program runs;
            // doing it at close as well would hold up the exit, and what is
            // left in the journal is read back at the next open. (A file
            // refused above is closed with its journal folded in.)
            sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
            // The journal is cut back after each fold, so that the next open
            // reads little of it.
            Exec("PRAGMA journal_size_limit=4194304");
            // replaced is asked first, because existed stays true after the old file was moved
            // away.
            return replaced ? OpenResult::Replaced : (existed ? OpenResult::Opened : OpenResult::Created);
        }
        // Reached by a damaged file, a database with other tables and one of a later schema. The
        // second round has no further file to move, so its failure is final.
        if (attempt == 1 || !moveAside())
            break;
    }
    Close();
    return OpenResult::Failed;
}

// Takes only the exact schema version, as a read-only connection cannot migrate. A file the writer
// has not prepared yet is refused, and the caller may try again later.
bool HistoryDatabase::OpenForReading(const QString &path)
{
    if (!QFileInfo::exists(path) || !OpenFile(path, SQLITE_OPEN_READONLY))
        return false;
    HistoryStatement q(m_db, "PRAGMA user_version");
    if (!q.ok() || q.step() != SQLITE_ROW || q.int64(0) != SchemaVersion) {
        Close();
        return false;
    }
    return true;
}

// Gives 0 with *rc at SQLITE_OK for an unknown address; ids given out by SQLite start at 1. An
// error gives 0 too, so *rc has to be looked at first.
qint64 HistoryDatabase::PageIdFor(const QString &address, int *rc)
{
    HistoryStatement q(Kept("SELECT id FROM pages WHERE address=?1"));
    q.bind(1, address);
    *rc = q.step();
    if (*rc == SQLITE_ROW) {
        *rc = SQLITE_OK;
        return q.int64(0);
    }
    if (*rc == SQLITE_DONE)
        *rc = SQLITE_OK;
    return 0;
}

// Makes one change within the transaction Apply has begun and returns SQLITE_OK or the code of the
// failed statement. Rolling back is left to Apply.
int HistoryDatabase::ApplyOne(const HistoryWrite &w)
{
    int rc = SQLITE_OK;
    auto run = [&rc](HistoryStatement &&s) {
        if (!s.ok()) {
            rc = s.prepareResult();
            return false;
        }
        const int r = s.step();
        if (r != SQLITE_DONE && r != SQLITE_ROW) {
            rc = r;
            return false;
        }
        return true;
    };
    switch (w.kind) {
    case HistoryWrite::Visit: {
        qint64 id = 0;
        QString oldTitle;
        {
            HistoryStatement q(Kept("SELECT id, title FROM pages WHERE address=?1"));
            q.bind(1, w.address);
            const int r = q.step();
            if (r == SQLITE_ROW) {
                id = q.int64(0);
                oldTitle = q.text(1);
            } else if (r != SQLITE_DONE) {
                return r;
            }
        }
        if (id == 0) {
            HistoryStatement ins(Kept("INSERT INTO pages(address, title, last_visit) VALUES(?1, ?2, ?3)"));
            ins.bind(1, w.address);
            ins.bind(2, w.title);
            ins.bind(3, w.timeMs);
            if (!run(std::move(ins)))
                return rc;
            // Has to be read before the next insert replaces it. page_words takes the same number
            // as its rowid, which joins the two tables.
            id = sqlite3_last_insert_rowid(m_db);
            HistoryStatement words(Kept("INSERT INTO page_words(rowid, title, address, body) VALUES(?1, ?2, ?3, '')"));
            words.bind(1, id);
            words.bind(2, w.title);
            words.bind(3, w.address);
            if (!run(std::move(words)))
                return rc;
        } else {
            // Visits may arrive out of order: with 500 stored, a visit at 300 leaves 500. An empty
            // title keeps the known one.
            HistoryStatement up(Kept("UPDATE pages SET last_visit=max(last_visit, ?2),"
                                     " title=CASE WHEN ?3<>'' THEN ?3 ELSE title END WHERE id=?1"));
            up.bind(1, id);
            up.bind(2, w.timeMs);
            up.bind(3, w.title);
            if (!run(std::move(up)))
                return rc;
            // An update makes fts5 index the row again, so a repeated title leaves page_words
            // alone.
            if (!w.title.isEmpty() && w.title != oldTitle) {
                HistoryStatement words(Kept("UPDATE page_words SET title=?2 WHERE rowid=?1"));
                words.bind(1, id);
                words.bind(2, w.title);
                if (!run(std::move(words)))
                    return rc;
            }
        }
        HistoryStatement visit(Kept("INSERT INTO visits(page, time) VALUES(?1, ?2)"));
        visit.bind(1, id);
        visit.bind(2, w.timeMs);
        run(std::move(visit));
        return rc;
    }
    case HistoryWrite::Title: {
        const qint64 id = PageIdFor(w.address, &rc);
        // A title alone makes no page: for an unknown address it is dropped, and rc stays
        // SQLITE_OK so that the batch goes on.
        if (rc != SQLITE_OK || id == 0 || w.title.isEmpty())
            return rc;
        HistoryStatement up(Kept("UPDATE pages SET title=?2 WHERE id=?1"));
        up.bind(1, id);
        up.bind(2, w.title);
        if (!run(std::move(up)))
            return rc;
        HistoryStatement words(Kept("UPDATE page_words SET title=?2 WHERE rowid=?1"));
        words.bind(1, id);
        words.bind(2, w.title);
        run(std::move(words));
        return rc;
    }
    case HistoryWrite::Text: {
        const qint64 id = PageIdFor(w.address, &rc);
        if (rc != SQLITE_OK || id == 0)
            return rc;
        HistoryStatement up(Kept("UPDATE pages SET has_text=?2 WHERE id=?1"));
        up.bind(1, id);
        // An empty text takes the flag back, and PageText then answers that there is none.
        up.bind(2, w.text.isEmpty() ? 0 : 1);
        if (!run(std::move(up)))
            return rc;
        HistoryStatement words(Kept("UPDATE page_words SET body=?2 WHERE rowid=?1"));
        words.bind(1, id);
        words.bind(2, w.text);
        run(std::move(words));
        return rc;
    }
    case HistoryWrite::Delete:
        return ApplyDelete(w);
    // Leaves meta alone, so the mark of the last pruning outlives a clear. Apply compacts the file
    // after the commit, because VACUUM cannot run inside a transaction.
    case HistoryWrite::Clear:
        if (!run(HistoryStatement(m_db, "DELETE FROM visits")) || !run(HistoryStatement(m_db, "DELETE FROM pages"))
            || !run(HistoryStatement(m_db, "DELETE FROM page_words")))
            return rc;
        return rc;
    }
    return rc;
}

// Deletes the visits from timeMs up to but not including untilMs: 100 and 200 take the visits at
// 100 and 199, not the one at 200. An empty address list means all pages. Afterwards the pages are
// matched to the visits that are left.
int HistoryDatabase::ApplyDelete(const HistoryWrite &w)
{
    auto exec = [this](HistoryStatement &q) {
        if (!q.ok())
            return q.prepareResult();
        const int r = q.step();
        return r == SQLITE_DONE || r == SQLITE_ROW ? SQLITE_OK : r;
    };
    if (w.addresses.isEmpty()) {
        HistoryStatement del(Kept("DELETE FROM visits WHERE time>=?1 AND time<?2"));
        del.bind(1, w.timeMs);
        del.bind(2, w.untilMs);
        if (const int rc = exec(del); rc != SQLITE_OK)
            return rc;
    }
    for (const QString &address : w.addresses) {
        HistoryStatement del(Kept("DELETE FROM visits WHERE time>=?1 AND time<?2"
                                  " AND page=(SELECT id FROM pages WHERE address=?3)"));
        del.bind(1, w.timeMs);
        del.bind(2, w.untilMs);
        del.bind(3, address);
        if (const int rc = exec(del); rc != SQLITE_OK)
            return rc;
    }
    // The pages whose last visit went: the one before it, or gone with
    // their text when none is left.
    const char *const steps[] = {
        "UPDATE pages SET last_visit=coalesce((SELECT max(time) FROM visits v WHERE v.page=pages.id), 0)"
        " WHERE last_visit>=?1 AND last_visit<?2",
        "DELETE FROM page_words WHERE rowid IN (SELECT id FROM pages p WHERE last_visit=0 AND NOT EXISTS"
        " (SELECT 1 FROM visits v WHERE v.page=p.id))",
        "DELETE FROM pages WHERE last_visit=0 AND NOT EXISTS (SELECT 1 FROM visits v WHERE v.page=pages.id)",
    };
    // The order counts: the first step writes 0 where no visit is left, the other two look for
    // that 0, and page_words finds its rows through pages, so pages goes last. With visits at 100
    // and 150, deleting 120 to 200 sets last_visit back to 100 and the page stays; deleting 100 to
    // 200 sets it to 0 and the page goes.
    for (const char *sql : steps) {
        HistoryStatement q(Kept(sql));
        // Only the first step has parameters, and SQLite refuses to bind one that a statement
        // lacks.
        if (std::string_view(sql).find("?1") != std::string_view::npos) {
            q.bind(1, w.timeMs);
            q.bind(2, w.untilMs);
        }
        if (const int rc = exec(q); rc != SQLITE_OK)
            return rc;
    }
    return SQLITE_OK;
}

// Makes the changes in list order, in one transaction. After Later nothing of the batch is in the
// file, so the whole batch can be handed in again; Damaged means the file itself has to be dealt
// with.
HistoryDatabase::WriteResult HistoryDatabase::Apply(const QList<HistoryWrite> &batch)
{
    if (!m_db)
        return WriteResult::Later;
    if (batch.isEmpty())
        return WriteResult::Written;
    // Takes the error code as an argument, because ROLLBACK replaces the one the connection holds.
    auto failed = [this](int rc) {
        Exec("ROLLBACK");
        return IsDamageError(rc) ? WriteResult::Damaged : WriteResult::Later;
    };
    if (sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        const int rc = sqlite3_extended_errcode(m_db);
        return IsDamageError(rc) ? WriteResult::Damaged : WriteResult::Later;
    }
    bool cleared = false;
    for (const HistoryWrite &w : batch) {
        const int rc = ApplyOne(w);
        if (rc != SQLITE_OK && (IsLaterError(rc) || IsDamageError(rc)))
            return failed(rc);
        // Any other failure belongs to this one change: it is dropped rather
        // than retried for ever.
        cleared = cleared || w.kind == HistoryWrite::Clear;
    }
    if (sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK)
        return failed(sqlite3_extended_errcode(m_db));
    if (cleared) {
        // The deleted text must not stay readable in free pages of the file.
        Exec("VACUUM");
        // In WAL mode the compacted pages land in the journal first. TRUNCATE folds them into the
        // file and cuts the journal to nothing, so older text does not linger there either.
        Exec("PRAGMA wal_checkpoint(TRUNCATE)");
    }
    return WriteResult::Written;
}

// Drops the visits before cutoffMs and the pages left without any, once for each new dateText.
// Returns the number of visits dropped, possibly 0, or -1 when nothing was done: already pruned,
// not open or failed. A failure leaves no mark, so the next call tries again.
int HistoryDatabase::PruneOnce(qint64 cutoffMs, const QString &dateText)
{
    if (!m_db)
        return -1;
    {
        HistoryStatement q(m_db, "SELECT value FROM meta WHERE key='pruned'");
        if (q.ok() && q.step() == SQLITE_ROW && q.text(0) == dateText)
            return -1;
    }
    if (!Exec("BEGIN IMMEDIATE"))
        return -1;
    HistoryStatement del(m_db, "DELETE FROM visits WHERE time<?1");
    del.bind(1, cutoffMs);
    bool ok = del.ok() && del.step() == SQLITE_DONE;
    // Read at once, as the deletes that follow change the count.
    const int dropped = ok ? sqlite3_changes(m_db) : 0;
    // last_visit needs no update here, unlike in ApplyDelete: only the oldest visits go, so a page
    // that keeps any visit keeps its latest.
    ok = ok
        && Exec("DELETE FROM page_words WHERE rowid IN (SELECT id FROM pages p WHERE NOT EXISTS"
                " (SELECT 1 FROM visits v WHERE v.page=p.id))")
        && Exec("DELETE FROM pages WHERE NOT EXISTS (SELECT 1 FROM visits v WHERE v.page=pages.id)");
    if (ok) {
        // Part of the same transaction, so the mark and the deletions are kept or undone together.
        HistoryStatement mark(m_db, "INSERT OR REPLACE INTO meta(key, value) VALUES('pruned', ?1)");
        mark.bind(1, dateText);
        ok = mark.ok() && mark.step() == SQLITE_DONE;
    }
    if (!ok || !Exec("COMMIT")) {
        Exec("ROLLBACK");
        return -1;
    }
    return dropped;
}

std::optional<qint64> HistoryDatabase::OldestVisitMs() const
{
    if (!m_db)
        return std::nullopt;
    HistoryStatement q(m_db, "SELECT min(time) FROM visits");
    // min() over an empty table still gives one row, holding NULL, so the null test is what tells
    // an empty history.
    if (!q.ok() || q.step() != SQLITE_ROW || q.isNull(0))
        return std::nullopt;
    return q.int64(0);
}

bool HistoryDatabase::AnyVisitBetween(qint64 fromMs, qint64 toMs) const
{
    if (!m_db)
        return false;
    HistoryStatement q(m_db, "SELECT 1 FROM visits WHERE time>=?1 AND time<?2 LIMIT 1");
    q.bind(1, fromMs);
    q.bind(2, toMs);
    return q.ok() && q.step() == SQLITE_ROW;
}

// Gives one row for each page however often it was visited: visits at 100 and 150 make one row
// with the time 150. That time is the latest within the range and can be older than the page's
// last_visit. The rows come in no promised order.
QList<HistoryPageRow> HistoryDatabase::PagesVisitedBetween(qint64 fromMs, qint64 toMs) const
{
    QList<HistoryPageRow> rows;
    if (!m_db)
        return rows;
    HistoryStatement q(m_db, "SELECT p.id, p.address, p.title, max(v.time), p.has_text FROM visits v"
                             " JOIN pages p ON p.id=v.page WHERE v.time>=?1 AND v.time<?2 GROUP BY v.page");
    q.bind(1, fromMs);
    q.bind(2, toMs);
    while (q.ok() && q.step() == SQLITE_ROW)
        rows.append({q.int64(0), q.text(1), q.text(2), q.int64(3), q.int64(4) != 0});
    return rows;
}

// instr takes % and _ as plain characters, which LIKE would not. SQLite's built-in lower() folds
// ASCII letters only, so other letters have to match in case.
QList<HistoryPageRow> HistoryDatabase::PagesMatching(const QString &text, int limit) const
{
    QList<HistoryPageRow> rows;
    if (!m_db || text.isEmpty())
        return rows;
    HistoryStatement q(m_db, "SELECT id, address, title, last_visit, has_text FROM pages"
                             " WHERE instr(lower(address), lower(?1))>0"
                             " ORDER BY last_visit DESC LIMIT ?2");
    q.bind(1, text);
    q.bind(2, limit);
    while (q.ok() && q.step() == SQLITE_ROW)
        rows.append({q.int64(0), q.text(1), q.text(2), q.int64(3), q.int64(4) != 0});
    return rows;
}

// A count that fails gives 0 too, just like an empty table.
int HistoryDatabase::VisitCount() const
{
    HistoryStatement q(m_db, "SELECT count(*) FROM visits");
    return (m_db && q.ok() && q.step() == SQLITE_ROW) ? int(q.int64(0)) : 0;
}

int HistoryDatabase::PageCount() const
{
    HistoryStatement q(m_db, "SELECT count(*) FROM pages");
    return (m_db && q.ok() && q.step() == SQLITE_ROW) ? int(q.int64(0)) : 0;
}

// A recorded page has a page_words row even without a text, with an empty body, so has_text
// decides whether there is one to return.
std::optional<QString> HistoryDatabase::PageText(const QString &address) const
{
    if (!m_db)
        return std::nullopt;
    HistoryStatement q(m_db, "SELECT w.body, p.has_text FROM pages p JOIN page_words w ON w.rowid=p.id"
                             " WHERE p.address=?1");
    q.bind(1, address);
    if (!q.ok() || q.step() != SQLITE_ROW || q.int64(1) == 0)
        return std::nullopt;
    return q.text(0);
}
