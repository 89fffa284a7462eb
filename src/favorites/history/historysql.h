#pragma once

// A prepared statement of the history database that finalizes itself, with
// the bindings and columns the store uses (text bound as UTF-16, read as
// the file's UTF-8).

#include <QByteArrayView>
#include <QString>

#include <sqlite3.h>

class HistoryStatement final
{
public:
    HistoryStatement(sqlite3 *db, const char *sql)
    {
        m_rc = sqlite3_prepare_v3(db, sql, -1, 0, &m_stmt, nullptr);
    }
    // Borrows a statement kept by its connection: reset, not finalized, at the end.
    explicit HistoryStatement(sqlite3_stmt *kept) : m_stmt(kept), m_rc(kept ? SQLITE_OK : SQLITE_ERROR), m_owned(false) {}
    ~HistoryStatement()
    {
        if (m_owned) {
            sqlite3_finalize(m_stmt);
        } else if (m_stmt) {
            sqlite3_reset(m_stmt);
            sqlite3_clear_bindings(m_stmt);
        }
    }
    HistoryStatement(const HistoryStatement &) = delete;
    HistoryStatement &operator=(const HistoryStatement &) = delete;

    bool ok() const { return m_stmt != nullptr && m_rc == SQLITE_OK; }
    int prepareResult() const { return m_rc; }

    void bind(int i, const QString &text)
    {
        sqlite3_bind_text16(m_stmt, i, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
    }
    // The file's own encoding: a full-text query bound as UTF-16 costs a
    // conversion at every row it finds.
    void bindUtf8(int i, const QString &text)
    {
        const QByteArray bytes = text.toUtf8();
        sqlite3_bind_text(m_stmt, i, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
    }
    void bind(int i, qint64 v) { sqlite3_bind_int64(m_stmt, i, v); }
    void bind(int i, int v) { sqlite3_bind_int(m_stmt, i, v); }

    // SQLITE_ROW, SQLITE_DONE or an error code.
    int step() { return sqlite3_step(m_stmt); }
    void reset()
    {
        sqlite3_reset(m_stmt);
        sqlite3_clear_bindings(m_stmt);
    }

    qint64 int64(int col) const { return sqlite3_column_int64(m_stmt, col); }
    QString text(int col) const
    {
        // The file holds UTF-8: one conversion here, none inside SQLite.
        const unsigned char *p = sqlite3_column_text(m_stmt, col);
        const int bytes = sqlite3_column_bytes(m_stmt, col);
        return p ? QString::fromUtf8(reinterpret_cast<const char *>(p), bytes) : QString();
    }
    // The column's UTF-8 as SQLite holds it, valid until the next step.
    QByteArrayView utf8(int col) const
    {
        const unsigned char *p = sqlite3_column_text(m_stmt, col);
        return QByteArrayView(reinterpret_cast<const char *>(p), p ? sqlite3_column_bytes(m_stmt, col) : 0);
    }
    bool isNull(int col) const { return sqlite3_column_type(m_stmt, col) == SQLITE_NULL; }

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_rc = SQLITE_ERROR;
    bool m_owned = true;
};
