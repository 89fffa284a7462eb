/*
 * Splits the bytes of an INI file into classified lines, answers lookups through hash indexes of
 * line numbers, and writes edits back into the same byte buffer. fromBytes detects the encoding,
 * then parseLines fills m_lines and buildIndex derives the section and key tables from them. The
 * set and remove calls go through edit, which changes m_lines, lets serialize join the lines into
 * a new m_bytes, and reads the document afresh when the encoding or the line split came out
 * differently. Between inserting or removing lines and serialize, the line numbers in the index
 * are out of date, so lookups have to come first.
 */
#include "inidocument.h"

#include <algorithm>

using IniText::Encoding;
using IniText::LineCodec;

namespace IniSyntax {

// LF is not in the list: a name that ends in one keeps it through trimming, so validName still
// sees it and setValue refuses the name.
bool isBlank(QChar c)
{
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\v':
    case u'\f':
    case 0xFEFF: // a stray byte-order mark at a line start must not hide a name
        return true;
    default:
        return false;
    }
}

QStringView trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlank(text[begin]))
        ++begin;
    while (end > begin && isBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// The size test keeps a lone quote mark from counting as both the opening and the closing one.
static bool hasSurroundingQuotes(QStringView value)
{
    return value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'')
        && value.back() == value.front();
}

// classify takes one pair of quotes off when it reads, so one more pair goes on here: "a" is
// stored as ""a"" and reads back as "a".
QString quotedForWrite(QStringView value)
{
    const bool blankAtEnd = !value.isEmpty() && (isBlank(value.front()) || isBlank(value.back()));
    if (blankAtEnd || hasSurroundingQuotes(value))
        return u'"' + value.toString() + u'"';
    return value.toString();
}

} // namespace IniSyntax

namespace {

// Expects a trimmed name. An unpaired surrogate is refused because no encoding can store it and
// give it back.
bool validName(QStringView name)
{
    return !name.isEmpty() && !name.contains(u'\n') && !name.contains(u'\r') && name.isValidUtf16();
}

QString folded(QStringView name)
{
    return name.toString().toCaseFolded();
}

} // namespace

IniDocument::IniDocument()
    : m_lineEnd(QByteArrayLiteral("\r\n"))
{
}

// The order matters: parseLines starts at m_bomSize and takes its unit width from m_encoding, and
// buildIndex reads the lines that parseLines made.
IniDocument IniDocument::fromBytes(const QByteArray &bytes)
{
    IniDocument document;
    document.m_bytes = bytes;
    document.m_encoding = IniText::detect(bytes);
    document.m_bomSize = IniText::byteOrderMark(document.m_encoding).size();
    const LineCodec codec(document.m_encoding);
    document.parseLines(codec);
    document.buildIndex();
    return document;
}

