// The search-site editor and the query linkage page of the options dialog:
// the rows and fields they show, adding, moving, editing and removing rows,
// the limit of 300 sites, and applying: the search bar then searches with
// the edited sites at once and takes the words of a visited result address
// by the edited entries. Without apply nothing is written.

#include "failonwarnings.h"
#include "optionpagesearchquery.h"
#include "optionpagesearchsiteedit.h"

#include "baroptions.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "comsystem.h"
#include "optioncontext.h"
#include "optionscontrols.h"
#include "privateprofile.h"
#include "profile.h"
#include "searchbar.h"
#include "searchsitetablemodel.h"
#include "testprofile.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Alpha (Shift_JIS, A, current), a separator, Beta (UTF-8, B).
const QByteArray kSites = "[Site]\r\nState=0\r\nIndex=3\r\n"
                          "Index0000=0\tAlpha\thttp://alpha.test/s?q=<ALL>\tA\r\n"
                          "Index0001=65535\t(セパレーター)\t\t\r\n"
                          "Index0002=1\tBeta\thttp://beta.test/find?w=<1>+<2>\tB\r\n"
                          "[Query]\r\nEnable=1\r\nIndex=1\r\nIndex0000=http://alpha.test/s?\tq=\t0\r\n";

// Builds a file of count ordinary sites with no separator and no shortcut letter. The entry number
// is padded to four digits, so i = 7 gives "Index0007=1\tSite 7" followed by the address and an
// empty last field.
QByteArray ManySites(int count)
{
    QByteArray ini = "[Site]\r\nState=0\r\nIndex=" + QByteArray::number(count) + "\r\n";
    for (int i = 0; i < count; ++i)
        ini += "Index" + QByteArray::number(i).rightJustified(4, '0') + "=1\tSite " + QByteArray::number(i)
             + "\thttp://s.test/?q=<ALL>\t\r\n";
    return ini;
}

// Holds a test profile with the three settings objects loaded from it and publishes them through
// the global pointers. Only one may live at a time, since a second would overwrite those globals.
// Members are destroyed in reverse order, so the profile, declared first, outlives the objects
// that were loaded from it.
struct Fixture
{
    TestProfile profile;
    std::unique_ptr<CComSystem> system;
    std::unique_ptr<CComSearchSite> sites;
    std::unique_ptr<CComSearchQuery> queries;

    explicit Fixture(const QByteArray &ini = kSites)
    {
        // The profile cache outlives a single fixture, so it is emptied before anything is read.
        // Otherwise contents cached by an earlier test could be served here.
        PrivateProfile::clearCache();
        system = std::make_unique<CComSystem>(profile.settingsFile());
        system->Load();
        g_pComSystem = system.get();
        // The file has to be in place before the two Load calls below. Sites and queries share it,
        // in the sections [Site] and [Query].
        profile.writeProfileFile(u"SearchSite.ini"_s, ini);
        sites = std::make_unique<CComSearchSite>(file());
        sites->Load();
        g_pComSearchSite = sites.get();
        queries = std::make_unique<CComSearchQuery>(file());
        queries->Load();
        g_pComSearchQuery = queries.get();
    }
    // The body of a destructor runs before the members are destroyed, so the globals are cleared
    // while their objects still exist and never dangle.
    ~Fixture()
    {
        g_pComSearchQuery = nullptr;
        g_pComSearchSite = nullptr;
        g_pComSystem = nullptr;
    }
    QString file() const { return ProfilePaths::profileFile(u"SearchSite.ini"_s); }
    // Raw file contents, so a test can show that not one byte changed without relying on the
    // classes that parse the file.
    QByteArray bytes() const { return profile.readProfileFile(u"SearchSite.ini"_s); }
    // Hands out plain pointers that the fixture keeps owning. A page made from this context must
    // go before the fixture does, which the tests ensure by declaring the page after it.
    COptionContext context() const
    {
        COptionContext context;
        context.system = system.get();
        context.searchSites = sites.get();
        context.searchQueries = queries.get();
        return context;
    }
};

