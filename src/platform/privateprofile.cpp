#include "privateprofile.h"
#include "atomicfile.h"

#include "inidocument.h"

#include <QFile>
#include <QHash>

#include <functional>

#include <sys/stat.h>

#include <chrono>

namespace PrivateProfile {

namespace {

// Larger files are not INI files of this program: they read as absent and
// are never rewritten, so nothing of them is lost.
constexpr qint64 MaxFileSize = 64 * 1024 * 1024;
constexpr qsizetype MaxCachedFiles = 64;
// A file checked this recently is taken as unchanged without asking the file
// system again: a stat costs more than a lookup, and reading every key of a
// large file must not cost a stat per key. An edit by another program shows
// at most this much later; our own writes show at once.
constexpr std::chrono::nanoseconds RecheckAfter = std::chrono::milliseconds(1);

// What tells a changed file: an edit changes the modification or change
// time or the size; a replacement (rename over it) changes the inode.
struct FileStamp
{
    bool exists = false;
    bool regular = false;
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp &other) const
    {
        return exists == other.exists && regular == other.regular && device == other.device
            && inode == other.inode && size == other.size
            && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec
            && changed.tv_sec == other.changed.tv_sec && changed.tv_nsec == other.changed.tv_nsec;
    }
};

FileStamp stampOf(const QByteArray &nativePath)
{
    FileStamp stamp;
    struct stat info;
    if (::stat(nativePath.constData(), &info) != 0)
        return stamp;
    stamp.exists = true;
    stamp.regular = S_ISREG(info.st_mode);
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modified = info.st_mtim;
    stamp.changed = info.st_ctim;
    return stamp;
}

using Clock = std::chrono::steady_clock;

using EditStep = std::function<IniDocument::Edit(IniDocument &)>;

struct CachedFile
{
    QByteArray nativePath;
    FileStamp stamp;
    Clock::time_point checkedAt;
    IniDocument document;
    quint64 lastUse = 0;
    // Edits of a write batch not yet on disk (the document holds them), and
    // the bytes on disk they were made on.
    QList<EditStep> pending;
    QByteArray pendingBase;
};

struct Cache
{
    QHash<QString, CachedFile> files;
    quint64 clock = 0;
    int batchDepth = 0;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

std::optional<QByteArray> readFileBytes(const QString &file, const FileStamp &stamp)
{
    // Only regular files: a FIFO or a device would block or never end.
    if (!stamp.regular || stamp.size > MaxFileSize)
        return std::nullopt;
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte more than the size seen, to notice a file that grows meanwhile.
    QByteArray bytes = in.read(qint64(stamp.size) + 1);
    while (bytes.size() <= MaxFileSize && !in.atEnd() && in.error() == QFileDevice::NoError) {
        const QByteArray more = in.read(64 * 1024);
        if (more.isEmpty())
            break;
        bytes += more;
    }
    if (bytes.size() > MaxFileSize || in.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

void remember(const QString &file, QByteArray nativePath, const FileStamp &stamp, IniDocument document)
{
    Cache &c = cache();
    if (!c.files.contains(file) && c.files.size() >= MaxCachedFiles) {
        // A file with edits still to write is never the one dropped.
        auto oldest = c.files.end();
        for (auto it = c.files.begin(); it != c.files.end(); ++it) {
            if (it->pending.isEmpty() && (oldest == c.files.end() || it->lastUse < oldest->lastUse))
                oldest = it;
        }
        if (oldest != c.files.end())
            c.files.erase(oldest);
    }
    CachedFile &entry = c.files[file];
    entry.nativePath = std::move(nativePath);
    entry.stamp = stamp;
    entry.checkedAt = Clock::now();
    entry.document = std::move(document);
    entry.lastUse = ++c.clock;
}

// The parsed file, from the cache while the file is unchanged; nullptr when
// the file is missing or cannot be read.
const IniDocument *document(const QString &file)
{
    Cache &c = cache();
    auto it = c.files.find(file);
    QByteArray nativePath;
    FileStamp stamp;
    if (it != c.files.end()) {
        const Clock::time_point now = Clock::now();
        // Edits still to write are what the file will hold: read them.
        if (!it->pending.isEmpty() || now - it->checkedAt < RecheckAfter) {
            it->lastUse = ++c.clock;
            return &it->document;
        }
        stamp = stampOf(it->nativePath);
        if (stamp == it->stamp) {
            it->checkedAt = now;
            it->lastUse = ++c.clock;
            return &it->document;
        }
        nativePath = it->nativePath;
    } else {
        nativePath = QFile::encodeName(file);
        stamp = stampOf(nativePath);
    }
    const std::optional<QByteArray> bytes = stamp.exists ? readFileBytes(file, stamp) : std::nullopt;
    if (!bytes) {
        if (it != c.files.end())
            c.files.erase(it);
        return nullptr;
    }
    remember(file, std::move(nativePath), stamp, IniDocument::fromBytes(*bytes));
    return &c.files.find(file)->document;
}

// The file as it is on disk now (the cached parse when the bytes are the
// same, so an edit by another program is never lost) and its bytes; false
// when it exists and cannot be read.
bool readForEdit(const QString &file, CachedFile &cached, const QByteArray &nativePath, FileStamp *stamp,
                 IniDocument *document, QByteArray *bytesRead)
{
    *stamp = stampOf(nativePath);
    if (!stamp->exists)
        return true;
    std::optional<QByteArray> bytes = readFileBytes(file, *stamp);
    if (!bytes)
        return false;
    if (cached.document.bytes() == *bytes)
        *document = std::move(cached.document);
    else
        *document = IniDocument::fromBytes(*bytes);
    *bytesRead = std::move(*bytes);
    return true;
}

// One write: the file as on disk, the edit, and one atomic rewrite when the
// edit changed anything. Inside a write batch an existing file's rewrite
// waits for the batch's end; the edit is kept to be made again then if
// another program changed the file meanwhile. A new file is written at once
// (its folder may have to be made first, which the caller does on failure).
bool edit(const QString &file, EditStep apply)
{
    Cache &c = cache();
    if (c.batchDepth > 0) {
        auto it = c.files.find(file);
        if (it != c.files.end() && !it->pending.isEmpty()) {
            const IniDocument::Edit result = apply(it->document);
            if (result == IniDocument::Edit::Changed)
                it->pending.append(std::move(apply));
            it->lastUse = ++c.clock;
            return result != IniDocument::Edit::Invalid;
        }
    }
    // The cached parse is taken out and put back only when it matches the
    // file again (unchanged, or written): a failed write leaves no entry.
    CachedFile cached = c.files.take(file);
    QByteArray nativePath = QFile::encodeName(file);
    FileStamp stamp;
    IniDocument document;
    QByteArray onDisk;
    if (!readForEdit(file, cached, nativePath, &stamp, &document, &onDisk))
        return false;

    const IniDocument::Edit result = apply(document);
    if (result != IniDocument::Edit::Changed) {
        // The document is as on disk.
        if (stamp.exists)
            remember(file, std::move(nativePath), stamp, std::move(document));
        return result == IniDocument::Edit::Unchanged;
    }

    if (c.batchDepth > 0 && stamp.exists) {
        remember(file, std::move(nativePath), stamp, std::move(document));
        CachedFile &entry = c.files[file];
        entry.pending.append(std::move(apply));
        entry.pendingBase = std::move(onDisk);
        return true;
    }
    if (!WriteFileAtomically(file, document.bytes()))
        return false;
    const FileStamp written = stampOf(nativePath);
    remember(file, std::move(nativePath), written, std::move(document));
    return true;
}

// Writes one file's waiting edits: over the bytes they were made on when the
// file still holds them, else made again on what it holds now. The bytes
// are compared, not the stamp: an edit in place within one clock tick keeps
// the stamp.
bool writePending(const QString &file, CachedFile &entry)
{
    const QList<EditStep> steps = std::exchange(entry.pending, {});
    const QByteArray base = std::exchange(entry.pendingBase, {});
    IniDocument document = std::move(entry.document);
    FileStamp now = stampOf(entry.nativePath);
    const std::optional<QByteArray> bytes = now.exists ? readFileBytes(file, now) : std::nullopt;
    if (now.exists && !bytes)
        return false;
    if (!bytes || *bytes != base) {
        document = bytes ? IniDocument::fromBytes(*bytes) : IniDocument();
        for (const EditStep &step : steps)
            step(document);
    }
    if (!WriteFileAtomically(file, document.bytes()))
        return false;
    entry.stamp = stampOf(entry.nativePath);
    entry.checkedAt = Clock::now();
    entry.document = std::move(document);
    return true;
}

// GetPrivateProfileIntW reads the digits after an optional sign and lets
// larger numbers wrap around 32 bits; an empty value gives the default.
std::optional<quint32> parseProfileInt(QStringView text)
{
    if (text.isEmpty())
        return std::nullopt;
    qsizetype i = 0;
    while (i < text.size() && text[i].unicode() <= u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    quint32 number = 0;
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i)
        number = number * 10u + quint32(text[i].unicode() - u'0');
    return negative ? 0u - number : number;
}

std::optional<quint32> readRawInt(const QString &file, const QString &section, const QString &key)
{
    const IniDocument *doc = document(file);
    const QString *value = doc ? doc->value(section, key) : nullptr;
    return value ? parseProfileInt(*value) : std::nullopt;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

QString readString(const QString &file, const QString &section, const QString &key,
                   const QString &def, int maxChars)
{
    const IniDocument *doc = document(file);
    const QString *value = doc ? doc->value(section, key) : nullptr;
    QString text = value ? *value : def;
    // The Windows reader drops the trailing blanks of a default it returns.
    if (!value) {
        qsizetype end = text.size();
        while (end > 0 && (text.at(end - 1) == u' ' || text.at(end - 1) == u'\t'))
            --end;
        text.truncate(end);
    }
    if (maxChars < 0)
        maxChars = 0;
    if (text.size() <= maxChars)
        return text;
    qsizetype cut = maxChars;
    if (cut > 0 && text.at(cut - 1).isHighSurrogate())
        --cut; // never end on half a character
    return text.left(cut);
}

qint64 readInt(const QString &file, const QString &section, const QString &key, qint64 def)
{
    const std::optional<quint32> number = readRawInt(file, section, key);
    return number ? qint64(qint32(*number)) : def;
}

quint32 readUInt(const QString &file, const QString &section, const QString &key, quint32 def)
{
    return readRawInt(file, section, key).value_or(def);
}

std::optional<QByteArray> readStruct(const QString &file, const QString &section,
                                     const QString &key, int size)
{
    const IniDocument *doc = document(file);
    const QString *value = doc ? doc->value(section, key) : nullptr;
    if (!value)
        return std::nullopt;
    return decodeStruct(*value, size);
}

bool contains(const QString &file, const QString &section, const QString &key)
{
    const IniDocument *doc = document(file);
    if (!doc)
        return false;
    return key.isEmpty() ? doc->hasSection(section) : doc->value(section, key) != nullptr;
}

QStringList sectionNames(const QString &file)
{
    const IniDocument *doc = document(file);
    return doc ? doc->sectionNames() : QStringList();
}

QStringList keyNames(const QString &file, const QString &section)
{
    const IniDocument *doc = document(file);
    return doc ? doc->keyNames(section) : QStringList();
}

bool writeString(const QString &file, const QString &section,
                 const std::optional<QString> &key, const std::optional<QString> &value)
{
    return edit(file, [section, key, value](IniDocument &doc) {
        if (!key)
            return doc.removeSection(section);
        if (!value)
            return doc.removeKey(section, *key);
        return doc.setValue(section, *key, *value);
    });
}

bool writeSection(const QString &file, const QString &section,
                  const QList<std::pair<QString, QString>> &entries)
{
    return edit(file, [section, entries](IniDocument &doc) {
        // Built on a copy: a refused entry leaves the document as it was.
        IniDocument next = doc;
        next.removeSection(section);
        for (const auto &[key, value] : entries) {
            if (next.setValue(section, key, value) == IniDocument::Edit::Invalid)
                return IniDocument::Edit::Invalid;
        }
        if (next.bytes() == doc.bytes())
            return IniDocument::Edit::Unchanged;
        doc = std::move(next);
        return IniDocument::Edit::Changed;
    });
}

bool writeFile(const QString &file, const QList<Section> &sections)
{
    return edit(file, [sections](IniDocument &doc) {
        IniDocument next;
        for (const Section &section : sections) {
            for (const auto &[key, value] : section.entries) {
                if (next.setValue(section.name, key, value) == IniDocument::Edit::Invalid)
                    return IniDocument::Edit::Invalid;
            }
        }
        if (next.bytes() == doc.bytes())
            return IniDocument::Edit::Unchanged;
        doc = std::move(next);
        return IniDocument::Edit::Changed;
    });
}

bool writeStruct(const QString &file, const QString &section, const QString &key,
                 const QByteArray &bytes)
{
    return writeString(file, section, key, encodeStruct(bytes));
}

QString encodeStruct(const QByteArray &bytes)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    QString text(2 * (bytes.size() + 1), Qt::Uninitialized);
    QChar *out = text.data();
    uint sum = 0;
    auto put = [&out](uchar byte) {
        *out++ = QChar(digits[byte >> 4]);
        *out++ = QChar(digits[byte & 0xF]);
    };
    for (const char byte : bytes) {
        sum += uchar(byte);
        put(uchar(byte));
    }
    put(uchar(sum & 0xFF));
    return text;
}

std::optional<QByteArray> decodeStruct(QStringView text, int size)
{
    if (size < 0 || text.size() != 2 * (qsizetype(size) + 1))
        return std::nullopt;
    QByteArray bytes(size, Qt::Uninitialized);
    uint sum = 0;
    for (qsizetype i = 0; i <= size; ++i) {
        const int high = hexDigit(text[2 * i]);
        const int low = hexDigit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        const uchar byte = uchar(high << 4 | low);
        if (i == size) {
            if (byte != (sum & 0xFF))
                return std::nullopt;
            break;
        }
        sum += byte;
        bytes[i] = char(byte);
    }
    return bytes;
}

void clearCache()
{
    // Edits still to write stay: dropping them would lose settings.
    Cache &c = cache();
    c.files.removeIf([](const auto &entry) { return entry.value().pending.isEmpty(); });
}

WriteBatch::WriteBatch()
{
    ++cache().batchDepth;
}

WriteBatch::~WriteBatch()
{
    if (!m_ended)
        end();
}

bool WriteBatch::end()
{
    if (m_ended)
        return m_ok;
    m_ended = true;
    Cache &c = cache();
    if (--c.batchDepth > 0)
        return m_ok; // the outer batch writes
    for (auto it = c.files.begin(); it != c.files.end();) {
        if (it->pending.isEmpty()) {
            ++it;
        } else if (writePending(it.key(), *it)) {
            ++it;
        } else {
            // What the file holds is what is known of it now.
            m_ok = false;
            it = c.files.erase(it);
        }
    }
    return m_ok;
}

} // namespace PrivateProfile
