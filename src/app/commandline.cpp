/*
 * Sorts command-line arguments into the address list, checking only those that begin with "/"
 * against the file system.
 */
#include "commandline.h"

#include "fileops.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace {

bool isLocalAbsolutePath(const QString &param)
{
    return param.startsWith(u'/');
}

} // namespace

void CCommandLine::ParseParam(const QString &param)
{
    if (!isLocalAbsolutePath(param)) {
        m_addresses.append(param);
        return;
    }
    if (!QFileInfo::exists(param))
        return;
    if (param.endsWith(u".url"_s, Qt::CaseInsensitive)) {
        const QString url = ReadShortcutUrl(param);
        // A shortcut that yields no address is dropped rather than added as an empty entry.
        if (!url.isEmpty())
            m_addresses.append(url);
        return;
    }
    m_addresses.append(param);
}

void CCommandLine::ParseArguments(const QStringList &arguments)
{
    // Index 0 is the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        ParseParam(arguments.at(i));
}
