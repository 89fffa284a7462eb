// The search-site editor's rows: where new rows and separators go, the limit
// of 300 rows, moving and removing, the fields a row takes, and what applying
// the rows makes of "SearchSite.ini" (names, letters, the current site).

#include "searchsiteedit.h"

#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Rows as "name" for sites, "-" for separators, "*" after the current one.
QStringList Names(const CSearchSiteEditList &list)
{
    QStringList names;
    for (const SearchSiteRow &row : list.Rows())
        names.append((row.site.IsSeparator() ? u"-"_s : row.site.name) + (row.current ? u"*"_s : QString()));
    return names;
}

QStringList Names(const CComSearchSite &sites)
{
    QStringList names;
    for (int i = 0; i < sites.Count(); ++i) {
        // The optional is used without a test because the index stays below Count().
        const std::optional<SearchSiteLine> site = sites.Site(i);
        // Here the current site is an index, not a flag. Both overloads give the same notation, so
        // one expected list serves for the editor rows and for the component after applying.
        names.append((site->IsSeparator() ? u"-"_s : site->name) + (i == sites.Current() ? u"*"_s : QString()));
    }
    return names;
}

} // namespace

// Checks the site editor as a working copy: FromSites() copies the rows out of a CComSearchSite,
// the edits touch only the list, and ApplyTo() hands them back and stores them. Rows may pass
// through states that are not stored as they stand, such as an empty name or a letter used twice;
// these are settled when applying. Stored results are read by a second component after the profile
// cache is cleared. init() gives each data row a profile without SearchSite.ini.
class tst_SearchSiteEdit final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void copyOfTheSites();
    void insertAfterTheSelectedRow_data();
    void insertAfterTheSelectedRow();
    void limitOfRows();
    void moveAndRemove_data();
    void moveAndRemove();
    void fieldsARowTakes_data();
    void fieldsARowTakes();
    void apply_data();
    void apply();
    void longestLineSurvivesReading();

private:
    // A list over "SearchSite.ini" holding Alpha (A, current), a separator,
    // Beta (B) and Gamma.
    CSearchSiteEditList ThreeSites();
    bool WriteIni(const QByteArray &content) const { return m_profile.writeProfileFile(u"SearchSite.ini"_s, content); }

    TestProfile m_profile;
    QString m_file;
};

void tst_SearchSiteEdit::init()
{
    QVERIFY(m_profile.isValid());
    m_file = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    // The file is removed before the cache is cleared, so that neither the disk nor remembered
    // content carries sites over from the row before.
    QFile::remove(m_file);
    PrivateProfile::clearCache();
}

CSearchSiteEditList tst_SearchSiteEdit::ThreeSites()
{
    // State is the index of the current row and Index the number of lines. A line holds encoding,
    // name, template and letter, divided by tabs; 65535 in place of the encoding marks a
    // separator. The expected values in the data tables rest on this content, for example Beta in
    // row 2 with encoding 1 and letter B.
    WriteIni("[Site]\r\nState=0\r\nIndex=4\r\n"
             "Index0000=0\tAlpha\thttp://a.test/?q=<ALL>\tA\r\n"
             "Index0001=65535\t\t\t\r\n"
             "Index0002=1\tBeta\thttp://b.test/?q=<ALL>\tB\r\n"
             "Index0003=2\tGamma\thttp://g.test/?q=<1>\t\r\n");
    CComSearchSite sites(m_file);
    sites.Load();
    return CSearchSiteEditList::FromSites(sites);
}

void tst_SearchSiteEdit::copyOfTheSites()
{
    // The separator is given a name of its own here, to show that the file's text is replaced by
    // the fixed one. State=2 makes Beta current, so the mark is not simply on the first row.
    WriteIni("[Site]\r\nState=2\r\nIndex=3\r\n"
             "Index0000=3\tAlpha\thttp://a.test/?q=<ALL>\tA\r\n"
             "Index0001=65535\tany name\t\t\r\n"
             "Index0002=1\tBeta\thttp://b.test/?q=<ALL>\t\r\n");
    CComSearchSite sites(m_file);
    sites.Load();
    const CSearchSiteEditList list = CSearchSiteEditList::FromSites(sites);
    QCOMPARE(Names(list), (QStringList{u"Alpha"_s, u"-"_s, u"Beta*"_s}));
    QCOMPARE(list.Row(0).site.encoding, 3);
    QCOMPARE(list.Row(0).site.letter, QChar(u'A'));
    // A separator row carries the program's own separator name.
    QCOMPARE(list.Row(1).site.name, u"(セパレーター)"_s);
    QCOMPARE(SearchEncodingName(2), u"日本語 (EUC)"_s);
    // The position in this list is the encoding number, so the order must not change; its four
    // names cover the accepted values 0 to 3.
    QCOMPARE(SearchEncodingNames(),
             (QStringList{u"なし"_s, u"Unicode (UTF-8)"_s, u"日本語 (EUC)"_s, u"日本語 (シフト JIS)"_s}));
}