void IniDocument::parseLines(const LineCodec &codec)
{
    const qsizetype total = m_bytes.size();
    const char *data = m_bytes.constData();
    const bool wide = IniText::isUtf16(m_encoding);
    const bool little = m_encoding == Encoding::Utf16LE;
    const qsizetype unit = wide ? 2 : 1;

    // Both bytes of a UTF-16 unit are compared, since a 0A byte alone may be half of another
    // character: U+0A41 is 41 0A in little-endian order.
    auto isUnit = [&](qsizetype at, char ascii) {
        if (!wide)
            return data[at] == ascii;
        if (at + 1 >= total)
            return false;
        return little ? (data[at] == ascii && data[at + 1] == 0) : (data[at] == 0 && data[at + 1] == ascii);
    };
    // CR, LF and CR LF all end a line, as the Windows reader has it: a file
    // saved with old Mac line ends is as many lines as it shows.
    auto findLineEnd = [&](qsizetype from) -> qsizetype {
        // In UTF-8 and CP932 no byte of a multi-byte character is 0A or 0D, so a plain byte scan
        // cannot cut a character in two.
        if (!wide) {
            for (qsizetype at = from; at < total; ++at) {
                if (data[at] == '\n' || data[at] == '\r')
                    return at;
            }
            return -1;
        }
        // Steps by whole units from the end of the byte-order mark; an odd byte at the end of the
        // file is not looked at and stays in the last line.
        for (qsizetype at = from; at + 1 < total; at += 2) {
            if (isUnit(at, '\n') || isUnit(at, '\r'))
                return at;
        }
        return -1;
    };

    m_lines.reserve((m_bytes.count('\n') + m_bytes.count('\r')) / unit + 1);
    bool lineEndKnown = false;
    qsizetype pos = m_bomSize;
    // A line end at the end of the file starts no further line, so "a\n" is one line. An empty
    // file, or one with just a byte-order mark, has no lines.
    while (pos < total) {
        Line line;
        line.offset = pos;
        const qsizetype lineEnd = findLineEnd(pos);
        if (lineEnd < 0) {
            line.size = total - pos;
            pos = total;
        } else {
            // Measured in bytes, so that CR LF counts as one line end: 2 bytes in UTF-8, 4 in
            // UTF-16. For "a\r\nb" in UTF-8 the first line has size 1 and endingSize 2, and the
            // next starts at 3.
            qsizetype next = lineEnd + unit;
            if (isUnit(lineEnd, '\r') && next < total && isUnit(next, '\n'))
                next += unit;
            line.size = lineEnd - line.offset;
            line.endingSize = quint8(next - lineEnd);
            pos = next;
            // The first line end in the file, already in its encoding, is the one added lines get,
            // even if later lines end differently.
            if (!lineEndKnown) {
                m_lineEnd = m_bytes.sliced(lineEnd, line.endingSize);
                lineEndKnown = true;
            }
        }
        classify(line, codec.decode(contentBytes(line)));
        m_lines.append(std::move(line));
    }
    if (!lineEndKnown)
        m_lineEnd = codec.encode(u"\r\n").value_or(QByteArrayLiteral("\r\n"));
}

void IniDocument::classify(Line &line, QStringView text)
{
    // Everything derived from the text is reset first, because applySetValue classifies a line
    // again after changing it. The offset, the sizes and the pending bytes are the caller's
    // business.
    line.kind = Line::Other;
    line.name.clear();
    line.folded.clear();
    line.value.clear();

    const QStringView t = IniSyntax::trimmed(text);
    if (t.isEmpty()) {
        line.kind = Line::Blank;
        return;
    }
    if (t.front() == u'[') {
        // The name runs to the last ']' of the line, as the Windows reader has it.
        const qsizetype close = t.lastIndexOf(u']');
        // "[a]b] x" gives the name "a]b", and "[]" gives a section with an empty name. Without a
        // ']' the line stays Other, even if it holds an '='.
        if (close > 0) {
            line.kind = Line::Section;
            line.name = IniSyntax::trimmed(t.sliced(1, close - 1)).toString();
            line.folded = line.name.toCaseFolded();
        }
        return;
    }
    if (t.front() == u';')
        return; // comment
    // The first '=' divides the line, so "k=a=b" is the key "k" with the value "a=b".
    const qsizetype equals = t.indexOf(u'=');
    if (equals < 0)
        return;
    const QStringView name = IniSyntax::trimmed(t.first(equals));
    if (name.isEmpty())
        return;
    QStringView value = IniSyntax::trimmed(t.sliced(equals + 1));
    // Quotes come off after trimming and the inside is not trimmed again, which is how blanks at
    // the ends of a value survive.
    if (IniSyntax::hasSurroundingQuotes(value))
        value = value.sliced(1, value.size() - 2);
    line.kind = Line::Key;
    line.name = name.toString();
    line.folded = line.name.toCaseFolded();
    line.value = value.toString();
}

