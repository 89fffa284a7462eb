// The program's own look: Japanese texts get a Japanese font (with the font
// system read in the background first), the style's standard icons are made
// once, and the program icon is drawn at every size.

#include "fontsystemwarmup.h"
#include "failonwarnings.h"
#include "programicon.h"
#include "standardiconcache.h"
#include "uifont.h"
#include "windowglyphs.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QWidget>

#include <fontconfig/fontconfig.h>

using namespace Qt::StringLiterals;

class tst_UiLook final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { FailOnWarnings(); }
    void japaneseFontForTheTexts_data();
    void japaneseFontForTheTexts();
    void fontWarmUpEndsWhetherWaitedForOrNot();
    void standardIconsMadeOnce();
    void windowControlIconsAreDrawn_data();
    void windowControlIconsAreDrawn();
    void goArrowsMirrorEachOther();
    void programIconAtEverySize();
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

void tst_UiLook::fontWarmUpEndsWhetherWaitedForOrNot()
{
    // A start that fails before its first font question still ends the
    // helper thread (a thread left running would end the process).
    {
        const FontSystemWarmUp warmUp;
    }
    {
        const FontSystemWarmUp warmUp;
        const FontSystemWarmUp second; // one at a time: this one reads nothing
        FontSystemWarmUp::Finish();
        FontSystemWarmUp::Finish();
        QVERIFY(FcConfigGetCurrent() != nullptr);
        QVERIFY(!QFontDatabase::families().isEmpty());
    }
    FontSystemWarmUp::Finish(); // none running: returns at once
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

void tst_UiLook::windowControlIconsAreDrawn_data()
{
    QTest::addColumn<int>("pixmap");
    QTest::addColumn<int>("side");
    QTest::newRow("minimise") << int(QStyle::SP_TitleBarMinButton) << 10;
    QTest::newRow("maximise") << int(QStyle::SP_TitleBarMaxButton) << 10;
    QTest::newRow("restore") << int(QStyle::SP_TitleBarNormalButton) << 10;
    QTest::newRow("close") << int(QStyle::SP_TitleBarCloseButton) << 10;
    QTest::newRow("toolbar overflow") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << 16;
    QTest::newRow("toolbar overflow, vertical") << int(QStyle::SP_ToolBarVerticalExtensionButton) << 16;
}

void tst_UiLook::windowControlIconsAreDrawn()
{
    QFETCH(int, pixmap);
    QFETCH(int, side);
    auto *style = new CStandardIconCache(QStyleFactory::create(u"Fusion"_s));
    QWidget leftToRight;
    QWidget rightToLeft;
    rightToLeft.setLayoutDirection(Qt::RightToLeft);
    const auto which = QStyle::StandardPixmap(pixmap);

    const QIcon icon = style->standardIcon(which, nullptr, &leftToRight);
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(side, side)});
    const QImage image = icon.pixmap(side, side).toImage().convertToFormat(QImage::Format_ARGB32);
    int inked = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            inked += qAlpha(image.pixel(x, y)) > 100 ? 1 : 0;
    QVERIFY2(inked >= side && inked < side * side, qPrintable(QString::number(inked)));
    // Asked with a style option (as bars ask while they paint), it is the same picture.
    QStyleOption option;
    option.direction = Qt::LeftToRight;
    QCOMPARE(style->standardIcon(which, &option, &leftToRight).cacheKey(), icon.cacheKey());

    const QImage other = style->standardIcon(which, nullptr, &rightToLeft).pixmap(side, side).toImage()
                             .convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(other, image);
    delete style;
}

void tst_UiLook::goArrowsMirrorEachOther()
{
    const QImage right = WindowGlyphs::Icon(WindowGlyph::GoRight, Qt::black).pixmap(16, 16).toImage();
    const QImage left = WindowGlyphs::Icon(WindowGlyph::GoLeft, Qt::black).pixmap(16, 16).toImage();
    QVERIFY(right != left);
    QCOMPARE(left, right.mirrored(true, false));
    // A white arrow on a green disc.
    QCOMPARE(right.pixelColor(9, 8), QColor(Qt::white));
    const QColor disc = right.pixelColor(2, 8);
    QVERIFY2(disc.green() > disc.red() && disc.green() > disc.blue(), qPrintable(disc.name()));
}

void tst_UiLook::programIconAtEverySize()
{
    const QIcon icon = ProgramIcon();
    QVERIFY(!icon.isNull());
    // The desktop's icon sizes, and any other size asked for (a window
    // manager may want one), are drawn to fill that size.
    QList<QSize> sizes = icon.availableSizes();
    QVERIFY(sizes.contains(QSize(16, 16)));
    QVERIFY(sizes.contains(QSize(128, 128)));
    sizes.append(QSize(20, 20));
    for (const QSize &size : std::as_const(sizes)) {
        const QImage image = icon.pixmap(size).toImage();
        QCOMPARE(image.size(), size);
        // Drawn, not empty: the berry's colour is at the centre of the cluster.
        const QColor berry = image.pixelColor(size.width() * 9 / 16, size.height() * 10 / 16);
        QVERIFY2(berry.alpha() > 200 && berry.blue() > berry.green(), qPrintable(berry.name(QColor::HexArgb)));
        // The corners stay clear.
        QCOMPARE(image.pixelColor(size.width() - 1, size.height() - 1).alpha(), 0);
    }
    // The same size twice is the same picture.
    QCOMPARE(icon.pixmap(32, 32).toImage(), ProgramIcon().pixmap(32, 32).toImage());
}

QTEST_MAIN(tst_UiLook)
#include "tst_uilook.moc"
