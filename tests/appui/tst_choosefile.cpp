/*
 * Tests the file chooser: the helpers that complete a path and pick an extension from a name
 * filter, the folder remembered for each purpose, and the real dialog. ChooseFile and
 * ChooseFileWithFilter block while their dialog is open, so a test first queues the user's actions
 * with whenDialogShown, then calls the chooser and checks what came back. The dialog tests first
 * create a TestProfile, then store a start folder in it with StoreChosenFolder, so that typed
 * names land in a temporary folder.
 */
#include "choosefile.h"
#include "failonwarnings.h"
#include "privateprofile.h"
#include "profile.h"
#include "testprofile.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace Qt::StringLiterals;

class tst_ChooseFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest calls init before each test function and each data row, so the setting is made anew
    // every time.
    void init() { FailOnWarnings(); }
    void completeChosenPath_data();
    void completeChosenPath();
    void folderRememberedPerPurpose();
    void nameFilterExtension_data();
    void nameFilterExtension();
    void savedNameTakesTheChosenType_data();
    void savedNameTakesTheChosenType();
    void overwriteAskedOfTheCompletedName();
};

namespace {

// The chooser creates its dialog itself and hands out no pointer, so it is looked up among the
// top-level widgets. Null means none is visible yet, and the caller tries again.
QFileDialog *openFileDialog()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *dialog = qobject_cast<QFileDialog *>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QMessageBox *openMessageBox()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Runs user once the chooser's dialog is shown (the dialog runs modally).
void whenDialogShown(std::function<void(QFileDialog *)> user)
{
    // On the heap because this function returns before the dialog exists; the timer then fires
    // inside the dialog's own event loop.
    auto *poll = new QTimer;
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, user] {
        if (QFileDialog *dialog = openFileDialog()) {
            // Stopped before user runs: the actions may start another event loop, for example for
            // the overwrite question, and a further timeout there would run them twice. Deletion
            // is deferred because the timer is still emitting its signal.
            poll->stop();
            poll->deleteLater();
            user(dialog);
        }
    });
    poll->start();
}

// Picks the type as a user does, with the keyboard in the type list.
void chooseType(QFileDialog *dialog, int index)
{
    // The child names here and in typeName are those of Qt's own widget dialog; a native dialog
    // would have no such children.
    auto *types = dialog->findChild<QComboBox *>(u"fileTypeCombo"_s);
    // A failing QVERIFY leaves only this helper. The calling lambda goes on and still accepts the
    // dialog.
    QVERIFY(types);
    // Counts from the first entry, so index 0 sends no key; the comparison below catches a list
    // that started elsewhere. Key presses make the combo box emit activated, which setCurrentIndex
    // would not do.
    for (int i = 0; i < index; ++i)
        QTest::keyClick(types, Qt::Key_Down);
    QCOMPARE(types->currentIndex(), index);
}

void typeName(QFileDialog *dialog, const QString &name)
{
    auto *edit = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s);
    QVERIFY(edit);
    edit->setText(name);
}

} // namespace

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
    // Ends in "bwe" but has no dot before it, so this is not an extension and ".bwe" is still
    // added.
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
    // The test does not create this folder: storing and reading it back must not depend on its
    // existence.
    const QString folder = profile.profileFolder() + u"lists"_s;

    QVERIFY(StoreChosenFolder(u"ExtractTool"_s, folder + u"/links.bwe"_s));
    // Reads the file directly to pin down the stored form: the purpose is the section, "Path" the
    // key, and the value has no trailing slash.
    const QString file = ProfilePaths::profileFile(u"Directories.ini"_s);
    QCOMPARE(PrivateProfile::readString(file, u"ExtractTool"_s, u"Path"_s), folder);
    QCOMPARE(ChooseFileStartFolder(u"ExtractTool"_s), folder);

    // Cutting "/image.png" before its last slash would leave an empty string; the root has to stay
    // "/". The other purpose must keep its own folder.
    QVERIFY(StoreChosenFolder(u"SuperDragAndDrop"_s, u"/image.png"_s));
    QCOMPARE(ChooseFileStartFolder(u"SuperDragAndDrop"_s), u"/"_s);
    QCOMPARE(ChooseFileStartFolder(u"ExtractTool"_s), folder);
}

void tst_ChooseFile::nameFilterExtension_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("preferred");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first pattern") << u"Web ページ、完全 (*.htm *.html)"_s << QString() << u"htm"_s;
    QTest::newRow("preferred pattern") << u"Web ページ、完全 (*.htm *.html)"_s << u"html"_s << u"html"_s;
    // "mhtml" ends in "html" but is a different extension, so the preferred one is not offered and
    // the first pattern wins.
    QTest::newRow("preferred not offered") << u"Web アーカイブ (*.mht *.mhtml)"_s << u"html"_s << u"mht"_s;
    // "*" names no extension, so nothing is added, not even the preferred one.
    QTest::newRow("all files") << u"すべてのファイル (*)"_s << u"bwe"_s << QString();
    // "htm?" contains a wildcard and cannot end a real file name, so the next pattern is used.
    QTest::newRow("wildcard extension skipped") << u"Pages (*.htm? *.xhtml)"_s << QString() << u"xhtml"_s;
    QTest::newRow("bare patterns") << u"*.txt"_s << QString() << u"txt"_s;
    // The patterns stand in the last pair of parentheses; the first pair belongs to the name.
    QTest::newRow("parentheses in the name") << u"リスト(旧) (*.bwe)"_s << QString() << u"bwe"_s;
}