void IniDocument::buildIndex()
{
    m_ranges.clear();
    m_sectionIndex.clear();
    m_sectionExact.clear();
    // While this is -1, key lines are passed over: those before the first header, under a nameless
    // header or under a repeated section.
    qsizetype current = -1; // index into m_ranges of the section being read, -1: none
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Line::Section) {
            if (current >= 0)
                m_ranges[current].end = i;
            current = -1;
            if (line.folded.isEmpty())
                continue; // a nameless header cannot be reached
            const auto known = m_sectionIndex.constFind(line.folded);
            if (known == m_sectionIndex.constEnd()) {
                current = m_ranges.size();
                m_sectionIndex.insert(line.folded, current);
                m_sectionExact.insert(line.name, current);
                SectionRange range;
                range.header = i;
                m_ranges.append(std::move(range));
            } else if (!m_sectionExact.contains(line.name)) {
                // A later duplicate: its keys are not seen, its spelling names the first.
                m_sectionExact.insert(line.name, *known);
            }
        } else if (line.kind == Line::Key && current >= 0) {
            SectionRange &range = m_ranges[current];
            qsizetype winner = i;
            const auto known = range.keys.constFind(line.folded);
            if (known == range.keys.constEnd())
                range.keys.insert(line.folded, i);
            else
                winner = *known;
            if (!range.exactKeys.contains(line.name))
                range.exactKeys.insert(line.name, winner);
        }
    }
    if (current >= 0)
        m_ranges[current].end = m_lines.size();
}

// The view points into the line's pending bytes or into m_bytes, so it must be copied before
// either is replaced.
QByteArrayView IniDocument::contentBytes(const Line &line) const
{
    if (!line.pending.isEmpty())
        return QByteArrayView(line.pending).first(line.size);
    return QByteArrayView(m_bytes).sliced(line.offset, line.size);
}

QByteArrayView IniDocument::endingBytes(const Line &line) const
{
    if (!line.pending.isEmpty())
        return QByteArrayView(line.pending).sliced(line.size, line.endingSize);
    return QByteArrayView(m_bytes).sliced(line.offset + line.size, line.endingSize);
}

void IniDocument::serialize()
{
    QByteArray out;
    qsizetype estimate = m_bomSize;
    for (const Line &line : std::as_const(m_lines))
        estimate += line.size + line.endingSize;
    out.reserve(estimate);
    out.append(QByteArrayView(m_bytes).first(m_bomSize));
    // Lines without pending bytes are still read from the old m_bytes, which therefore has to stay
    // in place until the loop ends. Each line's offset is moved to the new buffer as soon as its
    // bytes are copied.
    for (Line &line : m_lines) {
        const qsizetype start = out.size();
        out.append(contentBytes(line));
        out.append(endingBytes(line));
        line.offset = start;
        line.pending = QByteArray();
    }
    m_bytes = std::move(out);
    // A changed value keeps every line where it was; only added or removed
    // lines move the names.
    if (m_linesMoved)
        buildIndex();
    m_linesMoved = false;
}

namespace {

// Looks a name up as spelled first, then trimmed and case-folded.
const qsizetype *lookUp(const QHash<QString, qsizetype> &exact, const QHash<QString, qsizetype> &byFold,
                        const QString &name)
{
    // An exact hit needs no check against the folded table, because buildIndex gives every
    // spelling the same target as its folded form.
    auto it = exact.constFind(name);
    if (it != exact.constEnd())
        return &*it;
    it = byFold.constFind(folded(IniSyntax::trimmed(name)));
    return it == byFold.constEnd() ? nullptr : &*it;
}

} // namespace

const IniDocument::SectionRange *IniDocument::findSection(const QString &section) const
{
    const qsizetype *index = lookUp(m_sectionExact, m_sectionIndex, section);
    return index ? &m_ranges.at(*index) : nullptr;
}

// The result points into m_lines, so it must not be kept across an edit of this document.
const QString *IniDocument::value(const QString &section, const QString &key) const
{
    const SectionRange *range = findSection(section);
    if (!range)
        return nullptr;
    const qsizetype *line = lookUp(range->exactKeys, range->keys, key);
    return line ? &m_lines.at(*line).value : nullptr;
}

bool IniDocument::hasSection(const QString &section) const
{
    return findSection(section) != nullptr;
}

// One name for each distinct section, spelled as in its first header; nameless headers have no
// range and are left out.
QStringList IniDocument::sectionNames() const
{
    QStringList names;
    names.reserve(m_ranges.size());
    for (const SectionRange &range : m_ranges)
        names.append(m_lines.at(range.header).name);
    return names;
}

