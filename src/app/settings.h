#pragma once

// The write wrappers every component uses for its INI files, and the readers
// that go with them. When the folder of the file is missing, the write
// creates it (one level) and tries once more.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// A null value deletes the key, a null key the whole section.
bool WriteSetting(const QString &section, const std::optional<QString> &key,
                  const std::optional<QString> &value, const QString &file);
bool WriteSettingStruct(const QString &section, const QString &key, const void *bytes, int size,
                        const QString &file);
// The whole section at once (see PrivateProfile::writeSection).
bool WriteSettingSection(const QString &section, const QList<std::pair<QString, QString>> &entries,
                         const QString &file);

// The whole file at once (see PrivateProfile::writeFile).
bool WriteSettingFile(const QList<std::pair<QString, QList<std::pair<QString, QString>>>> &sections,
                      const QString &file);
// Convenience forms used all over the program ("%u" and "%d" writes).
bool WriteSettingUInt(const QString &section, const QString &key, quint32 value, const QString &file);
bool WriteSettingInt(const QString &section, const QString &key, qint32 value, const QString &file);

QString ReadSettingString(const QString &section, const QString &key, const QString &def,
                          const QString &file, int maxChars = 32767);
qint64 ReadSettingInt(const QString &section, const QString &key, qint64 def, const QString &file);
quint32 ReadSettingUInt(const QString &section, const QString &key, quint32 def, const QString &file);
// Reads a structure block into bytes (exactly size bytes); false leaves bytes untouched.
bool ReadSettingStruct(const QString &section, const QString &key, void *bytes, int size,
                       const QString &file);

// The name of entry n of a numbered list, as key or section: "Index%04d".
QString IndexedName(qint64 n);
// The numbers n below count whose IndexedName(n) is among names (in any
// letter case), ascending, each once. Loaders walk these instead of every
// number below a stored count, which a damaged file may set to billions.
QList<qint64> IndexedNumbers(const QStringList &names, qint64 count);
