// The bars of the main window as one set: the bands in the top area and
// their stored layout (order, lines, widths, hidden bands, the lock) across
// a restart, the menu bar's switch between menus 128 and 129, the commands
// of the bars, the band titles' access keys and the caption buttons of a
// maximised browser window.

#include "bandtoolbar.h"
#include "barset.h"
#include "failonwarnings.h"
#include "mdicaptionbuttons.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <memory>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(QList<BandState>)

namespace {

// A main window with its bars, the way the main frame builds them.
struct Frame
{
    explicit Frame(bool withChildren = true)
    {
        window.resize(1400, 600);
        mdi = new QMdiArea(&window);
        window.setCentralWidget(mdi);
        bars = new CBarSet(&window);
        if (withChildren) {
            address = new QLineEdit(&window);
            search = new QLineEdit(&window);
            bars->SetAddressBar(address);
            bars->SetSearchBar(search);
        }
        bars->SetMdiArea(mdi);
    }
    bool show()
    {
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    QList<int> order() const
    {
        QList<int> ids;
        for (const BandState &band : bars->CurrentBands())
            ids.append(band.childId);
        return ids;
    }

    QMainWindow window;
    QMdiArea *mdi = nullptr;
    CBarSet *bars = nullptr;
    QLineEdit *address = nullptr;
    QLineEdit *search = nullptr;
};

QStringList menuTitles(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions())
        titles.append(action->text());
    return titles;
}

quint32 storedStyle(const BandState &band)
{
    return band.style & BandStyle::StoredMask;
}

} // namespace

class tst_BarSet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void createdBands();
    void switchMenu();
    void keyboardAccess();
    void layoutSurvivesRestart();
    void lockCommand();
    void showHideCommands();
    void barCommandsAnsweredHere();
    void commandsComeOut();
    void bandTitles();
    void captionButtons();
    void backgroundPicture();

private:
    TestProfile m_profile;
};

void tst_BarSet::init()
{
    FailOnWarnings();
    QVERIFY(m_profile.isValid());
    QVERIFY(m_profile.writeProfileFile(u"Brambleway.ini"_s, QByteArray()));
    QDir(m_profile.installFolder() + u"+resource+"_s).removeRecursively();
}

void tst_BarSet::createdBands()
{
    Frame frame;
    QVERIFY(frame.show());
    for (int id : {36001, 36002, 36003, 36004}) {
        CBandToolBar *band = frame.bars->band(id);
        QVERIFY(band);
        QCOMPARE(band->objectName(), QString::number(id));
        QCOMPARE(frame.window.toolBarArea(band), Qt::TopToolBarArea);
        QVERIFY(band->isVisible());
        QVERIFY(band->isMovable());
    }
    QCOMPARE(frame.bars->band(36002), frame.bars->toolBar());
    // Menu bar and toolbar in lines of their own, address and search in one.
    QCOMPARE(frame.order(), (QList<int>{36001, 36002, 36003, 36004}));
    const QList<BandState> bands = frame.bars->CurrentBands();
    QCOMPARE(storedStyle(bands[0]), BandStyle::GripperAlways);
    QCOMPARE(storedStyle(bands[1]), BandStyle::Break | BandStyle::GripperAlways);
    QCOMPARE(storedStyle(bands[2]), BandStyle::Break | BandStyle::GripperAlways);
    QCOMPARE(storedStyle(bands[3]), BandStyle::GripperAlways);
    QCOMPARE(frame.bars->band(36003)->y(), frame.bars->band(36004)->y());
    QVERIFY(frame.bars->band(36002)->y() > frame.bars->band(36001)->y());
    QVERIFY(frame.bars->band(36003)->y() > frame.bars->band(36002)->y());
    // The minimum child widths of the address and search bands.
    QVERIFY(frame.address->width() >= 200);
    QVERIFY(frame.search->width() >= 260);

    // Without their bars the address and search bands stay hidden.
    Frame bare(false);
    QVERIFY(bare.show());
    QVERIFY(!bare.bars->band(36003)->isVisible());
    QVERIFY(!bare.bars->IsBandVisible(36004));
    QVERIFY(bare.bars->band(36002)->isVisible());
}

