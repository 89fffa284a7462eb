// The simple pages of the options dialog ("全般", "起動時", "終了時",
// "セキュリティ", "リンク抽出ツール", "ブラウズマネージャー"): every control
// set, applied with OK, and read back from CComSystem, from a CComSystem
// loading the file again and from the file's own key; the same edits
// cancelled writing nothing; number fields at, below and above their
// ranges; the enabling rules; stored values out of range; the link tool's
// filter; the security features put onto the engine again.

#include "failonwarnings.h"
#include "optionpage.h"
#include "optionsfixture.h"
#include "optionsheet.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Names the stored value a data row is about. KeyOf() turns it into the place in the file and
// ValueOf() into the value in memory, so one row can be checked on both sides; a new enumerator
// needs a case in both.
enum class Setting { Main, State, DLCtrl, Security, Tool, FaviconDays, BrowseTimer, BrowseCount, ExtractFilter };

// Page indexes as COptionSheet counts them: each is given to the sheet's constructor, page() or
// ShowPage(). They have to follow the order of the sheet's pages, or a test looks for its controls
// on the wrong one.
constexpr int General = 0;
constexpr int StartUp = 1;
constexpr int Exit = 2;
constexpr int Security = 12;
constexpr int ExtractTool = 13;
constexpr int BrowseManager = 14;

// "Section/Key" in the file.
QString KeyOf(Setting setting)
{
    switch (setting) {
    case Setting::Main: return u"Option/Main"_s;
    case Setting::State: return u"MainFrame/State"_s;
    case Setting::DLCtrl: return u"MainFrame/DLCtrl"_s;
    case Setting::Security: return u"Option/Security"_s;
    case Setting::Tool: return u"Option/Tool"_s;
    case Setting::FaviconDays: return u"Favicon/Days"_s;
    case Setting::BrowseTimer: return u"BrowseManager/Timer"_s;
    case Setting::BrowseCount: return u"BrowseManager/Count"_s;
    case Setting::ExtractFilter: return u"ExtractTool/State"_s;
    }
    // Reached only by a value that is no enumerator. The switch has no default, so a compiler that
    // warns about unhandled enumerators can point at a Setting left out.
    return QString();
}

// Numbers are widened to qint64, the type the expected columns hold, so a comparison depends on
// the value alone. toString() then gives the decimal text that the file is compared with.
QVariant ValueOf(const CComSystem &system, Setting setting)
{
    switch (setting) {
    case Setting::Main: return qint64(system.GetOption(OptionMain));
    case Setting::State: return qint64(system.GetState());
    case Setting::DLCtrl: return qint64(system.GetDLCtrl());
    case Setting::Security: return qint64(system.GetOption(OptionSecurity));
    case Setting::Tool: return qint64(system.GetOption(OptionTool));
    case Setting::FaviconDays: return qint64(system.GetFaviconDays());
    case Setting::BrowseTimer: return qint64(system.GetBrowseManagerTimer());
    case Setting::BrowseCount: return qint64(system.GetBrowseManagerCount());
    case Setting::ExtractFilter: return system.GetExtractFilter();
    }
    return QVariant();
}

// "Section/Key" -> value of every line of an INI file's bytes.
QMap<QString, QString> IniEntries(const QByteArray &bytes)
{
    // Keyed by section and key together, so equal key names in two sections stay apart; a key
    // repeated within a section keeps its last value. "[Option]\nMain=74240\n" gives "Option/Main"
    // -> "74240".
    QMap<QString, QString> entries;
    QString section;
    for (const QString &raw : QString::fromUtf8(bytes).split(u'\n')) {
        // Trimming also takes the "\r" of a CRLF line end, without which "[Option]\r" would not be
        // seen as a section.
        const QString line = raw.trimmed();
        // A section holds for the lines after it until the next one. Other lines are split at
        // their first "=", so a value may contain more of them; a line without "=" or starting
        // with it is skipped.
        if (line.startsWith(u'[') && line.endsWith(u']'))
            section = line.mid(1, line.size() - 2);
        else if (const qsizetype equals = line.indexOf(u'='); equals > 0)
            entries.insert(section + u'/' + line.left(equals), line.mid(equals + 1));
    }
    return entries;
}

// Looks for a button with this text first and for a field with this label second, so a data row
// needs only the visible text and not the kind of control. Callers check the result before using
// it, or hand it to Set(), which takes null.
QWidget *Control(QWidget *page, const QString &text)
{
    if (QAbstractButton *button = ButtonWithText(page, text))
        return button;
    return FieldLabelled(page, text);
}

// Replaces the field's text as typing does: the old text deleted, then
// each character typed (the field refuses what it does not take).
void Type(QLineEdit *field, const QString &text)
{
    // This focus reason does not make a line edit select its text, so selectAll() has to follow;
    // otherwise Delete would remove one character at most.
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    // Key by key, the field's own limits on characters and length apply, which setText() would
    // pass by in part: "1x2" can end as "12". An empty text sends no key and leaves the field
    // cleared.
    QTest::keyClicks(field, text);
}

