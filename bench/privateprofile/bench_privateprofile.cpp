// Cost of the INI layer on a large settings file: 200 sections of 25 keys
// (5,000 keys). Prints one full parse, reading every key once through the
// cache, and one WriteSetting (with a cached and with a cold parse).

#include "privateprofile.h"
#include "settings.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

constexpr int Sections = 200;
constexpr int KeysPerSection = 25;
constexpr int Rounds = 15;

QString sectionName(int s)
{
    return u"Section%1"_s.arg(s, 3, 10, QChar(u'0'));
}

QString keyName(int k)
{
    return u"Index%1"_s.arg(k, 4, 10, QChar(u'0'));
}

QByteArray makeFile()
{
    QByteArray bytes;
    for (int s = 0; s < Sections; ++s) {
        bytes += "[" + sectionName(s).toUtf8() + "]\r\n";
        for (int k = 0; k < KeysPerSection; ++k) {
            bytes += keyName(k).toUtf8() + "=https://example.com/" + QByteArray::number(s * 1000 + k)
                + "/ページ " + QByteArray::number(k * 7919) + "\r\n";
        }
        bytes += "\r\n";
    }
    return bytes;
}

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

} // namespace

int main()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QString file = dir.path() + u"/Brambleway.ini"_s;
    const QByteArray content = makeFile();
    {
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size())
            return 1;
    }

    // The names are made up front so that the timings hold only the lookups.
    QStringList sections;
    QStringList keys;
    for (int s = 0; s < Sections; ++s)
        sections.append(sectionName(s));
    for (int k = 0; k < KeysPerSection; ++k)
        keys.append(keyName(k));

    QList<double> parse, readAll, writeCached, writeCold;
    QElapsedTimer timer;
    qint64 checksum = 0;
    for (int round = 0; round < Rounds; ++round) {
        // One full parse: the first read of a file not in the cache.
        PrivateProfile::clearCache();
        timer.start();
        checksum += PrivateProfile::readString(file, sections[0], keys[0]).size();
        parse.append(ms(timer.nsecsElapsed()));

        // Every key once, starting from an empty cache (includes that parse).
        PrivateProfile::clearCache();
        timer.start();
        for (const QString &section : std::as_const(sections)) {
            for (const QString &key : std::as_const(keys))
                checksum += PrivateProfile::readString(file, section, key).size();
        }
        readAll.append(ms(timer.nsecsElapsed()));

        // One WriteSetting with the file's parse in the cache.
        const QString value = QString::number(round * 2);
        timer.start();
        WriteSetting(sections[100], keys[12], value, file);
        writeCached.append(ms(timer.nsecsElapsed()));

        // One WriteSetting with a cold cache: one parse and one atomic rewrite.
        PrivateProfile::clearCache();
        timer.start();
        WriteSetting(sections[100], keys[12], QString::number(round * 2 + 1), file);
        writeCold.append(ms(timer.nsecsElapsed()));
    }

    const double parseMs = median(parse);
    const double readAllMs = median(readAll);
    std::printf("file: %d sections, %d keys, %lld bytes (median of %d rounds)\n", Sections,
                Sections * KeysPerSection, static_cast<long long>(content.size()), Rounds);
    std::printf("one full parse:                   %8.3f ms\n", parseMs);
    std::printf("read every key once:              %8.3f ms  (%.2f x one parse)\n", readAllMs,
                readAllMs / parseMs);
    std::printf("one WriteSetting, parse cached:   %8.3f ms\n", median(writeCached));
    std::printf("one WriteSetting, cold cache:     %8.3f ms  (one parse + one atomic rewrite)\n",
                median(writeCold));
    std::printf("(checksum %lld)\n", static_cast<long long>(checksum));
    return 0;
}
