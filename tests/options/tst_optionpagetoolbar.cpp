// The options page "ツールバー" over the toolbar of a main window: each edit
// of the list, applied, is the saved layout record and the toolbar's buttons
// in their new order and visibility at once; the label and icon switches are
// the "MainFrame"/"State" bits and the toolbar's look; reset asks first;
// what is not applied is written nowhere.

#include "barset.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "optioncontext.h"
#include "optionscontrols.h"
#include "optionpagetoolbar.h"
#include "settings.h"
#include "standardtoolbar.h"
#include "testprofile.h"
#include "toolbarlayoutmodel.h"
#include "toolbarlayouttext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// The toolbar's entries the same way, read from its actions.
QString DescribeToolbar(const CStandardToolBar &bar)
{
    // One word per entry: the button's index plus one, or 0 for a separator, then "+" if visible
    // and "-" if hidden. A visible button of index 2 is "3+". The form has to match
    // DescribeToolbarLayout(), as both are compared with the same expected text.
    QStringList parts;
    for (QAction *action : bar.entryActions()) {
        const int index = action->isSeparator() ? -1 : ToolbarButtonOfCommand(action->data().toInt());
        parts.append(QString::number(index + 1) + (action->isVisible() ? u'+' : u'-'));
    }
    return parts.join(u' ');
}

} // namespace

// Each data row gets its own profile, settings and main window. Pages are made by Page() over
// these, so a test can apply one page and look at the effect in the file, in the toolbar or in a
// second page.
class tst_OptionPageToolBar final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void editApplied_data();
    void editApplied();
    void offeredButtons_data();
    void offeredButtons();
    void labelsAndIcons_data();
    void labelsAndIcons();
    void reset_data();
    void reset();
    void notAppliedWritesNothing();

private:
    std::unique_ptr<COptionPageToolBar> Page();
    void SelectRow(COptionPageToolBar &page, int row);

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<QMainWindow> m_window;
    // Set by init() and usable until cleanup() destroys the window it was made for.
    CBarSet *m_bars = nullptr;
};

// The order matters: the settings need the profile's file, and the toolbar needs g_pComSystem, so
// the window and its bars come last.
void tst_OptionPageToolBar::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
    m_system->Load();
    // The toolbar reads its label and icon bits from the program's settings.
    g_pComSystem = m_system.get();
    m_window = std::make_unique<QMainWindow>();
    m_bars = new CBarSet(m_window.get());
}

// Undoes init() backwards. The window goes while g_pComSystem still points to live settings, the
// pointer is cleared before its object is deleted, and the profile holding the file goes last.
void tst_OptionPageToolBar::cleanup()
{
    m_window.reset();
    g_pComSystem = nullptr;
    m_system.reset();
    m_profile.reset();
}

// Each call gives a new page over the shared settings and layout store, so a later page starts
// from what an earlier one applied. Only the two context members set here are filled in.
std::unique_ptr<COptionPageToolBar> tst_OptionPageToolBar::Page()
{
    COptionContext context;
    context.system = m_system.get();
    context.toolbarLayout = m_bars->toolbarLayout();
    return std::make_unique<COptionPageToolBar>(u"ツールバー"_s, context);
}

void tst_OptionPageToolBar::SelectRow(COptionPageToolBar &page, int row)
{
    QTreeView *view = page.view();
    // The rectangle is in the viewport's coordinates, which is why the click goes to the viewport
    // and not to the view. It is valid only for a row that is laid out, so the page has to be
    // shown first.
    const QRect rect = view->visualRect(view->model()->index(row, 0));
    QVERIFY(rect.isValid());
    // A click on the text, away from the check box.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(rect.right() - 4, rect.center().y()));
    // Confirms that the click hit the intended row, as the buttons tested next act on the current
    // one.
    QCOMPARE(view->currentIndex().row(), row);
}

