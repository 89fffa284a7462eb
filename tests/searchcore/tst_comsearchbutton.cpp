// "SearchButton.ini": lines checked field by field, the shown lines numbered
// 42501 and up, reading stopped after 300 of them, and damaged, empty, huge
// and non-UTF-8 files read without harm.

#include "comsearchbutton.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks the reading of button lines at three levels: one line through Parse(), a whole byte array
// through ParseLines(), and a file on disk through Load() or InitInstance(). Parse() only accepts
// or refuses a line; the command numbers come from ParseLines(), which also applies the limit on
// shown lines. The file tests share one profile, so each of them first puts SearchButton.ini into
// the state it needs.
class tst_ComSearchButton final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void parseLine_data();
    void parseLine();
    void numbering();
    void stopsAfter300ShownLines();
    void files_data();
    void files();
    void initInstanceWithoutFile();

private:
    TestProfile m_profile;
};

// A line is four tab-separated fields: a flag of 0 or 1, two texts that must not be empty, and an
// encoding from 0 to 3. Most refused rows break just one of these rules, so a failing row points
// at the check that changed.
void tst_ComSearchButton::parseLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<int>("encoding");
    QTest::newRow("shown, encoding 3") << u"1\tName\thttp://s/?q=<ALL>\t3"_s << true << true << 3;
    QTest::newRow("hidden, encoding 0") << u"0\tA\tB\t0"_s << true << false << 0;
    QTest::newRow("three fields") << u"1\tA\t0"_s << false << false << 0;
    QTest::newRow("five fields") << u"1\tA\tB\t0\tx"_s << false << false << 0;
    QTest::newRow("empty text field") << u"1\t\tB\t0"_s << false << false << 0;
    QTest::newRow("empty flag") << u"\tA\tB\t0"_s << false << false << 0;
    QTest::newRow("flag 2") << u"2\tA\tB\t0"_s << false << false << 0;
    QTest::newRow("flag not a number") << u"x\tA\tB\t0"_s << false << false << 0;
    QTest::newRow("encoding 4") << u"1\tA\tB\t4"_s << false << false << 0;
    QTest::newRow("encoding negative") << u"1\tA\tB\t-1"_s << false << false << 0;
    // The blank matters because a lenient number conversion would skip it and read 1.
    QTest::newRow("encoding with a blank") << u"1\tA\tB\t 1"_s << false << false << 0;
    QTest::newRow("empty line") << QString() << false << false << 0;
}

void tst_ComSearchButton::parseLine()
{
    QFETCH(QString, line);
    QFETCH(bool, valid);
    QFETCH(bool, shown);
    QFETCH(int, encoding);
    const std::optional<SearchButtonLine> parsed = SearchButtonLine::Parse(line);
    QCOMPARE(parsed.has_value(), valid);
    if (!parsed)
        return;
    QCOMPARE(parsed->shown, shown);
    QCOMPARE(parsed->encoding, encoding);
    // A single line has no position among the shown ones, so its command stays 0 until
    // ParseLines() numbers it.
    QCOMPARE(parsed->command, 0);
}

void tst_ComSearchButton::numbering()
{
    // Mixes line ends and leaves the last line without one. A takes 42501; B is hidden, so it is
    // kept with command 0 and uses up no number; the bad, empty and out-of-range lines vanish. C
    // therefore gets 42502 and E 42503, with no gaps.
    const QByteArray file = "1\tA\ta\t0\r\n"
                            "0\tB\tb\t1\r\n"
                            "bad line\r\n"
                            "1\tC\tc\t2\n"
                            "\r\n"
                            "1\tD\td\t9\r\n" // skipped: encoding out of range
                            "1\tE\te\t3";
    const QList<SearchButtonLine> lines = CComSearchButton::ParseLines(file);
    QStringList names;
    QList<int> commands;
    for (const SearchButtonLine &line : lines) {
        names.append(line.first);
        commands.append(line.command);
    }
    QCOMPARE(names, (QStringList{u"A"_s, u"B"_s, u"C"_s, u"E"_s}));
    QCOMPARE(commands, (QList<int>{42501, 0, 42502, 42503}));
}

