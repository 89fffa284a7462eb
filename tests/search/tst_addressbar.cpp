/*
 * Drives a real CAddressBar through synthetic keys, mouse clicks, drops and direct calls, then
 * checks the field's text, the history, the history file and the signals it emits. Each test
 * builds a SettingsFixture first, because the bar reads its options and history through the global
 * settings pointer and the profile folder. History files and most options are written before the
 * bar is constructed, since construction loads them. Tests that send keys then call
 * ShowAndFocus(), and the results are read through QSignalSpy objects and the bar's accessors.
 * Data-driven slots take their rows from the matching _data() slot.
 */
#include "addressbar.h"

#include "comcmd.h"
#include "commandids.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "settings.h"
#include "testprofile.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QUrl>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// A profile with its own settings component, reached as the program reaches it.
struct SettingsFixture
{
    // Declared before system, so it is constructed first to supply the settings path and destroyed
    // last, after the component that uses that path.
    TestProfile profile;
    std::unique_ptr<CComSystem> system;

    SettingsFixture()
    {
        system = std::make_unique<CComSystem>(profile.settingsFile());
        system->Load();
        // Published only once Load() has run. A test must therefore construct the fixture before
        // its CAddressBar, and declaring it first also makes it outlive the bar.
        g_pComSystem = system.get();
    }
    ~SettingsFixture()
    {
        // The destructor body runs before the members are destroyed, so the global is cleared
        // while the object still exists. A failed QVERIFY returns early from a test, and this
        // still resets both pointers for the next one. g_pComCmd is reset here too because some
        // tests point it at a local object.
        g_pComSystem = nullptr;
        g_pComCmd = nullptr;
    }
    QString historyFile() const { return profile.profileFolder() + u"AddressBar.ini"_s; }
    bool writeHistory(const QStringList &lines) const
    {
        // Every line ends in CRLF, the last one included: {a, b} becomes "a\r\nb\r\n". This is the
        // same shape the tests expect the bar to write back.
        return profile.writeProfileFile(u"AddressBar.ini"_s,
                                        (lines.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    }
};

// Returns false instead of using QVERIFY, because QVERIFY would leave only this helper and let the
// test go on. Callers wrap the call in QVERIFY themselves. Focus matters beyond key delivery:
// SetAddress() and the edit commands behave differently when the field lacks it.
bool ShowAndFocus(CAddressBar &bar)
{
    bar.resize(500, bar.sizeHint().height());
    bar.show();
    if (!QTest::qWaitForWindowActive(&bar))
        return false;
    bar.lineEdit()->setFocus(Qt::OtherFocusReason);
    return bar.lineEdit()->hasFocus();
}

// A file of the test with the given bytes.
QString WriteFile(const QDir &dir, const QString &name, const QByteArray &bytes)
{
    // An open failure or a short write gives an empty string, which the caller tests for. On
    // success the local QFile is closed on return, so the bytes are flushed before anything else
    // opens the path.
    QFile file(dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return file.fileName();
}

// The user action under test; openModes() switches on it to decide which input to simulate.
enum class Action { Enter, ListChoice, GoButton };

} // namespace

// Lets Action travel through QTest's data table as a QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, after the unnamed namespace is closed.
Q_DECLARE_METATYPE(Action)

class tst_AddressBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init() before each data row as well as before each plain test, so the call is
    // repeated for every row.
    void init() { FailOnWarnings(); }
    void openModes_data();
    void openModes();
    void enterWithListOpenTakesTheSelectedEntry();
    void movingInTheListFillsTheField();
    void enterMovesTheEntryUpAndFileFollows();
    void historyFileOnDestruction_data();
    void historyFileOnDestruction();
    void historyCountAppliedAtOnce();
    void historyWrittenSoonAfterEachChange_data();
    void historyWrittenSoonAfterEachChange();
    void goButtonTooltipFollowsTheField();
    void bindingStages_data();
    void bindingStages();
    void listKeys();
    void escapeWithSuggestionsOnlyClosesThem();
    void completionOverHistoryAndOpenPages();
    void drops_data();
    void drops();
    void highlightFollowsTheMainWindow();
    void setAddressRespectsEditing();
    void editCommandsByFocus();
    void wheelAndFocusChooseNothing();
    void siteIcons();
};

// The option word holds three two-bit fields: Enter in bits 0-1, list choice in bits 2-3, go
// button in bits 4-5. The rows show 0 as new window, 1 as active window, 2 as browse manager and 3
// as open nothing. Word 12 is binary 001100, so Enter and the go button give 0 while the list
// choice gives 3.
void tst_AddressBar::openModes_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<Action>("action");
    QTest::addColumn<int>("mode"); // -1: nothing is opened

    QTest::newRow("default: Enter new window") << 12u << Action::Enter << int(PageOpenNewWindow);
    QTest::newRow("default: list choice only fills the field")
        << 12u << Action::ListChoice << -1;
    QTest::newRow("default: go button new window")
        << 12u << Action::GoButton << int(PageOpenNewWindow);
    // Shifts bind tighter than |, so this is 1 + 8 + 16 = 25: Enter 1, list choice 2, go button 1.
    // Three fields that are not all alike show that each action reads its own bits.
    const quint32 custom = 1u | 2u << 2 | 1u << 4;
    QTest::newRow("Enter active window") << custom << Action::Enter << int(PageOpenActiveWindow);
    QTest::newRow("list choice browse manager")
        << custom << Action::ListChoice << int(PageOpenBrowseManager);
    QTest::newRow("go button active window")
        << custom << Action::GoButton << int(PageOpenActiveWindow);
    // Only the low field is 3 here, so Enter still updates the history but emits nothing.
    QTest::newRow("Enter does nothing") << 3u << Action::Enter << -1;
}

