/*
 * Builds the highlight markup for marked words, decodes the numbers that ask for find and mark
 * actions, and picks a page's icon from its links. Search and Find marks differ in element id,
 * text colour and backgrounds, so the two sets can be told apart in one page. The functions keep
 * no state; their answers depend on the arguments alone.
 */
#include "pagefind.h"

using namespace Qt::StringLiterals;

namespace PageFind {

namespace {

constexpr std::array<QLatin1StringView, MarkColourCount> kSearchBackgrounds{
    "#ffff33"_L1, "#33ffff"_L1, "#ff33ff"_L1, "#66ff66"_L1, "#ff8033"_L1};
constexpr std::array<QLatin1StringView, MarkColourCount> kFindBackgrounds{
    "#0000ff"_L1, "#ff0000"_L1, "#00ff00"_L1, "#808080"_L1, "#800080"_L1};

} // namespace

QString MarkElementId(MarkKind kind)
{
    return kind == MarkKind::Search ? u"BrambleMarkClrSrc"_s : u"BrambleMarkClrFnd"_s;
}

std::array<MarkStyle, MarkColourCount> MarkStyles(MarkKind kind)
{
    const bool search = kind == MarkKind::Search;
    const auto &backgrounds = search ? kSearchBackgrounds : kFindBackgrounds;
    std::array<MarkStyle, MarkColourCount> styles;
    for (int i = 0; i < MarkColourCount; ++i)
        styles[i] = {MarkElementId(kind), search ? u"black"_s : u"white"_s, QString(backgrounds[i])};
    return styles;
}

QString MarkStartTag(MarkKind kind, int colourPosition)
{
    // Wraps every position into the five colours, negative ones too: 7 gives 2, and -1 gives -1 +
    // 5 = 4, where a plain remainder would index before the array.
    const int position = ((colourPosition % MarkColourCount) + MarkColourCount) % MarkColourCount;
    const MarkStyle style = MarkStyles(kind)[position];
    return u"<span id='%1' style='color:%2;background:%3;'>"_s.arg(style.elementId, style.color, style.background);
}

QStringList SplitMarkWords(const QString &text)
{
    QString spaced = text;
    // The ideographic space, usual in Japanese input, separates words like a plain blank.
    spaced.replace(QChar(0x3000), u' ');
    return spaced.split(u' ', Qt::SkipEmptyParts);
}

std::optional<FindMessage> DecodeFindMessage(quint32 mode)
{
    // The whole number is compared, not its bits: 3 is no combination of 1 and 2 and decodes to
    // nothing.
    switch (mode) {
    case 1:
        return FindMessage{FindMessage::Action::FindDown, 0, MarkKind::Search};
    case 2:
        return FindMessage{FindMessage::Action::FindUp, FindUp, MarkKind::Search};
    case 4:
        return FindMessage{FindMessage::Action::Mark, 0, MarkKind::Search};
    case 8:
        return FindMessage{FindMessage::Action::Unmark, 0, MarkKind::Search};
    default:
        return std::nullopt;
    }
}

std::optional<FindMessage> DecodeFindMessageEx(quint32 word)
{
    // The low half is the mode, the high half the find flags: 0x00040001 is a find down with flags
    // 4. Mark and unmark ignore the flags.
    const quint32 mode = word & 0xFFFF;
    const quint32 high = word >> 16;
    switch (mode) {
    case 1:
        return FindMessage{FindMessage::Action::FindDown, high, MarkKind::Find};
    case 2:
        return FindMessage{FindMessage::Action::FindUp, high | FindUp, MarkKind::Find};
    case 4:
        return FindMessage{FindMessage::Action::Mark, 0, MarkKind::Find};
    case 8:
        return FindMessage{FindMessage::Action::Unmark, 0, MarkKind::Find};
    default:
        return std::nullopt;
    }
}

bool IsIconRel(const QString &rel)
{
    // The whole value has to match, so "apple-touch-icon" is not taken for a site icon.
    return rel.compare(u"shortcut icon"_s, Qt::CaseInsensitive) == 0
        || rel.compare(u"icon"_s, Qt::CaseInsensitive) == 0;
}

QString CleanLinkAddress(const QString &address)
{
    QString cleaned = address;
    cleaned.remove(u"\r\n"_s);
    return cleaned;
}

QString IconLinkFrom(const QList<std::pair<QString, QString>> &links)
{
    for (const auto &[rel, href] : links) {
        if (!IsIconRel(rel))
            continue;
        const QString address = CleanLinkAddress(href);
        // The first icon link with an address wins; one whose address is empty after cleaning is
        // passed over.
        if (!address.isEmpty())
            return address;
    }
    return QString();
}

} // namespace PageFind
