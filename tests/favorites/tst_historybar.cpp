// The history bar: the refresh once a day, the tree's keys and on-demand
// folders, the search through the form (two words, one hit per address,
// every place off, the stop button), the option boxes and the layout, and
// the items' context menus.

#include "optionbits.h"
#include "failonwarnings.h"
#include "comsystem.h"
#include "historybar.h"
#include "historydatabase.h"
#include "historyformview.h"
#include "historysearch.h"
#include "historystore.h"
#include "historytreemodel.h"
#include "historytreeview.h"
#include "testprofile.h"

#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QTest>
#include <QTimeZone>
#include <QToolBar>
#include <QToolTip>
#include <QHelpEvent>
#include <QThread>
#include <QTreeView>

#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

// Each test starts from the same small history of five visits on two days, which init() writes
// into a fresh profile, and drives a real, shown history bar by clicks, keys and direct calls.
// Time comes from a clock that the tests set by hand, so "today" and the weekday groups are fixed
// whenever the tests run. Results are read back through the view's models, through signal spies
// and, for deletions, from the database file itself.
class tst_HistoryBar final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void historyButtonRebuildsOncePerDay();
    void foldersReadOnExpandAndAnewAfterCollapse();
    void keys();
    void searchTwoWordsOneHitPerAddress();
    void allPlacesOffStartsNoSearch();
    void optionBoxesShowAndWriteTheInvertedBits();
    void searchButtonFollowsTheText();
    void historyButtonEndsTheSearchMode();
    void searchLayout();
    void closedPageTipHasLineBreaks();
    void pageMenuOpensAndCopies();
    void closedPageMenuReopens();
    void deleteFromHistory_data();
    void deleteFromHistory();

private:
    // Moves the test clock. The store reads the same value through the function given to it in
    // init(), and the lock lets that happen on a thread other than the test's.
    void SetNow(const QDateTime &t)
    {
        std::lock_guard lock(m_mutex);
        m_now = t;
    }
    // The clock is set first because RecordVisit() takes no time of its own. It stays at the
    // visit's time afterwards, so a test that needs another "now" must call SetNow() again.
    void Visit(const QDateTime &at, const QString &address, const QString &title)
    {
        SetNow(at);
        m_store->RecordVisit(address, title);
    }
    // Compares the whole shown text and gives an invalid index when no row matches. An invalid
    // parent means the top level. Only rows already in the view's model are found, so a folder
    // must be expanded before its children can be looked up.
    QModelIndex Row(const QModelIndex &parent, const QString &text) const;
    // The item at the end of a path of texts, each folder on it opened.
    QModelIndex Item(const QStringList &path);
    // Finds an action by its exact text, mnemonic included, as in "開く(&O)". A null menu or an
    // unknown text gives nullptr, which lets tests also check that an action is absent.
    static QAction *MenuAction(QMenu *menu, const QString &text);
    QStringList ResultTitles() const;
    CHistoryFormView *view() const { return m_bar->view(); }
    CHistoryTreeView *tree() const { return m_bar->view()->tree(); }

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<HistoryStore> m_store;
    // Holds plain pointers to the store and the settings, so it has to be destroyed before both of
    // them.
    std::unique_ptr<CHistoryBar> m_bar;
    // Guards m_now. The store's clock function uses both members, and they are declared after the
    // store, so cleanup() resets the store while they still exist.
    std::mutex m_mutex;
    QDateTime m_now;
};

namespace {
// A fixed offset of 9 × 3600 = 32400 seconds, UTC+9, so the day borders do not depend on the
// machine's time zone or on daylight saving.
const QTimeZone Zone(9 * 3600);
QDateTime At(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Zone);
}
} // namespace

