// What the add-favorite dialogs refuse and where they write: the file-name
// rule, the path limits of shortcuts and folders, an existing file, the
// titles of pages as file names, and the date folder.

#include "favoritesaddrules.h"
#include "fileops.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_FavoritesAddRules final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once, and the rows below build on what it leaves: "Taken.url" and "Existing folder" are
    // the names they collide with.
    void initTestCase();
    void titles_data();
    void titles();
    void newFolders_data();
    void newFolders();
    void cleanTitle();
    void dateFolder();

private:
    QTemporaryDir m_dir;
    QString m_folder;     // a folder inside the temporary one
    QString m_longFolder; // a folder whose path is 230 characters long
};

void tst_FavoritesAddRules::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_folder = m_dir.path() + u"/fav"_s;
    QVERIFY(QDir().mkpath(m_folder + u"/Existing folder"_s));
    QVERIFY(WriteShortcutAddress(u"http://127.0.0.1/"_s, m_folder + u"/Taken.url"_s).ok);
    // The 1 is the slash in between. If m_folder has 40 characters, room is 189, and 40 + 1 + 189
    // gives 230.
    const int room = 230 - int(m_folder.size()) - 1;
    // Fails here when the temporary path is too long to leave a usable folder name, before the
    // length rows give misleading results.
    QVERIFY(room > 10);
    m_longFolder = m_folder + u'/' + QString(room, u'l');
    QCOMPARE(m_longFolder.size(), 230);
    QVERIFY(QDir().mkpath(m_longFolder));
}

void tst_FavoritesAddRules::titles_data()
{
    QTest::addColumn<bool>("longFolder");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("message");
    QTest::newRow("plain") << false << u"Page"_s << int(FavoritesAdd::NoMessage);
    QTest::newRow("empty") << false << u""_s << int(FavoritesAdd::FileNameEmpty);
    QTest::newRow("forbidden") << false << u"a/b"_s << int(FavoritesAdd::FileNameForbidden);
    // CON is a Windows device name and is refused on every platform the test runs on; the folder
    // rows try another one, aux, in lower case.
    QTest::newRow("CON") << false << u"CON"_s << int(FavoritesAdd::FileNameReserved);
    QTest::newRow("existing asks") << false << u"Taken"_s << int(FavoritesAdd::ReplaceQuestion);
    // 230 + "/" + 12 + ".url" = 247: refused; 11 characters fit.
    QTest::newRow("247 characters") << true << QString(12, u't') << int(FavoritesAdd::TitleTooLong);
    QTest::newRow("246 characters") << true << QString(11, u't') << int(FavoritesAdd::NoMessage);
}

void tst_FavoritesAddRules::titles()
{
    QFETCH(bool, longFolder);
    QFETCH(QString, title);
    QFETCH(int, message);
    const QString folder = longFolder ? m_longFolder : m_folder;
    const FavoritesAdd::TitleCheck check = FavoritesAdd::CheckTitle(folder, title);
    QCOMPARE(int(check.message), message);
    // A path is compared only when the title can be used. The question about replacing counts as
    // well, since the path then names the file that would be overwritten.
    if (message == FavoritesAdd::NoMessage || message == FavoritesAdd::ReplaceQuestion)
        QCOMPARE(check.path, folder + u'/' + title + u".url"_s);
}

void tst_FavoritesAddRules::newFolders_data()
{
    QTest::addColumn<bool>("longFolder");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("message");
    QTest::newRow("new") << false << u"New"_s << int(FavoritesAdd::NoMessage);
    QTest::newRow("exists") << false << u"Existing folder"_s << int(FavoritesAdd::FolderExists);
    // A file of the same name blocks a new folder too. Folder names get no ".url" added, so the
    // extension has to be written out for the collision.
    QTest::newRow("a link's name") << false << u"Taken.url"_s << int(FavoritesAdd::FolderExists);
    QTest::newRow("reserved") << false << u"aux"_s << int(FavoritesAdd::FileNameReserved);
    // 230 + "/" + 28 = 259: too long; 27 fits.
    QTest::newRow("259 characters") << true << QString(28, u'n') << int(FavoritesAdd::FolderNameTooLong);
    QTest::newRow("258 characters") << true << QString(27, u'n') << int(FavoritesAdd::NoMessage);
}

void tst_FavoritesAddRules::newFolders()
{
    QFETCH(bool, longFolder);
    QFETCH(QString, name);
    QFETCH(int, message);
    // A folder may reach 258 characters in all, twelve more than the 246 of a shortcut's full
    // path.
    QCOMPARE(int(FavoritesAdd::CheckNewFolder(longFolder ? m_longFolder : m_folder, name).message), message);
}

void tst_FavoritesAddRules::cleanTitle()
{
    // Forbidden characters are dropped, not replaced, while the space inside stays.
    QCOMPARE(FavoritesAdd::CleanTitle(u"a/b: c?"_s), u"ab c"_s);
    // The comma is removed along with the characters that file names forbid.
    QCOMPARE(FavoritesAdd::CleanTitle(u"<\"x\"|*>\\,"_s), u"x"_s);
}

void tst_FavoritesAddRules::dateFolder()
{
    const QDateTime now(QDate(2026, 1, 2), QTime(3, 4, 5));
    // The parts are padded to two digits, and the time is written without colons, which the
    // file-name rule forbids.
    QCOMPARE(FavoritesAdd::TargetFolder(u"/f"_s, true, now), u"/f/2026年01月02日 03時04分05秒"_s);
    QCOMPARE(FavoritesAdd::TargetFolder(u"/f"_s, false, now), u"/f"_s);
}

QTEST_GUILESS_MAIN(tst_FavoritesAddRules)
#include "tst_favoritesaddrules.moc"
