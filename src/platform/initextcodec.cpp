/*
 * Tells which encoding a whole file's bytes are in, then turns single lines into text and back in
 * that encoding. A codec is built for one encoding and keeps it; the UTF-8 and UTF-16 paths need
 * nothing more, while CP932 goes through an ICU converter opened once in the constructor and
 * shared by both directions. Neither direction handles byte-order marks, so a caller takes the
 * mark from the start of the bytes and writes it back itself. Decoding always yields some text,
 * whereas encoding refuses a line it cannot store.
 */
#include "initextcodec.h"

#include <QtEndian>

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

namespace IniText {

namespace {

bool startsWith(QByteArrayView bytes, const char *prefix, qsizetype size)
{
    // The length test has to come first: first(size) may not reach past the end of a shorter view.
    return bytes.size() >= size && bytes.first(size) == QByteArrayView(prefix, size);
}

} // namespace

Encoding detect(QByteArrayView bytes)
{
    // The marks are tested before UTF-8 validity because EF BB BF is itself valid UTF-8: tested
    // later, such a file would be reported as Utf8 and its mark taken for text.
    if (startsWith(bytes, "\xFF\xFE", 2))
        return Encoding::Utf16LE;
    if (startsWith(bytes, "\xFE\xFF", 2))
        return Encoding::Utf16BE;
    if (startsWith(bytes, "\xEF\xBB\xBF", 3))
        return Encoding::Utf8Bom;
    // Empty and pure ASCII input is valid UTF-8, so it never counts as CP932.
    return bytes.isValidUtf8() ? Encoding::Utf8 : Encoding::Cp932;
}

QByteArray byteOrderMark(Encoding encoding)
{
    switch (encoding) {
    case Encoding::Utf8Bom:
        return QByteArrayLiteral("\xEF\xBB\xBF");
    case Encoding::Utf16LE:
        return QByteArrayLiteral("\xFF\xFE");
    case Encoding::Utf16BE:
        return QByteArrayLiteral("\xFE\xFF");
    case Encoding::Utf8:
    case Encoding::Cp932:
        break;
    }
    return QByteArray();
}

bool isUtf16(Encoding encoding)
{
    return encoding == Encoding::Utf16LE || encoding == Encoding::Utf16BE;
}

struct LineCodec::Icu
{
    UConverter *converter = nullptr;
    ~Icu()
    {
        if (converter)
            ucnv_close(converter);
    }
};

LineCodec::LineCodec(Encoding encoding)
    : m_encoding(encoding)
{
    if (encoding != Encoding::Cp932)
        return;
    m_icu = std::make_unique<Icu>();
    UErrorCode error = U_ZERO_ERROR;
    // "windows-31j" is Microsoft's code page 932 (ICU's ibm-943_P15A-2003).
    m_icu->converter = ucnv_open("windows-31j", &error);
    // The codec stays usable without a converter: decode falls back to Latin-1, and encode refuses
    // all but empty text.
    if (U_FAILURE(error)) {
        m_icu->converter = nullptr;
        return;
    }
    // Encoding must fail on characters CP932 lacks instead of writing '?'.
    error = U_ZERO_ERROR;
    ucnv_setFromUCallBack(m_icu->converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &error);
}

// Defined here because unique_ptr can delete Icu only where the struct is complete.
LineCodec::~LineCodec() = default;

QString LineCodec::decode(QByteArrayView bytes) const
{
    switch (m_encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        return QString::fromUtf8(bytes);
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        const bool little = m_encoding == Encoding::Utf16LE;
        // Rounds up so that an odd last byte gets a unit of its own: 5 bytes give 3 units, and a
        // final 0x41 reads as U+0041 in little-endian but U+4100 in big-endian.
        qsizetype units = (bytes.size() + 1) / 2;
        // Completed by a zero, a stray last byte 0x0A would be a line break:
        // it is no character of this line then.
        if (little && bytes.size() % 2 != 0 && bytes.back() == '\n')
            --units;
        QString text(units, Qt::Uninitialized);
        QChar *out = text.data();
        const auto *in = reinterpret_cast<const uchar *>(bytes.data());
        for (qsizetype i = 0; i < units; ++i) {
            const uchar first = in[2 * i];
            const uchar second = 2 * i + 1 < bytes.size() ? in[2 * i + 1] : 0;
            out[i] = QChar(little ? char16_t(first | (second << 8)) : char16_t((first << 8) | second));
        }
        return text;
    }
    case Encoding::Cp932:
        break;
    }
    if (bytes.isEmpty() || !m_icu || !m_icu->converter)
        return QString::fromLatin1(bytes);
    // One UTF-16 unit per byte at most for this code page.
    QString text(bytes.size(), Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    const int32_t length = ucnv_toUChars(m_icu->converter, reinterpret_cast<UChar *>(text.data()),
                                         int32_t(text.size()), bytes.data(), int32_t(bytes.size()),
                                         &error);
    // ICU reports the full length needed even on overflow, so one retry is enough. The error must
    // be cleared first, as ICU calls do nothing when handed a failure code.
    if (error == U_BUFFER_OVERFLOW_ERROR) {
        text.resize(length);
        error = U_ZERO_ERROR;
        ucnv_toUChars(m_icu->converter, reinterpret_cast<UChar *>(text.data()), int32_t(text.size()),
                      bytes.data(), int32_t(bytes.size()), &error);
    }
    if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING)
        return QString::fromLatin1(bytes);
    // Drops the unused tail: a two-byte character fills one unit, so 82 A0 41 was given room for 3
    // units and keeps 2.
    text.resize(length);
    return text;
}

std::optional<QByteArray> LineCodec::encode(QStringView text) const
{
    switch (m_encoding) {
    case Encoding::Utf8:
    case Encoding::Utf8Bom:
        // A lone surrogate has no UTF-8 form: refuse rather than write U+FFFD.
        if (!text.isValidUtf16())
            return std::nullopt;
        return text.toUtf8();
    case Encoding::Utf16LE:
    case Encoding::Utf16BE: {
        // Unpaired surrogates are stored as they are, since each unit is copied without a validity
        // check.
        QByteArray bytes(text.size() * 2, Qt::Uninitialized);
        auto *out = reinterpret_cast<uchar *>(bytes.data());
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t unit = text[i].unicode();
            if (m_encoding == Encoding::Utf16LE)
                qToLittleEndian(unit, out + 2 * i);
            else
                qToBigEndian(unit, out + 2 * i);
        }
        return bytes;
    }
    case Encoding::Cp932:
        break;
    }
    // Answered before the converter check, so an empty line can be encoded even when ICU could not
    // open the code page.
    if (text.isEmpty())
        return QByteArray();
    if (!m_icu || !m_icu->converter)
        return std::nullopt;
    // CP932 uses at most two bytes per character, so this always has room for the result.
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    UErrorCode error = U_ZERO_ERROR;
    ucnv_resetFromUnicode(m_icu->converter);
    const int32_t length = ucnv_fromUChars(m_icu->converter, bytes.data(), int32_t(bytes.size()),
                                           reinterpret_cast<const UChar *>(text.utf16()),
                                           int32_t(text.size()), &error);
    if (U_FAILURE(error) && error != U_STRING_NOT_TERMINATED_WARNING)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace IniText
