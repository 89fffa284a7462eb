// The window, bar, favorites and history pages of the options dialog, over
// components built on a temporary settings file.

#include "comcmd.h"
#include "comhistory.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "historyoptions.h"
#include "historystore.h"
#include "optioncontext.h"
#include "optionpage.h"
#include "optionpages.h"
#include "optionsfixture.h"
#include "pageopenmode.h"
#include "settings.h"
#include "stringtable.h"
#include "profile.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Drives settings pages by their visible labels and checks what reaches the running components and
// the settings file. A Fixture turns seed strings into a settings file, builds the components over
// it and hands pages a context of pointers to them. controlOf finds a control, edit changes it,
// and validate and apply are then called on the page. liveValue reads the result from the
// components in use and storedValue from fresh ones loaded from the same file, both through
// settingValue. The enumerators are the numbers OptionPages::Create takes, so they must follow its
// numbering.
enum PageIndex : int {
    WindowPage = 3,
    AddressBarPage = 4,
    SearchBarPage = 5,
    FavoritesPage = 8,
    PageListBarPage = 9,
    HistoryBarPage = 10,
    TabBarPage = 11,
};

// Open modes index a run of consecutive strings, so mode 2 gives string 34483. Modes run from 0 to
// 3 here; a 4 would give 34485, which is already the first insert position's text.
QString openModeText(int mode)
{
    return LoadString(34481 + mode);
}

// The order of the strings is the order of the position bits: 0 after the active window, 1 before
// it, 2 at the end, 3 first. For new windows the bit is 0x8 shifted left by the position, for link
// windows 0x1000 shifted likewise, so link position 3 is stored as 0x8000.
QString insertPositionText(int position)
{
    return LoadString(34485 + position);
}

// Choice n goes with the bit 0x80 shifted left by n in "Option/Window": 0 selects the next window,
// 1 the previous one, and 4 goes by z order, stored as 0x800.
QString closeActivationText(int choice)
{
    return LoadString(34489 + choice);
}

// The list entry that stands for an empty mouse slot, stored as 0. mouseLists compares it with the
// literal text, so the other tests can take it from the string table.
QString noneText()
{
    return LoadString(37029);
}

// The expected list texts come from the same name table as the commands, so rows name a command id
// and not a caption that would have to be kept in step.
QString commandText(int id)
{
    return CComCmd::CommandName(id);
}

// The components of one test over the profile's settings file, with the
// history component beside them. Seeds are "Section/Key=value" lines the file
// starts with; "Mouse/slot=id" puts a command into a mouse-action slot.
class Fixture
{
public:
    // Members are initialised in declaration order, whatever the order written here: base must
    // come first, because the file path, the component pointers, the history options and the
    // context are all taken from it.
    explicit Fixture(const QStringList &seeds)
        : base(settingsOf(seeds))
        , file(base.settingsFile())
        , system(base.system.get())
        , commands(base.commands.get())
        , history(std::make_unique<CComHistory>(
              std::make_unique<HistoryStore>(ProfilePaths::profileFile(HistoryStore::FileName()), 90),
              HistoryOptions::Load(file)))
        , context(base.context())
    {
        // Mouse seeds go through the command component and its own Save instead of the file text,
        // so the test does not need to know how a slot is stored. Saving at once matters:
        // storedValue loads a new component from the file and would otherwise miss the slot.
        for (const Seed &seed : parse(seeds)) {
            if (seed.section == u"Mouse"_s) {
                commands->SetMouseAction(seed.key.toInt(), quint32(seed.value));
                commands->Save(SaveMouse);
            }
        }
        // OptionsFixture knows nothing of the history component, so its context comes without one.
        // The pointer has to be set before page() passes the context on.
        context.history = history.get();
    }

    // The raw bytes of the settings file, for tests that must show that nothing was written, not
    // even the same value in another form.
    QByteArray fileBytes() const { return base.settings(); }

    // The page works on the components the context points to, so it must be destroyed before the
    // fixture. Tests declare it after the fixture, which gives that order. It is shown because the
    // tests send key events to its fields and check that message boxes are visible.
    std::unique_ptr<COptionPage> page(int index) const
    {
        auto made = OptionPages::Create(index, context);
        made->show();
        return made;
    }

private:
    // One parsed seed. The value is a signed 64-bit number, wide enough for a full 32-bit option
    // word written in hex.
    struct Seed
    {
        QString section;
        QString key;
        qint64 value;
    };

    // Splits at the first slash and the first equals sign: "Option/Window=0xA2" has them at 6 and
    // 13, so the key is the 6 characters from 7 on, "Window". Base 0 lets the number's prefix
    // choose the base, which gives 162 here; a decimal value with a leading zero would therefore
    // be read as octal. Text that is no number becomes 0 without an error.
    static QList<Seed> parse(const QStringList &seeds)
    {
        QList<Seed> parsed;
        for (const QString &seed : seeds) {
            const qsizetype slash = seed.indexOf(u'/');
            const qsizetype equals = seed.indexOf(u'=');
            parsed.append({seed.left(slash), seed.mid(slash + 1, equals - slash - 1),
                           seed.mid(equals + 1).toLongLong(nullptr, 0)});
        }
        return parsed;
    }

    // The file's text: each section once, its keys in the order given.
    static QByteArray settingsOf(const QStringList &seeds)
    {
        // A list and not a hash, so that sections keep the order in which the seeds first name
        // them and the file text is the same on each run.
        QList<std::pair<QString, QByteArray>> sections;
        for (const Seed &seed : parse(seeds)) {
            // The constructor stores these through the command component. With mouse seeds alone
            // the text stays empty, and OptionsFixture then starts without a settings file.
            if (seed.section == u"Mouse"_s)
                continue;
            auto it = std::find_if(sections.begin(), sections.end(),
                                   [&](const auto &section) { return section.first == seed.section; });
            // Inserting can move the list's storage, so the iterator is replaced by the one insert
            // returns; the old one must not be used below.
            if (it == sections.end())
                it = sections.insert(sections.end(), {seed.section, QByteArray()});
            // Values are written in decimal whatever the seed's notation: "Option/Window=0xA2" and
            // "Option/WindowMax=77" become one [Option] section with Window=162 and WindowMax=77.
            it->second += seed.key.toUtf8() + '=' + QByteArray::number(seed.value) + "\r\n";
        }
        QByteArray text;
        for (const auto &[name, keys] : sections)
            text += '[' + name.toUtf8() + "]\r\n" + keys;
        return text;
    }