// Searches the whole widget tree under the page. The result is null unless both the type and the
// object name match, so the names used in the tests must stay equal to those the pages set.
template <typename T>
T *Child(QWidget *page, const QString &name)
{
    return page->findChild<T *>(name);
}

// Row of the first selected entry, or -1 when nothing is selected.
int Selected(QTreeView *view)
{
    const QModelIndexList rows = view->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

// Display texts of one column from top to bottom, which lets a test compare row order and contents
// in one step.
QStringList Column(QTreeView *view, int column)
{
    QStringList texts;
    for (int row = 0; row < view->model()->rowCount(); ++row)
        texts.append(view->model()->index(row, column).data().toString());
    return texts;
}

// The page as the dialog makes it: prepared, then shown.
template <typename Page>
std::unique_ptr<Page> Open(const Fixture &fixture, const QString &title)
{
    // A failed prepare gives null instead of a test failure, because QVERIFY returns without a
    // value and cannot be used in a function that returns one. Callers therefore check the page
    // before using it.
    auto page = std::make_unique<Page>(title, fixture.context());
    if (!page->prepare())
        return nullptr;
    page->resize(640, 480);
    page->show();
    return page;
}

} // namespace

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot ending in _data supplies the rows for the slot of the same name without that ending.
class tst_OptionPageSearch final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test function and again before each data row, so the setting
    // is renewed every time.
    void init() { FailOnWarnings(); }
    void siteRowsAsStored();
    void selectionDecidesFieldsAndButtons_data();
    void selectionDecidesFieldsAndButtons();
    void editedInPlaceAndMoved();
    void addedSiteAppliedAndSearched();
    void urlFieldLength_data();
    void urlFieldLength();
    void limitOf300Sites();
    void siteEditsWithoutApplyWriteNothing();
    void queryRowsAsStored();
    void queryEntryAppliedGivesTheWords_data();
    void queryEntryAppliedGivesTheWords();
    void queryEditsWithoutApplyWriteNothing();
};

