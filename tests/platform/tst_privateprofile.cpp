/*
 * Checks PrivateProfile's reading and writing of ini files against real files in a temporary
 * folder. Most tests put exact bytes on disk with writeFile(), call PrivateProfile, and compare
 * the value read or the whole file from readFile(), so that untouched lines, line ends and
 * encoding count as well. PrivateProfile keeps parsed files between calls, so init() clears that
 * cache before each test function and data row, and several tests clear it midway to compare a
 * fresh parse with the cached one. The folder is shared by the whole run, so a file left by one
 * row is still there for the next.
 */
#include "privateprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

#include <climits>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

// Passed as the default where a test must tell a missing key from an empty value. It ends in no
// blank, so the trimming of defaults leaves it as it is.
const QString NoValue = u"<default>"_s;

} // namespace

class tst_PrivateProfile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();

    void readString_data();
    void readString();
    void readInt_data();
    void readInt();
    void namesInFileOrder();
    void containsSectionAndKey();
    void readStringCutsToMaxChars();
    void defaultLosesTrailingBlanks_data();
    void defaultLosesTrailingBlanks();

    void writeChangesOnlyItsLine_data();
    void writeChangesOnlyItsLine();
    void writtenValueReadsBack_data();
    void writtenValueReadsBack();
    void invalidWriteLeavesFile_data();
    void invalidWriteLeavesFile();
    void sectionWrittenAtOnce();

    void utf16FileStaysUtf16_data();
    void utf16FileStaysUtf16();
    void utf8BomIsKept();
    void shiftJisFileIsReadAndStaysShiftJis();
    void shiftJisFileTakesTextItLacksAsUtf8();

    void hostileInput_data();
    void hostileInput();
    void megabyteLine();
    void hugeFileIsNeitherReadNorRewritten();

    void structBlock_data();
    void structBlock();
    void structBlockInFile();

    void writeFailsWithoutFolder();
    void unreadableFileIsKept();
    void failedCommitLeavesOldFile();

    void cachePicksUpOutsideEdits();
    void writeKeepsOutsideEditOfOtherKeys();

    void writeBatch_data();
    void writeBatch();
    void nestedBatchWritesAtOutermostEnd();

private:
    // Builds the name only; nothing is created on disk.
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }
    void writeFile(const QString &file, const QByteArray &bytes);
    QByteArray readFile(const QString &file) const;

    // Lives as long as the test object and is removed with it. Files stay between tests, so each
    // test uses its own names or removes the file first.
    QTemporaryDir m_dir;
};

void tst_PrivateProfile::init()
{
    QVERIFY(m_dir.isValid());
    // Rows reuse the same file name within moments, and a parse kept from the row before could
    // otherwise answer for the new content.
    PrivateProfile::clearCache();
}

// Replaces the whole file with these bytes, without any line end conversion. A failed check in
// here marks the test as failed but returns from this helper only, so the caller goes on.
void tst_PrivateProfile::writeFile(const QString &file, const QByteArray &bytes)
{
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(out.write(bytes), bytes.size());
}

