// CComGesture: the stroke recogniser over pointer paths, the gesture lookup,
// entries, and the "MouseGesture" section (damaged ones included).

#include "comgesture.h"
#include "commandids.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

using Path = QList<QPoint>;

// A straight run from `from` to `to` in steps of `step` pixels, as a pointer
// reports it; `from` itself is not repeated.
Path run(QPoint from, QPoint to, int step = 7)
{
    // The division rounds down, so points lie at least `step` pixels apart along the longer axis.
    // A run of 100 px in steps of 7 gives 14 points, the first at 7 and the last at exactly 100.
    Path path;
    const int dx = to.x() - from.x();
    const int dy = to.y() - from.y();
    // At least one step is taken, so a run shorter than `step` still reports its end point and the
    // loop never divides by zero.
    const int steps = std::max(1, std::max(std::abs(dx), std::abs(dy)) / step);
    for (int i = 1; i <= steps; ++i)
        path.append(QPoint(from.x() + dx * i / steps, from.y() + dy * i / steps));
    return path;
}

// Joins straight runs into one path whose first point is the press. As run() leaves out its
// starting point, a corner appears once and not twice. The list must not be empty, because first()
// is read unconditionally.
Path through(const QList<QPoint> &corners, int step = 7)
{
    Path path{corners.first()};
    for (qsizetype i = 1; i < corners.size(); ++i)
        path += run(corners[i - 1], corners[i], step);
    return path;
}

} // namespace

// Each data-driven test reads its rows from the slot of the same name ending in _data, and Qt Test
// finds both through the private slots. The tests build their own CComGesture, so strokes and
// entries do not carry over; what they share is the profile that init() renews.
class tst_ComGesture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void strokes_data();
    void strokes();
    void cancel();
    void endWithoutStrokes();
    void statusText_data();
    void statusText();
    void commandOfGesture_data();
    void commandOfGesture();
    void parseAndMakeEntry_data();
    void parseAndMakeEntry();
    void arrowsAndLetters();
    void load_data();
    void load();
    void saveAndReload();

private:
    // Owns the temporary profile of the running test; replacing it in init() destroys the one
    // before.
    std::unique_ptr<TestProfile> m_profile;
};

// Qt Test calls this before each test function and again for each data row, so a settings file
// written by one row of load() is not seen by the next.
void tst_ComGesture::init()
{
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    // The cache is static and so outlives the profile; it is emptied once the new profile is in
    // place, before a test reads settings.
    PrivateProfile::clearCache();
}