    // Declared ahead of the public members so that it is built first and destroyed last. It owns
    // the temporary profile and the components that the pointers below refer to.
    OptionsFixture base;

public:
    const QString file;
    // Borrowed from base, like commands below; valid as long as the fixture lives.
    CComSystem *const system;
    CComCmd *const commands;
    std::unique_ptr<CComHistory> history;
    // Holds plain pointers only. Its history entry is filled in by the constructor's body, since
    // the base context cannot supply it.
    COptionContext context;
};

// The value of a setting as the components answer it; a setting the test
// does not know fails the test.
std::optional<quint32> settingValue(const QString &setting, const CComSystem &system, const CComCmd &commands,
                                    const HistoryOptions &history)
{
    // Settings that are whole option words, looked up by their full name. "Option/WindowMax" is
    // therefore not taken for "Option/Window" and reaches its own branch below.
    static const QHash<QString, int> words = {
        {u"Option/Window"_s, OptionWindow},     {u"Option/AddressBar"_s, OptionAddressBar},
        {u"Option/SearchBar"_s, OptionSearchBar}, {u"Option/Favorites"_s, OptionFavorites},
        {u"Option/TabBar"_s, OptionTabBar},
    };
    // "Mouse/" is 6 characters long, so "Mouse/3" asks for slot 3.
    if (setting.startsWith(u"Mouse/"_s))
        return commands.MouseAction(setting.mid(6).toInt());
    if (const auto word = words.constFind(setting); word != words.cend())
        return system.GetOption(*word);
    if (setting == u"MainFrame/State"_s)
        return system.GetState();
    if (setting == u"Option/WindowMax"_s)
        return quint32(system.GetWindowMax());
    if (setting == u"TabBar/Width"_s)
        return quint32(system.GetTabWidth());
    if (setting == u"AddressBar/Count"_s)
        return quint32(system.GetHistoryCount(OptionAddressBar));
    if (setting == u"SearchBar/Count"_s)
        return quint32(system.GetHistoryCount(OptionSearchBar));
    if (setting == u"HistoryBar/Count"_s)
        return quint32(system.GetClosedPageLimit());
    if (setting == u"History/Record"_s)
        return quint32(history.record);
    if (setting == u"History/SkipSecureText"_s)
        return quint32(history.skipSecureText);
    if (setting == u"History/Days"_s)
        return quint32(history.days);
    // No value instead of 0, because 0 is a legitimate answer for an empty slot or a cleared word.
    // Callers test the optional once before they dereference it.
    return std::nullopt;
}

// What the running components hold now.
std::optional<quint32> liveValue(const Fixture &f, const QString &setting)
{
    // Takes the history options from the component and not from the file, so an apply that only
    // wrote the file would show up as a difference.
    return settingValue(setting, *f.system, *f.commands, f.history->options());
}

// What a program started now would read from the file.
std::optional<quint32> storedValue(const Fixture &f, const QString &setting)
{
    // New components are loaded so that the value passes through the program's own reading, with
    // its defaults and range checks, and owes nothing to the state of the components the page has
    // changed.
    CComSystem system(f.file);
    system.Load();
    CComCmd commands(f.file);
    commands.Load();
    return settingValue(setting, system, commands, HistoryOptions::Load(f.file));
}

// A check box by its text, any other control through its label, which must
// be its buddy.
QWidget *controlOf(QWidget *page, const QString &text)
{
    // Buttons are tried first, since a check box carries its own text. A label that matches but
    // has no buddy yields nullptr, which makes the calling test fail instead of passing over a
    // missing shortcut target.
    if (QAbstractButton *button = ButtonWithText(page, text))
        return button;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == text)
            return label->buddy();
    }
    return nullptr;
}

// Changes a control as the user would: clicks a check box, chooses a
// combo's entry by its text, types into a field (empty text: deletes it).
void edit(QWidget *control, const QVariant &value)
{
    // The QVERIFY macros return from this function only, not from the test that called it. A
    // caller that must not go on after a failed edit has to ask QTest::currentTestFailed().
    if (auto *box = qobject_cast<QCheckBox *>(control)) {
        // A click toggles, so a box that already shows the value would end up with the opposite
        // one.
        QVERIFY2(box->isChecked() != value.toBool(), "the box already shows the value");
        QVERIFY(box->isEnabled());
        box->click();
    } else if (auto *combo = qobject_cast<QComboBox *>(control)) {
        const int index = combo->findText(value.toString());
        QVERIFY2(index >= 0, qPrintable(value.toString()));
        QVERIFY2(index != combo->currentIndex(), "the list already shows the value");
        // Setting the index from code emits currentIndexChanged but not activated, so the page has
        // to follow the former to notice this change.
        combo->setCurrentIndex(index);
    } else if (auto *field = qobject_cast<QLineEdit *>(control)) {
        QVERIFY(field->isEnabled());
        field->setFocus();
        field->selectAll();
        // With the whole text selected, one Delete empties the field. Typing key by key, unlike
        // setText, also sends the input through the field's validator and length limit, which is
        // what numberFields relies on.
        QTest::keyClick(field, Qt::Key_Delete);
        // Characters beyond ASCII (full-width digits) come as key text.
        for (const QChar c : value.toString()) {
            if (c.unicode() < 0x80)
                QTest::keyClick(field, c.toLatin1());
            else
                QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    } else {
        // Reached for a null control too, because qobject_cast of nullptr gives nullptr in each
        // branch above.
        QFAIL("no control to edit");
    }
}

QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items.append(combo->itemText(i));
    return items;
}

} // namespace

