#pragma once

// Percent-encoding of search words in the character set of a search site, and
// the decoding of words found in a result page's address.

#include <QString>

#include <optional>

class CCharsetConverter;

// Encoding index of search sites and search queries.
enum SearchEncoding : int {
    SearchEncodingNone = 0, // Shift_JIS when the caller encodes at all
    SearchEncodingUtf8 = 1,
    SearchEncodingEucJp = 2,
    SearchEncodingShiftJis = 3,
};

// The character-set name of an encoding index; empty for any other index.
QString CharsetOfSearchEncoding(int index);

// The trimmed text in the index's character set, every byte other than ASCII
// letters, digits and "*-._" as "%XX" (a blank becomes "%20"); both bytes of
// a double-byte character are encoded. nullopt for an empty text or an
// unknown index.
std::optional<QString> PercentEncode(const CCharsetConverter &converter, int index,
                                     const QString &text);
std::optional<QString> PercentEncode(int index, const QString &text);

// "%XX" gives a byte, "+" a blank; a "%" without two characters after it ends
// the text; bytes that do not decode become U+FFFD. nullopt for an unknown
// index.
std::optional<QString> PercentDecode(const CCharsetConverter &converter, int index,
                                     const QString &text);
std::optional<QString> PercentDecode(int index, const QString &text);
