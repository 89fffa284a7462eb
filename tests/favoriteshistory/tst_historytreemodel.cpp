// The history tree: the closed-pages node first, the groups with visits,
// sites and pages read when expanded and again after a collapse, and the
// rebuild at most once a day.

#include "historystore.h"
#include "historytreemodel.h"
#include "testprofile.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <memory>
#include <mutex>

using namespace Qt::StringLiterals;

// Checks the history tree model against a real store in a temporary profile, with a clock that the
// tests set by hand. Visits go into the store under a chosen time, Refresh builds the top-level
// groups from the clock's day, and fetchMore then reads the rows below one node at a time. Since
// recording a visit moves the clock, a test sets it again before a Refresh that should see another
// day. The helpers look at rows already read and fetch nothing themselves, so each level must be
// fetched before its texts are compared.
class TestHistoryTreeModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void closedPagesNodeComesFirst();
    void groupsSitesAndPages();
    void refreshOnlyOnceADay();
    void pageVisitedTwiceListedOnce();
    void collapseAndExpandReadAnew();
    void imagesAndTips();
    void emptyStoreHasOnlyTheClosedPagesNodeAndToday();
    void iconsRefreshedForAPrefix();

private:
    // Takes the lock that the store's clock callback takes too, so m_now can be changed whichever
    // thread the store asks from.
    void SetNow(const QDateTime &t)
    {
        std::lock_guard lock(m_mutex);
        m_now = t;
    }
    // Moves the clock to the visit's time first, because the store takes the time of a visit from
    // its clock. The clock stays there afterwards: a Refresh straight after a visit of 28 December
    // would take that day for today.
    void Visit(const QDateTime &at, const QString &address, const QString &title)
    {
        SetNow(at);
        m_store->RecordVisit(address, title);
    }
    QStringList Texts(const QModelIndex &parent) const;
    QModelIndex Child(const QModelIndex &parent, const QString &text) const;

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<HistoryStore> m_store;
    std::unique_ptr<HistoryTreeModel> m_model;
    std::mutex m_mutex;
    QDateTime m_now;
};

namespace {
// A fixed offset of 9 * 3600 = 32400 seconds, nine hours ahead of UTC, so that the day a visit
// falls on does not depend on the time zone of the machine.
const QTimeZone Zone(9 * 3600);
QDateTime At(int y, int m, int d, int h = 12, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min), Zone);
}
} // namespace

void TestHistoryTreeModel::init()
{
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    // Set without the lock, since no store exists yet that could read it. The weekday matters: the
    // group names expected below are counted from this Thursday.
    m_now = At(2026, 12, 31, 10); // Thursday
    // The clock callback refers to m_mutex and m_now of this object, so the store must not outlive
    // them.
    m_store = std::make_unique<HistoryStore>(m_profile->profileFolder() + HistoryStore::FileName(), 90, [this] {
        std::lock_guard lock(m_mutex);
        return m_now;
    });
    m_store->Start();
    m_model = std::make_unique<HistoryTreeModel>(m_store.get());
}

void TestHistoryTreeModel::cleanup()
{
    // The model holds a plain pointer to the store and the store's file lies in the profile
    // folder, so they go in the reverse order of their making. Doing it here also ends the store
    // while m_mutex and m_now, declared after it, still exist for its clock.
    m_model.reset();
    m_store.reset();
    m_profile.reset();
}

QStringList TestHistoryTreeModel::Texts(const QModelIndex &parent) const
{
    QStringList out;
    for (int r = 0; r < m_model->rowCount(parent); ++r)
        out << m_model->index(r, 0, parent).data().toString();
    return out;
}

// Returns the first row with this text, or an invalid index if there is none. An invalid index
// means the top level to the model, so a failed search passed on as a parent would silently look
// at the groups instead.
QModelIndex TestHistoryTreeModel::Child(const QModelIndex &parent, const QString &text) const
{
    for (int r = 0; r < m_model->rowCount(parent); ++r) {
        const QModelIndex i = m_model->index(r, 0, parent);
        if (i.data().toString() == text)
            return i;
    }
    return {};
}

