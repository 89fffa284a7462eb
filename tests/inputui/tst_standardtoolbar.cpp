// The standard toolbar: buttons from the layout record, labels and icon size
// by the "MainFrame"/"State" bits, the replaceable image strips (a strip with
// the wrong number of images gives the built-in images), the drop-downs, the
// update handler and the context menu.

#include "comcmd.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "imagelist.h"
#include "menubuilder.h"
#include "standardtoolbar.h"
#include "stringtable.h"
#include "testprofile.h"
#include "toolbarartwork.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// A strip of count images of size, image i filled with grey level 10 * (i + 1).
QImage strip(int count, int size)
{
    // The images lie side by side, so the strip is size * count wide and size high. A count of 0
    // gives a null image and the loops do nothing.
    QImage image(size * count, size, QImage::Format_RGB32);
    for (int i = 0; i < count; ++i) {
        for (int y = 0; y < size; ++y) {
            // Image i covers the columns from i * size to i * size + size - 1. For size 16, image
            // 2 is columns 32 to 47 in grey 30. The levels differ between images, so a list cut at
            // the wrong place or in the wrong order is noticed.
            for (int x = 0; x < size; ++x)
                image.setPixel(i * size + x, y, qRgb(10 * (i + 1), 10 * (i + 1), 10 * (i + 1)));
        }
    }
    return image;
}

bool sameImage(const QPixmap &a, const QImage &b)
{
    // QImage's comparison also looks at the pixel format, and a pixmap need not come back in the
    // format the strip was made in. Both sides are brought to ARGB32 so that the pixels decide.
    return a.toImage().convertToFormat(QImage::Format_ARGB32) == b.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// Each test makes a menu builder and then a bar that is given a pointer to it. The builder is
// declared first so that it outlives the bar.
class tst_StandardToolBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void buttonsFromLayout();
    void labelsAndIconSize_data();
    void labelsAndIconSize();
    void stateBitsOfTheSettings();
    void images_data();
    void images();
    void dropDowns();
    void updateHandler();
    void contextMenu();

private:
    QString resourceFile(const QString &name) const;
    TestProfile m_profile;
};

QString tst_StandardToolBar::resourceFile(const QString &name) const
{
    // The names are joined as they are, so installFolder() has to end with a slash.
    return m_profile.installFolder() + u"+resource+/"_s + name;
}

void tst_StandardToolBar::initTestCase()
{
    QVERIFY(m_profile.isValid());
    QVERIFY(QDir().mkpath(m_profile.installFolder() + u"+resource+"_s));
}

void tst_StandardToolBar::init()
{
    FailOnWarnings();
    // images() writes strips into this folder, and a bar picks them up when it is built. Emptying
    // it before each function and data row keeps a strip of one row from changing the images of
    // the next.
    QDir resources(m_profile.installFolder() + u"+resource+"_s);
    for (const QString &file : resources.entryList(QDir::Files))
        QVERIFY(resources.remove(file));
}

void tst_StandardToolBar::cleanupTestCase()
{
    g_pComSystem = nullptr;
}

void tst_StandardToolBar::buttonsFromLayout()
{
    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    bar.SetStateBits(0);
    bar.BuildToolbar(DefaultToolbarLayout(), true);

    const QList<QAction *> entries = bar.entryActions();
    // The count covers separators and hidden buttons too. A hidden button stays in the list as an
    // invisible action, which is why entry i can be compared with layout[i] in the loop below.
    QCOMPARE(entries.size(), 18);
    QCOMPARE(bar.actions(), entries);
    const ToolbarLayout layout = DefaultToolbarLayout();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        QCOMPARE(entries[i]->isSeparator(), layout[i].isSeparator());
        QCOMPARE(entries[i]->isVisible(), layout[i].shown);
        // Only a button has an index that leads to a command, so separators are left out.
        if (!layout[i].isSeparator())
            QCOMPARE(CMenuBuilder::CommandOf(entries[i]), ToolbarButtonCommand(layout[i].buttonIndex()));
    }

    // Each button's label, tooltip and status text.
    for (int index = 0; index < kToolbarButtonCount; ++index) {
        // The index leads to both the command and the label string. Index 15 gives command 32879
        // and string 34201 + 15 = 34216. As the action must exist for each index, this also shows
        // that the default layout contains all buttons, hidden ones included.
        const int id = ToolbarButtonCommand(index);
        QAction *action = bar.ButtonAction(id);
        QVERIFY(action);
        QCOMPARE(action->text(), LoadString(34201 + index));
        QCOMPARE(action->toolTip(), CComCmd::CommandTooltip(id));
        QCOMPARE(action->statusTip(), CComCmd::CommandPrompt(id));
    }
    // The loop compares the label with the same string table the bar may draw on. These two
    // literal texts pin down which string belongs to which command.
    QCOMPARE(bar.ButtonAction(32824)->text(), u"戻る"_s);
    QCOMPARE(bar.ButtonAction(32879)->text(), u"リンク抽出ツール"_s);

    // A click runs the button's command.
    QSignalSpy spy(&bar, &CStandardToolBar::commandTriggered);
    bar.ButtonAction(32830)->trigger();
    QCOMPARE(spy.size(), 1);
    QCOMPARE(spy[0][0].toInt(), 32830);

    // A new layout replaces every button.
    bar.BuildToolbar({{15, true}, {0, true}, {1, false}}, false);
    // The hidden entry for index 1 is counted here as well. A command whose button is not in the
    // new layout, such as 32824, gives a null action.
    QCOMPARE(bar.entryActions().size(), 3);
    QCOMPARE(bar.actions().size(), 3);
    QCOMPARE(CMenuBuilder::CommandOf(bar.entryActions()[0]), 32879);
    QVERIFY(!bar.ButtonAction(32824));
}

