/*
 * Turns a site's URL template and the typed text into a search address, or into a message for the
 * user. Build asks KindOf which placeholders the template has, percent-encodes the text in the
 * site's encoding, and puts it in their place. Each check that fails ends the build early, either
 * with a message from Tell or with an empty result that shows nothing. The active page's address
 * is asked for last, and only when the template needs it.
 */
#include "searchurlbuilder.h"

#include "percentcode.h"

#include <QStringList>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace {

constexpr QLatin1StringView All("<ALL>");
constexpr QLatin1StringView AllSite("<ALL+SITE>");
constexpr int MaxNumbered = 9;

QString Numbered(int i)
{
    return u"<%1>"_s.arg(i);
}

SearchUrlBuilder::Result Tell(SearchUrlBuilder::Message::Icon icon, const QString &text, const QString &caption)
{
    return {QString(), SearchUrlBuilder::Message{icon, text, caption}};
}

SearchUrlBuilder::Result RuleBroken(const QString &urlTemplate)
{
    const QString caption = u"入力規則エラー"_s;
    // Build comes here only when "<1>" is missing, so the search starts at 2. A template with just
    // "<3>" gets the message about consecutive numbers; one with no placeholder gets the general
    // message.
    for (int i = 2; i <= MaxNumbered; ++i) {
        if (urlTemplate.contains(Numbered(i)))
            return Tell(SearchUrlBuilder::Message::Icon::Warning, u"サイトURLに<1>から<9>まで連番で入力してください"_s,
                        caption);
    }
    return Tell(SearchUrlBuilder::Message::Icon::Warning,
                u"サイトURLに<ALL>または<ALL+SITE>か<1>から<9>のどちらかを入力してください"_s, caption);
}

QString Encoded(int encoding, const QString &text)
{
    return PercentEncode(encoding, text).value_or(QString());
}

// A character the site's character set cannot hold goes out as "?" ("%3F"):
// more of them than the words hold means a word would be searched wrongly.
bool LosesCharacters(const QStringList &words, const QStringList &encoded)
{
    for (qsizetype i = 0; i < words.size(); ++i) {
        // Question marks the user typed are allowed for: a word with one "?" may show one "%3F",
        // while two mean that a character was lost.
        if (encoded.at(i).count(u"%3F"_s) > words.at(i).count(u'?'))
            return true;
    }
    return false;
}

SearchUrlBuilder::Result Unwritable()
{
    return Tell(SearchUrlBuilder::Message::Icon::Information,
                u"検索サイトの文字コードで表せない文字が含まれています"_s, u"検索バー"_s);
}

} // namespace

SearchUrlBuilder::TemplateKind SearchUrlBuilder::KindOf(const QString &urlTemplate, int *words)
{
    if (words)
        *words = 0;
    // A whole-text placeholder wins over numbered ones, and the word count then stays 0.
    if (urlTemplate.contains(All) || urlTemplate.contains(AllSite))
        return TemplateKind::WholeText;
    int n = 0;
    // Counting stops at the first gap: a template with "<1>", "<2>" and "<4>" gives 2.
    while (n < MaxNumbered && urlTemplate.contains(Numbered(n + 1)))
        ++n;
    if (words)
        *words = n;
    return n > 0 ? TemplateKind::Numbered : TemplateKind::None;
}

SearchUrlBuilder::Result SearchUrlBuilder::Build(const std::optional<SearchSiteLine> &site, const QString &typed,
                                                 const std::function<QString()> &activePageUrl)
{
    // Past this test the site can be dereferenced and its template is not empty.
    if (!site || site->IsSeparator() || site->urlTemplate.isEmpty())
        return Tell(Message::Icon::Information, u"検索サイトが登録されていません"_s, u"検索サイト未登録"_s);
    QString url = site->urlTemplate;
    int n = 0;
    switch (KindOf(url, &n)) {
    case TemplateKind::None:
        return RuleBroken(url);
    case TemplateKind::Numbered: {
        // Skipping empty parts keeps a run of spaces from counting as extra words.
        const QStringList words = typed.split(u' ', Qt::SkipEmptyParts);
        if (words.size() != n)
            return Tell(Message::Icon::Information, u"スペースで区切られた単語の数と<1>から<9>の数が合いません"_s,
                        u"検索バー"_s);
        QStringList encoded;
        for (const QString &word : words)
            encoded.append(Encoded(site->encoding, word));
        if (LosesCharacters(words, encoded))
            return Unwritable();
        // Placeholders count from 1 and the list from 0. Every occurrence of a placeholder is
        // replaced, so a template may repeat one.
        for (int i = 1; i <= n; ++i)
            url.replace(Numbered(i), encoded.at(i - 1));
        return {url, std::nullopt};
    }
    case TemplateKind::WholeText:
        break;
    }
    const QString encoded = Encoded(site->encoding, typed);
    if (LosesCharacters({typed}, {encoded}))
        return Unwritable();
    // "<ALL+SITE>" does not contain "<ALL>" as a substring, so this does not match a template that
    // has only the former.
    if (url.contains(All)) {
        url.replace(All, encoded);
        return {url, std::nullopt};
    }
    const QString page = activePageUrl ? activePageUrl() : QString();
    // Without a page there is no site to limit the search to; the result carries neither address
    // nor message.
    if (page.isEmpty())
        return {};
    // Most sites are served over https today; any other scheme has no host to search.
    if (!page.startsWith(u"http://"_s, Qt::CaseInsensitive) && !page.startsWith(u"https://"_s, Qt::CaseInsensitive))
        return Tell(Message::Icon::Warning, u"http:// で始まるサイトしか検索できません"_s, u"検索バー"_s);
    // Strict mode rejects a malformed address instead of repairing it, so a host is taken only
    // from a well-formed one.
    const QUrl parsed(page, QUrl::StrictMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return {};
    // Both values go into one arg call, which fills them in a single pass. Chained calls could
    // take a "%" followed by digits in the encoded text for a place marker. The text "cat" on a
    // page of host "docs" gives "cat+site:docs".
    url.replace(AllSite, u"%1+site:%2"_s.arg(encoded, parsed.host()));
    return {url, std::nullopt};
}