// A file that is missing or cannot be opened gives empty bytes, just like an empty file. Tests
// that need the difference ask QFileInfo::exists() as well.
QByteArray tst_PrivateProfile::readFile(const QString &file) const
{
    QFile in(file);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

void tst_PrivateProfile::readString_data()
{
    // Each row is a complete file, one query and its answer. NoValue as the answer means that the
    // key must not be found.
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    const QByteArray basic = "[Main]\r\nKey=value\r\n";
    QTest::newRow("plain") << basic << u"Main"_s << u"Key"_s << u"value"_s;
    QTest::newRow("section case") << basic << u"mAIN"_s << u"Key"_s << u"value"_s;
    QTest::newRow("key case") << basic << u"Main"_s << u"KEY"_s << u"value"_s;
    QTest::newRow("blanks in the query") << basic << u" Main\t"_s << u" Key "_s << u"value"_s;
    // Blanks and tabs go around the section name, the key and the value, while those inside the
    // value stay.
    QTest::newRow("blanks in the file")
        << QByteArray("  [ Main ]  \r\n\t Key \t=  spaced value \t\r\n") << u"Main"_s << u"Key"_s
        << u"spaced value"_s;
    QTest::newRow("double quotes") << QByteArray("[S]\nk=\" a b \"\n") << u"S"_s << u"k"_s << u" a b "_s;
    QTest::newRow("single quotes") << QByteArray("[S]\nk='x'\n") << u"S"_s << u"k"_s << u"x"_s;
    // One outer pair is removed and no more: ""x"" reads as "x" with its quotes.
    QTest::newRow("one pair only") << QByteArray("[S]\nk=\"\"x\"\"\n") << u"S"_s << u"k"_s << u"\"x\""_s;
    // The first and last character have to be the same quote to count as a pair.
    QTest::newRow("unmatched quotes") << QByteArray("[S]\nk=\"x'\n") << u"S"_s << u"k"_s << u"\"x'"_s;
    // A single quote is the first and the last character at once, but it takes two characters to
    // make a pair, so it stays.
    QTest::newRow("lone quote") << QByteArray("[S]\nk=\"\n") << u"S"_s << u"k"_s << u"\""_s;
    QTest::newRow("equals in value") << QByteArray("[S]\nk=a=b\n") << u"S"_s << u"k"_s << u"a=b"_s;
    // The key is there with an empty value, which must not turn into the default.
    QTest::newRow("empty value") << QByteArray("[S]\nk=\n") << u"S"_s << u"k"_s << QString(u""_s);
    QTest::newRow("first duplicate key")
        << QByteArray("[S]\nk=1\nK=2\n") << u"S"_s << u"k"_s << u"1"_s;
    // Names compare without regard to case, so K=2 is a duplicate of k=1. The first line wins even
    // when the query is spelled exactly like the later one.
    QTest::newRow("first duplicate key, asked in the later spelling")
        << QByteArray("[S]\nk=1\nK=2\n") << u"S"_s << u"K"_s << u"1"_s;
    QTest::newRow("first duplicate section, asked in the later spelling")
        << QByteArray("[S]\na=1\n[s]\na=2\n") << u"s"_s << u"a"_s << u"1"_s;
    QTest::newRow("first duplicate section")
        << QByteArray("[S]\na=1\n[s]\na=2\nb=3\n") << u"S"_s << u"a"_s << u"1"_s;
    // Sections of the same name are not merged; a key found only in the second one counts as
    // missing.
    QTest::newRow("keys of a later duplicate section are not seen")
        << QByteArray("[S]\na=1\n[s]\nb=3\n") << u"S"_s << u"b"_s << NoValue;
    QTest::newRow("comment") << QByteArray("[S]\n;k=1\nk=2\n") << u"S"_s << u"k"_s << u"2"_s;
    // A line without an equals sign is skipped even if its text is the name asked for, and the
    // search goes on to k=2.
    QTest::newRow("line without equals") << QByteArray("[S]\nk\nk=2\n") << u"S"_s << u"k"_s << u"2"_s;
    QTest::newRow("key before any section")
        << QByteArray("k=0\n[S]\nj=1\n") << u"S"_s << u"k"_s << NoValue;
    QTest::newRow("text after the header") << QByteArray("[S] ; note\nk=1\n") << u"S"_s << u"k"_s << u"1"_s;
    // The name ends at the last closing bracket of the line, so a bracket inside it is part of the
    // name.
    QTest::newRow("name up to the last bracket")
        << QByteArray("[a]b]\nk=1\n") << u"a]b"_s << u"k"_s << u"1"_s;
    // Since "[T" opens no section, k=1 still belongs to [S].
    QTest::newRow("header without bracket is no header")
        << QByteArray("[S]\n[T\nk=1\n") << u"S"_s << u"k"_s << u"1"_s;
    QTest::newRow("LF only, no final line end") << QByteArray("[S]\nk=1") << u"S"_s << u"k"_s << u"1"_s;
    QTest::newRow("lone CR") << QByteArray("[S]\r\nk=1\r") << u"S"_s << u"k"_s << u"1"_s;
    // CR, LF and CR LF each end a line.
    QTest::newRow("CR line ends, first key") << QByteArray("[A]\rx=0\r[S]\rk=1\rj=2\r") << u"S"_s << u"k"_s
                                             << u"1"_s;
    QTest::newRow("CR line ends, later key") << QByteArray("[A]\rx=0\r[S]\rk=1\rj=2\r") << u"S"_s << u"j"_s
                                             << u"2"_s;
    QTest::newRow("CR line ends, other section") << QByteArray("[A]\rx=0\r[S]\rx=1\r") << u"A"_s << u"x"_s
                                                 << u"0"_s;
    QTest::newRow("mixed line ends")
        << QByteArray("[A]\rk=1\n[S]\r\nj=2\rz=3") << u"S"_s << u"z"_s << u"3"_s;
    // Each CR ends a line by itself; only CR followed by LF counts as one line end.
    QTest::newRow("CR CR is a blank line between")
        << QByteArray("[S]\r\rk=1\r\r") << u"S"_s << u"k"_s << u"1"_s;
    // The length is needed because of the zero bytes: 2 for the mark and 22 for eleven UTF-16
    // units. The literal is split before each digit, since \0 followed by 1 would be read as the
    // single octal escape \01.
    QTest::newRow("UTF-16 with CR line ends")
        << QByteArray("\xFF\xFE[\0S\0]\0\r\0k\0=\0" "1\0\r\0j\0=\0" "2\0", 24) << u"S"_s << u"j"_s << u"2"_s;
    // Without the length the array would end at the NUL. Nine bytes run up to the b, so the last
    // line has no line end here.
    QTest::newRow("NUL in value") << QByteArray("[S]\nk=a\0b\n", 9) << u"S"_s << u"k"_s
                                  << QString(u"a\0b"_s);
    QTest::newRow("missing key") << basic << u"Main"_s << u"Other"_s << NoValue;
    QTest::newRow("missing section") << basic << u"Other"_s << u"Key"_s << NoValue;
    // A section with an empty name cannot be addressed, so its keys are out of reach.
    QTest::newRow("empty section name") << QByteArray("[]\nk=1\n") << QString() << u"k"_s << NoValue;
    QTest::newRow("UTF-8") << QByteArray("[表示]\n名前=値です\n") << u"表示"_s << u"名前"_s << u"値です"_s;
}

void tst_PrivateProfile::readString()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);

    const QString file = path(u"read.ini"_s);
    writeFile(file, content);
    QCOMPARE(PrivateProfile::readString(file, section, key, NoValue), expected);
    // contains() has to agree with readString() in every row, including the one where the value is
    // empty.
    QCOMPARE(PrivateProfile::contains(file, section, key), expected != NoValue);
}

void tst_PrivateProfile::readInt_data()
{
    // Null and empty differ here: null leaves the key out of the file, while QByteArray("") writes
    // "n=" with nothing behind it.
    QTest::addColumn<QByteArray>("value"); // empty QByteArray(): key missing
    QTest::addColumn<qint64>("asInt");
    QTest::addColumn<quint32>("asUInt");

    QTest::newRow("decimal") << QByteArray("1121") << qint64(1121) << quint32(1121);
    // As 32 unsigned bits -5 is 4294967296 - 5 = 4294967291, which is 0xFFFFFFFB.
    QTest::newRow("negative") << QByteArray("-5") << qint64(-5) << quint32(0xFFFFFFFB);
    QTest::newRow("plus") << QByteArray("+3") << qint64(3) << quint32(3);
    QTest::newRow("digits up to the first non-digit") << QByteArray("12abc") << qint64(12) << quint32(12);
    QTest::newRow("no digits") << QByteArray("abc") << qint64(0) << quint32(0);
    // Reading stops at the x, so only the leading 0 counts.
    QTest::newRow("no hexadecimal") << QByteArray("0x10") << qint64(0) << quint32(0);
    QTest::newRow("quoted") << QByteArray("\"42\"") << qint64(42) << quint32(42);
    // The same 32 bits are read two ways: all ones is -1 when signed and 4294967295 when unsigned.
    QTest::newRow("largest unsigned") << QByteArray("4294967295") << qint64(-1) << quint32(0xFFFFFFFF);
    // The number is 2 to the 32nd plus 1, and the low 32 bits leave 1.
    QTest::newRow("wraps") << QByteArray("4294967297") << qint64(1) << quint32(1);
    // An empty value gives the default, unlike "abc" above, which is there but has no digits and
    // gives 0.
    QTest::newRow("empty value gives the default") << QByteArray("") << qint64(77) << quint32(77);
    QTest::newRow("missing key gives the default") << QByteArray() << qint64(77) << quint32(77);
}

void tst_PrivateProfile::readInt()
{
    QFETCH(QByteArray, value);
    QFETCH(qint64, asInt);
    QFETCH(quint32, asUInt);

    const QString file = path(u"int.ini"_s);
    // The row with a null value still writes the section, so it tests a missing key and not a
    // missing file.
    writeFile(file, value.isNull() ? QByteArray("[S]\r\n") : "[S]\r\nn=" + value + "\r\n");
    QCOMPARE(PrivateProfile::readInt(file, u"S"_s, u"n"_s, 77), asInt);
    QCOMPARE(PrivateProfile::readUInt(file, u"S"_s, u"n"_s, 77), asUInt);
}