// The texts are in the form of DescribeToolbar(). Unedited, the 18 rows are 1- 0- 2+ 3+ 4- 5+ 6-
// 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-, and "row" counts them from 0.
void tst_OptionPageToolBar::editApplied_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("button"); // empty: the row's check box, by the space key
    QTest::addColumn<QString>("expected");

    // Row 3 is "3+" and changes places with "2+" above it. The visibility moves along with the
    // entry.
    QTest::newRow("up") << 3 << u"↑上へ(&U)"_s << u"1- 0- 3+ 2+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    QTest::newRow("down") << 0 << u"↓下へ(&D)"_s << u"0- 1- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    // The new separator comes in below the selected row and is visible from the start, hence "0+"
    // after "2+".
    QTest::newRow("separator after the selection")
        << 2 << u"セパレーター追加(&I)"_s << u"1- 0- 2+ 0+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    // Row 10 is the "0+" between 9 and 10; the entries after it move up by one.
    QTest::newRow("delete a separator") << 10 << u"セパレーター削除(&E)"_s
                                        << u"1- 0- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    // Row 15 is the hidden button 13. Without a button text the test presses the space key, which
    // switches the row's check box.
    QTest::newRow("show a hidden button") << 15 << QString()
                                          << u"1- 0- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13+ 14- 15-"_s;
    QTest::newRow("hide a shown button") << 2 << QString()
                                         << u"1- 0- 2- 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
}

// Makes one edit and compares before and after apply(): until then only the page's model has
// changed, and afterwards the file, the toolbar's actions and its layout() must agree with it.
void tst_OptionPageToolBar::editApplied()
{
    QFETCH(int, row);
    QFETCH(QString, button);
    QFETCH(QString, expected);

    const auto page = Page();
    // Gives the list a definite size before it is shown, as SelectRow() needs to click on rows
    // down to 15.
    page->resize(500, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(DescribeToolbarLayout(page->model()->layout()), DefaultToolbarLayoutText);
    QVERIFY(!page->isChanged());
    QLabel *listLabel = nullptr;
    for (QLabel *label : page->findChildren<QLabel *>()) {
        if (label->text() == u"ボタン(&B):"_s)
            listLabel = label;
    }
    QVERIFY(listLabel);
    // The buddy is what makes the label's Alt+B lead to the list.
    QCOMPARE(listLabel->buddy(), page->view());

    SelectRow(*page, row);
    if (button.isEmpty()) {
        QTest::keyClick(page->view(), Qt::Key_Space);
    } else {
        QPushButton *push = WidgetWithText<QPushButton>(page.get(), button);
        QVERIFY(push);
        QVERIFY(push->isEnabled());
        push->click();
    }
    QVERIFY(page->isChanged());
    QCOMPARE(DescribeToolbarLayout(page->model()->layout()), expected);
    // Not written, not shown before the page is applied.
    QCOMPARE(DescribeToolbarLayout(LoadToolbarLayout(m_profile->settingsFile())), DefaultToolbarLayoutText);
    QCOMPARE(DescribeToolbar(*m_bars->toolBar()), DefaultToolbarLayoutText);

    // Created after the edit, so it counts only what apply() sends: one signal, and so one
    // rebuild, for the whole edit.
    QSignalSpy rebuilt(m_bars->toolbarLayout(), &CToolbarLayoutStore::layoutChanged);
    QVERIFY(page->apply());
    QCOMPARE(rebuilt.size(), 1);
    QVERIFY(!page->isChanged());
    QCOMPARE(DescribeToolbarLayout(LoadToolbarLayout(m_profile->settingsFile())), expected);
    QCOMPARE(DescribeToolbar(*m_bars->toolBar()), expected);
    QCOMPARE(DescribeToolbarLayout(m_bars->toolBar()->layout()), expected);
    // The moved or inserted row stays selected for the next click.
    if (!button.isEmpty() && !button.contains(u"削除"_s))
        QVERIFY(page->view()->currentIndex().isValid());
}

// Up is refused on the first row and down on the last, which is 17 of 18. Deleting is offered on
// separators alone, so row 1 allows it and the button in row 5 does not.
void tst_OptionPageToolBar::offeredButtons_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("deleteSeparator");

    QTest::newRow("first row") << 0 << false << true << false;
    QTest::newRow("a separator") << 1 << true << true << true;
    QTest::newRow("a button") << 5 << true << true << false;
    QTest::newRow("last row") << 17 << true << false << false;
}

