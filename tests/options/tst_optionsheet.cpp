// The options dialog's frame: the page list and Ctrl+Tab going round the
// pages, the remembered page, the Apply button following the changed marks,
// a page that refuses to be left, OK, Cancel, and a preparation that fails.

#include "failonwarnings.h"
#include "optionpage.h"
#include "optionpages.h"
#include "optionsfixture.h"
#include "optionsheet.h"

#include <QApplication>
#include <QCheckBox>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The page list's entry for index is the selected one and the stack shows its page.
bool ShowsPage(COptionSheet &sheet, int index)
{
    // Four views of the current page have to agree: the sheet's own index, the list's current
    // entry, its single selected row and the visible widget. The null test on page(index) stands
    // before isVisible(), so a page that was never made gives false. A widget is visible only
    // inside a shown window, so callers show the sheet first.
    const QModelIndexList selected = sheet.pageList()->selectionModel()->selectedRows();
    return sheet.CurrentPage() == index && sheet.pageList()->currentIndex().row() == index && selected.size() == 1
        && selected.first().row() == index && sheet.page(index) && sheet.page(index)->isVisible();
}

void ClickEntry(COptionSheet &sheet, int index)
{
    // The entries are drawn in the viewport and visualRect() answers in its coordinates, so the
    // click has to be sent there and not to the list itself.
    QListView *list = sheet.pageList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(index, 0)).center());
}

QMessageBox *RangeMessage()
{
    // The visibility test skips a box that is closed but not yet deleted. With no box up the
    // result is null, which lets callers wait for a message to come or to go.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == u"IntegerRangeMessage"_s && widget->isVisible())
            return qobject_cast<QMessageBox *>(widget);
    }
    return nullptr;
}

QByteArray IndexLine(int index)
{
    // This is the whole settings file, so tests can compare it byte for byte: IndexLine(3) gives
    // "[Option]", CR LF, "Index=3", CR LF.
    return "[Option]\r\nIndex=" + QByteArray::number(index) + "\r\n";
}

} // namespace

class tst_OptionSheet final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void opensWithEveryPageInOrder();
    void ctrlTabGoesRound_data();
    void ctrlTabGoesRound();
    void listClicksShowPagesAndKeysDoNothing();
    void pageThatRefusesToBeLeftKeepsItsEntry_data();
    void pageThatRefusesToBeLeftKeepsItsEntry();
    void rememberedPage_data();
    void rememberedPage();
    void applyFollowsTheChangedMarks();
    void okWithoutChangesWritesNothing();
    void failedPreparationKeepsTheDialogClosed();

private:
    // Built anew by init() for each test function and data row. The sheets made on the stack are
    // gone before cleanup() resets it, so they never outlive the context they were given.
    std::unique_ptr<OptionsFixture> m_fixture;
};

void tst_OptionSheet::init()
{
    FailOnWarnings();
    // Page 3 is the remembered page the tests count on later, in openAt.value_or(3) and
    // IndexLine(3) for example.
    m_fixture = std::make_unique<OptionsFixture>(IndexLine(3));
    QVERIFY(m_fixture->isValid());
}

// A failed check returns from the test function at once, so a box can still be up here. The loop
// ends because done() hides the box and RangeMessage() finds visible ones only.
void tst_OptionSheet::cleanup()
{
    // A range message left by a failing test would block the next one.
    while (QMessageBox *box = RangeMessage())
        box->done(QMessageBox::Ok);
    m_fixture.reset();
}

