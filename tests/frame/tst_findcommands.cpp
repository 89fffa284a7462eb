// The find and mark commands of the main window and the find messages, with
// a real page and a small search field in place of the search bar: what
// each command takes from the field, what it asks of the active page, and
// the keys F3 and F2.

#include "commandids.h"
#include "enginedocumentwalker.h"
#include "enginetestenv.h"
#include "enginewait.h"
#include "framemessages.h"
#include "mainframe.h"
#include "mainframefixture.h"
#include "pagefind.h"
#include "pagefinder.h"
#include "recordinghttpserver.h"
#include "searchfieldport.h"
#include "webframe.h"
#include "webview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Stands in for the search bar and logs what the window asks of it. The find text and the whole
// text are set separately, so a test can tell which of the two a command read.
class FakeSearchField final : public SearchFieldPort
{
public:
    QString findText; // what FindText answers
    QString wholeText;
    bool shown = true;
    QList<bool> rememberArgs;
    QStringList put;
    int focusCalls = 0;

    QString FindText(bool remember) override
    {
        // The flag is only logged. findFromField() checks that it follows the bar's visibility.
        rememberArgs.append(remember);
        return findText;
    }
    QString WholeText() const override { return wholeText; }
    void PutText(const QString &text) override
    {
        put.append(text);
        // A put text replaces both values, so a search that follows reads back what was just put.
        // findDialogCommand() depends on this.
        findText = wholeText = text;
    }
    bool IsFieldShown() const override { return shown; }
    void FocusField() override { ++focusCalls; }
};

// Turns the page's asynchronous script call into a plain one by running the event loop until the
// answer arrives. Without an answer in ten seconds the result is an invalid QVariant, whose
// toString() is empty, the same as for no selection or no marks.
QVariant run(CWebFrame *window, const QString &source)
{
    QVariant result;
    bool done = false;
    window->view()->enginePage()->RunScript(source, [&](const QVariant &v) {
        result = v;
        done = true;
    });
    EngineWait::waitUntil([&] { return done; }, 10000);
    return result;
}

// Where the top document's selection starts: "<paragraph id>:<offset>", or
// empty without one.
const QString kSelectionAt = u"(function () { var s = getSelection(); if (!s.rangeCount || s.isCollapsed) return '';"
                             " var r = s.getRangeAt(0); return r.startContainer.parentNode.id + ':' + r.startOffset; })()"_s;
// The test page has no span elements of its own, so every span listed is a mark. They come in
// document order as "<id>:<text>", and several can share an id.
const QString kMarks = u"Array.prototype.map.call(document.querySelectorAll('span'), function (s) {"
                       " return s.id + ':' + s.textContent; }).join(' ')"_s;

} // namespace

// All tests use one page with known offsets and read the outcome back from it by script. Finding
// and marking are asynchronous, so expected results are polled, and an expected absence is checked
// after a fixed wait.
class tst_FindCommands final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void findFromField_data();
    void findFromField();
    void findWithoutPortDoesNothing();
    void markAndUnmarkFromField();
    void selectionCommands_data();
    void selectionCommands();
    void findDialogCommand();
    void notFoundInStatusBar();
    void messageFromAnySender_data();
    void messageFromAnySender();
    void keysRunTheCommands();
    void commandsNeedAnActiveWindow();
    void autoMarkTakesTheFieldText();

private:
    CMainFrame *frame() const { return m_fixture->frame(); }
    CWebFrame *openPage();
    bool waitForSelection(CWebFrame *window, const QString &at);

    RecordingHttpServer m_server;
    std::unique_ptr<MainFrameFixture> m_fixture;
    FakeSearchField m_field;
};

void tst_FindCommands::initTestCase()
{
    QVERIFY(m_server.start());
    // In paragraph a, "apple" starts at 4 and "Apple" at 14, ending at 19. In paragraph b, "apple"
    // starts at 5. The expected positions a:4, a:14 and b:5 in the tests come from this text, so
    // changing it means changing them.
    m_server.setHtml("/page", "<!doctype html><title>t</title><p id=a>one apple two Apple</p><p id=b>pear apple</p>");
}

void tst_FindCommands::init()
{
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
    // The field is a member that lives through all tests, so its texts, logs and counters are
    // reset by assigning a new one. The address handed to the window stays the same.
    m_field = FakeSearchField();
    frame()->SetSearchFieldPort(&m_field);
}