void tst_OptionPageToolBar::offeredButtons()
{
    QFETCH(int, row);
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, deleteSeparator);

    const auto page = Page();
    page->resize(500, 500);
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    // Nothing selected: only a separator at the end can be added.
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"↑上へ(&U)"_s)->isEnabled());
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"↓下へ(&D)"_s)->isEnabled());
    QVERIFY(!WidgetWithText<QPushButton>(page.get(), u"セパレーター削除(&E)"_s)->isEnabled());
    QVERIFY(WidgetWithText<QPushButton>(page.get(), u"セパレーター追加(&I)"_s)->isEnabled());

    SelectRow(*page, row);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"↑上へ(&U)"_s)->isEnabled(), up);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"↓下へ(&D)"_s)->isEnabled(), down);
    QCOMPARE(WidgetWithText<QPushButton>(page.get(), u"セパレーター削除(&E)"_s)->isEnabled(), deleteSeparator);
    // Seeing what a row offers is no edit.
    QVERIFY(!page->isChanged());
}

// Bit 0x20 means no labels, the reverse of the box, and 0x40 means small icons, the same as the
// box. Both together are the starting 0x60.
void tst_OptionPageToolBar::labelsAndIcons_data()
{
    QTest::addColumn<bool>("labels");
    QTest::addColumn<bool>("small");
    QTest::addColumn<quint32>("bits"); // of 0x20 and 0x40

    QTest::newRow("labels, small icons") << true << true << quint32(0x40);
    QTest::newRow("labels, large icons") << true << false << quint32(0);
    QTest::newRow("no labels, large icons") << false << false << quint32(0x20);
    QTest::newRow("no labels, small icons") << false << true << quint32(0x60);
}

void tst_OptionPageToolBar::labelsAndIcons()
{
    QFETCH(bool, labels);
    QFETCH(bool, small);
    QFETCH(quint32, bits);

    // Before anything is stored: no labels, small icons.
    QCOMPARE(m_system->GetState() & 0x60, 0x60u);
    const auto page = Page();
    QCheckBox *labelBox = WidgetWithText<QCheckBox>(page.get(), u"ボタン名を表示する(&T)"_s);
    QCheckBox *smallBox = WidgetWithText<QCheckBox>(page.get(), u"小さなアイコン(&S)"_s);
    QVERIFY(labelBox && smallBox);
    QVERIFY(!labelBox->isChecked());
    QVERIFY(smallBox->isChecked());

    labelBox->setChecked(labels);
    smallBox->setChecked(small);
    // The page starts without labels and with small icons, so it counts as changed when labels are
    // wanted or small icons are not. Setting a box to the state it has is no edit.
    QCOMPARE(page->isChanged(), labels || !small);
    if (!page->isChanged())
        return; // the stored state itself: nothing to apply
    QVERIFY(page->apply());

    // Masked because the same word holds other switches that do not belong to this page.
    QCOMPARE(m_system->GetState() & 0x60, bits);
    // The default of -1 tells a key that was not written from a stored value, which may have both
    // bits clear.
    const qint64 stored = ReadSettingInt(u"MainFrame"_s, u"State"_s, -1, m_profile->settingsFile());
    QVERIFY(stored >= 0);
    QCOMPARE(quint32(stored) & 0x60, bits);
    CStandardToolBar *bar = m_bars->toolBar();
    QCOMPARE(bar->toolButtonStyle(), labels ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
    QCOMPARE(bar->iconSize(), small ? QSize(16, 16) : QSize(24, 24));
    // The images have to be of the new size too, or the buttons would show pictures scaled from
    // the other set.
    QCOMPARE(bar->normalImages().imageSize(), bar->iconSize());
    // The layout was written with them, unchanged.
    QCOMPARE(DescribeToolbarLayout(LoadToolbarLayout(m_profile->settingsFile())), DefaultToolbarLayoutText);
}

void tst_OptionPageToolBar::reset_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("yes") << true;
    QTest::newRow("no") << false;
}