// Sets a control as a user would: a button clicked into the wanted state, a
// field typed into.
bool Set(QWidget *control, const QVariant &input)
{
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        // On the box or circle: the button is wider than its text.
        if (button->isChecked() != input.toBool())
            QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
        // Reports whether the button really ended in the wanted state, so a click that missed or
        // was refused fails the caller's QVERIFY. A button already in that state is not clicked,
        // which would turn a check box the wrong way.
        return button->isChecked() == input.toBool();
    }
    // True here means only that the keys were sent. What the field kept of them is for the caller
    // to compare, as it may rightly differ from the input.
    if (auto *field = qobject_cast<QLineEdit *>(control)) {
        Type(field, input.toString());
        return true;
    }
    // A null control ends here too, since qobject_cast gives null for null. That is why a test may
    // pass the result of Control() straight in.
    return false;
}

// Finds the out of range message by its object name among the top-level windows, or gives null.
// Only a visible one counts: a box that was closed but not yet deleted is still in the list and
// would look like a new message.
QMessageBox *RangeMessage()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"IntegerRangeMessage"_s && widget->isVisible())
            return qobject_cast<QMessageBox *>(widget);
    }
    return nullptr;
}

// A settings file with the preset in it and the sheet opened over it, for the length of one test.
// A test constructs it, checks open(), and then works on the two members.
struct OpenSheet
{
    explicit OpenSheet(const QByteArray &preset, int page)
        : fixture(preset)
        , sheet(fixture.context(), page)
    {
    }
    // False when the fixture is not usable, the sheet cannot be prepared or its window does not
    // appear in time. Prepare() comes before show(), and the wait comes last because the simulated
    // clicks and keys need a window that is really there.
    bool open()
    {
        if (!fixture.isValid() || !sheet.Prepare())
            return false;
        sheet.show();
        return QTest::qWaitForWindowExposed(&sheet);
    }
    // Has to stay declared before the sheet: members are constructed in this order and destroyed
    // in reverse, and the sheet is built from the fixture's context.
    OptionsFixture fixture;
    COptionSheet sheet;
};

} // namespace

// Lets a QTest column carry a Setting. The macro specialises a Qt template and so has to stand at
// global scope, after the unnamed namespace.
Q_DECLARE_METATYPE(Setting)

class tst_OptionPagesSimple final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void controls_data();
    void controls();
    // Takes the same rows, so an edit added for controls() is tested for Cancel as well. The
    // "expected" column is simply not fetched there.
    void cancelWritesNothing_data() { controls_data(); }
    void cancelWritesNothing();
    void numberFields_data();
    void numberFields();
    void enablingRules_data();
    void enablingRules();
    void disabledIntervalKeepsTheStoredOne();
    void storedValuesOutOfRange_data();
    void storedValuesOutOfRange();
    void extractFilter_data();
    void extractFilter();
    void securityFeaturesFollowTheSecurityPage();
};

void tst_OptionPagesSimple::init()
{
    FailOnWarnings();
}

// QtTest runs this after each data row, also when a check failed and left the function early. A
// message still on screen would be found by RangeMessage() in the next row; done() hides the box,
// so the loop ends.
void tst_OptionPagesSimple::cleanup()
{
    while (QMessageBox *box = RangeMessage())
        box->done(QMessageBox::Ok);
}