void tst_OptionSheet::opensWithEveryPageInOrder()
{
    COptionSheet sheet(m_fixture->context(), std::nullopt);
    QVERIFY(sheet.Prepare());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QCOMPARE(sheet.windowTitle(), u"Brambleway オプション"_s);
    QCOMPARE(sheet.okButton()->text(), u"OK"_s);
    QCOMPARE(sheet.cancelButton()->text(), u"キャンセル"_s);
    QCOMPARE(sheet.applyButton()->text(), u"適用(&A)"_s);
    QAbstractItemModel *titles = sheet.pageList()->model();
    QCOMPARE(titles->rowCount(), OptionPages::Count);
    // Model entry, page widget and OptionPages must give the same title at the same index, since
    // the list row is used as the page index everywhere else.
    for (int i = 0; i < OptionPages::Count; ++i) {
        QCOMPARE(titles->index(i, 0).data().toString(), OptionPages::Title(i));
        QVERIFY(sheet.page(i));
        QCOMPARE(sheet.page(i)->title(), OptionPages::Title(i));
    }
    // These two titles are written out, so they catch a change of order or wording that the loop,
    // with OptionPages on its expected side, would accept.
    QCOMPARE(titles->index(0, 0).data().toString(), u"全般"_s);
    QCOMPARE(titles->index(18, 0).data().toString(), u"プロキシサーバー"_s);
    // Opened without a page: the one remembered in the file.
    QVERIFY(ShowsPage(sheet, 3));
    // Every title can be read whole, and none needs a scroll bar.
    QListView *list = sheet.pageList();
    // An entry cut off at the edge fails too, because contains() wants the whole rectangle.
    // ClickEntry() relies on this: it does not scroll before it clicks.
    for (int i = 0; i < OptionPages::Count; ++i)
        QVERIFY(list->viewport()->rect().contains(list->visualRect(titles->index(i, 0))));
}

void tst_OptionSheet::ctrlTabGoesRound_data()
{
    // The expected page is the start plus or minus one, wrapped over 0 to 18: 18 + 1 gives 0, and
    // 0 - 1 gives 18.
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    const Qt::KeyboardModifiers ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("next") << 0 << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("next from the last is the first") << 18 << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("previous") << 7 << int(Qt::Key_Tab) << ctrlShift << 6;
    QTest::newRow("previous from the first is the last") << 0 << int(Qt::Key_Tab) << ctrlShift << 18;
    // Qt commonly reports Shift+Tab from a keyboard as Key_Backtab, so both forms have to go back
    // one page.
    QTest::newRow("previous as backtab") << 0 << int(Qt::Key_Backtab) << ctrlShift << 18;
    QTest::newRow("next into a page with controls") << 13 << int(Qt::Key_Tab) << ctrl << 14;
    QTest::newRow("previous into a page with controls") << 13 << int(Qt::Key_Tab) << ctrlShift << 12;
    QTest::newRow("tab alone moves the focus only") << 4 << int(Qt::Key_Tab) << Qt::KeyboardModifiers() << 4;
}

void tst_OptionSheet::ctrlTabGoesRound()
{
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);
    COptionSheet sheet(m_fixture->context(), start);
    QVERIFY(sheet.Prepare());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(ShowsPage(sheet, start));
    // The key is sent where a real one would arrive. When a control on the page has the focus,
    // this shows that the control does not swallow Ctrl+Tab before the sheet sees it.
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : &sheet;
    QTest::keyClick(target, Qt::Key(key), modifiers);
    QVERIFY(ShowsPage(sheet, expected));
    // The keyboard goes on in the page shown, when it has a control to take it.
    const QList<QWidget *> controls = sheet.page(expected)->findChildren<QWidget *>();
    // A page without a control that takes Tab has nowhere to put the focus, so it is left out. The
    // policy is a set of flags, and the mask also matches StrongFocus, which includes TabFocus.
    if (std::any_of(controls.cbegin(), controls.cend(), [](QWidget *w) { return w->focusPolicy() & Qt::TabFocus; }))
        QTRY_VERIFY(sheet.page(expected)->isAncestorOf(QApplication::focusWidget()));
}

void tst_OptionSheet::listClicksShowPagesAndKeysDoNothing()
{
    COptionSheet sheet(m_fixture->context(), 0);
    QVERIFY(sheet.Prepare());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    ClickEntry(sheet, 12);
    QVERIFY(ShowsPage(sheet, 12));
    ClickEntry(sheet, 18);
    QVERIFY(ShowsPage(sheet, 18));

    // The list takes no keys and no other mouse work.
    QListView *list = sheet.pageList();
    // The keys go straight to the list although it has no focus. A plain QListView would move from
    // 18 to 17 on Up and to 0 on Home.
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Home);
    QVERIFY(ShowsPage(sheet, 18));
    // Entry 1 is not the page shown, so a press wrongly taken as a choice would be seen in
    // ShowsPage().
    const QPoint second = list->visualRect(list->model()->index(1, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::RightButton, {}, second);
    QTest::mouseDClick(list->viewport(), Qt::RightButton, {}, second);
    QTest::mousePress(list->viewport(), Qt::MiddleButton, {}, second);
    QTest::mouseRelease(list->viewport(), Qt::MiddleButton, {}, second);
    QVERIFY(ShowsPage(sheet, 18));
    // A click below the last entry shows nothing new.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(2, list->viewport()->height() - 1));
    QVERIFY(ShowsPage(sheet, 18));
    // The left clicks above must not have moved the keyboard to the list either.
    QVERIFY(!list->hasFocus());
}

