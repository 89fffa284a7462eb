// The add-favorite dialogs on real folders: the chooser's order and hidden
// folders, a new folder put in its sorted place, OK with the refusals and the
// replace question, every page added twice in one second, two pages of one
// title, the date box kept in the tool options, and the remembered size.

#include "failonwarnings.h"
#include "comfavorites.h"
#include "comimagelist.h"
#include "comsystem.h"
#include "favoritesadddlg.h"
#include "favoritesfolderchooser.h"
#include "favoritesorganizedlg.h"
#include "favoritestree.h"
#include "favoritestreemodel.h"
#include "fileops.h"
#include "messagebox.h"
#include "optionbits.h"
#include "stringtable.h"
#include "testprofile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {
// Answers the next message box with the button of that result (IDYES, ...)
// and remembers its text.
struct MessageAnswer {
    // Stays empty until a box has been answered, and afterwards keeps the text of the latest one.
    QString text;
    // Call this before the code that opens the box. The box blocks its caller, so the zero timer
    // fires inside the box's own event loop. One call serves one box, and the object must live
    // until the timer has run.
    void answer(int result)
    {
        QTimer::singleShot(0, qApp, [this, result] {
            // If no message box is up when the timer fires, the answer is used up without effect.
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            text = box->text();
            for (QAbstractButton *button : box->buttons()) {
                if (MessageBoxResultOf(*box, button) == result) {
                    button->click();
                    return;
                }
            }
            // With no button of the wanted result the box is closed anyway; otherwise its loop
            // would keep the test waiting.
            box->reject();
        });
    }
};

// Lists a folder, then its children, before the next sibling. Every level puts two blanks before
// its children's lines, so inner below Apple below the root ends up with four.
QStringList ChooserTexts(const QAbstractItemModel *model, const QModelIndex &parent = QModelIndex())
{
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        const QModelIndex index = model->index(row, 0, parent);
        texts.append(index.data().toString());
        for (const QString &child : ChooserTexts(model, index))
            texts.append(u"  "_s + child);
    }
    return texts;
}
} // namespace

class tst_FavoritesDialogs final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void chooserOrderAndHiddenFolders();
    void newFolderTakesItsSortedPlace();
    void addFavoriteRefusalsAndReplace();
    void addAllPagesTwiceInOneSecond();
    void dateBoxKeptInToolOptions();
    void sizeRemembered();
    void organizeRenamesAndRewrites();
    void organizeAsksBeforeDroppingEdits();

private:
    // No slash is added, because profileFolder already ends in one.
    QString root() const { return m_profile->profileFolder() + u"Favorites"_s; }
    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComFavorites> m_store;
    // Lives as long as the test object, unlike the store and the settings, which init makes anew.
    CComImageList m_images;
};

void tst_FavoritesDialogs::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
    m_system->Load();
    g_pComSystem = m_system.get();
    // The folders are made out of alphabetical order, so a sorted list cannot come from the order
    // of creation.
    QVERIFY(QDir().mkpath(root() + u"/banana"_s));
    QVERIFY(QDir().mkpath(root() + u"/Apple/inner"_s));
    QVERIFY(QDir().mkpath(root() + u"/cherry"_s));
    // The leading dot makes the folder hidden.
    QVERIFY(QDir().mkpath(root() + u"/.hidden folder"_s));
    // The one shortcut at the start: the name that the replace question collides with, and the
    // link the organize tests rename.
    QVERIFY(WriteShortcutAddress(u"http://127.0.0.1/"_s, root() + u"/alink.url"_s).ok);
    m_store = std::make_unique<CComFavorites>(root(), m_profile->profileFolder() + u"Favorites.ini"_s);
    m_images.LoadBuiltInImages();
}

void tst_FavoritesDialogs::cleanup()
{
    // The global pointer is cleared before the settings object it points to is destroyed. The
    // profile goes last, since the store and the settings work on its files.
    g_pComSystem = nullptr;
    m_store.reset();
    m_system.reset();
    m_profile.reset();
}

