// The main window with the favorites and site icons: a completed page asks
// for its icon and the window lists show it; the favorites pane, its View
// commands, the favorites-changed message and the favorites menu's items.

#include "failonwarnings.h"
#include "comfavicon.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "commandids.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "favicondownloader.h"
#include "browsequeue.h"
#include "favoritesbar.h"
#include "favoritesmenu.h"
#include "favoritestree.h"
#include "favoritestreemodel.h"
#include "framemessages.h"
#include "historytreemodel.h"
#include "mainframefixture.h"
#include "optionbits.h"
#include "pagelistctrl.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "toolwindows.h"
#include "webframe.h"
#include "windowlistmodel.h"
#include "windowmanager.h"

#include <QBuffer>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

// Every test starts with one link, "First", new instances of the image list, favorites and icon
// singletons, and a new window. The server is shared by the whole run. Icons arrive
// asynchronously, so the tests wait for the window's icon index first and then compare the lists
// with it.
class tst_FavoritesFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void completedPageShowsItsSiteIcon();
    void declaredIconIsFetched();
    void iconsOffFetchNothing();
    void switchingIconsOffAndOn();
    void paneCommandsAndChangedMessage();
    void menuItemOpensItsLink();
    void linksInFolder_data();
    void linksInFolder();

private:
    static QByteArray png(QRgb colour);
    void writeLink(const QString &name, const QString &address);
    QList<RecordedRequest> iconRequests() const;
    QString url(const char *path) const { return m_server.url(QString::fromLatin1(path)).toString(); }
    CMainFrame *frame() const { return m_fixture->frame(); }

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

