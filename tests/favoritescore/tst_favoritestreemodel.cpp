/*
 * Tests the favorites tree model together with its store on real files in a temporary folder. The
 * tests write shortcuts and folders to disk, build the model, change the disk, the store or the
 * model, and then compare the rows, the files and the saved order with each other. Reload merges
 * the disk into the existing items and is held off for a second after a change made through the
 * model, so a replaceable clock drives that rule. Drops go through a callback that does the file
 * work, and icons come from a lookup function each test supplies.
 */
#include "comfavorites.h"
#include "favoritestreemodel.h"
#include "fileops.h"
#include "testprofile.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPersistentModelIndex>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <filesystem>

using namespace Qt::StringLiterals;

// The favorites tree as a model: building, merging, the one-second rule,
// icons, and the changes made in the tree (rename, new folder, drops).
class TestFavoritesTreeModel : public QObject
{
    Q_OBJECT

private:
    QString root() const { return m_dir.path() + u"/Favorites"_s; }
    // Writes a minimal shortcut and creates the folders above it; ".url" is added here. A QVERIFY
    // that fails in such a helper marks the test as failed but returns from the helper only.
    void link(const QString &relative, const QString &address)
    {
        const QString path = root() + u'/' + relative + u".url"_s;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(u"[InternetShortcut]\r\nURL=%1\r\n"_s.arg(address).toUtf8());
    }
    void folder(const QString &relative) { QVERIFY(QDir().mkpath(root() + u'/' + relative)); }
    // The names of a level, folders marked with a trailing "/".
    QStringList names(const QModelIndex &parent = {}) const
    {
        // Reading goes through the model's rows, so the result shows the order the view would
        // show, not that of the disk.
        QStringList out;
        for (int r = 0; r < m_model->rowCount(parent); ++r) {
            const QModelIndex i = m_model->index(r, 0, parent);
            out << m_model->Name(i) + (m_model->IsFolder(i) ? u"/"_s : QString());
        }
        return out;
    }
    // Takes the path on disk, so links need their ".url" here, unlike in link(). An unknown path
    // gives an invalid index, which the tests use to show that an item is gone.
    QModelIndex at(const QString &path) const { return m_model->IndexOfPath(root() + u'/' + path); }

    QTemporaryDir m_dir;
    std::unique_ptr<CComFavorites> m_store;
    std::unique_ptr<FavoritesTreeModel> m_model;
    // The model's clock in milliseconds. It stands still unless a test moves it, and differences
    // alone matter, so init does not reset it.
    qint64 m_now = 100000;

private Q_SLOTS:
    void init()
    {
        QDir(root()).removeRecursively();
        // The saved orders live in this file outside the favorites folder, so removing the folder
        // alone would carry them into the next test.
        RemoveIniFile(m_dir.path() + u"/Favorites.ini"_s);
        QVERIFY(QDir().mkpath(root()));
        m_store = std::make_unique<CComFavorites>(root(), m_dir.path() + u"/Favorites.ini"_s);
        m_model = std::make_unique<FavoritesTreeModel>(*m_store);
        m_model->SetClock([this] { return m_now; });
        // Checks the model's signals and indexes at every change and reports faults as test
        // failures. It is a child of the model and is deleted with it.
        new QAbstractItemModelTester(m_model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest,
                                     m_model.get());
    }