// The data-driven tests pair a set of rows with one flow: change and apply, change and discard,
// show what is stored, type into number fields. The remaining tests cover controls that depend on
// one another and need several steps on one page.
class tst_OptionPageBars : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init before each test function and before each of its data rows.
    void init() { FailOnWarnings(); }
    void controlApplied_data();
    void controlApplied();
    // Uses the same rows, so a control added to the applied test is checked for discarding as
    // well.
    void controlNotApplied_data() { controlApplied_data(); }
    void controlNotApplied();
    void storedSettingsShown_data();
    void storedSettingsShown();
    void windowMaxKeptWithoutLimit();
    void pageTextFollowsRecording();
    void mouseLists_data();
    void mouseLists();
    void mouseCommandNotOfferedStays();
    void numberFields_data();
    void numberFields();
    void storedOutOfRange_data();
    void storedOutOfRange();
};

// A row names one control by its text, the value to give it and the setting it should change. The
// mask picks the bits of that setting that belong to the control; expected is the value under the
// mask, not shifted down. The seeds must leave the setting different from expected, or
// controlApplied rejects the row.
void tst_OptionPageBars::controlApplied_data()
{
    QTest::addColumn<QStringList>("seeds");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<quint32>("mask");
    QTest::addColumn<quint32>("expected");

    const QStringList none;
    // The word 0xA2 is 0x80 (close selects the next), 0x20 (new windows at the end) and 0x2 (limit
    // on). The limit has to be on for the maximum field to be enabled, which edit requires.
    const QStringList limitOn{u"Option/Window=0xA2"_s};
    // For settings that are one whole number. The check of the bits outside the mask then compares
    // 0 with 0.
    constexpr quint32 all = 0xFFFFFFFFu;

    QTest::newRow("window: double-click, next window")
        << none << int(WindowPage) << u"左ダブルクリック(&B):"_s << QVariant(commandText(Cmd::NextWindow))
        << u"Mouse/0"_s << all << quint32(Cmd::NextWindow);
    // The slot is filled first: choosing none must be a change, both for the list and for the
    // stored value. The other rows that choose none do the same.
    QTest::newRow("window: double-click, none")
        << QStringList{u"Mouse/0=%1"_s.arg(Cmd::Close)} << int(WindowPage) << u"左ダブルクリック(&B):"_s
        << QVariant(noneText()) << u"Mouse/0"_s << all << 0u;
    QTest::newRow("window: link windows first")
        << none << int(WindowPage) << u"リンクを新しいウィンドウで開いた時(&L):"_s << QVariant(insertPositionText(3))
        << u"Option/Window"_s << 0xF000u << 0x8000u;
    // 0x40A0 holds 0x4000, link windows at the end, which must be cleared as 0x2000 is set: the
    // position bits exclude one another once the user chooses.
    QTest::newRow("window: link windows before active")
        << QStringList{u"Option/Window=0x40A0"_s} << int(WindowPage) << u"リンクを新しいウィンドウで開いた時(&L):"_s
        << QVariant(insertPositionText(1)) << u"Option/Window"_s << 0xF000u << 0x2000u;
    QTest::newRow("window: new windows after active")
        << none << int(WindowPage) << u"新しいウィンドウを開いた時(&N):"_s << QVariant(insertPositionText(0))
        << u"Option/Window"_s << 0x78u << 0x8u;
    QTest::newRow("window: close selects by z order")
        << none << int(WindowPage) << u"アクティブウィンドウを閉じた時(&O):"_s << QVariant(closeActivationText(4))
        << u"Option/Window"_s << 0xF80u << 0x800u;
    QTest::newRow("window: new windows not active")
        << none << int(WindowPage) << u"新しいウィンドウをアクティブにする(&A)"_s << QVariant(false)
        << u"MainFrame/State"_s << 0x1u << 0u;
    QTest::newRow("window: close locked windows")
        << none << int(WindowPage) << u"ページロック中のウィンドウを閉じることを許可する(&C)"_s << QVariant(true)
        << u"Option/Window"_s << 0x1u << 0x1u;
    // Choices the user left alone keep their bits, even several of them.
    QTest::newRow("window: unchanged choices keep their bits")
        << QStringList{u"Option/Window=0x3958"_s} << int(WindowPage)
        << u"ページロック中のウィンドウを閉じることを許可する(&C)"_s << QVariant(true)
        << u"Option/Window"_s << 0x1u << 0x1u;
    QTest::newRow("window: limit on")
        << none << int(WindowPage) << u"ウィンドウの最大数を制限する(&W)"_s << QVariant(true)
        << u"Option/Window"_s << 0x2u << 0x2u;
    QTest::newRow("window: limit off")
        << limitOn << int(WindowPage) << u"ウィンドウの最大数を制限する(&W)"_s << QVariant(false)
        << u"Option/Window"_s << 0x2u << 0u;
    QTest::newRow("window: maximum")
        << limitOn << int(WindowPage) << u"最大数(1～9999)(&M):"_s << QVariant(u"9999"_s)
        << u"Option/WindowMax"_s << all << 9999u;
    QTest::newRow("window: walk by activation")
        << none << int(WindowPage) << u"ウィンドウをアクティブにした順に表示する(&Z)"_s << QVariant(true)
        << u"Option/Window"_s << 0x4u << 0x4u;

    // Both bars keep three two-bit open modes in one word: Enter in bits 0-1, list choice in bits
    // 2-3, the button in bits 4-5. The active window is mode 1, so for the button it is stored as
    // 0x10; a new window is mode 0, so the list row expects its bits cleared. Only the button's
    // label differs between the pages.
    for (const auto &[index, name, category, button] :
         {std::tuple{int(AddressBarPage), u"address bar"_s, u"AddressBar"_s, u"移動ボタン(&M):"_s},
          std::tuple{int(SearchBarPage), u"search bar"_s, u"SearchBar"_s, u"検索ボタン(&M):"_s}}) {
        const QByteArray prefix = name.toUtf8() + ": ";
        QTest::newRow(QByteArray(prefix + "history count 255").constData())
            << none << index << u"履歴数(0～255)(&H):"_s << QVariant(u"255"_s) << category + u"/Count"_s << all << 255u;
        QTest::newRow(QByteArray(prefix + "history count 0").constData())
            << none << index << u"履歴数(0～255)(&H):"_s << QVariant(u"0"_s) << category + u"/Count"_s << all << 0u;
        QTest::newRow(QByteArray(prefix + "Enter to the browse manager").constData())
            << none << index << u"Enterキー(&E):"_s << QVariant(openModeText(PageOpenBrowseManager))
            << u"Option/"_s + category << 0x3u << 0x2u;
        QTest::newRow(QByteArray(prefix + "list choice in a new window").constData())
            << none << index << u"リスト選択(&L):"_s << QVariant(openModeText(PageOpenNewWindow))
            << u"Option/"_s + category << 0xCu << 0x0u;
        QTest::newRow(QByteArray(prefix + "button in the active window").constData())
            << none << index << button << QVariant(openModeText(PageOpenActiveWindow))
            << u"Option/"_s + category << 0x30u << 0x10u;
    }

    // In the favorites word bit 0 is the folder switch, so the modes start one bit higher: the
    // menu in bits 1-2, the bar in bits 3-4. The browse manager is mode 2, stored as 0x4 for the
    // menu; doing nothing is mode 3, stored as 0x18 for the bar.
    QTest::newRow("favorites: menu to the browse manager")
        << none << int(FavoritesPage) << u"メニュー(&M):"_s << QVariant(openModeText(PageOpenBrowseManager))
        << u"Option/Favorites"_s << 0x6u << 0x4u;
    QTest::newRow("favorites: bar does nothing")
        << none << int(FavoritesPage) << u"バー(&B):"_s << QVariant(openModeText(PageOpenNothing))
        << u"Option/Favorites"_s << 0x18u << 0x18u;
    QTest::newRow("favorites: folder links to the browse manager")
        << none << int(FavoritesPage) << u"[フォルダー内のリンクを開く]はブラウズマネージャーを使用する(&F)"_s
        << QVariant(true) << u"Option/Favorites"_s << 0x1u << 0x1u;
    QTest::newRow("favorites: hidden files shown")
        << none << int(FavoritesPage) << u"隠しファイルを表示する(&H)"_s << QVariant(true)
        << u"Option/Favorites"_s << 0x20u << 0x20u;

    // Mouse slots by number: 0 window double-click, 1 page list double-click, 2 page list icon, 3
    // tab double-click, 4 tab icon.
    QTest::newRow("page list: icon click closes")
        << none << int(PageListBarPage) << u"アイコン左クリック(I):"_s << QVariant(commandText(Cmd::Close))
        << u"Mouse/2"_s << all << quint32(Cmd::Close);
    QTest::newRow("page list: double-click locks")
        << none << int(PageListBarPage) << u"左ダブルクリック(&P):"_s << QVariant(commandText(Cmd::PageLock))
        << u"Mouse/1"_s << all << quint32(Cmd::PageLock);
    QTest::newRow("page list: double-click none")
        << QStringList{u"Mouse/1=%1"_s.arg(Cmd::Refresh)} << int(PageListBarPage) << u"左ダブルクリック(&P):"_s
        << QVariant(noneText()) << u"Mouse/1"_s << all << 0u;

    QTest::newRow("history bar: closed pages 0")
        << none << int(HistoryBarPage) << u"最後に閉じたページの履歴数(0～255)(&H):"_s << QVariant(u"0"_s)
        << u"HistoryBar/Count"_s << all << 0u;
    QTest::newRow("history bar: closed pages 255")
        << none << int(HistoryBarPage) << u"最後に閉じたページの履歴数(0～255)(&H):"_s << QVariant(u"255"_s)
        << u"HistoryBar/Count"_s << all << 255u;
    QTest::newRow("history: not recorded")
        << none << int(HistoryBarPage) << u"履歴を記録する(&R)"_s << QVariant(false)
        << u"History/Record"_s << all << 0u;
    QTest::newRow("history: secure text kept out")
        << none << int(HistoryBarPage) << u"セキュリティで保護されたページの本文を保存しない(&T)"_s << QVariant(true)
        << u"History/SkipSecureText"_s << all << 1u;
    QTest::newRow("history: days 999")
        << none << int(HistoryBarPage) << u"履歴を保存する日数(1～999)(&D):"_s << QVariant(u"999"_s)
        << u"History/Days"_s << all << 999u;
    QTest::newRow("history: days 1")
        << none << int(HistoryBarPage) << u"履歴を保存する日数(1～999)(&D):"_s << QVariant(u"1"_s)
        << u"History/Days"_s << all << 1u;

    QTest::newRow("tab bar: width 500")
        << none << int(TabBarPage) << u"タブ幅(50～500)(&W):"_s << QVariant(u"500"_s) << u"TabBar/Width"_s << all << 500u;
    QTest::newRow("tab bar: width 50")
        << none << int(TabBarPage) << u"タブ幅(50～500)(&W):"_s << QVariant(u"50"_s) << u"TabBar/Width"_s << all << 50u;
    QTest::newRow("tab bar: icon click goes home")
        << none << int(TabBarPage) << u"アイコン左クリック(I):"_s << QVariant(commandText(Cmd::Home))
        << u"Mouse/4"_s << all << quint32(Cmd::Home);
    QTest::newRow("tab bar: double-click closes")
        << none << int(TabBarPage) << u"左ダブルクリック(&P):"_s << QVariant(commandText(Cmd::Close))
        << u"Mouse/3"_s << all << quint32(Cmd::Close);
    QTest::newRow("tab bar: double-click none")
        << QStringList{u"Mouse/3=%1"_s.arg(Cmd::Close)} << int(TabBarPage) << u"左ダブルクリック(&P):"_s
        << QVariant(noneText()) << u"Mouse/3"_s << all << 0u;
    QTest::newRow("tab bar: always shown")
        << none << int(TabBarPage) << u"常にタブバーを表示する(&V)"_s << QVariant(true)
        << u"Option/TabBar"_s << 0x1u << 0x1u;
}