void tst_BarSet::switchMenu()
{
    Frame frame;
    QVERIFY(frame.show());
    QMenuBar *bar = frame.bars->menuBar();
    QVERIFY(!bar->isNativeMenuBar());
    const QStringList without = {u"ファイル(&F)"_s, u"編集(&E)"_s, u"表示(&V)"_s, u"お気に入り(&A)"_s,
                                 u"セキュリティ(&C)"_s, u"ツール(&T)"_s, u"ヘルプ(&H)"_s};
    QCOMPARE(menuTitles(bar), without);
    QMenu *favorites = frame.bars->FavoritesMenu();
    QCOMPARE(bar->actions()[3]->menu(), favorites);
    QCOMPARE(favorites->actions().size(), 4);
    QCOMPARE(bar->actions()[0]->menu(), frame.bars->mainMenus(MenuTable::NoWindows)[0]);

    frame.bars->SwitchMenu(true);
    QVERIFY(frame.bars->windowMenuShown());
    QStringList with = without;
    with.insert(6, u"ウィンドウ(&W)"_s);
    QCOMPARE(menuTitles(bar), with);
    // The favorites menu stays the one of menu 128.
    QCOMPARE(bar->actions()[3]->menu(), favorites);
    QCOMPARE(bar->actions()[0]->menu(), frame.bars->mainMenus(MenuTable::WithWindows)[0]);
    QCOMPARE(bar->actions()[0]->menu()->actions().size(), 16);
    QVERIFY(bar->minimumWidth() >= bar->actionGeometry(bar->actions().last()).right());

    // Right from the tools menu: the window menu with windows, help without.
    bar->setActiveAction(bar->actions()[5]);
    QTest::keyClick(bar->activeAction()->menu(), Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction(), bar->actions()[6]);
    bar->activeAction()->menu()->hide();

    frame.bars->SwitchMenu(false);
    QCOMPARE(menuTitles(bar), without);
    bar->setActiveAction(bar->actions()[5]);
    QTest::keyClick(bar->activeAction()->menu(), Qt::Key_Right);
    QTRY_COMPARE(bar->activeAction()->text(), u"ヘルプ(&H)"_s);
    bar->activeAction()->menu()->hide();
}

void tst_BarSet::keyboardAccess()
{
    Frame frame;
    QVERIFY(frame.show());
    QApplication::setActiveWindow(&frame.window);
    QVERIFY(QTest::qWaitForWindowActive(&frame.window));
    frame.address->setFocus();
    QMenuBar *bar = frame.bars->menuBar();
    QMenu *file = bar->actions()[0]->menu();

    // Alt alone makes the first menu hot without opening it; again, not.
    QTest::keyClick(frame.address, Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), bar->actions()[0]);
    QVERIFY(!file->isVisible());
    QTest::keyClick(bar, Qt::Key_Alt);
    QTRY_VERIFY(!bar->activeAction());

    // Alt, then Down opens that menu with its first item selected.
    QTest::keyClick(frame.address, Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), bar->actions()[0]);
    QTest::keyClick(bar, Qt::Key_Down);
    QTRY_VERIFY(file->isVisible());
    QCOMPARE(file->activeAction(), file->actions()[0]);
    QTest::keyClick(file, Qt::Key_Escape);
    QTRY_VERIFY(!file->isVisible());
    QTest::keyClick(bar, Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());

    // A letter that is no menu's access key is swallowed while a menu is hot.
    QTest::keyClick(frame.address, Qt::Key_Alt);
    QTRY_COMPARE(bar->activeAction(), bar->actions()[0]);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q);
    QCOMPARE(frame.address->text(), QString());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(!bar->activeAction());

    // Alt with a mnemonic opens its menu at once.
    QMenu *tools = bar->actions()[5]->menu();
    QTest::keyClick(frame.address, Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(tools->isVisible());
    QTest::keyClick(tools, Qt::Key_Escape);
    QTRY_VERIFY(!tools->isVisible());
}

