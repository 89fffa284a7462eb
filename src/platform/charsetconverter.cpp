#include "charsetconverter.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>
#include <unicode/ucsdet.h>

#include <memory>
#include <vector>

namespace {

// Code pages and the ICU converter that stands for each (the first entry of a
// code page converts; further entries only add names). Aliases of one
// character set resolve to the same ICU converter, so a name is matched by
// the converter it opens.
struct CodePageEntry
{
    int codePage;
    const char *icuName;
};

// The order of rows matters for 936: GBK comes first and converts, while the GB2312 row lets that
// name map to 936 even where ICU opens a different converter for it.
constexpr CodePageEntry codePageTable[] = {
    {CCharsetConverter::CodePageShiftJis, "windows-31j"},
    {CCharsetConverter::CodePageEucJp, "EUC-JP"},
    {CCharsetConverter::CodePageUtf8, "UTF-8"},
    {50220, "ISO-2022-JP"},
    {1200, "UTF-16LE"},
    {1201, "UTF-16BE"},
    {12000, "UTF-32LE"},
    {12001, "UTF-32BE"},
    {65000, "UTF-7"},
    {20127, "US-ASCII"},
    {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},
    {28594, "ISO-8859-4"},
    {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},
    {28598, "ISO-8859-8"},
    {28599, "ISO-8859-9"},
    {28605, "ISO-8859-15"},
    {874, "windows-874"},
    {1250, "windows-1250"},
    {1251, "windows-1251"},
    {1252, "windows-1252"},
    {1253, "windows-1253"},
    {1254, "windows-1254"},
    {1255, "windows-1255"},
    {1256, "windows-1256"},
    {1257, "windows-1257"},
    {1258, "windows-1258"},
    {20866, "KOI8-R"},
    {21866, "KOI8-U"},
    {936, "GBK"},
    {936, "GB2312"},
    {54936, "GB18030"},
    {949, "windows-949"},
    {51949, "EUC-KR"},
    {50225, "ISO-2022-KR"},
    {950, "Big5"},
};

struct ConverterCloser
{
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

struct DetectorCloser
{
    void operator()(UCharsetDetector *d) const { ucsdet_close(d); }
};

Converter openConverter(const char *name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter c(ucnv_open(name, &status));
    // U_FAILURE is true for errors only, so a warning such as an ambiguous alias still yields the
    // converter.
    if (U_FAILURE(status))
        return nullptr;
    return c;
}

// ICU's own name of the converter a name opens ("" when none).
std::string canonicalName(const char *name)
{
    const Converter c = openConverter(name);
    if (!c)
        return std::string();
    UErrorCode status = U_ZERO_ERROR;
    const char *canonical = ucnv_getName(c.get(), &status);
    return U_SUCCESS(status) && canonical ? std::string(canonical) : std::string();
}

struct KnownCodePage
{
    int codePage;
    const char *icuName;
    std::string canonical;
};

const std::vector<KnownCodePage> &knownCodePages()
{
    // The static is filled on the first call, under the language's thread-safe initialisation, and
    // only read afterwards, so threads can share it without a lock. That first call opens a
    // converter for each table row.
    static const std::vector<KnownCodePage> known = [] {
        std::vector<KnownCodePage> list;
        for (const CodePageEntry &entry : codePageTable) {
            std::string canonical = canonicalName(entry.icuName);
            // A row whose converter ICU cannot open is left out, which makes its code page count
            // as unknown.
            if (!canonical.empty())
                list.push_back({entry.codePage, entry.icuName, std::move(canonical)});
        }
        return list;
    }();
    return known;
}

const char *icuNameOf(int codePage)
{
    for (const KnownCodePage &known : knownCodePages()) {
        if (known.codePage == codePage)
            return known.icuName;
    }
    return nullptr;
}

Converter openCodePage(int codePage)
{
    const char *name = icuNameOf(codePage);
    return name ? openConverter(name) : nullptr;
}

// ICU substitutes a lone undecodable byte of a double-byte set with U+001A, a
// control character that a caller may percent-encode and send on as "%1A".
// Every sequence that does not decode becomes U+FFFD instead.
void writeReplacementCharacter(const void *, UConverterToUnicodeArgs *args, const char *, int32_t,
                               UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason != UCNV_UNASSIGNED && reason != UCNV_ILLEGAL && reason != UCNV_IRREGULAR)
        return;
    static const UChar replacement = 0xFFFD;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &replacement, 1, 0, status);
}

} // namespace