void tst_PrivateProfile::namesInFileOrder()
{
    const QString file = path(u"names.ini"_s);
    // The file holds a duplicate key, a comment, a duplicate section and a section without a name;
    // none of them may add a name to the lists.
    writeFile(file, "[Zeta]\nb=1\na=2\nB=3\n;c=4\n\n[alpha]\nx=1\n[ZETA]\nlater=1\n[]\nhidden=1\n");
    QCOMPARE(PrivateProfile::sectionNames(file), QStringList({u"Zeta"_s, u"alpha"_s}));
    // The order is that of the file and not alphabetical. B repeats b, and "later" stands in the
    // second [ZETA], so both are left out.
    QCOMPARE(PrivateProfile::keyNames(file, u"zeta"_s), QStringList({u"b"_s, u"a"_s}));
    QCOMPARE(PrivateProfile::keyNames(file, u"missing"_s), QStringList());
    // A file that does not exist gives an empty list and no error.
    QCOMPARE(PrivateProfile::sectionNames(path(u"absent.ini"_s)), QStringList());
}

void tst_PrivateProfile::containsSectionAndKey()
{
    const QString file = path(u"contains.ini"_s);
    writeFile(file, "[Empty]\n[Full]\nk=\n");
    // Without a key the question is about the section alone, and a section with no keys is still
    // there.
    QVERIFY(PrivateProfile::contains(file, u"empty"_s));
    QVERIFY(PrivateProfile::contains(file, u"Full"_s, u"K"_s));
    QVERIFY(!PrivateProfile::contains(file, u"Empty"_s, u"k"_s));
    QVERIFY(!PrivateProfile::contains(file, u"Other"_s));
}

void tst_PrivateProfile::readStringCutsToMaxChars()
{
    const QString file = path(u"cut.ini"_s);
    // The four bytes F0 9F 98 80 are one character, U+1F600, which takes two UTF-16 units. The
    // stored text is therefore four units long: a, the pair, z.
    writeFile(file, "[S]\nk=abcdef\nemoji=a\xF0\x9F\x98\x80z\n");
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s, QString(), 3), u"abc"_s);
    // The limit applies to the default as well.
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"missing"_s, u"default"_s, 3), u"def"_s);
    // The cut never leaves half of a surrogate pair.
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"emoji"_s, QString(), 2), u"a"_s);
    // Limits count UTF-16 units: 3 holds the a and the whole pair, while 2 would end inside the
    // pair and so gives the a alone.
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"emoji"_s, QString(), 3), u"a\U0001F600"_s);
}

void tst_PrivateProfile::defaultLosesTrailingBlanks_data()
{
    QTest::addColumn<bool>("fileExists");
    QTest::addColumn<QString>("def");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << true << u"abc  "_s << u"abc"_s;
    QTest::newRow("tab and blank") << true << u"a b\t "_s << u"a b"_s;
    QTest::newRow("leading blanks stay") << true << u"  abc"_s << u"  abc"_s;
    // A default made of blanks only becomes empty.
    QTest::newRow("only blanks") << true << u"   "_s << u""_s;
    QTest::newRow("no file") << false << u"x "_s << u"x"_s;
}

// A missing key gives the default as the Windows reader gives it.
void tst_PrivateProfile::defaultLosesTrailingBlanks()
{
    QFETCH(bool, fileExists);
    QFETCH(QString, def);
    QFETCH(QString, expected);
    const QString file = path(u"default.ini"_s);
    // The row before leaves its file behind, and the row without a file needs it gone.
    QFile::remove(file);
    if (fileExists)
        writeFile(file, "[S]\nk=\" v \"\n");
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"missing"_s, def), expected);
    // A stored value keeps the blanks its quotes protect.
    if (fileExists)
        QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s, def), u" v "_s);
}

void tst_PrivateProfile::writeChangesOnlyItsLine_data()
{
    QTest::addColumn<QByteArray>("before"); // null: no file
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");   // null: delete the section
    QTest::addColumn<QString>("value"); // null: delete the key
    QTest::addColumn<QByteArray>("after");

    // The comment, the uneven spacing, the blank line and the blanks around z=3 are there so that
    // a write which tidies up more than its own line is noticed.
    const QByteArray crlf = "; top\r\n[A]\r\nx = 1\r\ny=2\r\n\r\n[B]\r\n  z=3  \r\n";
    // The query says a and X, but the file keeps its own spelling and the blanks around the equals
    // sign; only the value is replaced.
    QTest::newRow("replace keeps name and spacing")
        << crlf << u"a"_s << u"X"_s << u"5"_s
        << QByteArray("; top\r\n[A]\r\nx = 5\r\ny=2\r\n\r\n[B]\r\n  z=3  \r\n");
    QTest::newRow("same value: nothing changes") << crlf << u"A"_s << u"y"_s << u"2"_s << crlf;
    // The new line goes after y=2 and before the blank line, which stays as the gap in front of
    // [B].
    QTest::newRow("new key after the section's last line")
        << crlf << u"A"_s << u"w"_s << u"9"_s
        << QByteArray("; top\r\n[A]\r\nx = 1\r\ny=2\r\nw=9\r\n\r\n[B]\r\n  z=3  \r\n");
    QTest::newRow("new key into an empty section")
        << QByteArray("[A]\n[B]\nk=1\n") << u"A"_s << u"n"_s << u"v"_s << QByteArray("[A]\nn=v\n[B]\nk=1\n");
    // The old last line gets the line end it lacked before the new one follows; otherwise the two
    // would run together as "k=1n=v".
    QTest::newRow("new key after a last line without line end")
        << QByteArray("[A]\nk=1") << u"A"_s << u"n"_s << u"v"_s << QByteArray("[A]\nk=1\nn=v\n");
    // A new section follows the last line directly, as current Windows writes it.
    QTest::newRow("new section in an LF file")
        << QByteArray("[A]\nk=1\n") << u"C"_s << u"n"_s << u"v"_s << QByteArray("[A]\nk=1\n[C]\nn=v\n");
    QTest::newRow("new section in a CR LF file")
        << QByteArray("[A]\r\nk=1\r\n") << u"C"_s << u"n"_s << u"v"_s
        << QByteArray("[A]\r\nk=1\r\n[C]\r\nn=v\r\n");
    QTest::newRow("new section after a last line without line end")
        << QByteArray("[A]\r\nk=1") << u"C"_s << u"n"_s << u"v"_s << QByteArray("[A]\r\nk=1\r\n[C]\r\nn=v\r\n");
    // The added lines end as the file's own lines do, here with a bare CR.
    QTest::newRow("new section in a CR file")
        << QByteArray("[A]\rk=1\r") << u"C"_s << u"n"_s << u"v"_s << QByteArray("[A]\rk=1\r[C]\rn=v\r");
    QTest::newRow("new key in a CR file")
        << QByteArray("[A]\rk=1\r[B]\rj=2\r") << u"A"_s << u"n"_s << u"v"_s
        << QByteArray("[A]\rk=1\rn=v\r[B]\rj=2\r");
    QTest::newRow("replace in a CR file")
        << QByteArray("[A]\rk=1\r[B]\rk=2\r") << u"B"_s << u"k"_s << u"3"_s << QByteArray("[A]\rk=1\r[B]\rk=3\r");
    QTest::newRow("new section after a blank line")
        << QByteArray("[A]\r\nk=1\r\n\r\n") << u"C"_s << u"n"_s << u"v"_s
        << QByteArray("[A]\r\nk=1\r\n\r\n[C]\r\nn=v\r\n");
    QTest::newRow("new file uses CR LF") << QByteArray() << u"S"_s << u"k"_s << u"v"_s
                                         << QByteArray("[S]\r\nk=v\r\n");
    QTest::newRow("first of duplicate sections is written")
        << QByteArray("[A]\nk=1\n[a]\nk=2\n") << u"A"_s << u"k"_s << u"3"_s
        << QByteArray("[A]\nk=3\n[a]\nk=2\n");
    // Reading strips blanks around a bare value, so a value that begins or ends with one is stored
    // in quotes.
    QTest::newRow("blanks kept by quotes")
        << QByteArray("[S]\n") << u"S"_s << u"k"_s << u" v "_s << QByteArray("[S]\nk=\" v \"\n");
    // If only k=1 were removed, K=3 would come to light as the value and the key would seem not to
    // be deleted. The k in [T] is another key and stays.
    QTest::newRow("delete key, every duplicate")
        << QByteArray("[S]\nk=1\nj=2\nK=3\n[T]\nk=4\n") << u"s"_s << u"k"_s << QString()
        << QByteArray("[S]\nj=2\n[T]\nk=4\n");
    QTest::newRow("delete missing key") << crlf << u"A"_s << u"none"_s << QString() << crlf;
    // The blank line goes with the section it belongs to, since a section reaches to the next
    // header. The comment above the first header is kept.
    QTest::newRow("delete section, every duplicate")
        << QByteArray("; c\n[S]\nk=1\n\n[T]\nj=2\n[s]\nk=3\n") << u"S"_s << QString() << QString()
        << QByteArray("; c\n[T]\nj=2\n");
    QTest::newRow("delete missing section") << crlf << u"Q"_s << QString() << QString() << crlf;
    // There is nothing to delete, so the call succeeds and must not create an empty file.
    QTest::newRow("delete from no file") << QByteArray() << u"S"_s << u"k"_s << QString() << QByteArray();
}

