#pragma once

// What an open request may carry besides the address: given by the browse
// manager (run number) and by a browser window (extra headers, activation).

#include <QString>

#include <optional>

struct OpenOptions
{
    qint32 runNumber = 0; // the browse manager's run; 0 = none
    QString address;
    std::optional<QString> extraHeaders; // "Name: value\r\n" lines
    bool activate = true;
};
