/*
 * Checks the file operations against real files: renaming, folder creation, deletion, the hidden
 * mark, internet shortcuts, copying or moving, and the trash. Qt Test calls init() and cleanup()
 * around each test function and each data row, so a row starts with its own temporary folder and
 * an empty list of reported errors. During a test the exception reporter is swapped for one that
 * collects into that list, and the old one is put back afterwards. Results are judged mostly by
 * reading the files back, not just by the return value.
 */
#include "appexception.h"
#include "fileops.h"
#include "testprofile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_FileOps : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void renameFile_data();
    void renameFile();
    void createParentFolder_data();
    void createParentFolder();
    void deleteFileIfExists();

    void hiddenMark();
    void hiddenMarkKeepsOtherLines();
    void hiddenListUnreadableIsReported();

    void shortcutRoundTrip();
    void shortcutRead_data();
    void shortcutRead();
    void shortcutWriteFailureGivesReason();

    void copyOrMove_data();
    void copyOrMove();
    void replaceAnswers_data();
    void replaceAnswers();
    void copyOntoItselfFails();
    void deleteFiles();
    void recycleFiles();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    static bool write(const QString &file, const QByteArray &bytes);
    static QByteArray read(const QString &file);

    // Held by pointer so that init() can make a new folder for the next row; destroying the object
    // removes the folder with its contents.
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<AppException> m_reported;
    // The reporter that init() replaced. cleanup() has to put it back, because the test's own
    // reporter captures this object and would otherwise stay installed.
    ExceptionReporter m_previousReporter;
};

// Creates missing parent folders first, so a test can name a nested path directly. A short write
// counts as failure.
bool tst_FileOps::write(const QString &file, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// The marker text for a file that cannot be opened keeps a missing file apart from an empty one,
// and lets tables expect absence as a content.
QByteArray tst_FileOps::read(const QString &file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void tst_FileOps::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_reported.clear();
    m_previousReporter
        = SetExceptionReporter([this](const AppException &e) { m_reported.append(e); });
}

void tst_FileOps::cleanup()
{
    SetExceptionReporter(m_previousReporter);
    m_dir.reset();
}

void tst_FileOps::renameFile_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("targetContent");

    QTest::newRow("new name") << u"a.url"_s << u"b.url"_s << false << true << QByteArray("A");
    QTest::newRow("over an existing file")
        << u"a.url"_s << u"b.url"_s << true << true << QByteArray("A");
    // Source and target are one file, so success must leave its content; removing the target first
    // would lose it.
    QTest::newRow("onto itself") << u"a.url"_s << u"a.url"_s << false << true << QByteArray("A");
    // The two paths differ as text but name the same file, so comparing the strings alone would
    // not notice it.
    QTest::newRow("onto itself, other spelling")
        << u"a.url"_s << u"./a.url"_s << false << true << QByteArray("A");
    // The existing target must still hold "B": a failed rename may not cost the file that was to
    // be replaced.
    QTest::newRow("missing source")
        << u"none.url"_s << u"b.url"_s << true << false << QByteArray("B");
    QTest::newRow("into a missing folder")
        << u"a.url"_s << u"no/b.url"_s << false << false << QByteArray("<missing>");
}

void tst_FileOps::renameFile()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, targetExists);
    QFETCH(bool, ok);
    QFETCH(QByteArray, targetContent);

    QVERIFY(write(path(u"a.url"_s), "A"));
    if (targetExists)
        QVERIFY(write(path(to), "B"));
    QCOMPARE(RenameFile(path(from), path(to)), ok);
    QCOMPARE(read(path(to)), targetContent);
    // cleanPath() removes the "./", so the row with the other spelling counts as the same file and
    // its source is not expected to vanish.
    if (ok && QDir::cleanPath(path(from)) != QDir::cleanPath(path(to)))
        QVERIFY(!QFileInfo::exists(path(from)));
}