// Compares the opened page with kSites: the leading number of an entry becomes an encoding name,
// the trailing letter a Ctrl shortcut. The separator row keeps its name but has empty texts in the
// other columns.
void tst_OptionPageSearch::siteRowsAsStored()
{
    Fixture fixture;
    auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
    QVERIFY(page);
    QVERIFY(!page->isChanged());
    auto *view = Child<QTreeView>(page.get(), u"SiteList"_s);
    QVERIFY(view);
    QAbstractItemModel *model = view->model();
    QStringList headers;
    for (int i = 0; i < model->columnCount(); ++i)
        headers.append(model->headerData(i, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList{u"名前"_s, u"URL"_s, u"エンコード"_s, u"キー"_s}));
    QCOMPARE(Column(view, 0), (QStringList{u"Alpha"_s, u"(セパレーター)"_s, u"Beta"_s}));
    QCOMPARE(Column(view, 1), (QStringList{u"http://alpha.test/s?q=<ALL>"_s, QString(), u"http://beta.test/find?w=<1>+<2>"_s}));
    QCOMPARE(Column(view, 2), (QStringList{u"なし"_s, QString(), u"Unicode (UTF-8)"_s}));
    QCOMPARE(Column(view, 3), (QStringList{u"Ctrl+A"_s, QString(), u"Ctrl+B"_s}));
    // State=0 in the file makes row 0 the current site. The mark is read through a model role of
    // its own, apart from the selection in the view.
    QVERIFY(model->index(0, 0).data(CSearchSiteTableModel::CurrentRole).toBool());
    QVERIFY(!model->index(2, 0).data(CSearchSiteTableModel::CurrentRole).toBool());
    QVERIFY(!model->index(0, 0).data(Qt::DecorationRole).isNull());
    QCOMPARE(view->selectionBehavior(), QAbstractItemView::SelectRows);

    // The first row is selected and shown in the fields.
    QCOMPARE(Selected(view), 0);
    QCOMPARE(Child<QLineEdit>(page.get(), u"SiteName"_s)->text(), u"Alpha"_s);
    QCOMPARE(Child<QLineEdit>(page.get(), u"SiteUrl"_s)->text(), u"http://alpha.test/s?q=<ALL>"_s);
    QCOMPARE(Child<QComboBox>(page.get(), u"SiteEncoding"_s)->currentText(), u"なし"_s);
    auto *key = Child<QComboBox>(page.get(), u"SiteKey"_s);
    QCOMPARE(key->currentText(), u"Ctrl+A"_s);
    // One entry for no key plus 26 letters. The index of a letter is thus its place in the
    // alphabet, which later tests use: 4 is Ctrl+D and 7 is Ctrl+G.
    QCOMPARE(key->count(), 27);
    QCOMPARE(key->itemText(0), u"なし"_s);
    QCOMPARE(key->itemText(26), u"Ctrl+Z"_s);
    QCOMPARE(Child<QComboBox>(page.get(), u"SiteEncoding"_s)->count(), 4);

    // Labels carry their accelerators and reach their fields.
    QStringList labels;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        // An accelerator in a label only moves the focus when the label has a buddy, so a label
        // without one would have a dead shortcut.
        QVERIFY(label->buddy());
        labels.append(label->text());
    }
    // Both lists are sorted because the order in which findChildren returns the labels is not what
    // is being tested.
    labels.sort();
    QStringList expected{u"名前(&N):"_s, u"URL(&R):"_s, u"エンコード(&C):"_s, u"ショートカットキー(&K):"_s};
    expected.sort();
    QCOMPARE(labels, expected);
    for (const QString &text : {u"上へ(&U)"_s, u"下へ(&D)"_s, u"新規追加(&W)"_s, u"セパレーター(&S)"_s, u"削除(&E)"_s})
        QVERIFY2(WidgetWithText<QPushButton>(page.get(), text), qPrintable(text));
    // Filling the fields from the first row must not count as an edit.
    QVERIFY(!page->isChanged());
}

// Rows refer to kSites, where 1 is the separator. Up is off only at the top, down only at the
// bottom, and remove works for any selected row. The value -1 stands for a cleared selection.
void tst_OptionPageSearch::selectionDecidesFieldsAndButtons_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("fields");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("remove");
    QTest::newRow("first site") << 0 << true << u"Alpha"_s << false << true << true;
    QTest::newRow("separator") << 1 << false << u"(セパレーター)"_s << true << true << true;
    QTest::newRow("last site") << 2 << true << u"Beta"_s << true << false << true;
    QTest::newRow("none") << -1 << false << QString() << false << false << false;
}

void tst_OptionPageSearch::selectionDecidesFieldsAndButtons()
{
    QFETCH(int, row);
    QFETCH(bool, fields);
    QFETCH(QString, name);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, remove);
    Fixture fixture;
    auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
    QVERIFY(page);
    auto *view = Child<QTreeView>(page.get(), u"SiteList"_s);
    if (row < 0)
        view->selectionModel()->clearSelection();
    else
        view->selectionModel()->select(view->model()->index(row, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    // For the separator the name is still shown, though its field is disabled. With no selection
    // the text is empty.
    QCOMPARE(Child<QLineEdit>(page.get(), u"SiteName"_s)->text(), name);
    for (const QString &field : {u"SiteName"_s, u"SiteUrl"_s, u"SiteEncoding"_s, u"SiteKey"_s})
        QCOMPARE(Child<QWidget>(page.get(), field)->isEnabled(), fields);
    if (!fields) {
        QVERIFY(Child<QLineEdit>(page.get(), u"SiteUrl"_s)->text().isEmpty());
        // Index -1 means that no item is chosen at all. Index 0 would show the entry for no key,
        // as it does for a real site without a shortcut.
        QCOMPARE(Child<QComboBox>(page.get(), u"SiteKey"_s)->currentIndex(), -1);
    }
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"上へ(&U)"_s)->isEnabled(), up);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"下へ(&D)"_s)->isEnabled(), down);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->isEnabled(), remove);
    // Looking at rows changes nothing.
    QVERIFY(!page->isChanged());
}

