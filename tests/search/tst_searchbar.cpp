// The search bar on its own: the open modes of its three actions, Ctrl + a
// site's letter, the history and its file, select word, the search button's
// tooltip and menu, the cue, the messages that stop a search, the marking
// button, F4 and drops. The addresses it builds are checked here; the page
// they open is the main window's (tested with the engine there).

#include "failonwarnings.h"
#include "searchbar.h"

#include "comcmd.h"
#include "commandids.h"
#include "comsearchsite.h"
#include "comsystem.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Three sites: "Alpha" (Shift_JIS, letter A), a separator, "Beta" (UTF-8,
// letter B), current Alpha.
const QByteArray kSites = "[Site]\r\nState=0\r\nIndex=3\r\n"
                          "Index0000=0\tAlpha\thttp://alpha.test/s?q=<ALL>\tA\r\n"
                          "Index0001=65535\t(セパレーター)\t\t\r\n"
                          "Index0002=1\tBeta\thttp://beta.test/find/<ALL>\tB\r\n";

// Puts a settings profile, a CComSystem and a CComSearchSite behind the global pointers. The
// member order matters: profile is declared first and so destroyed last, after the two objects
// built on its files. A test declares its CSearchBar after the fixture, so the bar is gone before
// the globals are cleared, and what it writes on destruction still finds them set.
struct Fixture
{
    TestProfile profile;
    std::unique_ptr<CComSystem> system;
    std::unique_ptr<CComSearchSite> sites;