void tst_OptionPageBars::controlApplied()
{
    QFETCH(QStringList, seeds);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QVariant, value);
    QFETCH(QString, setting);
    QFETCH(quint32, mask);
    QFETCH(quint32, expected);

    Fixture f(seeds);
    const std::optional<quint32> before = liveValue(f, setting);
    QVERIFY2(before, qPrintable(setting));
    // Guards the test itself: if the setting already had the expected value, a page that writes
    // nothing would pass.
    QVERIFY2((*before & mask) != expected, "the row changes nothing");

    auto shown = f.page(page);
    QWidget *widget = controlOf(shown.get(), control);
    QVERIFY2(widget, qPrintable(control));
    // Filling the controls from the settings must not count as a change by the user.
    QVERIFY(!shown->isChanged());
    edit(widget, value);
    // A failure inside edit has only left edit; without this the test would go on and report
    // follow-up errors.
    if (QTest::currentTestFailed())
        return;
    QVERIFY(shown->isChanged());
    QVERIFY(shown->validate());
    QVERIFY(shown->apply());
    QVERIFY(!shown->isChanged());

    const quint32 live = *liveValue(f, setting);
    QCOMPARE(live & mask, expected);
    // The bits outside the mask belong to other controls of the page and must come through the
    // apply untouched. For the seed 0x3958 with mask 0x1, the result has to be exactly 0x3959,
    // although several position bits are set together.
    QCOMPARE(live & ~mask, *before & ~mask);
    // Checked apart from the live value, since a page could update the component without saving
    // it, or the reverse.
    const quint32 stored = *storedValue(f, setting);
    QCOMPARE(stored & mask, expected);
    QCOMPARE(stored & ~mask, *before & ~mask);
}

