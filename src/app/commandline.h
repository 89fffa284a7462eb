#pragma once

// The addresses given on the command line, in argument order. A full local
// path is checked: a missing file or folder is dropped, an Internet shortcut
// (".url") gives the address it holds, any other path becomes its file URL.
// Every other argument (host names, addresses, relative paths) is kept
// exactly as typed; completion happens when the address is opened. Script
// addresses ("javascript:"), given or held by a shortcut, are dropped: the
// command line opens pages and runs nothing in them.
//
// On Linux a full local path starts with "/". A Windows path ("C:\...") is
// not a local path here and stays text like any other argument.

#include <QString>
#include <QStringList>

class CCommandLine final
{
public:
    // One argument (the program name excluded).
    void ParseParam(const QString &param);
    // Every argument after the program name.
    void ParseArguments(const QStringList &arguments);

    const QStringList &addresses() const { return m_addresses; }

private:
    QStringList m_addresses;
};