// The three converters are opened just as a probe and closed again at once; if one of them is
// missing, the whole object counts as unavailable.
CCharsetConverter::CCharsetConverter()
    : m_available(openConverter("windows-31j") && openConverter("EUC-JP") && openConverter("UTF-8"))
{}

int CCharsetConverter::CodePageOfCharset(const QString &name) const
{
    if (!m_available || name.trimmed().isEmpty())
        return 0;
    // Trimmed first, so " x-sjis " is looked up like "x-sjis": it opens the same converter as the
    // windows-31j row and gives 932.
    const QByteArray latin = name.trimmed().toLatin1();
    const std::string canonical = canonicalName(latin.constData());
    if (canonical.empty())
        return 0;
    for (const KnownCodePage &known : knownCodePages()) {
        if (known.canonical == canonical)
            return known.codePage;
    }
    return 0;
}

std::optional<QByteArray> CCharsetConverter::ToCodePage(int codePage, const QString &text) const
{
    if (!m_available)
        return std::nullopt;
    const Converter c = openCodePage(codePage);
    if (!c)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(c.get(), "?", 1, &status);
    // The one-way mappings are what Japanese servers expect for the forms
    // input methods type: U+301C WAVE DASH as 81 60 in Shift_JIS, U+2212
    // MINUS SIGN as 81 7C, and likewise in EUC-JP.
    ucnv_setFallback(c.get(), true);
    status = U_ZERO_ERROR;
    const auto *source = reinterpret_cast<const UChar *>(text.utf16());
    const int32_t sourceLength = int32_t(text.size());
    QByteArray out(
        qsizetype(UCNV_GET_MAX_BYTES_FOR_STRING(sourceLength, ucnv_getMaxCharSize(c.get()))),
        Qt::Uninitialized);
    const int32_t written
        = ucnv_fromUChars(c.get(), out.data(), int32_t(out.size()), source, sourceLength, &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return std::nullopt;
    out.truncate(written);
    return out;
}

std::optional<QString> CCharsetConverter::FromCodePage(int codePage, const QByteArray &bytes) const
{
    if (!m_available)
        return std::nullopt;
    const Converter c = openCodePage(codePage);
    if (!c)
        return std::nullopt;
    // At most two UTF-16 units per byte (a 4-byte UTF-8 sequence gives two).
    QString out(bytes.size() * 2 + 1, Qt::Uninitialized);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(c.get(), writeReplacementCharacter, nullptr, nullptr, nullptr, &status);
    if (U_FAILURE(status))
        return std::nullopt;
    const int32_t written
        = ucnv_toUChars(c.get(), reinterpret_cast<UChar *>(out.data()), int32_t(out.size()),
                        bytes.constData(), int32_t(bytes.size()), &status);
    if (U_FAILURE(status))
        return std::nullopt;
    out.truncate(written);
    return out;
}

int CCharsetConverter::DetectCodePage(const QByteArray &bytes) const
{
    if (!m_available || bytes.isEmpty())
        return 0;
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<UCharsetDetector, DetectorCloser> detector(ucsdet_open(&status));
    if (U_FAILURE(status))
        return 0;
    ucsdet_setText(detector.get(), bytes.constData(), int32_t(bytes.size()), &status);
    // ICU calls return at once when status already holds an error, so one check covers setText and
    // detect. The match belongs to the detector and must be used while that is alive.
    const UCharsetMatch *best = ucsdet_detect(detector.get(), &status);
    if (U_FAILURE(status) || !best)
        return 0;
    const char *name = ucsdet_getName(best, &status);
    if (U_FAILURE(status) || !name)
        return 0;
    // A character set that ICU recognises but the table does not list gives 0 as well.
    return CodePageOfCharset(QString::fromLatin1(name));
}
