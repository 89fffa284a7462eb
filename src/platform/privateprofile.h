#pragma once

// Reads and writes INI files in the section/key/value form of the Windows
// private-profile routines: names compared without regard to case, blanks
// around names and values ignored, one pair of surrounding quotes removed from
// a value, the first of duplicate sections/keys wins, and a write changes only
// the line it concerns (every other line stays byte-for-byte).
//
// Parsed files are cached per path and revalidated by modification time,
// change time, size and inode (at most once a millisecond, so that reading
// every key of a big file costs no file-system call per key). Many reads cost
// one parse; an edit made by another program shows on the next read after
// that millisecond, and a write always starts from the bytes on disk, so such
// an edit is never overwritten. Writes go through QSaveFile: a crash or a
// full disk never leaves a half-written file. A file that begins with a UTF-16
// BOM stays UTF-16; a file that is not valid UTF-8 is read as CP932
// (Shift_JIS) and stays CP932, unless a write brings text CP932 cannot hold:
// then the whole file becomes UTF-8 (every line keeps its text). New files are
// UTF-8 without BOM, with CR LF line ends.
//
// Threading: user-interface thread only (as the settings are).

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace PrivateProfile {

// GetPrivateProfileStringW: the value, cut to maxChars characters; def
// without its trailing blanks when the file, section or key is missing.
QString readString(const QString &file, const QString &section, const QString &key,
                   const QString &def = QString(), int maxChars = 32767);

// GetPrivateProfileIntW: decimal digits with an optional leading minus (the
// digits up to the first non-digit); def when the key is missing. Values that
// do not fit wrap as unsigned 32-bit, as the platform reader does.
qint64 readInt(const QString &file, const QString &section, const QString &key, qint64 def);
quint32 readUInt(const QString &file, const QString &section, const QString &key, quint32 def);

// GetPrivateProfileStructW: hex digits of size bytes plus a one-byte checksum
// (low 8 bits of the byte sum). nullopt on a missing key, a wrong length or a
// wrong checksum.
std::optional<QByteArray> readStruct(const QString &file, const QString &section,
                                     const QString &key, int size);

// True when the key (or, with an empty key, the section) exists.
bool contains(const QString &file, const QString &section, const QString &key = QString());

// Section names and the keys of one section, in file order (first of duplicates).
QStringList sectionNames(const QString &file);
QStringList keyNames(const QString &file, const QString &section);

// WritePrivateProfileStringW: a null value deletes the key, a null key deletes
// the section. Fails (false) when the folder of the file does not exist or the
// file cannot be written; the old file is then untouched.
bool writeString(const QString &file, const QString &section,
                 const std::optional<QString> &key, const std::optional<QString> &value);

// Replaces a whole section by these keys, in this order, in one write: the
// file holds either the old section or the new one, never a part of it. An
// empty list removes the section. Fails without a change when a key or value
// cannot be stored.
bool writeSection(const QString &file, const QString &section,
                  const QList<std::pair<QString, QString>> &entries);

// One section of a whole file: its name and its keys in order.
struct Section
{
    QString name;
    QList<std::pair<QString, QString>> entries;
};

// Replaces the whole file by these sections, in this order, in one atomic
// write: the file holds either all of the old text or all of the new. A new
// file's form (UTF-8, CR LF). Fails without a change when a name or value
// cannot be stored.
bool writeFile(const QString &file, const QList<Section> &sections);

// WritePrivateProfileStructW: the bytes as upper-case hex plus the checksum.
bool writeStruct(const QString &file, const QString &section, const QString &key,
                 const QByteArray &bytes);

// The hex form of a structure block (bytes + checksum), and its parse.
QString encodeStruct(const QByteArray &bytes);
std::optional<QByteArray> decodeStruct(QStringView text, int size);

// Drops cached parses (tests, and callers that rewrote a file by other means
// and read it back at once). Edits of a write batch not yet written stay.
void clearCache();

// While one lives (user-interface thread), every write to an existing file
// changes only its parse, and reads see the change at once; the end of the
// outermost batch rewrites each changed file once, atomically as every
// write. Many settings saved together (the state at exit) then cost one
// rewrite instead of one each. When another program changed the file
// meanwhile, the edits are made again on what it holds then, so its change
// is kept. A write to a file that does not exist yet goes at once.
class WriteBatch final
{
public:
    WriteBatch();
    ~WriteBatch(); // ends the batch if end() was not called
    WriteBatch(const WriteBatch &) = delete;
    WriteBatch &operator=(const WriteBatch &) = delete;

    // Writes the waiting edits (the outermost batch only); false when a file
    // could not be written (its edits are then lost, the file is whole).
    bool end();

private:
    bool m_ended = false;
    bool m_ok = true;
};

} // namespace PrivateProfile
