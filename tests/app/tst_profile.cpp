/*
 * Checks where ProfilePaths places settings, favorites and resources, and which folders it creates
 * on the way. A marker file in the install folder selects a profile beside the program; otherwise
 * the per-user folder is used. The chosen paths are shared by the whole process, so a test sets
 * them, directly or through TestProfile, before it reads them back. Most cases work in temporary
 * folders, and the last one uses the real program folder.
 */
#include "profile.h"
#include "settings.h"
#include "testprofile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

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

private:
    // Creates an empty file, or empties an existing one. Gives false when the file cannot be
    // opened, for example when its folder is missing.
    static bool makeFile(const QString &path);
};

bool tst_Profile::makeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

void tst_Profile::initTestCase()
{
    // Runs once before the tests. QStandardPaths then answers with locations set apart for
    // testing, so runningProgram does not compare against the user's real data folder.
    QStandardPaths::setTestModeEnabled(true);
}

void tst_Profile::mode_data()
{
    QTest::addColumn<QString>("marker"); // "file", "folder" or "none"
    QTest::addColumn<bool>("singleAccount");

    QTest::newRow("marker file") << u"file"_s << true;
    // The name alone is not enough: the marker must be a file, and a folder called
    // SingleAccount.ini leaves the per-user mode in force.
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
    // The closing slash is added when missing, because callers append file names directly: without
    // it "install" and "x" would join to "installx".
    QCOMPARE(ProfilePaths::installFolder(), install + u'/');
    if (singleAccount) {
        QCOMPARE(ProfilePaths::profileFolder(), install + u"/+Profile+/"_s);
        // In this mode the profile folder must exist as soon as the paths are set, unlike the
        // per-user folder below.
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
    // A file takes the name the profile folder needs, so the folder cannot be made. The call must
    // report this and not fall back to the per-user folder.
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
    const QString data = dir.filePath(u"home/.local/share"_s);
    QVERIFY(QDir().mkpath(dir.filePath(u"install"_s)));
    // A settings write makes only one missing folder level. The levels home, .local and share must
    // therefore exist after this call, or the write further down would fail.
    QVERIFY(ProfilePaths::SetInitPathFor(dir.filePath(u"install"_s), data + u"/Brambleway"_s));
    QVERIFY(QFileInfo(data).isDir());
    // Masking with these flags keeps only the rights of group and others. Mode 0700 leaves nothing
    // and passes; 0755 would leave read and execute for both.
    const auto others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    QCOMPARE(QFileInfo(data).permissions() & others, QFileDevice::Permissions());
    // The folder in between is checked too, since restricting only the last level would leave this
    // one open to others.
    QCOMPARE(QFileInfo(dir.filePath(u"home/.local"_s)).permissions() & others, QFileDevice::Permissions());
    QVERIFY(!QFileInfo::exists(data + u"/Brambleway"_s));

    // This write has to create the per-user folder itself, so success shows that the levels above
    // it were enough.
    QVERIFY(WriteSetting(u"Option"_s, u"Main"_s, u"1"_s, ProfilePaths::settingsFile()));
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
    // Resources belong to the program, so they are found under the install folder and not in the
    // profile.
    QCOMPARE(ProfilePaths::resourceFile(u"Favorites.bmp"_s),
             ProfilePaths::installFolder() + u"+resource+/Favorites.bmp"_s);

    // The second profile takes over the shared paths while the first is still in scope, so from
    // here on the folder read earlier no longer applies.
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
    // Holds only while no SingleAccount.ini file lies beside the test executable.
    QVERIFY(!ProfilePaths::isSingleAccount());
    // GenericDataLocation contains neither organization nor application name, so the organization
    // set above would show up as a difference if it entered the path.
    const QString expected
        = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + u"/Brambleway/"_s;
    QCOMPARE(ProfilePaths::profileFolder(), expected);
}

// A core application object is needed here, since applicationDirPath depends on it.
QTEST_GUILESS_MAIN(tst_Profile)
#include "tst_profile.moc"