void TestHistoryTreeModel::closedPagesNodeComesFirst()
{
    const QModelIndex node = m_model->ClosedPagesIndex();
    QCOMPARE(node.row(), 0);
    QCOMPARE(node.data().toString(), u"最後に閉じたページ"_s);
    QCOMPARE(node.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::FolderImage);
    m_model->InsertClosedPage(0, u"B"_s, u"http://b/"_s);
    // Inserting at 0 pushes B down to row 1, so the order is the one of the rows given and not of
    // the calls.
    m_model->InsertClosedPage(0, u"A"_s, u"http://a/"_s);
    m_model->InsertClosedPage(99, u"C"_s, u"http://c/"_s); // past the end: appended
    QCOMPARE(Texts(node), (QStringList{u"A"_s, u"B"_s, u"C"_s}));
    m_model->RemoveClosedPage(2);
    m_model->RemoveClosedPage(5); // outside: nothing
    QCOMPARE(Texts(node), (QStringList{u"A"_s, u"B"_s}));
    QCOMPARE(m_model->index(1, 0, node).data(HistoryTreeModel::AddressRole).toString(), u"http://b/"_s);
    // A rebuild keeps the node and its pages.
    Visit(At(2026, 12, 31, 9), u"http://x.example/"_s, u"X"_s);
    // The first Refresh of a model builds the tree and returns true. The two closed pages are in
    // no store, so they survive only if the rebuild leaves their node alone.
    QVERIFY(m_model->Refresh());
    QCOMPARE(Texts({}).first(), u"最後に閉じたページ"_s);
    QCOMPARE(m_model->ClosedPageCount(), 2);
}

void TestHistoryTreeModel::groupsSitesAndPages()
{
    Visit(At(2026, 12, 31, 9), u"http://b.example/2"_s, u"zeta"_s);
    Visit(At(2026, 12, 31, 9, 5), u"http://b.example/1"_s, u"Alpha"_s);
    Visit(At(2026, 12, 31, 9, 6), u"http://a.example/"_s, u""_s);
    Visit(At(2026, 12, 29, 9), u"http://c.example/"_s, u"Tue"_s);
    Visit(At(2026, 12, 22, 9), u"file:///tmp/x.html"_s, u"Local"_s);
    // The last visit left the clock on 22 December, so it has to return to the 31st before the
    // groups are built.
    SetNow(At(2026, 12, 31, 10));
    QVERIFY(m_model->Refresh());
    // Counted from Thursday the 31st, the 29th is this week's Tuesday and the 22nd falls in the
    // week before. Days without visits, such as Wednesday the 30th, get no group.
    QCOMPARE(Texts({}), (QStringList{u"最後に閉じたページ"_s, u"今日"_s, u"火曜日"_s, u"先週"_s}));
    const QModelIndex today = Child({}, u"今日"_s);
    // An unread group says that it has children while its row count is still 0. A view needs this
    // to offer the expansion that leads to fetchMore.
    QVERIFY(m_model->hasChildren(today));
    QVERIFY(m_model->canFetchMore(today));
    QCOMPARE(m_model->rowCount(today), 0); // nothing read before it is expanded
    m_model->fetchMore(today);
    // Sites are sorted by name: b.example was visited first but comes second.
    QCOMPARE(Texts(today), (QStringList{u"a.example"_s, u"b.example"_s}));
    const QModelIndex b = Child(today, u"b.example"_s);
    m_model->fetchMore(b);
    QCOMPARE(Texts(b), (QStringList{u"Alpha"_s, u"zeta"_s})); // by title, case aside
    const QModelIndex a = Child(today, u"a.example"_s);
    m_model->fetchMore(a);
    QCOMPARE(Texts(a), QStringList{u"http://a.example/"_s}); // no title: the address
    const QModelIndex lastWeek = Child({}, u"先週"_s);
    m_model->fetchMore(lastWeek);
    // A file address has no host to group by, so local pages come together under this one node.
    QCOMPARE(Texts(lastWeek), QStringList{u"マイ コンピュータ"_s});
}