void tst_FindCommands::cleanup()
{
    // The window is made to let go of the field before it is destroyed.
    frame()->SetSearchFieldPort(nullptr);
    m_fixture.reset();
}

CWebFrame *tst_FindCommands::openPage()
{
    return m_fixture->openAndWait(m_server.url(u"/page"_s).toString());
}

bool tst_FindCommands::waitForSelection(CWebFrame *window, const QString &at)
{
    // Each poll runs the script again, because the selection moves some time after the command has
    // returned.
    return EngineWait::waitUntil([&] { return run(window, kSelectionAt).toString() == at; }, 10000);
}

void tst_FindCommands::findFromField_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("selections");
    // The default search ignores case, so "apple" also stops at "Apple" at a:14. Down starts from
    // the top and up from the end, as the first position in each row shows.
    QTest::newRow("down, bar shown") << int(Cmd::FindNext) << true << QStringList{u"a:4"_s, u"a:14"_s, u"b:5"_s};
    QTest::newRow("down, bar hidden") << int(Cmd::FindNext) << false << QStringList{u"a:4"_s, u"a:14"_s};
    QTest::newRow("up") << int(Cmd::FindPrevious) << true << QStringList{u"b:5"_s, u"a:14"_s, u"a:4"_s};
}

void tst_FindCommands::findFromField()
{
    QFETCH(int, command);
    QFETCH(bool, shown);
    QFETCH(QStringList, selections);
    CWebFrame *window = openPage();
    QVERIFY(window);
    m_field.findText = u"apple"_s;
    m_field.shown = shown;
    // Each find continues from the current selection, so the position has to be reached before the
    // next command is sent.
    for (const QString &at : selections) {
        QVERIFY(frame()->ExecuteCommand(command));
        QVERIFY2(waitForSelection(window, at), qPrintable(at));
    }
    // The field remembers the text only while the bar is shown, and gets
    // the focus back only then.
    QCOMPARE(m_field.rememberArgs, QList<bool>(selections.size(), shown));
    QCOMPARE(m_field.focusCalls, shown ? int(selections.size()) : 0);
}

void tst_FindCommands::findWithoutPortDoesNothing()
{
    CWebFrame *window = openPage();
    QVERIFY(window);
    frame()->SetSearchFieldPort(nullptr);
    // The command still reports success without a field. It is enabled because a window is open;
    // there is just no text to search for.
    QVERIFY(frame()->ExecuteCommand(Cmd::FindNext));
    QVERIFY(frame()->ExecuteCommand(Cmd::Mark));
    // An empty field does nothing either.
    frame()->SetSearchFieldPort(&m_field);
    QVERIFY(frame()->ExecuteCommand(Cmd::FindNext));
    // Nothing happening can't be polled for, so a stray search or mark gets some time to show up
    // before the checks.
    QTest::qWait(300);
    QCOMPARE(run(window, kSelectionAt).toString(), QString());
    QCOMPARE(run(window, kMarks).toString(), QString());
    QVERIFY(frame()->statusBar()->currentMessage().isEmpty());
}

void tst_FindCommands::markAndUnmarkFromField()
{
    CWebFrame *window = openPage();
    QVERIFY(window);
    // The ideographic space U+3000 separates words as a plain space does, giving "pear" and "two".
    // The marks are listed in page order, so "two" from the first paragraph comes before "pear".
    m_field.wholeText = u"pear\u3000two"_s;
    m_field.findText = u"selected part only"_s; // marking takes the whole text
    QVERIFY(frame()->ExecuteCommand(Cmd::Mark));
    BW_TRY_COMPARE(run(window, kMarks).toString(), u"BrambleMarkClrSrc:two BrambleMarkClrSrc:pear"_s);
    QCOMPARE(m_field.focusCalls, 1);
    QVERIFY(frame()->ExecuteCommand(Cmd::ClearMark));
    BW_TRY_COMPARE(run(window, kMarks).toString(), QString());
}