// Follows one site through rename, new key, two moves and the removal of another row, then checks
// that the current mark went with it. The current index runs from 0 to 2 by the moves and to 1
// when the row above it is removed.
void tst_OptionPageSearch::editedInPlaceAndMoved()
{
    Fixture fixture;
    auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
    QVERIFY(page);
    auto *view = Child<QTreeView>(page.get(), u"SiteList"_s);
    // Created before the first edit, since a spy only records signals sent after it was connected.
    QSignalSpy changed(page.get(), &COptionPage::changed);

    // Typing renames the current site's row at once; it stays current.
    auto *name = Child<QLineEdit>(page.get(), u"SiteName"_s);
    name->setFocus();
    // With the old name selected the first key replaces it. Without this the typed text would be
    // joined to "Alpha".
    name->selectAll();
    QTest::keyClicks(name, u"Gamma"_s);
    QCOMPARE(view->model()->index(0, 0).data().toString(), u"Gamma"_s);
    // Five keystrokes give one signal: the page reports going from unchanged to changed, not each
    // edit.
    QCOMPARE(changed.count(), 1);
    QVERIFY(page->isChanged());
    Child<QComboBox>(page.get(), u"SiteKey"_s)->setCurrentIndex(7); // Ctrl+G
    QCOMPARE(view->model()->index(0, 3).data().toString(), u"Ctrl+G"_s);

    // Down twice: the row goes last, stays selected and keeps its mark.
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"下へ(&D)"_s), Qt::LeftButton);
    // The first click swaps the row with the separator, the second with Beta. This works without
    // selecting again only because the selection moves along with the row.
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"下へ(&D)"_s), Qt::LeftButton);
    QCOMPARE(Column(view, 0), (QStringList{u"(セパレーター)"_s, u"Beta"_s, u"Gamma"_s}));
    QCOMPARE(Selected(view), 2);
    QCOMPARE(name->text(), u"Gamma"_s);
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"下へ(&D)"_s)->isEnabled());
    QVERIFY(view->model()->index(2, 0).data(CSearchSiteTableModel::CurrentRole).toBool());

    // Removing the separator asks nothing and selects the row that took its place.
    view->selectionModel()->select(view->model()->index(0, 0),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s), Qt::LeftButton);
    QCOMPARE(Column(view, 0), (QStringList{u"Beta"_s, u"Gamma"_s}));
    // Row 0 was removed, so Beta moves up into its place and is selected. The fields must follow,
    // which the name checked next shows.
    QCOMPARE(Selected(view), 0);
    QCOMPARE(name->text(), u"Beta"_s);

    QVERIFY(page->apply());
    QVERIFY(!page->isChanged());
    QCOMPARE(fixture.sites->Count(), 2);
    QCOMPARE(fixture.sites->Current(), 1);
    QCOMPARE(fixture.sites->CurrentSite()->name, u"Gamma"_s);
    // Lookup by letter has to reflect the edit as well: G now finds the site and the old letter A
    // finds nothing.
    QCOMPARE(fixture.sites->SiteOfLetter(u'G')->name, u"Gamma"_s);
    QVERIFY(!fixture.sites->HasLetter(u'A'));
    // Forces the second object below to read the file itself and not cached contents, which proves
    // that apply really wrote it.
    PrivateProfile::clearCache();
    CComSearchSite again(fixture.file());
    again.Load();
    // The stored line holds the encoding number, name, address and bare letter, parted by tabs.
    // The "Ctrl+" seen in the list is for display only.
    QCOMPARE(again.Line(1), u"0\tGamma\thttp://alpha.test/s?q=<ALL>\tG"_s);
    QCOMPARE(again.Current(), 1);
}

