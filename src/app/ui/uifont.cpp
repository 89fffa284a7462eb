/*
 * Chooses a font that can show Japanese, changing the given one only when its resolved family
 * cannot.
 */
#include "uifont.h"

#include "fontsystemwarmup.h"

#include <QFontDatabase>
#include <QFontInfo>

using namespace Qt::StringLiterals;

namespace {

bool writesJapanese(const QString &family)
{
    return QFontDatabase::writingSystems(family).contains(QFontDatabase::Japanese);
}

} // namespace

QStringList UiFont::PreferredJapaneseFamilies()
{
    return {u"Noto Sans CJK JP"_s, u"Noto Sans JP"_s, u"Source Han Sans JP"_s, u"IPAexGothic"_s,
            u"IPAPGothic"_s,       u"VL PGothic"_s,   u"TakaoPGothic"_s};
}

QFont UiFont::ForJapaneseTexts(const QFont &current)
{
    // Has to come before the first font query below, which would otherwise read the same files
    // again alongside the helper thread.
    FontSystemWarmUp::Finish();
    // The family the font really resolves to, not the name asked for.
    if (writesJapanese(QFontInfo(current).family()))
        return current;
    for (const QString &family : PreferredJapaneseFamilies()) {
        if (!QFontDatabase::hasFamily(family) || !writesJapanese(family))
            continue;
        QFont font = current;
        // Replaces the whole family list; size, weight and the rest stay as copied from current.
        font.setFamilies({family});
        return font;
    }
    return current;
}