void tst_FindCommands::selectionCommands_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("selectionAfter");
    QTest::addColumn<QString>("marks");
    // Starting from "Apple" at a:14, the next match is b:5 and the previous one is a:4. The marks
    // column is compared for the mark command only, the selection for the two finds.
    QTest::newRow("find selection down") << int(Cmd::FindSelectionNext) << u"b:5"_s << QString();
    QTest::newRow("find selection up") << int(Cmd::FindSelectionPrevious) << u"a:4"_s << QString();
    QTest::newRow("mark selection") << int(Cmd::MarkSelection) << u"a:14"_s
                                    << u"BrambleMarkClrSrc:apple BrambleMarkClrSrc:Apple BrambleMarkClrSrc:apple"_s;
}

void tst_FindCommands::selectionCommands()
{
    QFETCH(int, command);
    QFETCH(QString, selectionAfter);
    QFETCH(QString, marks);
    CWebFrame *window = openPage();
    QVERIFY(window);
    // The second "Apple" is selected; the commands work without a search
    // field too, and put the text into it when there is one.
    for (bool withField : {false, true}) {
        frame()->SetSearchFieldPort(withField ? &m_field : nullptr);
        bool unmarked = false;
        // Marks from the first pass would split the paragraph's text. The range below counts
        // offsets 14 to 19 in the first text node, so that node has to be whole again, and the
        // callback is awaited for that reason.
        window->finder()->Unmark(PageFind::MarkKind::Search, [&](bool) { unmarked = true; });
        BW_TRY_VERIFY(unmarked);
        run(window, u"(function () { var t = document.getElementById('a').firstChild; var r = document.createRange();"
                    " r.setStart(t, 14); r.setEnd(t, 19); getSelection().removeAllRanges(); getSelection().addRange(r); })()"_s);
        QVERIFY(waitForSelection(window, u"a:14"_s));
        QVERIFY(frame()->ExecuteCommand(command));
        if (command == Cmd::MarkSelection)
            BW_TRY_COMPARE(run(window, kMarks).toString(), marks);
        else
            QVERIFY(waitForSelection(window, selectionAfter));
    }
    // Only the second pass had a field, so there is one put text and one focus call after two
    // commands.
    QCOMPARE(m_field.put, QStringList{u"Apple"_s});
    QCOMPARE(m_field.focusCalls, 1);
}

void tst_FindCommands::findDialogCommand()
{
    CWebFrame *window = openPage();
    QVERIFY(window);
    // Nothing selected: the field is shown and focused, nothing is found.
    m_field.shown = true;
    QVERIFY(frame()->ExecuteCommand(Cmd::Find));
    // Polled, since the command does not finish with the field before it returns.
    BW_TRY_COMPARE(m_field.focusCalls, 1);
    QVERIFY(m_field.put.isEmpty());
    // A selection goes into the field and is found from there.
    run(window, u"(function () { var t = document.getElementById('a').firstChild; var r = document.createRange();"
                " r.setStart(t, 4); r.setEnd(t, 9); getSelection().removeAllRanges(); getSelection().addRange(r); })()"_s);
    QVERIFY(waitForSelection(window, u"a:4"_s));
    QVERIFY(frame()->ExecuteCommand(Cmd::Find));
    BW_TRY_COMPARE(m_field.put, QStringList{u"apple"_s});
    // One call from the first command and at least one from the second. An exact count isn't
    // required, because putting the text and finding it may each focus the field.
    QVERIFY(m_field.focusCalls >= 2);
    // The search starts at the selected "apple" at a:4 and goes on to the next match, a:14, not to
    // the same one again.
    QVERIFY(waitForSelection(window, u"a:14"_s));
}

void tst_FindCommands::notFoundInStatusBar()
{
    CWebFrame *window = openPage();
    QVERIFY(window);
    m_field.findText = u"abc"_s;
    QVERIFY(frame()->ExecuteCommand(Cmd::FindNext));
    // The searched text appears in the message between plain double quotes.
    BW_TRY_COMPARE(frame()->statusBar()->currentMessage(), u"\"abc\" は見つかりませんでした"_s);
}

void tst_FindCommands::messageFromAnySender_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<QString>("marks");
    using namespace PageFind;
    // The low half of the word holds the action: 1 down, 2 up, 4 mark and 8 unmark. The high half
    // holds the search flags. With MatchCase the search for "Apple" passes over a:4 and stops at
    // a:14.
    QTest::newRow("down, match case") << (MatchCase << 16 | 1u) << u"Apple"_s << u"a:14"_s << QString();
    QTest::newRow("up, whole word") << (WholeWord << 16 | 2u) << u"apple"_s << u"b:5"_s << QString();
    QTest::newRow("mark, find kind") << 4u << u"pear"_s << QString() << u"BrambleMarkClrFnd:pear"_s;
}