    explicit Fixture(const QByteArray &siteIni = kSites)
    {
        // The cache is shared by the whole process, so entries left by an earlier test are dropped
        // before this one loads its own files.
        PrivateProfile::clearCache();
        system = std::make_unique<CComSystem>(profile.settingsFile());
        system->Load();
        g_pComSystem = system.get();
        // The site file has to be on disk before CComSearchSite::Load() reads it two lines further
        // down.
        profile.writeProfileFile(u"SearchSite.ini"_s, siteIni);
        sites = std::make_unique<CComSearchSite>(ProfilePaths::profileFile(u"SearchSite.ini"_s));
        sites->Load();
        g_pComSearchSite = sites.get();
    }
    // The destructor body runs before the members are destroyed, so no global points at a dead
    // system or site list. g_pComCmd is not set by the fixture: keysInTheField points it at a
    // local object, and it is reset here so that the next test starts without one.
    ~Fixture()
    {
        g_pComSearchSite = nullptr;
        g_pComSystem = nullptr;
        g_pComCmd = nullptr;
    }
    // The name is appended with no separator between, so this relies on profileFolder() ending in
    // one. historyFileOnDestruction compares the result with the path the bar itself uses.
    QString historyFile() const { return profile.profileFolder() + u"SearchBar.ini"_s; }
    // Ends each line with CR LF, the last one too: {"old"} becomes "old\r\n". An empty list would
    // still write one blank line, which is why historyRules skips the call when it wants no file.
    // Tests call it before they build the bar, whose history they then expect to be filled.
    bool writeHistory(const QStringList &lines) const
    {
        return profile.writeProfileFile(u"SearchBar.ini"_s, (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    }
};

// The main window hands the bar's own commands back to it; the others are
// recorded.
struct Router
{
    QList<int> others;
    // ExecuteCommand() returns false for an id the bar does not handle, and only those ids land in
    // others. The lambda captures this, so a copy of a Router would not be the one that records.
    // The bar is also the context object, so the connection ends with it.
    explicit Router(CSearchBar &bar)
    {
        QObject::connect(&bar, &CSearchBar::commandRequested, &bar, [this, &bar](int id) {
            if (!bar.ExecuteCommand(id))
                others.append(id);
        });
    }
};

// Returns false when the window never becomes active or the field does not take the focus. Tests
// that send keys or look at the cue depend on both, so they wrap the call in QVERIFY and stop
// there instead of failing later for a misleading reason.
bool ShowAndFocus(CSearchBar &bar)
{
    bar.resize(600, bar.sizeHint().height());
    bar.show();
    if (!QTest::qWaitForWindowActive(&bar))
        return false;
    bar.lineEdit()->setFocus(Qt::OtherFocusReason);
    return bar.lineEdit()->hasFocus();
}

// Types text key by key, Japanese too (keyClicks takes ASCII only).
void Type(QWidget *widget, const QString &text)
{
    // The text travels in the event while the key stays unknown. One event is sent per UTF-16
    // unit, so a character outside the basic plane would arrive as two halves; the strings used
    // here have none.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// "日本" in Shift_JIS.
const QString kJapanese = u"日本"_s;
// Each byte is escaped, even the last one, 7B, which is a plain ASCII character when it stands
// alone.
const QString kJapaneseSjis = u"%93%FA%96%7B"_s;

enum class Action { Enter, ListChoice, SearchButton, CtrlLetter };

// Looks through all top-level windows, since a message box need not be reachable from the bar.
// Boxes that are hidden but not yet deleted are passed over, so a closed message counts as gone.
// Returns null when none is open.
QMessageBox *OpenMessage()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

} // namespace

// The test table stores its cells through Qt's meta-type system, which addColumn<Action> and
// QFETCH use. The macro has to stand at global scope, hence its place after the anonymous
// namespace.
Q_DECLARE_METATYPE(Action)

class tst_SearchBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before every test function and again before each row of a data-driven
    // one, so the setting is renewed for each of them.
    void init() { FailOnWarnings(); }
    void openModes_data();
    void openModes();
    void ctrlLetterOfNoSiteGoesOn();
    void historyRules_data();
    void historyRules();
    void historyFileOnDestruction_data();
    void historyFileOnDestruction();
    void historyWrittenSoonAfterASearch_data();
    void historyWrittenSoonAfterASearch();
    void damagedHistoryFile_data();
    void damagedHistoryFile();
    void historyCountAppliedAtOnce();
    void selectWordButton();
    void searchButtonFace();
    void choosingASite();
    void cueOnlyWhileEmptyAndUnfocused();
    void stoppedSearches_data();
    void stoppedSearches();
    void emptyTextDoesNothing_data();
    void emptyTextDoesNothing();
    void findAndMarkButtons();
    void fieldPort();
    void keysInTheField();
    void drops_data();
    void drops();
    void longestText();
};

void tst_SearchBar::openModes_data()
{
    // The option word packs three two-bit modes: Enter in bits 0-1, the list in bits 2-3, the
    // search button in bits 4-5. In each, 0 is a new window, 1 the active window, 2 the browse
    // manager and 3 nothing. The default 12 is binary 001100: Enter 0, list 3, button 0.
    QTest::addColumn<quint32>("word");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("mode"); // -1: nothing opens
    QTest::addColumn<QString>("url");
    const QString alpha = u"http://alpha.test/s?q="_s + kJapaneseSjis;
    QTest::newRow("defaults: Enter opens a new window") << 12u << Action::Enter << int(PageOpenNewWindow) << alpha;
    QTest::newRow("defaults: a list pick only fills the field") << 12u << Action::ListChoice << -1 << QString();
    QTest::newRow("defaults: the search button opens a new window")
            << 12u << Action::SearchButton << int(PageOpenNewWindow) << alpha;
    // The current site is Alpha, yet the letter picks Beta, and the text is encoded for the site
    // that is searched: three UTF-8 bytes per character here against two Shift_JIS bytes for
    // Alpha.
    QTest::newRow("defaults: Ctrl + B searches Beta in a new window")
            << 12u << Action::CtrlLetter << int(PageOpenNewWindow) << u"http://beta.test/find/%E6%97%A5%E6%9C%AC"_s;
    // Enter 1, list 2, button 1.
    const quint32 custom = 1u | (2u << 2) | (1u << 4);
    // custom is 1 + 8 + 16 = 25, so the list has a mode of its own while Enter and the button
    // share mode 1.
    QTest::newRow("Enter in the active window") << custom << Action::Enter << int(PageOpenActiveWindow) << alpha;
    QTest::newRow("list pick to the browse manager")
            << custom << Action::ListChoice << int(PageOpenBrowseManager) << alpha;
    QTest::newRow("button in the active window")
            << custom << Action::SearchButton << int(PageOpenActiveWindow) << alpha;
    QTest::newRow("Ctrl + letter follows the button's mode")
            << custom << Action::CtrlLetter << int(PageOpenActiveWindow) << u"http://beta.test/find/%E6%97%A5%E6%9C%AC"_s;
    // 3 fills only the Enter bits; the list and button fields are 0.
    QTest::newRow("Enter set to nothing") << 3u << Action::Enter << -1 << QString();
}

// Runs one action per row and checks the field, the history and the emitted address. The Router is
// needed because a click on a button comes out as commandRequested and must be handed back to the
// bar before anything is searched.
void tst_SearchBar::openModes()
{
    QFETCH(quint32, word);
    QFETCH(Action, action);
    QFETCH(int, mode);
    QFETCH(QString, url);

    Fixture fixture;
    // The searched text starts as the second entry. Finding it at the top afterwards proves that
    // the action moved it, and the list case can pick it from row 1.
    QVERIFY(fixture.writeHistory({u"older"_s, kJapanese}));
    fixture.system->SetOption(OptionSearchBar, word);
    CSearchBar bar;
    Router router(bar);
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CSearchBar::openRequested);

    switch (action) {
    case Action::Enter:
        Type(bar.lineEdit(), kJapanese);
        QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
        break;
    case Action::SearchButton:
        Type(bar.lineEdit(), kJapanese);
        QTest::mouseClick(bar.button(CSearchBar::SearchButtonCommand), Qt::LeftButton, {}, QPoint(6, 6));
        break;
    case Action::CtrlLetter:
        Type(bar.lineEdit(), kJapanese);
        QTest::keyClick(bar.lineEdit(), Qt::Key_B, Qt::ControlModifier);
        break;
    // Nothing is typed here: the field gets its text from the picked row. The popup opens and
    // closes through the event loop, so both states are waited for, and the pointer is moved onto
    // the row before the click as in a real pick.
    case Action::ListChoice: {
        bar.ToggleDropDown();
        QAbstractItemView *view = bar.comboBox()->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex index = view->model()->index(1, 0);
        const QPoint centre = view->visualRect(index).center();
        QTest::mouseMove(view->viewport(), centre);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!view->isVisible());
        break;
    }
    }
    // For the list this holds even in mode 3, where the pick fills the field without opening a
    // page.
    QCOMPARE(bar.lineEdit()->text(), kJapanese);
    // Every action puts the text at the top of the history, opened or not.
    QCOMPARE(bar.History().value(0), kJapanese);
    if (mode < 0) {
        QCOMPARE(opened.size(), 0);
        return;
    }
    QCOMPARE(opened.size(), 1);
    // The signal carries the finished address first and the open mode second.
    QCOMPARE(opened.at(0).at(0).toString(), url);
    QCOMPARE(opened.at(0).at(1).value<PageOpenMode>(), PageOpenMode(mode));
}