void tst_OptionPageBars::controlNotApplied()
{
    QFETCH(QStringList, seeds);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QVariant, value);
    QFETCH(QString, setting);

    Fixture f(seeds);
    const QByteArray bytes = f.fileBytes();
    const std::optional<quint32> before = liveValue(f, setting);
    QVERIFY(before);
    {
        // The inner block destroys the changed page before the comparisons, so a write made on
        // closing would be noticed as well.
        auto shown = f.page(page);
        QWidget *widget = controlOf(shown.get(), control);
        QVERIFY2(widget, qPrintable(control));
        edit(widget, value);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(shown->isChanged());
    }
    QCOMPARE(f.fileBytes(), bytes);
    QCOMPARE(*liveValue(f, setting), *before);
}

void tst_OptionPageBars::storedSettingsShown_data()
{
    QTest::addColumn<QStringList>("seeds");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("shown");

    // 0x2137 is 0x2000 (link windows before the active one), 0x100 (close selects the previous),
    // 0x20 and 0x10 (new windows at the end and before the active one) and 0x7 (walk by
    // activation, limit on, locked windows closable). State 0x460 has bit 0 clear, so new windows
    // are not activated.
    const QStringList window{u"Option/Window=0x2137"_s, u"MainFrame/State=0x460"_s, u"Option/WindowMax=77"_s};
    QTest::newRow("link windows before active")
        << window << int(WindowPage) << u"リンクを新しいウィンドウで開いた時(&L):"_s << QVariant(insertPositionText(1));
    QTest::newRow("new windows: before active wins over last")
        << window << int(WindowPage) << u"新しいウィンドウを開いた時(&N):"_s << QVariant(insertPositionText(1));
    QTest::newRow("close selects the previous")
        << window << int(WindowPage) << u"アクティブウィンドウを閉じた時(&O):"_s << QVariant(closeActivationText(1));
    // With none of the position bits set the list still has to show an entry; the end is the
    // fallback here, and the next window for the choice after closing.
    QTest::newRow("no position bits: at the end")
        << QStringList{u"Option/Window=0"_s} << int(WindowPage) << u"新しいウィンドウを開いた時(&N):"_s
        << QVariant(insertPositionText(2));
    QTest::newRow("no activation bits: the next")
        << QStringList{u"Option/Window=0"_s} << int(WindowPage) << u"アクティブウィンドウを閉じた時(&O):"_s
        << QVariant(closeActivationText(0));
    QTest::newRow("new windows not active")
        << window << int(WindowPage) << u"新しいウィンドウをアクティブにする(&A)"_s << QVariant(false);
    QTest::newRow("locked windows closable")
        << window << int(WindowPage) << u"ページロック中のウィンドウを閉じることを許可する(&C)"_s << QVariant(true);
    QTest::newRow("limit on") << window << int(WindowPage) << u"ウィンドウの最大数を制限する(&W)"_s << QVariant(true);
    QTest::newRow("maximum") << window << int(WindowPage) << u"最大数(1～9999)(&M):"_s << QVariant(u"77"_s);
    QTest::newRow("walk by activation")
        << window << int(WindowPage) << u"ウィンドウをアクティブにした順に表示する(&Z)"_s << QVariant(true);
    QTest::newRow("window double-click")
        << QStringList{u"Mouse/0=%1"_s.arg(Cmd::PreviousWindow)} << int(WindowPage) << u"左ダブルクリック(&B):"_s
        << QVariant(commandText(Cmd::PreviousWindow));
    QTest::newRow("address bar count")
        << QStringList{u"AddressBar/Count=7"_s} << int(AddressBarPage) << u"履歴数(0～255)(&H):"_s << QVariant(u"7"_s);
    // 0x39 is binary 11 10 01: the button has mode 3, the list mode 2 and Enter mode 1. Three
    // different values show that no field is read from a neighbour's bits.
    QTest::newRow("address bar Enter in the active window")
        << QStringList{u"Option/AddressBar=0x39"_s} << int(AddressBarPage) << u"Enterキー(&E):"_s
        << QVariant(openModeText(PageOpenActiveWindow));
    QTest::newRow("address bar list to the browse manager")
        << QStringList{u"Option/AddressBar=0x39"_s} << int(AddressBarPage) << u"リスト選択(&L):"_s
        << QVariant(openModeText(PageOpenBrowseManager));
    QTest::newRow("search bar button does nothing")
        << QStringList{u"Option/SearchBar=0x39"_s} << int(SearchBarPage) << u"検索ボタン(&M):"_s
        << QVariant(openModeText(PageOpenNothing));
    // 0x06 fills only bits 1-2, so the menu has mode 3. The 0x0E below adds bit 3, which gives the
    // bar mode 1 and leaves the menu at 3.
    QTest::newRow("favorites menu does nothing")
        << QStringList{u"Option/Favorites=0x06"_s} << int(FavoritesPage) << u"メニュー(&M):"_s
        << QVariant(openModeText(PageOpenNothing));
    QTest::newRow("favorites bar in the active window")
        << QStringList{u"Option/Favorites=0x0E"_s} << int(FavoritesPage) << u"バー(&B):"_s
        << QVariant(openModeText(PageOpenActiveWindow));
    QTest::newRow("hidden favorites shown")
        << QStringList{u"Option/Favorites=0x20"_s} << int(FavoritesPage) << u"隠しファイルを表示する(&H)"_s
        << QVariant(true);
    QTest::newRow("closed pages")
        << QStringList{u"HistoryBar/Count=12"_s} << int(HistoryBarPage) << u"最後に閉じたページの履歴数(0～255)(&H):"_s
        << QVariant(u"12"_s);
    QTest::newRow("history not recorded")
        << QStringList{u"History/Record=0"_s} << int(HistoryBarPage) << u"履歴を記録する(&R)"_s << QVariant(false);
    QTest::newRow("history days default")
        << QStringList() << int(HistoryBarPage) << u"履歴を保存する日数(1～999)(&D):"_s << QVariant(u"90"_s);
    QTest::newRow("tab width")
        << QStringList{u"TabBar/Width=222"_s} << int(TabBarPage) << u"タブ幅(50～500)(&W):"_s << QVariant(u"222"_s);
    QTest::newRow("tab icon click")
        << QStringList{u"Mouse/4=%1"_s.arg(Cmd::StopAll)} << int(TabBarPage) << u"アイコン左クリック(I):"_s
        << QVariant(commandText(Cmd::StopAll));
    QTest::newRow("page list empty slot")
        << QStringList() << int(PageListBarPage) << u"左ダブルクリック(&P):"_s << QVariant(noneText());
}

