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
    // "Days": visits older than this many days are dropped at start.
    static constexpr int DefaultDays = 90;

    bool record = DefaultRecord;
    bool skipSecureText = DefaultSkipSecureText;
    int days = DefaultDays;

    static HistoryOptions Load(const QString &settingsFile);
    bool Save(const QString &settingsFile) const;
};
