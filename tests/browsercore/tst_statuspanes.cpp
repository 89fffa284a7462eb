/*
 * Checks what the status bar panes show, say on hover and do on a click. Each answer is computed
 * from a pane number and a StatusPaneInput, which gathers the window's security, browser state and
 * blocked content. Panes 1 and 2 work without a window, 3 to 5 report a state of the page, and 6
 * to 13 mirror the security switches. The address field's highlight is derived from the same
 * input.
 */
#include "statuspanes.h"

#include <QtTest>

using namespace Qt::StringLiterals;

class tst_StatusPanes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void switchPanes_data();
    void switchPanes();
    void withoutWindow();
    void zoomText_data();
    void zoomText();
    void hoverTexts();
    void clicks();
    void addressHighlight();
};

void tst_StatusPanes::switchPanes_data()
{
    QTest::addColumn<bool>("allOff");
    QTest::addColumn<quint32>("flags");
    QTest::addColumn<QList<int>>("values"); // panes 6-13
    // Pane 6 is all OFF, where 2 means it is set. Panes 7 to 13 are images, sounds, video,
    // scripts, Java, ActiveX run and ActiveX download, where 2 means allowed. 0x470 contains
    // 0x400, so pane 13 is 1.
    QTest::newRow("defaults") << false << 0x470u << QList<int>{1, 2, 2, 2, 2, 2, 2, 1};
    // 0x4E0 lacks the images bit 0x10 and has the script refusal 0x80, which turns panes 7 and 10
    // to 1.
    QTest::newRow("images off, scripts off") << false << 0x4E0u << QList<int>{1, 1, 2, 2, 1, 2, 2, 1};
    QTest::newRow("everything allowed") << false << 0x070u << QList<int>{1, 2, 2, 2, 2, 2, 2, 2};
    QTest::newRow("everything refused, all OFF") << true << 0x780u << QList<int>{2, 1, 1, 1, 1, 1, 1, 1};
}

void tst_StatusPanes::switchPanes()
{
    QFETCH(bool, allOff);
    QFETCH(quint32, flags);
    QFETCH(QList<int>, values);
    StatusPaneInput input;
    input.hasActiveWindow = true;
    input.security = {allOff, flags};
    QList<int> got;
    for (int pane = 6; pane <= 13; ++pane)
        got.append(StatusPaneValueFor(pane, input));
    QCOMPARE(got, values);
}

void tst_StatusPanes::withoutWindow()
{
    // State and blocked bits are filled in while hasActiveWindow keeps its default, to show that
    // they count for nothing without a window.
    StatusPaneInput input;
    input.browserState = BrowserStateSecure | BrowserStatePrivacyImpacted;
    input.blocked = BlockedContent(0x4);
    for (int pane = 3; pane <= 13; ++pane)
        QCOMPARE(StatusPaneValueFor(pane, input), int(PaneBlank));
    QCOMPARE(StatusPaneValueFor(1, input), int(PaneOn));
    input.offlineByUser = true;
    QCOMPARE(StatusPaneValueFor(1, input), int(PaneOff));

    // The same input with a window now lights panes 3 to 5; clearing state and bits blanks them
    // again.
    input.hasActiveWindow = true;
    QCOMPARE(StatusPaneValueFor(3, input), int(PaneOn));
    QCOMPARE(StatusPaneValueFor(4, input), int(PaneOn));
    QCOMPARE(StatusPaneValueFor(5, input), int(PaneOn));
    input.browserState = 0;
    input.blocked.clear();
    QCOMPARE(StatusPaneValueFor(3, input), int(PaneBlank));
    QCOMPARE(StatusPaneValueFor(4, input), int(PaneBlank));
    QCOMPARE(StatusPaneValueFor(5, input), int(PaneBlank));
}

void tst_StatusPanes::zoomText_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QString>("text");
    // A zoom of 0 reads as 100%, not 0%.
    QTest::newRow("0") << 0 << u"100%"_s;
    QTest::newRow("75") << 75 << u"75%"_s;
    QTest::newRow("1000") << 1000 << u"1000%"_s;
}