// The rows pin the stroke length at sensitivity plus 50 pixels: 100 at 50, 51 at 1 and 230 at 180.
// Most limits are tested in pairs, one pixel short and exactly reached.
void tst_ComGesture::strokes_data()
{
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<Path>("path"); // first point: the right press
    QTest::addColumn<QString>("letters");

    // Starting away from (0, 0) makes a row fail if distances are measured from the screen origin
    // and not from the press.
    const QPoint o(500, 500);
    QTest::newRow("99 px right adds nothing") << 50 << Path{o, o + QPoint(99, 0)} << QString();
    QTest::newRow("100 px right") << 50 << Path{o, o + QPoint(100, 0)} << u"R"_s;
    QTest::newRow("100 px left") << 50 << Path{o, o + QPoint(-100, 0)} << u"L"_s;
    QTest::newRow("100 px up") << 50 << Path{o, o + QPoint(0, -100)} << u"U"_s;
    QTest::newRow("100 px down") << 50 << Path{o, o + QPoint(0, 100)} << u"D"_s;
    QTest::newRow("99 px up in small steps") << 50 << through({o, o + QPoint(0, -99)}, 3) << QString();
    QTest::newRow("sensitivity 1: 50 px") << 1 << Path{o, o + QPoint(50, 0)} << QString();
    QTest::newRow("sensitivity 1: 51 px") << 1 << Path{o, o + QPoint(51, 0)} << u"R"_s;
    QTest::newRow("sensitivity 180: 229 px") << 180 << Path{o, o + QPoint(0, 229)} << QString();
    QTest::newRow("sensitivity 180: 230 px") << 180 << Path{o, o + QPoint(0, 230)} << u"D"_s;
    // The first move gives L. The second goes on in the same direction, adding no letter but
    // moving the point to measure from to -350, so -250 is 100 px back and gives R. Measured from
    // -150 it would still lie to the left.
    QTest::newRow("left 150, on 200, back 100") << 50
        << Path{o, o + QPoint(-150, 0), o + QPoint(-350, 0), o + QPoint(-250, 0)} << u"LR"_s;
    QTest::newRow("same, in small steps") << 50
        << through({o, o + QPoint(-350, 0), o + QPoint(-250, 0)}) << u"LR"_s;
    // Turning back from -350 to -251 covers 99 px, one short of a stroke, although the pointer is
    // by then 251 px from the press.
    QTest::newRow("reversal measured from the farthest point") << 50
        << through({o, o + QPoint(-350, 0), o + QPoint(-251, 0)}) << u"L"_s;
    QTest::newRow("no repeated letter") << 50 << through({o, o + QPoint(400, 0)}) << u"R"_s;
    // Both axes reach the stroke length by the same amount here; on such a tie the horizontal
    // direction wins, as the down-left row below also shows.
    QTest::newRow("diagonal up-right gives R") << 50 << Path{o, o + QPoint(120, -120)} << u"R"_s;
    // The R stroke ends at (120, -120), and the next one is measured from there on both axes.
    // Going up to -219 is 99 px and adds nothing, while -220 in the next row adds U.
    QTest::newRow("then up from that point: 99") << 50
        << Path{o, o + QPoint(120, -120), o + QPoint(120, -219)} << u"R"_s;
    QTest::newRow("then up from that point: 100") << 50
        << Path{o, o + QPoint(120, -120), o + QPoint(120, -220)} << u"RU"_s;
    QTest::newRow("diagonal down-left gives L") << 50 << Path{o, o + QPoint(-150, 150)} << u"L"_s;
    // After R the pointer drifts to (160, 60), too little for a downward stroke. D is expected at
    // y = 100, which is 100 px only if the vertical start is still 0; had it followed the drift to
    // 60, just 40 px would count.
    QTest::newRow("perpendicular drift does not drag the anchor") << 50
        << Path{o, o + QPoint(100, 0), o + QPoint(160, 60), o + QPoint(160, 100)} << u"RD"_s;
    // A letter may come back later in the gesture; only the same letter twice in a row is ruled
    // out.
    QTest::newRow("up-down-up") << 50
        << through({o, o + QPoint(0, -120), o + QPoint(0, 0), o + QPoint(0, -150)}) << u"UDU"_s;
    QTest::newRow("square RDLU") << 50
        << through({o, o + QPoint(200, 0), o + QPoint(200, 200), o + QPoint(0, 200), o}) << u"RDLU"_s;

    // Twelve moves alternate between 100 and 0, each long enough for a stroke, so the path would
    // give twelve letters; the last two must be dropped without disturbing the first ten.
    Path zigzag{o};
    for (int i = 0; i < 12; ++i)
        zigzag.append(o + QPoint(i % 2 == 0 ? 100 : 0, 0));
    QTest::newRow("at most ten letters") << 50 << zigzag << u"RLRLRLRLRL"_s;
    // Only differences count: -3000 to -3100 is 100 px to the left, then -20 to 200 is 220 px
    // down.
    QTest::newRow("screen edges, negative positions") << 50
        << Path{QPoint(-3000, -20), QPoint(-3100, -20), QPoint(-3100, 200)} << u"LD"_s;
}

// Feeds the path the way a view would: Start() with the press, then Move() for each later point.
void tst_ComGesture::strokes()
{
    QFETCH(int, sensitivity);
    QFETCH(Path, path);
    QFETCH(QString, letters);

    CComGesture gesture(m_profile->settingsFile());
    gesture.SetSensitivity(sensitivity);
    gesture.Start(path.first());
    QString seen;
    for (qsizetype i = 1; i < path.size(); ++i) {
        const bool added = gesture.Move(path[i]);
        // Move() must return true exactly when it changed the letters. This is checked after each
        // point, so a wrong report in mid-path fails even if the final letters are right.
        QCOMPARE(added, gesture.Current() != seen);
        seen = gesture.Current();
    }
    QCOMPARE(gesture.Current(), letters);
}

