/*
 * Checks PercentEncode() and PercentDecode(), which turn text into percent-coded bytes of a chosen
 * charset and back. The index picks the charset: 1 is UTF-8, 2 is EUC-JP, and 0 and 3 are
 * Shift_JIS; other numbers fail with an empty optional. Tables compare each direction with fixed
 * strings, and roundTrip() then joins both directions through one shared converter.
 */
#include "charsetconverter.h"
#include "percentcode.h"

#include <QTest>

using namespace Qt::StringLiterals;

// QTest runs each test slot once per row of the "_data" slot with the same name, so the two names
// must stay matched.
class tst_PercentCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void roundTrip_data();
    void roundTrip();
};

// Letters, digits and "*-._" stay as they are, and other bytes become "%" with two upper-case
// digits. A blank becomes "%20", not "+", and blanks at both ends are removed first.
void tst_PercentCode::encode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // empty: failure

    QTest::newRow("utf-8 blank") << 1 << u"a b"_s << u"a%20b"_s;
    QTest::newRow("utf-8 tilde") << 1 << u"~user"_s << u"%7Euser"_s;
    QTest::newRow("utf-8 unreserved") << 1 << u"Az09*-._"_s << u"Az09*-._"_s;
    QTest::newRow("utf-8 reserved") << 1 << u"a+b&c=d/e"_s << u"a%2Bb%26c%3Dd%2Fe"_s;
    QTest::newRow("utf-8 trimmed") << 1 << u"  x  "_s << u"x"_s;
    QTest::newRow("utf-8 japanese") << 1 << u"日本語"_s << u"%E6%97%A5%E6%9C%AC%E8%AA%9E"_s;
    QTest::newRow("utf-8 outside the BMP") << 1 << u"\U0001F600"_s << u"%F0%9F%98%80"_s;
    // 日本語 in Shift_JIS is 93 FA 96 7B 8C EA: the second byte of 96 7B is
    // "{" and is encoded with its lead byte.
    QTest::newRow("shift_jis") << 3 << u"日本語"_s << u"%93%FA%96%7B%8C%EA"_s;
    QTest::newRow("index 0 is shift_jis") << 0 << u"日本語"_s << u"%93%FA%96%7B%8C%EA"_s;
    // 表 is 95 5C: the trail byte is a backslash.
    QTest::newRow("shift_jis trail byte ascii") << 3 << u"表示"_s << u"%95%5C%8E%A6"_s;
    // ア is 83 41 in Shift_JIS. 41 alone would be the letter "A", but as a trail byte it is encoded
    // too.
    QTest::newRow("shift_jis second byte a letter") << 3 << u"ア"_s << u"%83%41"_s;
    QTest::newRow("shift_jis half-width katakana") << 3 << u"ｱ"_s << u"%B1"_s;
    QTest::newRow("shift_jis mixed") << 3 << u"Qt 入門"_s << u"Qt%20%93%FC%96%E5"_s;
    QTest::newRow("euc-jp") << 2 << u"日本語"_s << u"%C6%FC%CB%DC%B8%EC"_s;
    QTest::newRow("euc-jp half-width katakana") << 2 << u"ｱ"_s << u"%8E%B1"_s;
    QTest::newRow("euc-jp ascii") << 2 << u"a b"_s << u"a%20b"_s;
    // The forms a Linux input method types, sent as Japanese servers expect.
    QTest::newRow("shift_jis wave dash") << 3 << u"a〜b"_s << u"a%81%60b"_s;
    // The minus sign is the pair 81 7C. The final "2" in the expected text is the plain digit
    // after it.
    QTest::newRow("shift_jis minus sign") << 0 << u"1−2"_s << u"1%81%7C2"_s;
    QTest::newRow("euc-jp wave dash") << 2 << u"a〜b"_s << u"a%A1%C1b"_s;
    QTest::newRow("euc-jp minus sign") << 2 << u"1−2"_s << u"1%A1%DD2"_s;
    QTest::newRow("empty") << 1 << QString() << QString();
    // Trimming leaves nothing, and empty text counts as a failure just like a bad index.
    QTest::newRow("only blanks") << 1 << u"   "_s << QString();
    QTest::newRow("index 4") << 4 << u"x"_s << QString();
    QTest::newRow("index -1") << -1 << u"x"_s << QString();
}