void tst_HistoryBar::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
    m_system->Load();
    // No lock is needed here: the store that reads the clock does not exist yet.
    m_now = At(2026, 12, 31, 10);
    m_store = std::make_unique<HistoryStore>(m_profile->profileFolder() + HistoryStore::FileName(), 90, [this] {
        std::lock_guard lock(m_mutex);
        return m_now;
    });
    m_store->Start();
    Visit(At(2026, 12, 31, 9), u"http://a.example/1"_s, u"Apple pie"_s);
    Visit(At(2026, 12, 31, 9, 1), u"http://a.example/2"_s, u"Banana split"_s);
    Visit(At(2026, 12, 30, 9), u"http://a.example/1"_s, u"Apple pie"_s); // the same page another day
    Visit(At(2026, 12, 30, 9, 5), u"http://A.EXAMPLE/1"_s, u"Apple upper"_s);
    Visit(At(2026, 12, 30, 9, 6), u"http://b.example/"_s, u"Cherry"_s);
    // The last visit left the clock at December 30, 9:06. It must be back on December 31 before
    // the bar is made, or the first tree would take Wednesday for today.
    SetNow(At(2026, 12, 31, 10));
    // The visits have to be written before the bar builds its first tree from the store.
    QVERIFY(m_store->Flush());
    m_bar = std::make_unique<CHistoryBar>(m_store.get(), m_system.get());
    m_bar->resize(300, 500);
    m_bar->show();
    // The tests send keys and clicks and ask isVisible(), so the window must really be on the
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(m_bar.get()));
}

void tst_HistoryBar::cleanup()
{
    // The reverse of the order in init(): the bar uses the store and the settings, and the store's
    // file lies in the profile's folder.
    m_bar.reset();
    m_store.reset();
    m_system.reset();
    m_profile.reset();
}

QModelIndex tst_HistoryBar::Row(const QModelIndex &parent, const QString &text) const
{
    QAbstractItemModel *model = tree()->model();
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex i = model->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
    }
    return {};
}

QStringList tst_HistoryBar::ResultTitles() const
{
    QStringList titles;
    QAbstractItemModel *model = view()->results()->model();
    for (int r = 0; r < model->rowCount(); ++r)
        titles << model->index(r, 0).data().toString();
    return titles;
}

void tst_HistoryBar::historyButtonRebuildsOncePerDay()
{
    // The first display built the tree.
    QCOMPARE(view()->treeModel()->BuiltOn(), u"20261231"_s);
    QVERIFY(Row({}, u"今日"_s).isValid());
    QVERIFY(!Row({}, u"月曜日"_s).isValid());
    // Recorded after the tree was built, so its weekday group can only appear through a rebuild.
    // That makes the group a marker for whether one took place.
    Visit(At(2026, 12, 28, 9), u"http://m.example/"_s, u"Monday"_s);
    SetNow(At(2026, 12, 31, 20));
    QAction *historyButton = m_bar->toolBar()->actions().at(0);
    QCOMPARE(historyButton->data().toInt(), CHistoryBar::ShowHistoryCommand);
    QCOMPARE(historyButton->text(), u"履歴"_s);
    historyButton->trigger();
    QVERIFY(!Row({}, u"月曜日"_s).isValid()); // the same day: not rebuilt
    // One minute past midnight is enough: the date decides, not the hours passed. The click at
    // 20:00 on the 31st did nothing, while this one at 0:01 on January 1 rebuilds.
    SetNow(At(2027, 1, 1, 0, 1));
    historyButton->trigger();
    QVERIFY(Row({}, u"月曜日"_s).isValid());
    QVERIFY(Row({}, u"木曜日"_s).isValid()); // Dec 31 is yesterday now
    // F5 in the tree is the same refresh.
    Visit(At(2026, 12, 29, 9), u"http://t.example/"_s, u"Tuesday"_s);
    // The clock moves on another day, so a refresh is due again when F5 is pressed.
    SetNow(At(2027, 1, 2, 8));
    tree()->setFocus();
    QTest::keyClick(tree(), Qt::Key_F5);
    QVERIFY(Row({}, u"火曜日"_s).isValid());
}

void tst_HistoryBar::foldersReadOnExpandAndAnewAfterCollapse()
{
    const QModelIndex today = Row({}, u"今日"_s);
    QVERIFY(today.isValid());
    tree()->expand(today);
    const QModelIndex site = Row(today, u"a.example"_s);
    QVERIFY(site.isValid());
    tree()->expand(site);
    // The folder's image follows its state: open after expand, closed again after collapse.
    QCOMPARE(site.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::OpenSiteImage);
    QCOMPARE(tree()->model()->rowCount(site), 2);
    Visit(At(2026, 12, 31, 9, 30), u"http://a.example/3"_s, u"Coconut"_s);
    // The expand below reads from the store, so the new visit must be written by then.
    QVERIFY(m_store->Flush());
    tree()->collapse(site);
    QCOMPARE(site.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::SiteImage);
    // Collapsing drops the children from the model. This is what makes the next expand read them
    // anew and find three pages instead of the old two.
    QCOMPARE(tree()->model()->rowCount(site), 0);
    tree()->expand(site);
    QCOMPARE(tree()->model()->rowCount(site), 3);
    // One branch open at a time: opening another group closes this one.
    const QModelIndex wednesday = Row({}, u"水曜日"_s);
    tree()->expand(wednesday);
    QVERIFY(!tree()->isExpanded(today));
    // A click on a page opens it.
    const QModelIndex wedSite = Row(wednesday, u"b.example"_s);
    tree()->expand(wedSite);
    // The spy sits on the form view, not on the tree, so this also checks that the form passes the
    // tree's activation on.
    QSignalSpy opened(view(), &CHistoryFormView::pageActivated);
    tree()->Activate(tree()->model()->index(0, 0, wedSite));
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://b.example/"_s);
}