void tst_OptionPageBars::storedSettingsShown()
{
    QFETCH(QStringList, seeds);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QVariant, shown);

    Fixture f(seeds);
    auto made = f.page(page);
    QWidget *widget = controlOf(made.get(), control);
    QVERIFY2(widget, qPrintable(control));
    if (auto *box = qobject_cast<QCheckBox *>(widget))
        QCOMPARE(box->isChecked(), shown.toBool());
    else if (auto *combo = qobject_cast<QComboBox *>(widget))
        QCOMPARE(combo->currentText(), shown.toString());
    else if (auto *field = qobject_cast<QLineEdit *>(widget))
        QCOMPARE(field->text(), shown.toString());
    else
        QFAIL("no control");
    // Also holds for stored words with conflicting or absent position bits: showing a fallback is
    // not a change.
    QVERIFY(!made->isChanged());
}

void tst_OptionPageBars::windowMaxKeptWithoutLimit()
{
    Fixture f({u"Option/Window=0xA2"_s, u"Option/WindowMax=77"_s});
    {
        auto page = f.page(WindowPage);
        auto *limit = qobject_cast<QCheckBox *>(controlOf(page.get(), u"ウィンドウの最大数を制限する(&W)"_s));
        auto *field = qobject_cast<QLineEdit *>(controlOf(page.get(), u"最大数(1～9999)(&M):"_s));
        QVERIFY(limit && field);
        QVERIFY(field->isEnabled());
        QCOMPARE(field->text(), u"77"_s);

        // An emptied field does not hold the page back once the limit is off.
        edit(field, u""_s);
        // The limit is still on here, so the empty field counts and validation fails with a
        // message.
        QVERIFY(!page->validate());
        QMessageBox *message = page->findChild<QMessageBox *>(u"IntegerRangeMessage"_s);
        QVERIFY(message);
        message->close();
        // The closed box may be deleted only when events run, so this waits until the page no
        // longer has it.
        QTRY_VERIFY(!page->findChild<QMessageBox *>(u"IntegerRangeMessage"_s));

        limit->click();
        QVERIFY(!field->isEnabled());
        QVERIFY(page->validate());
        QVERIFY(page->apply());
    }
    // The field was empty when the page was applied, so the maximum must be the earlier one and
    // not 0 or the default.
    QCOMPARE(f.system->GetWindowMax(), 77);
    QCOMPARE(ReadSettingInt(u"Option"_s, u"WindowMax"_s, 0, f.file), 77);
    // Only the limit bit 0x2 has gone from 0xA2.
    QCOMPARE(ReadSettingUInt(u"Option"_s, u"Window"_s, 0, f.file), 0xA0u);

    // Shown again, the field is off and holds the kept maximum.
    auto again = f.page(WindowPage);
    auto *limit = qobject_cast<QCheckBox *>(controlOf(again.get(), u"ウィンドウの最大数を制限する(&W)"_s));
    auto *field = qobject_cast<QLineEdit *>(controlOf(again.get(), u"最大数(1～9999)(&M):"_s));
    QVERIFY(limit && field);
    QVERIFY(!limit->isChecked());
    QVERIFY(!field->isEnabled());
    QCOMPARE(field->text(), u"77"_s);
    limit->click();
    QVERIFY(field->isEnabled());
}