// Only Ctrl with a registered letter starts a search. No Router is connected, which shows that
// these keys reach the search without passing through commandRequested.
void tst_SearchBar::ctrlLetterOfNoSiteGoesOn()
{
    Fixture fixture;
    CSearchBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    QTest::keyClicks(bar.lineEdit(), u"abc"_s);
    // No site has "Q": nothing searched, the text stays.
    QTest::keyClick(bar.lineEdit(), Qt::Key_Q, Qt::ControlModifier);
    // A is Alpha's letter, but with Shift held as well it is not a site key.
    QTest::keyClick(bar.lineEdit(), Qt::Key_A, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(opened.size(), 0);
    QVERIFY(bar.History().isEmpty());
    QCOMPARE(bar.lineEdit()->text(), u"abc"_s);
    // In a plain line edit Ctrl + A would select all; here the site's letter takes precedence.
    // ASCII text goes into the address unchanged.
    QTest::keyClick(bar.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://alpha.test/s?q=abc"_s);
}

// Entries are matched without regard to case. A match further down is removed and the text goes on
// top as typed now, while a match at the top keeps its old spelling: "top" leaves "Top" as it is.
void tst_SearchBar::historyRules_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("searched");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("third entry ABC searched as abc moves up as typed")
            << QStringList{u"x"_s, u"y"_s, u"ABC"_s, u"z"_s} << 20 << u"abc"_s
            << QStringList{u"abc"_s, u"x"_s, u"y"_s, u"z"_s};
    QTest::newRow("the top entry again leaves the history")
            << QStringList{u"Top"_s, u"b"_s} << 20 << u"top"_s << QStringList{u"Top"_s, u"b"_s};
    QTest::newRow("Count 3 with three entries drops the oldest")
            << QStringList{u"1"_s, u"2"_s, u"3"_s} << 3 << u"new"_s << QStringList{u"new"_s, u"1"_s, u"2"_s};
    QTest::newRow("Count 3, an entry moving up drops nothing")
            << QStringList{u"1"_s, u"2"_s, u"3"_s} << 3 << u"3"_s << QStringList{u"3"_s, u"1"_s, u"2"_s};
    // The ideographic space U+3000 and the tab are trimmed like an ordinary space, while the blank
    // inside the text stays.
    QTest::newRow("blanks around the text are not kept")
            << QStringList{u"a"_s} << 20 << u"\u3000 b c \t"_s << QStringList{u"b c"_s, u"a"_s};
    // The limit is not applied to the entry just searched: with a count of 0 the history holds one
    // entry rather than none.
    QTest::newRow("Count 0 keeps the one new entry") << QStringList{} << 0 << u"only"_s << QStringList{u"only"_s};
}

// Checks the same history in three places: in memory, in the combo box and in the file. The bar
// lives in an inner scope because the file is compared only after its destructor has run.
void tst_SearchBar::historyRules()
{
    QFETCH(QStringList, before);
    QFETCH(int, count);
    QFETCH(QString, searched);
    QFETCH(QStringList, after);

    Fixture fixture;
    fixture.system->SetHistoryCount(OptionSearchBar, count);
    if (!before.isEmpty())
        QVERIFY(fixture.writeHistory(before));
    {
        CSearchBar bar;
        // No more than count entries are read from the file. std::max matters because mid() takes
        // a length of -1 as "to the end", so a negative count would otherwise expect the whole
        // list.
        QCOMPARE(bar.History(), before.mid(0, std::max(count, 0)));
        QSignalSpy changed(&bar, &CSearchBar::historyChanged);
        bar.lineEdit()->setText(searched);
        // The command is called directly, so this test needs neither focus nor a Router.
        bar.ExecuteCommand(CSearchBar::SearchButtonCommand);
        QCOMPARE(bar.History(), after);
        // historyChanged is emitted only for a real change: searching "top" with "Top" already
        // first must stay silent.
        QCOMPARE(changed.isEmpty(), after == before);
        // The list shows the history, newest first.
        QStringList shown;
        for (int i = 0; i < bar.comboBox()->count(); ++i)
            shown.append(bar.comboBox()->itemText(i));
        QCOMPARE(shown, after);
    }
    // The file is compared byte for byte: UTF-8, CR LF after each entry, newest first.
    QCOMPARE(fixture.profile.readProfileFile(u"SearchBar.ini"_s), (after.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
}

// mainOption decides whether the file survives the bar, not whether it is read: the row with bit
// 0x10 expects both entries in memory and no file afterwards.
void tst_SearchBar::historyFileOnDestruction_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<quint32>("mainOption");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QStringList>("read");
    const quint32 defaults = 0x10200;
    // The blank line is skipped and the lone LF ends a line just as CR LF does, so two entries
    // come out.
    QTest::newRow("rewritten") << QByteArray("a\r\n\r\nb\n") << defaults << true << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("gone with Main bit 0x10") << QByteArray("a\r\nb\r\n") << (defaults | 0x10) << false
                                             << QStringList{u"a"_s, u"b"_s};
    // 0x8C cannot start a UTF-8 sequence, so these bytes are not valid UTF-8 and have to be read
    // as Shift_JIS.
    QTest::newRow("Shift_JIS file read") << QByteArray("\x8C\x9F\x8D\xF5\r\n") << defaults << true
                                         << QStringList{u"検索"_s};
    QTest::newRow("empty file removed") << QByteArray() << defaults << false << QStringList{};
}

void tst_SearchBar::historyFileOnDestruction()
{
    QFETCH(QByteArray, file);
    QFETCH(quint32, mainOption);
    QFETCH(bool, kept);
    QFETCH(QStringList, read);

    Fixture fixture;
    // Written as raw bytes instead of through writeHistory(), which would put its own line ends
    // and encoding in place of the ones under test.
    QVERIFY(fixture.profile.writeProfileFile(u"SearchBar.ini"_s, file));
    fixture.system->SetOption(OptionMain, mainOption);
    QStringList history;
    {
        CSearchBar bar;
        QCOMPARE(bar.HistoryFile(), fixture.historyFile());
        history = bar.History();
        QCOMPARE(history, read);
    }
    // Checked after the inner scope, when the bar's destructor has rewritten or removed the file.
    QCOMPARE(QFile::exists(fixture.historyFile()), kept);
    if (kept) {
        // Read back as it was written: the same entries.
        CSearchBar again;
        QCOMPARE(again.History(), history);
    }
}

void tst_SearchBar::historyWrittenSoonAfterASearch_data()
{
    QTest::addColumn<quint32>("mainOption");
    // A null array differs from an empty one: null means that no file may exist, while an empty
    // array would stand for an existing file of no bytes. The test tells them apart with isNull().
    QTest::addColumn<QByteArray>("expected"); // null: no file
    QTest::newRow("kept") << 0u << QByteArray("new\r\nold\r\n");
    QTest::newRow("Main bit 16: nothing kept meanwhile") << 0x10u << QByteArray();
}

// A crash or a kill must not lose what was searched in the session.
void tst_SearchBar::historyWrittenSoonAfterASearch()
{
    QFETCH(quint32, mainOption);
    QFETCH(QByteArray, expected);
    Fixture fixture;
    fixture.system->SetOption(OptionMain, mainOption);
    QVERIFY(fixture.writeHistory({u"old"_s}));
    CSearchBar bar;
    // Reading the history at construction is not a change, so no save is waiting yet.
    QVERIFY(!bar.IsHistorySavePending());
    bar.lineEdit()->setText(u"new"_s);
    bar.ExecuteCommand(CSearchBar::SearchButtonCommand);
    // A save is pending with Main bit 0x10 as well. In that row it removes the "old" file written
    // above instead of updating it.
    QVERIFY(bar.IsHistorySavePending());
    // QTRY_VERIFY keeps the event loop running while it waits, which lets the delayed save happen.
    QTRY_VERIFY(!bar.IsHistorySavePending());
    QCOMPARE(QFile::exists(fixture.historyFile()), !expected.isNull());
    if (!expected.isNull())
        QCOMPARE(fixture.profile.readProfileFile(u"SearchBar.ini"_s), expected);
}

void tst_SearchBar::damagedHistoryFile_data()
{
    QTest::addColumn<QByteArray>("file");
    // The length is given because the data holds a NUL, at which a plain C string would end: FF FE
    // 00 x CR LF 81 makes 7 bytes. The next row counts 11 in the same way.
    QTest::newRow("UTF-16 mark, NUL and a lone lead byte") << QByteArray("\xFF\xFE\0x\r\n\x81", 7);
    QTest::newRow("binary rubbish") << QByteArray("\x80\x81\xFC\xFF\0\0\r\r\n\xE3\x81", 11);
    // One line of 1,048,576 characters tests the limit on an entry's length; the 100,000 short
    // lines of the next row test the limit on the number of entries.
    QTest::newRow("one huge line") << QByteArray(1024 * 1024, 'x');
    QTest::newRow("many lines") << QByteArray("line\r\n").repeated(100000);
}

// How damaged bytes decode is not fixed here. The test asks only that the entries stay within the
// limits and are not empty, and that what was read survives a write and a second read.
void tst_SearchBar::damagedHistoryFile()
{
    QFETCH(QByteArray, file);
    Fixture fixture;
    QVERIFY(fixture.profile.writeProfileFile(u"SearchBar.ini"_s, file));
    QStringList history;
    {
        CSearchBar bar;
        history = bar.History();
        QVERIFY(history.size() <= bar.HistoryCount());
        for (const QString &entry : history) {
            QVERIFY(!entry.isEmpty());
            QVERIFY(entry.size() <= CSearchBar::MaxTextLength);
        }
        bar.lineEdit()->setText(u"after"_s);
        bar.ExecuteCommand(CSearchBar::SearchButtonCommand);
    }
    // Whatever was read is written back with the new entry on top (a lone
    // CR inside an entry goes out as a blank, so that it stays one line).
    QStringList expected = history.mid(0, fixture.system->GetHistoryCount(OptionSearchBar) - 1);
    for (QString &entry : expected)
        entry.replace(u'\r', u' ');
    CSearchBar again;
    QCOMPARE(again.History().value(0), u"after"_s);
    QCOMPARE(again.History().mid(1), expected);
}

// Lowering the count drops the oldest entries from the history and the list straight away, without
// waiting for the next search, and reports it with a single signal.
void tst_SearchBar::historyCountAppliedAtOnce()
{
    Fixture fixture;
    QVERIFY(fixture.writeHistory({u"1"_s, u"2"_s, u"3"_s, u"4"_s}));
    CSearchBar bar;
    QCOMPARE(bar.History().size(), 4);
    QSignalSpy changed(&bar, &CSearchBar::historyChanged);
    bar.SetHistoryCount(2);
    QCOMPARE(bar.History(), (QStringList{u"1"_s, u"2"_s}));
    QCOMPARE(bar.comboBox()->count(), 2);
    QCOMPARE(changed.size(), 1);
}

// Each click selects the next word; after the last one comes the whole text, then the first word
// again. Five clicks on three words therefore show the full round and its restart.
void tst_SearchBar::selectWordButton()
{
    Fixture fixture;
    CSearchBar bar;
    Router router(bar);
    QVERIFY(ShowAndFocus(bar));
    // The first gap is an ideographic space and the second an ordinary one, so both must count as
    // word breaks.
    const QString text = u"one\u3000two three"_s;
    bar.lineEdit()->setText(text);
    bar.lineEdit()->selectAll();
    QToolButton *button = bar.button(CSearchBar::SelectWordButtonCommand);
    QStringList selected;
    for (int i = 0; i < 5; ++i) {
        QTest::mouseClick(button, Qt::LeftButton);
        // The click must leave the focus in the field, so that typing replaces the selected word
        // at once.
        QVERIFY(bar.lineEdit()->hasFocus());
        selected.append(bar.lineEdit()->selectedText());
    }
    QCOMPARE(selected, (QStringList{u"one"_s, u"two"_s, u"three"_s, text, u"one"_s}));
    // The bar carries out this command itself, so nothing is passed on to the main window.
    QVERIFY(router.others.isEmpty());
}

void tst_SearchBar::searchButtonFace()
{
    const QString longName = QString(90, u'名');
    const QByteArray sites = "[Site]\r\nState=0\r\nIndex=2\r\n"
                             "Index0000=1\t" + longName.toUtf8() + "\thttp://a.test/?q=<ALL>\tA\r\n"
                             "Index0001=1\tShort\thttp://b.test/?q=<ALL>\t\r\n";
    Fixture fixture(sites);
    CSearchBar bar;
    QToolButton *search = bar.button(CSearchBar::SearchButtonCommand);
    // The 90 characters of the name are cut to 76 and three dots are added, 79 in all.
    QCOMPARE(search->toolTip(), longName.left(76) + u"..."_s);
    QVERIFY(!search->icon().isNull());
    QCOMPARE(search->statusTip(), u"Web検索"_s);
    const struct
    {
        int command;
        const char16_t *tip;
        const char16_t *prompt;
    } others[] = {
            {CSearchBar::FindNextButtonCommand, u"次を検索", u"次の文字列を検索する"},
            {CSearchBar::FindPreviousButtonCommand, u"前を検索", u"前の文字列を検索する"},
            {CSearchBar::SelectWordButtonCommand, u"単語選択", u"検索バー内を単語単位で選択する"},
            {CSearchBar::MarkingButtonCommand, u"マーキング", u"文字列をマーキングする"},
    };
    for (const auto &other : others) {
        QToolButton *button = bar.button(other.command);
        QVERIFY(button);
        QCOMPARE(button->toolTip(), QString::fromUtf16(other.tip));
        QCOMPARE(button->statusTip(), QString::fromUtf16(other.prompt));
        QVERIFY(!button->icon().isNull());
    }
    QVERIFY(bar.button(CSearchBar::MarkingButtonCommand)->isCheckable());

    // The icon hook: a site icon of the current template shows, asked once per template.
    QStringList asked;
    QPixmap red(16, 16);
    red.fill(Qt::red);
    const QIcon siteIcon(red);
    bar.SetSiteIconLookup([&](const QString &templateUrl) {
        asked.append(templateUrl);
        return templateUrl.startsWith(u"http://a.test"_s) ? siteIcon : QIcon();
    });
    // QIcon has no equality operator. Copies of an icon share their cacheKey, so equal keys mean
    // the same icon. The new icon shows as soon as the lookup is set, with no change of site.
    QCOMPARE(search->icon().cacheKey(), siteIcon.cacheKey());
    bar.ExecuteCommand(42202);
    // Id 42201 stands for the site at index 0, so 42202 chooses the second one. The lookup returns
    // a null icon for it, and the button shows an icon of its own rather than none.
    QVERIFY(search->icon().cacheKey() != siteIcon.cacheKey());
    QVERIFY(!search->icon().isNull());
    bar.ExecuteCommand(42201);
    QCOMPARE(search->icon().cacheKey(), siteIcon.cacheKey());
    // The first template was shown twice but asked for once: its answer was remembered.
    QCOMPARE(asked, (QStringList{u"http://a.test/?q=<ALL>"_s, u"http://b.test/?q=<ALL>"_s}));
}

// The menu lists the sites in file order with the separator in its place, so an action's position
// equals its site index. Another separator and the two editing items follow.
void tst_SearchBar::choosingASite()
{
    Fixture fixture;
    CSearchBar bar;
    Router router(bar);
    QMenu *menu = bar.siteMenu();
    QStringList texts;
    QList<bool> checks;
    for (QAction *action : menu->actions()) {
        texts.append(action->isSeparator() ? u"-"_s : action->text());
        checks.append(action->isChecked());
    }
    QCOMPARE(texts, (QStringList{u"Alpha\tCtrl+A"_s, u"-"_s, u"Beta\tCtrl+B"_s, u"-"_s, u"検索サイトの追加(&A)..."_s,
                                 u"検索サイトの編集(&E)..."_s}));
    QCOMPARE(checks, (QList<bool>{true, false, false, false, false, false}));
    QCOMPARE(bar.CueText(), u"Alpha"_s);

    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    bar.lineEdit()->setText(u"x"_s);
    menu->actions().at(2)->trigger();
    // The separator counts as an index, so Beta is 2 and not 1.
    QCOMPARE(fixture.sites->Current(), 2);
    QVERIFY(menu->actions().at(2)->isChecked());
    QVERIFY(!menu->actions().at(0)->isChecked());
    QCOMPARE(bar.CueText(), u"Beta"_s);
    QCOMPARE(bar.button(CSearchBar::SearchButtonCommand)->toolTip(), u"Beta"_s);
    QCOMPARE(opened.size(), 0); // choosing a site searches nothing
    // Saved: read afresh, Beta is current.
    PrivateProfile::clearCache();
    // The cache was cleared just before, so this second object can only see what reached the file.
    // Otherwise a choice held only in memory could pass as saved.
    CComSearchSite again(ProfilePaths::profileFile(u"SearchSite.ini"_s));
    again.Load();
    QCOMPARE(again.Current(), 2);
    // The add and edit items go to the main window.
    menu->actions().at(4)->trigger();
    // The bar does not handle 34026, so the Router records it. The site chosen earlier is not in
    // the list, because the bar dealt with that itself.
    QCOMPARE(router.others, (QList<int>{34026}));
}

// The cue is the line edit's placeholder text and holds the current site's name. While the field
// has the focus the placeholder is emptied, so the name is not shown even in an empty field.
void tst_SearchBar::cueOnlyWhileEmptyAndUnfocused()
{
    Fixture fixture;
    CSearchBar bar;
    QVERIFY(ShowAndFocus(bar));
    QLineEdit *edit = bar.lineEdit();
    QVERIFY(!bar.IsCueShown());
    QVERIFY(edit->placeholderText().isEmpty());
    bar.button(CSearchBar::FindNextButtonCommand)->setFocus(); // the field loses the focus
    QTRY_VERIFY(!edit->hasFocus());
    QVERIFY(bar.IsCueShown());
    QCOMPARE(edit->placeholderText(), u"Alpha"_s);
    // The cue counts as empty: nothing searched, nothing in the history.
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    bar.ExecuteCommand(CSearchBar::SearchButtonCommand);
    QCOMPARE(opened.size(), 0);
    QCOMPARE(bar.WholeText(), QString());
    QCOMPARE(bar.FindText(true), QString());
    QVERIFY(bar.History().isEmpty());
    // A new current site changes a shown cue.
    bar.ExecuteCommand(42203);
    // 42203 is index 2, Beta, since the separator at index 1 is counted. The placeholder follows
    // at once, without a change of focus.
    QCOMPARE(edit->placeholderText(), u"Beta"_s);
    edit->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(edit->hasFocus());
    QVERIFY(edit->placeholderText().isEmpty());
    QVERIFY(!bar.IsCueShown());
}

// Each row makes the search fail at another point: an empty site list, a template with nowhere to
// put the text, and a template with <1> and <2> for a text of one word.
void tst_SearchBar::stoppedSearches_data()
{
    QTest::addColumn<QByteArray>("sites");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    QTest::newRow("no site") << QByteArray("[Site]\r\nIndex=0\r\n") << u"abc"_s << u"検索サイトが登録されていません"_s;
    QTest::newRow("template without a placeholder")
            << QByteArray("[Site]\r\nIndex=1\r\nIndex0000=1\tNone\thttp://none.test/\t\r\n") << u"abc"_s
            << u"サイトURLに<ALL>または<ALL+SITE>か<1>から<9>のどちらかを入力してください"_s;
    QTest::newRow("word count does not fit")
            << QByteArray("[Site]\r\nIndex=1\r\nIndex0000=1\tTwo\thttp://two.test/<1>/<2>\t\r\n") << u"one"_s
            << u"スペースで区切られた単語の数と<1>から<9>の数が合いません"_s;
}

void tst_SearchBar::stoppedSearches()
{
    QFETCH(QByteArray, sites);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    Fixture fixture(sites);
    CSearchBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    QSignalSpy stopped(&bar, &CSearchBar::searchStopped);
    QTest::keyClicks(bar.lineEdit(), typed);
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    QCOMPARE(opened.size(), 0);
    QCOMPARE(stopped.size(), 1);
    // The key click has already returned while the message is open, so the box does not block its
    // caller. It may appear a little later, hence the wait.
    QTRY_VERIFY(OpenMessage());
    QMessageBox *box = OpenMessage();
    QCOMPARE(box->text(), text);
    // Closed and waited for, so that OpenMessage() does not find this box again in a later row or
    // test.
    box->close();
    QTRY_VERIFY(!OpenMessage());
}

void tst_SearchBar::emptyTextDoesNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks of every kind") << u" \u3000\t \u3000"_s;
}

// Tries each way to start a search or a find with nothing to look for. All of them must stay
// silent: no page, no history entry, no find request and no message.
void tst_SearchBar::emptyTextDoesNothing()
{
    QFETCH(QString, typed);
    Fixture fixture;
    CSearchBar bar;
    Router router(bar);
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    bar.lineEdit()->setText(typed);
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    QTest::keyClick(bar.lineEdit(), Qt::Key_A, Qt::ControlModifier);
    bar.ExecuteCommand(CSearchBar::SearchButtonCommand);
    bar.ExecuteCommand(CSearchBar::FindNextButtonCommand);
    bar.ExecuteCommand(CSearchBar::FindPreviousButtonCommand);
    QCOMPARE(opened.size(), 0);
    QVERIFY(bar.History().isEmpty());
    QVERIFY(router.others.isEmpty()); // no find request for a blank text
    QVERIFY(!OpenMessage());
}

// Finding and marking are done outside the bar: it sends Cmd ids, which the Router records in
// order. The marking button also keeps its state in CComSystem under AutoMarkingState.
void tst_SearchBar::findAndMarkButtons()
{
    Fixture fixture;
    // Set before the bar is built, so that its button starts unchecked.
    fixture.system->SetState(CSearchBar::AutoMarkingState, false, true);
    CSearchBar bar;
    Router router(bar);
    QVERIFY(ShowAndFocus(bar));
    QToolButton *marking = bar.button(CSearchBar::MarkingButtonCommand);
    QVERIFY(!marking->isChecked());
    bar.lineEdit()->setText(u"word"_s);
    QTest::mouseClick(bar.button(CSearchBar::FindNextButtonCommand), Qt::LeftButton);
    QTest::mouseClick(bar.button(CSearchBar::FindPreviousButtonCommand), Qt::LeftButton);
    QVERIFY(bar.lineEdit()->hasFocus());
    QTest::mouseClick(marking, Qt::LeftButton);
    QVERIFY(marking->isChecked());
    QVERIFY(fixture.system->IsState(CSearchBar::AutoMarkingState));
    QTest::mouseClick(marking, Qt::LeftButton);
    QVERIFY(!marking->isChecked());
    QVERIFY(!fixture.system->IsState(CSearchBar::AutoMarkingState));
    // Marking on with an empty field sends nothing; off clears the marks.
    bar.lineEdit()->clear();
    QTest::mouseClick(marking, Qt::LeftButton);
    QTest::mouseClick(marking, Qt::LeftButton);
    // Two find clicks give the first two ids, and marking on and off with "word" gives Mark and
    // ClearMark. With the field empty, on adds nothing and off adds the last ClearMark.
    QCOMPARE(router.others, (QList<int>{Cmd::FindNext, Cmd::FindPrevious, Cmd::Mark, Cmd::ClearMark,
                                        Cmd::ClearMark}));
    // The bit reached the settings file.
    fixture.system->SetState(CSearchBar::AutoMarkingState, true, true);
    CComSystem reread(fixture.profile.settingsFile());
    reread.Load();
    QVERIFY(reread.IsState(CSearchBar::AutoMarkingState));
    // The state was changed in CComSystem and not through the button, so the bar has to be told to
    // read it again.
    bar.RefreshMarkingButton();
    QVERIFY(marking->isChecked());
}

// Uses the bar through the SearchFieldPort interface. The argument of FindText() decides whether
// the field's text is also put into the history; the text returned is the selection, or the whole
// text when nothing is selected.
void tst_SearchBar::fieldPort()
{
    Fixture fixture;
    CSearchBar bar;
    QVERIFY(ShowAndFocus(bar));
    SearchFieldPort &port = bar;
    QVERIFY(port.IsFieldShown());
    bar.lineEdit()->setText(u"alpha beta"_s);
    // "alpha " takes positions 0 to 5, so four characters from 6 are "beta".
    bar.lineEdit()->setSelection(6, 4);
    // The selected part is the text to find; remembering adds the whole text
    // and keeps the selection.
    QCOMPARE(port.FindText(false), u"beta"_s);
    QVERIFY(bar.History().isEmpty());
    QCOMPARE(port.FindText(true), u"beta"_s);
    QCOMPARE(bar.History(), (QStringList{u"alpha beta"_s}));
    QCOMPARE(bar.lineEdit()->selectedText(), u"beta"_s);
    bar.lineEdit()->deselect();
    QCOMPARE(port.FindText(true), u"alpha beta"_s);
    // The same text is already at the top, so remembering it again adds no second entry.
    QCOMPARE(bar.History().size(), 1);
    QCOMPARE(port.WholeText(), u"alpha beta"_s);
    // A text from the page goes into the field and the history.
    port.PutText(u"from page"_s);
    QCOMPARE(bar.lineEdit()->text(), u"from page"_s);
    QCOMPARE(bar.History(), (QStringList{u"from page"_s, u"alpha beta"_s}));
    port.PutText(QString(300, u'x'));
    // Text put in from outside is cut to the field's limit of 255 characters.
    QCOMPARE(bar.lineEdit()->text().size(), 255);
    // The focus is moved away first, so that FocusField() has something to do.
    bar.button(CSearchBar::FindNextButtonCommand)->setFocus();
    port.FocusField();
    QTRY_VERIFY(bar.lineEdit()->hasFocus());
    bar.hide();
    QVERIFY(!port.IsFieldShown());
}

// Once the list is open the keys are sent to its view, which stands for the popup that holds the
// keyboard; before and after that they go to the field.
void tst_SearchBar::keysInTheField()
{
    Fixture fixture;
    QVERIFY(fixture.writeHistory({u"one"_s, u"two"_s}));
    CComCmd keys(fixture.profile.settingsFile());
    keys.Load();
    // keys is declared before the bar and therefore outlives it, as it must while the global
    // points at it.
    g_pComCmd = &keys;
    CSearchBar bar;
    Router router(bar);
    QVERIFY(ShowAndFocus(bar));
    QAbstractItemView *view = bar.comboBox()->view();
    // F4 opens and closes the list; the field keeps the keyboard afterwards.
    QTest::keyClick(bar.lineEdit(), Qt::Key_F4);
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_F4);
    QTRY_VERIFY(!view->isVisible());
    QTRY_VERIFY(bar.lineEdit()->hasFocus());
    // Down opens a closed list, Esc closes it; moving in it fills the field.
    QTest::keyClick(bar.lineEdit(), Qt::Key_Down);
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Down);
    // Row 0 is current when the list opens, so one Down moves to the second entry, "two".
    QTRY_COMPARE(bar.lineEdit()->text(), u"two"_s);
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    // Esc in a field with a closed list goes nowhere (never to the page).
    QTest::keyClick(bar.lineEdit(), Qt::Key_Escape);
    QVERIFY(router.others.isEmpty());
    // The editing bindings run on the field (Ctrl+C: copy 32793).
    bar.lineEdit()->setText(u"copy me"_s);
    bar.lineEdit()->selectAll();
    QTest::keyClick(bar.lineEdit(), Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), u"copy me"_s);
}

