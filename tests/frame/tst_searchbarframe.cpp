// The search bar in the main window with real pages: Enter opens the result
// page in a new window with the words in the site's encoding (checked at the
// server), the query linkage fills the field after a visit to a result
// address and when another window becomes active, words typed into the
// address bar are searched (an odd address still opens as one), the bar's
// commands run through the main window, and the history file is gone after
// exit with "Main" bit 0x10.

#include "stringtable.h"
#include "failonwarnings.h"
#include "addressbar.h"
#include "barset.h"
#include "commandids.h"
#include "comsearchquery.h"
#include "comsearchsite.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "mainframefixture.h"
#include "privateprofile.h"
#include "profile.h"
#include "recordinghttpserver.h"
#include "searchbar.h"
#include "testprofile.h"
#include "webframe.h"
#include "windowmanager.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QStatusBar>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

void Type(QWidget *widget, const QString &text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

} // namespace

class tst_SearchBarFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void enterSearchesInANewWindow_data();
    void enterSearchesInANewWindow();
    void linkageAfterVisitsAndActivation();
    void addressBarWords_data();
    void addressBarWords();
    void barCommandsThroughTheMainWindow();
    void historyFileAtExit_data();
    void historyFileAtExit();
    void findTakesTheFieldsWords();

private:
    CWindowManager *wm() const { return m_fixture->frame()->windowManager(); }
    CSearchBar *bar() const { return m_fixture->frame()->searchBar(); }
    QString url(const QString &path) const { return m_server.url(path).toString(); }
    void MakeFixture();
    CWebFrame *WaitForNewWindow(int before);

    RecordingHttpServer m_server;
    std::unique_ptr<CComSearchSite> m_sites;
    std::unique_ptr<CComSearchQuery> m_query;
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_SearchBarFrame::initTestCase()
{
    QVERIFY(m_server.start());
    m_server.setHtml("/search", "<title>result</title>result");
    m_server.setHtml("/utf8", "<title>utf8</title>result");
    m_server.setHtml("/plain", "<title>plain</title>plain");
}

void tst_SearchBarFrame::init()
{
    FailOnWarnings();
    PrivateProfile::clearCache();
    const QString siteFile = ProfilePaths::profileFile(u"SearchSite.ini"_s);
    QFile::remove(siteFile);
    RemoveIniFile(ProfilePaths::profileFile(u"SearchBar.ini"_s));
    RemoveIniFile(ProfilePaths::profileFile(u"AddressBar.ini"_s));
    m_sites = std::make_unique<CComSearchSite>(siteFile);
    m_sites->Clear();
    // Encoding 0 (Shift_JIS) first and current, then UTF-8 with letter U.
    m_sites->AddSite(0, u"Local SJIS"_s, url(u"/search"_s) + u"?q=<ALL>"_s, QChar());
    m_sites->AddSite(1, u"Local UTF-8"_s, url(u"/utf8"_s) + u"?w=<ALL>"_s, u'U');
    m_sites->SetCurrent(0);
    QVERIFY(m_sites->SaveAll());
    g_pComSearchSite = m_sites.get();
    m_query = std::make_unique<CComSearchQuery>(siteFile);
    m_query->SetEntries({SearchQueryEntry{url(u"/search"_s) + u"?"_s, u"q="_s, 0}});
    m_query->SetEnabled(true);
    g_pComSearchQuery = m_query.get();
}

void tst_SearchBarFrame::cleanup()
{
    m_fixture.reset();
    g_pComSearchQuery = nullptr;
    g_pComSearchSite = nullptr;
    m_query.reset();
    m_sites.reset();
    m_server.clearRequests();
}

void tst_SearchBarFrame::MakeFixture()
{
    m_fixture = std::make_unique<MainFrameFixture>();
}

// The find commands of the main window look for the search field's words.
void tst_SearchBarFrame::findTakesTheFieldsWords()
{
    MakeFixture();
    QVERIFY(m_fixture->openAndWait(url(u"/plain"_s)));
    bar()->lineEdit()->setText(u"nowhere to be seen"_s);
    QVERIFY(m_fixture->frame()->ExecuteCommand(32800)); // find down
    BW_TRY_COMPARE(m_fixture->frame()->statusBar()->currentMessage(), LoadString(38003).arg(u"nowhere to be seen"_s));
    QCOMPARE(bar()->History().value(0), u"nowhere to be seen"_s);
}

