#include "bookmarkfile.h"

#include "charsetconverter.h"

#include <QRegularExpression>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace {

// "&amp;", "&#39;", "&#x27;" ... in names and addresses.
QString DecodeEntities(QStringView text)
{
    if (!text.contains(u'&'))
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'&') {
            out += c;
            continue;
        }
        const qsizetype semicolon = text.indexOf(u';', i + 1);
        if (semicolon < 0 || semicolon - i > 10) {
            out += c;
            continue;
        }
        const QStringView entity = text.sliced(i + 1, semicolon - i - 1);
        char32_t value = 0;
        if (entity == u"amp")
            value = u'&';
        else if (entity == u"lt")
            value = u'<';
        else if (entity == u"gt")
            value = u'>';
        else if (entity == u"quot")
            value = u'"';
        else if (entity == u"apos")
            value = u'\'';
        else if (entity == u"nbsp")
            value = 0xA0;
        else if (entity.startsWith(u'#')) {
            bool ok = false;
            const uint number = entity.size() > 1 && (entity[1] == u'x' || entity[1] == u'X')
                                    ? entity.sliced(2).toUInt(&ok, 16)
                                    : entity.sliced(1).toUInt(&ok, 10);
            if (ok && number > 0 && number <= 0x10FFFF && !(number >= 0xD800 && number <= 0xDFFF))
                value = number;
        }
        if (value == 0) {
            out += c;
            continue;
        }
        out += QString::fromUcs4(&value, 1);
        i = semicolon;
    }
    return out;
}

QString Escaped(const QString &text)
{
    QString out = text.toHtmlEscaped(); // & < > "
    out.replace(u'\'', u"&#39;"_s);
    return out;
}

// The value of one attribute in a tag's text ("A HREF=\"...\" ADD_DATE=...").
QString Attribute(QStringView tag, QStringView name)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = tag.indexOf(name, from, Qt::CaseInsensitive);
        if (at < 0)
            return QString();
        from = at + name.size();
        // A whole attribute name: blank before, "=" after (blanks allowed).
        if (at > 0 && !tag[at - 1].isSpace())
            continue;
        qsizetype i = from;
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (i >= tag.size() || tag[i] != u'=')
            continue;
        ++i;
        while (i < tag.size() && tag[i].isSpace())
            ++i;
        if (i >= tag.size())
            return QString();
        if (tag[i] == u'"' || tag[i] == u'\'') {
            const QChar quote = tag[i];
            const qsizetype end = tag.indexOf(quote, i + 1);
            return DecodeEntities(tag.sliced(i + 1, (end < 0 ? tag.size() : end) - i - 1));
        }
        qsizetype end = i;
        while (end < tag.size() && !tag[end].isSpace())
            ++end;
        return DecodeEntities(tag.sliced(i, end - i));
    }
}

QDateTime DateOf(const QString &seconds)
{
    bool ok = false;
    const qint64 value = seconds.trimmed().toLongLong(&ok);
    if (!ok || value <= 0)
        return QDateTime();
    // Some browsers write microseconds.
    const qint64 secs = value > 100'000'000'000LL ? value / 1'000'000 : value;
    return QDateTime::fromSecsSinceEpoch(secs, Qt::UTC);
}

// Line breaks and tabs in a name become blanks.
QString PlainText(QStringView html)
{
    return DecodeEntities(html).simplified();
}

void WriteChildren(const BookmarkNode &folder, int depth, QString &out)
{
    const QString indent(4 * depth, u' ');
    out += indent + u"<DL><p>\n"_s;
    for (const BookmarkNode &node : folder.children) {
        const QString date = node.added.isValid() ? u" ADD_DATE=\""_s + QString::number(node.added.toSecsSinceEpoch()) + u'"'
                                                  : QString();
        if (node.kind == BookmarkNode::Kind::Link) {
            out += indent + u"    <DT><A HREF=\""_s + Escaped(node.address) + u'"' + date + u'>' + Escaped(node.name)
                   + u"</A>\n"_s;
        } else {
            out += indent + u"    <DT><H3"_s + date + u'>' + Escaped(node.name) + u"</H3>\n"_s;
            WriteChildren(node, depth + 1, out);
        }
    }
    out += indent + u"</DL><p>\n"_s;
}

} // namespace

