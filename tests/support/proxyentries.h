#pragma once

// Proxy server entries for tests: made from an address and a port, and
// listed as "address:port".

#include "comproxy.h"

#include <QStringList>

inline ProxyServerEntry ProxyEntry(const QString &address, const QString &port = QStringLiteral("8080"))
{
    ProxyServerEntry entry;
    entry.address = address;
    entry.port = port;
    return entry;
}

inline QStringList ProxyAddresses(const QList<ProxyServerEntry> &entries)
{
    QStringList addresses;
    for (const ProxyServerEntry &entry : entries)
        addresses.append(entry.address + u':' + entry.port);
    return addresses;
}