// One row is one edit of one control: the file before it, the page, the control's text, the input,
// and the one stored value that must change with its new content. Most values are words of bits,
// so a row shows which bit a box stands for and whether ticking it sets or clears that bit.
void tst_OptionPagesSimple::controls_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QVariant>("input");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QVariant>("expected");
    const auto row = [](const char *name, const QByteArray &preset, int page, const QString &control,
                        const QVariant &input, Setting setting, const QVariant &expected) {
        QTest::newRow(name) << preset << page << control << input << setting << expected;
    };
    // With no preset the values start from what CComSystem has when the file holds nothing, and
    // the expected words build on those starting values.
    const QByteArray none;
    // "Main" starts as 0x10200.
    row("script errors", none, General, u"スクリプトエラーダイアログを表示する(&E) "_s, true, Setting::Main, qint64(0x10600));
    // Ticking adds 0x1000 to the starting word: 0x10200 | 0x1000 = 0x11200. The bits already there
    // have to survive.
    row("save as mht", none, General, u"名前を付けて保存は[単一のファイル (*.mht)]を標準にする(&S)"_s, true,
        Setting::Main, qint64(0x11200));
    row("minimise to tray", none, General, u"最小化ボタンでタスクトレイに格納する(&M)"_s, true, Setting::Main,
        qint64(0x14200));
    row("close to tray", none, General, u"閉じるボタンでタスクトレイに格納する(&C)"_s, true, Setting::Main,
        qint64(0x18200));
    // The bit is the reverse of the box: clearing it sets 0x2000, 0x10200 becoming 0x12200. The
    // next row goes the other way, from 74240, which is 0x12200, back to 0x10200.
    row("site icons off", none, General, u"Favicon を取得/表示する(&I)"_s, false, Setting::Main, qint64(0x12200));
    row("site icons on", "[Option]\nMain=74240\n", General, u"Favicon を取得/表示する(&I)"_s, true, Setting::Main,
        qint64(0x10200));
    // Here box and bit agree. Expiry is on at the start, and clearing the box takes 0x10000 away,
    // leaving 0x200.
    row("no icon expiry", none, General, u"使用されない古いFaviconを削除する(&R)"_s, false, Setting::Main,
        qint64(0x200));
    row("icon days", none, General, u"保持日数(1～100)(&D):"_s, u"45"_s, Setting::FaviconDays, qint64(45));
    // The three circles share the two lowest bits: 1 for a blank page, 2 for the home pages, 0 for
    // nothing.
    row("start with a blank page", none, StartUp, u"ブランクページを開く"_s, true, Setting::Main, qint64(0x10201));
    row("start with the home pages", none, StartUp, u"ホームページを開く"_s, true, Setting::Main, qint64(0x10202));
    row("start with nothing", "[Option]\nMain=66049\n", StartUp, u"何もしない"_s, true, Setting::Main,
        qint64(0x10200));
    // 66049 is 0x10201. The old choice has to be cleared before the new one is set; adding 2 alone
    // would give 0x10203, both choices at once.
    row("home pages instead of blank", "[Option]\nMain=66049\n", StartUp, u"ホームページを開く"_s, true,
        Setting::Main, qint64(0x10202));
    // The boxes of this page take one bit each, from 0x4 here up to 0x100 for the exit question,
    // and each row adds its own to 0x10200.
    row("delete closed pages", none, Exit, u"最後に閉じたページの履歴を削除(&F)"_s, true, Setting::Main,
        qint64(0x10204));
    row("delete address history", none, Exit, u"アドレスバーの履歴を削除(&D)"_s, true, Setting::Main,
        qint64(0x10208));
    row("delete search history", none, Exit, u"検索バーの履歴を削除(&S)"_s, true, Setting::Main, qint64(0x10210));
    row("delete history", none, Exit, u"Internet Explorer の履歴の削除(&H)"_s, true, Setting::Main,
        qint64(0x10220));
    row("delete cookies", none, Exit, u"Internet Explorer のクッキーの削除(&C)"_s, true, Setting::Main,
        qint64(0x10240));
    row("delete temporary files", none, Exit, u"Internet Explorer の一時ファイルの削除(&T)"_s, true, Setting::Main,
        qint64(0x10280));
    row("confirm exit", none, Exit, u"アプリケーションの終了時に確認(&X)"_s, true, Setting::Main, qint64(0x10300));
    // This one is on at the start, so the row clears it: 0x10200 without 0x200 is 0x10000.
    row("no download question", none, Exit, u"ダウンロード中のアプリケーション終了時に確認(&L)"_s, false,
        Setting::Main, qint64(0x10000));
    // "State" starts as 0x461, "DLCtrl" as 0x470, "Security" as 7.
    row("all off", none, Security, u"すべてOFF(&O)"_s, true, Setting::State, qint64(0x469));
    // Images, sounds and video are permissions: clearing a box takes its bit away. 0x470 loses
    // 0x10 here, 0x40 for sounds and 0x20 for video.
    row("no images", none, Security, u"画像の表示(&I)"_s, false, Setting::DLCtrl, qint64(0x460));
    row("no sounds", none, Security, u"音楽の再生(&M)"_s, false, Setting::DLCtrl, qint64(0x430));
    row("no video", none, Security, u"ビデオの再生(&V)"_s, false, Setting::DLCtrl, qint64(0x450));
    // Scripts, Java and ActiveX are bans, so clearing the box sets a bit: 0x470 | 0x80 = 0x4F0,
    // then 0x100 and 0x200 in the next two rows.
    row("no scripts", none, Security, u"スクリプトの実行(&S)"_s, false, Setting::DLCtrl, qint64(0x4F0));
    row("no java", none, Security, u"Javaの実行(&J)"_s, false, Setting::DLCtrl, qint64(0x570));
    row("no activex", none, Security, u"ActiveXの実行(&A)"_s, false, Setting::DLCtrl, qint64(0x670));
    // 1264 is 0x4F0, the word with the script ban in it; ticking the box lifts the ban and gives
    // 0x470 again.
    row("scripts again", "[MainFrame]\nDLCtrl=1264\n", Security, u"スクリプトの実行(&S)"_s, true, Setting::DLCtrl,
        qint64(0x470));
    // 9328 is 0x2470. The result is 0x460 and not 0x2460: the page drops the 0x2000 it has no box
    // for, where the rows on "Main" keep their other bits.
    row("other switch bits go", "[MainFrame]\nDLCtrl=9328\n", Security, u"画像の表示(&I)"_s, false,
        Setting::DLCtrl, qint64(0x460));
    row("pop-ups inherit", none, Security, u"ポップアップウィンドウは設定を継承する(&P)"_s, true, Setting::State,
        qint64(0x471));
    // The boxes are single bits of 7: without 1 it is 6, without 2 it is 5, without 4 it is 3. The
    // last one is off at the start and adds 8, giving 0xF.
    row("no information bar", none, Security, u"使用する(&B)"_s, false, Setting::Security, qint64(6));
    row("activex downloads", none, Security, u"ActiveXのダウンロード時(&X)"_s, false, Setting::Security, qint64(5));
    row("file downloads", none, Security, u"ファイルのダウンロード時(&F)"_s, false, Setting::Security, qint64(3));
    row("local content", none, Security, u"ローカルコンテンツの実行制限(&L)"_s, true, Setting::Security, qint64(0xF));
    // "Tool" starts as 8.
    row("extract at opening", none, ExtractTool, u"起動時にアクティブなページから抽出する(&E)"_s, true, Setting::Tool,
        qint64(0xA));
    row("exclusion filter", none, ExtractTool, u"除外フィルター(&D):"_s, u"*.zip *.lzh"_s, Setting::ExtractFilter,
        u"*.zip *.lzh"_s);
    // The circle for the timer is bit 1, so 8 becomes 9; choosing the other circle from 9 goes
    // back to 8.
    row("browse by timer", none, BrowseManager, u"設定時間満了時"_s, true, Setting::Tool, qint64(0x9));
    row("browse after loading", "[Option]\nTool=9\n", BrowseManager, u"ページ読み込み完了時"_s, true, Setting::Tool,
        qint64(0x8));
    // The preset chooses the timer because the interval field is enabled only then, and a disabled
    // control fails the test before it is edited.
    row("interval", "[Option]\nTool=9\n", BrowseManager, u"設定時間(秒)(1～600)(&T):"_s, u"600"_s,
        Setting::BrowseTimer, qint64(600));
    row("batch", none, BrowseManager, u"同時に巡回するページ数(1～9)(&N):"_s, u"9"_s, Setting::BrowseCount, qint64(9));
    // Bit 8 means hidden and is set at the start, so clearing this box leaves 0.
    row("shown", none, BrowseManager, u"非表示で実行する(&H)"_s, false, Setting::Tool, qint64(0));
    // Bit 4 is the reverse of its box: clearing it means kept open, 8 | 4 = 0xC. The next row
    // starts from 12, the same word, and ticks the box again.
    row("kept open", none, BrowseManager, u"すべてブラウズ後に閉じる(&C)"_s, false, Setting::Tool, qint64(0xC));
    row("closed after all", "[Option]\nTool=12\n", BrowseManager, u"すべてブラウズ後に閉じる(&C)"_s, true,
        Setting::Tool, qint64(0x8));
}

