#include "choosefile.h"
#include "failonwarnings.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_ChooseFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void completeChosenPath_data();
    void completeChosenPath();
    void folderRememberedPerPurpose();
};

void tst_ChooseFile::completeChosenPath_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");

    QTest::newRow("extension added") << u"/home/u/list"_s << u"bwe"_s << u"/home/u/list.bwe"_s;
    QTest::newRow("already there") << u"/home/u/list.bwe"_s << u"bwe"_s << u"/home/u/list.bwe"_s;
    QTest::newRow("other extension kept, ours added")
        << u"/home/u/list.txt"_s << u"bwe"_s << u"/home/u/list.txt.bwe"_s;
    QTest::newRow("letter case aside")
        << u"/home/u/LIST.BWE"_s << u"bwe"_s << u"/home/u/LIST.BWE"_s;
    QTest::newRow("ends in the letters only")
        << u"/home/u/listbwe"_s << u"bwe"_s << u"/home/u/listbwe.bwe"_s;
    QTest::newRow("longer extension")
        << u"/home/u/page.html"_s << u"html"_s << u"/home/u/page.html"_s;
    QTest::newRow("longer extension added")
        << u"/home/u/page"_s << u"html"_s << u"/home/u/page.html"_s;
    QTest::newRow("no extension") << u"/home/u/file"_s << QString() << u"/home/u/file"_s;
}

void tst_ChooseFile::completeChosenPath()
{
    QFETCH(QString, chosen);
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    QCOMPARE(CompleteChosenPath(chosen, extension), expected);
}

void tst_ChooseFile::folderRememberedPerPurpose()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    const QString folder = profile.profileFolder() + u"lists"_s;

    QVERIFY(StoreChosenFolder(u"ExtractTool"_s, folder + u"/links.bwe"_s));
    const QString file = ProfilePaths::profileFile(u"Directories.ini"_s);
    QCOMPARE(PrivateProfile::readString(file, u"ExtractTool"_s, u"Path"_s), folder);
    QCOMPARE(ChooseFileStartFolder(u"ExtractTool"_s), folder);

    QVERIFY(StoreChosenFolder(u"SuperDragAndDrop"_s, u"/image.png"_s));
    QCOMPARE(ChooseFileStartFolder(u"SuperDragAndDrop"_s), u"/"_s);
    QCOMPARE(ChooseFileStartFolder(u"ExtractTool"_s), folder);
}

QTEST_MAIN(tst_ChooseFile)
#include "tst_choosefile.moc"