void tst_OptionPageSearch::addedSiteAppliedAndSearched()
{
    Fixture fixture;
    // The bar is created before the page is applied, so the test shows that an existing bar takes
    // over the new site without being rebuilt.
    CSearchBar bar;
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
    QVERIFY(page);
    auto *view = Child<QTreeView>(page.get(), u"SiteList"_s);

    // A new site after the first row, filled in through its fields.
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s), Qt::LeftButton);
    // A new row goes in directly below the selected one, here below row 0, and takes over the
    // selection.
    QCOMPARE(Selected(view), 1);
    QCOMPARE(Column(view, 0), (QStringList{u"Alpha"_s, u"NewSite"_s, u"(セパレーター)"_s, u"Beta"_s}));
    auto *name = Child<QLineEdit>(page.get(), u"SiteName"_s);
    auto *url = Child<QLineEdit>(page.get(), u"SiteUrl"_s);
    QCOMPARE(name->text(), u"NewSite"_s);
    QCOMPARE(url->text(), u"SiteURL"_s);
    QCOMPARE(Child<QComboBox>(page.get(), u"SiteEncoding"_s)->currentText(), u"なし"_s);
    QCOMPARE(Child<QComboBox>(page.get(), u"SiteKey"_s)->currentText(), u"なし"_s);
    QVERIFY(page->isChanged());
    name->setText(u"辞書"_s);
    url->setText(u"http://127.0.0.1/dict?word=<ALL>&x=1"_s);
    Child<QComboBox>(page.get(), u"SiteEncoding"_s)->setCurrentIndex(2); // EUC-JP
    Child<QComboBox>(page.get(), u"SiteKey"_s)->setCurrentIndex(4); // Ctrl+D
    QCOMPARE(view->model()->index(1, 2).data().toString(), u"日本語 (EUC)"_s);

    // Before applying the bar knows nothing of it.
    QVERIFY(!bar.Search(u"日本"_s, BarOpenEnter, u'D'));
    QVERIFY(opened.isEmpty());

    QVERIFY(page->apply());
    // The bar's menu follows at once.
    QStringList menu;
    for (QAction *action : bar.siteMenu()->actions()) {
        if (!action->isSeparator())
            menu.append(action->text());
    }
    // Separators were skipped above, and only the first three entries are compared, so that other
    // entries after the sites do not matter. The tab in the text parts the name from the shortcut.
    QVERIFY2(menu.mid(0, 3) == (QStringList{u"Alpha\tCtrl+A"_s, u"辞書\tCtrl+D"_s, u"Beta\tCtrl+B"_s}), qPrintable(menu.join(u'|')));
    QVERIFY(bar.Search(u"日本"_s, BarOpenEnter, u'D'));
    QCOMPARE(opened.count(), 1);
    // The words are encoded as EUC-JP, the encoding chosen above: 日 becomes C6 FC and 本 becomes CB
    // DC. They replace <ALL>, and the rest of the address stays as it was.
    QCOMPARE(opened.at(0).at(0).toString(), u"http://127.0.0.1/dict?word=%C6%FC%CB%DC&x=1"_s);

    // The sites read from the file again search the same way.
    PrivateProfile::clearCache();
    CComSearchSite again(fixture.file());
    again.Load();
    QCOMPARE(again.Line(1), u"2\t辞書\thttp://127.0.0.1/dict?word=<ALL>&x=1\tD"_s);
    // The new row went in below the current site, so the current index stays 0.
    QCOMPARE(again.Current(), 0);
}

// The two numbers are equal up to the limit of 2048 characters. One character more is typed as
// 2049 and kept as 2048.
void tst_OptionPageSearch::urlFieldLength_data()
{
    QTest::addColumn<int>("typed");
    QTest::addColumn<int>("stored");
    QTest::newRow("2047 characters") << 2047 << 2047;
    QTest::newRow("2048 characters") << 2048 << 2048;
    QTest::newRow("2049 characters are cut") << 2049 << 2048;
}