QString BookmarkFile::Decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.sliced(3));
    if (bytes.startsWith("\xFF\xFE"))
        return QStringDecoder(QStringDecoder::Utf16LE).decode(bytes.sliced(2));
    if (bytes.startsWith("\xFE\xFF"))
        return QStringDecoder(QStringDecoder::Utf16BE).decode(bytes.sliced(2));
    CCharsetConverter converter;
    // A declared character set, from the head of the file.
    static const QRegularExpression charset(u"charset\\s*=\\s*[\"']?([A-Za-z0-9_.:-]+)"_s,
                                            QRegularExpression::CaseInsensitiveOption);
    const QString head = QString::fromLatin1(bytes.left(4096));
    const QRegularExpressionMatch match = charset.match(head);
    int codePage = match.hasMatch() ? converter.CodePageOfCharset(match.captured(1)) : 0;
    if (codePage == 0) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
        codePage = converter.DetectCodePage(bytes);
    }
    if (codePage == CCharsetConverter::CodePageUtf8)
        return QString::fromUtf8(bytes);
    if (codePage != 0) {
        if (const std::optional<QString> text = converter.FromCodePage(codePage, bytes))
            return *text;
    }
    return QString::fromUtf8(bytes);
}

BookmarkNode BookmarkFile::Parse(const QByteArray &bytes)
{
    const QString text = Decode(bytes);
    BookmarkNode root;
    // The folders being filled, innermost last. A folder (<H3>) waits for
    // its <DL>; items before it go to the current folder. Pointers stay
    // valid: a folder's own list only grows while it is the innermost one.
    QList<BookmarkNode *> open{&root};
    // For each <DL> still open: whether it opened a folder.
    QList<bool> lists;
    BookmarkNode *pendingFolder = nullptr;

    const QStringView all(text);
    qsizetype i = 0;
    while (i < all.size()) {
        const qsizetype lt = all.indexOf(u'<', i);
        if (lt < 0)
            break;
        const qsizetype gt = all.indexOf(u'>', lt + 1);
        if (gt < 0)
            break;
        const QStringView tag = all.sliced(lt + 1, gt - lt - 1);
        i = gt + 1;
        auto isTag = [&tag](QStringView wanted) {
            return tag.startsWith(wanted, Qt::CaseInsensitive)
                   && (tag.size() == wanted.size() || tag[wanted.size()].isSpace());
        };
        const bool heading = isTag(u"H1");
        const bool folder = isTag(u"H3");
        const bool link = isTag(u"A");
        if (heading || folder || link) {
            // The text runs to the next tag (browsers escape "<" in names),
            // so a missing end tag costs nothing.
            qsizetype end = all.indexOf(u'<', i);
            if (end < 0)
                end = all.size();
            const QString itemName = PlainText(all.sliced(i, end - i));
            i = end;
            if (heading) {
                root.name = itemName;
                continue;
            }
            BookmarkNode node;
            node.kind = link ? BookmarkNode::Kind::Link : BookmarkNode::Kind::Folder;
            node.name = itemName;
            node.added = DateOf(Attribute(tag, u"ADD_DATE"));
            if (link)
                node.address = Attribute(tag, u"HREF").trimmed();
            BookmarkNode *parent = open.constLast();
            parent->children.append(std::move(node));
            pendingFolder = link ? nullptr : &parent->children.last();
        } else if (isTag(u"DL")) {
            const bool opens = pendingFolder && open.size() <= MaxDepth;
            if (opens)
                open.append(pendingFolder);
            lists.append(opens);
            pendingFolder = nullptr;
        } else if (isTag(u"/DL")) {
            pendingFolder = nullptr;
            if (!lists.isEmpty() && lists.takeLast() && open.size() > 1)
                open.removeLast();
        }
    }
    return root;
}

QByteArray BookmarkFile::Write(const BookmarkNode &root)
{
    const QString title = root.name.isEmpty() ? u"Bookmarks"_s : root.name;
    QString out = u"<!DOCTYPE NETSCAPE-Bookmark-file-1>\n"
                  u"<!-- This is an automatically generated file.\n"
                  u"     It will be read and overwritten.\n"
                  u"     DO NOT EDIT! -->\n"
                  u"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">\n"_s;
    out += u"<TITLE>"_s + Escaped(title) + u"</TITLE>\n<H1>"_s + Escaped(title) + u"</H1>\n"_s;
    WriteChildren(root, 0, out);
    return out.toUtf8();
}