void tst_OptionSheet::pageThatRefusesToBeLeftKeepsItsEntry_data()
{
    QTest::addColumn<bool>("byClick"); // else by Ctrl+Tab
    QTest::newRow("click on an entry") << true;
    QTest::newRow("Ctrl+Tab") << false;
}

void tst_OptionSheet::pageThatRefusesToBeLeftKeepsItsEntry()
{
    QFETCH(bool, byClick);
    constexpr int BrowseManager = 14;
    COptionSheet sheet(m_fixture->context(), BrowseManager);
    QVERIFY(sheet.Prepare());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QLineEdit *batch = FieldLabelled(sheet.page(BrowseManager), u"同時に巡回するページ数(1～9)(&N):"_s);
    QVERIFY(batch);
    // Selecting first makes the typed digit replace the old value instead of being added to it.
    batch->selectAll();
    QTest::keyClicks(batch, u"0"_s);
    // The field itself has to accept 0 while typing. The range of 1 to 9 is enforced on leaving
    // the page, and that is what this test is about.
    QCOMPARE(batch->text(), u"0"_s);

    if (byClick)
        ClickEntry(sheet, 2);
    else
        QTest::keyClick(batch, Qt::Key_Tab, Qt::ControlModifier);
    QTRY_VERIFY(RangeMessage());
    // After a click on entry 2 the list must also have its selection back on 14, which ShowsPage()
    // checks along with the page.
    QVERIFY(ShowsPage(sheet, BrowseManager));
    QVERIFY(RangeMessage()->text().contains(u"1 から 9"_s));
    RangeMessage()->done(QMessageBox::Ok);
    QTRY_VERIFY(!RangeMessage());

    // Once the field is right again the page can be left.
    batch->selectAll();
    QTest::keyClicks(batch, u"4"_s);
    if (byClick)
        ClickEntry(sheet, 2);
    else
        QTest::keyClick(batch, Qt::Key_Tab, Qt::ControlModifier);
    // The click leads to page 2, while Ctrl+Tab leads from 14 to 15.
    QVERIFY(ShowsPage(sheet, byClick ? 2 : BrowseManager + 1));
    QVERIFY(!RangeMessage());
}

void tst_OptionSheet::rememberedPage_data()
{
    QTest::addColumn<std::optional<int>>("openAt");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("remembered");
    // Each run starts with 3 in the file and moves to page 11. Only OK after a plain opening
    // stores 11; Cancel keeps 3, and so does OK when the caller chose the page.
    QTest::newRow("plain opening, OK") << std::optional<int>() << true << 11;
    QTest::newRow("plain opening, Cancel") << std::optional<int>() << false << 3;
    QTest::newRow("at the search-site page, OK") << std::optional<int>(OptionPages::SearchSiteEdit) << true << 3;
    QTest::newRow("at the toolbar page, OK") << std::optional<int>(OptionPages::ToolBar) << true << 3;
}

void tst_OptionSheet::rememberedPage()
{
    QFETCH(std::optional<int>, openAt);
    QFETCH(bool, ok);
    QFETCH(int, remembered);
    // The QPointer turns null when the sheet is destroyed, so the wait after the click can see the
    // deletion without touching freed memory.
    QPointer<COptionSheet> sheet = COptionSheet::Open(nullptr, openAt, m_fixture->context());
    QVERIFY(sheet);
    QVERIFY(QTest::qWaitForWindowExposed(sheet));
    QVERIFY(sheet->isModal());
    QVERIFY(ShowsPage(*sheet, openAt.value_or(3)));
    ClickEntry(*sheet, 11);
    QVERIFY(ShowsPage(*sheet, 11));
    QTest::mouseClick(ok ? sheet->okButton() : sheet->cancelButton(), Qt::LeftButton);
    QTRY_VERIFY(!sheet); // deleted once closed

    QCOMPARE(m_fixture->system->GetOptionIndex(), remembered);
    // Comparing the whole file also shows that OK wrote no other key.
    QCOMPARE(m_fixture->settings(), IndexLine(remembered));
    // The next plain opening shows the remembered page.
    COptionSheet again(m_fixture->context(), std::nullopt);
    QVERIFY(again.Prepare());
    // This sheet is prepared but not shown, so ShowsPage() would fail here and only the index is
    // compared.
    QCOMPARE(again.CurrentPage(), remembered);
}