void tst_FindCommands::messageFromAnySender()
{
    QFETCH(quint32, word);
    QFETCH(QString, text);
    QFETCH(QString, selection);
    QFETCH(QString, marks);
    CWebFrame *window = openPage();
    QVERIFY(window);
    // The text travels in the event and the field is left empty, so a result can't come from the
    // field.
    QCoreApplication::postEvent(frame(), new FindInPageEvent(FrameMessage::FindInPageEx, text, word));
    // The mark row has no selection to wait for, so it takes this branch and returns.
    if (!marks.isEmpty()) {
        BW_TRY_COMPARE(run(window, kMarks).toString(), marks);
        // The search kind's unmark leaves the find kind alone; its own removes it.
        QCoreApplication::postEvent(frame(), new FindInPageEvent(FrameMessage::FindInPage, QString(), 8));
        QTest::qWait(300);
        QCOMPARE(run(window, kMarks).toString(), marks);
        QCoreApplication::postEvent(frame(), new FindInPageEvent(FrameMessage::FindInPageEx, QString(), 8));
        BW_TRY_COMPARE(run(window, kMarks).toString(), QString());
        return;
    }
    QVERIFY(waitForSelection(window, selection));
}

void tst_FindCommands::keysRunTheCommands()
{
    CWebFrame *window = openPage();
    QVERIFY(window);
    // Both texts are set because F3 reads the find text and F2 the whole text.
    m_field.findText = m_field.wholeText = u"apple"_s;
    QKeyEvent f3(QEvent::KeyPress, Qt::Key_F3, Qt::NoModifier);
    // The key goes straight to the window's handler, and true means that the window has taken it.
    QVERIFY(frame()->HandleMainKey(&f3));
    QVERIFY(waitForSelection(window, u"a:4"_s));
    QKeyEvent f2(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
    QVERIFY(frame()->HandleMainKey(&f2));
    BW_TRY_COMPARE(run(window, kMarks).toString(),
                   u"BrambleMarkClrSrc:apple BrambleMarkClrSrc:Apple BrambleMarkClrSrc:apple"_s);
    QKeyEvent shiftF2(QEvent::KeyPress, Qt::Key_F2, Qt::ShiftModifier);
    QVERIFY(frame()->HandleMainKey(&shiftF2));
    BW_TRY_COMPARE(run(window, kMarks).toString(), QString());
}

void tst_FindCommands::commandsNeedAnActiveWindow()
{
    // The loop relies on these ids being consecutive. Cmd::Find lies outside the range and stays
    // enabled without a window, since it can at least show the field.
    for (int id = Cmd::FindNext; id <= Cmd::MarkSelection; ++id)
        QVERIFY2(!frame()->commandState(id).enabled, qPrintable(QString::number(id)));
    QVERIFY(frame()->commandState(Cmd::Find).enabled);
    // The messages need one too.
    QCoreApplication::postEvent(frame(), new FindInPageEvent(FrameMessage::FindInPage, u"apple"_s, 1));
    // Delivers the message now, while no window is open. Left in the queue, it would arrive once
    // the page is there and test something else.
    QCoreApplication::sendPostedEvents(frame());
    QVERIFY(openPage());
    for (int id = Cmd::FindNext; id <= Cmd::MarkSelection; ++id)
        QVERIFY(frame()->commandState(id).enabled);
}

void tst_FindCommands::autoMarkTakesTheFieldText()
{
    // The state and the field's text are set before the page opens. No mark command follows, so
    // the mark can only come from the page being opened.
    m_fixture->system()->SetState(PageFind::AutoMarkState, true, false);
    m_field.wholeText = u"pear"_s;
    CWebFrame *window = openPage();
    QVERIFY(window);
    BW_TRY_COMPARE(run(window, kMarks).toString(), u"BrambleMarkClrSrc:pear"_s);
}

BW_ENGINE_TEST_MAIN(tst_FindCommands)
#include "tst_findcommands.moc"