    void buildShowsFoldersFirstWithImages()
    {
        link(u"b"_s, u"http://b.example/"_s);
        folder(u"News"_s);
        link(u"News/n1"_s, u"http://n.example/1"_s);
        folder(u"Empty"_s);
        // A name with a leading dot counts as hidden and is left out, hence three entries at the
        // root and not four.
        link(u".secret"_s, u"http://s.example/"_s);
        m_model->SetIconLookup([](const QString &address) { return address.startsWith(u"http://n."_s) ? 25 : 0; });
        m_model->Build();
        QCOMPARE(names().size(), 3);
        // The order of the two folders is left open; what counts is that the link comes after
        // both.
        QVERIFY(names().contains(u"News/"_s) && names().contains(u"Empty/"_s));
        QCOMPARE(names().last(), u"b"_s);
        QCOMPARE(m_model->data(at(u"b.url"_s), FavoritesTreeModel::ImageRole).toInt(), 0);
        // Image 2 is a closed folder, and 4, below, an expanded one. Links take the number the
        // lookup gives, and 0 when there is no icon.
        QCOMPARE(m_model->data(at(u"News"_s), FavoritesTreeModel::ImageRole).toInt(), 2);
        QCOMPARE(m_model->data(at(u"News/n1.url"_s), FavoritesTreeModel::ImageRole).toInt(), 25);
        QCOMPARE(m_model->data(at(u"News/n1.url"_s), Qt::ToolTipRole).toString(), u"n1\nhttp://n.example/1"_s);
        m_model->SetExpanded(at(u"News"_s), true);
        QCOMPARE(m_model->data(at(u"News"_s), FavoritesTreeModel::ImageRole).toInt(), 4);

        // Shown hidden, a hidden link keeps image 1 even with a site icon.
        m_store->SetShowHidden(true);
        m_model->SetIconLookup([](const QString &) { return 30; });
        // The tree is built anew, so that the hidden link gets an item and the new lookup is asked
        // for every link.
        m_model->Build();
        QCOMPARE(m_model->data(at(u".secret.url"_s), FavoritesTreeModel::ImageRole).toInt(), 1);
        QCOMPARE(m_model->data(at(u"b.url"_s), FavoritesTreeModel::ImageRole).toInt(), 30);
    }

    void reloadKeepsExistingItems()
    {
        folder(u"Keep"_s);
        link(u"Keep/inner"_s, u"http://k.example/"_s);
        link(u"gone"_s, u"http://g.example/"_s);
        link(u"stays"_s, u"http://s.example/"_s);
        m_model->Build();
        // Persistent indexes stay valid only if their rows are kept. They would show it if the
        // merge reset the model or replaced the items.
        const QPersistentModelIndex keep = at(u"Keep"_s);
        const QPersistentModelIndex stays = at(u"stays.url"_s);
        m_model->SetExpanded(keep, true);

        QVERIFY(QFile::remove(root() + u"/gone.url"_s));
        link(u"added"_s, u"http://a.example/"_s);
        link(u"Keep/second"_s, u"http://k.example/2"_s);
        // Only the case of the name changes, so the merge has to match the folder regardless of
        // case and then take over the new spelling.
        QVERIFY(QDir(root()).rename(u"Keep"_s, u"KEEP"_s));
        // The clock has not moved since Build and the merge still runs: building does not start
        // the one-second pause.
        QVERIFY(m_model->Reload());

        QVERIFY(keep.isValid() && stays.isValid());
        QCOMPARE(m_model->Name(keep), u"KEEP"_s); // the new spelling
        QCOMPARE(m_model->data(keep, FavoritesTreeModel::ImageRole).toInt(), 4); // still expanded
        QStringList inside = names(keep);
        inside.sort(); // links made in the same second list in the folder's order
        QCOMPARE(inside, QStringList({u"inner"_s, u"second"_s}));
        QVERIFY(!at(u"gone.url"_s).isValid());
        QVERIFY(at(u"added.url"_s).isValid());
        // KEEP, stays and added; gone has left.
        QCOMPARE(names().size(), 3);
    }

