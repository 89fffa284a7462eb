/*
 * Builds section names and bar id lists as text and checks a stored list against the bars that
 * exist, so that a list naming one unknown bar is turned down as a whole.
 */
#include "barlayout.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace BarLayout {

QString BarSection(const QString &profileName, int barId)
{
    return profileName + u'-' + QString::number(barId);
}

QString EncodeBarIds(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts.append(QString::number(id));
    return parts.join(u',');
}

bool NamesOnlyExistingBars(const QString &storedIds, const QList<int> &existing)
{
    const QStringList parts = storedIds.split(u',', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return false;
    // With bars 36005 and 36006 existing, "36005,36007" fails at its second part.
    for (const QString &part : parts) {
        bool ok = false;
        const int id = part.trimmed().toInt(&ok);
        if (!ok || !existing.contains(id))
            return false;
    }
    return true;
}

} // namespace BarLayout
