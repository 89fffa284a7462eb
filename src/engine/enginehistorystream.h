#pragma once

// The engine's serialised history (QDataStream of QWebEngineHistory, stream
// version 4: version, count, current index, then the entries) read and
// written entry by entry, so that a history can be rebuilt around the
// current entry of a new window.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct EngineHistoryEntry
{
    QUrl virtualUrl;
    QString title;
    QByteArray pageState; // the engine's own bytes
    qint32 transitionType = 0; // link
    bool hasPostData = false;
    QUrl referrerUrl;
    qint32 referrerPolicy = 1; // the engine's default policy
    QUrl originalRequestUrl;
    bool isOverridingUserAgent = false;
    qint64 timestamp = 0; // microseconds since 1601-01-01 (UTC)
    int httpStatusCode = 200;
    QUrl iconUrl;

    // An entry for an address that has no engine state yet.
    static EngineHistoryEntry madeUp(const QString &title, const QString &address);
};

struct EngineHistoryStream
{
    static constexpr int Version = 4;
    int currentIndex = -1;
    QList<EngineHistoryEntry> entries;

    // nullopt for another version or damaged bytes.
    static std::optional<EngineHistoryStream> read(const QByteArray &bytes);
    QByteArray write() const;
};
