/*
 * Checks that the list of secondary start pages is kept under numbered keys in the settings file,
 * and that writing a new list replaces the old one completely or not at all. Each test sets up its
 * own TestProfile and reads the list back from that profile's settings file.
 */
#include "privateprofile.h"
#include "startpages.h"

#include "testprofile.h"

#include <QTest>

using namespace Qt::StringLiterals;

class tst_StartPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void missingFileGivesNoPages();
    void readsInOrderUpToFirstGap();
    void rewriteReplacesOldList();
    void refusedPageKeepsOldList();
};

void tst_StartPages::missingFileGivesNoPages()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    // Nothing has been written to this profile yet, and that gives an empty list, not an error.
    QVERIFY(SecondaryStartPages::Read(profile.settingsFile()).isEmpty());
}

void tst_StartPages::readsInOrderUpToFirstGap()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    // The number in the key sets the order, not the position in the file. Index0002 is present but
    // empty, so it is skipped and reading goes on to Index0003. Index0004 is absent and ends the
    // list, so Index0005 is never reached.
    QVERIFY(profile.writeProfileFile(u"Brambleway.ini"_s,
                                     "[SecondaryStartPages]\r\n"
                                     "Index0001=http://b.example/\r\n"
                                     "Index0000=http://a.example/\r\n"
                                     "Index0002=\r\n"
                                     "Index0003=c.example\r\n"
                                     "Index0005=http://after-gap.example/\r\n"));
    QCOMPARE(SecondaryStartPages::Read(profile.settingsFile()),
             (QStringList{u"http://a.example/"_s, u"http://b.example/"_s, u"c.example"_s}));
}

void tst_StartPages::rewriteReplacesOldList()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    const QString file = profile.settingsFile();
    // The blank entry is left out of what comes back and must not cut off the pages after it.
    QVERIFY(SecondaryStartPages::Write(file, {u"one.example"_s, u"  "_s, u"two.example"_s, u"three.example"_s}));
    QCOMPARE(SecondaryStartPages::Read(file),
             (QStringList{u"one.example"_s, u"two.example"_s, u"three.example"_s}));
    // The new list is shorter, so keys left from the old one must be removed, or its later pages
    // would appear behind four.example.
    QVERIFY(SecondaryStartPages::Write(file, {u"four.example"_s}));
    QCOMPARE(SecondaryStartPages::Read(file), QStringList{u"four.example"_s});
    // Writing an empty list is a success and clears what was stored.
    QVERIFY(SecondaryStartPages::Write(file, {}));
    QVERIFY(SecondaryStartPages::Read(file).isEmpty());
}

void tst_StartPages::refusedPageKeepsOldList()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    const QString file = profile.settingsFile();
    QVERIFY(SecondaryStartPages::Write(file, {u"one.example"_s, u"two.example"_s}));
    // A line break cannot be stored: the new list fails as a whole, in the
    // file and in what is read back.
    QVERIFY(!SecondaryStartPages::Write(file, {u"three.example"_s, u"four\nexample"_s}));
    QCOMPARE(SecondaryStartPages::Read(file), (QStringList{u"one.example"_s, u"two.example"_s}));
    // The read above may have been answered from memory. Dropping the cache makes the next one
    // show what is really in the file.
    PrivateProfile::clearCache();
    QCOMPARE(SecondaryStartPages::Read(file), (QStringList{u"one.example"_s, u"two.example"_s}));
}

QTEST_GUILESS_MAIN(tst_StartPages)
#include "tst_startpages.moc"
