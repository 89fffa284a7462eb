// The main window's status bar on its own: the panes it shows for an input,
// redraws only on change, hover texts, what a click on each pane asks for,
// the address field's highlight.

#include "statusbarex.h"
#include "failonwarnings.h"
#include "statusindicators.h"
#include "stringtable.h"

#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Builds the input for an active window. Called without arguments it has default security, no
// browser state and nothing blocked; fields not set here, such as the zoom, keep the defaults of
// StatusPaneInput.
StatusPaneInput windowInput(WindowSecurity security = {}, quint32 browserState = 0, quint32 blocked = 0)
{
    StatusPaneInput input;
    input.hasActiveWindow = true;
    input.security = security;
    input.browserState = browserState;
    input.blocked = BlockedContent(blocked);
    return input;
}

} // namespace

// The tests drive a CStatusBarEx in a bare QWidget: UpdatePanes() takes the input, and the tests
// read back pane values, the zoom text, redraw counts, the current message or the signals sent.
// init() creates, sizes and shows the bar, because the hover and click tests send mouse events to
// the child widget found at a pane's rectangle. Panes are numbered 1 to 13; pane 2 is the zoom,
// read through ZoomText() and not PaneValue().
class tst_StatusBar final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void createNeedsThirteenImages_data();
    void createNeedsThirteenImages();
    void preparedIndicatorImagesAreTheDrawnOnes();
    void panesFollowTheInput_data();
    void panesFollowTheInput();
    void redrawsOnlyOnChange();
    void hoverTexts();
    void clicks_data();
    void clicks();
    void releaseOnAnotherPaneDoesNothing();
    void addressHighlight();

private:
    // xInPane counts from the pane's left edge. A releasePane of -1 means the button is released
    // on the pane where it was pressed.
    void click(int pane, int xInPane, int releasePane = -1);
    std::unique_ptr<QWidget> m_window;
    // Owned by m_window as its child, so it must not be deleted here or used after the window is
    // gone.
    CStatusBarEx *m_bar = nullptr;
};