void tst_PercentCode::encode()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<QString> encoded = PercentEncode(index, text);
    // An empty cell stands for failure, so this table cannot describe a success with an empty
    // result.
    if (expected.isEmpty()) {
        QVERIFY(!encoded);
        return;
    }
    QVERIFY(encoded);
    QCOMPARE(*encoded, expected);
}

// Success has its own column here, apart from the expected text.
void tst_PercentCode::decode_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plus is a blank") << 1 << u"a+b"_s << true << u"a b"_s;
    QTest::newRow("%41") << 1 << u"%41"_s << true << u"A"_s;
    QTest::newRow("lower-case digits") << 1 << u"%e6%97%a5"_s << true << u"日"_s;
    QTest::newRow("trailing %") << 1 << u"abc%"_s << true << u"abc"_s;
    QTest::newRow("% with one character") << 1 << u"abc%4"_s << true << u"abc"_s;
    // Reading stops at the first bad digit, so "4G" gives 4 and "GG" gives 0. All three characters
    // are used up.
    QTest::newRow("invalid second digit") << 1 << u"%4G"_s << true << u"\x04"_s;
    QTest::newRow("no valid digit") << 1 << u"%GGx"_s << true << QString(QChar(0)) + u"x"_s;
    QTest::newRow("zero byte does not end")
        << 1 << u"a%00b"_s << true << u"a"_s + QChar(0) + u"b"_s;
    QTest::newRow("shift_jis") << 3 << u"%93%FA%96%7B%8C%EA"_s << true << u"日本語"_s;
    // Unencoded characters join the byte stream before the charset is applied: 96 followed by "{",
    // which is 7B, forms 本.
    QTest::newRow("shift_jis unencoded trail") << 0 << u"%96{"_s << true << u"本"_s;
    QTest::newRow("euc-jp") << 2 << u"%C6%FC%CB%DC%B8%EC"_s << true << u"日本語"_s;
    QTest::newRow("utf-8") << 1 << u"%E6%97%A5%E6%9C%AC%E8%AA%9E+x"_s << true << u"日本語 x"_s;
    QTest::newRow("plain text") << 1 << u"plain"_s << true << u"plain"_s;
    // A cut-off double-byte character is a replacement character, never a
    // control character that could be sent on as "%1A".
    QTest::newRow("shift_jis cut-off lead byte") << 3 << u"a%81"_s << true << u"a\uFFFD"_s;
    QTest::newRow("euc-jp cut-off lead byte") << 2 << u"a%A4"_s << true << u"a\uFFFD"_s;
    // The two leftover bytes E3 81 together give one replacement character.
    QTest::newRow("utf-8 cut-off sequence") << 1 << u"a%E3%81"_s << true << u"a\uFFFD"_s;
    QTest::newRow("index 4") << 4 << u"x"_s << false << QString();
}

void tst_PercentCode::decode()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(QString, expected);
    const std::optional<QString> decoded = PercentDecode(index, text);
    // Checked before the value is used, as reading an empty optional is undefined.
    QCOMPARE(bool(decoded), ok);
    if (ok)
        QCOMPARE(*decoded, expected);
}

void tst_PercentCode::roundTrip_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");

    // There are no blanks at the ends, because encoding trims them and the comparison would then
    // fail.
    const QString words = u"検索 キーワード ｶﾀｶﾅ abc-1.2_3*~!"_s;
    for (int index = 0; index < 4; ++index)
        QTest::addRow("index %d", index) << index << words;
}

void tst_PercentCode::roundTrip()
{
    QFETCH(int, index);
    QFETCH(QString, text);
    // One converter serves both calls, using the overloads that take it as an argument.
    const CCharsetConverter converter;
    const std::optional<QString> encoded = PercentEncode(converter, index, text);
    QVERIFY(encoded);
    const std::optional<QString> decoded = PercentDecode(converter, index, *encoded);
    QVERIFY(decoded);
    QCOMPARE(*decoded, text);
}

// Creates no application object, so these tests have no event loop to rely on.
QTEST_APPLESS_MAIN(tst_PercentCode)
#include "tst_percentcode.moc"