void tst_FavoritesDialogs::chooserOrderAndHiddenFolders()
{
    CFavoritesFolderChooser chooser(*m_store, &m_images);
    QVERIFY(chooser.Build());
    // The root's own row comes first, with its text from the string table. The shortcut alink.url
    // does not appear, as folders alone are listed.
    QCOMPARE(ChooserTexts(chooser.model()),
             (QStringList{LoadString(34210), u"  Apple"_s, u"    inner"_s, u"  banana"_s, u"  cherry"_s}));
    // Right after Build the root is the chosen folder.
    QCOMPARE(chooser.ChosenFolder(), root());
    // The setting takes effect with the next Build, which reads the folders again.
    m_store->SetShowHidden(true);
    QVERIFY(chooser.Build());
    QVERIFY(ChooserTexts(chooser.model()).contains(u"  .hidden folder"_s));
}

void tst_FavoritesDialogs::newFolderTakesItsSortedPlace()
{
    CFavoritesFolderChooser chooser(*m_store, &m_images);
    QVERIFY(chooser.Build());
    // One call makes the folder on disk, adds its row and chooses it.
    QVERIFY(chooser.CreateFolderNamed(u"Blueberry"_s, nullptr));
    QVERIFY(QFileInfo(root() + u"/Blueberry"_s).isDir());
    QCOMPARE(chooser.ChosenFolder(), root() + u"/Blueberry"_s);
    // Blueberry lands between banana and cherry, so case does not count; by character codes its
    // capital B would come before banana.
    QCOMPARE(ChooserTexts(chooser.model()),
             (QStringList{LoadString(34210), u"  Apple"_s, u"    inner"_s, u"  banana"_s, u"  Blueberry"_s,
                          u"  cherry"_s}));
    // The same name again is refused with 38008.
    QVERIFY(chooser.SelectFolder(root()));
    // The root was chosen again above because the new folder goes into the chosen one; inside
    // Blueberry the name would still be free.
    MessageAnswer answer;
    answer.answer(IDOK);
    QVERIFY(!chooser.CreateFolderNamed(u"Blueberry"_s, nullptr));
    QCOMPARE(answer.text, LoadString(38008));
}

void tst_FavoritesDialogs::addFavoriteRefusalsAndReplace()
{
    CFavoritesAddDlg dialog(*m_store, &m_images, u"a/b: c?"_s, u"http://127.0.0.1/p"_s);
    QVERIFY(dialog.IsReady());
    QCOMPARE(dialog.titleEdit()->text(), u"a/b: c?"_s); // the command cleans, the dialog shows
    QVERIFY(dialog.okButton()->isEnabled());
    // Without an address there is nothing to save, so OK is disabled until the field is filled
    // again.
    dialog.addressEdit()->clear();
    QVERIFY(!dialog.okButton()->isEnabled());
    dialog.addressEdit()->setText(u"http://127.0.0.1/p"_s);

    MessageAnswer answer;
    // CON is a device name on Windows and cannot serve as a file name there, so it is refused.
    dialog.titleEdit()->setText(u"CON"_s);
    answer.answer(IDOK);
    dialog.accept();
    QCOMPARE(answer.text, LoadString(38007));
    // Rejected is also the result of a dialog that was never finished, so this shows that accept
    // did not go through.
    QCOMPARE(dialog.result(), int(QDialog::Rejected)); // still open

    // alink.url exists since init, so OK has to ask first. No leaves the dialog without a written
    // file.
    dialog.titleEdit()->setText(u"alink"_s);
    answer.answer(IDNO);
    dialog.accept();
    QCOMPARE(answer.text, LoadString(38010));
    QVERIFY(dialog.ShortcutPath().isEmpty());

    // The answer may be armed this early, since its timer waits for the box that accept opens.
    answer.answer(IDYES);
    QVERIFY(dialog.chooser()->SelectFolder(root()));
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // Yes writes over the same file; no numbered second name is made, unlike when pages are added
    // in bulk.
    QCOMPARE(dialog.ShortcutPath(), root() + u"/alink.url"_s);
}

