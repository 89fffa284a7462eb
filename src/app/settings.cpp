/*
 * Passes INI reads and writes on to PrivateProfile and keeps no state: the file's path comes with
 * each call. A write is wrapped in a lambda and handed to writeCreatingFolder, which can then run
 * the same write a second time; reads go straight through. Numbers are written as decimal text
 * through WriteSetting. IndexedName builds the names of numbered lists, and IndexedNumbers turns
 * such names back into numbers.
 */
#include "settings.h"

#include "privateprofile.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

// A write into a profile folder that does not exist yet (the first setting
// ever changed) creates that folder, one level only, and tries once more.
template<typename Write>
bool writeCreatingFolder(const QString &file, Write write)
{
    // The callable may run twice, so it must not use up what it captures.
    if (write())
        return true;
    const qsizetype slash = file.lastIndexOf(u'/');
    // "a.ini" gives -1 and "/a.ini" gives 0: neither names a folder that could be created.
    if (slash <= 0)
        return false;
    const QString folder = file.left(slash);
    if (QFileInfo::exists(folder))
        return false; // the folder is there: the failure has another cause
    // The profile folder is the user's alone, however the first write makes it.
    QDir().mkdir(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    // The result of mkdir is not looked at; this second write decides what the caller gets, also
    // when someone else made the folder in between.
    return write();
}

} // namespace

bool WriteSetting(const QString &section, const std::optional<QString> &key,
                  const std::optional<QString> &value, const QString &file)
{
    return writeCreatingFolder(file, [&] { return PrivateProfile::writeString(file, section, key, value); });
}

bool WriteSettingStruct(const QString &section, const QString &key, const void *bytes, int size,
                        const QString &file)
{
    // A negative size must not get past here: QByteArray would take it as a request to measure the
    // bytes up to a terminating zero. Null bytes are accepted only for an empty block.
    if (size < 0 || (size > 0 && !bytes))
        return false;
    const QByteArray block(static_cast<const char *>(bytes), size);
    return writeCreatingFolder(file, [&] { return PrivateProfile::writeStruct(file, section, key, block); });
}

bool WriteSettingSection(const QString &section, const QList<std::pair<QString, QString>> &entries,
                         const QString &file)
{
    return writeCreatingFolder(file, [&] { return PrivateProfile::writeSection(file, section, entries); });
}

bool WriteSettingFile(const QList<std::pair<QString, QList<std::pair<QString, QString>>>> &sections,
                      const QString &file)
{
    // Built once, outside the lambda, so that a second attempt writes the same list.
    QList<PrivateProfile::Section> whole;
    whole.reserve(sections.size());
    for (const auto &[name, entries] : sections)
        whole.append({name, entries});
    return writeCreatingFolder(file, [&] { return PrivateProfile::writeFile(file, whole); });
}

bool WriteSettingUInt(const QString &section, const QString &key, quint32 value, const QString &file)
{
    return WriteSetting(section, key, QString::number(value), file);
}

bool WriteSettingInt(const QString &section, const QString &key, qint32 value, const QString &file)
{
    return WriteSetting(section, key, QString::number(value), file);
}

QString ReadSettingString(const QString &section, const QString &key, const QString &def,
                          const QString &file, int maxChars)
{
    return PrivateProfile::readString(file, section, key, def, maxChars);
}

qint64 ReadSettingInt(const QString &section, const QString &key, qint64 def, const QString &file)
{
    return PrivateProfile::readInt(file, section, key, def);
}

quint32 ReadSettingUInt(const QString &section, const QString &key, quint32 def, const QString &file)
{
    return PrivateProfile::readUInt(file, section, key, def);
}

bool ReadSettingStruct(const QString &section, const QString &key, void *bytes, int size,
                       const QString &file)
{
    if (size < 0 || (size > 0 && !bytes))
        return false;
    const std::optional<QByteArray> block = PrivateProfile::readStruct(file, section, key, size);
    if (!block)
        return false;
    // An empty block may come with null bytes, which memcpy must not be given even for a length of
    // 0.
    if (size > 0)
        std::memcpy(bytes, block->constData(), size_t(size));
    return true;
}

QString IndexedName(qint64 n)
{
    // Pads but never cuts: 12 gives "Index0012", 12345 gives "Index12345".
    return u"Index" + QString::number(n).rightJustified(4, u'0');
}

QList<qint64> IndexedNumbers(const QStringList &names, qint64 count)
{
    static const QString prefix = QStringLiteral("Index");
    QList<qint64> numbers;
    for (const QString &name : names) {
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QStringView digits = QStringView(name).sliced(prefix.size());
        // Four digits are the least IndexedName writes, and 18 digits always fit a qint64, so the
        // conversion below cannot overflow.
        if (digits.size() < 4 || digits.size() > 18)
            continue;
        if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        const qint64 number = digits.toLongLong();
        // "Index00012" is not entry 12: only the name the list writes counts.
        if (number < count && IndexedName(number).compare(name, Qt::CaseInsensitive) == 0)
            numbers.append(number);
    }
    // "Index0003" and "INDEX0003" both yield 3; unique drops only neighbouring repeats, so the
    // sort has to come first.
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    return numbers;
}