void tst_BarSet::layoutSurvivesRestart()
{
    QList<BandState> saved;
    int addressWidth = 0;
    {
        Frame frame;
        QVERIFY(frame.show());
        frame.bars->LoadBandLayout(); // nothing stored: the first order stays
        QCOMPARE(frame.order(), (QList<int>{36001, 36002, 36003, 36004}));

        // As a user would: the search band hidden, the toolbars locked, the
        // address band dragged to the front of the first line, the toolbar
        // band into the menu bar's line, the address band narrower.
        frame.bars->ExecuteBarCommand(32809);
        frame.bars->ExecuteBarCommand(32810);
        CBandToolBar *addressBand = frame.bars->band(36003);
        frame.window.insertToolBar(frame.bars->band(36001), addressBand);
        frame.window.removeToolBarBreak(frame.bars->toolBar());
        addressBand->SetPreferredWidth(420);
        QTRY_COMPARE(addressBand->width(), 420);
        addressWidth = addressBand->width();

        QCOMPARE(frame.order(), (QList<int>{36003, 36004, 36001, 36002}));
        // Saved after the window went away (to the notification area).
        frame.window.hide();
        QVERIFY(frame.bars->SaveBandLayout());
        saved = frame.bars->CurrentBands();
    }
    PrivateProfile::clearCache();
    const QString file = m_profile.settingsFile();
    QCOMPARE(ReadBandRecords(file).size(), 4);
    QCOMPARE(PrivateProfile::readInt(file, u"Band00"_s, u"CtrlID"_s, 0), 36003);
    QCOMPARE(PrivateProfile::readInt(file, u"Band00"_s, u"Style"_s, 0), 0x100);
    QCOMPARE(PrivateProfile::readInt(file, u"Band00"_s, u"Window"_s, 0), addressWidth);
    QCOMPARE(PrivateProfile::readInt(file, u"Band01"_s, u"Style"_s, 0), 0x108);

    Frame frame;
    frame.bars->LoadBandLayout();
    QVERIFY(frame.show());
    QCOMPARE(frame.order(), (QList<int>{36003, 36004, 36001, 36002}));
    const QList<BandState> restored = frame.bars->CurrentBands();
    for (qsizetype i = 0; i < saved.size(); ++i)
        QCOMPARE(storedStyle(restored[i]), storedStyle(saved[i]));
    QVERIFY(frame.bars->AreToolbarsLocked());
    QVERIFY(!frame.bars->band(36004)->isVisible());
    // All shown bands in one line, the address band at its width.
    const int line = frame.bars->band(36003)->y();
    for (int id : {36001, 36002})
        QCOMPARE(frame.bars->band(id)->y(), line);
    QCOMPARE(frame.bars->band(36003)->width(), addressWidth);
    // The toolbar band is fitted to its buttons, whatever width was stored.
    QVERIFY(PrivateProfile::readInt(file, u"Band03"_s, u"Window"_s, 0) > 0);
    QCOMPARE(frame.bars->toolBar()->preferredWidth(), 0);
}

void tst_BarSet::lockCommand()
{
    Frame frame;
    QVERIFY(frame.show());
    QCOMPARE(frame.bars->BarCommandState(32810)->checked, false);
    QVERIFY(frame.bars->ExecuteBarCommand(32810));
    QVERIFY(frame.bars->AreToolbarsLocked());
    QCOMPARE(frame.bars->BarCommandState(32810)->checked, true);
    for (int id : {36001, 36002, 36003, 36004})
        QVERIFY(!frame.bars->band(id)->isMovable());
    QVERIFY(frame.bars->ExecuteBarCommand(32810));
    QVERIFY(!frame.bars->AreToolbarsLocked());
    for (int id : {36001, 36002, 36003, 36004})
        QVERIFY(frame.bars->band(id)->isMovable());
}

