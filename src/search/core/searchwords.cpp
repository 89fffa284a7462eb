#include "searchwords.h"

#include "bartooltip.h"
#include "urlutil.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

constexpr QChar kIdeographicSpace(0x3000);

int NextBlank(const QString &text, int from)
{
    for (int i = std::max(0, from); i < text.size(); ++i) {
        if (SearchWords::IsBlank(text.at(i)))
            return i;
    }
    return -1;
}

// "scheme:rest" with a scheme as addresses spell it (a letter, then letters,
// digits, "+", "-" or "."), and something after the colon.
bool HasSchemeForm(const QString &text)
{
    const qsizetype colon = text.indexOf(u':');
    if (colon <= 0 || colon + 1 >= text.size())
        return false;
    if (!text.at(0).isLetter() || text.at(0).unicode() > 0x7F)
        return false;
    for (qsizetype i = 1; i < colon; ++i) {
        const QChar c = text.at(i);
        const bool ascii = c.unicode() <= 0x7F;
        if (!ascii || !(c.isLetterOrNumber() || c == u'+' || c == u'-' || c == u'.'))
            return false;
    }
    return !SearchWords::IsBlank(text.at(colon + 1));
}

} // namespace

bool SearchWords::IsBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == kIdeographicSpace;
}

QString SearchWords::QueryOf(const QString &fieldText)
{
    // trimmed() also takes the ideographic space and the other blanks.
    return fieldText.trimmed();
}

SearchWords::Selection SearchWords::NextWord(const QString &text, int start, int end)
{
    const int length = int(text.size());
    const Selection whole{0, length};
    start = std::clamp(start, 0, length);
    end = std::clamp(end, start, length);
    int from = 0;
    // With the whole text selected, or the caret before the first character,
    // the cycle begins again at the first word.
    if (!(start == 0 && (end == length || end == 0))) {
        from = NextBlank(text, end - 1);
        if (from < 0)
            return whole;
    }
    while (from < length && IsBlank(text.at(from)))
        ++from;
    if (from >= length)
        return whole;
    const int blank = NextBlank(text, from);
    return {from, blank < 0 ? length : blank};
}

QString SearchWords::SiteMenuText(const QString &name, QChar letter)
{
    if (letter.isNull())
        return name;
    return name + u"\tCtrl+"_s + letter;
}

QString SearchWords::SiteTooltip(const QString &name)
{
    return CutTooltipText(name, 79, 76);
}

bool SearchWords::IsSearchWords(const QString &typed)
{
    QString text = typed.trimmed();
    if (text.isEmpty())
        return false;
    QString address = text;
    if (IsNavigable(address))
        return false;
    if (HasSchemeForm(text))
        return false;
    return text.compare(u"localhost"_s, Qt::CaseInsensitive) != 0;
}