void tst_OptionPageSearch::urlFieldLength()
{
    QFETCH(int, typed);
    QFETCH(int, stored);
    Fixture fixture;
    CSearchBar bar;
    QSignalSpy opened(&bar, &CSearchBar::openRequested);
    auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
    QVERIFY(page);
    const QString start = u"http://127.0.0.1/long?q=<ALL>&pad="_s;
    // Pads the address to exactly the typed length. The start has 34 characters, so 2049 typed
    // characters need 2015 times 'p'.
    const QString text = start + QString(typed - start.size(), u'p');
    auto *url = Child<QLineEdit>(page.get(), u"SiteUrl"_s);
    // The stored address must be selected so that the insertion replaces it. Otherwise the two
    // would be joined and the lengths would no longer fit.
    url->selectAll();
    url->insert(text); // as a paste does
    QCOMPARE(url->text().size(), stored);
    QVERIFY(page->apply());

    PrivateProfile::clearCache();
    // The same object is loaded again, so the bar searches below with what was read back from the
    // file.
    fixture.sites->Load();
    QCOMPARE(fixture.sites->CurrentSite()->urlTemplate, text.left(stored));
    // The letter stands after the address in the stored line, so finding the site by A shows that
    // the long address did not cost the line its end.
    QCOMPARE(fixture.sites->SiteOfLetter(u'A')->name, u"Alpha"_s);
    QVERIFY(bar.Search(u"a b"_s, BarOpenEnter));
    QCOMPARE(opened.count(), 1);
    // The space becomes %20. Since "a%20b" is as long as "<ALL>", the opened address has the same
    // length as the stored one, and no padding is lost on the way.
    QCOMPARE(opened.at(0).at(0).toString(), u"http://127.0.0.1/long?q=a%20b&pad="_s + QString(stored - start.size(), u'p'));
}

void tst_OptionPageSearch::limitOf300Sites()
{
    // Starts one below the limit, so the first added row must still be accepted and the next
    // refused.
    Fixture fixture(ManySites(299));
    auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
    QVERIFY(page);
    auto *view = Child<QTreeView>(page.get(), u"SiteList"_s);
    QCOMPARE(view->model()->rowCount(), 299);
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"セパレーター(&S)"_s), Qt::LeftButton);
    QCOMPARE(view->model()->rowCount(), 300);
    QVERIFY(!page->findChild<QMessageBox *>(u"SiteLimitMessage"_s));

    // Both ways of adding a row must be refused at 300, so a separator counts towards the limit
    // just as a site does.
    for (const QString &button : {u"新規追加(&W)"_s, u"セパレーター(&S)"_s}) {
        QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), button), Qt::LeftButton);
        QMessageBox *box = page->findChild<QMessageBox *>(u"SiteLimitMessage"_s);
        QVERIFY(box);
        // The click returns while the box is open, so the test can go on to inspect it. Its
        // appearance is waited for instead of being expected at once.
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->windowTitle(), u"サイト登録エラー"_s);
        QCOMPARE(box->icon(), QMessageBox::Critical);
        QVERIFY(box->text().contains(u"300"_s));
        QCOMPARE(view->model()->rowCount(), 300);
        QCOMPARE(Selected(view), 1); // the separator stays selected
        box->accept();
        // Waits until the box is gone from the page. If it lingered, the next pass would find this
        // old box and prove nothing about its own button.
        QTRY_VERIFY(!page->findChild<QMessageBox *>(u"SiteLimitMessage"_s));
    }
    QVERIFY(page->apply());
    PrivateProfile::clearCache();
    CComSearchSite again(fixture.file());
    again.Load();
    QCOMPARE(again.Count(), 300);
    QVERIFY(again.Site(1)->IsSeparator());
    // The separator went in at index 1 and pushed the later sites down by one, so the last site,
    // "Site 298", moved from index 298 to 299.
    QCOMPARE(again.Site(299)->name, u"Site 298"_s);
}

