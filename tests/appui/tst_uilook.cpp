// The program's own look: Japanese texts get a Japanese font, and the
// style's standard icons are made once.

#include "standardiconcache.h"
#include "uifont.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyleFactory>
#include <QTest>
#include <QWidget>

using namespace Qt::StringLiterals;

class tst_UiLook final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void japaneseFontForTheTexts_data();
    void japaneseFontForTheTexts();
    void standardIconsMadeOnce();
};

void tst_UiLook::japaneseFontForTheTexts_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<bool>("kept");

    // The set-up script installs the Noto CJK fonts and DejaVu.
    QTest::newRow("Latin-only font is replaced") << u"DejaVu Sans"_s << false;
    QTest::newRow("Japanese font is kept") << u"Noto Sans CJK JP"_s << true;
}

void tst_UiLook::japaneseFontForTheTexts()
{
    QFETCH(QString, family);
    QFETCH(bool, kept);
    if (!QFontDatabase::hasFamily(family))
        QSKIP("font not installed");

    QFont current(family);
    current.setPointSize(11);
    const QFont chosen = UiFont::ForJapaneseTexts(current);
    QCOMPARE(chosen.pointSize(), 11);
    const QString resolved = QFontInfo(chosen).family();
    QVERIFY2(QFontDatabase::writingSystems(resolved).contains(QFontDatabase::Japanese), qPrintable(resolved));
    if (kept)
        QCOMPARE(chosen, current);
    else
        QVERIFY(UiFont::PreferredJapaneseFamilies().contains(resolved));
}

void tst_UiLook::standardIconsMadeOnce()
{
    auto *style = new CStandardIconCache(QStyleFactory::create(u"Fusion"_s));
    QWidget leftToRight;
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);

    const QIcon first = style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &leftToRight);
    QVERIFY(!first.isNull());
    QCOMPARE(style->standardIcon(QStyle::SP_TitleBarCloseButton, nullptr, &leftToRight).cacheKey(),
             first.cacheKey());
    // Another icon, or the same one for the other writing direction, is its own.
    QVERIFY(style->standardIcon(QStyle::SP_TitleBarMinButton, nullptr, &leftToRight).cacheKey()
            != first.cacheKey());
    const QIcon back = style->standardIcon(QStyle::SP_ArrowBack, nullptr, &leftToRight);
    const QIcon backRtl = style->standardIcon(QStyle::SP_ArrowBack, nullptr, &rightToLeft);
    QVERIFY(back.cacheKey() != backRtl.cacheKey());
    QCOMPARE(style->standardIcon(QStyle::SP_ArrowBack, nullptr, &rightToLeft).cacheKey(), backRtl.cacheKey());
    delete style;
}

QTEST_MAIN(tst_UiLook)
#include "tst_uilook.moc"
