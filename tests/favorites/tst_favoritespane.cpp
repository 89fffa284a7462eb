/*
 * Drives the favorites pane, its tree and the menu built from the tree's model with real shortcut
 * files in a temporary folder. A test writes files, and if needed a stored order, then calls
 * makePane, which must come before model(), tree() or at() is used. It then acts through commands,
 * keys or drops and checks the files, the model, the stored order or the collected addresses.
 * Later changes on disk reach the model by a reload, whose timing follows the settable clock m_now
 * instead of real waiting.
 */
#include "failonwarnings.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "favoritesbar.h"
#include "favoritesmenu.h"
#include "favoritestree.h"
#include "favoritestreemodel.h"
#include "stringtable.h"

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDropEvent>
#include <QFile>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace Qt::StringLiterals;

// Stands in for the desktop's handler of addresses.
class UrlCatcher final : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> opened;

public Q_SLOTS:
    // setUrlHandler finds its receiver by name, so this must remain a slot called open that takes
    // a QUrl.
    void open(const QUrl &url) { opened.append(url); }
};

// The favorites pane and the favorites menu built from its tree.
class TestFavoritesPane : public QObject
{
    Q_OBJECT

private:
    QString root() const { return m_dir.path() + u"/Favorites"_s; }
    // The path comes without the .url ending, and missing folders are made on the way. An empty
    // address writes the section header alone, which gives a link that cannot be opened.
    void link(const QString &relative, const QString &address)
    {
        const QString path = root() + u'/' + relative + u".url"_s;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        if (!address.isEmpty())
            file.write(u"[InternetShortcut]\r\nURL=%1\r\n"_s.arg(address).toUtf8());
        else
            file.write("[InternetShortcut]\r\n");
    }
    void folder(const QString &relative) { QVERIFY(QDir().mkpath(root() + u'/' + relative)); }
    // The tree is read from disk here, so files written later stay unseen until a reload. The
    // window must be exposed, because the drops need real item positions and the key tests need
    // focus.
    void makePane()
    {
        m_pane = std::make_unique<CFavoritesBar>(*m_store, &m_images);
        m_pane->resize(300, 400);
        m_pane->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_pane.get()));
        // The clock reads m_now at every call, so a test moves time forward by adding to it.
        m_pane->model()->SetClock([this] { return m_now; });
        // Both handlers collect into m_opened, in the order of opening, in place of the program's
        // own windows.
        m_pane->tree()->SetOpenHandler([this](const QString &address) { m_opened.append(address); });
        m_pane->tree()->SetOpenAllHandler([this](const QStringList &addresses) { m_opened += addresses; });
    }
    FavoritesTreeModel *model() const { return m_pane->model(); }
    CFavoritesTree *tree() const { return m_pane->tree(); }
    // Gives an invalid index for a path the model does not know. A rebuild makes old indexes
    // useless, so tests ask again instead of keeping one.
    QModelIndex at(const QString &path) const { return model()->IndexOfPath(root() + u'/' + path); }
    static QList<int> commandsOf(const QMenu *menu)
    {
        QList<int> ids;
        // A separator counts as 0, and so does an action without data, such as the entry of a
        // folder's pop-up.
        for (const QAction *action : menu->actions())
            ids.append(action->isSeparator() ? 0 : action->data().toInt());
        return ids;
    }
    // Opens a folder's pop-up of the favorites menu the way showing it does.
    static QMenu *popupNamed(QMenu *menu, const QString &name)
    {
        for (QAction *action : menu->actions()) {
            if (action->menu() && action->text() == name) {
                // The pop-up gets its items when it is about to show, so the signal is sent by
                // hand; without it the pop-up would still lack them.
                Q_EMIT action->menu()->aboutToShow();
                return action->menu();
            }
        }
        return nullptr;
    }
    // A drag of the item (as the tree offers it) dropped at a point of the tree.
    void dropAt(const QModelIndex &item, const QPoint &pos, Qt::KeyboardModifiers modifiers)
    {
        // The drop is handed to the tree directly, without a real drag, and the data is freed when
        // it has returned.
        std::unique_ptr<QMimeData> mime(model()->mimeData({item}));
        tree()->Drop(pos, mime.get(), modifiers);
    }
    QPoint pointIn(const QModelIndex &index, double fraction) const
    {
        const QRect rect = tree()->visualRect(index);
        // The fraction is the height within the row: in a row 20 pixels high, 0.25 gives 5 below
        // the top, which drops above the item, and 0.5 gives the middle, which drops into a
        // folder.
        return QPoint(rect.left() + 10, rect.top() + int(rect.height() * fraction));
    }

    // Shared by all tests of the run, which is why init empties it first.
    QTemporaryDir m_dir;
    CComImageList m_images;
    std::unique_ptr<CComFavorites> m_store;
    std::unique_ptr<CFavoritesBar> m_pane;
    QStringList m_opened;
    // In milliseconds; the starting value has no meaning of its own, just the steps added to it
    // count.
    qint64 m_now = 100000;