void tst_PrivateProfile::writeChangesOnlyItsLine()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, after);

    const QString file = path(u"write.ini"_s);
    QFile::remove(file);
    if (!before.isNull())
        writeFile(file, before);
    // Test columns cannot leave a string out, so a null QString stands for a missing argument. An
    // empty string is not null and is passed on as a real value.
    const std::optional<QString> keyArg = key.isNull() ? std::nullopt : std::optional(key);
    const std::optional<QString> valueArg = value.isNull() ? std::nullopt : std::optional(value);
    QVERIFY(PrivateProfile::writeString(file, section, keyArg, valueArg));
    QCOMPARE(readFile(file), after);
    // readFile() gives empty bytes for a missing file too, so the comparison above would not
    // notice an empty file created by a delete.
    QCOMPARE(QFileInfo::exists(file), !before.isNull() || !after.isEmpty());

    // The cached parse and a fresh parse of the written file agree.
    if (keyArg) {
        const QString cached = PrivateProfile::readString(file, section, *keyArg, NoValue);
        PrivateProfile::clearCache();
        QCOMPARE(PrivateProfile::readString(file, section, *keyArg, NoValue), cached);
        // After a delete the value is NoValue, so the same line covers both writing and deleting.
        QCOMPARE(cached, valueArg.value_or(NoValue));
    } else {
        QVERIFY(!PrivateProfile::contains(file, section));
    }
}

void tst_PrivateProfile::writtenValueReadsBack_data()
{
    // Stored as they are, several of these would come back changed: "quoted" would lose its quotes
    // and the outer blanks would be cut. The writer has to protect them so that the reader gives
    // back the same text.
    QTest::addColumn<QString>("value");
    QTest::newRow("blanks") << u"  two  blanks "_s;
    QTest::newRow("double quoted") << u"\"quoted\""_s;
    QTest::newRow("single quoted") << u"'single'"_s;
    QTest::newRow("lone quote") << u"\""_s;
    QTest::newRow("empty") << u""_s;
    QTest::newRow("equals and brackets") << u"[a]=b;c"_s;
    QTest::newRow("Japanese") << u"日本語のタイトル"_s;
    QTest::newRow("outside the BMP") << u"\U0001F600"_s;
    QTest::newRow("NUL") << QString(u"a\0b"_s);
}

void tst_PrivateProfile::writtenValueReadsBack()
{
    QFETCH(QString, value);
    const QString file = path(u"roundtrip.ini"_s);
    writeFile(file, "[S]\r\nk=old\r\n");
    // One call replaces a line and the other adds one, and both ways have to protect the value.
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"k"_s, value));
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"new"_s, value));
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), value);
    // The first read may be answered from what the write left in memory; after this only the bytes
    // on disk count.
    PrivateProfile::clearCache();
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), value);
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"new"_s), value);
}

void tst_PrivateProfile::invalidWriteLeavesFile_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each of these would change the structure when read again. This value would be cut to "a" and
    // leave a stray line "b".
    QTest::newRow("line break in value") << u"S"_s << u"k"_s << u"a\nb"_s;
    QTest::newRow("CR in value") << u"S"_s << u"k"_s << u"a\rb"_s;
    QTest::newRow("line break in key") << u"S"_s << u"k\nx"_s << u"v"_s;
    // Read back, the line "a=b=v" would be a key a with the value "b=v".
    QTest::newRow("equals in key") << u"S"_s << u"a=b"_s << u"v"_s;
    QTest::newRow("key looks like a section") << u"S"_s << u"[k"_s << u"v"_s;
    QTest::newRow("key looks like a comment") << u"S"_s << u";k"_s << u"v"_s;
    // Names are trimmed, so a key of blanks only is an empty key.
    QTest::newRow("empty key") << u"S"_s << u"  "_s << u"v"_s;
    QTest::newRow("empty section") << QString() << u"k"_s << u"v"_s;
    // Half of a surrogate pair is no character and has no valid form in UTF-8.
    QTest::newRow("lone surrogate") << u"S"_s << u"k"_s << QString(QChar(0xD800));
}

void tst_PrivateProfile::invalidWriteLeavesFile()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    const QString file = path(u"invalid.ini"_s);
    const QByteArray before = "[S]\nk=1\n";
    writeFile(file, before);
    QVERIFY(!PrivateProfile::writeString(file, section, key, value));
    // A refusal must come before the file is touched; a partly applied write would show here.
    QCOMPARE(readFile(file), before);
}