void tst_StatusBar::init()
{
    FailOnWarnings();
    m_window = std::make_unique<QWidget>();
    m_bar = new CStatusBarEx(m_window.get());
    QVERIFY(m_bar->Create(StatusIndicators::OnImages(), StatusIndicators::OffImages()));
    // The window has no layout, so the bar has to be given its size by hand.
    m_bar->resize(600, 24);
    m_window->resize(600, 24);
    m_window->show();
    // The tests send mouse events straight after init(), so the window must be on screen by then.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

void tst_StatusBar::cleanup()
{
    // Deletes the bar along with its parent, so m_bar is only cleared.
    m_window.reset();
    m_bar = nullptr;
}

void tst_StatusBar::createNeedsThirteenImages_data()
{
    QTest::addColumn<int>("on");
    QTest::addColumn<int>("off");
    QTest::addColumn<bool>("created");
    QTest::newRow("13 and 13") << 13 << 13 << true;
    // One image too few in the first list here, one too many in the second list below: the count
    // has to match exactly, not just be reached.
    QTest::newRow("12 on") << 12 << 13 << false;
    QTest::newRow("14 off") << 13 << 14 << false;
}

void tst_StatusBar::createNeedsThirteenImages()
{
    QFETCH(int, on);
    QFETCH(int, off);
    QFETCH(bool, created);
    const auto list = [](int n) { return QList<QPixmap>(n, QPixmap(16, 16)); };
    // A bar of its own, because init() has already created m_bar with its images.
    CStatusBarEx bar;
    QCOMPARE(bar.Create(list(on), list(off)), created);
    // After a refused Create() pane 3 has no valid rectangle, so the result shows in the bar's
    // geometry as well as in the return value.
    QCOMPARE(bar.PaneRect(3).isValid(), created);
    QCOMPARE(StatusIndicators::OnImages().size(), StatusIndicators::ImageCount);
    QCOMPARE(StatusIndicators::OffImages().size(), StatusIndicators::ImageCount);
}

void tst_StatusBar::preparedIndicatorImagesAreTheDrawnOnes()
{
    // QPixmap has no comparison by content, so the lists are turned into QImages, which compare
    // pixel by pixel.
    const auto images = [](const QList<QPixmap> &pixmaps) {
        QList<QImage> list;
        for (const QPixmap &pixmap : pixmaps)
            list.append(pixmap.toImage());
        return list;
    };
    const QList<QImage> on = images(StatusIndicators::OnImages());
    const QList<QImage> off = images(StatusIndicators::OffImages());
    QCOMPARE(on.size(), StatusIndicators::ImageCount);
    // An indicator that looked the same on and off would tell the user nothing, so each pair must
    // differ; the message names the index that failed.
    for (int i = 0; i < StatusIndicators::ImageCount; ++i)
        QVERIFY2(on.at(i) != off.at(i), qPrintable(QString::number(i)));
    // Both lists above were taken before this call, so the checks after it compare the images
    // handed out before and after preparing.
    StatusIndicators::PrepareImages();
    // Each list is the same however it was drawn, and the "off" one stays off.
    QCOMPARE(images(StatusIndicators::OffImages()), off);
    QCOMPARE(images(StatusIndicators::OnImages()), on);
}

void tst_StatusBar::panesFollowTheInput_data()
{
    QTest::addColumn<StatusPaneInput>("input");
    // Index 0 is pane 1, and from index 1 on the pane is the index plus 2: index 8 is pane 10, the
    // scripts pane.
    QTest::addColumn<QList<int>>("values"); // panes 1 and 3-13
    QTest::addColumn<QString>("zoom");

    StatusPaneInput none;
    // A zoom of 0 has to read as 100%, not 0%.
    none.zoom = 0;
    QTest::newRow("no window") << none << QList<int>{2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << u"100%"_s;
    // A copy of the first row, so only pane 1 changes, from 2 to 1. The zoom text follows the
    // input even without a window.
    StatusPaneInput offline = none;
    offline.offlineByUser = true;
    offline.zoom = 75;
    QTest::newRow("offline, no window") << offline << QList<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0} << u"75%"_s;
    // With a window, panes 6 to 13 leave 0 and show 1 or 2.
    QTest::newRow("default switches") << windowInput() << QList<int>{2, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 1}
                                      << u"100%"_s;
    // Against the default row, panes 3, 4 and 5 go from 0 to 2 and pane 10 goes from 2 to 1.
    QTest::newRow("secure, privacy, blocked, scripts off")
        << windowInput({false, 0x470 | DLCTL_NO_SCRIPTS}, BrowserStateSecure | BrowserStatePrivacyImpacted,
                       BlockedScript)
        << QList<int>{2, 2, 2, 2, 1, 2, 2, 2, 1, 2, 2, 1} << u"100%"_s;
    // Against the default row, pane 6 goes from 1 to 2, pane 7 from 2 to 1 and pane 13 from 1 to
    // 2.
    QTest::newRow("all OFF, images off, everything else allowed")
        << windowInput({true, 0x60}) << QList<int>{2, 0, 0, 0, 2, 1, 2, 2, 2, 2, 2, 2} << u"100%"_s;
}

void tst_StatusBar::panesFollowTheInput()
{
    QFETCH(StatusPaneInput, input);
    QFETCH(QList<int>, values);
    QFETCH(QString, zoom);
    m_bar->UpdatePanes(input);
    // Pane 2 is left out of the list because it shows a text, which is compared on its own below.
    QList<int> shown{m_bar->PaneValue(1)};
    for (int pane = 3; pane <= 13; ++pane)
        shown.append(m_bar->PaneValue(pane));
    QCOMPARE(shown, values);
    QCOMPARE(m_bar->ZoomText(), zoom);
}

void tst_StatusBar::redrawsOnlyOnChange()
{
    m_bar->UpdatePanes(windowInput());
    // The counts are taken after a first update, so the drawing done up to here doesn't matter and
    // the later checks are relative.
    const int scripts = m_bar->PaneRedrawCount(10);
    const int zoom = m_bar->PaneRedrawCount(2);
    // A second input, built separately with equal content: the bar has to compare values to see
    // that nothing changed.
    m_bar->UpdatePanes(windowInput());
    QCOMPARE(m_bar->PaneRedrawCount(10), scripts);
    QCOMPARE(m_bar->PaneRedrawCount(2), zoom);
    m_bar->UpdatePanes(windowInput({false, 0x470 | DLCTL_NO_SCRIPTS}));
    QCOMPARE(m_bar->PaneRedrawCount(10), scripts + 1);
    StatusPaneInput zoomed = windowInput();
    zoomed.zoom = 75;
    m_bar->UpdatePanes(zoomed);
    QCOMPARE(m_bar->ZoomText(), u"75%"_s);
    // Still measured from the first count, so the scripts change in between must not have redrawn
    // the zoom pane either.
    QCOMPARE(m_bar->PaneRedrawCount(2), zoom + 1);
}

void tst_StatusBar::hoverTexts()
{
    m_bar->UpdatePanes(windowInput());
    // One child widget holds the panes, so the one found under pane 6 serves for hovering over the
    // others too.
    QWidget *strip = m_bar->childAt(m_bar->PaneRect(6).center());
    QVERIFY(strip);
    const auto hover = [&](int pane) {
        // PaneRect() is in the bar's coordinates while mouseMove() wants those of the strip, hence
        // the mapping.
        QTest::mouseMove(strip, strip->mapFrom(m_bar, m_bar->PaneRect(pane).center()));
        return m_bar->currentMessage();
    };
    QCOMPARE(hover(1), LoadString(34301));
    QCOMPARE(hover(2), LoadString(34302));
    QCOMPARE(hover(6), LoadString(34306));
    QCOMPARE(hover(13), LoadString(34313));
    QCOMPARE(hover(4), QString()); // not a secure page
    m_bar->UpdatePanes(windowInput({}, BrowserStateSecure, BlockedPopup));
    // The pointer still rests on pane 4 from the check above. Going to pane 5 first makes the
    // return to pane 4 a real move.
    QCOMPARE(hover(5), LoadString(34305));
    QCOMPARE(hover(4), LoadString(34304));
    // Sent directly to the strip in place of moving the pointer out of the window; the message has
    // to be emptied by it.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(strip, &leave);
    QCOMPARE(m_bar->currentMessage(), QString());
}

// Press and release are sent separately, because they may fall on different panes. Both go to the
// strip, with the points mapped from the bar's coordinates.
void tst_StatusBar::click(int pane, int xInPane, int releasePane)
{
    QWidget *strip = m_bar->childAt(m_bar->PaneRect(pane).center());
    // A failure here leaves click() only; the calling test goes on with the failure recorded.
    QVERIFY(strip);
    const QRect press = m_bar->PaneRect(pane);
    const QRect release = m_bar->PaneRect(releasePane < 0 ? pane : releasePane);
    QTest::mousePress(strip, Qt::LeftButton, {}, strip->mapFrom(m_bar, QPoint(press.left() + xInPane, press.center().y())));
    // The release pane may be narrower than the pressed one, so the offset is held inside it: an
    // offset of 30 in a pane 20 wide becomes 19.
    QTest::mouseRelease(strip, Qt::LeftButton, {},
                        strip->mapFrom(m_bar, QPoint(release.left() + qMin(xInPane, release.width() - 1),
                                                     release.center().y())));
}

void tst_StatusBar::clicks_data()
{
    QTest::addColumn<int>("pane");
    QTest::addColumn<int>("x");
    QTest::addColumn<bool>("privacy");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<int>("id");

    QTest::newRow("offline") << 1 << 5 << false << u"command"_s << 32788;
    // The zoom pane has two parts: offset 5 asks for the menu, offset 30 in the next row for a
    // message.
    QTest::newRow("zoom, left part") << 2 << 5 << false << u"zoom menu"_s << 0;
    QTest::newRow("zoom, the rest") << 2 << 30 << false << u"message"_s << 34302;
    QTest::newRow("privacy shown") << 3 << 5 << true << u"command"_s << 32850;
    // An empty signal name matches none of the four checked in clicks(), so the row expects
    // complete silence.
    QTest::newRow("privacy not shown") << 3 << 5 << false << QString() << 0;
    QTest::newRow("secure page") << 4 << 5 << false << u"message"_s << 34304;
    QTest::newRow("blocked content") << 5 << 5 << false << u"blocked menu"_s << 0;
    // The command ids follow the pane order: pane 6 gives 32864 and pane 13 gives 32871.
    for (int pane = 6; pane <= 13; ++pane)
        QTest::addRow("switch pane %d", pane) << pane << 5 << false << u"command"_s << 32864 + pane - 6;
}

void tst_StatusBar::clicks()
{
    QFETCH(int, pane);
    QFETCH(int, x);
    QFETCH(bool, privacy);
    QFETCH(QString, signal);
    QFETCH(int, id);
    // A pop-up is blocked in each row so that pane 5 has a menu to offer. The page is never a
    // secure one, yet a click on pane 4 still has to ask for its message.
    m_bar->UpdatePanes(windowInput({}, privacy ? BrowserStatePrivacyImpacted : 0, BlockedPopup));
    QSignalSpy commands(m_bar, &CStatusBarEx::commandRequested);
    QSignalSpy messages(m_bar, &CStatusBarEx::frameMessageRequested);
    QSignalSpy zoomMenu(m_bar, &CStatusBarEx::zoomMenuRequested);
    QSignalSpy blockedMenu(m_bar, &CStatusBarEx::blockedContentMenuRequested);
    click(pane, x);
    // The four counts are checked in each row, so a click that sends a second, unexpected signal
    // fails too.
    QCOMPARE(commands.size(), signal == u"command"_s ? 1 : 0);
    QCOMPARE(messages.size(), signal == u"message"_s ? 1 : 0);
    QCOMPARE(zoomMenu.size(), signal == u"zoom menu"_s ? 1 : 0);
    QCOMPARE(blockedMenu.size(), signal == u"blocked menu"_s ? 1 : 0);
    if (signal == u"command"_s)
        QCOMPARE(commands.first().first().toInt(), id);
    if (signal == u"message"_s)
        QCOMPARE(messages.first().first().toInt(), id);
    if (signal == u"blocked menu"_s) {
        // At the top of pane 5.
        QCOMPARE(blockedMenu.first().first().toPoint().y(), m_bar->mapToGlobal(m_bar->PaneRect(5).topLeft()).y());
    }
}

void tst_StatusBar::releaseOnAnotherPaneDoesNothing()
{
    m_bar->UpdatePanes(windowInput());
    QSignalSpy commands(m_bar, &CStatusBarEx::commandRequested);
    click(7, 5, 9);
    QCOMPARE(commands.size(), 0);
    // The same press with the release on its own pane does send the command, which shows that the
    // silence above came from the release on pane 9.
    click(7, 5);
    QCOMPARE(commands.size(), 1);
}

void tst_StatusBar::addressHighlight()
{
    QSignalSpy highlight(m_bar, &CStatusBarEx::addressHighlightChanged);
    m_bar->UpdatePanes(windowInput({}, 0, BlockedScript));
    QCOMPARE(highlight.size(), 1);
    QCOMPARE(highlight.last().first().toBool(), true);
    m_bar->UpdatePanes(windowInput({}, 0, BlockedScript));
    // The same blocked content again is no change, so no second signal comes.
    QCOMPARE(highlight.size(), 1);
    // Without a window the highlight keeps its state.
    m_bar->UpdatePanes(StatusPaneInput{});
    QCOMPARE(highlight.size(), 1);
    m_bar->UpdatePanes(windowInput());
    // The second signal comes only now, when an active window has nothing blocked any more.
    QCOMPARE(highlight.size(), 2);
    QCOMPARE(highlight.last().first().toBool(), false);
}

QTEST_MAIN(tst_StatusBar)
#include "tst_statusbar.moc"
