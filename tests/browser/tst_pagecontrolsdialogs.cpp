// The zoom and reload interval dialogs: their texts, the range they take
// and the integer-range prompt that keeps them open.

#include "pagecontrolsdialog.h"
#include "failonwarnings.h"
#include "reloadintervaldialog.h"
#include "stringtable.h"
#include "zoomdialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Drives the two number dialogs from code and reads back what a user would see. One test looks at
// the texts straight after construction, one types numbers at and just past both limits and
// accepts, and one types and then cancels. The data function supplies the rows, and Qt Test runs
// the range test once for each of them. Both dialogs are handled there through their common base
// class, and each test builds its own dialog, so nothing carries over.
class tst_PageControlsDialogs final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void texts();
    void range_data();
    void range();
    void cancelKeepsValue();
};

void tst_PageControlsDialogs::texts()
{
    CZoomDialog zoom(125);
    QCOMPARE(zoom.windowTitle(), u"表示サイズ入力"_s);
    QCOMPARE(zoom.field()->text(), u"125"_s);
    // Four characters are what 1000 needs. They also let 1001 or 9999 be typed, so the limit on
    // length does not replace the range check on accept.
    QCOMPARE(zoom.field()->maxLength(), 4);
    QStringList zoomLabels;
    for (const QLabel *label : zoom.findChildren<QLabel *>())
        zoomLabels.append(label->text());
    QCOMPARE(zoomLabels, QStringList{u"表示サイズ(10～1000%)(&S):"_s});

    CReloadIntervalDialog reload(60);
    QCOMPARE(reload.windowTitle(), u"自動更新の設定"_s);
    QCOMPARE(reload.field()->text(), u"60"_s);
    QStringList reloadLabels;
    for (const QLabel *label : reload.findChildren<QLabel *>())
        reloadLabels.append(label->text());
    // The labels are compared in the order findChildren() returns them, so another creation order
    // in the dialog fails here too. The extra parentheses keep the macro from splitting at the
    // commas.
    QCOMPARE(reloadLabels, (QStringList{u"更新間隔(&T):"_s, u"秒"_s, u"自動更新の間隔を入力してください\n  (10～3600)"_s}));
}

void tst_PageControlsDialogs::range_data()
{
    QTest::addColumn<bool>("zoomDialog");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("accepted");

    QTest::newRow("zoom lowest") << true << u"10"_s << true;
    QTest::newRow("zoom highest") << true << u"1000"_s << true;
    QTest::newRow("zoom too small") << true << u"9"_s << false;
    QTest::newRow("zoom too large") << true << u"1001"_s << false;
    QTest::newRow("zoom empty") << true << QString() << false;
    QTest::newRow("reload lowest") << false << u"10"_s << true;
    QTest::newRow("reload highest") << false << u"3600"_s << true;
    QTest::newRow("reload too small") << false << u"9"_s << false;
    QTest::newRow("reload too large") << false << u"3601"_s << false;
}

void tst_PageControlsDialogs::range()
{
    QFETCH(bool, zoomDialog);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);

    std::unique_ptr<CPageControlsDialog> dialog;
    if (zoomDialog)
        dialog = std::make_unique<CZoomDialog>(100);
    else
        dialog = std::make_unique<CReloadIntervalDialog>(60);
    const int initial = dialog->value();
    QSignalSpy accepts(dialog.get(), &QDialog::accepted);
    // open() returns at once, where exec() would block until the dialog closed and leave no chance
    // to type.
    dialog->open();
    dialog->field()->setText(typed);
    dialog->accept();
    if (accepted) {
        QCOMPARE(accepts.size(), 1);
        QCOMPARE(dialog->value(), typed.toInt());
        QVERIFY(!dialog->isVisible());
        return;
    }
    // The prompt names the range; the dialog stays open with the old value.
    QCOMPARE(accepts.size(), 0);
    QVERIFY(dialog->isVisible());
    // The refused number must not reach value(), which is still what the constructor was given:
    // 100 or 60.
    QCOMPARE(dialog->value(), initial);
    auto *box = dialog->findChild<QMessageBox *>(u"IntegerRangeMessage"_s);
    QVERIFY(box);
    const QString text = zoomDialog ? u"10 から 1000 までの整数を入力してください。"_s
                                    : u"10 から 3600 までの整数を入力してください。"_s;
    QCOMPARE(box->text(), text);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QTRY_VERIFY(box->isVisible());
    box->close();
    // Closing hides the box, but findChild() goes on finding it until it is deleted, so this waits
    // for the deletion.
    QTRY_VERIFY(!dialog->findChild<QMessageBox *>(u"IntegerRangeMessage"_s));
    QVERIFY(dialog->isVisible());
}

void tst_PageControlsDialogs::cancelKeepsValue()
{
    CZoomDialog dialog(150);
    dialog.open();
    dialog.field()->setText(u"300"_s);
    dialog.reject();
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    QCOMPARE(dialog.value(), 150);
}

QTEST_MAIN(tst_PageControlsDialogs)
#include "tst_pagecontrolsdialogs.moc"
