/*
 * Checks where ProfilePaths puts the profile and which modes the folders and files there get. A
 * test builds a folder tree in a temporary folder, or lets TestProfile do so, sets the paths with
 * SetInitPathFor and then asks the static getters; runningProgram calls SetInitPath on the test
 * program's own folder instead. The getters answer from state shared by the whole process, so the
 * paths have to be set before they are read, and the latest call decides the answers. The mode
 * checks read the file system directly through stat.
 */
#include "atomicfile.h"
#include "profile.h"
#include "settings.h"
#include "testprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

class tst_Profile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void mode_data();
    void mode();
    void profileFolderThatIsAFileFails();
    void missingDataFolderIsMadeForTheFirstWrite();
    void filesInTheFolders();
    void runningProgram();
    void profileIsTheUsersAlone_data();
    void profileIsTheUsersAlone();

private:
    static bool makeFile(const QString &path);
};

// Leaves an empty file, closed by QFile's destructor. It does not make folders, so the parent must
// exist or the result is false.
bool tst_Profile::makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

void tst_Profile::initTestCase()
{
    // Sends the writable standard locations to test folders. It has to happen before
    // runningProgram resolves GenericDataLocation, or that test would work on the user's real data
    // folder.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Profile::mode_data()
{
    QTest::addColumn<QString>("marker"); // "file", "folder" or "none"
    QTest::addColumn<bool>("singleAccount");

    QTest::newRow("marker file") << u"file"_s << true;
    // The marker's path exists here but is a folder, so a plain existence check would wrongly
    // choose the single-account layout.
    QTest::newRow("marker is a folder") << u"folder"_s << false;
    QTest::newRow("no marker") << u"none"_s << false;
}

void tst_Profile::mode()
{
    QFETCH(QString, marker);
    QFETCH(bool, singleAccount);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString install = dir.filePath(u"install"_s); // without "/" on purpose
    const QString user = dir.filePath(u"user"_s);
    QVERIFY(QDir().mkpath(install));
    if (marker == u"file")
        QVERIFY(makeFile(install + u"/SingleAccount.ini"_s));
    else if (marker == u"folder")
        QVERIFY(QDir().mkpath(install + u"/SingleAccount.ini"_s));

    QVERIFY(ProfilePaths::SetInitPathFor(install, user));
    QCOMPARE(ProfilePaths::isSingleAccount(), singleAccount);
    // The folder went in as ".../install" and must come back as ".../install/", since callers
    // append file names to it directly.
    QCOMPARE(ProfilePaths::installFolder(), install + u'/');
    if (singleAccount) {
        QCOMPARE(ProfilePaths::profileFolder(), install + u"/+Profile+/"_s);
        // In single-account mode SetInitPathFor makes the folder itself, unlike the per-user
        // folder in the other branch.
        QVERIFY(QFileInfo(ProfilePaths::profileFolder()).isDir());
    } else {
        QCOMPARE(ProfilePaths::profileFolder(), user + u'/');
        // Created by the first settings write, not at start-up.
        QVERIFY(!QFileInfo::exists(user));
        QVERIFY(!QFileInfo::exists(install + u"/+Profile+"_s));
    }
}

void tst_Profile::profileFolderThatIsAFileFails()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString install = dir.path() + u"/"_s;
    QVERIFY(makeFile(install + u"SingleAccount.ini"_s));
    // A plain file holds the folder's name, so the folder cannot be made. The per-user path is
    // still free, so a false result also shows that there is no silent fallback to it.
    QVERIFY(makeFile(install + u"+Profile+"_s));
    QVERIFY(!ProfilePaths::SetInitPathFor(install, dir.filePath(u"user"_s)));
}

void tst_Profile::missingDataFolderIsMadeForTheFirstWrite()
{
    // A new account has no ~/.local/share yet: the folders above the
    // per-user folder are made (private), the per-user folder is left to the
    // first settings write, which then succeeds.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // None of "home", ".local" and "share" exists yet, so SetInitPathFor has to make three levels
    // above the per-user folder.
    const QString data = dir.filePath(u"home/.local/share"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"install"_s)));
    QVERIFY(ProfilePaths::SetInitPathFor(dir.filePath(u"install"_s), data + u"/Brambleway"_s));
    QVERIFY(QFileInfo(data).isDir());
    // Masking with the group and other bits keeps the owner's bits out of the comparison; an empty
    // result means nobody else has access.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(data).permissions() & others, QFileDevice::Permissions());
    // An upper level is checked too, because the private mode must reach each folder made on the
    // way and not just the last one.
    QCOMPARE(QFileInfo(dir.filePath(u"home/.local"_s)).permissions() & others, QFileDevice::Permissions());
    QVERIFY(!QFileInfo::exists(data + u"/Brambleway"_s));

    QVERIFY(WriteSetting(u"Option"_s, u"Main"_s, u"1"_s, ProfilePaths::settingsFile()));
    // The 1 differs from the 0 passed in, so it can only come from the file just written.
    QCOMPARE(ReadSettingUInt(u"Option"_s, u"Main"_s, 0, ProfilePaths::settingsFile()), 1u);
}

void tst_Profile::filesInTheFolders()
{
    TestProfile profile(true);
    QVERIFY(profile.isValid());
    const QString folder = ProfilePaths::profileFolder();
    QVERIFY(folder.endsWith(u"/+Profile+/"_s));
    QCOMPARE(ProfilePaths::settingsFile(), folder + u"Brambleway.ini"_s);
    QCOMPARE(ProfilePaths::profileFile(u"Proxy.ini"_s), folder + u"Proxy.ini"_s);
    QCOMPARE(ProfilePaths::favoritesFolder(), folder + u"Favorites/"_s);
    // Resources belong to the install folder, not to the profile, whichever layout is in use.
    QCOMPARE(ProfilePaths::resourceFile(u"Favorites.bmp"_s),
             ProfilePaths::installFolder() + u"+resource+/Favorites.bmp"_s);

    // The first TestProfile still exists here, yet the getters must now answer for this one.
    TestProfile perUser(false);
    QVERIFY(perUser.isValid());
    QVERIFY(!ProfilePaths::isSingleAccount());
    QCOMPARE(ProfilePaths::favoritesFolder(), ProfilePaths::profileFolder() + u"Favorites/"_s);
}