CWebFrame *tst_SearchBarFrame::WaitForNewWindow(int before)
{
    if (!EngineWait::waitUntil([&] { return wm()->WindowCount() == before + 1; }, 10000))
        return nullptr;
    return wm()->Windows().constLast();
}

void tst_SearchBarFrame::enterSearchesInANewWindow_data()
{
    QTest::addColumn<QString>("words");
    QTest::addColumn<bool>("ctrlLetter");
    QTest::addColumn<QByteArray>("path");
    QTest::newRow("Shift_JIS site, Enter") << u"日本 語"_s << false << QByteArray("/search?q=%93%FA%96%7B%20%8C%EA");
    QTest::newRow("UTF-8 site, Ctrl + U") << u"日本"_s << true << QByteArray("/utf8?w=%E6%97%A5%E6%9C%AC");
}

void tst_SearchBarFrame::enterSearchesInANewWindow()
{
    QFETCH(QString, words);
    QFETCH(bool, ctrlLetter);
    QFETCH(QByteArray, path);
    MakeFixture();
    QVERIFY(m_fixture->isValid());
    QVERIFY(bar());
    CWebFrame *first = m_fixture->openAndWait(url(u"/plain"_s));
    QVERIFY(first);
    QLineEdit *field = bar()->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(field->hasFocus());
    Type(field, words);
    const int before = wm()->WindowCount();
    if (ctrlLetter)
        QTest::keyClick(field, Qt::Key_U, Qt::ControlModifier);
    else
        QTest::keyClick(field, Qt::Key_Return);
    CWebFrame *result = WaitForNewWindow(before);
    QVERIFY(result);
    QVERIFY(result != first);
    const QByteArray bare = path.left(path.indexOf('?'));
    QTRY_VERIFY_WITH_TIMEOUT(!m_server.requestsFor(bare).isEmpty(), 20000);
    QCOMPARE(m_server.requestsFor(bare).constFirst().path, path);
    QVERIFY(MainFrameFixture::waitForPage(result, url(QString::fromLatin1(path))));
}

void tst_SearchBarFrame::linkageAfterVisitsAndActivation()
{
    MakeFixture();
    QVERIFY(m_fixture->isValid());
    CWebFrame *one = m_fixture->openAndWait(url(u"/search?q=%93%FA%96%7B"_s));
    QVERIFY(one);
    QTRY_COMPARE(bar()->lineEdit()->text(), u"日本"_s);
    CWebFrame *two = m_fixture->openAndWait(url(u"/plain"_s));
    QVERIFY(two);
    // A page that is no result leaves the field as it is.
    QCOMPARE(bar()->lineEdit()->text(), u"日本"_s);
    QVERIFY(MainFrameFixture::navigateAndWait(two, url(u"/search?q=abc+def"_s)));
    QTRY_COMPARE(bar()->lineEdit()->text(), u"abc def"_s);
    // Activating the other window brings its words back.
    QVERIFY(wm()->ActivateWindow(one));
    QTRY_COMPARE(bar()->lineEdit()->text(), u"日本"_s);
    QCOMPARE(bar()->History().value(0), u"日本"_s);
    // With linkage off the field keeps what it has.
    m_query->SetEnabled(false);
    QVERIFY(wm()->ActivateWindow(two));
    QTRY_COMPARE(m_fixture->frame()->windowManager()->ActiveWindow(), two);
    QTest::qWait(50);
    QCOMPARE(bar()->lineEdit()->text(), u"日本"_s);
}

void tst_SearchBarFrame::addressBarWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("opened"); // the address the new window shows
    QTest::newRow("words with a blank are searched") << u"hello world"_s << u"/search?q=hello%20world"_s;
    QTest::newRow("one word without a dot is searched") << u"brambleway"_s << u"/search?q=brambleway"_s;
    QTest::newRow("an address opens as an address") << u"%1"_s << u"/plain"_s;
}