// Cancel() takes effect only once a letter exists, and its result says whether it did. From then
// on Move() adds nothing and End() yields no command, until the next Start().
void tst_ComGesture::cancel()
{
    CComGesture gesture(m_profile->settingsFile());
    gesture.Start(QPoint(0, 0));
    // Nothing drawn yet: cancelling changes nothing and the gesture goes on.
    QVERIFY(!gesture.Cancel());
    QVERIFY(!gesture.IsCancelled());
    QVERIFY(gesture.Move(QPoint(-100, 0)));
    QVERIFY(gesture.Cancel());
    QVERIFY(gesture.IsCancelled());
    // This move is 300 px up and would add U if the gesture were still live; the letters stay at
    // L.
    QVERIFY(!gesture.Move(QPoint(-100, -300)));
    QCOMPARE(gesture.Current(), u"L"_s);
    const CComGesture::EndResult end = gesture.End();
    // A cancelled gesture is neither a plain click nor a command, even though L alone runs Back,
    // as the end of this test shows.
    QVERIFY(!end.plainClick);
    QCOMPARE(end.command, quint16(0));

    // The next gesture starts clean.
    gesture.Start(QPoint(0, 0));
    QVERIFY(!gesture.IsCancelled());
    QVERIFY(gesture.Move(QPoint(-100, 0)));
    QCOMPARE(gesture.End().command, quint16(Cmd::Back));
}

// Tells apart two endings that both give command 0: no stroke at all, which is a plain click, and
// strokes that match no entry, which is not.
void tst_ComGesture::endWithoutStrokes()
{
    CComGesture gesture(m_profile->settingsFile());
    gesture.Start(QPoint(10, 10));
    // The move covers 30 px across and 40 px down, both below the 100 px needed at the default
    // sensitivity.
    QVERIFY(!gesture.Move(QPoint(40, 50)));
    const CComGesture::EndResult end = gesture.End();
    QVERIFY(end.plainClick);
    QCOMPARE(end.command, quint16(0));

    // Letters without a command are handled all the same.
    gesture.Start(QPoint(0, 0));
    QVERIFY(gesture.Move(QPoint(0, -100)));
    QVERIFY(gesture.Move(QPoint(0, 0)));
    QCOMPARE(gesture.Current(), u"UD"_s);
    QVERIFY(!gesture.End().plainClick);
    QCOMPARE(gesture.End().command, quint16(0));
}

// The text holds the arrows drawn so far and, if the letters match an entry, the action's name in
// brackets. UD matches none, so the brackets are left out too.
void tst_ComGesture::statusText_data()
{
    QTest::addColumn<Path>("path");
    QTest::addColumn<QString>("text");

    const QPoint o(0, 0);
    QTest::newRow("LR refresh") << Path{o, QPoint(-100, 0), QPoint(0, 0)} << u"ジェスチャー: ←→ (更新)"_s;
    QTest::newRow("L back") << Path{o, QPoint(-100, 0)} << u"ジェスチャー: ← (前に戻る)"_s;
    QTest::newRow("RD send to back") << Path{o, QPoint(100, 0), QPoint(100, 100)} << u"ジェスチャー: →↓ (アクティブを最背面に配置)"_s;
    QTest::newRow("UD has no command") << Path{o, QPoint(0, -100), QPoint(0, 0)} << u"ジェスチャー: ↑↓"_s;
}

void tst_ComGesture::statusText()
{
    QFETCH(Path, path);
    QFETCH(QString, text);
    CComGesture gesture(m_profile->settingsFile());
    gesture.Start(path.first());
    for (qsizetype i = 1; i < path.size(); ++i)
        gesture.Move(path[i]);
    QCOMPARE(gesture.StatusText(), text);
}