void tst_StandardToolBar::labelsAndIconSize_data()
{
    // Bit 0x20 turns the labels off and bit 0x40 selects small icons. The value 0x461 has both of
    // them plus 0x400 and 0x1, which must make no difference to the size or the style.
    QTest::addColumn<quint32>("state");
    QTest::addColumn<int>("iconSize");
    QTest::addColumn<int>("style");
    QTest::newRow("labels, large") << quint32(0) << 24 << int(Qt::ToolButtonTextUnderIcon);
    QTest::newRow("no labels, large") << quint32(0x20) << 24 << int(Qt::ToolButtonIconOnly);
    QTest::newRow("labels, small") << quint32(0x40) << 16 << int(Qt::ToolButtonTextUnderIcon);
    QTest::newRow("no labels, small") << quint32(0x461) << 16 << int(Qt::ToolButtonIconOnly);
}

void tst_StandardToolBar::labelsAndIconSize()
{
    QFETCH(quint32, state);
    QFETCH(int, iconSize);
    QFETCH(int, style);

    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    // The bits come before BuildToolbar(), which is where the size and the style are applied. The
    // image list is checked too, since images of the wrong size would be scaled in the buttons.
    bar.SetStateBits(state);
    bar.BuildToolbar(DefaultToolbarLayout(), true);
    QCOMPARE(bar.iconSize(), QSize(iconSize, iconSize));
    QCOMPARE(int(bar.toolButtonStyle()), style);
    QCOMPARE(bar.normalImages().imageSize(), QSize(iconSize, iconSize));
    QToolButton *back = bar.ButtonWidget(32824);
    QVERIFY(back);
    QCOMPARE(int(back->toolButtonStyle()), style);
    QVERIFY(back->minimumWidth() >= 20);
    QVERIFY(back->maximumWidth() <= 150);
}

void tst_StandardToolBar::stateBitsOfTheSettings()
{
    // The file has to be there before Load() reads it. State=1 sets neither 0x20 nor 0x40, so the
    // bar starts with labels and large icons.
    QVERIFY(m_profile.writeProfileFile(u"Brambleway.ini"_s, "[MainFrame]\r\nState=1\r\n"));
    CComSystem system(m_profile.settingsFile());
    system.Load();
    g_pComSystem = &system;
    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    bar.BuildToolbar(DefaultToolbarLayout(), true);
    QCOMPARE(bar.iconSize(), QSize(24, 24));
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // The options page sets the bits and rebuilds.
    system.SetState(0x60, true, false);
    // The bar takes the bits from g_pComSystem while it is being built, so the new state needs a
    // rebuild, here with the bar's own layout. 0x60 is 0x20 and 0x40 together: small icons without
    // labels.
    bar.BuildToolbar(bar.layout(), true);
    // system is a local object, so the global is cleared before the closing comparisons, either of
    // which would leave the function on failure.
    g_pComSystem = nullptr;
    QCOMPARE(bar.iconSize(), QSize(16, 16));
    QCOMPARE(bar.toolButtonStyle(), Qt::ToolButtonIconOnly);
}