// Without Ctrl a drop replaces the text. With Ctrl it is appended after a space, which is left out
// when the field is empty or already ends in one: "old" and "old " both give "old dropped". On the
// search button the dropped text is also searched.
void tst_SearchBar::drops_data()
{
    QTest::addColumn<QString>("target"); // field, bar, button
    QTest::addColumn<QString>("before");
    QTest::addColumn<bool>("ctrl");
    QTest::addColumn<QString>("after");
    QTest::addColumn<bool>("searched");
    QTest::newRow("field: replaces") << u"field"_s << u"old"_s << false << u"dropped"_s << false;
    QTest::newRow("field with Ctrl: appended with a space") << u"field"_s << u"old"_s << true << u"old dropped"_s << false;
    QTest::newRow("field with Ctrl after a space") << u"field"_s << u"old "_s << true << u"old dropped"_s << false;
    QTest::newRow("field with Ctrl, empty field") << u"field"_s << QString() << true << u"dropped"_s << false;
    QTest::newRow("bar: replaces") << u"bar"_s << u"old"_s << false << u"dropped"_s << false;
    QTest::newRow("search button: searches at once") << u"button"_s << u"old"_s << false << u"dropped"_s << true;
}

void tst_SearchBar::drops()
{
    QFETCH(QString, target);
    QFETCH(QString, before);
    QFETCH(bool, ctrl);
    QFETCH(QString, after);
    QFETCH(bool, searched);
    Fixture fixture;
    CSearchBar bar;
    QVERIFY(ShowAndFocus(bar));
    bar.lineEdit()->setText(before);
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    // The casts give the branches a common type, since pointers to a line edit and to the bar do
    // not convert to each other.
    QWidget *widget = target == u"field"_s ? static_cast<QWidget *>(bar.lineEdit())
                      : target == u"bar"_s ? static_cast<QWidget *>(&bar)
                                           : bar.button(CSearchBar::SearchButtonCommand);
    QMimeData mime;
    mime.setText(u"dropped"_s);
    const Qt::KeyboardModifiers modifiers = ctrl ? Qt::ControlModifier : Qt::NoModifier;
    const QPointF at(2, 2);
    // The drag is imitated by sending the enter and drop events straight to the widget. Both must
    // be accepted, as a real drop follows only an accepted enter.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, modifiers);
    QApplication::sendEvent(widget, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(bar.lineEdit()->text(), after);
    QTRY_VERIFY(bar.lineEdit()->hasFocus());
    // No Router is connected, so the search after a drop on the button does not depend on
    // commandRequested.
    QCOMPARE(opened.size(), searched ? 1 : 0);
    if (searched)
        QCOMPARE(opened.at(0).at(0).toString(), u"http://alpha.test/s?q=dropped"_s);
    // Something other than text is refused.
    QMimeData image;
    image.setImageData(QImage(4, 4, QImage::Format_RGB32));
    QDragEnterEvent refused(at.toPoint(), Qt::CopyAction, &image, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &refused);
    QVERIFY(!refused.isAccepted());
}

// Checks that the longest text survives the whole way: 300 characters are cut to 255 in the field,
// and none is lost afterwards in the address or the history.
void tst_SearchBar::longestText()
{
    Fixture fixture;
    CSearchBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    const QString typed = QString(300, u'あ');
    bar.lineEdit()->setText(typed);
    QCOMPARE(bar.lineEdit()->text().size(), 255);
    QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
    QCOMPARE(opened.size(), 1);
    // 255 characters of two Shift_JIS bytes each: "%82%A0" 255 times.
    QString expected = u"http://alpha.test/s?q="_s;
    for (int i = 0; i < 255; ++i)
        expected += u"%82%A0"_s;
    // The address is 22 + 255 * 6 = 1552 characters long and must not be shortened.
    QCOMPARE(opened.at(0).at(0).toString(), expected);
    QCOMPARE(bar.History().value(0).size(), 255);
}

// Supplies main() with the QApplication that widgets need. The moc output is included below
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_SearchBar)
#include "tst_searchbar.moc"