QStringList IniDocument::keyNames(const QString &section) const
{
    QStringList names;
    const SectionRange *range = findSection(section);
    if (!range)
        return names;
    for (qsizetype i = range->header + 1; i < range->end; ++i) {
        const Line &line = m_lines.at(i);
        // The index holds the first line of each key, so a later duplicate fails this comparison
        // and the key is listed once.
        if (line.kind == Line::Key && range->keys.value(line.folded) == i)
            names.append(line.name);
    }
    return names;
}

// ---- editing ----

void IniDocument::ensureLineEnd(qsizetype index)
{
    if (index < 0 || index >= m_lines.size())
        return;
    // Without a line end the next line's bytes would run on into this one. parseLines leaves just
    // the last line of a file in that state.
    Line &line = m_lines[index];
    if (line.endingSize > 0)
        return;
    QByteArray content = contentBytes(line).toByteArray();
    // A UTF-16 file cut in the middle of a unit: complete the unit (it already
    // reads that way) so that what follows stays aligned.
    if (IniText::isUtf16(m_encoding) && content.size() % 2 != 0) {
        // If the odd byte is 0D in a little-endian file, the added zero makes it a full CR, which
        // has to be split off as a line end.
        content.append('\0');
        m_reparse = true; // the completed unit may itself end the line
    }
    line.size = content.size();
    line.endingSize = quint8(m_lineEnd.size());
    line.pending = content + m_lineEnd;
}

// The new line lives in its pending bytes until serialize gives it an offset. The lines after it
// move down by one, which makes the ranges stale until buildIndex runs again.
void IniDocument::insertLine(qsizetype index, const LineCodec &codec, const QByteArray &content)
{
    Line line;
    line.size = content.size();
    line.endingSize = quint8(m_lineEnd.size());
    line.pending = content + m_lineEnd;
    classify(line, codec.decode(content));
    m_lines.insert(index, std::move(line));
    m_linesMoved = true;
}

qsizetype IniDocument::insertionPoint(const SectionRange &range) const
{
    // After the section's last non-blank line, so that blank lines that part
    // it from the next section stay in front of that section.
    for (qsizetype i = range.end - 1; i > range.header; --i) {
        if (m_lines.at(i).kind != Line::Blank)
            return i + 1;
    }
    return range.header + 1;
}

// For "  Name =  old" this returns "  Name =  ", which keeps the indentation and spacing. An
// opening quote is not part of the prefix, since quotedForWrite decides anew about quotes.
std::optional<QByteArray> IniDocument::keyPrefix(const LineCodec &codec, const Line &line) const
{
    // The bytes of "name =" exactly as they are, so only the value changes.
    const QByteArrayView content = contentBytes(line);
    const QString text = codec.decode(content);
    qsizetype textEnd = text.indexOf(u'=');
    if (textEnd < 0)
        return std::nullopt;
    ++textEnd;
    while (textEnd < text.size() && (text[textEnd] == u' ' || text[textEnd] == u'\t'))
        ++textEnd;

    const bool wide = IniText::isUtf16(m_encoding);
    const bool little = m_encoding == Encoding::Utf16LE;
    const qsizetype unit = wide ? 2 : 1;
    auto unitAt = [&](qsizetype at) -> char16_t {
        if (!wide)
            return uchar(content[at]);
        const uchar a = uchar(content[at]);
        const uchar b = uchar(content[at + 1]);
        return little ? char16_t(a | (b << 8)) : char16_t((a << 8) | b);
    };
    // The same search again, on bytes instead of text. In CP932 the second byte of a character is
    // 40 or higher, so a 3D byte is a real '='.
    qsizetype byteEnd = 0;
    while (byteEnd + unit <= content.size() && unitAt(byteEnd) != u'=')
        byteEnd += unit;
    if (byteEnd + unit > content.size())
        return std::nullopt;
    byteEnd += unit;
    while (byteEnd + unit <= content.size() && (unitAt(byteEnd) == u' ' || unitAt(byteEnd) == u'\t'))
        byteEnd += unit;
    const QByteArrayView prefix = content.first(byteEnd);
    // The text and the bytes were searched separately; if they did not stop at the same place, the
    // prefix is given up and the caller builds one from the name.
    if (codec.decode(prefix) != QStringView(text).first(textEnd))
        return std::nullopt;
    return prefix.toByteArray();
}