void tst_StandardToolBar::images_data()
{
    // A strip is used only if it holds exactly 15 images and its file belongs to the current icon
    // size. S files are for 16 pixels and L files for 24, and one image more or fewer makes the
    // bar fall back.
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("images");
    QTest::addColumn<bool>("used");

    QTest::newRow("no files") << 16 << QString() << 0 << false;
    QTest::newRow("normal, small, 15") << 16 << u"ToolBarCoolS.bmp"_s << 15 << true;
    QTest::newRow("normal, small, 14") << 16 << u"ToolBarCoolS.bmp"_s << 14 << false;
    QTest::newRow("normal, small, 16") << 16 << u"ToolBarCoolS.bmp"_s << 16 << false;
    QTest::newRow("hot, large, 15") << 24 << u"ToolBarHotL.bmp"_s << 15 << true;
    QTest::newRow("hot, large file for small icons") << 16 << u"ToolBarHotL.bmp"_s << 15 << false;
    QTest::newRow("disabled, small, 15") << 16 << u"ToolBarDisableS.bmp"_s << 15 << true;
    QTest::newRow("disabled, large, 13") << 24 << u"ToolBarDisableL.bmp"_s << 13 << false;
}

void tst_StandardToolBar::images()
{
    QFETCH(int, size);
    QFETCH(QString, file);
    QFETCH(int, images);
    QFETCH(bool, used);

    // The strip's size follows the file name and not the bar's size, which lets a row put a large
    // file beside a small bar. The row without a file makes a null image that is never saved.
    const QImage replacement = strip(images, file.endsWith(u"L.bmp"_s) ? 24 : 16);
    if (!file.isEmpty())
        QVERIFY(replacement.save(resourceFile(file), "BMP"));

    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    bar.SetStateBits(size == 16 ? 0x40 : 0);
    bar.BuildToolbar(DefaultToolbarLayout(), true);

    const bool hot = file.startsWith(u"ToolBarHot"_s);
    const bool disabled = file.startsWith(u"ToolBarDisable"_s);
    const ToolbarArtworkLook look = hot ? ToolbarArtworkLook::Hot : ToolbarArtworkLook::Normal;
    // One row replaces one of the three lists, and that list alone is examined. The look chosen
    // above matters only for a list that fell back to the drawn images.
    const ImageList &list = hot ? bar.hotImages() : disabled ? bar.disabledImages() : bar.normalImages();

    if (disabled && !used) {
        // No disabled images: the buttons grey the normal ones themselves.
        QVERIFY(list.isEmpty());
        return;
    }
    QCOMPARE(list.count(), 15);
    QCOMPARE(list.imageSize(), QSize(size, size));
    for (int i = 0; i < 15; ++i) {
        // Image i of the list must be the square cut from the strip at i * size, or the drawn
        // image for index i when the strip was refused.
        if (used)
            QVERIFY(sameImage(list.image(i), replacement.copy(i * size, 0, size, size)));
        else
            QVERIFY(sameImage(list.image(i), DrawToolbarButtonImage(i, size, look)));
    }
    if (file.isEmpty()) {
        QCOMPARE(bar.hotImages().count(), 15);
        QVERIFY(bar.disabledImages().isEmpty());
        // The built-in images are drawn and differ from one another.
        QVERIFY(!sameImage(bar.normalImages().image(1), DrawToolbarButtonImage(4, size, look)));
        QVERIFY(!sameImage(bar.hotImages().image(1), DrawToolbarButtonImage(1, size, ToolbarArtworkLook::Normal)));
    }
    // The button shows the list's image.
    const QIcon icon = bar.ButtonAction(32825)->icon();
    // The icon keeps the three lists under different modes: hot images as Active, disabled ones as
    // Disabled. Asking for the mode of the list under test at a device pixel ratio of 1.0 gives a
    // pixmap of exactly size by size to compare.
    const QIcon::Mode mode = hot ? QIcon::Active : disabled ? QIcon::Disabled : QIcon::Normal;
    QVERIFY(sameImage(icon.pixmap(QSize(size, size), 1.0, mode), list.image(2).toImage()));
}