void tst_AddressBar::openModes()
{
    QFETCH(quint32, word);
    QFETCH(Action, action);
    QFETCH(int, mode);

    SettingsFixture settings;
    // Has to precede the bar, which loads the file when constructed. The ListChoice case relies on
    // the second entry being at row 1.
    QVERIFY(settings.writeHistory({u"http://first/"_s, u"http://second/"_s}));
    settings.system->SetOption(OptionAddressBar, word);
    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CAddressBar::openRequested);

    QString expected;
    switch (action) {
    case Action::Enter:
        expected = u"example.com"_s;
        QTest::keyClicks(bar.lineEdit(), expected);
        QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
        break;
    // The spaces at both ends must come through unchanged in the signal and in the history.
    case Action::GoButton:
        expected = u" typed text "_s; // not trimmed
        QTest::keyClicks(bar.lineEdit(), expected);
        QTest::mouseClick(bar.goButton(), Qt::LeftButton);
        break;
    case Action::ListChoice: {
        expected = u"http://second/"_s;
        // The popup appears asynchronously, so the test waits for it before asking for a row's
        // rectangle. visualRect() answers in viewport coordinates, which is why both mouse events
        // go to the viewport and not to the view.
        bar.ShowDropDown();
        QAbstractItemView *view = bar.comboBox()->view();
        QTRY_VERIFY(view->isVisible());
        const QModelIndex index = view->model()->index(1, 0);
        const QPoint centre = view->visualRect(index).center();
        QTest::mouseMove(view->viewport(), centre);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
        QTRY_VERIFY(!view->isVisible());
        // Choosing an entry fills the field in every list-choice row, including the one whose mode
        // opens nothing.
        QCOMPARE(bar.Text(), expected);
        break;
    }
    }

    // The history is updated whatever the mode.
    QCOMPARE(bar.History().value(0), expected);
    // Leaves before the at(0) calls below, which need at least one recorded signal.
    if (mode < 0) {
        QCOMPARE(opened.count(), 0);
        return;
    }
    // openRequested carries the address, the open mode and a flag that is true for text entered in
    // the bar. drops() checks the same flag for false.
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), expected);
    QCOMPARE(opened.at(0).at(1).value<PageOpenMode>(), PageOpenMode(mode));
    QCOMPARE(opened.at(0).at(2).toBool(), true); // as typed
}

// Return pressed in the open list acts on the highlighted entry, not on the text typed before. It
// counts as Enter and not as a list choice: under option word 12 a list choice would open nothing,
// while here exactly one open in a new window is expected.
void tst_AddressBar::enterWithListOpenTakesTheSelectedEntry()
{
    SettingsFixture settings;
    QVERIFY(settings.writeHistory({u"http://a/"_s, u"http://b/"_s, u"http://c/"_s}));
    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CAddressBar::openRequested);

    QTest::keyClicks(bar.lineEdit(), u"typed"_s);
    // The first Down only opens the list; the check below makes sure that no address was opened by
    // it.
    QTest::keyClick(bar.lineEdit(), Qt::Key_Down); // a closed list opens
    QAbstractItemView *view = bar.comboBox()->view();
    QTRY_VERIFY(view->isVisible());
    QVERIFY(opened.isEmpty());
    view->setCurrentIndex(view->model()->index(2, 0));
    // Sent to the view because the visible popup, not the line edit, handles the keys.
    QTest::keyClick(view, Qt::Key_Return);

    QTRY_VERIFY(!view->isVisible());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://c/"_s);
    QCOMPARE(opened.at(0).at(1).value<PageOpenMode>(), PageOpenNewWindow); // Enter's mode
    // The chosen entry moves from row 2 to the front and the others keep their order: a, b, c
    // becomes c, a, b, with no second copy of c.
    QCOMPARE(bar.History(), (QStringList{u"http://c/"_s, u"http://a/"_s, u"http://b/"_s}));
    QCOMPARE(bar.Text(), u"http://c/"_s);
}

void tst_AddressBar::movingInTheListFillsTheField()
{
    SettingsFixture settings;
    QVERIFY(settings.writeHistory({u"http://a/"_s, u"http://b/"_s}));
    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CAddressBar::openRequested);
    bar.ShowDropDown();
    QAbstractItemView *view = bar.comboBox()->view();
    QTRY_VERIFY(view->isVisible());
    // Fixes the starting row, so that one Down lands on row 1 whatever was selected when the list
    // opened.
    view->setCurrentIndex(view->model()->index(0, 0));
    QTest::keyClick(view, Qt::Key_Down);
    QCOMPARE(bar.Text(), u"http://b/"_s);
    // Closing with Esc after moving must not count as a choice, so the spy has to stay empty.
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    QVERIFY(opened.isEmpty());
}