void TestHistoryTreeModel::refreshOnlyOnceADay()
{
    Visit(At(2026, 12, 31, 9), u"http://a.example/"_s, u"A"_s);
    SetNow(At(2026, 12, 31, 10));
    QVERIFY(m_model->Refresh());
    // The day of the build is kept as year, month and day, and Refresh does nothing while the
    // clock still shows that day.
    QCOMPARE(m_model->BuiltOn(), u"20261231"_s);
    QCOMPARE(Texts({}), (QStringList{u"最後に閉じたページ"_s, u"今日"_s}));
    // A visit of an earlier day arrives; the same day's refresh changes nothing.
    Visit(At(2026, 12, 28, 9), u"http://m.example/"_s, u"M"_s);
    SetNow(At(2026, 12, 31, 23, 59));
    QVERIFY(!m_model->Refresh());
    QCOMPARE(Texts({}), (QStringList{u"最後に閉じたページ"_s, u"今日"_s}));
    // After midnight it rebuilds: yesterday has its weekday name now.
    SetNow(At(2027, 1, 1, 0, 1));
    // On Friday 1 January the visits of the 31st move from today's group to Thursday's, and the
    // visit of the 28th that was held back appears under Monday. The new year does not break the
    // week, and today is listed although it has no visits.
    QVERIFY(m_model->Refresh());
    QCOMPARE(Texts({}), (QStringList{u"最後に閉じたページ"_s, u"今日"_s, u"木曜日"_s, u"月曜日"_s}));
    QVERIFY(!m_model->Refresh());
    // Forcing a rebuild works the same day.
    m_model->Invalidate();
    QVERIFY(m_model->Refresh());
}

void TestHistoryTreeModel::pageVisitedTwiceListedOnce()
{
    Visit(At(2026, 12, 31, 8), u"http://a.example/p"_s, u"P"_s);
    Visit(At(2026, 12, 31, 9), u"http://a.example/p"_s, u"P"_s);
    Visit(At(2026, 12, 30, 9), u"http://a.example/p"_s, u"P"_s);
    SetNow(At(2026, 12, 31, 10));
    QVERIFY(m_model->Refresh());
    // Repeated visits are merged within one day only: the page has one row under today for its two
    // visits and another under Wednesday for the 30th.
    for (const QString &group : {u"今日"_s, u"水曜日"_s}) {
        const QModelIndex g = Child({}, group);
        QVERIFY2(g.isValid(), qPrintable(group));
        m_model->fetchMore(g);
        const QModelIndex site = Child(g, u"a.example"_s);
        m_model->fetchMore(site);
        QCOMPARE(Texts(site), QStringList{u"P"_s});
    }
}

void TestHistoryTreeModel::collapseAndExpandReadAnew()
{
    Visit(At(2026, 12, 31, 8), u"http://a.example/1"_s, u"One"_s);
    QVERIFY(m_model->Refresh());
    const QModelIndex today = Child({}, u"今日"_s);
    m_model->fetchMore(today);
    QModelIndex site = Child(today, u"a.example"_s);
    m_model->fetchMore(site);
    QCOMPARE(Texts(site), QStringList{u"One"_s});
    Visit(At(2026, 12, 31, 9), u"http://a.example/2"_s, u"Two"_s);
    Visit(At(2026, 12, 31, 9), u"http://b.example/"_s, u"B"_s);
    // Flushed before the next check, so that the old rows found there show what the model keeps
    // and not a visit still waiting to be written.
    QVERIFY(m_store->Flush());
    // Still the old reading while expanded.
    m_model->fetchMore(site);
    QCOMPARE(Texts(site), QStringList{u"One"_s});
    // Forget drops the rows below the node but keeps the node, so the index of the site stays
    // usable for reading it again.
    m_model->Forget(site);
    QCOMPARE(m_model->rowCount(site), 0);
    QVERIFY(m_model->canFetchMore(site));
    m_model->fetchMore(site);
    QCOMPARE(Texts(site), (QStringList{u"One"_s, u"Two"_s}));
    // Collapsing the group forgets its sites too.
    m_model->Forget(today);
    // The site rows are gone with this, so the index in site must not be used from here on.
    QCOMPARE(m_model->rowCount(today), 0);
    m_model->fetchMore(today);
    QCOMPARE(Texts(today), (QStringList{u"a.example"_s, u"b.example"_s}));
}