void tst_FavoritesDialogs::addAllPagesTwiceInOneSecond()
{
    // Two pages share a title, one title holds characters a file name cannot have, one page has no
    // title and one no address.
    const QList<OpenPage> pages{{u"Same"_s, u"http://127.0.0.1/1"_s},
                                {u"Same"_s, u"http://127.0.0.1/2"_s},
                                {u"a/b: c?"_s, u"http://127.0.0.1/3"_s},
                                {QString(), u"http://127.0.0.1/untitled"_s},
                                {u"no address"_s, QString()}};
    // A fixed time gives both rounds the same date folder, as if the command had run twice within
    // one second.
    const QDateTime now(QDate(2026, 12, 31), QTime(23, 59, 58));
    QStringList first;
    for (int round = 0; round < 2; ++round) {
        CFavoritesAddAllPageDlg dialog(*m_store, &m_images, pages);
        // Of the five pages the one without a title and the one without an address are left out.
        QCOMPARE(dialog.pages()->rowCount(), 3);
        // The slash, the colon and the question mark are dropped: "a/b: c?" becomes "ab c".
        QCOMPARE(dialog.pages()->item(2, 0)->text(), u"ab c"_s);
        QVERIFY(dialog.dateFolderBox()->isChecked());
        // The clock must be set before accept, which names the folder after the time it gives.
        dialog.SetClock([now] { return now; });
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        if (round == 0)
            first = dialog.WrittenFiles();
        else
            first += dialog.WrittenFiles();
    }
    const QString folder = root() + u"/2026年12月31日 23時59分58秒/"_s;
    // Numbering goes on from the files already there. Round one writes Same and Same (1); round
    // two finds both and goes on with (2) and (3), while ab c just needs (1).
    QCOMPARE(first, (QStringList{folder + u"Same.url"_s, folder + u"Same (1).url"_s, folder + u"ab c.url"_s,
                                 folder + u"Same (2).url"_s, folder + u"Same (3).url"_s, folder + u"ab c (1).url"_s}));
    // The second page's address is in the second file, so neither page of the shared title was
    // lost or swapped.
    QCOMPARE(m_store->ReadAddress(folder + u"Same (1).url"_s), u"http://127.0.0.1/2"_s);
}

void tst_FavoritesDialogs::dateBoxKeptInToolOptions()
{
    {
        CFavoritesAddAllPageDlg dialog(*m_store, &m_images, {{u"T"_s, u"http://127.0.0.1/t"_s}});
        dialog.dateFolderBox()->setChecked(false);
        QVERIFY(dialog.chooser()->SelectFolder(root() + u"/cherry"_s));
        dialog.accept();
        // Without the date folder the page goes straight into the chosen folder.
        QCOMPARE(dialog.WrittenFiles(), QStringList{root() + u"/cherry/T.url"_s});
    }
    // The stored bit is the reverse of the box: unchecked sets NoDateFolder, checked clears it.
    QVERIFY(m_system->IsOption(OptionTool, ToolOption::NoDateFolder));
    // An empty list of pages is enough here, as accept still saves the state of the box.
    CFavoritesAddAllPageDlg again(*m_store, &m_images, {});
    QVERIFY(!again.dateFolderBox()->isChecked());
    again.dateFolderBox()->setChecked(true);
    again.accept();
    QVERIFY(!m_system->IsOption(OptionTool, ToolOption::NoDateFolder));
}

void tst_FavoritesDialogs::sizeRemembered()
{
    {
        CFavoritesAddDlg dialog(*m_store, &m_images, u"t"_s, u"http://127.0.0.1/"_s);
        QCOMPARE(dialog.size(), QSize(420, 300));
        // The dialog is destroyed at the end of this block without being shown or accepted, and
        // the size must be stored even so.
        dialog.resize(600, 450);
    }
    CFavoritesAddDlg again(*m_store, &m_images, u"t"_s, u"http://127.0.0.1/"_s);
    QCOMPARE(again.size(), QSize(600, 450));
    // Never below the minimum, whatever the file says.
    again.resize(100, 100);
    QCOMPARE(again.size(), QSize(420, 300));
}