void tst_FileOps::createParentFolder_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("ok");

    QTest::newRow("existing folder") << u"x.ini"_s << true;
    QTest::newRow("one level") << u"new/x.ini"_s << true;
    // Only the last missing level is created. "new/deeper" would need "new" first, so the call
    // fails and the folder is not there afterwards.
    QTest::newRow("two levels") << u"new/deeper/x.ini"_s << false;
}

void tst_FileOps::createParentFolder()
{
    QFETCH(QString, file);
    QFETCH(bool, ok);
    QCOMPARE(CreateParentFolder(path(file)), ok);
    QCOMPARE(QFileInfo(QFileInfo(path(file)).absolutePath()).isDir(), ok);
}

void tst_FileOps::deleteFileIfExists()
{
    QVERIFY(write(path(u"x"_s), "x"));
    QVERIFY(DeleteFileIfExists(path(u"x"_s)));
    QVERIFY(!QFileInfo::exists(path(u"x"_s)));
    // The file is already gone, and that counts as success; only something that is still there
    // afterwards is a failure.
    QVERIFY(DeleteFileIfExists(path(u"x"_s)));
    QVERIFY(QDir().mkdir(path(u"folder"_s)));
    // A folder is refused and left in place, even an empty one.
    QVERIFY(!DeleteFileIfExists(path(u"folder"_s)));
    QVERIFY(QFileInfo(path(u"folder"_s)).isDir());
}

void tst_FileOps::hiddenMark()
{
    const QString link = path(u"link.url"_s);
    const QString folder = path(u"folder"_s);
    QVERIFY(write(link, "x"));
    QVERIFY(QDir().mkdir(folder));
    // Taken before the first mark, to prove later that marking changes only the list and leaves
    // the file's own time alone.
    const QDateTime modified = QFileInfo(link).lastModified();

    // The result has three values: 1 for hidden, 0 for not hidden or not there, and -1 when the
    // list cannot be read.
    QCOMPARE(IsHidden(link), 0);
    QVERIFY(SetHidden(link, true));
    QCOMPARE(IsHidden(link), 1);
    // The mark is a line with the bare file name in a ".hidden" file in the same folder.
    QCOMPARE(read(path(u".hidden"_s)), QByteArray("link.url\n"));
    QVERIFY(!SetHidden(link, true)); // nothing changed
    QCOMPARE(QFileInfo(link).lastModified(), modified);

    // The final slash has to be dropped before the name is taken; otherwise the text after the
    // last slash would be empty and no "folder" line could be written.
    QVERIFY(SetHidden(folder + u'/', true)); // a folder path with its "/"
    QCOMPARE(IsHidden(folder), 1);
    QCOMPARE(read(path(u".hidden"_s)), QByteArray("link.url\nfolder\n"));

    QVERIFY(SetHidden(link, false));
    QCOMPARE(IsHidden(link), 0);
    // False here means that the mark was already as asked, so false from SetHidden() does not by
    // itself mean an error.
    QVERIFY(!SetHidden(link, false));
    QCOMPARE(read(path(u".hidden"_s)), QByteArray("folder\n"));

    // A dot name is hidden by itself and cannot be unhidden.
    QVERIFY(write(path(u".dot"_s), "x"));
    QCOMPARE(IsHidden(path(u".dot"_s)), 1);
    QVERIFY(!SetHidden(path(u".dot"_s), false));

    // A missing file counts as not hidden, and it cannot be marked either, so the list gets no
    // line for a name without a file.
    QCOMPARE(IsHidden(path(u"missing"_s)), 0);
    QVERIFY(!SetHidden(path(u"missing"_s), true));
    // The false results above are ordinary outcomes, so none of them may reach the reporter.
    QVERIFY(m_reported.isEmpty());
}