void tst_AddressBar::enterMovesTheEntryUpAndFileFollows()
{
    SettingsFixture settings;
    const QStringList five{u"http://1/"_s, u"http://2/"_s, u"http://3/"_s, u"http://4/"_s,
                           u"http://Fifth.example/"_s};
    QVERIFY(settings.writeHistory(five));
    {
        // The inner block ends the bar's life before the file is read, so the comparison below
        // sees the file as the destructor left it.
        CAddressBar bar;
        QCOMPARE(bar.History(), five);
        QCOMPARE(bar.comboBox()->count(), 5);
        QVERIFY(ShowAndFocus(bar));
        QTest::keyClicks(bar.lineEdit(), u"HTTP://fifth.EXAMPLE/"_s);
        QTest::keyClick(bar.lineEdit(), Qt::Key_Enter);
        const QStringList moved{u"HTTP://fifth.EXAMPLE/"_s, u"http://1/"_s, u"http://2/"_s,
                                u"http://3/"_s, u"http://4/"_s};
        QCOMPARE(bar.History(), moved);
        QCOMPARE(bar.comboBox()->itemText(0), moved.first());
        QCOMPARE(bar.comboBox()->count(), 5);
        // An empty field opens nothing and leaves the history alone.
        QSignalSpy opened(&bar, &CAddressBar::openRequested);
        // Both ways of opening, Enter and the go button, are tried on an empty field.
        bar.lineEdit()->clear();
        QTest::keyClick(bar.lineEdit(), Qt::Key_Return);
        bar.ExecuteGoButton();
        QVERIFY(opened.isEmpty());
        QCOMPARE(bar.History(), moved);
    }
    QCOMPARE(settings.profile.readProfileFile(u"AddressBar.ini"_s),
             QByteArray("HTTP://fifth.EXAMPLE/\r\nhttp://1/\r\nhttp://2/\r\nhttp://3/\r\n"
                        "http://4/\r\n"));
}

// Each row gives the raw bytes on disk, the main option word, whether a file remains after the bar
// is destroyed, and the entries the bar should have read.
void tst_AddressBar::historyFileOnDestruction_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<quint32>("mainOption");
    QTest::addColumn<bool>("kept");
    QTest::addColumn<QStringList>("read");

    // The blank line between the entries is skipped on reading, so the rewritten file is
    // "a\r\nb\r\n".
    QTest::newRow("rewritten at the end")
        << QByteArray("a\r\n\r\nb\r\n") << 0u << true << QStringList{u"a"_s, u"b"_s};
    // The bit affects what remains afterwards, not what is loaded: both entries are still read,
    // yet the file is gone once the bar is.
    QTest::newRow("Main bit 8: gone after exit")
        << QByteArray("a\r\nb\r\n") << 0x8u << false << QStringList{u"a"_s, u"b"_s};
    // Byte 0x8C cannot start a UTF-8 sequence, so this content is not valid UTF-8 and has to be
    // read through the other encoding. The file written back holds the same two characters as
    // UTF-8.
    QTest::newRow("CP932 file read, written back as UTF-8")
        << QByteArray("\x8C\x9F\x8D\xF5\r\n") << 0u << true << QStringList{u"検索"_s};
    // A line of 2100 characters loses its last 53. The shortened entry is also what is written
    // back, so the cut is permanent.
    QTest::newRow("2047-character cut")
        << (QByteArray(2100, 'x') + "\r\n") << 0u << true << QStringList{QString(2047, u'x')};
    // A file with only a line break yields no entries, and an empty history leaves no file behind:
    // the existing one is removed.
    QTest::newRow("empty file: none written") << QByteArray("\r\n") << 0u << false
                                              << QStringList();
}

void tst_AddressBar::historyFileOnDestruction()
{
    QFETCH(QByteArray, file);
    QFETCH(quint32, mainOption);
    QFETCH(bool, kept);
    QFETCH(QStringList, read);

    SettingsFixture settings;
    QVERIFY(settings.profile.writeProfileFile(u"AddressBar.ini"_s, file));
    settings.system->SetOption(OptionMain, mainOption);
    {
        // Destroying the bar at the end of this block is the step under test; the checks after it
        // look only at the disk.
        CAddressBar bar;
        QCOMPARE(bar.HistoryFile(), settings.historyFile());
        QCOMPARE(bar.History(), read);
    }
    QCOMPARE(QFile::exists(settings.historyFile()), kept);
    if (kept) {
        QCOMPARE(settings.profile.readProfileFile(u"AddressBar.ini"_s),
                 (read.join(u"\r\n"_s) + u"\r\n"_s).toUtf8());
    }
}

void tst_AddressBar::historyCountAppliedAtOnce()
{
    SettingsFixture settings;
    // The limit is stored in the settings before construction, so the bar starts with it and keeps
    // only the first three of the five lines.
    settings.system->SetHistoryCount(OptionAddressBar, 3);
    QVERIFY(settings.writeHistory({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s}));
    CAddressBar bar;
    QCOMPARE(bar.HistoryCount(), 3);
    QCOMPARE(bar.History(), (QStringList{u"1"_s, u"2"_s, u"3"_s}));
    // Trimming drops entries from the end, which leaves the most recent one. List and history
    // shrink together, without a reload.
    bar.SetHistoryCount(1);
    QCOMPARE(bar.History(), QStringList{u"1"_s});
    QCOMPARE(bar.comboBox()->count(), 1);
    bar.SetHistoryCount(0);
    QCOMPARE(bar.comboBox()->count(), 0);
    // Count 0 still keeps the address just opened.
    bar.lineEdit()->setText(u"http://x/"_s);
    bar.ExecuteGoButton();
    QCOMPARE(bar.History(), QStringList{u"http://x/"_s});

    // The exit path of the private-data cleanup empties the list as well.
    QVERIFY(bar.SaveHistory());
    QVERIFY(QFile::exists(settings.historyFile()));
    QVERIFY(bar.DeleteHistoryFile());
    QVERIFY(!QFile::exists(settings.historyFile()));
    QCOMPARE(bar.comboBox()->count(), 0);
}