void tst_ChooseFile::nameFilterExtension()
{
    QFETCH(QString, filter);
    QFETCH(QString, preferred);
    QFETCH(QString, expected);
    QCOMPARE(NameFilterExtension(filter, preferred), expected);
}

void tst_ChooseFile::savedNameTakesTheChosenType_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");

    // ";;" separates the types, and the "type" column is an index into that list.
    const QString pages = u"Web アーカイブ (*.mht *.mhtml);;Web ページ、完全 (*.htm *.html)"_s;
    const QString lists = u"リンクリスト (*.bwe);;すべてのファイル (*)"_s;
    QTest::newRow("default type") << pages << u"mht"_s << 0 << u"page"_s << u"page.mht"_s;
    QTest::newRow("other type") << pages << u"mht"_s << 1 << u"page"_s << u"page.htm"_s;
    // Type 1 lists "htm" first, but the default "html" is among its patterns and takes precedence,
    // giving page.html.
    QTest::newRow("other type, default among its patterns") << u"A (*.txt);;Web (*.htm *.html)"_s << u"html"_s
                                                            << 1 << u"page"_s << u"page.html"_s;
    // A typed extension stays even if the type does not offer it. CompleteChosenPath differs: it
    // turns "list.txt" into "list.txt.bwe".
    QTest::newRow("typed extension kept") << lists << u"bwe"_s << 0 << u"links.txt"_s << u"links.txt"_s;
    QTest::newRow("all files add nothing") << lists << u"bwe"_s << 1 << u"links"_s << u"links"_s;
}

void tst_ChooseFile::savedNameTakesTheChosenType()
{
    QFETCH(QString, filter);
    QFETCH(QString, extension);
    QFETCH(int, type);
    QFETCH(QString, typed);
    QFETCH(QString, expected);
    TestProfile profile;
    QVERIFY(profile.isValid());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // "x" is only a file name to be cut off; the dialog then starts in the temporary folder.
    QVERIFY(StoreChosenFolder(u"SaveAs"_s, dir.filePath(u"x"_s)));

    QStringList filters;
    // Capturing by reference works because the chooser returns only after the dialog has closed,
    // while these locals still exist.
    whenDialogShown([&](QFileDialog *dialog) {
        filters = dialog->nameFilters();
        chooseType(dialog, type);
        typeName(dialog, typed);
        // accept is protected in QFileDialog, so it is called through the meta-object.
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<ChosenFile> chosen
        = ChooseFileWithFilter(nullptr, false, extension, filter, u"SaveAs"_s, u"proposed"_s);
    QVERIFY(chosen);
    QCOMPARE(chosen->path, dir.filePath(expected));
    QCOMPARE(chosen->nameFilter, filter.split(u";;"_s).at(type));
    QCOMPARE(filters, filter.split(u";;"_s));
}

void tst_ChooseFile::overwriteAskedOfTheCompletedName()
{
    TestProfile profile;
    QVERIFY(profile.isValid());
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(StoreChosenFolder(u"Links"_s, dir.filePath(u"x"_s)));
    // Only "links.bwe" exists, while the test types "links". The question can therefore appear
    // only if the extension is added before the check for an existing file.
    QFile existing(dir.filePath(u"links.bwe"_s));
    QVERIFY(existing.open(QIODevice::WriteOnly));
    existing.write("kept");
    existing.close();

    bool asked = false;
    whenDialogShown([&](QFileDialog *dialog) {
        typeName(dialog, u"links"_s);
        // The question comes while the dialog accepts (modally): answer No,
        // then leave the dialog.
        QTimer::singleShot(0, dialog, [&, dialog] {
            // Queued before accept is called, this runs in the message box's event loop and waits
            // there until the box is visible.
            QTRY_VERIFY(openMessageBox());
            asked = openMessageBox()->text().contains(u"links.bwe"_s);
            openMessageBox()->button(QMessageBox::No)->click();
            // After No the dialog stays open and would block the test, so it has to be left. The
            // call is queued to let the click finish closing the box first.
            QTimer::singleShot(0, dialog, &QDialog::reject);
        });
        QMetaObject::invokeMethod(dialog, "accept");
    });
    const std::optional<QString> chosen = ChooseFile(nullptr, false, u"bwe"_s, u"リンクリスト (*.bwe)"_s,
                                                     u"Links"_s, QString());
    QVERIFY(asked);
    QVERIFY(!chosen);
    // The old content shows that the refused file was neither truncated nor replaced.
    QVERIFY(existing.open(QIODevice::ReadOnly));
    QCOMPARE(existing.readAll(), QByteArray("kept"));
}

QTEST_MAIN(tst_ChooseFile)
#include "tst_choosefile.moc"
