/*
 * Chooses the save format from an option bit and the document kind, and builds the file name
 * proposed for a single-file save.
 */
#include "saveasformat.h"

using namespace Qt::StringLiterals;

SaveAsFormat SaveAsFormatFor(quint32 optionMain, bool isHtmlDocument)
{
    return (optionMain & MainOption::SaveAsSingleFile) && isHtmlDocument ? SaveAsFormat::SingleFileMht
                                                                      : SaveAsFormat::EngineDefault;
}

QString SingleFileSaveName(const QString &title, const QString &locationName)
{
    const QString name = title.isEmpty() ? locationName : title;
    // With both texts empty the result is just ".mht"; "A.MHT" stays as it is.
    if (name.right(4).toLower() == u".mht"_s)
        return name;
    return name + u".mht"_s;
}
