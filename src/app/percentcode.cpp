/*
 * Turns search words into percent-encoded bytes of a site's character set and back. Encoding trims
 * the text, converts it to bytes through the converter and then escapes byte by byte; decoding
 * first gathers the raw bytes and then converts them in one go. Both take the character set from
 * the same index table, where an empty name stands for an unknown index and ends in nullopt. The
 * overloads without a converter use a temporary default one.
 */
#include "percentcode.h"

#include "charsetconverter.h"

using namespace Qt::StringLiterals;

namespace {

bool isUnreserved(unsigned char b)
{
    return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '*'
           || b == '-' || b == '.' || b == '_';
}

// The first byte of a double-byte character in the code page.
bool isLeadByte(int codePage, unsigned char b)
{
    // In Shift_JIS the bytes 0xA1 to 0xDF are single-byte katakana and so lie outside both ranges.
    // UTF-8 falls to the default and needs no pairing, as its multi-byte characters hold no ASCII
    // bytes.
    switch (codePage) {
    case CCharsetConverter::CodePageShiftJis:
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xEF);
    case CCharsetConverter::CodePageEucJp:
        return b == 0x8E || (b >= 0xA1 && b <= 0xFE);
    default:
        return false;
    }
}

void appendEncoded(QString &out, unsigned char b)
{
    static constexpr char16_t digits[] = u"0123456789ABCDEF";
    out += u'%';
    // High half first: 0xE3 gives "%E3".
    out += QChar(digits[b >> 4]);
    out += QChar(digits[b & 0xF]);
}

int hexDigit(QChar c)
{
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

// The value of two characters read as hexadecimal the way wcstol(..., 16)
// reads them: leading blanks and one sign are taken, the digits stop at the
// first character that is not one, no digits give 0.
unsigned char hexPair(QChar first, QChar second)
{
    // "4G" gives 4, " 7" gives 7, and "-1" gives -1, which the cast to a byte turns into 255.
    const QChar pair[2] = {first, second};
    int i = 0;
    while (i < 2 && (pair[i] == u' ' || (pair[i] >= u'\t' && pair[i] <= u'\r')))
        ++i;
    bool negative = false;
    if (i < 2 && (pair[i] == u'+' || pair[i] == u'-')) {
        negative = pair[i] == u'-';
        ++i;
    }
    int value = 0;
    for (; i < 2; ++i) {
        const int d = hexDigit(pair[i]);
        if (d < 0)
            break;
        value = value * 16 + d;
    }
    return static_cast<unsigned char>(negative ? -value : value);
}

} // namespace

QString CharsetOfSearchEncoding(int index)
{
    switch (index) {
    case SearchEncodingNone:
    case SearchEncodingShiftJis:
        return u"shift_jis"_s;
    case SearchEncodingUtf8:
        return u"utf-8"_s;
    case SearchEncodingEucJp:
        return u"euc-jp"_s;
    default:
        return QString();
    }
}

std::optional<QString> PercentEncode(const CCharsetConverter &converter, int index,
                                     const QString &text)
{
    const QString trimmed = text.trimmed();
    const QString charset = CharsetOfSearchEncoding(index);
    if (trimmed.isEmpty() || charset.isEmpty())
        return std::nullopt;
    const int codePage = converter.CodePageOfCharset(charset);
    const std::optional<QByteArray> bytes = converter.ToCodePage(codePage, trimmed);
    if (!bytes)
        return std::nullopt;

    QString out;
    // Three characters for each byte is the longest possible result.
    out.reserve(bytes->size() * 3);
    for (qsizetype i = 0; i < bytes->size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes->at(i));
        // Must come before the unreserved test, because a second byte can look like an ASCII
        // letter: 0x83 0x41 becomes "%83%41", not "%83A". A lead byte at the very end is encoded
        // alone.
        if (isLeadByte(codePage, b)) {
            appendEncoded(out, b);
            if (i + 1 < bytes->size())
                appendEncoded(out, static_cast<unsigned char>(bytes->at(++i)));
        } else if (b < 0x80 && isUnreserved(b)) {
            out += QLatin1Char(char(b));
        } else {
            appendEncoded(out, b);
        }
    }
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<QString> PercentEncode(int index, const QString &text)
{
    return PercentEncode(CCharsetConverter(), index, text);
}

std::optional<QString> PercentDecode(const CCharsetConverter &converter, int index,
                                     const QString &text)
{
    // Bytes are collected before any conversion because one character may be spread over several
    // "%XX" groups.
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'%') {
            // In "ab%4" the "%" is at 2 and the size is 4, so decoding stops and keeps "ab".
            if (i + 2 >= text.size())
                break;
            bytes += char(hexPair(text[i + 1], text[i + 2]));
            // Skips the two digits; the loop's own step passes the "%".
            i += 2;
        } else if (c == u'+') {
            bytes += ' ';
        } else {
            bytes += char(c.unicode() & 0xFF);
        }
    }
    const QString charset = CharsetOfSearchEncoding(index);
    if (charset.isEmpty())
        return std::nullopt;
    const int codePage = converter.CodePageOfCharset(charset);
    return converter.FromCodePage(codePage, bytes);
}

std::optional<QString> PercentDecode(int index, const QString &text)
{
    return PercentDecode(CCharsetConverter(), index, text);
}