void tst_StatusPanes::zoomText()
{
    QFETCH(int, zoom);
    QFETCH(QString, text);
    QCOMPARE(ZoomPaneText(zoom), text);
}

void tst_StatusPanes::hoverTexts()
{
    StatusPaneInput input;
    QCOMPARE(StatusPaneHoverTextId(1, input), 34301);
    QCOMPARE(StatusPaneHoverTextId(2, input), 34302);
    for (int pane = 3; pane <= 13; ++pane)
        QCOMPARE(StatusPaneHoverTextId(pane, input), 0);
    input.hasActiveWindow = true;
    // With a window but nothing to report, panes 3 to 5 have no hover text, just as they are
    // blank.
    QCOMPARE(StatusPaneHoverTextId(3, input), 0);
    QCOMPARE(StatusPaneHoverTextId(4, input), 0);
    QCOMPARE(StatusPaneHoverTextId(5, input), 0);
    // Text ids are 34300 plus the pane number, so pane 6 gives 34306.
    for (int pane = 6; pane <= 13; ++pane)
        QCOMPARE(StatusPaneHoverTextId(pane, input), 34300 + pane);
    input.browserState = BrowserStatePrivacyImpacted | BrowserStateSecure;
    input.blocked.setPopupBlocked();
    QCOMPARE(StatusPaneHoverTextId(3, input), 34303);
    QCOMPARE(StatusPaneHoverTextId(4, input), 34304);
    QCOMPARE(StatusPaneHoverTextId(5, input), 34305);
    // Numbers on either side of 1 to 13 give 0 rather than a computed id.
    QCOMPARE(StatusPaneHoverTextId(0, input), 0);
    QCOMPARE(StatusPaneHoverTextId(14, input), 0);
}

void tst_StatusPanes::clicks()
{
    StatusPaneInput input;
    input.hasActiveWindow = true;
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(StatusPaneClick(1, 3, input), (StatusPaneAction{StatusPaneAction::Command, 32788}));
    // For pane 2 the second argument decides: 17 opens the zoom menu, 18 sends a message to the
    // frame.
    QCOMPARE(StatusPaneClick(2, 17, input), (StatusPaneAction{StatusPaneAction::ZoomMenu, 0}));
    QCOMPARE(StatusPaneClick(2, 18, input), (StatusPaneAction{StatusPaneAction::FrameMessage, 34302}));
    // Pane 3 acts only once the privacy state is set; before that the click yields the default,
    // empty action.
    QCOMPARE(StatusPaneClick(3, 0, input), StatusPaneAction{});
    input.browserState = BrowserStatePrivacyImpacted;
    QCOMPARE(StatusPaneClick(3, 0, input), (StatusPaneAction{StatusPaneAction::Command, 32850}));
    QCOMPARE(StatusPaneClick(4, 0, input), (StatusPaneAction{StatusPaneAction::FrameMessage, 34304}));
    QCOMPARE(StatusPaneClick(5, 0, input), (StatusPaneAction{StatusPaneAction::BlockedContentMenu, 0}));
    // 32858 + pane gives 32864 for pane 6 up to 32871 for pane 13, the commands that switch the
    // active window's security.
    for (int pane = 6; pane <= 13; ++pane)
        QCOMPARE(StatusPaneClick(pane, 0, input), (StatusPaneAction{StatusPaneAction::Command, 32858 + pane}));
    QCOMPARE(StatusPaneClick(14, 0, input), StatusPaneAction{});
}

void tst_StatusPanes::addressHighlight()
{
    StatusPaneInput input;
    input.blocked = BlockedContent(0x2);
    // Three answers are possible: no value without a window, true while the all OFF bit 0x2 is
    // recorded, false otherwise.
    QCOMPARE(AddressFieldHighlight(input), std::nullopt);
    input.hasActiveWindow = true;
    QCOMPARE(AddressFieldHighlight(input), std::optional<bool>(true));
    input.blocked.clear();
    QCOMPARE(AddressFieldHighlight(input), std::optional<bool>(false));
}

QTEST_GUILESS_MAIN(tst_StatusPanes)
#include "tst_statuspanes.moc"