// Runs one edit through the sheet from control to file. The value is compared in the running
// CComSystem, in a second one and in the text of the file, so a page that updates only one of them
// fails.
void tst_OptionPagesSimple::controls()
{
    QFETCH(QByteArray, preset);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QVariant, input);
    QFETCH(Setting, setting);
    QFETCH(QVariant, expected);
    OpenSheet open(preset, page);
    QVERIFY(open.open());
    QWidget *target = Control(open.sheet.page(page), control);
    QVERIFY2(target, qPrintable(control));
    QVERIFY(target->isEnabled());
    // The row must start from another value. If the expected one were there already, the
    // comparisons below would hold without the control doing anything.
    QVERIFY(ValueOf(*open.fixture.system, setting) != expected);
    // Read with the sheet already open and before the edit, so what differs later comes from the
    // edit and OK.
    const QMap<QString, QString> before = IniEntries(open.fixture.settings());

    QVERIFY(Set(target, input));
    QVERIFY(open.sheet.page(page)->isChanged());
    QVERIFY(open.sheet.applyButton()->isEnabled());
    QTest::mouseClick(open.sheet.okButton(), Qt::LeftButton);
    QCOMPARE(open.sheet.result(), int(QDialog::Accepted));

    QCOMPARE(ValueOf(*open.fixture.system, setting), expected);
    // A second object shares no memory with the first, so it can have the value only from the
    // file.
    CComSystem again(open.fixture.settingsFile());
    again.Load();
    QCOMPARE(ValueOf(again, setting), expected);
    // Exactly that key was written, with that value.
    QMap<QString, QString> after = IniEntries(open.fixture.settings());
    // The file holds numbers in decimal: 0x10600 is expected as "67072".
    QCOMPARE(after.value(KeyOf(setting)), expected.toString());
    // The key is taken out of both maps because it may be new in the file or replace a preset one.
    // What is left must be equal, so a key written besides, changed or lost makes the test fail.
    after.remove(KeyOf(setting));
    QMap<QString, QString> others = before;
    others.remove(KeyOf(setting));
    QCOMPARE(after, others);
}