QByteArray tst_FavoritesFrame::png(QRgb colour)
{
    // One solid colour lets a test probe a single pixel to see which icon it got. PNG is lossless,
    // so the colour comes back exactly.
    QImage image(16, 16, QImage::Format_ARGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Writes the file directly, past the favorites store, so a window that is already open shows the
// link only after a reload or the favorites-changed message. A failed QVERIFY here is recorded but
// leaves only this helper, not the calling test.
void tst_FavoritesFrame::writeLink(const QString &name, const QString &address)
{
    QFile file(ProfilePaths::favoritesFolder() + u'/' + name + u".url"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(u"[InternetShortcut]\r\nURL=%1\r\n"_s.arg(address).toUtf8());
}

QList<RecordedRequest> tst_FavoritesFrame::iconRequests() const
{
    // Ours, not the engine's own favicon request.
    QList<RecordedRequest> ours;
    // The result keeps the order of the server's log and covers what was logged since init() last
    // cleared it.
    for (const RecordedRequest &request : m_server.requests())
        if (request.header("User-Agent") == "Brambleway (Favicon Downloader)")
            ours.append(request);
    return ours;
}

void tst_FavoritesFrame::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/dir/page.html", "<title>P</title>page");
    RecordingHttpServer::Response icon;
    // Opaque red for the root icon, against the green that declaredIconIsFetched() serves, so the
    // pixel tells which of the two was used.
    icon.content = png(0xFFCC2222);
    icon.contentType = "image/png";
    m_server.setResponse("/favicon.ico", icon);
}

void tst_FavoritesFrame::init()
{
    FailOnWarnings();
    QDir(ProfilePaths::favoritesFolder()).removeRecursively();
    // The folder name is appended without a separator, so profileFolder() has to end in one. The
    // paths built on favoritesFolder() add their own slash.
    QDir(ProfilePaths::profileFolder() + u"favicon"_s).removeRecursively();
    QVERIFY(QDir().mkpath(ProfilePaths::favoritesFolder()));
    // The link has to be on disk before the favorites instance and the window are created. It
    // points to the page that the icon tests open, so its image in the pane can change with that
    // page's icon.
    writeLink(u"First"_s, url("/dir/page.html"));
    QVERIFY(CComImageList::InitInstance());
    QVERIFY(CComFavorites::InitInstance());
    QVERIFY(CComFavicon::InitInstance());
    // The server outlives the tests, so its log is emptied here; otherwise the exact request
    // counts would include earlier tests.
    m_server.clearRequests();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
}

void tst_FavoritesFrame::cleanup()
{
    // The settings layer keeps what was written even when the file goes:
    // the next test starts with icons on.
    if (m_fixture) {
        // This needs the fixture's settings object, so it comes before the reset. The mask clears
        // the one bit and keeps the rest of the option word. The fixture is null when init()
        // stopped at an earlier check.
        CComSystem *system = m_fixture->system();
        system->SetOption(OptionMain, system->GetOption(OptionMain) & ~MainOption::SiteIconsOff);
    }
    // The window is destroyed before the singletons it uses, and those go in the reverse of the
    // order init() made them.
    m_fixture.reset();
    CComFavicon::ExitInstance();
    CComFavorites::ExitInstance();
    CComImageList::ExitInstance();
}

// The page scan's icon link is the address fetched, once, not the site's root icon.
void tst_FavoritesFrame::declaredIconIsFetched()
{
    RecordingHttpServer::Response icon;
    icon.content = png(0xFF22CC22);
    icon.contentType = "image/png";
    m_server.setResponse("/icons/mine.png", icon);
    // The rel value is in capitals and the href is relative to the root, so the test also covers
    // matching without regard to case and resolving the address against the page.
    m_server.setHtml("/declared.html", "<link rel='SHORTCUT ICON' href='/icons/mine.png'><title>D</title>d");
    CWebFrame *window = m_fixture->openAndWait(url("/declared.html"));
    QVERIFY(window);
    // Indexes below FixedImageCount belong to the fixed images. Reaching that bound means that a
    // site's own icon was added and assigned to the window.
    BW_TRY_VERIFY(window->GetIconIndex() >= CComImageList::FixedImageCount);
    QCOMPARE(g_pComImageList->Image(window->GetIconIndex()).toImage().pixel(4, 4), QRgb(0xFF22CC22));
    QCOMPARE(iconRequests().size(), 1);
    QCOMPARE(iconRequests().first().path, QByteArray("/icons/mine.png"));
    // The history shows the page with the same icon.
    QCOMPARE(HistoryTreeModel::PageImageFor(url("/declared.html")), window->GetIconIndex());
}

void tst_FavoritesFrame::completedPageShowsItsSiteIcon()
{
    QVERIFY(frame()->favoritesPane());
    const QModelIndex link = frame()->favoritesPane()->model()->index(0, 0);
    // Before the page has been loaded the link shows image 0. This is the starting value that the
    // last comparison of the test is measured against.
    QCOMPARE(frame()->favoritesPane()->model()->ImageOf(link), 0);
    CWebFrame *window = m_fixture->openAndWait(url("/dir/page.html"));
    QVERIFY(window);
    BW_TRY_VERIFY(window->GetIconIndex() >= CComImageList::FixedImageCount);
    const int index = window->GetIconIndex();
    // Only one window is open, so row 0 of the page list is this page.
    QCOMPARE(frame()->pageList()->model()->index(0, 0).data(CWindowListModel::IconRole).toInt(), index);
    QCOMPARE(g_pComImageList->Image(index).toImage().pixel(4, 4), QRgb(0xFFCC2222));
    // One request, for the site's root icon; the favorites pane shows it too.
    QCOMPARE(iconRequests().size(), 1);
    QCOMPARE(iconRequests().first().path, QByteArray("/favicon.ico"));
    QCOMPARE(iconRequests().first().header("Accept"), QByteArray("image/*"));
    QCOMPARE(frame()->favoritesPane()->model()->ImageOf(link), index);
}

void tst_FavoritesFrame::iconsOffFetchNothing()
{
    // The bit is set before the page opens, because the icon would be requested when the page
    // completes.
    m_fixture->system()->SetOption(OptionMain, m_fixture->system()->GetOption(OptionMain) | MainOption::SiteIconsOff);
    CWebFrame *window = m_fixture->openAndWait(url("/dir/page.html"));
    QVERIFY(window);
    QTest::qWait(300); // a request would have been made at the completion
    QVERIFY(iconRequests().isEmpty());
    QCOMPARE(window->GetIconIndex(), 0);
    // Also rules out a download that has started but has not reached the server yet.
    QCOMPARE(g_pComFavicon->Downloader().RunningCount(), 0);
}

void tst_FavoritesFrame::switchingIconsOffAndOn()
{
    CWebFrame *window = m_fixture->openAndWait(url("/dir/page.html"));
    QVERIFY(window);
    BW_TRY_VERIFY(window->GetIconIndex() >= CComImageList::FixedImageCount);
    const int index = window->GetIconIndex();
    FavoritesTreeModel *model = frame()->favoritesPane()->model();
    const QModelIndex link = model->index(0, 0);
    QCOMPARE(model->ImageOf(link), index);
    // The views follow the setting itself: nobody tells them.
    CComSystem *system = m_fixture->system();
    system->SetOption(OptionMain, system->GetOption(OptionMain) | MainOption::SiteIconsOff);
    // These are read straight after SetOption, without waiting: the icon index has to depend on
    // the option at the moment it is asked for.
    QCOMPARE(window->GetIconIndex(), 0);
    QCOMPARE(frame()->pageList()->model()->index(0, 0).data(CWindowListModel::IconRole).toInt(), 0);
    QCOMPARE(model->ImageOf(link), 0);
    system->SetOption(OptionMain, system->GetOption(OptionMain) & ~MainOption::SiteIconsOff);
    // The same index as before shows that the window's icon was only hidden while the option was
    // off, not forgotten.
    QCOMPARE(window->GetIconIndex(), index);
    QCOMPARE(frame()->pageList()->model()->index(0, 0).data(CWindowListModel::IconRole).toInt(), index);
    QCOMPARE(model->ImageOf(link), index);
}

void tst_FavoritesFrame::paneCommandsAndChangedMessage()
{
    QDockWidget *bar = frame()->favoritesBar();
    QVERIFY(bar && bar->isVisible());
    QVERIFY(frame()->commandState(Cmd::ViewFavoritesBar).checked);
    QVERIFY(frame()->ExecuteCommand(Cmd::FocusFavoritesBar));
    // Focus can arrive later than the command returns, so this is polled, while the visibility
    // checks below are immediate.
    BW_TRY_VERIFY(frame()->favoritesPane()->tree()->hasFocus());
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewFavoritesBar));
    QVERIFY(!bar->isVisible());
    QVERIFY(!frame()->commandState(Cmd::ViewFavoritesBar).checked);
    // A hidden bar can't take the focus, so its focus command has to be disabled along with it.
    QVERIFY(!frame()->commandState(Cmd::FocusFavoritesBar).enabled);
    QVERIFY(frame()->ExecuteCommand(Cmd::ViewFavoritesBar));
    QVERIFY(bar->isVisible());

    // A change outside reaches the pane and the menu through 40002.
    writeLink(u"Second"_s, url("/b"));
    QCoreApplication::postEvent(frame(), new QEvent(FrameMessage::FavoritesChanged));
    FavoritesTreeModel *model = frame()->favoritesPane()->model();
    // Wait for the pane first. The menu is then read once, without polling, so the same message
    // must have updated it by that time.
    BW_TRY_VERIFY(model->IndexOfPath(ProfilePaths::favoritesFolder() + u"/Second.url"_s).isValid());
    QStringList texts;
    for (const QAction *action : frame()->favoritesMenu()->menu()->actions())
        texts << action->text();
    QVERIFY(texts.contains(u"Second"_s));
    QVERIFY(texts.contains(u"First"_s));
}

