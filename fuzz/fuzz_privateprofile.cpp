// Feeds arbitrary bytes to the INI layer as a file: reads every section and
// key, makes one write (set, delete key or delete section, chosen by the
// first input byte), then checks that the write did what it says and nothing
// else: the written key reads back, every other key reads as before, the
// cache and a fresh parse agree, untouched bytes stay, and repeating the
// write changes nothing.

#include "initextcodec.h"
#include "privateprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QScopeGuard>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

using Snapshot = QHash<QString, QHash<QString, QString>>; // folded section -> folded key -> value

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "invariant broken: %s\n", what);
    std::abort();
}

void check(bool condition, const char *what)
{
    if (!condition)
        fail(what);
}

Snapshot snapshot(const QString &file)
{
    Snapshot all;
    for (const QString &section : PrivateProfile::sectionNames(file)) {
        check(!all.contains(section.toCaseFolded()), "section listed twice");
        QHash<QString, QString> &keys = all[section.toCaseFolded()];
        for (const QString &key : PrivateProfile::keyNames(file, section)) {
            check(!keys.contains(key.toCaseFolded()), "key listed twice");
            check(PrivateProfile::contains(file, section, key), "listed key not contained");
            keys.insert(key.toCaseFolded(), PrivateProfile::readString(file, section, key, QString(), 1 << 30));
        }
    }
    return all;
}

bool writable(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'\n') && !name.contains(u'\r') && name.isValidUtf16();
}

QByteArray readFile(const QString &file)
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

bool writeFile(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    return out.open(QIODevice::WriteOnly | QIODevice::Truncate) && out.write(bytes) == bytes.size();
}

// The bytes of before that a write changed hold no line end (CR or LF):
// only one line's value changed, or lines were added between others.
bool changedWithinOneLine(const QByteArray &before, const QByteArray &after)
{
    qsizetype prefix = 0;
    const qsizetype shorter = std::min(before.size(), after.size());
    while (prefix < shorter && before[prefix] == after[prefix])
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    const QByteArrayView changed = QByteArrayView(before).sliced(prefix, before.size() - prefix - suffix);
    return !changed.contains('\n') && !changed.contains('\r');
}

const QString Values[] = {
    u"v"_s, u" spaced "_s, u"\"quoted\""_s, u"'single'"_s, u""_s, u"日本語"_s,
    u"\U0001F600"_s, // CP932 has no emoji: such a file becomes UTF-8
    u"a=b;[c]"_s,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    // Memory-backed when possible (every write ends in an fsync), one file per
    // process, removed after each input: libFuzzer may end without running
    // static destructors.
    static const QString file = (QFileInfo(u"/dev/shm"_s).isWritable() ? u"/dev/shm"_s : QDir::tempPath())
        + u"/bw-fuzz-privateprofile-%1.ini"_s.arg(QCoreApplication::applicationPid());
    const auto removeFile = qScopeGuard([] { QFile::remove(file); });
    const uint8_t op = data[0];
    const uint8_t pick = data[1];
    const QByteArray before(reinterpret_cast<const char *>(data + 2), qsizetype(size - 2));
    if (!writeFile(file, before))
        return 0;

    PrivateProfile::clearCache();
    const Snapshot original = snapshot(file);
    const QStringList sections = PrivateProfile::sectionNames(file);

    QString section = u"FuzzSection"_s;
    if ((op & 1) && !sections.isEmpty())
        section = sections.at(pick % sections.size());
    const QStringList keys = PrivateProfile::keyNames(file, section);
    QString key = u"FuzzKey"_s;
    if ((op & 2) && !keys.isEmpty())
        key = keys.at((pick / 7) % keys.size());
    const QString value = Values[(op >> 2) % std::size(Values)];
    const int kind = (op >> 5) % 4; // 0, 1: set; 2: delete key; 3: delete section

    const QString foldedSection = section.toCaseFolded();
    const QString foldedKey = key.toCaseFolded();
    // Names read from the file are never empty; only a name to be written
    // must be free of line breaks and broken surrogates.
    bool expectOk = true;
    bool written = false;
    switch (kind) {
    case 2:
        written = PrivateProfile::writeString(file, section, key, std::nullopt);
        break;
    case 3:
        written = PrivateProfile::writeString(file, section, std::nullopt, std::nullopt);
        break;
    default:
        expectOk = writable(section) && writable(key);
        written = PrivateProfile::writeString(file, section, key, value);
        break;
    }
    check(written == expectOk, "write result");
    const QByteArray after = readFile(file);

    const Snapshot cached = snapshot(file);
    PrivateProfile::clearCache();
    const Snapshot fresh = snapshot(file);
    check(cached == fresh, "cache and fresh parse differ");

    if (!written) {
        check(after == before, "failed write changed the file");
        check(fresh == original, "failed write changed a value");
        return 0;
    }

    Snapshot expected = original;
    switch (kind) {
    case 2:
        if (expected.contains(foldedSection))
            expected[foldedSection].remove(foldedKey);
        break;
    case 3:
        expected.remove(foldedSection);
        break;
    default:
        expected[foldedSection].insert(foldedKey, value);
        check(PrivateProfile::readString(file, section, key, u"<none>"_s, 1 << 30) == value,
              "written value does not read back");
        break;
    }
    check(fresh == expected, "other keys changed");

    const IniText::Encoding encodingBefore = IniText::detect(before);
    if (kind < 2 && encodingBefore == IniText::detect(after) && !IniText::isUtf16(encodingBefore))
        check(changedWithinOneLine(before, after), "bytes outside the written line changed");

    // The same write again finds nothing to do.
    if (kind < 2)
        check(PrivateProfile::writeString(file, section, key, value), "repeated write failed");
    else if (kind == 2)
        check(PrivateProfile::writeString(file, section, key, std::nullopt), "repeated delete failed");
    else
        check(PrivateProfile::writeString(file, section, std::nullopt, std::nullopt), "repeated delete failed");
    check(readFile(file) == after, "repeated write changed the file");

    PrivateProfile::clearCache();
    return 0;
}