void tst_OptionPagesSimple::cancelWritesNothing()
{
    QFETCH(QByteArray, preset);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QVariant, input);
    QFETCH(Setting, setting);
    OpenSheet open(preset, page);
    QVERIFY(open.open());
    // The raw bytes and not the parsed entries: Cancel may not even rewrite the file with the same
    // content in another form.
    const QByteArray before = open.fixture.settings();
    const QVariant value = ValueOf(*open.fixture.system, setting);
    QWidget *target = Control(open.sheet.page(page), control);
    QVERIFY(target);
    QVERIFY(Set(target, input));
    // Shows that the sheet noticed the edit. Without this, an edit that had no effect would pass
    // the checks after Cancel.
    QVERIFY(open.sheet.applyButton()->isEnabled());
    QTest::mouseClick(open.sheet.cancelButton(), Qt::LeftButton);
    QCOMPARE(open.sheet.result(), int(QDialog::Rejected));
    QCOMPARE(open.fixture.settings(), before);
    // The running settings are checked as well, since a page that changed them while editing would
    // leave the file alone and still have an effect.
    QCOMPARE(ValueOf(*open.fixture.system, setting), value);
}

// Two stages are told apart. The field drops characters and digits beyond its length while typing,
// so "shown" may differ from "typed"; whether the remaining number is in range is decided only at
// OK or Apply, which is "valid".
void tst_OptionPagesSimple::numberFields_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown"); // what the field holds after typing
    QTest::addColumn<bool>("valid");
    QTest::addColumn<Setting>("setting");
    QTest::addColumn<QString>("range"); // in the message
    const QString days = u"保持日数(1～100)(&D):"_s;
    const QString interval = u"設定時間(秒)(1～600)(&T):"_s;
    const QString batch = u"同時に巡回するページ数(1～9)(&N):"_s;
    // 9 is the starting 8 with the timer bit 1, which enables the interval field; the test
    // requires an enabled field.
    const QByteArray byTimer = "[Option]\nTool=9\n";
    const QByteArray fiveAtOnce = "[BrowseManager]\nCount=5\n"; // every valid row changes it
    const QString daysRange = u"1 から 100"_s;
    const QString intervalRange = u"1 から 600"_s;
    const QString batchRange = u"1 から 9"_s;
    const auto row = [](const char *name, const QByteArray &preset, int page, const QString &label,
                        const QString &typed, const QString &shown, bool valid, Setting setting,
                        const QString &range) {
        QTest::newRow(name) << preset << page << label << typed << shown << valid << setting << range;
    };
    row("days at the lower end", {}, General, days, u"1"_s, u"1"_s, true, Setting::FaviconDays, daysRange);
    row("days at the upper end", {}, General, days, u"100"_s, u"100"_s, true, Setting::FaviconDays, daysRange);
    // Zero can be typed, as it is a digit like the others, and is turned down only at OK.
    row("days below", {}, General, days, u"0"_s, u"0"_s, false, Setting::FaviconDays, daysRange);
    row("days above", {}, General, days, u"101"_s, u"101"_s, false, Setting::FaviconDays, daysRange);
    // An empty field is no number and counts as out of range. The letters in the next row come to
    // the same, since none of them gets into the field.
    row("days empty", {}, General, days, QString(), QString(), false, Setting::FaviconDays, daysRange);
    row("days letters", {}, General, days, u"ab"_s, QString(), false, Setting::FaviconDays, daysRange);
    // The sign is refused and the 5 after it taken, so the row ends with a valid 5 and not with a
    // negative number.
    row("days a sign", {}, General, days, u"-5"_s, u"5"_s, true, Setting::FaviconDays, daysRange);
    row("interval at the lower end", byTimer, BrowseManager, interval, u"1"_s, u"1"_s, true, Setting::BrowseTimer,
        intervalRange);
    row("interval at the upper end", byTimer, BrowseManager, interval, u"600"_s, u"600"_s, true,
        Setting::BrowseTimer, intervalRange);
    row("interval below", byTimer, BrowseManager, interval, u"0"_s, u"0"_s, false, Setting::BrowseTimer,
        intervalRange);
    row("interval above", byTimer, BrowseManager, interval, u"601"_s, u"601"_s, false, Setting::BrowseTimer,
        intervalRange);
    // The field takes three digits: of "1000" it keeps "100", which is in range and is stored. 601
    // fits the length and has to be caught by the range.
    row("interval four digits", byTimer, BrowseManager, interval, u"1000"_s, u"100"_s, true, Setting::BrowseTimer,
        intervalRange);
    row("interval empty", byTimer, BrowseManager, interval, QString(), QString(), false, Setting::BrowseTimer,
        intervalRange);
    row("interval letters", byTimer, BrowseManager, interval, u"1x2"_s, u"12"_s, true, Setting::BrowseTimer,
        intervalRange);
    row("batch at the lower end", fiveAtOnce, BrowseManager, batch, u"1"_s, u"1"_s, true, Setting::BrowseCount, batchRange);
    row("batch at the upper end", fiveAtOnce, BrowseManager, batch, u"9"_s, u"9"_s, true, Setting::BrowseCount, batchRange);
    row("batch below", fiveAtOnce, BrowseManager, batch, u"0"_s, u"0"_s, false, Setting::BrowseCount, batchRange);
    // With room for one digit, "12" stays "1", so a number above 9 cannot be typed here and there
    // is no row with a message for it.
    row("batch above takes one digit", fiveAtOnce, BrowseManager, batch, u"12"_s, u"1"_s, true, Setting::BrowseCount,
        batchRange);
    row("batch empty", fiveAtOnce, BrowseManager, batch, QString(), QString(), false, Setting::BrowseCount, batchRange);
    row("batch letters", fiveAtOnce, BrowseManager, batch, u"x"_s, QString(), false, Setting::BrowseCount, batchRange);
}

