// The import and export dialog: the favorites folders it offers, an import
// into a chosen folder, an export of one folder that reads back the same, and
// a file that cannot be read leaving the dialog open with nothing written.

#include "failonwarnings.h"
#include "bookmarkfile.h"
#include "bookmarktransferdlg.h"
#include "comfavorites.h"
#include "fileops.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the dialog through its setters and Run(), without showing it, and checks the summary and
// what is then on disk. Before each test init() builds a new temporary folder with a small
// favorites tree and a store over it, so nothing one test writes reaches another. A run needs its
// folder and file chosen first, and the same dialog can run again in the other direction.
class tst_BookmarkTransferDlg final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void offersEveryFolder();
    void importIntoChosenFolderThenExport();
    void unreadableFileWritesNothing();

private:
    // The tree sits one level below the temporary folder. Favorites.ini and the bookmark files lie
    // beside it, so they never count as favorites.
    QString root() const { return m_dir->path() + u"/Favorites"_s; }
    // Declared before the store, so that at the end the store is destroyed while its folder still
    // exists.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<CComFavorites> m_store;
};

void tst_BookmarkTransferDlg::init()
{
    FailOnWarnings();
    m_dir = std::make_unique<QTemporaryDir>();
    // mkpath also makes the missing parents, so this one call creates the root, Work and Projects.
    QVERIFY(QDir().mkpath(root() + u"/Work/Projects"_s));
    QVERIFY(QDir().mkpath(root() + u"/Home"_s));
    m_store = std::make_unique<CComFavorites>(root(), m_dir->path() + u"/Favorites.ini"_s);
}

void tst_BookmarkTransferDlg::offersEveryFolder()
{
    CBookmarkTransferDlg dialog(*m_store);
    QStringList folders;
    // Each item carries its full path as data. With the root cut off, Projects becomes
    // "/Work/Projects" and the root itself an empty string.
    for (int i = 0; i < dialog.folderBox()->count(); ++i)
        folders.append(dialog.folderBox()->itemData(i).toString().mid(root().size()));
    // Sorted because the order in the box is not under test, apart from the root, which must come
    // first.
    folders.sort();
    QCOMPARE(folders, (QStringList{QString(), u"/Home"_s, u"/Work"_s, u"/Work/Projects"_s}));
    QCOMPARE(dialog.folderBox()->itemText(0), u"お気に入り"_s);
}

void tst_BookmarkTransferDlg::importIntoChosenFolderThenExport()
{
    const QString source = m_dir->path() + u"/in.html"_s;
    QFile in(source);
    QVERIFY(in.open(QIODevice::WriteOnly));
    // A folder Tools holding T, with X beside it: the one folder and two favorites that the
    // summary counts.
    in.write("<DL><DT><H3>Tools</H3><DL><DT><A HREF=\"http://127.0.0.1/t\">T</A></DL>"
             "<DT><A HREF=\"http://127.0.0.1/x\">X</A></DL>");
    // Closing writes the buffered bytes out, so that the dialog finds the whole file.
    in.close();

    CBookmarkTransferDlg dialog(*m_store);
    // Nobody could answer a report in a test run; the outcome is read from Summary() instead.
    dialog.SetReportsShown(false);
    dialog.SetDirection(CBookmarkTransferDlg::Direction::Import);
    QVERIFY(dialog.SelectFolder(root() + u"/Work"_s));
    dialog.SetFile(source);
    QVERIFY(dialog.Run());
    QCOMPARE(dialog.Summary(), u"1 個のフォルダーと 2 個のお気に入りをインポートしました。"_s);
    // A folder of the file becomes a directory, and a favorite a .url file named after its title.
    QCOMPARE(m_store->ReadAddress(root() + u"/Work/Tools/T.url"_s), u"http://127.0.0.1/t"_s);
    QCOMPARE(m_store->ReadAddress(root() + u"/Work/X.url"_s), u"http://127.0.0.1/x"_s);
    // The new folder is offered at once.
    QVERIFY(dialog.SelectFolder(root() + u"/Work/Tools"_s));

    const QString target = m_dir->path() + u"/out.html"_s;
    dialog.SetDirection(CBookmarkTransferDlg::Direction::Export);
    // Chosen again because the check above left Tools selected, and the export covers the selected
    // folder.
    QVERIFY(dialog.SelectFolder(root() + u"/Work"_s));
    dialog.SetFile(target);
    QVERIFY(dialog.Run());
    QFile out(target);
    QVERIFY(out.open(QIODevice::ReadOnly));
    // The export is read back with the program's own parser; the top node carries the name of the
    // exported folder.
    const BookmarkNode exported = BookmarkFile::Parse(out.readAll());
    QCOMPARE(exported.name, u"Work"_s);
    QStringList names;
    for (const BookmarkNode &node : exported.children)
        names.append(node.name);
    // The user's order: the import kept the file's (Tools, then X) after the
    // folder that was there before.
    QCOMPARE(names, (QStringList{u"Projects"_s, u"Tools"_s, u"X"_s}));
}

void tst_BookmarkTransferDlg::unreadableFileWritesNothing()
{
    CBookmarkTransferDlg dialog(*m_store);
    dialog.SetReportsShown(false);
    // No direction is set, so this relies on a new dialog starting with import.
    dialog.SetFile(m_dir->path() + u"/missing.html"_s);
    QVERIFY(!dialog.Run());
    QVERIFY(dialog.Summary().contains(u"読み込めませんでした"_s));
    // Work and Home, as init() made them. Projects lies one level deeper and is not counted.
    QCOMPARE(QDir(root()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 2);
}

QTEST_MAIN(tst_BookmarkTransferDlg)
#include "tst_bookmarktransferdlg.moc"