void tst_FavoritesFrame::menuItemOpensItsLink()
{
    CFavoritesMenu *menu = frame()->favoritesMenu();
    QVERIFY(menu);
    // 45001 opens the root's links, 45002 is the only link.
    QVERIFY(menu->TargetOf(45001).openLinks);
    QVERIFY(frame()->ExecuteCommand(45002));
    // The window count is awaited before first() is called, since the list could still be empty
    // right after the command.
    BW_TRY_VERIFY(frame()->windowManager()->WindowCount() == 1);
    CWebFrame *window = frame()->windowManager()->Windows().first();
    QVERIFY(MainFrameFixture::waitForPage(window, url("/dir/page.html")));
}

void tst_FavoritesFrame::linksInFolder_data()
{
    QTest::addColumn<bool>("toBrowseManager");
    QTest::newRow("new windows") << false;
    QTest::newRow("the browse manager") << true;
}

// "Open links in folder": each in a new window, or through the browse
// manager when the favorites options say so.
void tst_FavoritesFrame::linksInFolder()
{
    QFETCH(bool, toBrowseManager);
    CComSystem *system = m_fixture->system();
    // The whole word is kept so that it can be put back at the end. cleanup() resets only the site
    // icon bit.
    const quint32 word = system->GetOption(OptionFavorites);
    system->SetOption(OptionFavorites, toBrowseManager ? word | FavoritesOption::FolderLinksToBrowseManager
                                                       : word & ~FavoritesOption::FolderLinksToBrowseManager);
    // Hidden, one at a time: the queue holds what is not open yet.
    system->SetOption(OptionTool, ToolOption::RunBrowseManagerHidden);
    // The query makes the two addresses differ while the path stays the one the server was given.
    writeLink(u"Second"_s, url("/dir/page.html?2"));
    // Reloading directly makes the second link known before the next command, with no message to
    // wait for.
    frame()->favoritesPane()->tree()->Reload();
    QVERIFY(frame()->ExecuteCommand(45001));
    BW_TRY_VERIFY(frame()->windowManager()->WindowCount() >= 1);
    CBrowseQueue *queue = frame()->toolWindows()->browseQueue();
    if (toBrowseManager) {
        // Two links through the manager: one is open in a window and the other is still queued, so
        // one window and one row. Opened directly, both get a window and the queue stays empty and
        // idle.
        QCOMPARE(frame()->windowManager()->WindowCount(), 1);
        QCOMPARE(queue->rowCount(), 1);
        QVERIFY(queue->IsRunning());
    } else {
        BW_TRY_COMPARE(frame()->windowManager()->WindowCount(), 2);
        QCOMPARE(queue->rowCount(), 0);
        QVERIFY(!queue->IsRunning());
    }
    system->SetOption(OptionFavorites, word);
}

BW_ENGINE_TEST_MAIN(tst_FavoritesFrame)
#include "tst_favoritesframe.moc"