void tst_OptionPageBars::pageTextFollowsRecording()
{
    // Without recording no page text is kept, so its switch is off too; the
    // kept days still apply to the visits already there.
    Fixture f({u"History/Record=0"_s, u"History/SkipSecureText=1"_s});
    auto page = f.page(HistoryBarPage);
    auto *record = qobject_cast<QCheckBox *>(controlOf(page.get(), u"履歴を記録する(&R)"_s));
    auto *secure = qobject_cast<QCheckBox *>(controlOf(page.get(), u"セキュリティで保護されたページの本文を保存しない(&T)"_s));
    QWidget *days = controlOf(page.get(), u"履歴を保存する日数(1～999)(&D):"_s);
    QVERIFY(record && secure && days);
    // The stored choice remains visible while the switch is off, so it is not lost when recording
    // is turned on again.
    QVERIFY(secure->isChecked());
    QVERIFY(!secure->isEnabled());
    QVERIFY(days->isEnabled());
    record->click();
    QVERIFY(secure->isEnabled());
    QVERIFY(page->apply());
    QVERIFY(f.history->options().record);
    QVERIFY(f.history->options().skipSecureText);
    // Recording and the secure-text switch are both on now, so the text of an https page is
    // refused and that of an http page is wanted.
    QVERIFY(!f.history->WantsPageText(u"https://example.com/"_s));
    QVERIFY(f.history->WantsPageText(u"http://example.com/"_s));
}

void tst_OptionPageBars::mouseLists_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    // True where the list also offers the next and previous window; among these rows only the
    // window page does.
    QTest::addColumn<bool>("windowSwitching");
    QTest::newRow("window page") << int(WindowPage) << u"左ダブルクリック(&B):"_s << true;
    QTest::newRow("page list icon") << int(PageListBarPage) << u"アイコン左クリック(I):"_s << false;
    QTest::newRow("page list double-click") << int(PageListBarPage) << u"左ダブルクリック(&P):"_s << false;
    QTest::newRow("tab icon") << int(TabBarPage) << u"アイコン左クリック(I):"_s << false;
    QTest::newRow("tab double-click") << int(TabBarPage) << u"左ダブルクリック(&P):"_s << false;
}

void tst_OptionPageBars::mouseLists()
{
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(bool, windowSwitching);

    Fixture f({});
    auto made = f.page(page);
    auto *combo = qobject_cast<QComboBox *>(controlOf(made.get(), control));
    QVERIFY(combo);

    // Written out literally, as are the two window-switching names, so that this test also pins
    // the texts the string table and the command names deliver.
    QStringList expected{u"（なし）"_s};
    for (const int id : {Cmd::Close, Cmd::CloseAll, Cmd::CloseOthers, Cmd::SendToBack, Cmd::Back, Cmd::Forward,
                         Cmd::UpFolder, Cmd::Home, Cmd::Stop, Cmd::StopAll, Cmd::Refresh, Cmd::RefreshAll,
                         Cmd::PageLock, Cmd::AutoRefresh, Cmd::AddFavorite})
        expected.append(commandText(id));
    if (windowSwitching)
        expected << u"次のウィンドウ"_s << u"前のウィンドウ"_s;
    // Compares the whole list, so an additional entry or another order fails too.
    QCOMPARE(itemsOf(combo), expected);
}

void tst_OptionPageBars::mouseCommandNotOfferedStays()
{
    // A tab slot that holds a window-switching command (written by hand)
    // shows "（なし）" and keeps its command when the page is applied for
    // another of its controls.
    Fixture f({u"Mouse/3=%1"_s.arg(Cmd::NextWindow)});
    auto page = f.page(TabBarPage);
    auto *combo = qobject_cast<QComboBox *>(controlOf(page.get(), u"左ダブルクリック(&P):"_s));
    QVERIFY(combo);
    QCOMPARE(combo->currentText(), noneText());
    edit(controlOf(page.get(), u"常にタブバーを表示する(&V)"_s), true);
    QVERIFY(page->apply());
    // The list shows none because it has no entry for this command. The page must tell that apart
    // from none chosen by the user and write the slot only in the second case.
    QCOMPARE(f.commands->MouseAction(MouseActionTabDoubleClick), quint32(Cmd::NextWindow));
    QCOMPARE(*storedValue(f, u"Mouse/3"_s), quint32(Cmd::NextWindow));

    // Choosing an entry and then "（なし）" again empties the slot.
    edit(combo, commandText(Cmd::Back));
    QVERIFY(page->apply());
    QCOMPARE(f.commands->MouseAction(MouseActionTabDoubleClick), quint32(Cmd::Back));
    // The same page has been applied twice by now; the slot now holds a command the list does
    // offer, and choosing none has to store 0.
    edit(combo, noneText());
    QVERIFY(page->apply());
    QCOMPARE(f.commands->MouseAction(MouseActionTabDoubleClick), 0u);
    QCOMPARE(*storedValue(f, u"Mouse/3"_s), 0u);
}