void tst_StandardToolBar::dropDowns()
{
    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    bar.BuildToolbar(DefaultToolbarLayout(), true);
    QList<bool> asked;
    // The provider only adds items; the menu must already be empty when it is called. Back entries
    // are numbered from 42001 and forward entries from 42101, so an id also tells which history it
    // came from.
    bar.setHistoryMenuProvider([&](bool back, QMenu *menu) {
        asked.append(back);
        QVERIFY(menu->isEmpty());
        for (int i = 0; i < 3; ++i)
            menu->addAction(u"page %1"_s.arg(i))->setData((back ? 42001 : 42101) + i);
    });

    // The popup mode gives the button a separate arrow for the menu, while a click on the rest
    // runs its command. 32774 is hidden in the default layout, as updateHandler() shows, but has
    // its button and menu all the same.
    for (int id : {32774, 32824, 32825}) {
        QToolButton *button = bar.ButtonWidget(id);
        QVERIFY(button);
        QVERIFY(button->defaultAction()->menu());
        QCOMPARE(button->popupMode(), QToolButton::MenuButtonPopup);
    }
    for (int id : {32826, 32828, 32830, 32827, 32812})
        QVERIFY(!bar.ButtonAction(id)->menu());

    // The new-page variants, copied from the main menu.
    QMenu *newPage = bar.ButtonAction(32774)->menu();
    const QList<QAction *> variants = newPage->actions();
    QCOMPARE(variants.size(), 3);
    QCOMPARE(CMenuBuilder::CommandOf(variants[0]), 32775);
    QCOMPARE(variants[0]->text(), u"ブランクページを開く(&B)"_s);
    QCOMPARE(CMenuBuilder::CommandOf(variants[1]), 32776);
    QCOMPARE(CMenuBuilder::CommandOf(variants[2]), 32777);
    // The variants are reported by the menu builder, whereas the history entries further down are
    // reported by the bar. A receiver has to listen to both.
    QSignalSpy menuSpy(&menus, &CMenuBuilder::commandTriggered);
    variants[2]->trigger();
    QCOMPARE(menuSpy.size(), 1);
    QCOMPARE(menuSpy[0][0].toInt(), 32777);

    // The histories, filled anew at every opening.
    QSignalSpy spy(&bar, &CStandardToolBar::commandTriggered);
    QMenu *back = bar.ButtonAction(32824)->menu();
    for (int round = 0; round < 2; ++round) {
        back->popup(QPoint(0, 0));
        back->hide();
        // Still three after the second round and not six, so the earlier entries were removed
        // before the provider ran again.
        QCOMPARE(back->actions().size(), 3);
    }
    QCOMPARE(asked, (QList<bool>{true, true}));
    back->actions()[1]->trigger();
    QMenu *forward = bar.ButtonAction(32825)->menu();
    forward->popup(QPoint(0, 0));
    forward->hide();
    QCOMPARE(asked.last(), false);
    forward->actions()[0]->trigger();
    QCOMPARE(spy.size(), 2);
    // The second back entry is 42001 + 1 and the first forward entry 42101 + 0.
    QCOMPARE(spy[0][0].toInt(), 42002);
    QCOMPARE(spy[1][0].toInt(), 42101);
}

void tst_StandardToolBar::updateHandler()
{
    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    bar.BuildToolbar(DefaultToolbarLayout(), true);
    bool canGoBack = false;
    QList<int> asked;
    // canGoBack is captured by reference, so changing the variable later changes the handler's
    // answer without setting a new handler.
    bar.SetUpdateHandler([&](int id, QAction *action) {
        asked.append(id);
        CMenuBuilder::ApplyCommandState(action, id != 32824 || canGoBack, id == 32812);
    });
    bar.UpdateButtons();
    // The shown buttons only.
    QCOMPARE(asked, (QList<int>{32824, 32825, 32828, 32830, 32827, 32812, 32813, 32814}));
    QVERIFY(!bar.ButtonAction(32824)->isEnabled());
    // The tool button takes its enabled and checked state from the action, so the handler needs to
    // touch the action alone.
    QVERIFY(!bar.ButtonWidget(32824)->isEnabled());
    QVERIFY(bar.ButtonAction(32812)->isChecked());
    QVERIFY(bar.ButtonWidget(32812)->isChecked());

    // While the bar is shown, the idle update keeps it current.
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    canGoBack = true;
    // UpdateButtons() is not called again here. QTRY_VERIFY runs the event loop while it waits,
    // and the bar's own update has to ask the handler and enable the button in that time.
    QTRY_VERIFY(bar.ButtonAction(32824)->isEnabled());
}

void tst_StandardToolBar::contextMenu()
{
    CMenuBuilder menus;
    CStandardToolBar bar(&menus);
    // With this policy Qt emits customContextMenuRequested and shows no menu of its own, so
    // showing contextMenu() is left to whoever receives that signal.
    QCOMPARE(bar.contextMenuPolicy(), Qt::CustomContextMenu);
    // No BuildToolbar() call comes before this, so the menu has to exist from the bar's
    // construction on.
    const QList<QAction *> items = bar.contextMenu()->actions();
    QCOMPARE(items.size(), 1);
    QCOMPARE(items[0]->text(), u"ツールバーのカスタマイズ(&C)..."_s);
    QSignalSpy spy(&menus, &CMenuBuilder::commandTriggered);
    items[0]->trigger();
    QCOMPARE(spy.size(), 1);
    // The choice comes out of the menu builder given to the bar, not out of the bar's
    // commandTriggered.
    QCOMPARE(spy[0][0].toInt(), 34001);
}

QTEST_MAIN(tst_StandardToolBar)
#include "tst_standardtoolbar.moc"
