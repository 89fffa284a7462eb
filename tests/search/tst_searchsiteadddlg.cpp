// The dialog that adds a search site from one line of text: a good line is
// added and saved and closes the dialog; a bad one is refused with the
// warning and the dialog stays open with the text kept.

#include "comsearchsite.h"
#include "failonwarnings.h"
#include "profile.h"
#include "searchsiteadddlg.h"
#include "testprofile.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// Drives the add dialog against a site list loaded from the profile's SearchSite.ini. Text goes
// into the line edit, accept() is called, and the outcome is read from the dialog, the siteAdded
// signal and the list. The test functions share one profile, so added(), which stores a fourth
// site, has to stay after refused(), which expects three; Qt Test runs the slots in declaration
// order.
class tst_SearchSiteAddDlg final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void refused_data();
    void refused();
    void added();

private:
    TestProfile m_profile;
};

void tst_SearchSiteAddDlg::refused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("two pieces") << u"Name|http://n/?q=<ALL>"_s;
    QTest::newRow("encoding 4") << u"Name|http://n/?q=<ALL>|4"_s;
    QTest::newRow("empty") << QString();
}

void tst_SearchSiteAddDlg::refused()
{
    QFETCH(QString, text);
    CComSearchSite sites(ProfilePaths::profileFile(u"SearchSite.ini"_s));
    sites.Load();
    CSearchSiteAddDlg dialog(sites);
    QSignalSpy added(&dialog, &CSearchSiteAddDlg::siteAdded);
    dialog.show();
    dialog.edit()->setText(text);
    QString boxText;
    QString boxCaption;
    // Queued before accept() because the warning box runs its own event loop and accept() returns
    // only once the box is closed. The timer fires inside that loop, copies the texts and closes
    // the box. With no box the strings stay empty and the comparisons below fail.
    QTimer::singleShot(0, this, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxText = box->text();
            boxCaption = box->windowTitle();
            box->accept();
        }
    });
    dialog.accept();
    QCOMPARE(boxCaption, u"検索サイトの追加"_s);
    QCOMPARE(boxText, u"検索サイトを追加できません\n入力内容を確認してください"_s);
    QVERIFY(dialog.isVisible());
    QCOMPARE(dialog.edit()->text(), text);
    QCOMPARE(added.count(), 0);
    QCOMPARE(sites.Count(), 3);
}

void tst_SearchSiteAddDlg::added()
{
    CComSearchSite sites(ProfilePaths::profileFile(u"SearchSite.ini"_s));
    sites.Load();
    CSearchSiteAddDlg dialog(sites);
    QSignalSpy added(&dialog, &CSearchSiteAddDlg::siteAdded);
    dialog.show();
    dialog.edit()->setText(u"Local|http://127.0.0.1/?q=<ALL>|2"_s);
    dialog.accept();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QVERIFY(!dialog.isVisible());
    QCOMPARE(added.count(), 1);
    CComSearchSite stored(ProfilePaths::profileFile(u"SearchSite.ini"_s));
    stored.Load();
    QCOMPARE(stored.Count(), 4);
    // The typed order is name, template, encoding; the stored line puts the encoding first and
    // ends with an empty letter field.
    QCOMPARE(stored.Line(3), u"2\tLocal\thttp://127.0.0.1/?q=<ALL>\t"_s);
}

QTEST_MAIN(tst_SearchSiteAddDlg)
#include "tst_searchsiteadddlg.moc"