void tst_OptionPageSearch::siteEditsWithoutApplyWriteNothing()
{
    Fixture fixture;
    const QByteArray before = fixture.bytes();
    CSearchBar bar;
    const int menuItems = int(bar.siteMenu()->actions().size());
    {
        auto page = Open<COptionPageSearchSiteEdit>(fixture, u"検索サイト編集"_s);
        QVERIFY(page);
        Child<QLineEdit>(page.get(), u"SiteName"_s)->setText(u"Renamed"_s);
        QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s), Qt::LeftButton);
        QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"上へ(&U)"_s), Qt::LeftButton);
        // The added row was moved to the top and is removed there. That leaves three rows again,
        // but the first site is still renamed, so the page must still count as changed.
        QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s), Qt::LeftButton);
        QVERIFY(page->isChanged());
    }
    QCOMPARE(fixture.bytes(), before);
    QCOMPARE(fixture.sites->CurrentSite()->name, u"Alpha"_s);
    QCOMPARE(fixture.sites->Count(), 3);
    QCOMPARE(int(bar.siteMenu()->actions().size()), menuItems);
    // The bar still shows the stored name and key, so the edits stayed in the page's own copy.
    QCOMPARE(bar.siteMenu()->actions().first()->text(), u"Alpha\tCtrl+A"_s);
}

// Shows the single stored entry first, then removes it to reach the empty list. Its last field, 0,
// appears as the encoding なし.
void tst_OptionPageSearch::queryRowsAsStored()
{
    Fixture fixture;
    auto page = Open<COptionPageSearchQuery>(fixture, u"検索クエリー連携"_s);
    QVERIFY(page);
    auto *view = Child<QTreeView>(page.get(), u"QueryList"_s);
    QAbstractItemModel *model = view->model();
    QStringList headers;
    for (int i = 0; i < model->columnCount(); ++i)
        headers.append(model->headerData(i, Qt::Horizontal).toString());
    QCOMPARE(headers, (QStringList{u"URL"_s, u"クエリー名"_s, u"エンコード"_s}));
    QCOMPARE(Column(view, 0), QStringList{u"http://alpha.test/s?"_s});
    QCOMPARE(Column(view, 2), QStringList{u"なし"_s});
    QCOMPARE(Selected(view), 0);
    QVERIFY(Child<QCheckBox>(page.get(), u"QueryEnable"_s)->isChecked());
    QCOMPARE(Child<QCheckBox>(page.get(), u"QueryEnable"_s)->text(), u"検索クエリー連携を有効にする(&E)"_s);
    QCOMPARE(Child<QLineEdit>(page.get(), u"QueryName"_s)->text(), u"q="_s);
    QCOMPARE(Child<QLineEdit>(page.get(), u"QueryUrl"_s)->maxLength(), 2048);
    QCOMPARE(Child<QLineEdit>(page.get(), u"QueryName"_s)->maxLength(), 260);
    // With one row there is nothing to change places with, so neither move button is enabled,
    // while remove is.
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"上へ(&U)"_s)->isEnabled());
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"下へ(&D)"_s)->isEnabled());
    QVERIFY(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->isEnabled());
    QVERIFY(!page->isChanged());

    // Removed: nothing selected, the fields empty and disabled.
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s), Qt::LeftButton);
    QCOMPARE(model->rowCount(), 0);
    QVERIFY(!Child<QLineEdit>(page.get(), u"QueryUrl"_s)->isEnabled());
    QVERIFY(Child<QLineEdit>(page.get(), u"QueryUrl"_s)->text().isEmpty());
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"削除(&E)"_s)->isEnabled());
    QVERIFY(page->isChanged());
}

// Both rows apply the same entry and differ only in the check box, so any difference in the search
// field comes from that switch.
void tst_OptionPageSearch::queryEntryAppliedGivesTheWords_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("field"); // the search field after the visit
    QTest::newRow("linkage on") << true << u"日本 語"_s;
    QTest::newRow("linkage switched off") << false << QString();
}