void tst_HistoryBar::keys()
{
    tree()->setFocus();
    const QModelIndex today = Row({}, u"今日"_s);
    tree()->setCurrentIndex(today);
    QTest::keyClick(tree(), Qt::Key_Right);
    QVERIFY(tree()->isExpanded(today));
    const QModelIndex site = Row(today, u"a.example"_s);
    tree()->setCurrentIndex(site);
    QTest::keyClick(tree(), Qt::Key_Right);
    QVERIFY(tree()->isExpanded(site));
    const QModelIndex page = tree()->model()->index(0, 0, site);
    tree()->setCurrentIndex(page);
    QSignalSpy opened(view(), &CHistoryFormView::pageActivated);
    // A plain QTreeView would move to the parent folder here. The two checks below show that
    // neither the current item nor the open folder changes.
    QTest::keyClick(tree(), Qt::Key_Left); // swallowed on a page
    QCOMPARE(tree()->currentIndex(), page);
    QVERIFY(tree()->isExpanded(site));
    QTest::keyClick(tree(), Qt::Key_Return);
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://a.example/1"_s);
    tree()->setCurrentIndex(site);
    QTest::keyClick(tree(), Qt::Key_Left);
    QVERIFY(!tree()->isExpanded(site));
    // Other keys go to the main window's bindings.
    int handled = 0;
    // The handler's result tells the tree whether the key was used. It counts only Key_N, and
    // ++handled is never zero here, so it returns true for that key and false for others.
    tree()->SetKeyHandler([&handled](QKeyEvent *e) { return e->key() == Qt::Key_N && ++handled; });
    QTest::keyClick(tree(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(handled, 1);
}

void tst_HistoryBar::searchTwoWordsOneHitPerAddress()
{
    QAction *searchButton = m_bar->toolBar()->actions().at(1);
    QCOMPARE(searchButton->text(), u"検索"_s);
    searchButton->trigger();
    QCOMPARE(view()->mode(), CHistoryFormView::SearchMode);
    QVERIFY(view()->searchText()->isVisible());
    QVERIFY(!tree()->isVisible());
    // Made before the click so that the end of the search cannot be missed.
    QSignalSpy finished(view(), &CHistoryFormView::searchFinished);
    // U+3000 is the ideographic space. It separates words as a plain blank does, and blanks at
    // either end add no empty word. The words are alternatives: "Cherry" is found although it
    // lacks "Apple".
    view()->searchText()->setText(u"\u3000Apple\u3000Cherry "_s);
    QTest::mouseClick(view()->searchButton(), Qt::LeftButton);
    QVERIFY(!view()->searchText()->isEnabled());
    QVERIFY(view()->stopButton()->isEnabled());
    QVERIFY(finished.wait(5000));
    QVERIFY(view()->searchText()->isEnabled());
    QVERIFY(!view()->stopButton()->isEnabled());
    // "Apple pie" visited on two days and "Apple upper" at the same address in
    // other letters: one hit for the address; sorted by title.
    const QStringList titles = ResultTitles();
    QCOMPARE(titles.size(), 2);
    // Only the start is checked, since either "Apple pie" or "Apple upper" may stand for the
    // shared address.
    QVERIFY(titles.at(0).startsWith(u"Apple"_s));
    QCOMPARE(titles.at(1), u"Cherry"_s);
    // A click opens the result; its tip is title and address.
    const QModelIndex first = view()->results()->model()->index(1, 0);
    QCOMPARE(first.data(Qt::ToolTipRole).toString(), u"Cherry\nhttp://b.example/"_s);
    QSignalSpy opened(view(), &CHistoryFormView::pageActivated);
    QTest::mouseClick(view()->results()->viewport(), Qt::LeftButton, {}, view()->results()->visualRect(first).center());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://b.example/"_s);
    // Letter case counts.
    view()->searchText()->setText(u"apple"_s);
    view()->StartSearch();
    QVERIFY(finished.wait(5000));
    QCOMPARE(ResultTitles(), QStringList{});
}

void tst_HistoryBar::allPlacesOffStartsNoSearch()
{
    view()->ShowSearch();
    // The boxes start checked, so one click turns each of them off.
    for (QCheckBox *box : {view()->titlesBox(), view()->addressesBox(), view()->textsBox()})
        QTest::mouseClick(box, Qt::LeftButton);
    QCOMPARE(view()->SearchPlaces(), 0);
    QSignalSpy finished(view(), &CHistoryFormView::searchFinished);
    // With a text the search button is enabled, so it is the missing places that stop the search,
    // not an empty field.
    view()->searchText()->setText(u"Apple"_s);
    QTest::mouseClick(view()->searchButton(), Qt::LeftButton);
    QVERIFY(!view()->IsSearching());
    QVERIFY(view()->searchText()->isEnabled());
    QVERIFY(view()->searchButton()->isEnabled());
    QVERIFY(view()->titlesBox()->isEnabled());
    QVERIFY(!view()->stopButton()->isEnabled());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(view()->resultModel()->rowCount(), 0);
}

void tst_HistoryBar::optionBoxesShowAndWriteTheInvertedBits()
{
    QVERIFY(view()->titlesBox()->isChecked());
    QTest::mouseClick(view()->addressesBox(), Qt::LeftButton);
    // The stored bits say what is left out: a checked box means a clear bit. Unchecking the
    // addresses therefore sets NoAddresses.
    QVERIFY(m_system->IsHistoryBarState(HistoryBarState::NoAddresses));
    // Written at once: a new reading of the file has the bit.
    CComSystem reread(m_profile->settingsFile());
    reread.Load();
    QVERIFY(reread.IsHistoryBarState(HistoryBarState::NoAddresses));
    QVERIFY(!reread.IsHistoryBarState(HistoryBarState::NoTitles));
    // A new bar shows them inverted.
    CHistoryBar again(m_store.get(), &reread);
    QVERIFY(again.view()->titlesBox()->isChecked());
    QVERIFY(!again.view()->addressesBox()->isChecked());
    QVERIFY(again.view()->textsBox()->isChecked());
    QCOMPARE(again.view()->SearchPlaces(), HistorySearchPlaces::Titles | HistorySearchPlaces::Texts);
}

void tst_HistoryBar::searchButtonFollowsTheText()
{
    view()->ShowSearch();
    QVERIFY(!view()->searchButton()->isEnabled());
    view()->searchText()->setText(u"x"_s);
    QVERIFY(view()->searchButton()->isEnabled());
    view()->searchText()->clear();
    QVERIFY(!view()->searchButton()->isEnabled());
    // Blanks only: nothing starts.
    view()->searchText()->setText(u"\u3000 "_s);
    // Called directly, so the check for words inside StartSearch() is tested apart from the state
    // of the button.
    view()->StartSearch();
    QVERIFY(!view()->IsSearching());
    QVERIFY(view()->searchText()->isEnabled());
}

void tst_HistoryBar::historyButtonEndsTheSearchMode()
{
    view()->ShowSearch();
    view()->searchText()->setText(u"Banana"_s);
    QSignalSpy finished(view(), &CHistoryFormView::searchFinished);
    view()->StartSearch();
    QVERIFY(finished.wait(5000));
    QCOMPARE(view()->resultModel()->rowCount(), 1);
    // Going back to the history clears both the hits and the search text, so the next search
    // starts empty.
    view()->ShowHistory();
    QCOMPARE(view()->mode(), CHistoryFormView::HistoryMode);
    QCOMPARE(view()->resultModel()->rowCount(), 0);
    QVERIFY(view()->searchText()->text().isEmpty());
    QVERIFY(tree()->isVisible());
    // A search ended by the history button leaves no late hits behind.
    view()->ShowSearch();
    // These words match all five visits, so there are hits to wait in the queue.
    view()->searchText()->setText(u"Apple Banana Cherry"_s);
    view()->StartSearch();
    QVERIFY(view()->IsSearching());
    // The worker finds its hits while this thread takes no events: they wait
    // in the queue when the history button ends the search.
    QThread::msleep(300);
    view()->ShowHistory();
    // The end is reported even for a search that was broken off. wait() counts only signals that
    // come after it begins, and it runs the event loop, so the late hits get their chance to
    // arrive before the rows are counted.
    QVERIFY(finished.wait(5000));
    QCOMPARE(view()->resultModel()->rowCount(), 0);
}

void tst_HistoryBar::searchLayout()
{
    view()->ShowSearch();
    const int w = view()->width();
    const int h = view()->height();
    // A margin of 8 on both sides: a view 300 wide gives a field of 300 - 16 = 284.
    QCOMPARE(view()->searchText()->geometry(), QRect(8, 20, w - 16, 20));
    // The boxes at their places, at least as wide as laid out and never
    // narrower than their texts.
    const struct
    {
        QCheckBox *box;
        QRect rect;
    } boxes[] = {{view()->titlesBox(), QRect(8, 44, 58, 18)},
                 {view()->addressesBox(), QRect(8, 64, 60, 18)},
                 {view()->textsBox(), QRect(8, 84, 68, 18)}};
    // Position and height are exact, but the width is only a lower bound, because the space a text
    // needs depends on the font and style.
    for (const auto &b : boxes) {
        QCOMPARE(b.box->geometry().topLeft(), b.rect.topLeft());
        QCOMPARE(b.box->geometry().height(), b.rect.height());
        QVERIFY(b.box->geometry().width() >= b.rect.width());
        QVERIFY(b.box->geometry().width() >= b.box->sizeHint().width());
    }
    QCOMPARE(view()->searchButton()->geometry(), QRect(8, 108, 75, 23));
    // The stop button starts 8 past the search button: 8 + 75 + 8 = 91.
    QCOMPARE(view()->stopButton()->geometry(), QRect(91, 108, 75, 23));
    QCOMPARE(view()->stopButton()->text(), u"中止"_s);
    // The list starts 8 below the buttons, 108 + 23 + 8 = 139, and ends 8 above the bottom. With a
    // height of 400 it is 400 - 147 = 253 high and ends at 392.
    QCOMPARE(view()->results()->geometry(), QRect(8, 139, w - 16, h - 147));
    view()->ShowHistory();
    QCOMPARE(tree()->geometry(), QRect(0, 0, w, h));
}

void tst_HistoryBar::closedPageTipHasLineBreaks()
{
    HistoryTreeModel *model = view()->treeModel();
    model->InsertClosedPage(0, u"Closed"_s, u"http://closed.example/"_s);
    // The tree asks for the tip by row among the closed pages. Other rows get an empty text here.
    tree()->SetClosedPageTip([](int row) { return row == 0 ? u"Closed\thttp://closed.example/"_s : QString(); });
    QSignalSpy reopen(tree(), &CHistoryTreeView::closedPageActivated);
    // The model's own indexes are not used in the view directly. ViewIndex() turns them into
    // indexes of tree()->model(), which Row() and expand() work with.
    const QModelIndex node = tree()->ViewIndex(model->ClosedPagesIndex());
    QCOMPARE(tree()->currentIndex(), node); // selected from the start
    tree()->expand(node);
    const QModelIndex item = tree()->model()->index(0, 0, node);
    QVERIFY(item.isValid());
    tree()->Activate(item);
    QCOMPARE(reopen.count(), 1);
    // The signal carries the row of the closed page, not its address.
    QCOMPARE(reopen.at(0).at(0).toInt(), 0);
    // The tip: the main window's text with its tabs as line breaks.
    const QPoint at = tree()->visualRect(item).center();
    QHelpEvent help(QEvent::ToolTip, at, tree()->viewport()->mapToGlobal(at));
    QCoreApplication::sendEvent(tree()->viewport(), &help);
    // Polls for a while instead of comparing once, so the tip has time to show.
    QTRY_COMPARE(QToolTip::text(), u"Closed\nhttp://closed.example/"_s);
}

QModelIndex tst_HistoryBar::Item(const QStringList &path)
{
    QModelIndex at;
    for (const QString &text : path) {
        // A closed folder has no children in the model, so each folder is opened before the next
        // text is looked for. The last item itself stays as it was, which matters to tests that
        // ask for its menu.
        if (at.isValid())
            tree()->expand(at);
        at = Row(at, text);
        if (!at.isValid())
            return {};
    }
    return at;
}

QAction *tst_HistoryBar::MenuAction(QMenu *menu, const QString &text)
{
    const QList<QAction *> actions = menu ? menu->actions() : QList<QAction *>();
    for (QAction *action : actions) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

void tst_HistoryBar::pageMenuOpensAndCopies()
{
    const QModelIndex page = Item({u"今日"_s, u"a.example"_s, u"Banana split"_s});
    QVERIFY(page.isValid());
    // The unique_ptr deletes the menu when the test function returns, before cleanup() destroys
    // m_bar.
    std::unique_ptr<QMenu> menu(tree()->ContextMenuFor(page, m_bar.get()));
    QVERIFY(menu);
    // Opening is the default, as a click; the active window is the other way.
    QCOMPARE(menu->defaultAction(), MenuAction(menu.get(), u"開く(&O)"_s));
    QSignalSpy opened(view(), &CHistoryFormView::pageActivated);
    QSignalSpy openedHere(tree(), &CHistoryTreeView::pageActivatedHere);
    menu->defaultAction()->trigger();
    QCOMPARE(opened.count(), 1);
    QCOMPARE(opened.at(0).at(0).toString(), u"http://a.example/2"_s);
    QAction *here = MenuAction(menu.get(), u"現在のウィンドウで開く(&W)"_s);
    QVERIFY(here);
    here->trigger();
    QCOMPARE(openedHere.count(), 1);
    QCOMPARE(openedHere.at(0).at(0).toString(), u"http://a.example/2"_s);
    // Still one: opening in the active window must not send the ordinary signal as well.
    QCOMPARE(opened.count(), 1);
    QAction *copy = MenuAction(menu.get(), u"アドレスをコピー(&C)"_s);
    QVERIFY(copy);
    copy->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"http://a.example/2"_s);
    // A folder's menu opens it; nothing in it opens a page.
    const QModelIndex wednesday = Row({}, u"水曜日"_s);
    std::unique_ptr<QMenu> folderMenu(tree()->ContextMenuFor(wednesday, m_bar.get()));
    QVERIFY(folderMenu);
    QVERIFY(!MenuAction(folderMenu.get(), u"開く(&O)"_s));
    // The default of a closed folder is to expand it. An open one offers "折りたたむ(&X)" in its place,
    // as closedPageMenuReopens() checks.
    QCOMPARE(folderMenu->defaultAction(), MenuAction(folderMenu.get(), u"展開(&X)"_s));
    folderMenu->defaultAction()->trigger();
    QVERIFY(tree()->isExpanded(wednesday));
    QVERIFY(Row(wednesday, u"b.example"_s).isValid());
}

void tst_HistoryBar::closedPageMenuReopens()
{
    HistoryTreeModel *model = view()->treeModel();
    model->InsertClosedPage(0, u"Second"_s, u"http://closed.example/2"_s);
    // Inserted at row 0 too, so "Second" moves down to row 1. That is the number the reopen signal
    // must carry below.
    model->InsertClosedPage(0, u"First"_s, u"http://closed.example/1"_s);
    const QModelIndex node = tree()->ViewIndex(model->ClosedPagesIndex());
    tree()->expand(node);
    std::unique_ptr<QMenu> menu(tree()->ContextMenuFor(Row(node, u"Second"_s), m_bar.get()));
    QVERIFY(menu);
    // A closed page is reopened by its place, never deleted from the history.
    QVERIFY(!MenuAction(menu.get(), u"履歴から削除(&D)"_s));
    QSignalSpy reopen(tree(), &CHistoryTreeView::closedPageActivated);
    MenuAction(menu.get(), u"開く(&O)"_s)->trigger();
    QCOMPARE(reopen.count(), 1);
    QCOMPARE(reopen.at(0).at(0).toInt(), 1);
    MenuAction(menu.get(), u"アドレスをコピー(&C)"_s)->trigger();
    QCOMPARE(QGuiApplication::clipboard()->text(), u"http://closed.example/2"_s);
    std::unique_ptr<QMenu> nodeMenu(tree()->ContextMenuFor(node, m_bar.get()));
    QVERIFY(nodeMenu);
    QVERIFY(!MenuAction(nodeMenu.get(), u"履歴から削除(&D)"_s));
    MenuAction(nodeMenu.get(), u"折りたたむ(&X)"_s)->trigger();
    QVERIFY(!tree()->isExpanded(node));
}

void tst_HistoryBar::deleteFromHistory_data()
{
    // The visits: today a.example/1 and /2; Wednesday a.example/1,
    // A.EXAMPLE/1 (the same site) and b.example/.
    QTest::addColumn<QStringList>("path");
    // Out of five visits at the start.
    QTest::addColumn<int>("visitsLeft");
    // Out of four pages at the start. A.EXAMPLE/1 counts as a page apart from a.example/1,
    // although the tree puts both under one site and the search makes them one hit.
    QTest::addColumn<int>("pagesLeft");
    // Whether the item is still in the tree right after the deletion.
    QTest::addColumn<bool>("itemStays");

    // a.example/1 keeps today's visit, A.EXAMPLE/1 goes.
    QTest::newRow("a site of a day") << QStringList{u"水曜日"_s, u"a.example"_s} << 3 << 3 << false;
    // One visit goes, 5 - 1 = 4, and the page with it, as no other day holds a visit to it: 4 - 1
    // = 3.
    QTest::newRow("a page visited once") << QStringList{u"今日"_s, u"a.example"_s, u"Banana split"_s} << 4 << 3
                                         << false;
    // Only today's visit goes. Wednesday's visit keeps the page, so all four pages remain.
    QTest::newRow("a page visited on two days") << QStringList{u"今日"_s, u"a.example"_s, u"Apple pie"_s} << 4
                                                << 4 << false;
    // Wednesday's three visits go, 5 - 3 = 2. A.EXAMPLE/1 and b.example/ have no other visit, so
    // a.example/1 and /2 remain.
    QTest::newRow("a day") << QStringList{u"水曜日"_s} << 2 << 2 << false;
    // Two visits go, 5 - 2 = 3, and with them only the page a.example/2. The group for today stays
    // as an empty folder.
    QTest::newRow("today, still listed") << QStringList{u"今日"_s} << 3 << 3 << true;
}

void tst_HistoryBar::deleteFromHistory()
{
    QFETCH(QStringList, path);
    QFETCH(int, visitsLeft);
    QFETCH(int, pagesLeft);
    QFETCH(bool, itemStays);
    const QModelIndex item = Item(path);
    QVERIFY(item.isValid());
    // Kept persistent because the deletion removes rows while it is held. For a day the parent is
    // invalid, and Row() then searches the top level.
    const QPersistentModelIndex parent = item.parent();
    std::unique_ptr<QMenu> menu(tree()->ContextMenuFor(item, m_bar.get()));
    QAction *remove = MenuAction(menu.get(), u"履歴から削除(&D)"_s);
    QVERIFY(remove);
    remove->trigger();

    // The tree follows at once: the item goes, and a site left empty too.
    QCOMPARE(Row(parent, path.last()).isValid(), itemStays);
    // The database is opened a second time below, straight from the file, so the deletion must be
    // written first.
    QVERIFY(m_store->Flush());
    HistoryDatabase db;
    QVERIFY(db.OpenForReading(m_store->path()));
    QCOMPARE(db.VisitCount(), visitsLeft);
    QCOMPARE(db.PageCount(), pagesLeft);
    // Read anew, the tree shows what the store holds.
    const QModelIndex group = Row({}, path.first());
    // The day's group stays when only something inside it was deleted, and so does today's. Only
    // the deleted Wednesday is gone, and there is nothing further to read for it.
    QCOMPARE(group.isValid(), path.size() > 1 || itemStays);
    if (!group.isValid())
        return;
    // Closing and opening drops the children and reads them from the store, so the checks below do
    // not merely see the rows the tree took out itself.
    tree()->collapse(group);
    tree()->expand(group);
    if (path.size() == 1) {
        QCOMPARE(tree()->model()->rowCount(group), 0);
        return;
    }
    const QModelIndex site = Row(group, path.at(1));
    if (path.size() == 2) {
        QVERIFY(!site.isValid());
        return;
    }
    QVERIFY(site.isValid());
    tree()->expand(site);
    QVERIFY(!Row(site, path.at(2)).isValid());
    // Today's site had two pages, so exactly the other one is left.
    QCOMPARE(tree()->model()->rowCount(site), 1);
}

// The tests use widgets, for which this macro creates a QApplication. The moc file is included
// because the class with Q_OBJECT is declared in a source file, not in a header.
QTEST_MAIN(tst_HistoryBar)
#include "tst_historybar.moc"