// A valid row ends with the sheet closed and the number stored. An invalid one must bring the
// message with the right range, keep the sheet open and leave the file alone, first for OK and
// then for Apply.
void tst_OptionPagesSimple::numberFields()
{
    QFETCH(QByteArray, preset);
    QFETCH(int, page);
    QFETCH(QString, label);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, valid);
    QFETCH(Setting, setting);
    QFETCH(QString, range);
    OpenSheet open(preset, page);
    QVERIFY(open.open());
    QLineEdit *field = FieldLabelled(open.sheet.page(page), label);
    QVERIFY(field);
    QVERIFY(field->isEnabled());
    const QByteArray before = open.fixture.settings();
    Type(field, typed);
    QCOMPARE(field->text(), shown);
    QTest::mouseClick(open.sheet.okButton(), Qt::LeftButton);
    if (valid) {
        QCOMPARE(open.sheet.result(), int(QDialog::Accepted));
        QCOMPARE(ValueOf(*open.fixture.system, setting).toString(), shown);
        QCOMPARE(IniEntries(open.fixture.settings()).value(KeyOf(setting)), shown);
        QVERIFY(!RangeMessage());
        return;
    }
    // The click has returned while the message is still open, so the message does not hold up the
    // test; the macro lets events run until the box is visible or the time is up.
    QTRY_VERIFY(RangeMessage());
    QVERIFY(RangeMessage()->text().contains(range));
    // Visibility has to be checked besides the result: 0 is what result() gives before the dialog
    // ends, but also the value of QDialog::Rejected.
    QVERIFY(open.sheet.isVisible());
    QCOMPARE(open.sheet.result(), 0);
    QCOMPARE(open.fixture.settings(), before);
    // Apply is kept from writing the same way.
    RangeMessage()->done(QMessageBox::Ok);
    // The first message has to be gone before Apply is clicked, or the next wait would be
    // satisfied by the old box. The focus goes back to the field at fault so the user can correct
    // it.
    QTRY_VERIFY(!RangeMessage());
    QTRY_VERIFY(field->hasFocus());
    QTest::mouseClick(open.sheet.applyButton(), Qt::LeftButton);
    QTRY_VERIFY(RangeMessage());
    QCOMPARE(open.fixture.settings(), before);
}

// Each row brings one button into a state and tells whether the controls that depend on it are
// enabled then. Where the preset already gives that state nothing is clicked, and the row tests
// what the page does on loading.
void tst_OptionPagesSimple::enablingRules_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QStringList>("dependents");
    QTest::addColumn<bool>("enabled");
    const QStringList days{u"保持日数(1～100)(&D):"_s};
    const QStringList interval{u"設定時間(秒)(1～600)(&T):"_s};
    const QStringList cases{u"ActiveXのダウンロード時(&X)"_s, u"ファイルのダウンロード時(&F)"_s,
                            u"ローカルコンテンツの実行制限(&L)"_s};
    const QString expiry = u"使用されない古いFaviconを削除する(&R)"_s;
    QTest::newRow("icon days with expiry") << QByteArray() << General << expiry << true << days << true;
    QTest::newRow("icon days without expiry") << QByteArray() << General << expiry << false << days << false;
    // 512 is 0x200, the word without the expiry bit 0x10000. The box is clear from the beginning,
    // so the field must be disabled without a click.
    QTest::newRow("icon days without expiry at opening")
        << QByteArray("[Option]\nMain=512\n") << General << expiry << false << days << false;
    QTest::newRow("interval after loading at opening")
        << QByteArray() << BrowseManager << u"ページ読み込み完了時"_s << true << interval << false;
    QTest::newRow("interval by timer")
        << QByteArray() << BrowseManager << u"設定時間満了時"_s << true << interval << true;
    QTest::newRow("interval after loading chosen")
        << QByteArray("[Option]\nTool=9\n") << BrowseManager << u"ページ読み込み完了時"_s << true << interval << false;
    // 6 lacks bit 1, so the bar is off at opening and the click has to enable its three cases. The
    // next row starts from 7 and goes the other way.
    QTest::newRow("information bar used") << QByteArray("[Option]\nSecurity=6\n") << Security << u"使用する(&B)"_s
                                          << true << cases << true;
    QTest::newRow("information bar not used")
        << QByteArray() << Security << u"使用する(&B)"_s << false << cases << false;
}