void TestHistoryTreeModel::imagesAndTips()
{
    Visit(At(2026, 12, 31, 8), u"http://a.example/kept"_s, u"Kept"_s);
    // Stored text is the one difference between the two pages, and it decides whether the overlay
    // for a page that is not kept is shown.
    m_store->RecordPageText(u"http://a.example/kept"_s, u"text"_s);
    Visit(At(2026, 12, 31, 8), u"http://a.example/bare"_s, u"Bare"_s);
    QVERIFY(m_model->Refresh());
    const QModelIndex today = Child({}, u"今日"_s);
    QCOMPARE(today.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::FolderImage);
    m_model->fetchMore(today);
    const QModelIndex site = Child(today, u"a.example"_s);
    QCOMPARE(site.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::SiteImage);
    // The open image follows SetExpanded alone: the pages of the site have not been read yet at
    // this point.
    m_model->SetExpanded(site, true);
    QCOMPARE(site.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::OpenSiteImage);
    m_model->SetExpanded(site, false);
    QCOMPARE(site.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::SiteImage);
    m_model->fetchMore(site);
    const QModelIndex kept = Child(site, u"Kept"_s);
    const QModelIndex bare = Child(site, u"Bare"_s);
    QCOMPARE(kept.data(HistoryTreeModel::ImageRole).toInt(), HistoryTreeModel::PlainPageImage);
    QCOMPARE(kept.data(HistoryTreeModel::OverlayRole).toInt(), 0);
    QCOMPARE(bare.data(HistoryTreeModel::OverlayRole).toInt(), HistoryTreeModel::NotKeptOverlay);
    QCOMPARE(kept.data(Qt::ToolTipRole).toString(), u"Kept\nhttp://a.example/kept"_s);
    QVERIFY(m_model->IsFolder(site));
    QVERIFY(!m_model->IsFolder(kept));
    QVERIFY(!m_model->hasChildren(kept));
}

void TestHistoryTreeModel::emptyStoreHasOnlyTheClosedPagesNodeAndToday()
{
    QVERIFY(m_model->Refresh());
    QCOMPARE(Texts({}), (QStringList{u"最後に閉じたページ"_s, u"今日"_s}));
    // A page visited after the rebuild is in today's group when it opens.
    Visit(At(2026, 12, 31, 10, 30), u"http://later.example/"_s, u"Later"_s);
    QVERIFY(m_store->Flush());
    QVERIFY(!m_model->Refresh());
    const QModelIndex today = Child({}, u"今日"_s);
    m_model->fetchMore(today);
    // The rebuild fixes the groups, but their rows come from the store at the time of the
    // expansion, so no second rebuild is needed for new visits of today.
    QCOMPARE(Texts(today), QStringList{u"later.example"_s});
}

void TestHistoryTreeModel::iconsRefreshedForAPrefix()
{
    Visit(At(2026, 12, 31, 8), u"http://a.example/1"_s, u"A1"_s);
    Visit(At(2026, 12, 31, 8), u"http://a.example/2"_s, u"A2"_s);
    Visit(At(2026, 12, 31, 8), u"http://b.example/"_s, u"B"_s);
    QVERIFY(m_model->Refresh());
    // The host in capitals must still match the prefix in small letters.
    m_model->InsertClosedPage(0, u"Closed A"_s, u"http://A.EXAMPLE/x"_s);
    const QModelIndex today = Child({}, u"今日"_s);
    m_model->fetchMore(today);
    for (const QString &site : {u"a.example"_s, u"b.example"_s})
        m_model->fetchMore(Child(today, site));
    QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
    m_model->RefreshIconsForPrefix(u"http://a.example/"_s);
    QStringList titles;
    for (const QList<QVariant> &args : changed) {
        const QModelIndex i = args.at(0).toModelIndex();
        // Each signal covers a single row, so the first index alone names the page that changed.
        QCOMPARE(args.at(1).toModelIndex(), i);
        QVERIFY(args.at(2).value<QList<int>>().contains(HistoryTreeModel::ImageRole));
        titles << i.data().toString();
    }
    // Sorted because the order in which the pages are reported does not matter.
    titles.sort();
    QCOMPARE(titles, (QStringList{u"A1"_s, u"A2"_s, u"Closed A"_s}));
    changed.clear();
    m_model->RefreshIconsForPrefix(QString());
    // An empty prefix matches all page rows: A1, A2, B and the closed page make 4. Groups and
    // sites send no signal.
    QCOMPARE(changed.count(), 4);
}

QTEST_GUILESS_MAIN(TestHistoryTreeModel)
#include "tst_historytreemodel.moc"