void tst_ComSearchButton::stopsAfter300ShownLines()
{
    QByteArray file;
    // Every fourth line is hidden, so each group of four gives three shown lines. The 300th shown
    // line is i = 398: 399 lines read up to there, less the 99 hidden ones at 3, 7 and so on up to
    // 395.
    for (int i = 0; i < 400; ++i)
        file += QByteArray::number(i % 4 == 3 ? 0 : 1) + "\tN" + QByteArray::number(i) + "\tT\t1\r\n";
    const QList<SearchButtonLine> lines = CComSearchButton::ParseLines(file);
    int shown = 0;
    for (const SearchButtonLine &line : lines)
        shown += line.shown ? 1 : 0;
    QCOMPARE(shown, 300);
    QVERIFY(lines.last().shown);
    QCOMPARE(lines.last().command, 42501 + 299);
    // 300 shown lines and the hidden ones among them: the 400th line is never reached.
    QCOMPARE(lines.last().first, u"N398"_s);
}

void tst_ComSearchButton::files_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("firstName");
    QTest::newRow("empty file") << QByteArray() << 0 << 0 << QString();
    // These bytes are not valid UTF-8, so the name comes out right only if the reader falls back
    // to CP932.
    QTest::newRow("CP932 names") << QByteArray("1\t\x8C\x9F\x8D\xF5\tx\t0\r\n") << 1 << 1 << u"検索"_s;
    // The mark has to be stripped before parsing, or it would stick to the flag and the line would
    // be refused. The literal is split after the mark because the hex escape would otherwise take
    // in the digit 1.
    QTest::newRow("UTF-8 with byte-order mark")
            << QByteArray("\xEF\xBB\xBF" "1\t\xE6\xA4\x9C\xE7\xB4\xA2\tx\t0\r\n") << 1 << 1 << u"検索"_s;
    // The explicit length of 11 is needed because the array would otherwise end at the first NUL
    // byte.
    QTest::newRow("NUL bytes and binary rubbish") << QByteArray("\0\0\xFF\xFE\x01\t\t\t\r\n\x80", 11) << 0 << 0
                                                  << QString();
    QTest::newRow("one huge line") << QByteArray(2 * 1024 * 1024, 'x') << 0 << 0 << QString();
}

void tst_ComSearchButton::files()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);
    QFETCH(int, shown);
    QFETCH(QString, firstName);
    QVERIFY(m_profile.writeProfileFile(u"SearchButton.ini"_s, bytes));
    const QString file = ProfilePaths::profileFile(u"SearchButton.ini"_s);
    CComSearchButton buttons(file);
    buttons.Load();
    QCOMPARE(buttons.Lines().size(), lines);
    QCOMPARE(buttons.ShownCount(), shown);
    if (!firstName.isEmpty())
        QCOMPARE(buttons.Lines().first().first, firstName);
    // The program never writes the file.
    QCOMPARE(m_profile.readProfileFile(u"SearchButton.ini"_s), bytes);
}

void tst_ComSearchButton::initInstanceWithoutFile()
{
    // files() leaves its last SearchButton.ini in the shared profile, so it is removed first. A
    // missing file must still give a usable, empty instance, and starting up must not create the
    // file.
    RemoveIniFile(ProfilePaths::profileFile(u"SearchButton.ini"_s));
    QVERIFY(CComSearchButton::InitInstance());
    QVERIFY(g_pComSearchButton);
    QCOMPARE(g_pComSearchButton->ShownCount(), 0);
    QVERIFY(!QFile::exists(ProfilePaths::profileFile(u"SearchButton.ini"_s)));
    CComSearchButton::ExitInstance();
    QVERIFY(!g_pComSearchButton);
    CComSearchButton::ExitInstance(); // safe when absent
}

QTEST_GUILESS_MAIN(tst_ComSearchButton)
#include "tst_comsearchbutton.moc"
