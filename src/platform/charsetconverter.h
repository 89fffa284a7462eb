#pragma once

// Character sets by Windows code page number, as the search words, the cached
// pages and the histories name them: 65001 UTF-8, 51932 EUC-JP, 932 Shift_JIS
// (windows-31j), and the other common web character sets. Conversion and
// detection are ICU's (ucnv, ucsdet).
//
// Threading: every call opens its own ICU objects, so one converter may be
// used from several threads.

#include <QByteArray>
#include <QString>

#include <optional>

class CCharsetConverter final
{
public:
    enum : int {
        CodePageShiftJis = 932,
        CodePageEucJp = 51932,
        CodePageUtf8 = 65001,
    };

    CCharsetConverter();

    // False when the ICU conversion data is missing; every operation then fails.
    bool isAvailable() const { return m_available; }

    // The code page of a character-set name ("shift_jis", "Shift_JIS",
    // "windows-31j", "x-sjis" -> 932); 0 when the name is unknown.
    int CodePageOfCharset(const QString &name) const;
    // Text -> bytes of the code page, with the code page's one-way mappings
    // (U+301C and U+2212 -> 81 60 and 81 7C in Shift_JIS); characters it
    // cannot hold become "?".
    std::optional<QByteArray> ToCodePage(int codePage, const QString &text) const;
    // Bytes of the code page -> text (a 0 byte is a character like any other);
    // each byte sequence that does not decode, a cut-off double-byte
    // character at the end included, becomes U+FFFD.
    std::optional<QString> FromCodePage(int codePage, const QByteArray &bytes) const;
    // The most likely code page of the bytes; 0 when none is recognised.
    int DetectCodePage(const QByteArray &bytes) const;

private:
    bool m_available = false;
};
