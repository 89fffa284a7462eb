/*
 * Checks conversion between Unicode text and numbered code pages in both directions, the lookup of
 * a code page by charset name, and detection from bytes alone. Most checks are table-driven: Qt
 * Test calls the _data function first, then the function of the same name once per row, where
 * QFETCH reads the columns by name. Texts that survive a round trip and texts that can only be
 * encoded sit in separate tables, because the latter decode to a different character.
 */
#include "charsetconverter.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_CharsetConverter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void codePageOfCharset_data();
    void codePageOfCharset();
    void conversion_data();
    void conversion();
    void unmappableBecomesQuestionMark();
    void oneWayMappings_data();
    void oneWayMappings();
    void undecodableBytes_data();
    void undecodableBytes();
    void unknownCodePageFails();
    void detect_data();
    void detect();

private:
    const CCharsetConverter m_converter;
};

// Aliases and case variants of a name must lead to the same number, as with shift_jis, Shift_JIS
// and x-sjis, which all give 932.
void tst_CharsetConverter::codePageOfCharset_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("codePage");

    QTest::newRow("shift_jis") << u"shift_jis"_s << 932;
    QTest::newRow("Shift_JIS") << u"Shift_JIS"_s << 932;
    QTest::newRow("windows-31j") << u"windows-31j"_s << 932;
    QTest::newRow("x-sjis") << u"x-sjis"_s << 932;
    QTest::newRow("cp932") << u"cp932"_s << 932;
    QTest::newRow("euc-jp") << u"euc-jp"_s << 51932;
    QTest::newRow("EUC-JP") << u"EUC-JP"_s << 51932;
    QTest::newRow("x-euc-jp") << u"x-euc-jp"_s << 51932;
    QTest::newRow("utf-8") << u"utf-8"_s << 65001;
    QTest::newRow("UTF8") << u"UTF8"_s << 65001;
    QTest::newRow("iso-2022-jp") << u"iso-2022-jp"_s << 50220;
    QTest::newRow("iso-8859-1") << u"iso-8859-1"_s << 28591;
    QTest::newRow("windows-1252") << u"windows-1252"_s << 1252;
    QTest::newRow("gb2312") << u"gb2312"_s << 936;
    // 0 means that no code page was found, both for an unknown name and for a null string.
    QTest::newRow("unknown") << u"x-no-such-charset"_s << 0;
    QTest::newRow("empty") << QString() << 0;
}

void tst_CharsetConverter::codePageOfCharset()
{
    QVERIFY(m_converter.isAvailable());
    QFETCH(QString, name);
    QFETCH(int, codePage);
    QCOMPARE(m_converter.CodePageOfCharset(name), codePage);
}

void tst_CharsetConverter::conversion_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");

    // Two bytes per character: 93 FA, 96 7B, 8C EA. The second byte can fall in the ASCII range,
    // as 7B does, so a lead byte and its trail byte must be read together.
    QTest::newRow("shift_jis") << 932 << u"日本語"_s << QByteArray("\x93\xFA\x96\x7B\x8C\xEA");
    // The Windows mapping: a wave dash typed on Windows is U+FF5E.
    QTest::newRow("shift_jis windows mapping") << 932 << u"～"_s << QByteArray("\x81\x60");
    QTest::newRow("shift_jis NEC special") << 932 << u"①"_s << QByteArray("\x87\x40");
    QTest::newRow("euc-jp") << 51932 << u"日本語"_s << QByteArray("\xC6\xFC\xCB\xDC\xB8\xEC");
    QTest::newRow("utf-8") << 65001 << u"日本語"_s
                           << QByteArray("\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E");
    // The explicit length 3 keeps the bytes after the zero; without it QByteArray would stop at
    // the terminator and hold only "a".
    QTest::newRow("zero byte kept") << 65001 << u"a"_s + QChar(0) + u"b"_s << QByteArray("a\0b", 3);
    // Empty text is a success with no bytes, not a failure: conversion() requires a filled
    // optional before it compares.
    QTest::newRow("empty") << 65001 << QString() << QByteArray();
}

void tst_CharsetConverter::conversion()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> encoded = m_converter.ToCodePage(codePage, text);
    // QVERIFY returns from the function when it fails, so the dereference below is never reached
    // with an empty optional.
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);
    const std::optional<QString> decoded = m_converter.FromCodePage(codePage, bytes);
    QVERIFY(decoded);
    QCOMPARE(*decoded, text);
}

void tst_CharsetConverter::unmappableBecomesQuestionMark()
{
    // The Hangul syllable has no place in code page 932. It becomes a single question mark, its
    // neighbours stay, and the call still succeeds.
    const std::optional<QByteArray> bytes = m_converter.ToCodePage(932, u"a한b"_s);
    QVERIFY(bytes);
    QCOMPARE(*bytes, QByteArray("a?b"));
}