void tst_AddressBar::historyWrittenSoonAfterEachChange_data()
{
    QTest::addColumn<QString>("change"); // "open" or "count"
    QTest::addColumn<quint32>("mainOption");
    // Null and empty differ here: the test uses isNull() to tell "no file expected" from a file
    // with content.
    QTest::addColumn<QByteArray>("expected"); // null: no file
    QTest::newRow("an address opened") << u"open"_s << 0u << QByteArray("http://new/\r\nhttp://1/\r\nhttp://2/\r\n");
    QTest::newRow("a lower count") << u"count"_s << 0u << QByteArray("http://1/\r\n");
    // writeHistory() has already put a file in place, so the expected absence means that the bar
    // deletes it during the session and does not merely skip the write.
    QTest::newRow("Main bit 8: nothing kept meanwhile") << u"open"_s << 0x8u << QByteArray();
}

// A crash or a kill must not lose the addresses typed in the session: each
// change is in the file shortly after, while the bar still lives.
void tst_AddressBar::historyWrittenSoonAfterEachChange()
{
    QFETCH(QString, change);
    QFETCH(quint32, mainOption);
    QFETCH(QByteArray, expected);

    SettingsFixture settings;
    settings.system->SetOption(OptionMain, mainOption);
    QVERIFY(settings.writeHistory({u"http://1/"_s, u"http://2/"_s}));
    CAddressBar bar;
    // Loading the history is not a change, so it must not schedule a write.
    QVERIFY(!bar.IsHistorySavePending());
    if (change == u"open") {
        bar.lineEdit()->setText(u"http://new/"_s);
        bar.ExecuteGoButton();
    } else {
        bar.SetHistoryCount(1);
    }
    // The change only schedules the save. QTRY_VERIFY then runs the event loop until the delayed
    // write is done, and since the bar is still alive, its destructor cannot be what updated the
    // file.
    QVERIFY(bar.IsHistorySavePending());
    QTRY_VERIFY(!bar.IsHistorySavePending());
    QCOMPARE(QFile::exists(settings.historyFile()), !expected.isNull());
    if (!expected.isNull())
        QCOMPARE(settings.profile.readProfileFile(u"AddressBar.ini"_s), expected);
}

void tst_AddressBar::goButtonTooltipFollowsTheField()
{
    SettingsFixture settings;
    CAddressBar bar;
    QVERIFY(bar.goButton()->toolTip().isEmpty());
    // Set directly on the line edit, not through SetAddress(), so the tooltip has to follow the
    // field's own text changes.
    bar.lineEdit()->setText(u"http://a/"_s);
    QCOMPARE(bar.goButton()->toolTip(), u"\"http://a/\" へ移動"_s);
    const QString longAddress = u"http://"_s + QString(93, u'x'); // 100 characters
    bar.SetAddress(longAddress);
    QCOMPARE(bar.goButton()->toolTip(), u"\""_s + longAddress.left(69) + u"...\" へ移動"_s);
    bar.lineEdit()->clear();
    QVERIFY(bar.goButton()->toolTip().isEmpty());
}

void tst_AddressBar::bindingStages_data()
{
    QTest::addColumn<bool>("withBindings");
    QTest::addColumn<int>("bindCtrlCTo"); // 0: default bindings
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("command"); // 0: none

    const int ctrl = int(Qt::ControlModifier);
    QTest::newRow("Ctrl+C unbound copies the selection")
        << true << 0 << int(Qt::Key_C) << ctrl << u"example"_s << u"http://example/"_s << 0;
    // Copy is carried out by the field itself, so no commandRequested is emitted even though a
    // binding matched. The next row binds the same key to a command the field does not handle, and
    // that one is passed on.
    QTest::newRow("Ctrl+C bound to copy runs it on the field")
        << true << int(Cmd::Copy) << int(Qt::Key_C) << ctrl << u"example"_s
        << u"http://example/"_s << 0;
    QTest::newRow("Ctrl+C bound to copy URL goes to the main window")
        << true << int(Cmd::CopyUrl) << int(Qt::Key_C) << ctrl << QString()
        << u"http://example/"_s << int(Cmd::CopyUrl);
    QTest::newRow("Ctrl+W closes the window")
        << true << 0 << int(Qt::Key_W) << ctrl << QString() << u"http://example/"_s
        << int(Cmd::Close);
    // The bar does not act on this itself even though it is the target; the command takes the same
    // route through the main window as any other.
    QTest::newRow("Alt+D focuses the address bar")
        << true << 0 << int(Qt::Key_D) << int(Qt::AltModifier) << QString()
        << u"http://example/"_s << int(Cmd::FocusAddressBar);
    QTest::newRow("Esc never stops the page from the field")
        << true << 0 << int(Qt::Key_Escape) << 0 << QString() << u"http://example/"_s << 0;
    QTest::newRow("a letter is typed")
        << true << 0 << int(Qt::Key_Z) << 0 << QString() << u"http://z/"_s << 0;
    QTest::newRow("no command table: plain editing")
        << false << 0 << int(Qt::Key_C) << ctrl << u"example"_s << u"http://example/"_s << 0;
    QTest::newRow("no command table: Ctrl+W does nothing")
        << false << 0 << int(Qt::Key_W) << ctrl << QString() << u"http://example/"_s << 0;
}