void tst_SearchBarFrame::addressBarWords()
{
    QFETCH(QString, typed);
    QFETCH(QString, opened);
    if (typed == u"%1"_s)
        typed = url(u"/plain"_s);
    MakeFixture();
    QVERIFY(m_fixture->isValid());
    QLineEdit *field = m_fixture->frame()->addressBar()->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    QTRY_VERIFY(field->hasFocus());
    field->clear();
    QTest::keyClicks(field, typed);
    const int before = wm()->WindowCount();
    QTest::keyClick(field, Qt::Key_Return);
    CWebFrame *window = WaitForNewWindow(before);
    QVERIFY(window);
    QVERIFY(MainFrameFixture::waitForPage(window, url(opened)));
    // The address bar keeps what was typed in its own history.
    QCOMPARE(m_fixture->frame()->addressBar()->History().value(0), typed);
}

void tst_SearchBarFrame::barCommandsThroughTheMainWindow()
{
    MakeFixture();
    QVERIFY(m_fixture->isValid());
    CMainFrame *frame = m_fixture->frame();
    // 32820 focuses the field with its text selected.
    bar()->lineEdit()->setText(u"words"_s);
    QVERIFY(frame->ExecuteCommand(Cmd::FocusSearchBar));
    QTRY_VERIFY(bar()->lineEdit()->hasFocus());
    QCOMPARE(bar()->lineEdit()->selectedText(), u"words"_s);
    // The search button's click runs 35002 through the dispatcher.
    const int before = wm()->WindowCount();
    QTest::mouseClick(bar()->button(CSearchBar::SearchButtonCommand), Qt::LeftButton, {}, QPoint(6, 6));
    CWebFrame *window = WaitForNewWindow(before);
    QVERIFY(window);
    QVERIFY(MainFrameFixture::waitForPage(window, url(u"/search?q=words"_s)));
    // A site from the menu: 42202 makes the second site current.
    QVERIFY(frame->ExecuteCommand(42202));
    QCOMPARE(m_sites->Current(), 1);
    QVERIFY(frame->commandState(42202).checked);
    QVERIFY(!frame->commandState(42201).checked);
    // The menu's items follow their commands: the sites, adding a site and
    // the options dialog's site page.
    QMenu *menu = bar()->siteMenu();
    Q_EMIT menu->aboutToShow();
    QList<bool> enabled;
    for (QAction *action : menu->actions()) {
        if (!action->isSeparator())
            enabled.append(action->isEnabled());
    }
    QCOMPARE(enabled, (QList<bool>{true, true, true, true}));
    // 32809 hides and shows the band.
    QVERIFY(bar()->isVisible());
    QVERIFY(frame->ExecuteCommand(Cmd::ViewSearchBar));
    QTRY_VERIFY(!bar()->isVisible());
    QVERIFY(!frame->commandState(Cmd::FocusSearchBar).enabled);
    QVERIFY(frame->ExecuteCommand(Cmd::ViewSearchBar));
    QTRY_VERIFY(bar()->isVisible());
}

void tst_SearchBarFrame::historyFileAtExit_data()
{
    QTest::addColumn<bool>("deleteOnExit");
    QTest::newRow("kept") << false;
    QTest::newRow("gone with Main bit 0x10") << true;
}

void tst_SearchBarFrame::historyFileAtExit()
{
    QFETCH(bool, deleteOnExit);
    MakeFixture();
    QVERIFY(m_fixture->isValid());
    const QString file = ProfilePaths::profileFile(u"SearchBar.ini"_s);
    m_fixture->system()->SetOption(OptionMain,
                                   deleteOnExit ? (m_fixture->system()->GetOption(OptionMain) | 0x10)
                                                : (m_fixture->system()->GetOption(OptionMain) & ~0x10u));
    bar()->PutText(u"remembered"_s);
    QVERIFY(m_fixture->frame()->RequestExit());
    m_fixture.reset();
    QCOMPARE(QFile::exists(file), !deleteOnExit);
    if (!deleteOnExit) {
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        QCOMPARE(in.readAll(), QByteArray("remembered\r\n"));
    }
}

BW_ENGINE_TEST_MAIN(tst_SearchBarFrame)
#include "tst_searchbarframe.moc"
