/*
 * Opens the about box over a plain owner window, checks its title, texts, icon and single button,
 * and then that a click on OK makes the box go away for good.
 */
#include "aboutdlg.h"

#include "failonwarnings.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

class tst_AboutDlg : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void showsNameVersionAndIcon();
    void okClosesAndDeletesTheBox();
};

void tst_AboutDlg::showsNameVersionAndIcon()
{
    QPixmap icon(32, 32);
    icon.fill(Qt::darkGreen);
    // Set before the box opens, so that there is a program icon for its label to show.
    QApplication::setWindowIcon(QIcon(icon));

    QWidget owner;
    owner.show();
    QPointer<CAboutDlg> box = CAboutDlg::ShowModal(&owner);
    QVERIFY(box->isVisible());
    QVERIFY(box->isModal());
    QCOMPARE(box->windowTitle(), u"バージョン情報"_s);
    QCOMPARE(box->findChild<QLabel *>(u"programName"_s)->text(), u"Brambleway"_s);
    QCOMPARE(box->findChild<QLabel *>(u"programVersion"_s)->text(), u"Version 1.2.2.0"_s);
    QVERIFY(!box->findChild<QLabel *>(u"programIcon"_s)->pixmap().isNull());
    const QList<QPushButton *> buttons = box->findChildren<QPushButton *>();
    QCOMPARE(buttons.size(), 1);
    QCOMPARE(buttons.first()->text(), u"OK"_s);
    box->close();
}

void tst_AboutDlg::okClosesAndDeletesTheBox()
{
    QWidget owner;
    owner.show();
    QPointer<CAboutDlg> box = CAboutDlg::ShowModal(&owner);
    QPushButton *ok = box->findChild<QPushButton *>();
    QVERIFY(ok);
    QTest::mouseClick(ok, Qt::LeftButton);
    // The deletion may come only after the click has returned; QTRY_VERIFY keeps the event loop
    // running until the QPointer has turned null.
    QTRY_VERIFY(box.isNull());
}

QTEST_MAIN(tst_AboutDlg)
#include "tst_aboutdlg.moc"