void tst_AddressBar::bindingStages()
{
    QFETCH(bool, withBindings);
    QFETCH(int, bindCtrlCTo);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, clipboard);
    QFETCH(QString, text);
    QFETCH(int, command);

    // Declaration order matters: the bar is declared last and so destroyed first, while the
    // command table that g_pComCmd points to still exists.
    SettingsFixture settings;
    CComCmd commands(settings.profile.settingsFile());
    commands.Load();
    if (bindCtrlCTo) {
        // The rebinding is prepared in local tables and takes effect through SetBindings(). The
        // slot is checked before it is dereferenced because KeySlot() returns an optional.
        KeyBindingTable bindings = commands.Bindings();
        DisplayKeyTable displayKeys = commands.DisplayKeys();
        const std::optional<int> slot = CComCmd::KeySlot(KeyPress{Qt::Key_C, Qt::ControlModifier},
                                                         false);
        QVERIFY(slot);
        CComCmd::BindKey(bindings, displayKeys, *slot, bindCtrlCTo);
        commands.SetBindings(bindings);
    }
    // Without this assignment the global stays null, which is the "no command table" case of the
    // rows.
    if (withBindings)
        g_pComCmd = &commands;

    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy posted(&bar, &CAddressBar::commandRequested);
    QSignalSpy opened(&bar, &CAddressBar::openRequested);
    // The clipboard is shared with other tests, so it gets a known text first. Otherwise an
    // untouched clipboard could not be told from a copied one.
    QApplication::clipboard()->setText(u"before"_s);
    bar.lineEdit()->setText(u"http://example/"_s);
    bar.lineEdit()->setSelection(7, 7); // "example"

    QTest::keyClick(bar.lineEdit(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(QApplication::clipboard()->text(), clipboard.isEmpty() ? u"before"_s : clipboard);
    QCOMPARE(bar.Text(), text);
    QCOMPARE(posted.count(), command ? 1 : 0);
    if (command)
        QCOMPARE(posted.at(0).at(0).toInt(), command);
    QVERIFY(opened.isEmpty());
}

void tst_AddressBar::listKeys()
{
    SettingsFixture settings;
    CComCmd commands(settings.profile.settingsFile());
    commands.Load();
    // With a command table in place, F4 and Esc could also be taken as bindings. That makes the
    // check for a single posted command below meaningful.
    g_pComCmd = &commands;
    QVERIFY(settings.writeHistory({u"http://a/"_s, u"http://b/"_s}));
    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy posted(&bar, &CAddressBar::commandRequested);
    QAbstractItemView *view = bar.comboBox()->view();

    // F4 opens and closes; the field gets the keyboard back.
    QTest::keyClick(bar.lineEdit(), Qt::Key_F4);
    QTRY_VERIFY(view->isVisible());
    QVERIFY(bar.IsDropDownOpen());
    QVERIFY(bar.HasEditFocus());
    // While the list is open the key goes to the view, and closing must hand the keyboard back to
    // the field, hence the wait for focus.
    QTest::keyClick(view, Qt::Key_F4);
    QTRY_VERIFY(!view->isVisible());
    QTRY_VERIFY(bar.lineEdit()->hasFocus());
    // Up opens too; Esc closes without reaching the main window (Esc = stop).
    QTest::keyClick(bar.lineEdit(), Qt::Key_Up);
    QTRY_VERIFY(view->isVisible());
    QTest::keyClick(view, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
    // This second Esc arrives with the list already closed and must not be passed on either.
    QTest::keyClick(bar.lineEdit(), Qt::Key_Escape);
    // Ctrl+F4 and Alt+F4 are the bindings' (close, exit), not the list's.
    QTest::keyClick(bar.lineEdit(), Qt::Key_F4, Qt::ControlModifier);
    QVERIFY(!view->isVisible());
    // The count covers every key since the spy was created: F4 twice, Up and Esc twice posted
    // nothing, and only Ctrl+F4 did.
    QCOMPARE(posted.count(), 1);
    QCOMPARE(posted.at(0).at(0).toInt(), int(Cmd::Close));

    // The main window's F4 and Alt+D.
    bar.ToggleDropDown();
    QTRY_VERIFY(view->isVisible());
    bar.ToggleDropDown();
    QTRY_VERIFY(!view->isVisible());
    bar.lineEdit()->setText(u"http://whole/"_s);
    // Places the cursor without a selection, so the full selection below can only come from
    // FocusAndSelectAll().
    bar.lineEdit()->setCursorPosition(3);
    bar.FocusAndSelectAll();
    QCOMPARE(bar.lineEdit()->selectedText(), u"http://whole/"_s);
}

// The completer's popup and the combo box's list are separate windows. Each step therefore checks
// that the popup closes and, for Esc and F4, that the list did not open in its place.
void tst_AddressBar::escapeWithSuggestionsOnlyClosesThem()
{
    SettingsFixture settings;
    QVERIFY(settings.writeHistory({u"http://www.example.com/"_s}));
    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CAddressBar::openRequested);
    QTest::keyClicks(bar.lineEdit(), u"exam"_s);
    QAbstractItemView *popup = bar.completer()->popup();
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_Escape);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!bar.IsDropDownOpen());
    QCOMPARE(bar.Text(), u"exam"_s);

    // F4 with suggestions shown closes them instead of opening the list.
    QTest::keyClick(bar.lineEdit(), Qt::Key_P);
    QTRY_VERIFY(popup->isVisible());
    QTest::keyClick(popup, Qt::Key_F4);
    QTRY_VERIFY(!popup->isVisible());
    QVERIFY(!bar.IsDropDownOpen());

    // Enter with suggestions shown opens the field's text.
    QTest::keyClick(bar.lineEdit(), Qt::Key_Backspace);
    QTRY_VERIFY(popup->isVisible());
    // Moving to a suggestion already writes it into the field, so Return opens the full address
    // and not "exam". The count of 1 makes sure that popup and field do not both react to the key.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(bar.Text(), u"http://www.example.com/"_s);
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://www.example.com/"_s);
}