// The starting list has rows 0 to 3. A new row goes directly below the selected one, and -1 or an
// index past the end, such as 9, appends it as row 4.
void tst_SearchSiteEdit::insertAfterTheSelectedRow_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<bool>("separator");
    QTest::addColumn<int>("row");
    QTest::newRow("site, none selected: at the end") << -1 << false << 4;
    QTest::newRow("site after the first") << 0 << false << 1;
    QTest::newRow("site after the separator") << 1 << false << 2;
    QTest::newRow("site after the last") << 3 << false << 4;
    QTest::newRow("selection beyond the list: at the end") << 9 << false << 4;
    QTest::newRow("separator, none selected") << -1 << true << 4;
    QTest::newRow("separator after the first") << 0 << true << 1;
}

void tst_SearchSiteEdit::insertAfterTheSelectedRow()
{
    QFETCH(int, selected);
    QFETCH(bool, separator);
    QFETCH(int, row);
    CSearchSiteEditList list = ThreeSites();
    QCOMPARE(separator ? list.InsertSeparator(selected) : list.InsertSite(selected), row);
    QCOMPARE(list.Count(), 5);
    const SearchSiteRow &added = list.Row(row);
    // A new row never takes over the current mark, even when it is inserted next to the current
    // row.
    QVERIFY(!added.current);
    if (separator) {
        QVERIFY(added.site.IsSeparator());
        QCOMPARE(added.site.name, u"(セパレーター)"_s);
        QVERIFY(added.site.urlTemplate.isEmpty());
    } else {
        // A new site starts with placeholder texts, not empty ones. The name matters: a site whose
        // name is empty is dropped when the list is applied.
        QCOMPARE(added.site.name, u"NewSite"_s);
        QCOMPARE(added.site.urlTemplate, u"SiteURL"_s);
        QCOMPARE(added.site.encoding, 0);
        QVERIFY(added.site.letter.isNull());
    }
    // The other rows keep their order and the current mark.
    QStringList others = Names(list);
    others.removeAt(row);
    QCOMPARE(others, (QStringList{u"Alpha*"_s, u"-"_s, u"Beta"_s, u"Gamma"_s}));
}

void tst_SearchSiteEdit::limitOfRows()
{
    CSearchSiteEditList list;
    // Each site is inserted after the one before it. The first call passes -1 on an empty list and
    // gets row 0; the loop ends with 299 rows, one below the limit.
    for (int i = 0; i < CSearchSiteEditList::MaxRows - 1; ++i)
        QCOMPARE(list.InsertSite(i - 1), i);
    QVERIFY(!list.IsFull());
    QCOMPARE(list.InsertSeparator(0), 1); // the 300th row
    QVERIFY(list.IsFull());
    // A full list answers -1 and stays as it is, whether the selection is none or a real row.
    // Separators count towards the limit just as sites do.
    QCOMPARE(list.InsertSite(-1), -1);
    QCOMPARE(list.InsertSeparator(5), -1);
    QCOMPARE(list.Count(), 300);
    QVERIFY(list.Row(1).site.IsSeparator());
    // Room again after a removal.
    QVERIFY(list.Remove(1));
    // With 299 rows left, the appended one takes index 299, the last possible.
    QCOMPARE(list.InsertSite(-1), 299);
}

