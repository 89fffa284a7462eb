// The keyboard page applied to the running main window's key table: a key
// bound on the page runs its command through the main window's key path and
// shows beside the command in the menu at once, and not before the page is
// applied.

#include "addressbar.h"
#include "barset.h"
#include "commandids.h"
#include "enginetestenv.h"
#include "failonwarnings.h"
#include "mainframefixture.h"
#include "optioncontext.h"
#include "optionpagekeyboard.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

QAction *findItem(const QList<QAction *> &actions, int id)
{
    for (QAction *action : actions) {
        if (action->menu()) {
            if (QAction *found = findItem(action->menu()->actions(), id))
                return found;
        } else if (action->data().toInt() == id) {
            return action;
        }
    }
    return nullptr;
}

QMenu *menuOf(QAction *action)
{
    for (QObject *widget : action->associatedObjects()) {
        if (auto *menu = qobject_cast<QMenu *>(widget))
            return menu;
    }
    return nullptr;
}

} // namespace

class tst_OptionsKeyboardFrame : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void reboundKeyRuns_data();
    void reboundKeyRuns();

private:
    std::unique_ptr<MainFrameFixture> m_fixture;
};

void tst_OptionsKeyboardFrame::init()
{
    FailOnWarnings();
    m_fixture = std::make_unique<MainFrameFixture>();
    QVERIFY(m_fixture->isValid());
}

void tst_OptionsKeyboardFrame::cleanup()
{
    m_fixture.reset();
}

void tst_OptionsKeyboardFrame::reboundKeyRuns_data()
{
    QTest::addColumn<bool>("inAddressField"); // else pressed on the main window itself
    QTest::newRow("main window") << false;
    QTest::newRow("address bar's field") << true;
}

void tst_OptionsKeyboardFrame::reboundKeyRuns()
{
    QFETCH(bool, inAddressField);

    CMainFrame *frame = m_fixture->frame();
    QWidget *target = frame;
    if (inAddressField) {
        target = frame->addressBar()->lineEdit();
        target->setFocus();
        QTRY_VERIFY(target->hasFocus());
    }
    QStatusBar *status = frame->statusBar();
    QVERIFY(status->isVisible());
    QAction *item = findItem(frame->barSet()->menuBar()->actions(), Cmd::ViewStatusBar);
    QVERIFY(item);
    QMenu *menu = menuOf(item);
    QVERIFY(menu);

    COptionContext context;
    context.system = m_fixture->system();
    context.commands = m_fixture->keys();
    COptionPageKeyboard page(u"キーボード"_s, context);
    QVERIFY(page.prepare());
    page.show();
    QVERIFY(QTest::qWaitForWindowExposed(&page));

    // F7 is free by default; bind it to the status bar switch on the page.
    auto *field = page.findChild<QLineEdit *>(u"shortcutField"_s);
    QTest::keyClick(field, Qt::Key_F7);
    QCOMPARE(field->text(), u"F7"_s);
    auto *categories = page.findChild<QComboBox *>(u"categoryList"_s);
    const int view = categories->findText(u"表示"_s);
    categories->setCurrentIndex(view);
    Q_EMIT categories->activated(view);
    auto *commands = page.findChild<QListView *>(u"commandList"_s);
    commands->setCurrentIndex(commands->model()->index(Cmd::ViewStatusBar - Cmd::ViewStandardToolBar + 1, 0));
    QCOMPARE(commands->currentIndex().data().toString(), u"ステータスバーの表示/非表示"_s);
    auto *displayKeys = page.findChild<QComboBox *>(u"displayKeyList"_s);
    displayKeys->setCurrentIndex(1);
    Q_EMIT displayKeys->activated(1);
    QVERIFY(page.isChanged());

    // Not applied yet: the window's keys and menus are as they were.
    frame->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(frame));
    QTest::keyClick(target, Qt::Key_F7);
    QVERIFY(status->isVisible());
    Q_EMIT menu->aboutToShow();
    QVERIFY(!item->text().contains(u'\t'));

    QVERIFY(page.apply());
    QTest::keyClick(target, Qt::Key_F7);
    QTRY_VERIFY(status->isHidden());
    QTest::keyClick(target, Qt::Key_F7);
    QTRY_VERIFY(status->isVisible());
    Q_EMIT menu->aboutToShow();
    QVERIFY2(item->text().endsWith(u"\tF7"_s), qPrintable(item->text()));
}

BW_ENGINE_TEST_MAIN(tst_OptionsKeyboardFrame)
#include "tst_optionskeyboardframe.moc"