void tst_OptionPageSearch::queryEntryAppliedGivesTheWords()
{
    QFETCH(bool, enabled);
    QFETCH(QString, field);
    Fixture fixture;
    CSearchBar bar;
    auto page = Open<COptionPageSearchQuery>(fixture, u"検索クエリー連携"_s);
    QVERIFY(page);
    auto *view = Child<QTreeView>(page.get(), u"QueryList"_s);

    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s), Qt::LeftButton);
    // As on the site page, the new entry goes below the selected one and is selected, so the
    // fields now edit row 1.
    QCOMPARE(Selected(view), 1);
    auto *url = Child<QLineEdit>(page.get(), u"QueryUrl"_s);
    QCOMPARE(url->text(), u"http://"_s);
    QCOMPARE(Child<QComboBox>(page.get(), u"QueryEncoding"_s)->currentIndex(), 0);
    url->setText(u"http://127.0.0.1/find?"_s);
    Child<QLineEdit>(page.get(), u"QueryName"_s)->setText(u"kw="_s);
    Child<QComboBox>(page.get(), u"QueryEncoding"_s)->setCurrentIndex(2); // EUC-JP
    // Moved first, so it is asked first.
    QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"上へ(&U)"_s), Qt::LeftButton);
    QCOMPARE(Column(view, 0), (QStringList{u"http://127.0.0.1/find?"_s, u"http://alpha.test/s?"_s}));
    QCOMPARE(Column(view, 1), (QStringList{u"kw="_s, u"q="_s}));
    QCOMPARE(Selected(view), 0);
    if (!enabled)
        Child<QCheckBox>(page.get(), u"QueryEnable"_s)->setChecked(false);
    QVERIFY(page->apply());

    // The words are taken from kw although another parameter comes first. Decoded as EUC-JP, C6 FC
    // CB DC is 日本 and B8 EC is 語, and the plus sign becomes a space.
    bar.ApplyQueryLinkage(u"http://127.0.0.1/find?x=1&kw=%C6%FC%CB%DC+%B8%EC"_s);
    QCOMPARE(bar.WholeText(), field);

    PrivateProfile::clearCache();
    CComSearchQuery again(fixture.file());
    again.Load();
    QCOMPARE(again.IsEnabled(), enabled);
    // Both entries are saved even when the linkage is switched off, so turning it off loses none
    // of them.
    QCOMPARE(again.Entries().size(), 2);
    QCOMPARE(again.Entries().at(0), (SearchQueryEntry{u"http://127.0.0.1/find?"_s, u"kw="_s, 2}));
}

void tst_OptionPageSearch::queryEditsWithoutApplyWriteNothing()
{
    Fixture fixture;
    const QByteArray before = fixture.bytes();
    CSearchBar bar;
    {
        auto page = Open<COptionPageSearchQuery>(fixture, u"検索クエリー連携"_s);
        QVERIFY(page);
        Child<QCheckBox>(page.get(), u"QueryEnable"_s)->setChecked(false);
        Child<QLineEdit>(page.get(), u"QueryName"_s)->setText(u"kw="_s);
        QTest::mouseClick(WidgetWithText<QPushButton>(page.get(), u"新規追加(&W)"_s), Qt::LeftButton);
        QVERIFY(page->isChanged());
    }
    QCOMPARE(fixture.bytes(), before);
    // The switch and the list in memory are checked as well as the file, since the bar works with
    // these objects.
    QVERIFY(fixture.queries->IsEnabled());
    QCOMPARE(fixture.queries->Entries().size(), 1);
    // The bar must still use the stored entry. It looks for q=, not the kw= typed into the page,
    // and the bytes 93 FA 96 7B are 日本 in Shift_JIS.
    bar.ApplyQueryLinkage(u"http://alpha.test/s?q=%93%FA%96%7B"_s);
    QCOMPARE(bar.WholeText(), u"日本"_s);
}

// Supplies main with a QApplication, which the widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_OptionPageSearch)
#include "tst_optionpagesearch.moc"