void tst_FileOps::hiddenMarkKeepsOtherLines()
{
    // A list written by a file manager, with a Windows line end and no final one.
    QVERIFY(write(path(u".hidden"_s), "other\r\nlink.url\nlast"));
    QVERIFY(write(path(u"link.url"_s), "x"));
    QVERIFY(write(path(u"new.url"_s), "x"));
    QCOMPARE(IsHidden(path(u"link.url"_s)), 1);
    QCOMPARE(IsHidden(path(u"other"_s)), 0); // not there: not checked
    QVERIFY(SetHidden(path(u"new.url"_s), true));
    // "last" had no line end, so one is added before the new name; otherwise the two would run
    // together as "lastnew.url". The "\r\n" after "other" stays byte for byte.
    QCOMPARE(read(path(u".hidden"_s)), QByteArray("other\r\nlink.url\nlast\nnew.url\n"));
    QVERIFY(SetHidden(path(u"link.url"_s), false));
    // Only the matching line and its own line end go; the lines around it keep their order and
    // bytes.
    QCOMPARE(read(path(u".hidden"_s)), QByteArray("other\r\nlast\nnew.url\n"));
}

void tst_FileOps::hiddenListUnreadableIsReported()
{
    QVERIFY(write(path(u"link.url"_s), "x"));
    // A folder in the place of the list makes opening it fail, with no need to change permissions.
    QVERIFY(QDir().mkdir(path(u".hidden"_s)));
    QCOMPARE(IsHidden(path(u"link.url"_s)), -1);
    QVERIFY(!SetHidden(path(u"link.url"_s), true));
    // One report comes from IsHidden() and one from SetHidden(). The size is compared first
    // because a failed QCOMPARE leaves the function before the list is indexed.
    QCOMPARE(m_reported.size(), 2);
    QCOMPARE(m_reported[0].kind, ExceptionKind::File);
    QCOMPARE(m_reported[0].fileCause, int(FileErrorAccessDenied));
    // The report names the list that could not be read, not the shortcut whose mark was asked for.
    QCOMPARE(m_reported[0].argument, path(u".hidden"_s));
}

void tst_FileOps::shortcutRoundTrip()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    const QString file = profile.profileFolder() + u"Favorites/Brambleway.url"_s;
    // Holds Japanese characters and a blank, so the round trip shows that neither is lost or
    // encoded differently on the way back.
    const QString address = u"http://example.com/検索?q=a b"_s;
    const FileWriteResult result = WriteShortcutAddress(address, file);
    QVERIFY(result.ok);
    QVERIFY(result.systemText.isEmpty());
    QCOMPARE(ReadShortcutUrl(file), address);
    QVERIFY(read(file).contains("[InternetShortcut]"));
}

void tst_FileOps::shortcutRead_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("expected");

    // BASEURL ends in the same letters and stands first, in another section; only the key URL
    // under [InternetShortcut] may be taken.
    QTest::newRow("windows file") << QByteArray("[DEFAULT]\r\nBASEURL=http://a/\r\n"
                                                "[InternetShortcut]\r\nURL=http://example.com/\r\n"
                                                "IconIndex=0\r\n")
                                  << u"http://example.com/"_s;
    QTest::newRow("missing key") << QByteArray("[InternetShortcut]\r\nIconIndex=0\r\n")
                                 << QString();
    QTest::newRow("other section") << QByteArray("[Other]\r\nURL=http://x/\r\n") << QString();
    QTest::newRow("empty value") << QByteArray("[InternetShortcut]\r\nURL=\r\n") << QString();
    QTest::newRow("empty file") << QByteArray() << QString();
    // Written by Japanese Windows: Shift_JIS, not UTF-8.
    QTest::newRow("shift_jis file")
        << QByteArray("[InternetShortcut]\r\nURL=http://example.jp/\x93\xFA\x96\x7B\r\n")
        << u"http://example.jp/日本"_s;
    // The address has 19 + 3000 = 3019 characters, well over the limit, so just its first
    // MaxShortcutUrlLength characters come back. The content also has no final line end.
    const QString longAddress = u"http://example.com/"_s + QString(3000, u'a');
    QTest::newRow("cut to 2047") << (QByteArray("[InternetShortcut]\nURL=")
                                     + longAddress.toLatin1())
                                 << longAddress.left(MaxShortcutUrlLength);
}

void tst_FileOps::shortcutRead()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, expected);
    QVERIFY(write(path(u"x.url"_s), content));
    QCOMPARE(ReadShortcutUrl(path(u"x.url"_s)), expected);
}