// Expects trimmed names that setValue has checked. All encoding is done before the first change to
// m_lines, so a nullopt leaves the document untouched and edit can convert it and try again.
IniDocument::Result IniDocument::applySetValue(const LineCodec &codec, const QString &section,
                                               const QString &key, const QString &stored)
{
    const std::optional<QByteArray> value = codec.encode(stored);
    if (!value)
        return std::nullopt;

    const auto sectionIt = m_sectionIndex.constFind(section.toCaseFolded());
    if (sectionIt != m_sectionIndex.constEnd()) {
        const SectionRange &range = m_ranges.at(*sectionIt);
        const auto keyIt = range.keys.constFind(key.toCaseFolded());
        if (keyIt != range.keys.constEnd()) {
            Line &line = m_lines[*keyIt];
            std::optional<QByteArray> prefix = keyPrefix(codec, line);
            if (!prefix)
                prefix = codec.encode(QString(line.name + u'='));
            if (!prefix)
                return std::nullopt;
            const QByteArray content = *prefix + *value;
            // Bytes are compared, not values: setting v where the file has k="v" gives k=v, which
            // counts as a change although the value reads the same.
            if (contentBytes(line) == content)
                return Edit::Unchanged;
            // Has to be copied before line.size and line.pending change, because endingBytes uses
            // both to find the line end.
            const QByteArray ending = endingBytes(line).toByteArray();
            line.size = content.size();
            line.pending = content + ending;
            // Refreshes the stored value. The line keeps its name and its place, so the index
            // stays right without a rebuild.
            classify(line, codec.decode(content));
            return Edit::Changed;
        }
        const std::optional<QByteArray> keyLine = codec.encode(QString(key + u'='));
        if (!keyLine)
            return std::nullopt;
        const qsizetype at = insertionPoint(range);
        // Must run before the insertion: the line in front may be the last of the file and have no
        // line end.
        ensureLineEnd(at - 1);
        insertLine(at, codec, *keyLine + *value);
        return Edit::Changed;
    }

    const std::optional<QByteArray> header = codec.encode(QString(u'[' + section + u']'));
    const std::optional<QByteArray> keyLine = codec.encode(QString(key + u'='));
    if (!header || !keyLine)
        return std::nullopt;
    // Directly after the last line, as current Windows writes it, so that
    // the files of both compare byte for byte.
    if (!m_lines.isEmpty())
        ensureLineEnd(m_lines.size() - 1);
    insertLine(m_lines.size(), codec, *header);
    insertLine(m_lines.size(), codec, *keyLine + *value);
    return Edit::Changed;
}

IniDocument::Result IniDocument::applyRemoveKey(const QString &section, const QString &key)
{
    const SectionRange *range = findSection(section);
    if (!range)
        return Edit::Unchanged;
    const QString foldedKey = key.toCaseFolded();
    // Every line of the key goes, so a later duplicate cannot come to light.
    const qsizetype before = m_lines.size();
    const qsizetype first = range->header + 1;
    const qsizetype end = range->end;
    qsizetype kept = first;
    for (qsizetype i = first; i < end; ++i) {
        const Line &line = m_lines.at(i);
        if (line.kind == Line::Key && line.folded == foldedKey)
            continue;
        if (kept != i)
            m_lines[kept] = std::move(m_lines[i]);
        ++kept;
    }
    m_lines.remove(kept, end - kept);
    m_linesMoved = m_lines.size() != before;
    return m_linesMoved ? Edit::Changed : Edit::Unchanged;
}

IniDocument::Result IniDocument::applyRemoveSection(const QString &section)
{
    const QString foldedSection = section.toCaseFolded();
    // Every section of that name goes, so a later duplicate cannot come to light.
    const qsizetype before = m_lines.size();
    // Lines before the first header belong to no section and stay.
    bool inRemoved = false;
    qsizetype kept = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines.at(i);
        // Each header decides anew, so comments and blank lines below a removed header go with it,
        // up to the next header of another name.
        if (line.kind == Line::Section)
            inRemoved = line.folded == foldedSection;
        if (inRemoved)
            continue;
        if (kept != i)
            m_lines[kept] = std::move(m_lines[i]);
        ++kept;
    }
    m_lines.resize(kept);
    m_linesMoved = m_lines.size() != before;
    return m_linesMoved ? Edit::Changed : Edit::Unchanged;
}

