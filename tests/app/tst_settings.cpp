/*
 * Checks the settings functions on real INI files, by the values read back and, where the format
 * matters, by the exact bytes in the file. It covers creation of folders, deletion, signed and
 * unsigned numbers, and binary blocks stored as hex digits with a checksum. The tests share one
 * temporary folder, so each uses file names of its own.
 */
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>

using namespace Qt::StringLiterals;

class tst_Settings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and each data row; if it fails, that test is
    // not run.
    void init() { QVERIFY(m_dir.isValid()); }

    void writeCreatesMissingFolderOneLevel();
    void writeDoesNotCreateChainOfFolders();
    void deleteCreatesNothing();
    void deleteKeyAndSection();
    void numbersAsUnsignedAndSigned();
    void structRoundTrip();
    void structReadFailureLeavesBytes_data();
    void structReadFailureLeavesBytes();

private:
    QString path(const QString &name) const { return m_dir.path() + u'/' + name; }
    // Opened without text mode, so line endings are compared as stored. A file that cannot be
    // opened looks like an empty one, which still fails against any expected content.
    QByteArray readFile(const QString &file) const
    {
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

void tst_Settings::writeCreatesMissingFolderOneLevel()
{
    const QString file = path(u"profile/Brambleway.ini"_s);
    QVERIFY(WriteSetting(u"Option"_s, u"Main"_s, u"1"_s, file));
    QVERIFY(QFileInfo(path(u"profile"_s)).isDir());
    // Lines end in CR LF on every platform, with no blanks around the equals sign.
    QCOMPARE(readFile(file), QByteArray("[Option]\r\nMain=1\r\n"));
    // Section and key are found whatever their case: "option" and "MAIN" match [Option] and Main.
    QCOMPARE(ReadSettingUInt(u"option"_s, u"MAIN"_s, 0, file), 1u);
}

void tst_Settings::writeDoesNotCreateChainOfFolders()
{
    const QString file = path(u"a/b/Brambleway.ini"_s);
    // Both a and b are missing. The write must fail before it makes a, so that a refused write
    // leaves no trace.
    QVERIFY(!WriteSetting(u"S"_s, u"k"_s, u"v"_s, file));
    QVERIFY(!WriteSettingStruct(u"S"_s, u"k"_s, "ab", 2, file));
    QVERIFY(!QFileInfo::exists(path(u"a"_s)));
}

void tst_Settings::deleteCreatesNothing()
{
    const QString file = path(u"gone/Brambleway.ini"_s);
    // No value means delete the key, and no key means delete the section. Deleting what is not
    // there counts as success.
    QVERIFY(WriteSetting(u"S"_s, u"k"_s, std::nullopt, file));
    QVERIFY(WriteSetting(u"S"_s, std::nullopt, std::nullopt, file));
    QVERIFY(!QFileInfo::exists(path(u"gone"_s)));
}

void tst_Settings::deleteKeyAndSection()
{
    const QString file = path(u"delete.ini"_s);
    QVERIFY(WriteSetting(u"A"_s, u"x"_s, u"1"_s, file));
    QVERIFY(WriteSetting(u"A"_s, u"y"_s, u"2"_s, file));
    QVERIFY(WriteSetting(u"B"_s, u"z"_s, u"3"_s, file));
    QVERIFY(WriteSetting(u"A"_s, u"x"_s, std::nullopt, file));
    QCOMPARE(ReadSettingString(u"A"_s, u"x"_s, u"none"_s, file), u"none"_s);
    QCOMPARE(ReadSettingString(u"A"_s, u"y"_s, u"none"_s, file), u"2"_s);
    // Without a key the value is ignored and the whole section goes, here with y=2 still in it.
    // The lower-case "a" matches [A].
    QVERIFY(WriteSetting(u"a"_s, std::nullopt, u"ignored"_s, file));
    QCOMPARE(readFile(file), QByteArray("[B]\r\nz=3\r\n"));
}

void tst_Settings::numbersAsUnsignedAndSigned()
{
    const QString file = path(u"numbers.ini"_s);
    QVERIFY(WriteSettingUInt(u"N"_s, u"u"_s, 0xFFFFFFFFu, file));
    QVERIFY(WriteSettingInt(u"N"_s, u"d"_s, -56, file));
    QCOMPARE(readFile(file), QByteArray("[N]\r\nu=4294967295\r\nd=-56\r\n"));
    QCOMPARE(ReadSettingUInt(u"N"_s, u"u"_s, 0, file), 0xFFFFFFFFu);
    // The stored 4294967295 is read as a 32-bit pattern, FFFFFFFF, which is -1 when signed. The
    // result type is wider, but the value must not stay positive.
    QCOMPARE(ReadSettingInt(u"N"_s, u"u"_s, 0, file), qint64(-1));
    QCOMPARE(ReadSettingInt(u"N"_s, u"d"_s, 0, file), qint64(-56));
    QCOMPARE(ReadSettingInt(u"N"_s, u"missing"_s, 7, file), qint64(7));
}

void tst_Settings::structRoundTrip()
{
    const QString file = path(u"struct.ini"_s);
    // Four 32-bit integers leave no padding between them, so comparing the memory byte by byte is
    // meaningful.
    const qint32 rect[4] = {-10, 20, 810, 620};
    QVERIFY(WriteSettingStruct(u"BrowseManager"_s, u"Window"_s, rect, sizeof rect, file));
    qint32 back[4] = {};
    QVERIFY(ReadSettingStruct(u"BrowseManager"_s, u"Window"_s, back, sizeof back, file));
    QCOMPARE(std::memcmp(rect, back, sizeof rect), 0);
}

void tst_Settings::structReadFailureLeavesBytes_data()
{
    QTest::addColumn<QByteArray>("line");
    // The last two digits are the low byte of the sum: 01 + 02 + FF is 102, so 02 would be right
    // and 03 must be refused.
    QTest::newRow("checksum digits edited") << QByteArray("Window=0102FF03");
    // A sound block of four bytes where three are expected.
    QTest::newRow("wrong length") << QByteArray("Window=0102030107");
    // The block itself is sound, but it is stored under another key.
    QTest::newRow("missing") << QByteArray("Other=0102FF02");
}

void tst_Settings::structReadFailureLeavesBytes()
{
    QFETCH(QByteArray, line);
    const QString file = path(u"bad.ini"_s);
    QFile out(file);
    // All rows write the same file, so the previous content has to go first.
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write("[Tool]\r\n" + line + "\r\n");
    out.close();
    // Recognisable bytes show whether a failed read touched the buffer. Callers can thus fill in
    // defaults beforehand and keep them on failure.
    char bytes[3] = {'a', 'b', 'c'};
    QVERIFY(!ReadSettingStruct(u"Tool"_s, u"Window"_s, bytes, 3, file));
    QCOMPARE(QByteArray(bytes, 3), QByteArray("abc"));
}

QTEST_GUILESS_MAIN(tst_Settings)
#include "tst_settings.moc"