void tst_PrivateProfile::sectionWrittenAtOnce()
{
    const QString file = path(u"section.ini"_s);
    writeFile(file, "; note\n[A]\nx=1\n[List]\nold=1\nold2=2\n[B]\ny=2\n");
    // The old section goes whatever the case of its name.
    QVERIFY(PrivateProfile::writeSection(file, u"LIST"_s, {{u"k0"_s, u"a"_s}, {u"k1"_s, u"b"_s}}));
    // The section is not rewritten in place: the old one is removed and the new one goes to the
    // end, in the spelling given. That is why LIST now follows B.
    QCOMPARE(PrivateProfile::sectionNames(file), (QStringList{u"A"_s, u"B"_s, u"LIST"_s}));
    // The old keys are gone, so writing a section replaces it and does not merge with it.
    QCOMPARE(PrivateProfile::keyNames(file, u"List"_s), (QStringList{u"k0"_s, u"k1"_s}));
    QCOMPARE(PrivateProfile::readString(file, u"B"_s, u"y"_s), u"2"_s);
    QVERIFY(readFile(file).startsWith("; note\n[A]\nx=1\n"));

    // One refused entry: neither the file nor what is read back changes.
    const QByteArray before = readFile(file);
    // The first entry is valid and the second is refused for its equals sign. Reading k0 below
    // shows whether the valid one had already got into the file or the cache.
    QVERIFY(!PrivateProfile::writeSection(file, u"List"_s, {{u"k0"_s, u"c"_s}, {u"bad=key"_s, u"d"_s}}));
    QCOMPARE(readFile(file), before);
    QCOMPARE(PrivateProfile::readString(file, u"List"_s, u"k0"_s), u"a"_s);

    // The same list again writes nothing; an empty one removes the section.
    QVERIFY(PrivateProfile::writeSection(file, u"LIST"_s, {{u"k0"_s, u"a"_s}, {u"k1"_s, u"b"_s}}));
    QCOMPARE(readFile(file), before);
    // Sections are matched by name in any case, so "List" removes the section written as "LIST".
    QVERIFY(PrivateProfile::writeSection(file, u"List"_s, {}));
    QVERIFY(!PrivateProfile::contains(file, u"List"_s));
    QVERIFY(PrivateProfile::contains(file, u"B"_s, u"y"_s));
}

void tst_PrivateProfile::utf16FileStaysUtf16_data()
{
    QTest::addColumn<bool>("littleEndian");
    QTest::newRow("UTF-16LE") << true;
    QTest::newRow("UTF-16BE") << false;
}

void tst_PrivateProfile::utf16FileStaysUtf16()
{
    QFETCH(bool, littleEndian);
    const auto encoding = littleEndian ? QStringConverter::Utf16LE : QStringConverter::Utf16BE;
    // QStringEncoder writes no byte order mark unless asked, so the test puts the mark in front by
    // itself and the same helper can encode any piece.
    auto encode = [encoding](const QString &text) { return QByteArray(QStringEncoder(encoding).encode(text)); };
    const QByteArray bom = littleEndian ? "\xFF\xFE" : "\xFE\xFF";
    const QByteArray before = bom + encode(u"[表示]\r\n名前=値\r\nother=その他\r\n"_s);
    const QString file = path(u"utf16.ini"_s);
    writeFile(file, before);

    QCOMPARE(PrivateProfile::readString(file, u"表示"_s, u"名前"_s), u"値"_s);
    QVERIFY(PrivateProfile::writeString(file, u"表示"_s, u"名前"_s, u"新しい値"_s));
    // A new section adds a header and line ends, which have to be written as two-byte units in the
    // file's byte order as well.
    QVERIFY(PrivateProfile::writeString(file, u"新"_s, u"k"_s, u"v"_s));

    const QByteArray after = readFile(file);
    // Comparing all bytes shows that there is still one mark at the front and that the untouched
    // line kept its form.
    QCOMPARE(after, bom + encode(u"[表示]\r\n名前=新しい値\r\nother=その他\r\n[新]\r\nk=v\r\n"_s));
    PrivateProfile::clearCache();
    QCOMPARE(PrivateProfile::readString(file, u"表示"_s, u"other"_s), u"その他"_s);
    QCOMPARE(PrivateProfile::readString(file, u"新"_s, u"K"_s), u"v"_s);
}

void tst_PrivateProfile::utf8BomIsKept()
{
    const QString file = path(u"bom.ini"_s);
    writeFile(file, "\xEF\xBB\xBF[S]\nk=1\n");
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"1"_s);
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"k"_s, u"値"_s));
    // The three bytes after "k=" are the new value in UTF-8. The mark must still be there once,
    // before the first header.
    QCOMPARE(readFile(file), QByteArray("\xEF\xBB\xBF[S]\nk=\xE5\x80\xA4\n"));
}

void tst_PrivateProfile::shiftJisFileIsReadAndStaysShiftJis()
{
    const QByteArray original = readFile(qEnvironmentVariable("BW_TEST_DATA") + u"/privateprofile/shiftjis.ini"_s);
    // readFile() gives empty bytes when the data file is not found, so this stops here instead of
    // failing later on a value.
    QVERIFY(!original.isEmpty());
    const QString file = path(u"sjis.ini"_s);
    writeFile(file, original);

    QCOMPARE(PrivateProfile::readString(file, u"mainframe"_s, u"title"_s), u"ブラウザー ｶﾀｶﾅ"_s);
    QCOMPARE(PrivateProfile::readString(file, u"Search"_s, u"Word"_s), u"日本語の検索"_s);
    // 0x5C, the second byte of 表, is no escape and no blank.
    QCOMPARE(PrivateProfile::readString(file, u"Search"_s, u"Quoted"_s), u" 表示 "_s);
    QCOMPARE(PrivateProfile::readInt(file, u"MainFrame"_s, u"State"_s, 0), 1121);

    QVERIFY(PrivateProfile::writeString(file, u"MainFrame"_s, u"State"_s, u"5"_s));
    QVERIFY(PrivateProfile::writeString(file, u"Search"_s, u"New"_s, u"漢字"_s));
    // The expected file is made from the original bytes and not from decoded text, so everything
    // but the two edits has to be identical to the last byte.
    QByteArray expected = original;
    expected.replace("State=1121", "State=5");
    // The four bytes are the new value in Shift JIS. Appending is right because a new key follows
    // its section's last line, and Search is the last section of the data file.
    expected.append("New=\x8A\xBF\x8E\x9A\r\n");
    QCOMPARE(readFile(file), expected);
    PrivateProfile::clearCache();
    QCOMPARE(PrivateProfile::readString(file, u"Search"_s, u"New"_s), u"漢字"_s);
    QCOMPARE(PrivateProfile::readString(file, u"MainFrame"_s, u"Title"_s), u"ブラウザー ｶﾀｶﾅ"_s);
}

