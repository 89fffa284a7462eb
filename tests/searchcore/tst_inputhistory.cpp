/*
 * Checks a list of typed texts, newest first, and the plain text file it is kept in. Add() puts a
 * text on top and removes older equal ones, while Load() takes a file's lines as they are, so a
 * loaded list may hold duplicates until Add() meets them. ParseLines() and FormatLines() convert
 * between bytes and entries and are also tested without a history object. The constructor takes
 * the longest entry length; the number of entries is passed with each call instead.
 */
#include "inputhistory.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_InputHistory : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void add_data();
    void add();
    void trim();
    void parse_data();
    void parse();
    void fileRoundTrip();
    void emptyListRemovesFile();
    void unwritableFileKeepsOldOne();
};

// Texts are compared without regard to letter case, and a match further down is moved up in its
// new spelling. The result tells whether the list changed.
void tst_InputHistory::add_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<bool>("changed");

    const QStringList five{u"a"_s, u"b"_s, u"c"_s, u"d"_s, u"http://Example.com/"_s};
    QTest::newRow("new text goes to the top")
        << QStringList{u"a"_s, u"b"_s} << 20 << u"new"_s << QStringList{u"new"_s, u"a"_s, u"b"_s}
        << true;
    QTest::newRow("fifth entry in other case moves up in the new case")
        << five << 20 << u"HTTP://example.COM/"_s
        << QStringList{u"HTTP://example.COM/"_s, u"a"_s, u"b"_s, u"c"_s, u"d"_s} << true;
    QTest::newRow("third entry ABC searched as abc")
        << QStringList{u"x"_s, u"y"_s, u"ABC"_s} << 20 << u"abc"_s
        << QStringList{u"abc"_s, u"x"_s, u"y"_s} << true;
    // A match at the top is the one case where the old spelling stays: the list is left alone and
    // Add() returns false, so "Top" does not become "TOP".
    QTest::newRow("top entry in other case: nothing changes")
        << QStringList{u"Top"_s, u"b"_s} << 20 << u"TOP"_s << QStringList{u"Top"_s, u"b"_s}
        << false;
    QTest::newRow("full list drops the oldest")
        << QStringList{u"1"_s, u"2"_s, u"3"_s} << 3 << u"4"_s
        << QStringList{u"4"_s, u"1"_s, u"2"_s} << true;
    // The new text counts towards the limit: with a count of 2, "5" and one old entry remain of
    // the four.
    QTest::newRow("list longer than the count is cut for a new text")
        << QStringList{u"1"_s, u"2"_s, u"3"_s, u"4"_s} << 2 << u"5"_s
        << QStringList{u"5"_s, u"1"_s} << true;
    // Room is made only for a text that is new. Here the old "3" is taken out before the new one
    // goes in, so the full list stays at three and "2" must not be dropped.
    QTest::newRow("moving up never drops an entry")
        << QStringList{u"1"_s, u"2"_s, u"3"_s} << 3 << u"3"_s
        << QStringList{u"3"_s, u"1"_s, u"2"_s} << true;
    QTest::newRow("equal entries further down all go")
        << QStringList{u"a"_s, u"Dup"_s, u"b"_s, u"DUP"_s, u"dup"_s} << 20 << u"dUp"_s
        << QStringList{u"dUp"_s, u"a"_s, u"b"_s} << true;
    // The new entry survives even a count of 0, unlike in Trim(0), which empties the list.
    QTest::newRow("count 0 still keeps the new entry")
        << QStringList{u"1"_s, u"2"_s} << 0 << u"x"_s << QStringList{u"x"_s} << true;
    QTest::newRow("empty text changes nothing")
        << QStringList{u"a"_s} << 20 << QString() << QStringList{u"a"_s} << false;
    QTest::newRow("white space is kept as typed")
        << QStringList{u"a"_s} << 20 << u" a "_s << QStringList{u" a "_s, u"a"_s} << true;
    QTest::newRow("Japanese text")
        << QStringList{u"検索"_s} << 20 << u"ブラウザ"_s << QStringList{u"ブラウザ"_s, u"検索"_s}
        << true;
}