// The star in the names follows the current row, so each case checks the order and the mark
// together. A refused operation must leave both as they were.
void tst_SearchSiteEdit::moveAndRemove_data()
{
    QTest::addColumn<QString>("operation"); // "up", "down", "remove"
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("done");
    QTest::addColumn<QStringList>("names");
    const QStringList unchanged{u"Alpha*"_s, u"-"_s, u"Beta"_s, u"Gamma"_s};
    QTest::newRow("current row down keeps its mark") << u"down"_s << 0 << true
                                                     << QStringList{u"-"_s, u"Alpha*"_s, u"Beta"_s, u"Gamma"_s};
    QTest::newRow("last row up") << u"up"_s << 3 << true << QStringList{u"Alpha*"_s, u"-"_s, u"Gamma"_s, u"Beta"_s};
    QTest::newRow("separator up") << u"up"_s << 1 << true << QStringList{u"-"_s, u"Alpha*"_s, u"Beta"_s, u"Gamma"_s};
    QTest::newRow("first row up") << u"up"_s << 0 << false << unchanged;
    QTest::newRow("last row down") << u"down"_s << 3 << false << unchanged;
    QTest::newRow("no row up") << u"up"_s << -1 << false << unchanged;
    // No other row takes over the mark in the editor; a new current site is chosen only when the
    // list is applied.
    QTest::newRow("remove the current row") << u"remove"_s << 0 << true
                                            << QStringList{u"-"_s, u"Beta"_s, u"Gamma"_s};
    QTest::newRow("remove the last row") << u"remove"_s << 3 << true << QStringList{u"Alpha*"_s, u"-"_s, u"Beta"_s};
    // Rows run from 0 to 3, so 4 is the first index outside the list.
    QTest::newRow("remove outside the list") << u"remove"_s << 4 << false << unchanged;
}

void tst_SearchSiteEdit::moveAndRemove()
{
    QFETCH(QString, operation);
    QFETCH(int, row);
    QFETCH(bool, done);
    QFETCH(QStringList, names);
    CSearchSiteEditList list = ThreeSites();
    if (operation == u"remove"_s) {
        QCOMPARE(list.Remove(row), done);
    } else {
        const int delta = operation == u"up"_s ? -1 : 1;
        // CanMove() is asked before the move because it must foretell what Move() will answer for
        // the same row.
        QCOMPARE(list.CanMove(row, delta), done);
        QCOMPARE(list.Move(row, delta), done);
    }
    QCOMPARE(Names(list), names);
}

void tst_SearchSiteEdit::fieldsARowTakes_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<QString>("stored"); // the field afterwards
    // The limit counts characters, not bytes: 260 of these take 780 bytes in UTF-8 and must still
    // fit.
    const QString name260(260, u'名');
    // The fixed part is 25 characters long, so the padding brings the template to exactly 2048.
    const QString url2048 = u"http://u.test/?q=<ALL>&x="_s + QString(2048 - 25, u'x');
    QTest::newRow("name") << 2 << u"name"_s << u"検索"_s << true << u"検索"_s;
    QTest::newRow("name at 260") << 2 << u"name"_s << name260 << true << name260;
    QTest::newRow("name beyond 260 is cut") << 2 << u"name"_s << name260 + u'x' << true << name260;
    // An empty name is accepted while editing; the row disappears only on applying.
    QTest::newRow("empty name") << 2 << u"name"_s << QString() << true << QString();
    QTest::newRow("tab in a name becomes a blank") << 2 << u"name"_s << u"a\tb"_s << true << u"a b"_s;
    // False also means "nothing changed", not just "not allowed".
    QTest::newRow("same name") << 2 << u"name"_s << u"Beta"_s << false << u"Beta"_s;
    QTest::newRow("separator takes no name") << 1 << u"name"_s << u"x"_s << false << u"(セパレーター)"_s;
    QTest::newRow("template at 2048") << 2 << u"url"_s << url2048 << true << url2048;
    QTest::newRow("template beyond 2048 is cut") << 2 << u"url"_s << url2048 + u"yz"_s << true << url2048;
    // Carriage return and line feed each become one blank, so two blanks appear. Left in place,
    // they would break the single line a site is stored on.
    QTest::newRow("line break in a template") << 2 << u"url"_s << u"http://b/\r\n<ALL>"_s << true
                                              << u"http://b/  <ALL>"_s;
    QTest::newRow("separator takes no template") << 1 << u"url"_s << u"http://x/"_s << false << QString();
    QTest::newRow("encoding 3") << 2 << u"encoding"_s << u"3"_s << true << u"3"_s;
    QTest::newRow("encoding 4") << 2 << u"encoding"_s << u"4"_s << false << u"1"_s;
    QTest::newRow("encoding -1") << 2 << u"encoding"_s << u"-1"_s << false << u"1"_s;
    QTest::newRow("letter Z") << 2 << u"letter"_s << u"Z"_s << true << u"Z"_s;
    // Alpha already has A, yet Beta may take it too. Letters used twice are allowed in the editor
    // and settled by row order when applying.
    QTest::newRow("letter of another row") << 2 << u"letter"_s << u"A"_s << true << u"A"_s;
    QTest::newRow("no letter") << 2 << u"letter"_s << QString() << true << QString();
    QTest::newRow("small letter") << 2 << u"letter"_s << u"z"_s << false << u"B"_s;
    QTest::newRow("digit") << 2 << u"letter"_s << u"1"_s << false << u"B"_s;
    QTest::newRow("separator takes no letter") << 1 << u"letter"_s << u"S"_s << false << QString();
    // The last column is not used for this row, because there is no field to read back.
    QTest::newRow("row outside the list") << 7 << u"name"_s << u"x"_s << false << QString();
}