void tst_PrivateProfile::shiftJisFileTakesTextItLacksAsUtf8()
{
    const QByteArray original = readFile(qEnvironmentVariable("BW_TEST_DATA") + u"/privateprofile/shiftjis.ini"_s);
    const QString file = path(u"sjis-emoji.ini"_s);
    writeFile(file, original);
    // Read before the change of encoding, to be compared with what the UTF-8 file gives later.
    const QString title = PrivateProfile::readString(file, u"MainFrame"_s, u"Title"_s);

    // CP932 has no emoji: the file becomes UTF-8 as a whole, every value kept.
    QVERIFY(PrivateProfile::writeString(file, u"Search"_s, u"Word"_s, u"\U0001F600"_s));
    const QByteArray after = readFile(file);
    QVERIFY(after.isValidUtf8());
    // The original is not UTF-8, so it is read as Latin-1, which turns each byte into one
    // character. That is enough to count lines, because a line feed byte is never half of a Shift
    // JIS character.
    QCOMPARE(QString::fromUtf8(after).count(u'\n'), QString::fromLatin1(original).count(u'\n'));
    PrivateProfile::clearCache();
    QCOMPARE(PrivateProfile::readString(file, u"Search"_s, u"Word"_s), u"\U0001F600"_s);
    QCOMPARE(PrivateProfile::readString(file, u"MainFrame"_s, u"Title"_s), title);
    QCOMPARE(PrivateProfile::readString(file, u"Search"_s, u"Quoted"_s), u" 表示 "_s);
}

void tst_PrivateProfile::hostileInput_data()
{
    QTest::addColumn<QByteArray>("content");
    // The fixed seed makes the same bytes on each run, so a failure can be repeated.
    QRandomGenerator random(20240611);
    QByteArray garbage(64 * 1024, Qt::Uninitialized);
    for (char &byte : garbage)
        byte = char(random.bounded(256));
    QTest::newRow("binary garbage") << garbage;
    QTest::newRow("NUL bytes") << QByteArray(4096, '\0');
    QTest::newRow("NUL around a section") << QByteArray("\0[S]\0\nk=\0\n", 11);
    QTest::newRow("brackets only") << QByteArray("[[[[]]]]\n[\n]\n=\n==\n[=]\n");
    QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0v");
    // The 17 bytes are the mark, seven whole units and a single 0x0A. That last byte is half a
    // unit and must not be taken for a line end.
    QTest::newRow("odd UTF-16 ending in a line-feed byte")
        << QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=\0v\0\n", 17);
    // Only the big-endian mark: a file with an encoding but no text.
    QTest::newRow("BOM only") << QByteArray("\xFE\xFF");
    QTest::newRow("CR only") << QByteArray(1000, '\r');
}

void tst_PrivateProfile::hostileInput()
{
    QFETCH(QByteArray, content);
    const QString file = path(u"hostile.ini"_s);
    writeFile(file, content);

    const QStringList sections = PrivateProfile::sectionNames(file);
    QHash<QString, QString> before;
    // Whatever the parser makes of the damaged content is recorded first. The test does not say
    // what the names should be, only that a write elsewhere leaves them as they were.
    for (const QString &section : sections) {
        for (const QString &key : PrivateProfile::keyNames(file, section))
            before.insert(section + u'\n' + key, PrivateProfile::readString(file, section, key));
    }
    // The write has to succeed even on garbage; the new section is added behind it.
    QVERIFY(PrivateProfile::writeString(file, u"Brambleway"_s, u"Check"_s, u"written"_s));
    const QByteArray after = readFile(file);
    // The damaged bytes stay in front of the new section, unchanged.
    QVERIFY(after.startsWith(content));

    PrivateProfile::clearCache();
    QCOMPARE(PrivateProfile::readString(file, u"Brambleway"_s, u"Check"_s), u"written"_s);
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        // A line feed ends a line in the file, so it cannot be part of a section or key name, and
        // splitting at it gives back exactly the two names.
        const QStringList parts = it.key().split(u'\n');
        QCOMPARE(PrivateProfile::readString(file, parts[0], parts[1]), it.value());
    }
}

void tst_PrivateProfile::megabyteLine()
{
    const QString file = path(u"long.ini"_s);
    // The 3 MiB value is followed by a 2 MiB line without an equals sign, and the key behind them
    // must still be found.
    const QByteArray longValue(3 * 1024 * 1024, 'x');
    writeFile(file, "[S]\r\nlong=" + longValue + "\r\n" + QByteArray(2 * 1024 * 1024, 'y') + "\r\nk=1\r\n");
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"long"_s, QString(), 5), u"xxxxx"_s);
    // INT_MAX asks for the value without a cut in practice, so its full length must come back.
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"long"_s, QString(), INT_MAX).size(), longValue.size());
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"1"_s);
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"k"_s, u"2"_s));
    // The terms follow the file: "[S]" with its line end 5, "long=" 5, the value, 2, the line of
    // y, 2, and "k=2" with its line end 5. That makes 5242899 bytes, as many as before the write.
    QCOMPARE(readFile(file).size(), 5 + 5 + longValue.size() + 2 + 2 * 1024 * 1024 + 2 + 5);
}

void tst_PrivateProfile::hugeFileIsNeitherReadNorRewritten()
{
    const QString file = path(u"huge.ini"_s);
    writeFile(file, "[S]\nk=1\n");
    {
        QFile grow(file);
        // Growing keeps the first 8 bytes, so a valid k=1 stands at the front. The size alone has
        // to turn the reader away; the test before this one shows that about 5 MiB is still
        // accepted.
        QVERIFY(grow.resize(65 * 1024 * 1024)); // sparse: no real disk use
    }
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s, NoValue), NoValue);
    // The file reads as if it had no content, so a write based on that view would replace it with
    // a few bytes. It has to be refused.
    QVERIFY(!PrivateProfile::writeString(file, u"S"_s, u"k"_s, u"2"_s));
    QCOMPARE(QFileInfo(file).size(), qint64(65 * 1024 * 1024));
    QFile in(file);
    QVERIFY(in.open(QIODevice::ReadOnly));
    // Eight bytes are exactly the two lines written at the start.
    QCOMPARE(in.read(8), QByteArray("[S]\nk=1\n"));
}

void tst_PrivateProfile::structBlock_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("size");
    // A null array expects failure, while QByteArray("") expects a block of no bytes, as in the
    // row for the empty block.
    QTest::addColumn<QByteArray>("expected"); // null: no block

    // 01 02 FF sum 0x102 -> checksum 02
    QTest::newRow("valid") << u"0102FF02"_s << 3 << QByteArray("\x01\x02\xFF");
    QTest::newRow("lower case digits") << u"0102ff02"_s << 3 << QByteArray("\x01\x02\xFF");
    // The sum of no bytes is 0, so the checksum alone remains.
    QTest::newRow("empty block") << u"00"_s << 0 << QByteArray("");
    QTest::newRow("checksum edited") << u"0102FF03"_s << 3 << QByteArray();
    // 01 + 03 + FF is 0x103, which asks for checksum 03, but the text still ends in 02.
    QTest::newRow("byte edited") << u"0103FF02"_s << 3 << QByteArray();
    QTest::newRow("too short") << u"0102FF"_s << 3 << QByteArray();
    // A block of n bytes takes exactly 2n + 2 digits, so 8 for size 3. This text has 10.
    QTest::newRow("too long") << u"0102FF0202"_s << 3 << QByteArray();
    // The text is sound in itself, but size 2 asks for 6 digits and it has 8. A block is never cut
    // to fit.
    QTest::newRow("expected size differs") << u"0102FF02"_s << 2 << QByteArray();
    QTest::newRow("not hexadecimal") << u"01G2FF02"_s << 3 << QByteArray();
    QTest::newRow("negative size") << u"00"_s << -1 << QByteArray();
}