void tst_BarSet::showHideCommands()
{
    Frame frame(false);
    QVERIFY(frame.show());
    const struct { int command; int band; } rows[] = {{32807, 36002}, {32808, 36003}, {32809, 36004}};

    // Without their bars, the address and search commands are unavailable.
    QCOMPARE(frame.bars->BarCommandState(32807)->enabled, true);
    QCOMPARE(frame.bars->BarCommandState(32807)->checked, true);
    QCOMPARE(frame.bars->BarCommandState(32808)->enabled, false);
    QCOMPARE(frame.bars->BarCommandState(32809)->checked, false);

    auto *address = new QLineEdit(&frame.window);
    auto *search = new QLineEdit(&frame.window);
    frame.bars->SetAddressBar(address);
    frame.bars->SetSearchBar(search);
    for (const auto &row : rows) {
        QVERIFY(frame.bars->band(row.band)->isVisible());
        QCOMPARE(frame.bars->BarCommandState(row.command)->checked, true);
        QVERIFY(frame.bars->ExecuteBarCommand(row.command));
        QVERIFY(!frame.bars->band(row.band)->isVisible());
        QCOMPARE(frame.bars->BarCommandState(row.command)->checked, false);
        QVERIFY(frame.bars->ExecuteBarCommand(row.command));
        QVERIFY(frame.bars->band(row.band)->isVisible());
    }
    QVERIFY(!frame.bars->ExecuteBarCommand(32811));
    QVERIFY(!frame.bars->BarCommandState(32811));
}

void tst_BarSet::barCommandsAnsweredHere()
{
    Frame frame;
    QList<int> asked;
    frame.bars->SetUpdateHandler([&](int id, QAction *action) {
        asked.append(id);
        CMenuBuilder::ApplyCommandState(action, true, false);
    });
    frame.bars->ShowBand(36004, true);
    QMenu *toolbars = nullptr;
    for (QAction *action : frame.bars->mainMenus(MenuTable::NoWindows)[2]->actions()) {
        if (action->text() == u"ツールバー(&B)"_s)
            toolbars = action->menu();
    }
    QVERIFY(toolbars);
    toolbars->popup(QPoint(0, 0));
    toolbars->hide();
    QCOMPARE(asked, QList<int>{32811});
    const QList<QAction *> items = toolbars->actions();
    QVERIFY(items[0]->isChecked());  // standard toolbar shown
    QVERIFY(items[1]->isChecked());  // address bar shown
    QVERIFY(!items[2]->isChecked()); // search bar hidden
    QVERIFY(!items[4]->isChecked()); // not locked

    // The toolbar's buttons go the same way.
    asked.clear();
    frame.bars->UpdateButtons();
    QVERIFY(asked.contains(32824));
}

void tst_BarSet::commandsComeOut()
{
    Frame frame;
    QSignalSpy spy(frame.bars, &CBarSet::commandTriggered);
    frame.bars->toolBar()->ButtonAction(32827)->trigger();
    frame.bars->mainMenus(MenuTable::NoWindows).last()->actions().last()->trigger();
    frame.bars->toolBar()->contextMenu()->actions().first()->trigger();
    QCOMPARE(spy.size(), 3);
    QCOMPARE(spy[0][0].toInt(), 32827);
    QCOMPARE(spy[1][0].toInt(), 32896);
    QCOMPARE(spy[2][0].toInt(), 34001);

    // The window list is filled when its menu opens from the bar.
    QList<int> filled;
    frame.bars->SetFillHandler([&](int id, QMenu *) { filled.append(id); });
    frame.bars->SwitchMenu(true);
    QMenu *windows = frame.bars->menuBar()->actions()[6]->menu();
    windows->popup(QPoint(0, 0));
    windows->hide();
    QCOMPARE(filled, QList<int>{32885});
}

