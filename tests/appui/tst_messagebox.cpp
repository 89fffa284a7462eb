/*
 * Checks the message boxes built from MB_ style flags: their buttons, default, icon, text and
 * caption, and the ID a click returns. The style tests inspect a box that is never shown. The
 * others call functions that block in a modal box, so answerNextBox() must be called before them;
 * it leaves a timer that copies what the box shows and then clicks a button. The file name test
 * uses the same path to check which message a bad name brings up.
 */
#include "messagebox.h"
#include "failonwarnings.h"
#include "stringtable.h"
#include "validatefilename.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace Qt::StringLiterals;

class tst_MessageBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void styleMapping_data();
    void styleMapping();
    void captionFromOwner();
    void validateFileName_data();
    void validateFileName();

private:
    struct Shown
    {
        QString text;
        QString caption;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };
    // Answers the next modal box by clicking its button number `button`.
    static void answerNextBox(Shown &shown, int button);
};

void tst_MessageBox::answerNextBox(Shown &shown, int button)
{
    // The zero timer fires only when events are next processed, which is inside the modal box's
    // own loop. The caller's Shown is captured by reference and must live until then.
    QTimer::singleShot(0, qApp, [&shown, button] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        // Copied before the click, since the click ends the box and its owner may then delete it.
        shown = {box->text(), box->windowTitle(), box->icon()};
        // The number must be below the count of buttons: value() gives a null pointer for one out
        // of range.
        box->buttons().value(button)->click();
    });
}

void tst_MessageBox::styleMapping_data()
{
    QTest::addColumn<unsigned>("style");
    QTest::addColumn<QList<int>>("results"); // in button order
    QTest::addColumn<int>("defaultResult");
    QTest::addColumn<int>("icon");

    QTest::newRow("ok") << unsigned(MB_OK) << QList<int>{IDOK} << int(IDOK)
                        << int(QMessageBox::NoIcon);
    QTest::newRow("ok, error") << unsigned(MB_OK | MB_ICONERROR) << QList<int>{IDOK} << int(IDOK)
                               << int(QMessageBox::Critical);
    // The second of Yes and No is the default, hence IDNO.
    QTest::newRow("yes no, question, second default")
        << unsigned(MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) << QList<int>{IDYES, IDNO}
        << int(IDNO) << int(QMessageBox::Question);
    QTest::newRow("yes no cancel")
        << unsigned(MB_YESNOCANCEL | MB_ICONWARNING) << QList<int>{IDYES, IDNO, IDCANCEL}
        << int(IDYES) << int(QMessageBox::Warning);
    QTest::newRow("ok cancel, information")
        << unsigned(MB_OKCANCEL | MB_ICONINFORMATION) << QList<int>{IDOK, IDCANCEL} << int(IDOK)
        << int(QMessageBox::Information);
    // MB_DEFBUTTON3 asks for a third button where there are two, so the default falls back to the
    // first, IDRETRY. In the next row the third button exists and IDIGNORE is the default.
    QTest::newRow("retry cancel, third default is out of range")
        << unsigned(MB_RETRYCANCEL | MB_DEFBUTTON3) << QList<int>{IDRETRY, IDCANCEL} << int(IDRETRY)
        << int(QMessageBox::NoIcon);
    QTest::newRow("abort retry ignore")
        << unsigned(MB_ABORTRETRYIGNORE | MB_DEFBUTTON3) << QList<int>{IDABORT, IDRETRY, IDIGNORE}
        << int(IDIGNORE) << int(QMessageBox::NoIcon);
}

void tst_MessageBox::styleMapping()
{
    QFETCH(unsigned, style);
    QFETCH(QList<int>, results);
    QFETCH(int, defaultResult);
    QFETCH(int, icon);

    std::unique_ptr<QMessageBox> box(
        CreateMessageBox(nullptr, u"<b>text</b>"_s, u"caption"_s, style));
    // Plain text keeps the tags in "<b>text</b>" as characters, so a file name or title put into a
    // message cannot be taken for markup.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(int(box->icon()), icon);
    QList<int> seen;
    for (QAbstractButton *button : box->buttons()) {
        seen.append(MessageBoxResultOf(*box, button));
        QVERIFY(!button->text().isEmpty());
    }
    // QMessageBox does not promise to list its buttons in the order of the flags, so both lists
    // are sorted and only the set of IDs is compared.
    std::sort(seen.begin(), seen.end());
    QList<int> expected = results;
    std::sort(expected.begin(), expected.end());
    QCOMPARE(seen, expected);
    QCOMPARE(MessageBoxResultOf(*box, box->defaultButton()), defaultResult);
    // A null button stands for a box closed without a click; it counts as Cancel where the style
    // offers that.
    if (results.contains(IDCANCEL))
        QCOMPARE(MessageBoxResultOf(*box, nullptr), int(IDCANCEL));
}

void tst_MessageBox::captionFromOwner()
{
    QWidget owner;
    owner.setWindowTitle(u"お気に入りの整理"_s);
    QWidget child(&owner);
    // The child has no title of its own, so the caption is that of the window it lies in; without
    // an owner a fixed caption is used.
    QCOMPARE(OwnerCaption(&child), u"お気に入りの整理"_s);
    QCOMPARE(OwnerCaption(nullptr), u"Brambleway"_s);

    // "text\tcaption" with %1.
    Shown shown;
    answerNextBox(shown, 0);
    const int result
        = MessageWithCaption(&owner, 38941, MB_YESNOCANCEL | MB_ICONQUESTION, u"a.url"_s);
    // Button 0 can be any of the three, as their order is left to QMessageBox.
    QVERIFY(result == IDYES || result == IDNO || result == IDCANCEL);
    QCOMPARE(shown.text, u"\"a.url\" は既に存在します。\n\n置き換えますか？"_s);
    QCOMPARE(shown.caption, u"ファイルの置き換えの確認"_s);

    answerNextBox(shown, 0);
    // The first ID gives the caption and the second the text, in which "x" takes the place of %1.
    QCOMPARE(MessageTwoIds(&owner, 38930, 38011, MB_OK, u"x"_s), int(IDOK));
    QCOMPARE(shown.caption, LoadString(38930));
    QCOMPARE(shown.text, u"\"x\" が作成できませんでした"_s);
}

void tst_MessageBox::validateFileName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message"); // empty: valid, no box

    QTest::newRow("valid") << u"My page"_s << QString();
    // A single blank counts as no name at all.
    QTest::newRow("empty") << u" "_s << u"ファイル名を入力してください"_s;
    QTest::newRow("forbidden") << u"a:b"_s
                               << u"次の文字は使用できません\n\n\\ / : , * ? \" < > |"_s;
    QTest::newRow("reserved") << u"CON"_s << u"使用できないファイル名です"_s;
}

void tst_MessageBox::validateFileName()
{
    QFETCH(QString, name);
    QFETCH(QString, message);

    QWidget owner;
    owner.setWindowTitle(u"新しいフォルダー"_s);
    Shown shown;
    // Armed only when a box is due: with a valid name the timer would stay pending, holding a
    // reference to a Shown that is gone.
    if (!message.isEmpty())
        answerNextBox(shown, 0);
    QCOMPARE(ValidateFileName(name, &owner), message.isEmpty());
    if (message.isEmpty())
        return;
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.caption, u"新しいフォルダー"_s);
    QCOMPARE(shown.icon, QMessageBox::Critical);
}

QTEST_MAIN(tst_MessageBox)
#include "tst_messagebox.moc"