void tst_OptionPagesSimple::enablingRules()
{
    QFETCH(QByteArray, preset);
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(bool, checked);
    QFETCH(QStringList, dependents);
    QFETCH(bool, enabled);
    OpenSheet open(preset, page);
    QVERIFY(open.open());
    QWidget *in = open.sheet.page(page);
    auto *button = qobject_cast<QAbstractButton *>(Control(in, control));
    QVERIFY(button);
    QVERIFY(Set(button, checked));
    for (const QString &dependent : dependents) {
        QWidget *widget = Control(in, dependent);
        QVERIFY2(widget, qPrintable(dependent));
        QCOMPARE(widget->isEnabled(), enabled);
        // A field's label greys with it.
        if (auto *field = qobject_cast<QLineEdit *>(widget)) {
            // Labels are matched by their buddy, the field they belong to, and not by text.
            for (QLabel *label : in->findChildren<QLabel *>()) {
                if (label->buddy() == field)
                    QCOMPARE(label->isEnabled(), enabled);
            }
        }
    }
}

// A field that is disabled at OK is neither checked nor stored: its bad content may not block the
// sheet or replace the stored 20.
void tst_OptionPagesSimple::disabledIntervalKeepsTheStoredOne()
{
    OpenSheet open("[Option]\nTool=9\n[BrowseManager]\nTimer=20\n", BrowseManager);
    QVERIFY(open.open());
    QWidget *page = open.sheet.page(BrowseManager);
    QLineEdit *interval = FieldLabelled(page, u"設定時間(秒)(1～600)(&T):"_s);
    QVERIFY(interval);
    QCOMPARE(interval->text(), u"20"_s);
    // The field has to be emptied while the timer is still chosen, since a disabled field takes no
    // keys. Empty would be out of range if it were checked.
    Type(interval, QString());
    QVERIFY(Set(Control(page, u"ページ読み込み完了時"_s), true));
    QVERIFY(!interval->isEnabled());
    QTest::mouseClick(open.sheet.okButton(), Qt::LeftButton);
    QCOMPARE(open.sheet.result(), int(QDialog::Accepted));
    QVERIFY(!RangeMessage());
    // The choice itself is stored, 9 losing the timer bit, while the interval beside it stays.
    QCOMPARE(open.fixture.system->GetOption(OptionTool), 8u);
    QCOMPARE(open.fixture.system->GetBrowseManagerTimer(), 20);
    QCOMPARE(IniEntries(open.fixture.settings()).value(u"BrowseManager/Timer"_s), u"20"_s);
}

// A stored number out of range is replaced in the field by a fixed value and not by the nearest
// limit: 200 days show as 30 and not 100, 601 seconds as 10, 12 pages as 1.
void tst_OptionPagesSimple::storedValuesOutOfRange_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("icon days") << QByteArray("[Favicon]\nDays=200\n") << General << u"保持日数(1～100)(&D):"_s
                               << u"30"_s;
    QTest::newRow("interval") << QByteArray("[Option]\nTool=9\n[BrowseManager]\nTimer=601\n") << BrowseManager
                              << u"設定時間(秒)(1～600)(&T):"_s << u"10"_s;
    QTest::newRow("batch") << QByteArray("[BrowseManager]\nCount=12\n") << BrowseManager
                           << u"同時に巡回するページ数(1～9)(&N):"_s << u"1"_s;
}

void tst_OptionPagesSimple::storedValuesOutOfRange()
{
    QFETCH(QByteArray, preset);
    QFETCH(int, page);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    OpenSheet open(preset, page);
    QVERIFY(open.open());
    QLineEdit *field = FieldLabelled(open.sheet.page(page), label);
    QVERIFY(field);
    QCOMPARE(field->text(), shown);
    // Showing another number than the stored one is no edit, so there is nothing to apply, and OK
    // closes the sheet without writing.
    QVERIFY(!open.sheet.applyButton()->isEnabled());
    QTest::mouseClick(open.sheet.okButton(), Qt::LeftButton);
    QCOMPARE(open.sheet.result(), int(QDialog::Accepted));
    QCOMPARE(open.fixture.settings(), preset); // the damaged value stays until the page is changed
}