// An entry is letters, a tab and an action index. The index picks the command, such as 10 for
// 32830 and 0 for 32885, and an index outside the table gives 0, meaning nothing runs.
void tst_ComGesture::commandOfGesture_data()
{
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("letters");
    QTest::addColumn<int>("command");

    const QStringList defaults = CComGesture::DefaultEntries();
    QTest::newRow("default L") << defaults << u"L"_s << 32824;
    QTest::newRow("default R") << defaults << u"R"_s << 32825;
    QTest::newRow("default U") << defaults << u"U"_s << 32826;
    QTest::newRow("default D") << defaults << u"D"_s << 32885;
    QTest::newRow("default LR") << defaults << u"LR"_s << 32830;
    QTest::newRow("default RD") << defaults << u"RD"_s << 32888;
    QTest::newRow("no entry") << defaults << u"DU"_s << 0;
    // The whole string has to match: LRL is not taken for the default entries L or LR.
    QTest::newRow("prefix is no match") << defaults << u"LRL"_s << 0;
    QTest::newRow("case ignored") << QStringList{u"lr\t10"_s} << u"LR"_s << 32830;
    QTest::newRow("index 16") << QStringList{u"UD\t16"_s} << u"UD"_s << 32890;
    QTest::newRow("index 17 runs nothing") << QStringList{u"UD\t17"_s} << u"UD"_s << 0;
    QTest::newRow("index 99 runs nothing") << QStringList{u"UD\t99"_s} << u"UD"_s << 0;
    QTest::newRow("negative index") << QStringList{u"UD\t-1"_s} << u"UD"_s << 0;
    // The search stops at the first entry with these letters, even though its index 17 runs
    // nothing, so the later UD with index 4 is not reached.
    QTest::newRow("first match wins") << QStringList{u"UD\t17"_s, u"UD\t4"_s} << u"UD"_s << 0;
    // Leading blanks are skipped and reading stops at the first character that is no digit, so "
    // 5xyz" counts as 5.
    QTest::newRow("index read like _wtoi") << QStringList{u"UD\t 5xyz"_s} << u"UD"_s << 32825;
    QTest::newRow("index without digits is 0") << QStringList{u"UD\tabc"_s} << u"UD"_s << 32885;
    // The number does not fit in 32 bits; it must not wrap round to an index that runs something.
    QTest::newRow("huge index") << QStringList{u"UD\t99999999999999"_s} << u"UD"_s << 0;
}

void tst_ComGesture::commandOfGesture()
{
    QFETCH(QStringList, entries);
    QFETCH(QString, letters);
    QFETCH(int, command);
    CComGesture gesture(m_profile->settingsFile());
    gesture.SetEntries(entries);
    QCOMPARE(int(gesture.CommandOfGesture(letters)), command);
}

// ParseEntry() accepts indexes 0 to 17, while 17 runs nothing when looked up. In rows that do not
// parse, the arrows and index are only fillers and are not compared.
void tst_ComGesture::parseAndMakeEntry_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("parses");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<int>("index");

    QTest::newRow("LR 10") << u"LR\t10"_s << true << u"←→"_s << 10;
    // Parsing is stricter about case than the lookup: "lr" still runs its command in
    // CommandOfGesture() but has no arrows to show.
    QTest::newRow("lowercase letters give no arrows") << u"lr\t10"_s << true << QString() << 10;
    QTest::newRow("index 17") << u"U\t17"_s << true << u"↑"_s << 17;
    QTest::newRow("index 18") << u"U\t18"_s << false << QString() << 0;
    QTest::newRow("index -1") << u"U\t-1"_s << false << QString() << 0;
    QTest::newRow("no tab") << u"U"_s << false << QString() << 0;
}

void tst_ComGesture::parseAndMakeEntry()
{
    QFETCH(QString, entry);
    QFETCH(bool, parses);
    QFETCH(QString, arrows);
    QFETCH(int, index);
    const std::optional<CComGesture::ParsedEntry> parsed = CComGesture::ParseEntry(entry);
    QCOMPARE(parsed.has_value(), parses);
    if (parsed) {
        QCOMPARE(parsed->arrows, arrows);
        QCOMPARE(parsed->actionIndex, index);
        // Back to an entry (capital letters only survive the trip).
        const std::optional<QString> made = CComGesture::MakeEntry(CComGesture::LettersOf(arrows), index);
        // The index has already passed ParseEntry(), so only empty letters can make MakeEntry()
        // refuse. That happens for "lr", whose arrows are empty.
        QCOMPARE(made.has_value(), !arrows.isEmpty());
    }
}

