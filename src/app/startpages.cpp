#include "startpages.h"

#include "privateprofile.h"
#include "settings.h"

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"SecondaryStartPages"_s;
// More start pages than this would only meet the window maximum.
constexpr int MaxPages = 1000;

QString indexKey(int index)
{
    return u"Index%1"_s.arg(index, 4, 10, QLatin1Char('0'));
}

} // namespace

namespace SecondaryStartPages {

QStringList Read(const QString &settingsFile)
{
    QStringList pages;
    for (int i = 0; i < MaxPages; ++i) {
        // A missing key reads as the default; a present one never holds a
        // NUL, so a NUL default tells the two apart.
        const QString missing(1, QChar(u'\0'));
        const QString page = ReadSettingString(Section, indexKey(i), missing, settingsFile);
        if (page == missing)
            break;
        const QString trimmed = page.trimmed();
        if (!trimmed.isEmpty())
            pages.append(trimmed);
    }
    return pages;
}

bool Write(const QString &settingsFile, const QStringList &pages)
{
    QList<std::pair<QString, QString>> entries;
    for (const QString &page : pages) {
        const QString trimmed = page.trimmed();
        if (trimmed.isEmpty())
            continue;
        if (entries.size() >= MaxPages)
            break;
        entries.append({indexKey(int(entries.size())), trimmed});
    }
    // One write: a failure keeps the old list whole.
    if (entries.isEmpty() && !PrivateProfile::contains(settingsFile, Section))
        return true;
    return WriteSettingSection(Section, entries, settingsFile);
}

} // namespace SecondaryStartPages