// "changed" is whether Apply is offered after the edit, "written" whether OK then touches the
// file. They differ where only the case of the letters was changed.
void tst_OptionPagesSimple::extractFilter_data()
{
    QTest::addColumn<QByteArray>("preset");
    QTest::addColumn<QString>("typed"); // empty: "リセット(&R)" is clicked
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<bool>("written");
    // The line ends are part of the preset because rows that write nothing compare the file with
    // it byte by byte.
    const QByteArray stored = "[ExtractTool]\r\nState=mailto:* *.exe *.cmd *.bat\r\n";
    const QString standard = u"mailto:* *.exe *.cmd *.bat"_s;
    // The field's text did change, so Apply is enabled, but the filter counts as the same
    // regardless of case and the stored spelling stays.
    QTest::newRow("case alone is no change") << stored << u"MAILTO:* *.EXE *.CMD *.BAT"_s
                                             << u"MAILTO:* *.EXE *.CMD *.BAT"_s << true << false;
    QTest::newRow("a new filter") << stored << u"*.zip"_s << u"*.zip"_s << true << true;
    QTest::newRow("reset") << QByteArray("[ExtractTool]\r\nState=*.zip\r\n") << QString() << standard << true << true;
    // The field holds the standard filter already, so the reset alters no text and Apply stays
    // disabled.
    QTest::newRow("reset of the standard filter") << stored << QString() << standard << false << false;
    // The field stops taking characters at 260, so 40 of the 300 are dropped and the shortened
    // text is what gets stored.
    QTest::newRow("260 characters at most") << stored << QString(300, u'a') << QString(260, u'a') << true << true;
}

void tst_OptionPagesSimple::extractFilter()
{
    QFETCH(QByteArray, preset);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(bool, changed);
    QFETCH(bool, written);
    OpenSheet open(preset, ExtractTool);
    QVERIFY(open.open());
    QWidget *page = open.sheet.page(ExtractTool);
    QLineEdit *filter = FieldLabelled(page, u"除外フィルター(&D):"_s);
    QVERIFY(filter);
    if (typed.isEmpty()) {
        QAbstractButton *reset = ButtonWithText(page, u"リセット(&R)"_s);
        QVERIFY(reset);
        QTest::mouseClick(reset, Qt::LeftButton);
        // Reset works at once without asking: no modal window may be active except the sheet
        // itself.
        QVERIFY(!QApplication::activeModalWidget() || QApplication::activeModalWidget() == &open.sheet);
    } else {
        Type(filter, typed);
    }
    QCOMPARE(filter->text(), shown);
    QCOMPARE(open.sheet.applyButton()->isEnabled(), changed);
    QTest::mouseClick(open.sheet.okButton(), Qt::LeftButton);
    QCOMPARE(open.sheet.result(), int(QDialog::Accepted));
    if (written)
        QCOMPARE(IniEntries(open.fixture.settings()).value(u"ExtractTool/State"_s), shown);
    else
        QCOMPARE(open.fixture.settings(), preset);
}

// Follows the change signal of CComSystem, which has to come once with the new word when the
// security page is applied and not at all for that category when another page is.
void tst_OptionPagesSimple::securityFeaturesFollowTheSecurityPage()
{
    OptionsFixture fixture;
    QVERIFY(fixture.isValid());
    // The main window re-applies the engine's features when this word changes.
    QList<quint32> applied;
    // The option is read inside the slot, so the list holds what a listener finds at the moment of
    // the signal. This fails if the signal comes before the new value is in place; the length of
    // the list counts the signals.
    connect(fixture.system.get(), &CComSystem::optionChanged, this, [&](int category, quint32) {
        if (category == OptionSecurity)
            applied.append(fixture.system->GetOption(OptionSecurity));
    });
    COptionContext context = fixture.context();
    COptionSheet sheet(context, General);
    QVERIFY(sheet.Prepare());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(Set(Control(sheet.page(General), u"閉じるボタンでタスクトレイに格納する(&C)"_s), true));
    QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
    QVERIFY(applied.isEmpty()); // another page changes nothing of the engine

    // The sheet was opened on another page and stays open after Apply, so both edits go through
    // the same sheet and the same list.
    QVERIFY(sheet.ShowPage(Security));
    QVERIFY(Set(Control(sheet.page(Security), u"ローカルコンテンツの実行制限(&L)"_s), true));
    QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
    // One entry only: 7 with the added 8 is 0xF, announced a single time for one Apply.
    QCOMPARE(applied, QList<quint32>{0xF});
    QCOMPARE(fixture.system->GetOption(OptionSecurity), 0xFu);
    // The switches of new windows are written with the ActiveX download ban.
    QCOMPARE(fixture.system->GetDLCtrl(), 0x470u);
}

// Supplies main() with the application object that widgets need. The include after it is there
// because a class with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(tst_OptionPagesSimple)
#include "tst_optionpagessimple.moc"
