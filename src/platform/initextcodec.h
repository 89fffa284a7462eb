#pragma once

// Character encodings of INI files: how a file's bytes are told apart and how
// one line is decoded and encoded. The decision is made once per file from
// its first bytes and its validity as UTF-8, the same way on every read, so a
// file always decodes to the same text.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <memory>
#include <optional>

namespace IniText {

enum class Encoding {
    Utf8,    // no byte-order mark (also every new file)
    Utf8Bom, // EF BB BF
    Utf16LE, // FF FE
    Utf16BE, // FE FF
    Cp932,   // not valid UTF-8: a file brought over from Japanese Windows
};

// The encoding of a whole file's bytes.
Encoding detect(QByteArrayView bytes);

// The byte-order mark that opens a file in this encoding (empty for none).
QByteArray byteOrderMark(Encoding encoding);

bool isUtf16(Encoding encoding);

// Decodes and encodes single lines (no line ending inside). Holds the ICU
// converter for CP932, so make one per file operation, not one per line.
class LineCodec final
{
public:
    explicit LineCodec(Encoding encoding);
    ~LineCodec();
    LineCodec(const LineCodec &) = delete;
    LineCodec &operator=(const LineCodec &) = delete;

    Encoding encoding() const { return m_encoding; }

    // Bytes CP932 cannot map become U+001A (ICU's substitute); a UTF-16 line
    // of odd length reads its last byte as if completed by a zero byte (and
    // not at all when that would make a line break).
    QString decode(QByteArrayView bytes) const;
    // nullopt when the text holds a character the encoding cannot store.
    std::optional<QByteArray> encode(QStringView text) const;

private:
    struct Icu;
    Encoding m_encoding;
    std::unique_ptr<Icu> m_icu;
};

} // namespace IniText