    // A settled folder that did not change is not listed again; everything
    // that changes its listing still shows.
    void reloadOfSettledFolders_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("order list") << 0;
        QTest::newRow("show hidden") << 1;
        QTest::newRow("new file deeper down") << 2;
        QTest::newRow("hidden list") << 3;
    }
    void reloadOfSettledFolders()
    {
        QFETCH(int, change);
        folder(u"Deep/Er"_s);
        link(u"a"_s, u"http://a.example/"_s);
        link(u"b"_s, u"http://b.example/"_s);
        link(u".c"_s, u"http://c.example/"_s);
        // An order entry is "u" for a link or "d" for a folder, then the name without ".url", then
        // a tab.
        m_store->WriteOrder(root(), u"ua\tub\t"_s);
        // Sets the times of all three folders an hour back, so that they count as settled and
        // Reload has grounds for not listing them again.
        const auto settle = [this] {
            const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(1);
            for (const QString &d : QStringList({root(), root() + u"/Deep"_s, root() + u"/Deep/Er"_s}))
                std::filesystem::last_write_time(d.toStdString(), past);
        };
        settle();
        m_model->Build();
        // Deep is missing from the order list and so comes after the listed links, although
        // folders lead in a tree without a list. The dotted link is hidden.
        QCOMPARE(names(), QStringList({u"a"_s, u"b"_s, u"Deep/"_s}));
        switch (change) {
        case 0:
            // The list is written to the store and not into the folder, so the folder's time stays
            // an hour old and cannot reveal the change.
            m_store->WriteOrder(root(), u"dDeep\tub\tua\t"_s);
            QCOMPARE(m_model->Reload(), true);
            QCOMPARE(names(), QStringList({u"Deep/"_s, u"b"_s, u"a"_s}));
            break;
        case 1:
            m_store->SetShowHidden(true);
            QVERIFY(m_model->Reload());
            QVERIFY(names().contains(u".c"_s));
            break;
        case 2:
            // This changes the time of Deep/Er alone. The root and Deep still look settled, so
            // Reload must go down through unchanged folders to find it.
            link(u"Deep/Er/new"_s, u"http://n.example/"_s);
            QVERIFY(m_model->Reload());
            QVERIFY(at(u"Deep/Er/new.url"_s).isValid());
            break;
        case 3: {
            // The folder's .hidden file names entries to hide, one on a line and with the
            // extension.
            QFile hidden(root() + u"/.hidden"_s);
            QVERIFY(hidden.open(QIODevice::WriteOnly));
            hidden.write("b.url\n");
            hidden.close();
            settle(); // the folder's own time says nothing
            QVERIFY(m_model->Reload());
            QCOMPARE(names(), QStringList({u"a"_s, u"Deep/"_s}));
            break;
        }
        }
    }

    void reloadOfVanishedFolderEmptiesIt()
    {
        folder(u"A/B"_s);
        link(u"A/B/x"_s, u"http://x.example/"_s);
        m_model->Build();
        // The folder disappears with everything inside it, so the merge has to drop nested items
        // whose parent is gone as well.
        QVERIFY(QDir(root() + u"/A"_s).removeRecursively());
        QVERIFY(m_model->Reload());
        QCOMPARE(m_model->rowCount(), 0);
    }

    void oneSecondRule_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("merged");
        QTest::newRow("half a second") << qint64(500) << false;
        QTest::newRow("just under a second") << qint64(999) << false;
        QTest::newRow("two seconds") << qint64(2000) << true;
        // A clock set back must not block merging until it has caught up again, so a negative
        // difference counts as elapsed.
        QTest::newRow("clock went back") << qint64(-5000) << true;
    }
    void oneSecondRule()
    {
        QFETCH(qint64, after);
        QFETCH(bool, merged);
        link(u"old"_s, u"http://o.example/"_s);
        m_model->Build();
        // A change made through the model starts the pause; the file written next is known to the
        // disk only.
        QCOMPARE(m_model->Rename(at(u"old.url"_s), u"new"_s), CComFavorites::RenameResult::Renamed);
        link(u"outside"_s, u"http://x.example/"_s);
        m_now += after;
        QCOMPARE(m_model->Reload(), merged);
        QCOMPARE(at(u"outside.url"_s).isValid(), merged);
        // The renamed item is there in every row, because Rename updates the model itself and does
        // not depend on the merge.
        QVERIFY(at(u"new.url"_s).isValid());
    }

    void renameOntoExistingNameFails()
    {
        link(u"one"_s, u"http://1.example/"_s);
        link(u"two"_s, u"http://2.example/"_s);
        m_model->Build();
        QSignalSpy failed(m_model.get(), &FavoritesTreeModel::renameFailed);
        // Names are given without the extension, so "two" collides with two.url. The failure is
        // reported twice, by the false and by the signal with the old name and the reason.
        QVERIFY(!m_model->setData(at(u"one.url"_s), u"two"_s));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.at(0).at(0).toString(), u"one"_s);
        QCOMPARE(failed.at(0).at(1).value<CComFavorites::RenameResult>(), CComFavorites::RenameResult::NameExists);
        QVERIFY(QFile::exists(root() + u"/one.url"_s));
        QVERIFY(at(u"one.url"_s).isValid());
        // The refused attempt leaves the item usable: renaming it to a free name goes through.
        QVERIFY(m_model->setData(at(u"one.url"_s), u"uno"_s));
        QVERIFY(QFile::exists(root() + u"/uno.url"_s));
        QCOMPARE(m_model->Name(at(u"uno.url"_s)), u"uno"_s);
    }

    void newFolderTakesTheNextFreeName()
    {
        folder(u"新しいフォルダー"_s);
        m_model->Build();
        QModelIndex created;
        // The empty parent index stands for the root. The name is taken, so a number is added,
        // starting at (2).
        QCOMPARE(m_model->CreateFolder({}, u"新しいフォルダー"_s, &created),
                 FavoritesTreeModel::NewFolderResult::Created);
        QCOMPARE(m_model->Name(created), u"新しいフォルダー (2)"_s);
        QVERIFY(QFileInfo(root() + u"/新しいフォルダー (2)"_s).isDir());
        // The new folder goes to the end, even behind links, and is not sorted in among the
        // folders.
        QCOMPARE(created.row(), m_model->rowCount() - 1);
        // A name that would make the path too long is refused.
        QCOMPARE(m_model->CreateFolder({}, QString(300, u'x'), nullptr), FavoritesTreeModel::NewFolderResult::TooLong);
    }

    void reorderByDropWritesTheOrderOnly()
    {
        folder(u"F"_s);
        link(u"F/first"_s, u"http://1.example/"_s);
        link(u"F/second"_s, u"http://2.example/"_s);
        // Gives a known starting order, since two links made in the same second have no dependable
        // order of their own.
        m_store->WriteOrder(root() + u"/F"_s, u"ufirst\tusecond\t"_s);
        m_model->Build();
        const QModelIndex f = at(u"F"_s);
        QCOMPARE(names(f), QStringList({u"first"_s, u"second"_s}));
        const QModelIndex second = m_model->index(1, 0, f);
        QVERIFY(m_model->CanDropAt(second, f, 0));
        // Moves the item before the row given: second goes from row 1 to 0, and first slides down.
        QVERIFY(m_model->ReorderTo(second, 0));
        QCOMPARE(names(f), QStringList({u"second"_s, u"first"_s}));
        // No file moved; the store lists the new order.
        QVERIFY(QFile::exists(root() + u"/F/first.url"_s) && QFile::exists(root() + u"/F/second.url"_s));
        QCOMPARE(m_store->ReadOrder(root() + u"/F"_s), u"usecond\tufirst\t"_s);
        // Listing the folder afresh through the store gives the same order, so a later build will
        // show it as well.
        const QList<FavoritesItem> listed = m_store->ListFolder(root() + u"/F"_s);
        QCOMPARE(listed.first().name, u"second"_s);
    }

    void dropRefusals_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("target"); // empty: the root
        // The row is the gap to drop into, counted before the move. With A at 0, the gaps 0 and 1
        // both leave it where it is, and 2 puts it behind C.
        QTest::addColumn<int>("row");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("onto itself") << u"A"_s << u"A"_s << 0 << false;
        // A folder cannot go into its own subtree; the check has to look at all the ancestors of
        // the target, not just at the target.
        QTest::newRow("into its descendant") << u"A"_s << u"A/B"_s << 0 << false;
        QTest::newRow("where it is (above)") << u"A"_s << QString() << 0 << false;
        QTest::newRow("where it is (below)") << u"A"_s << QString() << 1 << false;
        QTest::newRow("one down") << u"A"_s << QString() << 2 << true;
        QTest::newRow("into a sibling") << u"z.url"_s << u"A"_s << 0 << true;
        QTest::newRow("into a link") << u"A"_s << u"z.url"_s << 0 << false;
    }
    void dropRefusals()
    {
        QFETCH(QString, item);
        QFETCH(QString, target);
        QFETCH(int, row);
        QFETCH(bool, allowed);
        folder(u"A/B"_s);
        folder(u"C"_s);
        link(u"z"_s, u"http://z.example/"_s);
        m_model->Build();
        // The row numbers in the data hold only while A is the first entry, so this is checked
        // before they are used.
        QCOMPARE(names().first(), u"A/"_s);
        const QModelIndex parent = target.isEmpty() ? QModelIndex() : at(target);
        QCOMPARE(m_model->CanDropAt(at(item), parent, row), allowed);
    }

    void ctrlDropCopiesAndMoveMoves_data()
    {
        QTest::addColumn<bool>("move");
        QTest::newRow("copy") << false;
        QTest::newRow("move") << true;
    }
    void ctrlDropCopiesAndMoveMoves()
    {
        QFETCH(bool, move);
        folder(u"Target"_s);
        link(u"Target/t"_s, u"http://t.example/"_s);
        link(u"a"_s, u"http://a.example/"_s);
        link(u"b"_s, u"http://b.example/"_s);
        m_model->Build();
        int transfers = 0;
        // The model leaves the file work to this function and only says what goes where. The
        // counter shows that one drop asks for it once.
        const auto transfer = [&transfers](const QStringList &paths, const QString &folder, bool m) {
            ++transfers;
            return CopyOrMoveFiles(paths, folder, m);
        };
        QVERIFY(m_model->TransferTo(at(u"a.url"_s), at(u"Target"_s), 0, move, transfer));
        QCOMPARE(transfers, 1);
        QVERIFY(QFile::exists(root() + u"/Target/a.url"_s));
        QCOMPARE(QFile::exists(root() + u"/a.url"_s), !move);
        // Gap 0 puts the new link before t, both for a copy and for a move.
        QCOMPARE(names(at(u"Target"_s)), QStringList({u"a"_s, u"t"_s}));
        QStringList top = names();
        // Sorted because the order of links made in the same second is open; capitals come first,
        // so Target leads.
        top.sort();
        QCOMPARE(top, move ? QStringList({u"Target/"_s, u"b"_s}) : QStringList({u"Target/"_s, u"a"_s, u"b"_s}));
        // The drop also saves the order of the target folder. Without it, the next listing could
        // place the new link elsewhere.
        QCOMPARE(m_store->ReadOrder(root() + u"/Target"_s), u"ua\tut\t"_s);
        // The views agree with the disk after a merge.
        m_now += 5000;
        QVERIFY(m_model->Reload());
        QCOMPARE(names(at(u"Target"_s)), QStringList({u"a"_s, u"t"_s}));
    }

    void dropOntoAnExistingNameInsertsNoSecondItem()
    {
        folder(u"Target"_s);
        link(u"Target/a"_s, u"http://old.example/"_s);
        link(u"a"_s, u"http://a.example/"_s);
        m_model->Build();
        // The target already holds an a.url, so the copy must not add a row for it, or two items
        // would stand for one file. Only the name is checked here, not which address remains.
        QVERIFY(m_model->TransferTo(at(u"a.url"_s), at(u"Target"_s), 1, false,
                                    [](const QStringList &p, const QString &f, bool m) { return CopyOrMoveFiles(p, f, m); }));
        QCOMPARE(names(at(u"Target"_s)), QStringList({u"a"_s}));
    }

    void movedFolderTakesItsOrderAlong()
    {
        folder(u"Src/Sub"_s);
        link(u"Src/Sub/x"_s, u"http://x.example/"_s);
        link(u"Src/Sub/y"_s, u"http://y.example/"_s);
        folder(u"Dst"_s);
        m_store->WriteOrder(root() + u"/Src/Sub"_s, u"ux\tuy\t"_s);
        m_model->Build();
        // The order is changed through the model first, so the move has something to carry along
        // that differs from the starting list.
        QVERIFY(m_model->ReorderTo(m_model->index(1, 0, at(u"Src/Sub"_s)), 0)); // y before x
        QVERIFY(m_model->TransferTo(at(u"Src/Sub"_s), at(u"Dst"_s), 0, true,
                                    [](const QStringList &p, const QString &f, bool m) { return CopyOrMoveFiles(p, f, m); }));
        QVERIFY(QFileInfo(root() + u"/Dst/Sub"_s).isDir());
        QCOMPARE(names(at(u"Dst/Sub"_s)), QStringList({u"y"_s, u"x"_s}));
        // Orders are kept by folder path. The move therefore writes the list under the new path,
        // and the old path must be left without one, as the next check shows.
        QCOMPARE(m_store->ReadOrder(root() + u"/Dst/Sub"_s), u"uy\tux\t"_s);
        QVERIFY(!m_store->HasOrder(root() + u"/Src/Sub"_s));
    }

    void iconsRefreshForPrefixOnly()
    {
        link(u"a1"_s, u"http://a.example/1"_s);
        // The address is spelled in other letter case, so the prefix must match regardless of case
        // for this link to be refreshed.
        link(u"a2"_s, u"HTTP://A.example/2"_s);
        link(u"b"_s, u"http://b.example/"_s);
        int icon = 0;
        // The lookup holds icon by reference: changing the variable changes its answers without
        // installing it again.
        m_model->SetIconLookup([&icon](const QString &address) {
            return address.startsWith(u"http://a.example"_s, Qt::CaseInsensitive) ? icon : 0;
        });
        m_model->Build();
        QCOMPARE(m_model->ImageOf(at(u"a1.url"_s)), 0);
        // The new value alone changes nothing in the tree; the items keep their images until a
        // refresh asks again.
        icon = 40;
        QSignalSpy changed(m_model.get(), &QAbstractItemModel::dataChanged);
        QVERIFY(m_model->RefreshIconsForPrefix(u"http://a.example"_s));
        // One signal for each of the two links under the prefix; b.example is not reported.
        QCOMPARE(changed.size(), 2);
        QCOMPARE(m_model->ImageOf(at(u"a1.url"_s)), 40);
        QCOMPARE(m_model->ImageOf(at(u"a2.url"_s)), 40);
        // False says that no link was changed, here because none has this prefix.
        QVERIFY(!m_model->RefreshIconsForPrefix(u"http://c.example"_s));
        // Icons switched off: every link back to image 0.
        m_model->SetIconLookup([](const QString &) { return 0; });
        m_model->RefreshAllIcons();
        QCOMPARE(m_model->ImageOf(at(u"a2.url"_s)), 0);
    }

    void damagedShortcutsHaveNoAddress_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no URL key") << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n");
        // The length is given because the bytes include zeros, and a plain string would end at the
        // first one: 4 + 7 + 1 makes 12.
        QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01garbage\x00", 12);
        QTest::newRow("10 MB") << QByteArray(10 * 1024 * 1024, 'x');
    }
    void damagedShortcutsHaveNoAddress()
    {
        QFETCH(QByteArray, bytes);
        QFile file(root() + u"/bad.url"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        file.close();
        // The lookup would give 50 for any address at all, so the 0 below shows that a link
        // without an address gets no site icon.
        m_model->SetIconLookup([](const QString &) { return 50; });
        m_model->Build();
        const QModelIndex bad = at(u"bad.url"_s);
        QVERIFY(bad.isValid());
        // No address is nullopt and not an empty string, and the tooltip then holds the name
        // alone, without a second line.
        QCOMPARE(m_model->AddressOf(bad), std::nullopt);
        QCOMPARE(m_model->ImageOf(bad), 0);
        QCOMPARE(m_model->data(bad, Qt::ToolTipRole).toString(), u"bad"_s);
    }

    void symbolicLinkLoopEnds()
    {
        folder(u"Loop"_s);
        link(u"Loop/x"_s, u"http://x.example/"_s);
        // The link leads from inside Loop back to the root, so following it would run through the
        // same folders without end.
        QVERIFY(QFile::link(root(), root() + u"/Loop/back"_s));
        m_model->Build();
        QVERIFY(at(u"Loop"_s).isValid());
        // The way back is listed but not entered again.
        const QModelIndex back = at(u"Loop/back"_s);
        QVERIFY(back.isValid());
        QCOMPARE(m_model->rowCount(back), 0);
        // Reload walks the folders by itself and must stop at the link just as Build does.
        QVERIFY(m_model->Reload());
        QCOMPARE(m_model->rowCount(at(u"Loop/back"_s)), 0);
    }

    void dragOffersTheFile()
    {
        link(u"a"_s, u"http://a.example/"_s);
        m_model->Build();
        // The caller owns the returned object, so the test has to delete it.
        std::unique_ptr<QMimeData> mime(m_model->mimeData({at(u"a.url"_s)}));
        QVERIFY(mime);
        // The drag carries the address of the shortcut file on disk, not the web address inside
        // it.
        QCOMPARE(mime->urls(), QList<QUrl>({QUrl::fromLocalFile(root() + u"/a.url"_s)}));
    }
};

QTEST_GUILESS_MAIN(TestFavoritesTreeModel)
#include "tst_favoritestreemodel.moc"
