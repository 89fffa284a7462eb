/*
 * Tests the file operations that report or ask through modal message boxes: writing a shortcut,
 * and copying onto an existing file. One timer, connected in initTestCase, plays the user, because
 * the operation blocks until its box is answered. answerBoxes therefore has to come before each
 * operation: it clears the recorded texts, sets the button to press and starts the timer.
 * Afterwards the test compares the recorded texts, the result and the files.
 */
#include "fileopsui.h"
#include "failonwarnings.h"
#include "stringtable.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

class tst_FileOpsUi : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void initTestCase();
    void shortcutFailureMessage();
    void replaceQuestion_data();
    void replaceQuestion();

private:
    // Answers every modal box with the button of that text, recording texts.
    void answerBoxes(const QString &buttonText);

    QTimer m_answerTimer;
    QString m_buttonText;
    QStringList m_texts;
    QStringList m_captions;
};

void tst_FileOpsUi::initTestCase()
{
    connect(&m_answerTimer, &QTimer::timeout, this, [this] {
        // The timer also fires when no box is open; the cast then gives null and the tick is
        // ignored.
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        // Recorded before the click, since the click ends the box.
        m_texts.append(box->text());
        m_captions.append(box->windowTitle());
        for (QAbstractButton *button : box->buttons()) {
            // An exact comparison, so the string from LoadString has to match the button's whole
            // text, including any "&" for a shortcut key.
            if (button->text() == m_buttonText) {
                button->click();
                return;
            }
        }
        // Closes the box first, because QFAIL returns at once and an open box would keep the
        // tested call waiting.
        box->reject();
        QFAIL("no such button");
    });
}

void tst_FileOpsUi::answerBoxes(const QString &buttonText)
{
    m_texts.clear();
    m_captions.clear();
    m_buttonText = buttonText;
    // With an interval of 0 the timer fires on each pass of the event loop and keeps repeating, so
    // a later box is answered too.
    m_answerTimer.start(0);
}

void tst_FileOpsUi::shortcutFailureMessage()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QWidget owner;
    // The box must take over this title as its caption, which is compared below.
    owner.setWindowTitle(u"お気に入りに追加"_s);
    answerBoxes(LoadString(38920));
    // Two missing folder levels: the write fails.
    QVERIFY(!WriteShortcutUrl(u"日本語のページ"_s, u"http://x/"_s, dir.filePath(u"a/b/p.url"_s),
                              &owner));
    QCOMPARE(m_texts.size(), 1);
    QVERIFY2(m_texts[0].startsWith(u"\"日本語のページ\" が作成できませんでした\n\n"_s),
             qPrintable(m_texts[0]));
    // The fixed text has 23 characters, so more than 25 means that at least three follow it.
    QVERIFY(m_texts[0].size() > 25); // the system's reason follows
    QCOMPARE(m_captions[0], u"お気に入りに追加"_s);

    answerBoxes(LoadString(38920));
    QVERIFY(WriteShortcutUrl(u"p"_s, u"http://x/"_s, dir.filePath(u"p.url"_s), &owner));
    QVERIFY(m_texts.isEmpty());
}

void tst_FileOpsUi::replaceQuestion_data()
{
    QTest::addColumn<int>("buttonId");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("target");

    QTest::newRow("yes replaces") << 38925 << true << QByteArray("new");
    // No and Cancel both leave the old file; only the result tells them apart, true for skipping
    // and false for stopping.
    QTest::newRow("no skips") << 38926 << true << QByteArray("old");
    QTest::newRow("cancel stops") << 38921 << false << QByteArray("old");
}

void tst_FileOpsUi::replaceQuestion()
{
    QFETCH(int, buttonId);
    QFETCH(bool, ok);
    QFETCH(QByteArray, target);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir().mkpath(dir.filePath(u"a"_s)) && QDir().mkpath(dir.filePath(u"b"_s)));
    const auto write = [](const QString &file, const QByteArray &bytes) {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // Both folders hold an "x.url" with different content, so the copy meets an existing file and
    // the bytes show which one survived.
    QVERIFY(write(dir.filePath(u"a/x.url"_s), "new"));
    QVERIFY(write(dir.filePath(u"b/x.url"_s), "old"));

    answerBoxes(LoadString(buttonId));
    QCOMPARE(
        CopyOrMoveFiles(nullptr, {dir.filePath(u"a/x.url"_s)}, dir.filePath(u"b"_s), false, false),
        ok);
    // Comparing the whole list also proves that the question came exactly once.
    QCOMPARE(m_texts, QStringList{u"\"x.url\" は既に存在します。\n\n置き換えますか？"_s});
    QFile result(dir.filePath(u"b/x.url"_s));
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), target);

    // Without confirmation nothing is asked.
    answerBoxes(LoadString(buttonId));
    QVERIFY(
        CopyOrMoveFiles(nullptr, {dir.filePath(u"a/x.url"_s)}, dir.filePath(u"b"_s), false, true));
    QVERIFY(m_texts.isEmpty());
}

QTEST_MAIN(tst_FileOpsUi)
#include "tst_fileopsui.moc"