// Line ends are converted as well as contents. A byte-order mark belongs to no line and is
// therefore not carried over.
IniDocument IniDocument::convertedToUtf8() const
{
    const LineCodec from(m_encoding);
    QByteArray out;
    for (const Line &line : m_lines) {
        out.append(from.decode(contentBytes(line)).toUtf8());
        out.append(from.decode(endingBytes(line)).toUtf8());
    }
    return fromBytes(out);
}

// apply may run twice, the second time on a converted document with other offsets and another
// codec, so it must work from its arguments and keep no line or index from the first run.
template<typename Apply>
IniDocument::Edit IniDocument::edit(Apply apply)
{
    // Edits in place: an apply that gives no change has not touched the
    // document. A CP932 file takes text that code page lacks, or an edit
    // after which its bytes would read as another encoding, only as UTF-8 as
    // a whole: every line keeps its text, only its bytes change.
    Result result = apply(*this, LineCodec(m_encoding));
    if (!result) {
        if (m_encoding != Encoding::Cp932)
            return Edit::Invalid;
        *this = convertedToUtf8();
        result = apply(*this, LineCodec(m_encoding));
        if (!result)
            return Edit::Invalid; // not reached: UTF-8 holds any valid text
    }
    if (*result != Edit::Changed)
        return *result;
    // Has to come before the encoding test, since until then m_bytes still holds the bytes from
    // before the edit.
    serialize();
    if (IniText::detect(m_bytes) != m_encoding) {
        // The conversion decodes the lines with the old encoding. Reading the bytes afresh would
        // take them in the newly detected one and could change the text.
        if (m_encoding == Encoding::Cp932)
            *this = convertedToUtf8();
        else
            *this = fromBytes(m_bytes); // keep the model equal to a fresh read
    } else if (m_reparse) {
        *this = fromBytes(m_bytes);
    }
    return Edit::Changed;
}

IniDocument::Edit IniDocument::setValue(QStringView section, QStringView key, QStringView value)
{
    const QString s = IniSyntax::trimmed(section).toString();
    const QString k = IniSyntax::trimmed(key).toString();
    // validName comes first because it refuses an empty key, on which front() must not be called.
    // The other tests keep the line readable as this key: "a=b" set to c would read back as the
    // key "a" with the value "b=c", a leading ';' would make a comment, and a leading '[' a header
    // or an unread line.
    if (!validName(s) || !validName(k) || k.contains(u'=') || k.front() == u'['
        || k.front() == u';' || value.contains(u'\n') || value.contains(u'\r') || !value.isValidUtf16())
        return Edit::Invalid;
    const QString stored = IniSyntax::quotedForWrite(value);
    return edit([&](IniDocument &document, const LineCodec &codec) {
        return document.applySetValue(codec, s, k, stored);
    });
}

IniDocument::Edit IniDocument::removeKey(QStringView section, QStringView key)
{
    // Any name that can be in a file can be removed, even one never written.
    const QString s = IniSyntax::trimmed(section).toString();
    const QString k = IniSyntax::trimmed(key).toString();
    // An empty section name has to stop here: in applyRemoveSection and the index it would stand
    // for nameless headers, which cannot be addressed.
    if (s.isEmpty() || k.isEmpty())
        return Edit::Invalid;
    return edit([&](IniDocument &document, const LineCodec &) { return document.applyRemoveKey(s, k); });
}

IniDocument::Edit IniDocument::removeSection(QStringView section)
{
    // Trimmed here because applyRemoveSection compares the folded name directly with the trimmed
    // names of the lines, without going through lookUp.
    const QString s = IniSyntax::trimmed(section).toString();
    if (s.isEmpty())
        return Edit::Invalid;
    return edit([&](IniDocument &document, const LineCodec &) { return document.applyRemoveSection(s); });
}