void tst_CharsetConverter::oneWayMappings_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // This is U+301C, not the U+FF5E of conversion_data, yet both encode to 81 60. Those bytes
    // decode to U+FF5E, so this row would fail a round trip.
    QTest::newRow("shift_jis wave dash") << 932 << u"〜"_s << QByteArray("\x81\x60");
    QTest::newRow("shift_jis minus sign") << 932 << u"−"_s << QByteArray("\x81\x7C");
    QTest::newRow("shift_jis double vertical line") << 932 << u"‖"_s << QByteArray("\x81\x61");
    QTest::newRow("euc-jp wave dash") << 51932 << u"〜"_s << QByteArray("\xA1\xC1");
    QTest::newRow("euc-jp minus sign") << 51932 << u"−"_s << QByteArray("\xA1\xDD");
    // The literal is split before "b" because a hex escape takes every hex digit that follows, and
    // \xDDb would be read as one number.
    QTest::newRow("euc-jp between ascii") << 51932 << u"a〜−b"_s << QByteArray("a\xA1\xC1\xA1\xDD" "b");
    QTest::newRow("still unmappable in euc-jp") << 51932 << u"a한b"_s << QByteArray("a?b");
}

// Characters that the code page holds only in another form go out in that
// form, as Japanese servers and the Windows converters send them.
void tst_CharsetConverter::oneWayMappings()
{
    QFETCH(int, codePage);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const std::optional<QByteArray> encoded = m_converter.ToCodePage(codePage, text);
    QVERIFY(encoded);
    QCOMPARE(*encoded, bytes);
}

// Damaged input does not make decoding fail: the result is still filled, with U+FFFD where bytes
// could not be read and the good characters around them kept.
void tst_CharsetConverter::undecodableBytes_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("shift_jis cut-off lead byte") << 932 << QByteArray("a\x81") << u"a\uFFFD"_s;
    QTest::newRow("shift_jis unassigned byte") << 932 << QByteArray("\xFD" "b") << u"\uFFFDb"_s;
    // The pair is replaced as a whole: one U+FFFD, with no "@" left over from the trail byte 40.
    QTest::newRow("shift_jis unassigned pair") << 932 << QByteArray("\x85\x40") << u"\uFFFD"_s;
    QTest::newRow("euc-jp cut-off lead byte") << 51932 << QByteArray("a\xA4") << u"a\uFFFD"_s;
    QTest::newRow("euc-jp lone single-shift") << 51932 << QByteArray("\x8E") << u"\uFFFD"_s;
    // E3 opens a three-byte sequence of which only two bytes are there; both together give one
    // U+FFFD.
    QTest::newRow("utf-8 cut-off sequence") << 65001 << QByteArray("a\xE3\x81") << u"a\uFFFD"_s;
}

void tst_CharsetConverter::undecodableBytes()
{
    QFETCH(int, codePage);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    const std::optional<QString> decoded = m_converter.FromCodePage(codePage, bytes);
    QVERIFY(decoded);
    QCOMPARE(*decoded, text);
    // A bad byte must not surface as the SUB control character 0x1A either.
    QVERIFY(!decoded->contains(QChar(0x1A)));
}

// Unlike unmappable text or damaged bytes, an unknown code page gives an empty optional in both
// directions. That includes 0, the value CodePageOfCharset returns for an unknown name.
void tst_CharsetConverter::unknownCodePageFails()
{
    QVERIFY(!m_converter.ToCodePage(12345, u"x"_s));
    QVERIFY(!m_converter.FromCodePage(0, "x"));
}

void tst_CharsetConverter::detect_data()
{
    QTest::addColumn<int>("codePage");

    QTest::newRow("utf-8") << 65001;
    QTest::newRow("shift_jis") << 932;
    QTest::newRow("euc-jp") << 51932;
}

void tst_CharsetConverter::detect()
{
    QFETCH(int, codePage);
    // The sample names no charset in its markup, so detection has only the byte patterns to go on.
    // It is encoded with the row's code page first, and the same number must come back.
    const QString sample = u"<html><head><title>日本語のページ</title></head><body><p>"
                           "これは文字コードの判定を試すための日本語の文章です。"
                           "ひらがな、カタカナ、漢字が十分に含まれていれば、"
                           "判定はかなり確かになります。東京都千代田区。</p></body></html>"_s;
    const std::optional<QByteArray> bytes = m_converter.ToCodePage(codePage, sample);
    QVERIFY(bytes);
    QCOMPARE(m_converter.DetectCodePage(*bytes), codePage);
    // Empty input gives 0 rather than a guess.
    QCOMPARE(m_converter.DetectCodePage(QByteArray()), 0);
}

// Runs the tests without creating an application object. The moc output is included below because
// the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(tst_CharsetConverter)
#include "tst_charsetconverter.moc"