private Q_SLOTS:
    void initTestCase() { m_images.LoadBuiltInImages(); }
    void init()
    {
        FailOnWarnings();
        // Favorites and the ini file of an earlier test are removed before the new store is made,
        // so that no old link or order shows up.
        QDir(root()).removeRecursively();
        QFile::remove(m_dir.path() + u"/Favorites.ini"_s);
        QVERIFY(QDir().mkpath(root()));
        m_store = std::make_unique<CComFavorites>(root(), m_dir.path() + u"/Favorites.ini"_s);
        m_opened.clear();
    }
    // The pane was built on the store, so it goes before the next init replaces that.
    void cleanup() { m_pane.reset(); }

    void toolbarButtonsSendTheirCommands()
    {
        makePane();
        QSignalSpy commands(m_pane.get(), &CFavoritesBar::commandRequested);
        const QList<QAction *> actions = m_pane->toolBar()->actions();
        QCOMPARE(actions.size(), 2);
        QCOMPARE(actions.at(0)->text(), u"追加..."_s);
        QCOMPARE(actions.at(1)->text(), u"編集..."_s);
        actions.at(0)->trigger();
        actions.at(1)->trigger();
        // Each button sends its command once; the menu test below uses the same numbers for its
        // fixed entries.
        QCOMPARE(commands.size(), 2);
        QCOMPARE(commands.at(0).at(0).toInt(), 32851);
        QCOMPARE(commands.at(1).at(0).toInt(), 32853);
    }

    void menuFollowsTheTree()
    {
        folder(u"News"_s);
        link(u"News/n"_s, u"http://n.example/"_s);
        link(u"top"_s, u"http://t.example/"_s);
        makePane();
        QMenu menu;
        // Three commands and a separator stand for the menu's fixed part, which a rebuild must
        // leave alone. The favorites therefore start at position 4.
        for (int i = 0; i < 3; ++i)
            menu.addAction(u"fixed %1"_s.arg(i))->setData(32851 + i);
        menu.addSeparator();
        CFavoritesMenu favorites(&menu, model(), &m_images);
        favorites.Rebuild();
        favorites.Rebuild(); // a second build replaces the first
        // After the fixed part come 45001 for opening all links, a separator, News as a pop-up
        // without a command and top with 45002. The folder's own links have no numbers yet.
        QCOMPARE(commandsOf(&menu), QList<int>({32851, 32852, 32853, 0, 45001, 0, 0, 45002}));
        QCOMPARE(menu.actions().at(4)->text(), LoadString(34004));
        QCOMPARE(menu.actions().at(7)->text(), u"top"_s);
        // The link is drawn with its tree image; the folder closed.
        QCOMPARE(menu.actions().at(7)->icon().pixmap(16).toImage(), m_images.Image(0).toImage());
        QCOMPARE(menu.actions().at(6)->icon().pixmap(16).toImage(), m_images.Image(2).toImage());
        QMenu *news = popupNamed(&menu, u"News"_s);
        QVERIFY(news);
        // Numbers for the pop-up are given out when it opens, so News goes on with 45003 and 45004
        // after the 45002 of the main menu.
        QCOMPARE(commandsOf(news), QList<int>({45003, 0, 45004}));
        QCOMPARE(favorites.TargetOf(45002).index, QPersistentModelIndex(at(u"top.url"_s)));
        QVERIFY(favorites.TargetOf(45003).openLinks);
        QCOMPARE(favorites.TargetOf(45003).index, QPersistentModelIndex(at(u"News"_s)));
        // An invalid index stands for the root folder here, so openLinks tells this target from a
        // single link.
        QVERIFY(favorites.TargetOf(45001).openLinks && !favorites.TargetOf(45001).index.isValid());
        // 45005 is the first number not given out, and such a number has no valid target.
        QVERIFY(!favorites.TargetOf(45005).valid);
    }

    void rebuildWaitsWhileTheMenuIsOpen()
    {
        link(u"one"_s, u"http://1.example/"_s);
        makePane();
        QMenu menu;
        for (int i = 0; i < 4; ++i)
            menu.addAction(u"fixed"_s);
        CFavoritesMenu favorites(&menu, model(), nullptr);
        favorites.Rebuild();
        // Four fixed entries, the command to open all links, a separator and the link make 7.
        QCOMPARE(menu.actions().size(), 7);
        // popup returns at once, unlike exec, so the test can change things while the menu is
        // open.
        menu.popup(QPoint(10, 10));
        QTRY_VERIFY(menu.isVisible());
        link(u"two"_s, u"http://2.example/"_s);
        // Five seconds on, the reload is not held back as one too soon after a change.
        m_now += 5000;
        QVERIFY(model()->Reload());
        favorites.Rebuild();
        QCOMPARE(menu.actions().size(), 7); // the open menu keeps its items
        menu.hide();
        // Hiding the menu carries out the postponed rebuild without another call, and the second
        // link appears.
        QTRY_COMPARE(menu.actions().size(), 8);
    }

    void folderWithOnlyAHiddenLinkIsEmpty()
    {
        folder(u"F"_s);
        // The leading dot hides the link, and a new store does not show hidden items.
        link(u"F/.only"_s, u"http://h.example/"_s);
        makePane();
        QMenu menu;
        for (int i = 0; i < 4; ++i)
            menu.addAction(u"fixed"_s);
        CFavoritesMenu favorites(&menu, model(), &m_images);
        favorites.Rebuild();
        QMenu *f = popupNamed(&menu, u"F"_s);
        QVERIFY(f);
        // An empty folder gets a single disabled line, without the open-all command and its
        // separator.
        QCOMPARE(f->actions().size(), 1);
        QCOMPARE(f->actions().first()->text(), u"（空）"_s);
        QCOMPARE(f->actions().first()->data().toInt(), 37028);
        QVERIFY(!f->actions().first()->isEnabled());
    }

    void menuGivesOutAtMostFiveThousandIds()
    {
        for (int i = 0; i < 5100; ++i) {
            // Five digits with leading zeros keep the names in number order. Empty files will do,
            // as the menu lists a link even when it has no address.
            QFile file(root() + u"/l%1.url"_s.arg(i, 5, 10, QChar(u'0')));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        makePane();
        QMenu menu;
        for (int i = 0; i < 4; ++i)
            menu.addAction(u"fixed"_s);
        CFavoritesMenu favorites(&menu, model(), nullptr);
        favorites.Rebuild();
        // The numbers run from 45001 to 50000. The first goes to the open-all command, so 4999 of
        // the 5100 links get an entry.
        QCOMPARE(favorites.CommandCount(), 5000);
        QCOMPARE(menu.actions().last()->data().toInt(), 50000);
        // The fixed entries, then the open-all command and its separator, then the links: 5005 in
        // all.
        QCOMPARE(menu.actions().size(), 4 + 2 + 4999);
    }

    void contextMenuHoldsTheCommands_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("showHidden");
        // In the expected lists 0 stands for a separator.
        QTest::addColumn<QList<int>>("commands");
        QTest::newRow("link") << u"a.url"_s << false
                              << QList<int>({34002, 34003, 34005, 0, 34015, 34016, 34017, 34018, 0, 34021, 34022, 0, 34025});
        QTest::newRow("link, hidden shown") << u"a.url"_s << true
                                            << QList<int>({34002, 34003, 34005, 0, 34015, 34016, 34017, 34018, 0, 34021,
                                                           34022, 0, 34023, 0, 34025});
        // A hidden link offers 34024 where a visible one has 34023, and neither appears while
        // hidden items are not shown.
        QTest::newRow("hidden link") << u".h.url"_s << true
                                     << QList<int>({34002, 34003, 34005, 0, 34015, 34016, 34017, 34018, 0, 34021, 34022,
                                                    0, 34024, 0, 34025});
        // A folder has no title or address to copy, so of the copy commands 34018 alone remains,
        // and 34004 and 34006 join at the top.
        QTest::newRow("folder") << u"F"_s << false
                                << QList<int>({34004, 34002, 34005, 34006, 0, 34018, 0, 34021, 34022, 0, 34025});
        QTest::newRow("empty space") << QString() << false << QList<int>({34004, 34002, 34005, 0, 34018, 0, 34025});
    }
    void contextMenuHoldsTheCommands()
    {
        QFETCH(QString, item);
        QFETCH(bool, showHidden);
        QFETCH(QList<int>, commands);
        link(u"a"_s, u"http://a.example/"_s);
        link(u".h"_s, u"http://h.example/"_s);
        folder(u"F"_s);
        // Set before the pane is made, so the hidden link is in the tree when at() looks for it.
        m_store->SetShowHidden(showHidden);
        makePane();
        const QModelIndex index = item.isEmpty() ? QModelIndex() : at(item);
        // A named item must be found; otherwise its invalid index would pass for empty space and
        // the wrong menu would be tested.
        QVERIFY(item.isEmpty() || index.isValid());
        // Without a parent the menu belongs to the caller, so the pointer deletes it.
        std::unique_ptr<QMenu> menu(tree()->BuildContextMenu(index, nullptr));
        QCOMPARE(commandsOf(menu.get()), commands);
    }

    void copyCommands_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("copied");
        QTest::newRow("title") << u"http://a.example/"_s << 34015 << u"a"_s;
        QTest::newRow("address") << u"http://a.example/"_s << 34016 << u"http://a.example/"_s;
        QTest::newRow("title and address") << u"http://a.example/"_s << 34017 << u"a\r\nhttp://a.example/"_s;
        // With no address to go with it the title is not copied alone; the clipboard keeps what it
        // had.
        QTest::newRow("title and no address") << QString() << 34017 << u"before"_s;
        QTest::newRow("no address") << QString() << 34016 << u"before"_s;
        QTest::newRow("path") << QString() << 34018 << u"<root>/a.url"_s;
    }
    void copyCommands()
    {
        QFETCH(QString, address);
        QFETCH(int, command);
        QFETCH(QString, copied);
        // A folder of its own per row (the settings layer answers a file read less than a millisecond ago
        // from what it read then).
        const QString folderName = QString::fromLatin1(QTest::currentDataTag());
        link(folderName + u"/a"_s, address);
        makePane();
        // A known text beforehand tells a clipboard left alone from one that was emptied.
        QApplication::clipboard()->setText(u"before"_s);
        tree()->RunCommand(command, at(folderName + u"/a.url"_s));
        // The real folder is known at run time alone, so the row holds a placeholder that is
        // filled in here.
        copied.replace(u"<root>"_s, root() + u'/' + folderName);
        QCOMPARE(QApplication::clipboard()->text(), copied);
    }

    void openInDefaultBrowserTakesWebPagesOnly_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("http") << u"http://a.example/x"_s << true;
        QTest::newRow("https") << u"https://a.example/"_s << true;
        QTest::newRow("file") << u"file:///usr/share/applications/evil.desktop"_s << false;
        QTest::newRow("javascript") << u"javascript:alert(1)"_s << false;
        QTest::newRow("none") << QString() << false;
    }
    void openInDefaultBrowserTakesWebPagesOnly()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        // A file of its own per row: the settings layer answers a file read
        // less than a millisecond ago from what it read then.
        const QString name = QString::fromLatin1(QTest::currentDataTag());
        link(name, address);
        makePane();
        UrlCatcher catcher;
        // All four schemes are caught, so an address opened against the rule ends up in the list
        // and starts nothing on the desktop.
        for (const QString &scheme : {u"http"_s, u"https"_s, u"file"_s, u"javascript"_s})
            QDesktopServices::setUrlHandler(scheme, &catcher, "open");
        tree()->RunCommand(CFavoritesTree::OpenInDefaultBrowserCommand, at(name + u".url"_s));
        // The handlers are taken back before the comparisons, which may leave the function early,
        // and before the catcher goes out of scope; Qt would otherwise keep pointing to it.
        for (const QString &scheme : {u"http"_s, u"https"_s, u"file"_s, u"javascript"_s})
            QDesktopServices::unsetUrlHandler(scheme);
        QCOMPARE(catcher.opened, opened ? QList<QUrl>({QUrl(address)}) : QList<QUrl>());
        QVERIFY(m_opened.isEmpty()); // not through the program's own windows
    }

    void reloadKeepsExpandedFolders()
    {
        folder(u"A"_s);
        link(u"A/x"_s, u"http://x.example/"_s);
        folder(u"B"_s);
        link(u"B/y"_s, u"http://y.example/"_s);
        makePane();
        tree()->expand(at(u"A"_s));
        QVERIFY(tree()->isExpanded(at(u"A"_s)));
        // An open folder is drawn with image 4, a closed one with image 2.
        QCOMPARE(model()->ImageOf(at(u"A"_s)), 4);
        link(u"A/new"_s, u"http://new.example/"_s);
        link(u"c"_s, u"http://c.example/"_s);
        QVERIFY(tree()->Reload());
        // Both new files are found after the reload, one inside the open folder and one at the
        // root.
        QVERIFY(at(u"A/new.url"_s).isValid() && at(u"c.url"_s).isValid());
        QVERIFY(tree()->isExpanded(at(u"A"_s)));
        QVERIFY(!tree()->isExpanded(at(u"B"_s)));
        // One open folder per level.
        tree()->expand(at(u"B"_s));
        // Opening B closes its sibling A, whose image goes back to the closed one.
        QVERIFY(!tree()->isExpanded(at(u"A"_s)));
        QCOMPARE(model()->ImageOf(at(u"A"_s)), 2);
    }

    void renameReloadRule_data()
    {
        QTest::addColumn<qint64>("after");
        QTest::addColumn<bool>("rebuilt");
        // A reload 300 ms after the tree's own rename is skipped; after 2000 ms it reads the
        // folder again.
        QTest::newRow("within a second") << qint64(300) << false;
        QTest::newRow("after two seconds") << qint64(2000) << true;
    }
    void renameReloadRule()
    {
        QFETCH(qint64, after);
        QFETCH(bool, rebuilt);
        link(u"old"_s, u"http://o.example/"_s);
        makePane();
        // Setting the item's text renames the file and starts the time in which a reload is
        // skipped.
        QVERIFY(model()->setData(at(u"old.url"_s), u"renamed"_s));
        // A link the model does not know of shows whether the folder was really read again.
        link(u"outside"_s, u"http://x.example/"_s);
        m_now += after;
        QCOMPARE(tree()->Reload(), rebuilt);
        QCOMPARE(at(u"outside.url"_s).isValid(), rebuilt);
    }

    void renameOntoAnExistingNameTellsTheUser()
    {
        link(u"one"_s, u"http://1.example/"_s);
        link(u"two"_s, u"http://2.example/"_s);
        makePane();
        // The box is modal: it is read and closed from inside its own loop.
        QString title;
        QString text;
        // The timer repeats every 20 ms, so it finds the box whenever it opens, and it runs inside
        // the box's own event loop.
        QTimer closer;
        connect(&closer, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                box->close();
            }
        });
        closer.start(20);
        QVERIFY(!model()->setData(at(u"one.url"_s), u"two"_s));
        // Waits for the title in case the box opens after setData has already returned false.
        QTRY_VERIFY(!title.isEmpty());
        QCOMPARE(title, LoadString(38015));
        QVERIFY(text.contains(u"\"one\""_s));
        // After the refusal both the item and the file keep the old name.
        QVERIFY(at(u"one.url"_s).isValid() && QFile::exists(root() + u"/one.url"_s));
    }

    void keysOpenDeleteAndRename()
    {
        link(u"a"_s, u"http://a.example/"_s);
        link(u"b"_s, u"http://b.example/"_s);
        makePane();
        tree()->setFocus();
        tree()->setCurrentIndex(at(u"a.url"_s));
        // Return opens the current link through the handler set in makePane.
        QTest::keyClick(tree(), Qt::Key_Return);
        QCOMPARE(m_opened, QStringList({u"http://a.example/"_s}));
        QTest::keyClick(tree(), Qt::Key_F2);
        QVERIFY(tree()->IsEditing());
        // Escape goes to the focused widget, which is the editor while renaming, and not the tree.
        // It ends the rename and leaves the file name as it was.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!tree()->IsEditing());
        QVERIFY(QFile::exists(root() + u"/a.url"_s));
        // Shift+Delete deletes at once.
        tree()->setCurrentIndex(at(u"b.url"_s));
        QTest::keyClick(tree(), Qt::Key_Delete, Qt::ShiftModifier);
        // No box is answered here, so the file must be gone as soon as the key has been handled.
        QVERIFY(!QFile::exists(root() + u"/b.url"_s));
        QVERIFY(!at(u"b.url"_s).isValid());
    }

    void openingAnUnreadableLinkReloads()
    {
        link(u"broken"_s, QString());
        makePane();
        // Written after the tree was read, so it can appear through a reload alone.
        link(u"later"_s, u"http://l.example/"_s);
        m_now += 5000;
        // Without an address nothing is opened; the tree takes this as a sign that the files have
        // changed and reads them again.
        tree()->OpenItem(at(u"broken.url"_s));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(at(u"later.url"_s).isValid());
    }

    void openLinksInFolderSkipsUnreadable()
    {
        folder(u"F/Sub"_s);
        link(u"F/Sub/deeper"_s, u"http://d.example/"_s);
        link(u"F/one"_s, u"http://1.example/"_s);
        link(u"F/broken"_s, QString());
        link(u"F/two"_s, u"http://2.example/"_s);
        // An order is a list of names, each ended by a tab, with d before a folder and u before a
        // link, whose ending is left off. It has to be written before the pane reads the folder.
        m_store->WriteOrder(root() + u"/F"_s, u"dSub\tutwo\tubroken\tuone\t"_s);
        makePane();
        tree()->RunCommand(CFavoritesTree::OpenLinksInFolderCommand, at(u"F"_s));
        // The links open in stored order, two before one. The broken link is passed over, and the
        // one in Sub is not opened, since subfolders are not entered.
        QCOMPARE(m_opened, QStringList({u"http://2.example/"_s, u"http://1.example/"_s}));
    }

    void newFolderStartsRenaming()
    {
        folder(u"P"_s);
        makePane();
        // The new folder is made inside P under the default name; P opens to show it, and its name
        // is at once ready for editing.
        tree()->RunCommand(CFavoritesTree::NewFolderInsideCommand, at(u"P"_s));
        QVERIFY(QFileInfo(root() + u"/P/新しいフォルダー"_s).isDir());
        QVERIFY(tree()->isExpanded(at(u"P"_s)));
        QVERIFY(tree()->IsEditing());
        QCOMPARE(tree()->currentIndex(), at(u"P/新しいフォルダー"_s));
    }

    void dropAboveReordersWithoutFileOperation()
    {
        link(u"first"_s, u"http://1.example/"_s);
        link(u"second"_s, u"http://2.example/"_s);
        m_store->WriteOrder(root(), u"ufirst\tusecond\t"_s);
        makePane();
        QSignalSpy changed(tree(), &CFavoritesTree::orderChanged);
        // A quarter down the row means above it, so second is placed before first.
        dropAt(at(u"second.url"_s), pointIn(at(u"first.url"_s), 0.25), Qt::NoModifier);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(model()->Name(model()->index(0, 0)), u"second"_s);
        // The model and the stored order change together, so the new order outlasts a reload.
        QCOMPARE(m_store->ReadOrder(root()), u"usecond\tufirst\t"_s);
        QVERIFY(QFile::exists(root() + u"/first.url"_s) && QFile::exists(root() + u"/second.url"_s));
        // The menu built after the change shows the same order.
        QMenu menu;
        for (int i = 0; i < 4; ++i)
            menu.addAction(u"fixed"_s);
        CFavoritesMenu favorites(&menu, model(), nullptr);
        favorites.Rebuild();
        // Position 6 is the first link, after four fixed entries, the open-all command and a
        // separator.
        QCOMPARE(menu.actions().at(6)->text(), u"second"_s);
    }

    void ctrlDropIntoFolderCopies()
    {
        folder(u"Target"_s);
        link(u"a"_s, u"http://a.example/"_s);
        link(u"b"_s, u"http://b.example/"_s);
        m_store->WriteOrder(root(), u"dTarget\tua\tub\t"_s);
        makePane();
        // The middle of a folder's row drops into it, and Ctrl makes the drop a copy.
        dropAt(at(u"b.url"_s), pointIn(at(u"Target"_s), 0.5), Qt::ControlModifier);
        QVERIFY(QFile::exists(root() + u"/Target/b.url"_s));
        QVERIFY(QFile::exists(root() + u"/b.url"_s));
        QVERIFY(at(u"Target/b.url"_s).isValid());
        // Rows are Target 0, a 1 and b 2, as in the stored order, which the copy leaves unchanged.
        QCOMPARE(model()->Name(model()->index(2, 0)), u"b"_s); // the source keeps its place
        QCOMPARE(m_store->ReadOrder(root()), u"dTarget\tua\tub\t"_s);
    }

    void dropFromOutsideTakesShortcutsAndFolders()
    {
        folder(u"Target"_s);
        makePane();
        QTemporaryDir outside;
        QFile shortcut(outside.path() + u"/page.url"_s);
        QVERIFY(shortcut.open(QIODevice::WriteOnly));
        shortcut.write("[InternetShortcut]\r\nURL=http://p.example/\r\n");
        // Closing writes the buffered text to disk before the drop copies the file.
        shortcut.close();
        QFile other(outside.path() + u"/notes.txt"_s);
        QVERIFY(other.open(QIODevice::WriteOnly));
        other.close();
        QVERIFY(QDir().mkpath(outside.path() + u"/Folder"_s));
        QMimeData mime;
        // The text file comes first on purpose: skipping it must not stop the shortcut and the
        // folder behind it.
        mime.setUrls({QUrl::fromLocalFile(outside.path() + u"/notes.txt"_s), QUrl::fromLocalFile(shortcut.fileName()),
                      QUrl::fromLocalFile(outside.path() + u"/Folder"_s)});
        // Drop returns the action it carried out, or no value when it refuses, as for the lone
        // text file below.
        QCOMPARE(tree()->Drop(pointIn(at(u"Target"_s), 0.5), &mime, Qt::ControlModifier), std::optional(Qt::CopyAction));
        QVERIFY(QFile::exists(root() + u"/Target/page.url"_s));
        QVERIFY(QFileInfo(root() + u"/Target/Folder"_s).isDir());
        QVERIFY(!QFile::exists(root() + u"/Target/notes.txt"_s));
        QVERIFY(QFile::exists(shortcut.fileName())); // copied, not moved
        QMimeData onlyText;
        onlyText.setUrls({QUrl::fromLocalFile(outside.path() + u"/notes.txt"_s)});
        QCOMPARE(tree()->Drop(pointIn(at(u"Target"_s), 0.5), &onlyText, Qt::NoModifier), std::nullopt);
    }

    void dropOntoItselfIsRefused()
    {
        folder(u"F"_s);
        link(u"F/x"_s, u"http://x.example/"_s);
        makePane();
        // The child needs a place on screen, and rows of a closed folder have none.
        tree()->expand(at(u"F"_s));
        std::unique_ptr<QMimeData> mime(model()->mimeData({at(u"F"_s)}));
        // With Shift the drop would be a move. F can go neither beside its own child, which lies
        // inside F, nor into itself.
        QCOMPARE(tree()->Drop(pointIn(at(u"F/x.url"_s), 0.5), mime.get(), Qt::ShiftModifier), std::nullopt);
        QCOMPARE(tree()->Drop(pointIn(at(u"F"_s), 0.5), mime.get(), Qt::ShiftModifier), std::nullopt);
        QVERIFY(QFileInfo(root() + u"/F"_s).isDir());
        // A refused drop must leave the disk alone: F stays where it was and no F appears within
        // it.
        QVERIFY(!QFileInfo(root() + u"/F/F"_s).exists());
        QVERIFY(at(u"F"_s).isValid());
    }
};

QTEST_MAIN(TestFavoritesPane)
#include "tst_favoritespane.moc"