void tst_BarSet::bandTitles()
{
    Frame frame;
    QVERIFY(frame.show());
    const struct { int band; QString title; QWidget *child; } rows[] = {
        {36003, u"アドレス(&D)"_s, frame.address}, {36004, u"検索(&S)"_s, frame.search}};
    for (const auto &row : rows) {
        const QList<QLabel *> labels = frame.bars->band(row.band)->findChildren<QLabel *>();
        QCOMPARE(labels.size(), 1);
        QCOMPARE(labels[0]->text(), row.title);
        QCOMPARE(labels[0]->buddy(), row.child);
    }
    QApplication::setActiveWindow(&frame.window);
    QVERIFY(QTest::qWaitForWindowActive(&frame.window));
    QTest::keyClick(&frame.window, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), frame.search);
    QTest::keyClick(&frame.window, Qt::Key_D, Qt::AltModifier);
    QTRY_COMPARE(QApplication::focusWidget(), frame.address);
}

void tst_BarSet::captionButtons()
{
    Frame frame;
    QVERIFY(frame.show());
    CMdiCaptionButtons *captions = frame.bars->captionButtons();
    QVERIFY(captions);
    QVERIFY(!captions->isVisible());

    QMdiSubWindow *first = frame.mdi->addSubWindow(new QWidget);
    QMdiSubWindow *second = frame.mdi->addSubWindow(new QWidget);
    first->show();
    second->show();
    frame.mdi->setActiveSubWindow(second);
    QVERIFY(!captions->isVisible());

    second->showMaximized();
    QTRY_VERIFY(captions->isVisible());
    // At the right end of the menu bar, and the window draws no title bar.
    QMenuBar *bar = frame.bars->menuBar();
    QCOMPARE(captions->parentWidget(), bar);
    QVERIFY(captions->geometry().right() <= bar->width());
    QVERIFY(captions->x() > bar->actionGeometry(bar->actions().last()).right());
    QTRY_COMPARE(second->widget()->mapTo(frame.mdi, QPoint(0, 0)).y(), 0);

    // A press on the close box released outside it closes nothing.
    QToolButton *close = captions->button(CMdiCaptionButtons::Close);
    QTest::mousePress(close, Qt::LeftButton, {}, close->rect().center());
    QTest::mouseRelease(close, Qt::LeftButton, {}, close->rect().center() + QPoint(60, 0));
    QCOMPARE(frame.mdi->subWindowList().size(), 2);

    // Restore, then maximise again and close.
    QToolButton *restore = captions->button(CMdiCaptionButtons::Restore);
    QTest::mouseClick(restore, Qt::LeftButton);
    QTRY_VERIFY(!second->isMaximized());
    QTRY_VERIFY(!captions->isVisible());
    second->showMaximized();
    QTRY_VERIFY(captions->isVisible());
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!frame.mdi->subWindowList().contains(second) || !second->isVisible());

    // The window that is current then decides.
    QMdiSubWindow *current = frame.mdi->currentSubWindow();
    QVERIFY(current);
    current->showMaximized();
    QTRY_VERIFY(captions->isVisible());
    QTest::mouseClick(captions->button(CMdiCaptionButtons::Minimise), Qt::LeftButton);
    QTRY_VERIFY(current->isMinimized());
    QTRY_VERIFY(!captions->isVisible());
}

void tst_BarSet::backgroundPicture()
{
    {
        Frame plain;
        for (int id : {36001, 36002, 36003, 36004})
            QVERIFY(!plain.bars->band(id)->hasBackground());
    }
    QVERIFY(QDir().mkpath(m_profile.installFolder() + u"+resource+"_s));
    QImage picture(32, 32, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 200));
    QVERIFY(picture.save(m_profile.installFolder() + u"+resource+/ToolBarBackground.bmp"_s, "BMP"));
    Frame frame;
    for (int id : {36001, 36002, 36003, 36004})
        QVERIFY(frame.bars->band(id)->hasBackground());
    QVERIFY(frame.show());
    for (int id : {36001, 36002}) {
        const QImage shown = frame.bars->band(id)->grab().toImage();
        QCOMPARE(shown.pixel(shown.width() - 2, 2), qRgb(10, 120, 200));
    }
}

QTEST_MAIN(tst_BarSet)
#include "tst_barset.moc"