void tst_InputHistory::add()
{
    QFETCH(QStringList, before);
    QFETCH(int, count);
    QFETCH(QString, text);
    QFETCH(QStringList, after);
    QFETCH(bool, changed);

    // The list as read from a file, duplicates and all.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"history.ini"_s);
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The starting list goes in through a file because Add() would remove the duplicates that some
    // rows need. The file is closed before loading so that all bytes have been written.
    out.write(CInputHistory::FormatLines(before));
    out.close();
    CInputHistory history(2047);
    // 255 is more than the entries of any row, so loading cuts nothing and the count under test
    // acts in Add() alone.
    history.Load(file, 255);
    QCOMPARE(history.Entries(), before);

    QCOMPARE(history.Add(text, count), changed);
    QCOMPARE(history.Entries(), after);
}

void tst_InputHistory::trim()
{
    // The texts are added in reverse, since each one lands on top: 3, 2, 1 gives the list 1, 2, 3.
    // Trim() then cuts from the end, where the oldest entries are, and a count above the size
    // changes nothing.
    CInputHistory history(255);
    for (const QString &text : {u"3"_s, u"2"_s, u"1"_s})
        history.Add(text, 20);
    history.Trim(5);
    QCOMPARE(history.Entries(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    history.Trim(2);
    QCOMPARE(history.Entries(), (QStringList{u"1"_s, u"2"_s}));
    history.Trim(0);
    QVERIFY(history.IsEmpty());

    // An entry longer than the field takes is cut when added.
    CInputHistory addresses(2047);
    addresses.Add(QString(3000, u'x'), 20);
    QCOMPARE(addresses.Entries().constFirst().size(), 2047);
}

void tst_InputHistory::parse_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QStringList>("entries");

    // The file holds the newest entry first, so reading in file order keeps the list's order and a
    // smaller count keeps the newest ones.
    QTest::newRow("CR LF lines in file order")
        << QByteArray("http://a/\r\nhttp://b/\r\n") << 20 << 2047
        << QStringList{u"http://a/"_s, u"http://b/"_s};
    QTest::newRow("LF only, no final line end")
        << QByteArray("one\ntwo") << 20 << 2047 << QStringList{u"one"_s, u"two"_s};
    QTest::newRow("empty lines skipped")
        << QByteArray("\r\n\r\na\r\n\r\nb\r\n\r\n") << 20 << 2047
        << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("at most count entries")
        << QByteArray("1\r\n2\r\n3\r\n4\r\n") << 2 << 2047 << QStringList{u"1"_s, u"2"_s};
    QTest::newRow("count 0 reads nothing") << QByteArray("1\r\n") << 0 << 2047 << QStringList();
    QTest::newRow("duplicates are read as they are")
        << QByteArray("a\r\nA\r\n") << 20 << 2047 << QStringList{u"a"_s, u"A"_s};
    QTest::newRow("long line cut to the entry length")
        << QByteArray(3000, 'y') << 20 << 2047 << QStringList{QString(2047, u'y')};
    // The rest of a line that is too long is thrown away: of 300 characters 255 are kept, and the
    // other 45 do not turn into an entry of their own before "next".
    QTest::newRow("search text cut to 255")
        << (QByteArray(300, 'z') + "\r\nnext") << 20 << 255
        << QStringList{QString(255, u'z'), u"next"_s};
    QTest::newRow("UTF-8") << QByteArray("\xE6\xA4\x9C\xE7\xB4\xA2\r\n") << 20 << 255
                           << QStringList{u"検索"_s};
    // The literal is split because a hex escape takes in every hex digit that follows, and "abc"
    // consists of nothing else. The byte-order mark must not end up in the first entry.
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF" "abc\r\n") << 20 << 255 << QStringList{u"abc"_s};
    // "検索" and "ソフト" in Shift_JIS; 0x83 0x5C holds a backslash byte as
    // its second half, which must stay part of the character.
    QTest::newRow("not UTF-8: read as CP932")
        << QByteArray("\x8C\x9F\x8D\xF5\r\n\x83\x5C\x83\x74\x83\x67\r\n") << 20 << 255
        << QStringList{u"検索"_s, u"ソフト"_s};
    // The length 9 is given because the bytes contain a NUL, at which a plain C string would end.
    // Only LF ends a line, and a CR is dropped just in front of it, so the CR between "b" and "c"
    // stays.
    QTest::newRow("damaged: NUL bytes and a lone CR stay inside the entry")
        << QByteArray("a\0b\rc\r\n\r\n", 9) << 20 << 255
        << QStringList{QString::fromUtf8("a\0b\rc", 5)};
    // One bad sequence decides for the whole content, not for its line alone: everything is read
    // again as CP932, where "ok" looks the same and the last two bytes form one character.
    QTest::newRow("damaged: truncated UTF-8 sequence falls back to CP932")
        << QByteArray("ok\r\n\xE6\xA4") << 20 << 255 << QStringList{u"ok"_s, u"\u8B80"_s};
    QTest::newRow("nothing") << QByteArray() << 20 << 255 << QStringList();
}

void tst_InputHistory::parse()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, count);
    QFETCH(int, maxLength);
    QFETCH(QStringList, entries);
    QCOMPARE(CInputHistory::ParseLines(bytes, count, maxLength), entries);
}

