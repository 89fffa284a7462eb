#include "profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Start-up paths before (or without) an application object: the program's
// folder from the running executable, the per-user folder by the XDG rule.
class tst_ProfileWithoutApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void perUserFolderFollowsXdgDataHome();
};

void tst_ProfileWithoutApp::perUserFolderFollowsXdgDataHome()
{
    QVERIFY(!QCoreApplication::instance());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    qputenv("XDG_DATA_HOME", QFile::encodeName(dir.path()));

    QVERIFY(ProfilePaths::SetInitPath());
    const QString exeFolder
        = QFileInfo(QFileInfo(u"/proc/self/exe"_s).symLinkTarget()).absolutePath();
    QCOMPARE(ProfilePaths::installFolder(), exeFolder + u'/');
    QCOMPARE(ProfilePaths::profileFolder(), dir.path() + u"/Brambleway/"_s);
    QVERIFY(!QFileInfo::exists(dir.path() + u"/Brambleway"_s));
}

QTEST_APPLESS_MAIN(tst_ProfileWithoutApp)
#include "tst_profilewithoutapp.moc"