void tst_SearchSiteEdit::fieldsARowTakes()
{
    QFETCH(int, row);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QFETCH(QString, stored);
    CSearchSiteEditList list = ThreeSites();
    // Keeps all the rows, so that a refused value is shown to have changed nothing anywhere, not
    // just in the edited field.
    const QList<SearchSiteRow> before = list.Rows();
    bool result = false;
    if (field == u"name"_s)
        result = list.SetName(row, value);
    else if (field == u"url"_s)
        result = list.SetTemplate(row, value);
    else if (field == u"encoding"_s)
        result = list.SetEncoding(row, value.toInt());
    else
        result = list.SetLetter(row, value.isEmpty() ? QChar() : value.at(0));
    QCOMPARE(result, taken);
    if (!taken)
        QCOMPARE(list.Rows(), before);
    // Row() must not be asked for a row that does not exist, so the case outside the list ends
    // here.
    if (row >= list.Count())
        return;
    const SearchSiteLine &site = list.Row(row).site;
    // Brings the field under test into text form, so that one column can hold the expected value
    // of each kind; a null letter becomes an empty string.
    const QString now = field == u"name"_s       ? site.name
                      : field == u"url"_s        ? site.urlTemplate
                      : field == u"encoding"_s   ? QString::number(site.encoding)
                      : site.letter.isNull()     ? QString()
                                                 : QString(site.letter);
    QCOMPARE(now, stored);
}

void tst_SearchSiteEdit::apply_data()
{
    // Edits on the three sites: "rename <row> <name>", "letter <row> <L>",
    // "remove <row>", "down <row>", "site <after>", "separator <after>".
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QStringList>("sites"); // after applying and reading the file again
    QTest::addColumn<QString>("letterB"); // the site of Ctrl+B, empty for none
    QTest::newRow("unchanged") << QStringList() << QStringList{u"Alpha*"_s, u"-"_s, u"Beta"_s, u"Gamma"_s}
                               << u"Beta"_s;
    // Alpha goes from row 0 to 1 to 2, and the stored current index has to follow it.
    QTest::newRow("current moved keeps being current")
        << QStringList{u"down 0"_s, u"down 1"_s} << QStringList{u"-"_s, u"Beta"_s, u"Alpha*"_s, u"Gamma"_s}
        << u"Beta"_s;
    // The blank after "rename 2" makes an empty name. The three moves then take Alpha to row 3:
    // separator, empty row, Gamma, Alpha. Dropping the empty row moves Alpha to index 2, and the
    // current index must be lowered with it. Ctrl+B finds nothing, because Beta was the dropped
    // row.
    QTest::newRow("empty name drops the row and shifts the current index")
        << QStringList{u"rename 2 "_s, u"down 0"_s, u"down 1"_s, u"down 2"_s}
        << QStringList{u"-"_s, u"Gamma"_s, u"Alpha*"_s} << QString();
    // The first remaining row becomes current even though it is a separator.
    QTest::newRow("current row emptied: the first becomes current")
        << QStringList{u"rename 0 "_s} << QStringList{u"-*"_s, u"Beta"_s, u"Gamma"_s} << u"Beta"_s;
    // The second removal also names row 0, which by then is the separator that moved up.
    QTest::newRow("current row removed") << QStringList{u"remove 0"_s, u"remove 0"_s}
                                         << QStringList{u"Beta*"_s, u"Gamma"_s} << u"Beta"_s;
    // Beta in row 2 and Gamma in row 3 both hold B. The lower row number wins, so Gamma is stored
    // without a letter.
    QTest::newRow("a later row loses a letter taken earlier")
        << QStringList{u"letter 3 B"_s} << QStringList{u"Alpha*"_s, u"-"_s, u"Beta"_s, u"Gamma"_s} << u"Beta"_s;
    // The same clash, but Beta moves below Gamma before applying. What counts is the order at that
    // moment, not who had the letter first.
    QTest::newRow("the earlier row keeps it after a move")
        << QStringList{u"letter 3 B"_s, u"down 2"_s} << QStringList{u"Alpha*"_s, u"-"_s, u"Gamma"_s, u"Beta"_s}
        << u"Gamma"_s;
    // The new site becomes row 1 and pushes Gamma to row 4, so a separator after row 4 ends the
    // list.
    QTest::newRow("added site and separator")
        << QStringList{u"site 0"_s, u"separator 4"_s}
        << QStringList{u"Alpha*"_s, u"NewSite"_s, u"-"_s, u"Beta"_s, u"Gamma"_s, u"-"_s} << u"Beta"_s;
    QTest::newRow("every row removed")
        << QStringList{u"remove 0"_s, u"remove 0"_s, u"remove 0"_s, u"remove 0"_s} << QStringList() << QString();
}