// Both conversions drop characters they do not know, lowercase letters and blanks included, and
// keep the order of the rest.
void tst_ComGesture::arrowsAndLetters()
{
    QCOMPARE(CComGesture::ArrowsOf(u"ULDR"), u"↑←↓→"_s);
    QCOMPARE(CComGesture::ArrowsOf(u"uLx"), u"←"_s);
    QCOMPARE(CComGesture::LettersOf(u"↑←↓→"), u"ULDR"_s);
    QCOMPARE(CComGesture::LettersOf(u"x↑ "), u"U"_s);
    QCOMPARE(CComGesture::MakeEntry(u"UD", 17), std::optional<QString>(u"UD\t17"_s));
    QVERIFY(!CComGesture::MakeEntry(u"", 3));
    QVERIFY(!CComGesture::MakeEntry(u"U", 18));
    QVERIFY(!CComGesture::MakeEntry(u"U", -1));
}

// "Count" holds the sensitivity and "Index" the number of entries. Without "Index", or with -1,
// the defaults apply; 0 and -2 give an empty list.
void tst_ComGesture::load_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("sensitivity");
    QTest::addColumn<QStringList>("entries");

    const QStringList defaults = CComGesture::DefaultEntries();
    QTest::newRow("nothing stored") << QByteArray() << 50 << defaults;
    QTest::newRow("Count only") << QByteArray("[MouseGesture]\r\nCount=120\r\n") << 120 << defaults;
    // Loading does not clamp the sensitivity: -5 comes back as -5.
    QTest::newRow("Count out of range kept") << QByteArray("[MouseGesture]\r\nCount=-5\r\nIndex=0\r\n") << -5 << QStringList{};
    QTest::newRow("Index 0 means none") << QByteArray("[MouseGesture]\r\nIndex=0\r\nIndex0000=L\t4\r\n") << 50 << QStringList{};
    QTest::newRow("Index -1 means defaults") << QByteArray("[MouseGesture]\r\nIndex=-1\r\nIndex0000=L\t4\r\n") << 50 << defaults;
    QTest::newRow("Index -2 means none") << QByteArray("[MouseGesture]\r\nIndex=-2\r\nIndex0000=L\t4\r\n") << 50 << QStringList{};
    QTest::newRow("two entries")
        << QByteArray("[MouseGesture]\r\nCount=30\r\nIndex=2\r\nIndex0000=UD\t0\r\nIndex0001=lr\t10\r\n") << 30
        << QStringList{u"UD\t0"_s, u"lr\t10"_s};
    // Numbers 0 to 4 are looked up: 0 has no tab, 1 is absent and 2 is empty. D with index 99 is
    // kept, as loading checks for the tab but not for the range of the index.
    QTest::newRow("gaps, no tab and empty values skipped")
        << QByteArray("[MouseGesture]\r\nIndex=5\r\nIndex0000=notab\r\nIndex0002=\r\nIndex0003=R\t5\r\nIndex0004=D\t99\r\n")
        << 50 << QStringList{u"R\t5"_s, u"D\t99"_s};
    QTest::newRow("Index bounds the reading")
        << QByteArray("[MouseGesture]\r\nIndex=1\r\nIndex0000=L\t4\r\nIndex0001=R\t5\r\n") << 50 << QStringList{u"L\t4"_s};
    QTest::newRow("keys are read in number order, not file order")
        << QByteArray("[MouseGesture]\r\nIndex=2\r\nIndex0001=R\t5\r\nIndex0000=L\t4\r\n") << 50
        << QStringList{u"L\t4"_s, u"R\t5"_s};
    QTest::newRow("key names ignore case")
        << QByteArray("[mousegesture]\r\nindex=1\r\nINDEX0000=L\t4\r\n") << 50 << QStringList{u"L\t4"_s};
    // The number is padded to four digits, so entry 0 is Index0000 alone; neither Index00000 nor
    // Index0 stands in for it.
    QTest::newRow("not a %04d key") << QByteArray("[MouseGesture]\r\nIndex=1\r\nIndex00000=L\t4\r\nIndex0=R\t5\r\n")
        << 50 << QStringList{};
    // Four digits are a minimum, so entry 12345 has the key Index12345. Trying two billion numbers
    // one by one would take far too long, so the work has to depend on the keys present.
    QTest::newRow("huge Index reads what is there")
        << QByteArray("[MouseGesture]\r\nIndex=2000000000\r\nIndex0000=L\t4\r\nIndex12345=R\t5\r\n") << 50
        << QStringList{u"L\t4"_s, u"R\t5"_s};
    // 24-character buffer: 23 characters count.
    QTest::newRow("23 characters kept")
        << QByteArray("[MouseGesture]\r\nIndex=1\r\nIndex0000=RLRLRLRLRLRLRLRLRLRLR\t10\r\n") << 50
        << QStringList{u"RLRLRLRLRLRLRLRLRLRLR\t1"_s};
    // Here the letters use up the 23 characters, so the tab is cut off and the value is skipped
    // like one without a tab. In the row above, 21 letters and the tab leave room for one digit,
    // and index 10 is read as 1.
    QTest::newRow("tab beyond the buffer")
        << QByteArray("[MouseGesture]\r\nIndex=1\r\nIndex0000=RLRLRLRLRLRLRLRLRLRLRLR\t5\r\n") << 50 << QStringList{};
}