void tst_AddressBar::completionOverHistoryAndOpenPages()
{
    SettingsFixture settings;
    QVERIFY(settings.writeHistory({u"http://news.example/"_s, u"http://other/"_s}));
    CAddressBar bar;
    // The second address is also in the history, to show that duplicates are dropped. The first is
    // in upper case, so it is found only if matching ignores case.
    bar.SetOpenPageAddresses({u"http://EXAMPLE.org/page"_s, u"http://news.example/"_s});
    bar.SetCompletionSource([] { return QStringList{u"http://visited.example/"_s}; });
    QVERIFY(ShowAndFocus(bar));
    QTest::keyClicks(bar.lineEdit(), u"example"_s);
    QTRY_VERIFY(bar.completer()->popup()->isVisible());
    QStringList shown;
    for (int row = 0; row < bar.completer()->completionCount(); ++row) {
        bar.completer()->setCurrentRow(row);
        shown.append(bar.completer()->currentCompletion());
    }
    // History first, then open pages, then visited; each address once.
    QCOMPARE(shown, (QStringList{u"http://news.example/"_s, u"http://EXAMPLE.org/page"_s,
                                 u"http://visited.example/"_s}));
}

// Each row names a kind of drop, the addresses to be opened in order, and the field's text
// afterwards. "old" is the text set before the drop, so it means the field was left alone. Names
// in angle brackets stand for file URLs that depend on the temporary folder and are filled in by
// drops().
void tst_AddressBar::drops_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QString>("fieldText");

    QTest::newRow("text replaces the field") << u"text"_s << QStringList() << u"dropped text"_s;
    QTest::newRow("Internet shortcut opens its address")
        << u"url"_s << QStringList{u"http://shortcut.example/"_s} << u"old"_s;
    QTest::newRow("link to an Internet shortcut opens the address inside")
        << u"link-to-url"_s << QStringList{u"http://shortcut.example/"_s} << u"old"_s;
    QTest::newRow("other file opens as its file URL")
        << u"file"_s << QStringList{u"<page.html>"_s} << u"old"_s;
    QTest::newRow("file named like a URL part opens as that file")
        << u"odd-name"_s << QStringList{u"<a #1?.html>"_s} << u"old"_s;
    // Four files are dropped and two signals expected. An unusable file is passed over without
    // ending the loop, and the order of the rest is kept.
    QTest::newRow("missing file and empty shortcut skipped, others open")
        << u"mixed"_s << QStringList{u"http://shortcut.example/"_s, u"<page.html>"_s} << u"old"_s;
    QTest::newRow("shortcut holding a script refused")
        << u"script-url"_s << QStringList() << u"old"_s;
    QTest::newRow("script shortcut refused, others open")
        << u"script-mixed"_s << QStringList{u"<page.html>"_s} << u"old"_s;
}