void tst_OptionSheet::applyFollowsTheChangedMarks()
{
    constexpr int Exit = 2;
    COptionSheet sheet(m_fixture->context(), Exit);
    QVERIFY(sheet.Prepare());
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(!sheet.applyButton()->isEnabled());

    QAbstractButton *confirm = ButtonWithText(sheet.page(Exit), u"アプリケーションの終了時に確認(&X)"_s);
    QVERIFY(confirm);
    // A check box reacts over its indicator and text only. The centre of one stretched across the
    // page could miss both, so the click goes 6 pixels from the left edge.
    QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(6, confirm->height() / 2));
    QVERIFY(sheet.page(Exit)->isChanged());
    QVERIFY(sheet.applyButton()->isEnabled());
    // Another page's state does not matter to the button while one is marked.
    ClickEntry(sheet, 0);
    QVERIFY(sheet.applyButton()->isEnabled());

    QTest::mouseClick(sheet.applyButton(), Qt::LeftButton);
    QVERIFY(!sheet.applyButton()->isEnabled());
    QVERIFY(!sheet.page(Exit)->isChanged());
    QVERIFY(sheet.isVisible());
    // The file holds the same number in decimal: 0x10300 is 65536 + 768 = 66304.
    QCOMPARE(m_fixture->system->GetOption(OptionMain), 0x10300u);
    const QByteArray applied = m_fixture->settings();
    QVERIFY(applied.contains("Main=66304"));

    // Changed again and cancelled: nothing more reaches the file.
    ClickEntry(sheet, Exit);
    QTest::mouseClick(confirm, Qt::LeftButton, {}, QPoint(6, confirm->height() / 2));
    QVERIFY(sheet.applyButton()->isEnabled());
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    QVERIFY(!sheet.isVisible());
    QCOMPARE(sheet.result(), int(QDialog::Rejected));
    QCOMPARE(m_fixture->settings(), applied);
    QCOMPARE(m_fixture->system->GetOption(OptionMain), 0x10300u);
}

void tst_OptionSheet::okWithoutChangesWritesNothing()
{
    const QByteArray before = m_fixture->settings();
    // Every page is both the first one and one visited later, because filling, showing or leaving
    // a page could each mark it as changed. The explicit start also matters: OK after a plain
    // opening would store the index of the last page shown.
    for (int start = 0; start < OptionPages::Count; ++start) {
        COptionSheet sheet(m_fixture->context(), start);
        QVERIFY(sheet.Prepare());
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        for (int i = 0; i < OptionPages::Count; ++i) {
            // Each step leaves the page before it, so this also shows that no page refuses its own
            // loaded values.
            QVERIFY(sheet.ShowPage(i));
            QVERIFY2(!sheet.page(i)->isChanged(), qPrintable(OptionPages::Title(i)));
        }
        QVERIFY(!sheet.applyButton()->isEnabled());
        QTest::mouseClick(sheet.okButton(), Qt::LeftButton);
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
    }
    QCOMPARE(m_fixture->settings(), before);
}

void tst_OptionSheet::failedPreparationKeepsTheDialogClosed()
{
    // Without the general settings the pages over them cannot prepare.
    COptionContext context = m_fixture->context();
    // Only this local copy loses the pointer; the fixture keeps its settings for the comparison at
    // the end.
    context.system = nullptr;
    QVERIFY(!COptionSheet::Open(nullptr, std::nullopt, context));
    QVERIFY(!COptionSheet::Open(nullptr, 7, context));
    // Queued events run first, so a sheet that was going to appear late would be found by the
    // loop.
    QCoreApplication::processEvents();
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY(!qobject_cast<COptionSheet *>(widget));
    QCOMPARE(m_fixture->settings(), IndexLine(3));
}

QTEST_MAIN(tst_OptionSheet)
#include "tst_optionsheet.moc"