void tst_InputHistory::fileRoundTrip()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"AddressBar.ini"_s);

    CInputHistory history(2047);
    for (const QString &text : {u"http://old/"_s, u"日本語のアドレス"_s, u"http://new/?q=a b"_s})
        history.Add(text, 20);
    QVERIFY(history.Save(file));

    QFile written(file);
    QVERIFY(written.open(QIODevice::ReadOnly));
    // The file is UTF-8 without a byte-order mark, newest entry first, and each line, the last
    // included, ends in CR LF.
    QCOMPARE(written.readAll(),
             QByteArray("http://new/?q=a b\r\n") + u"日本語のアドレス"_s.toUtf8()
                 + "\r\nhttp://old/\r\n");
    written.close();

    CInputHistory loaded(2047);
    loaded.Load(file, 20);
    QCOMPARE(loaded.Entries(), history.Entries());
    // Load() replaces the entries already there; if it appended, five would be in the list now.
    loaded.Load(file, 2);
    QCOMPARE(loaded.Entries(), history.Entries().mid(0, 2));

    // A line break that reached an entry is not allowed to split it.
    CInputHistory broken(255);
    broken.Add(u"two\r\nlines"_s, 20);
    QVERIFY(broken.Save(file));
    // CR and LF each become one blank, hence the two blanks between the words.
    loaded.Load(file, 20);
    QCOMPARE(loaded.Entries(), QStringList{u"two  lines"_s});

    // Missing and unreadable files read as empty.
    loaded.Load(dir.filePath(u"missing.ini"_s), 20);
    // The list still held an entry from the load before, so a failed Load() has to empty it and
    // not keep the old content.
    QVERIFY(loaded.IsEmpty());
    loaded.Load(dir.path(), 20);
    QVERIFY(loaded.IsEmpty());
}

void tst_InputHistory::emptyListRemovesFile()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = dir.filePath(u"SearchBar.ini"_s);
    CInputHistory history(255);
    history.Add(u"x"_s, 20);
    QVERIFY(history.Save(file));
    QVERIFY(QFile::exists(file));
    history.Clear();
    // An empty list is stored as no file at all, so Save() deletes what an earlier call wrote and
    // still reports success.
    QVERIFY(history.Save(file));
    QVERIFY(!QFile::exists(file));
    // Nothing there and nothing to write: still fine.
    QVERIFY(history.Save(file));
}

void tst_InputHistory::unwritableFileKeepsOldOne()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A folder in the file's place cannot be replaced.
    const QString file = dir.filePath(u"AddressBar.ini"_s);
    QVERIFY(QDir(dir.path()).mkdir(u"AddressBar.ini"_s));
    CInputHistory history(2047);
    history.Add(u"http://a/"_s, 20);
    QVERIFY(!history.Save(file));
    QVERIFY(QFileInfo(file).isDir());
    history.Clear();
    // With an empty list Save() has to remove the file rather than write it. The folder in its
    // place cannot be removed that way, and this failure must be reported too.
    QVERIFY(!history.Save(file));
}

QTEST_GUILESS_MAIN(tst_InputHistory)
#include "tst_inputhistory.moc"