void tst_AddressBar::drops()
{
    QFETCH(QString, kind);
    QFETCH(QStringList, opened);
    QFETCH(QString, fieldText);

    SettingsFixture settings;
    const QDir dir(settings.profile.installFolder());
    const QString shortcut = WriteFile(
        dir, u"Site.URL"_s, "[InternetShortcut]\r\nURL=http://shortcut.example/\r\n");
    const QString empty = WriteFile(dir, u"Empty.url"_s, "[InternetShortcut]\r\n");
    const QString page = WriteFile(dir, u"page.html"_s, "<p>x</p>");
    const QString oddName = WriteFile(dir, u"a #1?.html"_s, "<p>y</p>");
    // The space before the scheme and the mixed case are deliberate: the address must be refused
    // in this form too.
    const QString script
        = WriteFile(dir, u"script.url"_s, "[InternetShortcut]\r\nURL= JavaScript:alert(document.cookie)\r\n");
    QVERIFY(!shortcut.isEmpty() && !empty.isEmpty() && !page.isEmpty() && !oddName.isEmpty() && !script.isEmpty());
    const QString link = dir.filePath(u"link"_s);
    // Builds a chain: link points to link2, which points to the shortcut. The first link is made
    // before its target exists, which a symbolic link allows. Since "link" has no extension, the
    // shortcut can be recognised only after following both steps.
    QVERIFY(QFile::link(dir.filePath(u"link2"_s), link));
    QVERIFY(QFile::link(shortcut, dir.filePath(u"link2"_s)));

    auto mime = std::make_unique<QMimeData>();
    QStringList files;
    if (kind == u"text")
        mime->setText(u"dropped text"_s);
    else if (kind == u"url")
        files = {shortcut};
    else if (kind == u"link-to-url")
        files = {link};
    else if (kind == u"file")
        files = {page};
    else if (kind == u"odd-name")
        files = {oddName};
    else if (kind == u"script-url")
        files = {script};
    else if (kind == u"script-mixed")
        files = {script, page};
    else
        files = {dir.filePath(u"missing.html"_s), shortcut, empty, page};
    if (!files.isEmpty()) {
        QList<QUrl> urls;
        for (const QString &file : files)
            urls.append(QUrl::fromLocalFile(file));
        mime->setUrls(urls);
        // Carries text along with the URLs; if the text were preferred, the field would no longer
        // read "old".
        mime->setText(u"also text"_s); // files win over text
    }

    CAddressBar bar;
    bar.lineEdit()->setText(u"old"_s);
    QSignalSpy spy(&bar, &CAddressBar::openRequested);
    QWidget *field = bar.lineEdit();
    const QPoint at = field->rect().center();
    const Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;

    // The events are sent straight to the line edit, so the bar need not be shown. All three
    // actions are offered, which leaves the choice to the bar: copy for text, link for files.
    QDragEnterEvent enter(at, offered, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &enter);
    QVERIFY(enter.isAccepted());
    QCOMPARE(enter.dropAction(), files.isEmpty() ? Qt::CopyAction : Qt::LinkAction);
    QDropEvent drop(QPointF(at), offered, mime.get(), Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
    QVERIFY(drop.isAccepted());

    QCOMPARE(bar.Text(), fieldText);
    QCOMPARE(spy.count(), opened.size());
    for (int i = 0; i < spy.count(); ++i) {
        QString expected = opened.at(i);
        // Canonical paths are compared because the temporary folder may itself lie behind a
        // symbolic link. For the odd name, fromLocalFile() escapes # and ?, so they stay part of
        // the path and do not begin a fragment or a query.
        if (expected == u"<page.html>")
            expected = QUrl::fromLocalFile(QFileInfo(page).canonicalFilePath()).toString();
        else if (expected == u"<a #1?.html>")
            expected = QUrl::fromLocalFile(QFileInfo(oddName).canonicalFilePath()).toString();
        QCOMPARE(spy.at(i).at(0).toString(), expected);
        QCOMPARE(spy.at(i).at(1).value<PageOpenMode>(), PageOpenNewWindow);
        QCOMPARE(spy.at(i).at(2).toBool(), false); // not as typed
    }
    // A drop is no typing: the history stays as it was.
    QVERIFY(bar.History().isEmpty());
}

void tst_AddressBar::highlightFollowsTheMainWindow()
{
    SettingsFixture settings;
    CAddressBar bar;
    const QColor red(255, 96, 96);
    // Taken before any highlight, as the colour that has to come back at the end.
    const QColor normal = bar.lineEdit()->palette().color(QPalette::Base);
    QVERIFY(normal != red);
    QVERIFY(!bar.IsBlockedHighlight());
    bar.SetBlockedHighlight(true);
    QVERIFY(bar.IsBlockedHighlight());
    QCOMPARE(bar.lineEdit()->palette().color(QPalette::Base), red);
    // Only the background changes.
    QCOMPARE(bar.lineEdit()->palette().color(QPalette::Text),
             bar.palette().color(QPalette::Text));
    // Switching on twice must not make red the remembered normal colour: a single switch-off still
    // has to restore the original.
    bar.SetBlockedHighlight(true);
    QCOMPARE(bar.lineEdit()->palette().color(QPalette::Base), red);
    bar.SetBlockedHighlight(false);
    QCOMPARE(bar.lineEdit()->palette().color(QPalette::Base), normal);
}

void tst_AddressBar::setAddressRespectsEditing()
{
    SettingsFixture settings;
    CAddressBar bar;
    QVERIFY(ShowAndFocus(bar));

    // Shown while the user is not typing, even with the focus in the field.
    bar.SetAddress(u"http://one/"_s);
    QCOMPARE(bar.Text(), u"http://one/"_s);
    // The same address in other letter case changes nothing.
    bar.SetAddress(u"HTTP://ONE/"_s);
    QCOMPARE(bar.Text(), u"http://one/"_s);

    // Typed text stays while the field has the focus...
    bar.lineEdit()->selectAll();
    // Key clicks set the line edit's modified flag, which setText() does not. This is what makes
    // the text count as typed, so the next two addresses are held back and only the later one is
    // shown afterwards.
    QTest::keyClicks(bar.lineEdit(), u"my typing"_s);
    bar.SetAddress(u"http://two/"_s);
    QCOMPARE(bar.Text(), u"my typing"_s);
    bar.SetAddress(u"http://three/"_s);
    QCOMPARE(bar.Text(), u"my typing"_s);
    // ...and the last address shows once the focus leaves the field.
    QLineEdit other(&bar);
    // A child created after its parent was shown stays hidden until shown itself, and a hidden
    // widget cannot take the focus.
    other.show();
    other.setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(other.hasFocus());
    QCOMPARE(bar.Text(), u"http://three/"_s);

    // Without the focus, typed text is replaced.
    bar.lineEdit()->setText(u"left over"_s);
    // setText() clears the modified flag, so it is set by hand to make this look like typed text.
    // The focus is now elsewhere, and the new address replaces it all the same.
    bar.lineEdit()->setModified(true);
    bar.SetAddress(u"http://four/"_s);
    QCOMPARE(bar.Text(), u"http://four/"_s);
}

void tst_AddressBar::editCommandsByFocus()
{
    SettingsFixture settings;
    // The second line edit is a child of the bar and is declared after it, so it is destroyed
    // first. In the opposite order the bar would try to delete an object on the stack.
    CAddressBar bar;
    QLineEdit other(&bar);
    QVERIFY(ShowAndFocus(bar));
    bar.lineEdit()->setText(u"http://abc/"_s);

    QVERIFY(bar.HasEditFocus());
    // Copy needs a selection and there is none yet, while SelectAll needs only text. After
    // SelectAll, both Copy and Cut become available.
    QVERIFY(!bar.IsEditCommandEnabled(Cmd::Copy));
    QVERIFY(bar.IsEditCommandEnabled(Cmd::SelectAll));
    bar.ExecuteEditCommand(Cmd::SelectAll);
    QCOMPARE(bar.lineEdit()->selectedText(), u"http://abc/"_s);
    QVERIFY(bar.IsEditCommandEnabled(Cmd::Copy));
    QVERIFY(bar.IsEditCommandEnabled(Cmd::Cut));
    bar.ExecuteEditCommand(Cmd::Copy);
    QCOMPARE(QApplication::clipboard()->text(), u"http://abc/"_s);
    bar.ExecuteEditCommand(Cmd::Cut);
    QVERIFY(bar.Text().isEmpty());
    QVERIFY(bar.IsEditCommandEnabled(Cmd::Undo));
    // Undo brings back the text that Cut removed, so the edit commands must go through the line
    // edit's own undo history.
    bar.ExecuteEditCommand(Cmd::Undo);
    QCOMPARE(bar.Text(), u"http://abc/"_s);
    QApplication::clipboard()->setText(u"pasted"_s);
    QVERIFY(bar.IsEditCommandEnabled(Cmd::Paste));
    bar.lineEdit()->selectAll();
    bar.ExecuteEditCommand(Cmd::Paste);
    QCOMPARE(bar.Text(), u"pasted"_s);
    bar.ExecuteEditCommand(Cmd::Close); // not an edit command
    QCOMPARE(bar.Text(), u"pasted"_s);

    other.show();
    other.setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(!bar.HasEditFocus());
    // The field still holds "pasted", so it is the missing focus alone that disables the command.
    QVERIFY(!bar.IsEditCommandEnabled(Cmd::SelectAll));
}

void tst_AddressBar::wheelAndFocusChooseNothing()
{
    SettingsFixture settings;
    // Every action would open something.
    settings.system->SetOption(OptionAddressBar, 0);
    QVERIFY(settings.writeHistory({u"http://a/"_s, u"http://b/"_s}));
    CAddressBar bar;
    QLineEdit other(&bar);
    QVERIFY(ShowAndFocus(bar));
    QSignalSpy opened(&bar, &CAddressBar::openRequested);

    const QPoint centre = bar.comboBox()->rect().center();
    // An angle delta of -120 is one notch downwards. An ordinary combo box would move to another
    // entry on this, as it would on the Page Down that follows.
    QWheelEvent wheel(QPointF(centre), QPointF(bar.comboBox()->mapToGlobal(centre)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(bar.comboBox(), &wheel);
    QCOMPARE(bar.Text(), QString());
    QTest::keyClick(bar.lineEdit(), Qt::Key_PageDown);
    QCOMPARE(bar.Text(), QString());

    // Leaving the field with an entry's text typed is no choice either.
    QTest::keyClicks(bar.lineEdit(), u"http://b/"_s);
    other.show();
    other.setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(other.hasFocus());
    QVERIFY(opened.isEmpty());
    QCOMPARE(bar.History(), (QStringList{u"http://a/"_s, u"http://b/"_s}));
}

void tst_AddressBar::siteIcons()
{
    SettingsFixture settings;
    QVERIFY(settings.writeHistory({u"http://site.example/a"_s, u"http://other/"_s}));
    CAddressBar bar;
    QPixmap plainPixmap(16, 16);
    plainPixmap.fill(Qt::gray);
    const QIcon plain(plainPixmap);
    QPixmap sitePixmap(16, 16);
    sitePixmap.fill(Qt::blue);
    const QIcon site(sitePixmap);
    bool fetched = false;
    // The lambda captures by reference, so changing fetched later alters its answers without
    // installing it again. A null icon means that none is known, and the plain one is shown
    // instead.
    bar.SetSiteIconLookup([&](const QString &address) {
        return fetched && address.startsWith(u"http://site.example/"_s) ? site : QIcon();
    });
    bar.RefreshIcon(plain);
    // QIcon has no equality operator. Copies of one icon share a cache key, so the keys show which
    // icon a row holds.
    QCOMPARE(bar.ListIcon(0).cacheKey(), plain.cacheKey());
    QCOMPARE(bar.ListIcon(1).cacheKey(), plain.cacheKey());
    // Only the list shows them: the combo box draws none of its own beside
    // the field, which shows the icon of its address itself.
    QVERIFY(bar.comboBox()->itemIcon(0).isNull());

    fetched = true;
    // The prefix differs in letter case from the stored address and must still match row 0. Row 1
    // does not begin with it and keeps the plain icon.
    bar.RefreshIconsForPrefix(u"HTTP://SITE.example/"_s);
    QCOMPARE(bar.ListIcon(0).cacheKey(), site.cacheKey());
    QCOMPARE(bar.ListIcon(1).cacheKey(), plain.cacheKey());

    // Showing an address keeps the list's selection while the icon stays the
    // same, and clears it when the icon changes.
    bar.lineEdit()->setText(u"http://other/"_s);
    bar.ExecuteGoButton();
    QCOMPARE(bar.comboBox()->currentIndex(), 0);
    bar.SetAddress(u"http://third/"_s);
    QCOMPARE(bar.comboBox()->currentIndex(), 0);
    bar.SetAddress(u"http://site.example/b"_s);
    QCOMPARE(bar.comboBox()->currentIndex(), -1);
    QCOMPARE(bar.Text(), u"http://site.example/b"_s);

    // Site icons switched off: image 0 everywhere.
    settings.system->SetOption(OptionMain, settings.system->GetOption(OptionMain) | 0x2000);
    bar.RefreshIcon(plain);
    QCOMPARE(bar.ListIcon(0).cacheKey(), plain.cacheKey());
}

// Supplies main() with a QApplication, which the widgets need. The .moc file is included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_AddressBar)
#include "tst_addressbar.moc"