void tst_ComGesture::load()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, sensitivity);
    QFETCH(QStringList, entries);

    QVERIFY(m_profile->writeProfileFile(u"Brambleway.ini"_s, ini));
    CComGesture gesture(m_profile->settingsFile());
    // Load() must replace the list and not add to it; the stale entry would show up most clearly
    // in rows that expect an empty list.
    gesture.SetEntries({u"stale\t1"_s});
    gesture.Load();
    QCOMPARE(gesture.Sensitivity(), sensitivity);
    QCOMPARE(gesture.Entries(), entries);
}

void tst_ComGesture::saveAndReload()
{
    QVERIFY(m_profile->writeProfileFile(u"Brambleway.ini"_s,
                                        "[MouseGesture]\r\nIndex=3\r\nIndex0000=L\t4\r\nIndex0001=R\t5\r\nIndex0002=U\t6\r\n"));
    CComGesture gesture(m_profile->settingsFile());
    gesture.Load();
    gesture.SetSensitivity(75);
    gesture.SetEntries({u"DL\t1"_s, QString(), u"UR\t2"_s});
    QVERIFY(gesture.Save());

    // Emptying the cache makes the checks below read what Save() put in the file.
    PrivateProfile::clearCache();
    const QString file = m_profile->settingsFile();
    QCOMPARE(PrivateProfile::readString(file, u"MouseGesture"_s, u"Count"_s), u"75"_s);
    // "Index" is the length of the list with the empty entry counted, so UR keeps its place as
    // number 2.
    QCOMPARE(PrivateProfile::readString(file, u"MouseGesture"_s, u"Index"_s), u"3"_s);
    QCOMPARE(PrivateProfile::readString(file, u"MouseGesture"_s, u"Index0000"_s), u"DL\t1"_s);
    // The empty entry is not written: the old value stays in the file but is
    // skipped on reading.
    QCOMPARE(PrivateProfile::readString(file, u"MouseGesture"_s, u"Index0001"_s), u"R\t5"_s);
    QCOMPARE(PrivateProfile::readString(file, u"MouseGesture"_s, u"Index0002"_s), u"UR\t2"_s);

    // With one entry "Index" becomes 1, so the reload stops after Index0000 although higher keys
    // remain in the file.
    gesture.SetEntries({u"D\t0"_s});
    QVERIFY(gesture.Save());
    // A second object shows that the values come from the file and not from the memory of the one
    // that saved them.
    CComGesture reloaded(file);
    reloaded.Load();
    QCOMPARE(reloaded.Sensitivity(), 75);
    QCOMPARE(reloaded.Entries(), QStringList{u"D\t0"_s});
    // A former, longer list stays in the file; "Index" bounds the reading.
    QCOMPARE(PrivateProfile::readString(file, u"MouseGesture"_s, u"Index0002"_s), u"UR\t2"_s);
}

// Runs the tests under QCoreApplication, so no display is needed; points are passed in directly
// and no window takes part.
QTEST_GUILESS_MAIN(tst_ComGesture)
#include "tst_comgesture.moc"