void tst_SearchSiteEdit::apply()
{
    QFETCH(QStringList, edits);
    QFETCH(QStringList, sites);
    QFETCH(QString, letterB);
    CSearchSiteEditList list = ThreeSites();
    for (const QString &edit : std::as_const(edits)) {
        const QStringList words = edit.split(u' ');
        const int row = words.at(1).toInt();
        // value() gives an empty string when there is no third word, where at() would need one to
        // be there.
        if (words.at(0) == u"rename"_s)
            QVERIFY(list.SetName(row, words.value(2)));
        else if (words.at(0) == u"letter"_s)
            QVERIFY(list.SetLetter(row, words.at(2).at(0)));
        else if (words.at(0) == u"remove"_s)
            QVERIFY(list.Remove(row));
        else if (words.at(0) == u"down"_s)
            QVERIFY(list.Move(row, 1));
        else if (words.at(0) == u"site"_s)
            QVERIFY(list.InsertSite(row) >= 0);
        else
            QVERIFY(list.InsertSeparator(row) >= 0);
    }
    // Loads the file that ThreeSites() wrote, so applying has to replace existing sites and not
    // just fill an empty component.
    CComSearchSite component(m_file);
    component.Load();
    // Attached after Load(), so that only signals sent while applying are counted. One is expected
    // however many edits were made, and also when no edit was made at all.
    QSignalSpy changed(&component, &CComSearchSite::sitesChanged);
    QVERIFY(list.ApplyTo(component));
    QCOMPARE(changed.count(), 1);
    // Checks the component in memory first; the reload below then shows that the file says the
    // same.
    QCOMPARE(Names(component), sites);

    PrivateProfile::clearCache();
    CComSearchSite again(m_file);
    again.Load();
    QCOMPARE(again.Count(), int(sites.size())); // "Index" = 0 is an empty list, not the built-ins
    QCOMPARE(Names(again), sites);
    // With no site at all the current index is 0.
    if (sites.isEmpty())
        QCOMPARE(again.Current(), 0);
    // The letter is checked for presence before SiteOfLetter() is used, since its result is
    // dereferenced without a test.
    QCOMPARE(again.HasLetter(u'B'), !letterB.isEmpty());
    if (!letterB.isEmpty())
        QCOMPARE(again.SiteOfLetter(u'B')->name, letterB);
    for (int i = 0; i < again.Count(); ++i) {
        if (again.Site(i)->IsSeparator())
            QCOMPARE(again.Line(i), u"65535\t(セパレーター)\t\t"_s);
    }
}

// Fills name and template to their limits. With a one-digit encoding, a letter and three tabs the
// stored line is 2313 characters long, and reading it must not cut it short.
void tst_SearchSiteEdit::longestLineSurvivesReading()
{
    CSearchSiteEditList list;
    const QString name(CSearchSiteEditList::MaxNameLength, u'名');
    const QString url = u"http://long.test/?q=<ALL>&pad="_s + QString(2048 - 30, u'p');
    // Guards the hand-counted 30 characters of the fixed part; if that text is edited, the
    // template would no longer sit exactly on the limit.
    QCOMPARE(url.size(), 2048);
    const int row = list.InsertSite(-1);
    QVERIFY(list.SetName(row, name));
    QVERIFY(list.SetTemplate(row, url));
    QVERIFY(list.SetLetter(row, u'L'));
    QVERIFY(list.SetEncoding(row, 2));
    CComSearchSite component(m_file);
    component.Load();
    QVERIFY(list.ApplyTo(component));

    PrivateProfile::clearCache();
    CComSearchSite again(m_file);
    again.Load();
    QCOMPARE(again.Count(), 1);
    // The letter is the last field of the line, so finding the site by it already shows that the
    // end of the line was read.
    const std::optional<SearchSiteLine> site = again.SiteOfLetter(u'L');
    QVERIFY(site);
    QCOMPARE(site->name, name);
    QCOMPARE(site->urlTemplate, url);
    QCOMPARE(site->encoding, 2);
}

QTEST_GUILESS_MAIN(tst_SearchSiteEdit)
#include "tst_searchsiteedit.moc"