void tst_Profile::runningProgram()
{
    // Whatever names the process carries, the per-user folder is "Brambleway".
    QCoreApplication::setOrganizationName(u"SomeOrganisation"_s);
    const QString startFolder = QDir::currentPath();
    QVERIFY(ProfilePaths::SetInitPath());
    const QString install = QCoreApplication::applicationDirPath() + u'/';
    QCOMPARE(ProfilePaths::installFolder(), install);
    QCOMPARE(QDir::currentPath(), startFolder); // relative command-line paths keep their meaning
    // Holds as long as no SingleAccount.ini file lies beside the test program.
    QVERIFY(!ProfilePaths::isSingleAccount());
    const QString expected
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Brambleway/"_s;
    QCOMPARE(ProfilePaths::profileFolder(), expected);
}

namespace {

// Returns the permission bits of path. If stat fails the result is 07777, which no caller expects,
// so a missing file fails the comparison.
mode_t ModeOf(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;
    // Drops the file type bits: a private folder's 040700 becomes 0700.
    return info.st_mode & 07777;
}

} // namespace

void tst_Profile::profileIsTheUsersAlone_data()
{
    QTest::addColumn<bool>("singleAccount");
    QTest::addColumn<bool>("folderExists"); // made 0755 with a 0644 file before the start
    // The rows cross both layouts with a missing and an existing folder, because a new folder
    // needs its mode when it is made and an old one has to be changed.
    QTest::newRow("single account, new") << true << false;
    QTest::newRow("single account, existing") << true << true;
    QTest::newRow("per user, new") << false << false;
    QTest::newRow("per user, existing") << false << true;
}

// Typed addresses and closed pages live here: no other local user may read
// them, whatever the umask, and a folder an older start made readable is
// tightened at the next start.
void tst_Profile::profileIsTheUsersAlone()
{
    QFETCH(bool, singleAccount);
    QFETCH(bool, folderExists);

    // With a mask of 022 ordinary files get 0644, so a 0600 below cannot come from the umask. The
    // mask belongs to the whole process; the guard restores it even when a failed check returns
    // early.
    const mode_t oldMask = ::umask(022);
    const auto restore = qScopeGuard([oldMask] { ::umask(oldMask); });
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString install = dir.filePath(u"install"_s);
    const QString user = dir.filePath(u"user/Brambleway"_s);
    QVERIFY(QDir().mkpath(install));
    if (singleAccount)
        QVERIFY(makeFile(install + u"/SingleAccount.ini"_s));
    const QString folder = singleAccount ? install + u"/+Profile+"_s : user;
    if (folderExists) {
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(makeFile(folder + u"/AddressBar.ini"_s));
        // The modes are set explicitly, so the starting point does not depend on how mkpath and
        // QFile create things.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(folder + u"/AddressBar.ini"_s).constData(), 0644) == 0);
    }

    QVERIFY(ProfilePaths::SetInitPathFor(install, user));
    if (folderExists) {
        QCOMPARE(ModeOf(folder), mode_t(0700));
        QCOMPARE(ModeOf(folder + u"/AddressBar.ini"_s), mode_t(0600));
    }
    // Every way the program writes its files: a setting (which makes a
    // missing per-user folder), a whole file, and a file replaced.
    QVERIFY(WriteSetting(u"Option"_s, u"Main"_s, u"1"_s, ProfilePaths::settingsFile()));
    // In the "per user, new" row the folder was made by the write just above; in the other rows it
    // already existed.
    QCOMPARE(ModeOf(folder), mode_t(0700));
    QCOMPARE(ModeOf(ProfilePaths::settingsFile()), mode_t(0600));
    QVERIFY(WriteFileAtomically(ProfilePaths::profileFile(u"PageUndo.ini"_s), "v1.1\r\n"));
    QCOMPARE(ModeOf(ProfilePaths::profileFile(u"PageUndo.ini"_s)), mode_t(0600));
    // Opens up the settings file again: replacing it must not carry the old file's 0644 over to
    // the new one.
    QVERIFY(::chmod(QFile::encodeName(ProfilePaths::settingsFile()).constData(), 0644) == 0);
    QVERIFY(WriteSetting(u"Option"_s, u"Main"_s, u"2"_s, ProfilePaths::settingsFile()));
    QCOMPARE(ModeOf(ProfilePaths::settingsFile()), mode_t(0600));
    // A folder made inside the profile is private as well.
    QVERIFY(ProfilePaths::CreatePrivateFolder(ProfilePaths::profileFile(u"favicon/sub"_s)));
    // "favicon" is only the parent of the folder asked for, so this covers the level made on the
    // way.
    QCOMPARE(ModeOf(ProfilePaths::profileFile(u"favicon"_s)), mode_t(0700));

    // Files elsewhere keep the umask's mode.
    const QString outside = dir.filePath(u"list.bwe"_s);
    QVERIFY(WriteFileAtomically(outside, "x"));
    QCOMPARE(ModeOf(outside), mode_t(0644));
}

// Gives the tests a QCoreApplication without a GUI; runningProgram needs it for
// applicationDirPath.
QTEST_GUILESS_MAIN(tst_Profile)
#include "tst_profile.moc"