void tst_PrivateProfile::structBlock()
{
    QFETCH(QString, text);
    QFETCH(int, size);
    QFETCH(QByteArray, expected);
    const std::optional<QByteArray> block = PrivateProfile::decodeStruct(text, size);
    // The null marker is tested by isNull(), since isEmpty() would also be true for the valid
    // empty block.
    QCOMPARE(block.has_value(), !expected.isNull());
    if (block) {
        QCOMPARE(*block, expected);
        // Encoding writes upper case digits, so the row in lower case comes back in upper case.
        QCOMPARE(PrivateProfile::encodeStruct(*block), text.toUpper());
    }
}

void tst_PrivateProfile::structBlockInFile()
{
    const QString file = path(u"struct.ini"_s);
    // The length is given because the bytes contain zeros. They form four 32-bit little-endian
    // numbers: 16, 32, 304 and 576.
    const QByteArray rect("\x10\x00\x00\x00\x20\x00\x00\x00\x30\x01\x00\x00\x40\x02\x00\x00", 16);
    QVERIFY(PrivateProfile::writeStruct(file, u"Tool"_s, u"Window"_s, rect));
    // The last two digits are the sum of the bytes: 10 + 20 + 30 + 01 + 40 + 02 is A3 in
    // hexadecimal.
    QCOMPARE(readFile(file), QByteArray("[Tool]\r\nWindow=10000000200000003001000040020000A3\r\n"));
    QCOMPARE(PrivateProfile::readStruct(file, u"tool"_s, u"window"_s, 16), std::optional(rect));
    // A block of another size counts as no block at all, the same answer as for a missing key.
    QCOMPARE(PrivateProfile::readStruct(file, u"Tool"_s, u"Window"_s, 12), std::nullopt);
    QCOMPARE(PrivateProfile::readStruct(file, u"Tool"_s, u"Missing"_s, 16), std::nullopt);
}

void tst_PrivateProfile::writeFailsWithoutFolder()
{
    const QString missing = path(u"missing/settings.ini"_s);
    QVERIFY(!PrivateProfile::writeString(missing, u"S"_s, u"k"_s, u"v"_s));
    // The failed write must not have made the folder on its way.
    QVERIFY(!QFileInfo::exists(path(u"missing"_s)));

    // The folder is a file: the write fails and that file is untouched.
    writeFile(path(u"notafolder"_s), "plain");
    QVERIFY(!PrivateProfile::writeString(path(u"notafolder/settings.ini"_s), u"S"_s, u"k"_s, u"v"_s));
    QCOMPARE(readFile(path(u"notafolder"_s)), QByteArray("plain"));

    // The file is a folder.
    QVERIFY(QDir().mkdir(path(u"folder.ini"_s)));
    QVERIFY(!PrivateProfile::writeString(path(u"folder.ini"_s), u"S"_s, u"k"_s, u"v"_s));
    // Still a folder: the write did not put a file in its place.
    QVERIFY(QFileInfo(path(u"folder.ini"_s)).isDir());
}

void tst_PrivateProfile::unreadableFileIsKept()
{
    // A FIFO would block a reader: it reads as absent at once and is never
    // replaced by a write.
    const QString fifo = path(u"fifo.ini"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    QCOMPARE(PrivateProfile::readString(fifo, u"S"_s, u"k"_s, NoValue), NoValue);
    QVERIFY(!PrivateProfile::writeString(fifo, u"S"_s, u"k"_s, u"v"_s));
    // It exists but is no regular file, so it is still the FIFO made above.
    QVERIFY(QFileInfo(fifo).exists() && !QFileInfo(fifo).isFile());

    // A file the user may not read: its content must not be lost to a write
    // that could not see it (root reads any file, so this half needs a user).
    if (::geteuid() == 0)
        return;
    const QString locked = path(u"locked.ini"_s);
    writeFile(locked, "[S]\nk=1\n");
    // Writing stays allowed and only reading is taken away. The permissions would let a write
    // through, so the refusal has to come from not being able to read the old content.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::WriteOwner));
    QCOMPARE(PrivateProfile::readString(locked, u"S"_s, u"k"_s, NoValue), NoValue);
    QVERIFY(!PrivateProfile::writeString(locked, u"S"_s, u"other"_s, u"v"_s));
    // Reading has to be allowed again before readFile() can check the content.
    QVERIFY(QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    QCOMPARE(readFile(locked), QByteArray("[S]\nk=1\n"));
}

void tst_PrivateProfile::failedCommitLeavesOldFile()
{
    // A file size limit makes the rewrite fail the way a full disk does (and
    // binds root as well).
    const QString folder = path(u"full"_s);
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + u"/settings.ini"_s;
    const QByteArray before = "[S]\r\nk=1\r\n";
    writeFile(file, before);
    // This read also puts the old value into the cache. The last check then shows that the failed
    // write did not leave the new value there.
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"1"_s);

    rlimit saved;
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write goes over the limit. Ignored, it lets
    // the write return an error that the code can report.
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limited = saved;
    // Only the soft limit is lowered, so it can be raised again without special rights. The new
    // file would need 5 + 2 + 200 + 2 = 209 bytes, well over 64, while the old one has 10.
    limited.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool written = PrivateProfile::writeString(file, u"S"_s, u"k"_s, QString(200, u'x'));
    // Limit and handler are put back before the result is checked. A failed check returns at once
    // and would otherwise leave both in force for the tests that follow.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    QVERIFY(!written);
    QCOMPARE(readFile(file), before);
    // Hidden files are listed too, because a temporary file may start with a dot.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({u"settings.ini"_s}));
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"1"_s);
}