// Builds the same set of typed inputs for each number field from its limits. The typed column is
// what the keys send; the text column is what the field should let through.
void tst_OptionPageBars::numberFields_data()
{
    QTest::addColumn<QStringList>("seeds");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text"); // what the field holds after typing
    QTest::addColumn<bool>("valid");

    struct Field
    {
        const char *name;
        QStringList seeds;
        int page;
        QString control;
        QString setting;
        int minimum;
        int maximum;
    };
    const QList<Field> fields = {
        {"window maximum", {u"Option/Window=0xA2"_s}, WindowPage, u"最大数(1～9999)(&M):"_s, u"Option/WindowMax"_s, 1, 9999},
        {"address history", {}, AddressBarPage, u"履歴数(0～255)(&H):"_s, u"AddressBar/Count"_s, 0, 255},
        {"search history", {}, SearchBarPage, u"履歴数(0～255)(&H):"_s, u"SearchBar/Count"_s, 0, 255},
        {"closed pages", {}, HistoryBarPage, u"最後に閉じたページの履歴数(0～255)(&H):"_s, u"HistoryBar/Count"_s, 0, 255},
        {"history days", {}, HistoryBarPage, u"履歴を保存する日数(1～999)(&D):"_s, u"History/Days"_s, 1, 999},
        {"tab width", {}, TabBarPage, u"タブ幅(50～500)(&W):"_s, u"TabBar/Width"_s, 50, 500},
    };
    for (const Field &field : fields) {
        const QByteArray name(field.name);
        auto row = [&](const char *what, const QString &typed, const QString &text, bool valid) {
            QTest::newRow(QByteArray(name + ": " + what).constData()) << field.seeds << field.page << field.control << field.setting
                                              << typed << text << valid;
        };
        const QString low = QString::number(field.minimum);
        const QString high = QString::number(field.maximum);
        row("at the minimum", low, low, true);
        row("at the maximum", high, high, true);
        // Fields that start at 0 get no such row: the field drops a minus sign, so nothing below 0
        // can be typed.
        if (field.minimum > 0)
            row("below", QString::number(field.minimum - 1), QString::number(field.minimum - 1), false);
        const QString above = QString::number(field.maximum + 1);
        // The field takes no more digits than its maximum has. For 9999 the input 10000 is cut to
        // 1000, and for 999 the input 1000 to 100, both within range. For 255 and 500 the next
        // number has as many digits, so 256 and 501 fit the field and must fail validation
        // instead.
        if (above.size() > high.size()) // no room for the extra digit
            row("above, cut to its length", above, above.left(high.size()), true);
        else
            row("above", above, above, false);
        row("empty", u""_s, u""_s, false);
        row("letters", u"abc"_s, u""_s, false);
        // Minus sign and letter are dropped one by one and 12 remains. That is valid for the
        // fields starting at 0 or 1 but too small for the tab width, which starts at 50.
        row("sign and letters dropped", u"-1x2"_s, u"12"_s, field.minimum <= 12);
        // The field accepts only ASCII digits, so nothing remains and the row ends like the empty
        // one.
        row("full-width digits", u"１２"_s, u""_s, false);
    }
}

void tst_OptionPageBars::numberFields()
{
    QFETCH(QStringList, seeds);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, setting);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    QFETCH(bool, valid);

    Fixture f(seeds);
    const QByteArray bytes = f.fileBytes();
    const quint32 before = *liveValue(f, setting);
    auto made = f.page(page);
    auto *field = qobject_cast<QLineEdit *>(controlOf(made.get(), control));
    QVERIFY(field);
    edit(field, typed);
    QCOMPARE(field->text(), text);
    // Expected for invalid and emptied fields as well; the page must be marked even when its value
    // cannot be applied.
    QVERIFY(made->isChanged());

    QCOMPARE(made->validate(), valid);
    QMessageBox *message = made->findChild<QMessageBox *>(u"IntegerRangeMessage"_s);
    if (!valid) {
        QVERIFY(message);
        QTRY_VERIFY(message->isVisible());
        message->close();
        // Applied anyway, the page writes nothing and stays marked.
        QVERIFY(!made->apply());
        QVERIFY(made->isChanged());
        QCOMPARE(f.fileBytes(), bytes);
        QCOMPARE(*liveValue(f, setting), before);
    } else {
        QVERIFY(!message);
        QVERIFY(made->apply());
        // Compares with the text the field kept and not with the keys typed: after typing 10000
        // the stored maximum is 1000.
        QCOMPARE(*liveValue(f, setting), text.toUInt());
        QCOMPARE(*storedValue(f, setting), text.toUInt());
    }
}

// Each pair lies just outside the range on either side, as with 49 and 501 for the tab width. The
// shown column is the default: 30 windows, a width of 150, 90 days.
void tst_OptionPageBars::storedOutOfRange_data()
{
    QTest::addColumn<QStringList>("seeds");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");

    // The components read a value outside its range as its default.
    QTest::newRow("window maximum 0")
        << QStringList{u"Option/Window=0xA2"_s, u"Option/WindowMax=0"_s} << int(WindowPage)
        << u"最大数(1～9999)(&M):"_s << u"30"_s;
    QTest::newRow("window maximum 10000")
        << QStringList{u"Option/Window=0xA2"_s, u"Option/WindowMax=10000"_s} << int(WindowPage)
        << u"最大数(1～9999)(&M):"_s << u"30"_s;
    QTest::newRow("tab width 49") << QStringList{u"TabBar/Width=49"_s} << int(TabBarPage) << u"タブ幅(50～500)(&W):"_s
                                  << u"150"_s;
    QTest::newRow("tab width 501") << QStringList{u"TabBar/Width=501"_s} << int(TabBarPage)
                                   << u"タブ幅(50～500)(&W):"_s << u"150"_s;
    QTest::newRow("history days 0") << QStringList{u"History/Days=0"_s} << int(HistoryBarPage)
                                    << u"履歴を保存する日数(1～999)(&D):"_s << u"90"_s;
    QTest::newRow("history days 1000") << QStringList{u"History/Days=1000"_s} << int(HistoryBarPage)
                                       << u"履歴を保存する日数(1～999)(&D):"_s << u"90"_s;
}

// Shows that the default stands in the field without marking the page, and that applying the
// untouched page leaves the out-of-range number in the file as it was.
void tst_OptionPageBars::storedOutOfRange()
{
    QFETCH(QStringList, seeds);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, shown);

    Fixture f(seeds);
    const QByteArray bytes = f.fileBytes();
    {
        auto made = f.page(page);
        auto *field = qobject_cast<QLineEdit *>(controlOf(made.get(), control));
        QVERIFY(field);
        QCOMPARE(field->text(), shown);
        QVERIFY(!made->isChanged());
        QVERIFY(made->validate());
        QVERIFY(made->apply());
    }
    QCOMPARE(f.fileBytes(), bytes);
}

// Widgets need a QApplication, which this macro creates when the test is built with the widgets
// module; the guiless variant would not do.
QTEST_MAIN(tst_OptionPageBars)
#include "tst_optionpagebars.moc"