void tst_FileOps::shortcutWriteFailureGivesReason()
{
    // A missing file gives an empty string, the same result as a shortcut without an address, so
    // the return value alone cannot tell them apart.
    QCOMPARE(ReadShortcutUrl(path(u"none.url"_s)), QString());
    // Two missing levels: the writer creates only one.
    const FileWriteResult result = WriteShortcutAddress(u"http://x/"_s, path(u"a/b/x.url"_s));
    QVERIFY(!result.ok);
    QVERIFY(!result.systemText.isEmpty());
    QVERIFY(!QFileInfo::exists(path(u"a/b"_s)));
}

void tst_FileOps::copyOrMove_data()
{
    QTest::addColumn<bool>("move");
    QTest::newRow("copy") << false;
    QTest::newRow("move") << true;
}

void tst_FileOps::copyOrMove()
{
    QFETCH(bool, move);
    QVERIFY(write(path(u"src/one.url"_s), "1"));
    QVERIFY(write(path(u"src/sub/two.url"_s), "2"));
    // A dot file inside a subfolder: listing a folder without asking for hidden entries would
    // leave it behind and lose the marks.
    QVERIFY(write(path(u"src/sub/.hidden"_s), "two.url\n"));
    QVERIFY(write(path(u"file.url"_s), "f"));
    // The target already has a folder "src" with other content: merged.
    QVERIFY(write(path(u"target/src/keep.url"_s), "k"));

    // The target is given with a final slash, which must make no difference. No replace question
    // is passed, as no file here has a namesake in the target.
    QVERIFY(CopyOrMoveFiles({path(u"src"_s), path(u"file.url"_s)}, path(u"target/"_s), move));
    QCOMPARE(read(path(u"target/src/one.url"_s)), QByteArray("1"));
    QCOMPARE(read(path(u"target/src/sub/two.url"_s)), QByteArray("2"));
    QCOMPARE(read(path(u"target/src/sub/.hidden"_s)), QByteArray("two.url\n"));
    QCOMPARE(read(path(u"target/src/keep.url"_s)), QByteArray("k"));
    QCOMPARE(read(path(u"target/file.url"_s)), QByteArray("f"));
    // After a move the source folder itself must be gone, not just its files. As target/src
    // already has content, this cannot be done by one rename of the folder.
    QCOMPARE(QFileInfo::exists(path(u"src"_s)), !move);
    QCOMPARE(QFileInfo::exists(path(u"file.url"_s)), !move);

    // A missing target folder is created.
    QVERIFY(write(path(u"late.url"_s), "l"));
    // Two missing levels are created here, unlike CreateParentFolder(), which makes only one.
    QVERIFY(CopyOrMoveFiles({path(u"late.url"_s)}, path(u"new/folder"_s), move));
    QCOMPARE(read(path(u"new/folder/late.url"_s)), QByteArray("l"));

    // A folder cannot go into itself.
    QVERIFY(QDir().mkpath(path(u"self/inner"_s)));
    // Copying would keep finding its own output inside the source, and moving would put the folder
    // beneath itself, so both are refused before anything is lost.
    QVERIFY(!CopyOrMoveFiles({path(u"self"_s)}, path(u"self/inner"_s), move));
    QVERIFY(QFileInfo(path(u"self/inner"_s)).isDir());

    QVERIFY(!CopyOrMoveFiles({path(u"missing.url"_s)}, path(u"target"_s), move));
}

void tst_FileOps::replaceAnswers_data()
{
    QTest::addColumn<bool>("move");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<bool>("sourceLeft");

    QTest::newRow("copy, replace")
        << false << int(ReplaceAnswer::Replace) << true << QByteArray("new") << true;
    // Skip is a choice of the user and counts as success: the old target stays and the call
    // returns true. The last row shows that a skipped move also keeps its source.
    QTest::newRow("copy, skip") << false << int(ReplaceAnswer::Skip) << true << QByteArray("old")
                                << true;
    // Abort also keeps both files but returns false, which is how a caller can tell it from Skip.
    QTest::newRow("copy, abort") << false << int(ReplaceAnswer::Abort) << false << QByteArray("old")
                                 << true;
    QTest::newRow("move, replace")
        << true << int(ReplaceAnswer::Replace) << true << QByteArray("new") << false;
    QTest::newRow("move, skip") << true << int(ReplaceAnswer::Skip) << true << QByteArray("old")
                                << true;
}