void tst_FavoritesDialogs::organizeRenamesAndRewrites()
{
    CFavoritesOrganizeDlg dialog(*m_store, &m_images);
    const QModelIndex link = dialog.model()->IndexOfPath(root() + u"/alink.url"_s);
    QVERIFY(link.isValid());
    // Making an item current fills both fields; the title comes without the .url ending.
    dialog.tree()->setCurrentIndex(link);
    QCOMPARE(dialog.titleEdit()->text(), u"alink"_s);
    QCOMPARE(dialog.addressEdit()->text(), u"http://127.0.0.1/"_s);
    QVERIFY(!dialog.applyButton()->isEnabled());
    // The cursor stands behind the filled-in text, so the typed 2 turns alink into alink2.
    QTest::keyClicks(dialog.titleEdit(), u"2"_s);
    dialog.addressEdit()->selectAll();
    QTest::keyClicks(dialog.addressEdit(), u"http://127.0.0.1/new"_s);
    QVERIFY(dialog.applyButton()->isEnabled());
    // Apply makes both changes at once: the file gets its new name, and the new address is then
    // read from the renamed file.
    QVERIFY(dialog.Apply());
    QVERIFY(!QFile::exists(root() + u"/alink.url"_s));
    QCOMPARE(m_store->ReadAddress(root() + u"/alink2.url"_s), u"http://127.0.0.1/new"_s);
    // What the fields show is now what is stored, so there is nothing left to apply.
    QVERIFY(!dialog.applyButton()->isEnabled());

    // A folder shows no address, and a name taken is refused with the old one back.
    const QModelIndex folder = dialog.model()->IndexOfPath(root() + u"/banana"_s);
    dialog.tree()->setCurrentIndex(folder);
    QVERIFY(!dialog.addressEdit()->isEnabled());
    dialog.titleEdit()->selectAll();
    // cherry is another folder from init, so renaming banana to it must fail.
    QTest::keyClicks(dialog.titleEdit(), u"cherry"_s);
    MessageAnswer answer;
    answer.answer(IDOK);
    QVERIFY(!dialog.Apply());
    QCOMPARE(answer.text, LoadString(38014).arg(u"banana"_s));
    // The refused name is replaced by the real one, so the field agrees with the folder on disk.
    QCOMPARE(dialog.titleEdit()->text(), u"banana"_s);
    QVERIFY(QFileInfo(root() + u"/banana"_s).isDir());
}

void tst_FavoritesDialogs::organizeAsksBeforeDroppingEdits()
{
    CFavoritesOrganizeDlg dialog(*m_store, &m_images);
    // The dialog has to be on screen, since the checks below tell a refused close from a real one
    // by isVisible.
    dialog.show();
    const QModelIndex link = dialog.model()->IndexOfPath(root() + u"/alink.url"_s);
    dialog.tree()->setCurrentIndex(link);
    // This typed X is the pending edit that both ways of leaving have to ask about.
    QTest::keyClicks(dialog.titleEdit(), u"X"_s);
    // Closing with an edit: Cancel keeps the dialog and the edit.
    MessageAnswer answer;
    answer.answer(IDCANCEL);
    dialog.reject();
    QCOMPARE(answer.text, LoadString(38030));
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.titleEdit()->text(), u"alinkX"_s);
    // Leaving the item: Cancel stays on it.
    answer.answer(IDCANCEL);
    // Moving to another item raises the question from within the call; after Cancel the tree has
    // gone back to the edited link.
    dialog.tree()->setCurrentIndex(dialog.model()->IndexOfPath(root() + u"/cherry"_s));
    QCOMPARE(dialog.tree()->currentIndex(), link);
    QCOMPARE(dialog.titleEdit()->text(), u"alinkX"_s);
    // No drops the edit and goes on; nothing was renamed.
    answer.answer(IDNO);
    dialog.reject();
    QVERIFY(!dialog.isVisible());
    // The X never reached the disk: the file still has its first name.
    QVERIFY(QFile::exists(root() + u"/alink.url"_s));
}

QTEST_MAIN(tst_FavoritesDialogs)
#include "tst_favoritesdialogs.moc"