void tst_PrivateProfile::cachePicksUpOutsideEdits()
{
    // Another program's edit shows once the short recheck interval has passed.
    const QString file = path(u"outside.ini"_s);
    writeFile(file, "[S]\nk=1\n");
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"1"_s);

    // A different size.
    writeFile(file, "[S]\nk=22\n");
    // The old value may still be given for a moment, so the read is repeated until the new one
    // shows.
    QTRY_COMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"22"_s);

    // Same size, later modification time.
    {
        QFile edit(file);
        QVERIFY(edit.open(QIODevice::ReadWrite));
        const QDateTime stamp = edit.fileTime(QFileDevice::FileModificationTime);
        QCOMPARE(edit.write("[S]\nk=33\n"), 9);
        // The time is moved on by 5 seconds explicitly, because two quick writes can get the same
        // stamp from a coarse file clock.
        QVERIFY(edit.setFileTime(stamp.addSecs(5), QFileDevice::FileModificationTime));
    }
    QTRY_COMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"33"_s);

    // Replaced by another file of the same size and modification time.
    const QDateTime stamp = QFileInfo(file).lastModified();
    const QString replacement = path(u"replacement.ini"_s);
    writeFile(replacement, "[S]\nk=44\n");
    {
        QFile f(replacement);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // With the size and the time both equal, only the identity of the file on disk can give
        // the change away.
        QVERIFY(f.setFileTime(stamp, QFileDevice::FileModificationTime));
    }
    // The system call replaces an existing target in one step; QFile::rename() refuses when the
    // target exists.
    QVERIFY(::rename(QFile::encodeName(replacement).constData(), QFile::encodeName(file).constData()) == 0);
    QTRY_COMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"44"_s);

    QVERIFY(QFile::remove(file));
    QTRY_COMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s, NoValue), NoValue);

    // Our own writes show at once.
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"k"_s, u"55"_s));
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"k"_s), u"55"_s);
}

void tst_PrivateProfile::writeKeepsOutsideEditOfOtherKeys()
{
    const QString file = path(u"shared.ini"_s);
    writeFile(file, "[S]\nmine=1\ntheirs=1\n");
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"theirs"_s), u"1"_s);
    // Another program changes a key in place: same size, and possibly within
    // the same clock tick, so the stamp may not show it.
    {
        QFile edit(file);
        QVERIFY(edit.open(QIODevice::ReadWrite));
        // Offset 18 is the digit after "theirs=": 4 bytes for the header line, 7 for "mine=1" with
        // its line end, and 7 for the name and equals sign.
        QVERIFY(edit.seek(18));
        QCOMPARE(edit.write("2"), 1);
    }
    // The cache still holds theirs=1 from the read above. A write built on it would put the old
    // value back, so the file has to be read again first.
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"mine"_s, u"5"_s));
    QCOMPARE(readFile(file), QByteArray("[S]\nmine=5\ntheirs=2\n"));
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"theirs"_s), u"2"_s);
}

namespace {

// The edits a batch test makes, in this order.
void batchEdits(const QString &file)
{
    // A failed check in here leaves only this helper and not the test that called it, though the
    // test is still marked as failed.
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"a"_s, u"2"_s));
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"c"_s, u"3"_s));
    QVERIFY(PrivateProfile::writeSection(file, u"U"_s, {{u"k"_s, u"v"_s}}));
    // The same key is written a second time, so the order counts: the last value, 4, has to win.
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"a"_s, u"4"_s));
}

} // namespace

void tst_PrivateProfile::writeBatch_data()
{
    QTest::addColumn<QByteArray>("outside"); // what another program writes meanwhile
    QTest::addColumn<bool>("removed");       // or it removes the file

    // Null content with removed false means that nobody else touched the file.
    QTest::newRow("file left alone") << QByteArray() << false;
    QTest::newRow("other key changed in place") << QByteArray("[S]\na=1\nb=9\n") << false;
    // The new content has no [S], so the edits have to create the section there instead of
    // bringing the old one back.
    QTest::newRow("file replaced") << QByteArray("[T]\nx=1\n") << false;
    QTest::newRow("file removed") << QByteArray() << true;
}

void tst_PrivateProfile::writeBatch()
{
    // The file written by the batch is the file the same edits made one by
    // one would have written, on what the file holds at the batch's end.
    QFETCH(QByteArray, outside);
    QFETCH(bool, removed);
    const QByteArray original("[S]\na=1\nb=1\n");
    const QString file = path(u"batch.ini"_s);
    writeFile(file, original);

    const QString oneByOne = path(u"onebyone.ini"_s);
    // The row before leaves this file behind, and the row for the removed file must start without
    // it.
    QFile::remove(oneByOne);
    if (!removed)
        writeFile(oneByOne, outside.isNull() ? original : outside);
    // This runs before the batch is opened, so each edit goes to disk at once and gives the result
    // to compare with.
    batchEdits(oneByOne);

    // From here on writes to a file that exists are held back until end().
    PrivateProfile::WriteBatch batch;
    batchEdits(file);
    // Nothing on disk yet, but reads see the edits.
    QCOMPARE(readFile(file), original);
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"a"_s), u"4"_s);
    QCOMPARE(PrivateProfile::readString(file, u"U"_s, u"k"_s), u"v"_s);
    QCOMPARE(PrivateProfile::keyNames(file, u"S"_s), QStringList({u"a"_s, u"b"_s, u"c"_s}));
    // The other program acts between the edits and the end, so end() has to apply the edits to the
    // file as it is then. With b=9 written meanwhile, the result has a=4, b=9 and c=3.
    if (removed)
        QVERIFY(QFile::remove(file));
    else if (!outside.isNull())
        writeFile(file, outside);
    QVERIFY(batch.end());
    QCOMPARE(readFile(file), readFile(oneByOne));
    // The cache must hold what was really written, including anything taken over from the other
    // program.
    QCOMPARE(PrivateProfile::readString(file, u"S"_s, u"a"_s), u"4"_s);
}

void tst_PrivateProfile::nestedBatchWritesAtOutermostEnd()
{
    const QString file = path(u"nested.ini"_s);
    writeFile(file, "[S]\na=1\n");
    const QString fresh = path(u"fresh.ini"_s);
    PrivateProfile::WriteBatch outer;
    {
        PrivateProfile::WriteBatch inner;
        QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"a"_s, u"2"_s));
        // A file that does not exist yet is written at once.
        QVERIFY(PrivateProfile::writeString(fresh, u"S"_s, u"n"_s, u"1"_s));
        // Ending the inner batch succeeds but writes nothing to the existing file while the outer
        // one is open, as the next check on the file shows.
        QVERIFY(inner.end());
    }
    QCOMPARE(readFile(file), QByteArray("[S]\na=1\n"));
    QCOMPARE(PrivateProfile::readString(fresh, u"S"_s, u"n"_s), u"1"_s);
    QVERIFY(QFileInfo::exists(fresh));
    // Only now does the held edit reach the disk.
    QVERIFY(outer.end());
    QCOMPARE(readFile(file), QByteArray("[S]\na=2\n"));
    // Writes after the end go at once again.
    QVERIFY(PrivateProfile::writeString(file, u"S"_s, u"a"_s, u"3"_s));
    QCOMPARE(readFile(file), QByteArray("[S]\na=3\n"));
}

// No window is shown here, so a QCoreApplication is enough and the tests run without a display.
QTEST_GUILESS_MAIN(tst_PrivateProfile)
#include "tst_privateprofile.moc"