void tst_FileOps::replaceAnswers()
{
    QFETCH(bool, move);
    QFETCH(int, answer);
    QFETCH(bool, ok);
    QFETCH(QByteArray, target);
    QFETCH(bool, sourceLeft);

    QVERIFY(write(path(u"a/x.url"_s), "new"));
    QVERIFY(write(path(u"b/x.url"_s), "old"));
    QStringList asked;
    // Records the path it is asked about and gives the row's answer, turned back from int into the
    // enum.
    const ReplaceQuestion ask = [&](const QString &existing) {
        asked.append(existing);
        return ReplaceAnswer(answer);
    };
    QCOMPARE(CopyOrMoveFiles({path(u"a/x.url"_s)}, path(u"b"_s), move, ask), ok);
    // Exactly one question is expected, and it must carry the path of the existing target, not
    // that of the source.
    QCOMPARE(asked, QStringList{path(u"b/x.url"_s)});
    QCOMPARE(read(path(u"b/x.url"_s)), target);
    QCOMPARE(QFileInfo::exists(path(u"a/x.url"_s)), sourceLeft);
}

void tst_FileOps::copyOntoItselfFails()
{
    QVERIFY(write(path(u"a/x.url"_s), "x"));
    QVERIFY(!CopyOrMoveFiles({path(u"a/x.url"_s)}, path(u"a"_s), false));
    // Copying "a" into the folder that holds it would make the target "a" itself, so this is the
    // folder form of the same refusal.
    QVERIFY(!CopyOrMoveFiles({path(u"a"_s)}, m_dir->path(), false));
    // The content is checked because opening the target for writing would have emptied the source
    // as well.
    QCOMPARE(read(path(u"a/x.url"_s)), QByteArray("x"));
    // Moving to where it already is changes nothing and is not a failure.
    QVERIFY(CopyOrMoveFiles({path(u"a/x.url"_s)}, path(u"a"_s), true));
    QCOMPARE(read(path(u"a/x.url"_s)), QByteArray("x"));
}

void tst_FileOps::deleteFiles()
{
    QVERIFY(write(path(u"tree/a/b.url"_s), "x"));
    QVERIFY(write(path(u"outside/keep.url"_s), "k"));
    // The link inside the tree points to a folder outside it. Deleting the tree must remove the
    // link itself and not descend through it.
    QVERIFY(QFile::link(path(u"outside"_s), path(u"tree/link"_s)));
    QVERIFY(DeleteFiles(path(u"tree"_s)));
    QVERIFY(!QFileInfo::exists(path(u"tree"_s)));
    QCOMPARE(read(path(u"outside/keep.url"_s)), QByteArray("k")); // a link is not followed
    // Unlike DeleteFileIfExists(), this call reports failure when there is nothing left to delete.
    QVERIFY(!DeleteFiles(path(u"tree"_s)));
}

void tst_FileOps::recycleFiles()
{
    TestProfile profile; // the trash of the test-mode data folder
    QVERIFY(profile.isValid());
    QVERIFY(write(path(u"old.url"_s), "x"));
    // A file system may offer no trash, so a refusal skips the test; the checks below only make
    // sense once the first call has succeeded.
    if (!RecycleFiles(path(u"old.url"_s)))
        QSKIP("no trash folder for this file system");
    QVERIFY(!QFileInfo::exists(path(u"old.url"_s)));
    // The file has already left its place, so recycling the same path again must fail.
    QVERIFY(!RecycleFiles(path(u"old.url"_s)));
}

QTEST_GUILESS_MAIN(tst_FileOps)
#include "tst_fileops.moc"
