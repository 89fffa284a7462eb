#pragma once

// The settings of the history store, section "History" of "Brambleway.ini":
// one name and one default each.

#include <QString>

struct HistoryOptions
{
    // "Record": 0 keeps no visits and no page text at all.
    static constexpr bool DefaultRecord = true;
    // "SkipSecureText": 1 keeps the text of https pages out of the store.
    static constexpr bool DefaultSkipSecureText = false;
    // "Days": visits older than this many days are dropped at start; a
    // value outside MinDays-MaxDays reads as the default.
    static constexpr int DefaultDays = 90;
    static constexpr int MinDays = 1;
    static constexpr int MaxDays = 999;

    bool record = DefaultRecord;
    bool skipSecureText = DefaultSkipSecureText;
    int days = DefaultDays;

    bool operator==(const HistoryOptions &) const = default;

    static HistoryOptions Load(const QString &settingsFile);
    bool Save(const QString &settingsFile) const;
};