// Starts from an edited layout that is already applied, since a reset of the standard one would
// show no difference. Yes puts the standard layout into the page's model only and still needs
// apply(); No leaves the page unchanged.
void tst_OptionPageToolBar::reset()
{
    QFETCH(bool, yes);

    const QString edited = u"0- 1- 2+ 3+ 4- 5+ 6- 7+ 8- 9+ 0+ 10+ 11+ 12+ 0- 13- 14- 15-"_s;
    {
        // The block destroys this page before the next is made, so the second one can have the
        // edited order only from what was applied.
        const auto first = Page();
        first->model()->MoveDown(0);
        QVERIFY(first->apply());
    }
    const auto page = Page();
    page->show();
    QVERIFY(QTest::qWaitForWindowExposed(page.get()));
    QCOMPARE(DescribeToolbarLayout(page->model()->layout()), edited);

    WidgetWithText<QPushButton>(page.get(), u"リセット(&R)"_s)->click();
    QMessageBox *box = nullptr;
    // The box is a child of the page and is found by its object name. The click has returned with
    // the question still open, so the test can wait for it and answer it.
    QTRY_VERIFY((box = page->findChild<QMessageBox *>(QLatin1StringView(COptionPageToolBar::ResetQuestionName))));
    QCOMPARE(box->text(), u"ツールバーの設定を初期状態に戻しますか？"_s);
    QCOMPARE(box->windowTitle(), u"ツールバー"_s);
    QCOMPARE(box->icon(), QMessageBox::Question);
    QCOMPARE(box->buttons().size(), 2);
    // Asking changes nothing yet.
    QVERIFY(!page->isChanged());
    QAbstractButton *answer = nullptr;
    // The answer is picked by its role, so the button's text and the order of the two do not
    // matter.
    for (QAbstractButton *button : box->buttons()) {
        if (box->buttonRole(button) == (yes ? QMessageBox::YesRole : QMessageBox::NoRole))
            answer = button;
    }
    QVERIFY(answer);
    answer->click();
    // findChild() would find a hidden box as well, so this waits until it is deleted and not
    // merely closed.
    QTRY_VERIFY(!page->findChild<QMessageBox *>(QLatin1StringView(COptionPageToolBar::ResetQuestionName)));

    QCOMPARE(page->isChanged(), yes);
    QCOMPARE(DescribeToolbarLayout(page->model()->layout()), yes ? DefaultToolbarLayoutText : edited);
    if (yes) {
        QVERIFY(page->apply());
        QCOMPARE(DescribeToolbarLayout(LoadToolbarLayout(m_profile->settingsFile())), DefaultToolbarLayoutText);
        QCOMPARE(DescribeToolbar(*m_bars->toolBar()), DefaultToolbarLayoutText);
    } else {
        QCOMPARE(DescribeToolbarLayout(LoadToolbarLayout(m_profile->settingsFile())), edited);
    }
}

void tst_OptionPageToolBar::notAppliedWritesNothing()
{
    const QByteArray before = m_profile->readProfileFile(u"Brambleway.ini"_s);
    {
        // The page is destroyed at the end of the block without apply(); its destructor may not
        // save anything either.
        const auto page = Page();
        page->model()->InsertSeparatorAfter(0);
        // Counts rows after the insertion: row 5 is now the former row 4, "4-", which moves above
        // "3+".
        page->model()->MoveUp(5);
        WidgetWithText<QCheckBox>(page.get(), u"ボタン名を表示する(&T)"_s)->setChecked(true);
        QVERIFY(page->isChanged());
    }
    QCOMPARE(m_profile->readProfileFile(u"Brambleway.ini"_s), before);
    QCOMPARE(DescribeToolbar(*m_bars->toolBar()), DefaultToolbarLayoutText);
    QCOMPARE(m_bars->toolBar()->toolButtonStyle(), Qt::ToolButtonIconOnly);
    // An unchanged page applied writes nothing either.
    const auto page = Page();
    // apply() reports success although there is nothing to save, and the file has to stay the same
    // to the byte.
    QVERIFY(page->apply());
    QCOMPARE(m_profile->readProfileFile(u"Brambleway.ini"_s), before);
}

QTEST_MAIN(tst_OptionPageToolBar)
#include "tst_optionpagetoolbar.moc"
