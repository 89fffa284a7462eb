#include "commandline.h"

#include "fileops.h"
#include "urlutil.h"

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
    QString address = param;
    if (isLocalAbsolutePath(param)) {
        if (!QFileInfo::exists(param))
            return;
        // A file is opened by its path: as a file URL, which no later step
        // can read as anything else.
        address = param.endsWith(u".url"_s, Qt::CaseInsensitive) ? ReadShortcutUrl(param)
                                                                   : UrlFromAddress(param).toString();
        if (address.isEmpty())
            return;
    }
    if (AcceptOutsideAddress(address))
        m_addresses.append(address);
}

void CCommandLine::ParseArguments(const QStringList &arguments)
{
    // Index 0 is the program name.
    for (qsizetype i = 1; i < arguments.size(); ++i)
        ParseParam(arguments.at(i));
}
