/*
 * Checks the record of what a page was refused and the menu built from it. Refused actions and
 * pop-ups each set a bit, the bits add up while the page stays, and certain page events clear them
 * all. The menu builder then combines those bits with the window's present security, so an item
 * can show that its content has been allowed since. Bits used here: 0x1 pop-up, 0x2 all OFF, 0x4
 * script, 0x8 Java, 0x10 ActiveX run, 0x20 ActiveX download.
 */
#include "blockedcontent.h"

#include <QtTest>

using namespace Qt::StringLiterals;

// Lets QTest columns and QFETCH carry these types by value.
Q_DECLARE_METATYPE(WindowSecurity)
Q_DECLARE_METATYPE(RefusableAction)
Q_DECLARE_METATYPE(PageEvent)

class tst_BlockedContent : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void actionPolicy_data();
    void actionPolicy();
    void bitsAccumulateDuringOnePage();
    void clearRules_data();
    void clearRules();
    void menu_data();
    void menu();
    void menuTexts();
};

// Qt Test calls a slot ending in _data first, then runs the slot of the same name once for each
// row.
void tst_BlockedContent::actionPolicy_data()
{
    QTest::addColumn<WindowSecurity>("security");
    QTest::addColumn<RefusableAction>("action");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<quint32>("bits");
    // 0x070 holds the three "allow" bits (images, video, sounds) and none of the "refuse" bits
    // 0x80 to 0x400, so nothing is refused.
    const WindowSecurity allowAll{false, 0x070};
    QTest::newRow("script allowed") << allowAll << RefusableAction::Script << false << 0u;
    QTest::newRow("script refused") << WindowSecurity{false, 0x0F0} << RefusableAction::Script << true << 0x4u;
    QTest::newRow("Java refused") << WindowSecurity{false, 0x170} << RefusableAction::Java << true << 0x8u;
    QTest::newRow("ActiveX run refused") << WindowSecurity{false, 0x270} << RefusableAction::ActiveXRun << true << 0x10u;
    QTest::newRow("ActiveX download refused (default)")
        << WindowSecurity{false, 0x470} << RefusableAction::ActiveXDownload << true << 0x20u;
    // 0x170 refuses Java (0x100) only; a script must neither be refused nor leave a bit.
    QTest::newRow("other switch does not matter") << WindowSecurity{false, 0x170}
                                                  << RefusableAction::Script << false << 0u;
    // All OFF refuses whatever the flags say and records its own bit as well: 0x2 | 0x4 = 0x6 for
    // a script, 0x2 | 0x8 = 0xA for Java.
    QTest::newRow("all OFF, script allowed by flags") << WindowSecurity{true, 0x070}
                                                      << RefusableAction::Script << true << 0x6u;
    QTest::newRow("all OFF, script refused by flags") << WindowSecurity{true, 0x0F0}
                                                      << RefusableAction::Script << true << 0x6u;
    QTest::newRow("all OFF, Java") << WindowSecurity{true, 0x070} << RefusableAction::Java << true << 0xAu;
}

void tst_BlockedContent::actionPolicy()
{
    QFETCH(WindowSecurity, security);
    QFETCH(RefusableAction, action);
    QFETCH(bool, refused);
    QFETCH(quint32, bits);
    BlockedContent blocked;
    QCOMPARE(blocked.recordAction(security, action), refused);
    QCOMPARE(blocked.bits(), bits);
}

void tst_BlockedContent::bitsAccumulateDuringOnePage()
{
    BlockedContent blocked;
    // 0x5F0 sets the refuse bits 0x80 and 0x100, so both the script and the Java call below are
    // recorded. All OFF is false, so 0x2 stays out of the sum.
    const WindowSecurity security{false, 0x5F0};
    blocked.recordAction(security, RefusableAction::Script);
    blocked.onPageEvent(PageEvent::FrameNavigationStarted);
    blocked.setPopupBlocked();
    blocked.recordAction(security, RefusableAction::Java);
    blocked.onPageEvent(PageEvent::LoadFinished);
    // Allowing a switch under all OFF waits: the page and its bits stay.
    blocked.onPageEvent(PageEvent::SwitchChangeDeferred);
    QCOMPARE(blocked.bits(), 0x1u | 0x4u | 0x8u);
    // Only the top-level navigation empties the record; the frame navigation and the finished load
    // above left it alone.
    blocked.onPageEvent(PageEvent::TopLevelNavigationStarted);
    QVERIFY(blocked.isEmpty());
}

void tst_BlockedContent::clearRules_data()
{
    QTest::addColumn<PageEvent>("event");
    QTest::addColumn<bool>("clears");
    QTest::newRow("top-level navigation") << PageEvent::TopLevelNavigationStarted << true;
    QTest::newRow("own reload") << PageEvent::OwnReload << true;
    QTest::newRow("switch change with reload") << PageEvent::SwitchChangeReload << true;
    QTest::newRow("window closed") << PageEvent::WindowClosed << true;
    QTest::newRow("frame navigation") << PageEvent::FrameNavigationStarted << false;
    QTest::newRow("load finished") << PageEvent::LoadFinished << false;
    QTest::newRow("switch change without reload") << PageEvent::SwitchChangeDeferred << false;
}

void tst_BlockedContent::clearRules()
{
    QFETCH(PageEvent, event);
    QFETCH(bool, clears);
    // Starts with all six bits set, so a clearing event has to remove every one of them.
    BlockedContent blocked(0x3F);
    blocked.onPageEvent(event);
    QCOMPARE(blocked.isEmpty(), clears);
    // The static rule must agree with what onPageEvent really did, since callers can ask either.
    QCOMPARE(BlockedContent::ClearsOn(event), clears);
}

void tst_BlockedContent::menu_data()
{
    QTest::addColumn<quint32>("bits");
    QTest::addColumn<WindowSecurity>("security");
    // one row per item: bit, submenu, command
    QTest::addColumn<QList<quint32>>("itemBits");
    QTest::addColumn<QList<bool>>("submenus");
    QTest::addColumn<QList<int>>("commands");

    QTest::newRow("nothing blocked") << 0u << WindowSecurity{false, 0x470} << QList<quint32>{}
                                     << QList<bool>{} << QList<int>{};
    // The pop-up item has a submenu, yet its command is its message id 34501 and not one from the
    // 32864 to 32871 range.
    QTest::newRow("pop-up") << 0x1u << WindowSecurity{false, 0x470} << QList<quint32>{0x1}
                            << QList<bool>{true} << QList<int>{34501};
    // An item gets a submenu while its switch still refuses. 0x4F0 contains 0x80, so scripts stay
    // refused by the flags and command 32868 is offered.
    QTest::newRow("all OFF with scripts switched off too")
        << 0x6u << WindowSecurity{true, 0x4F0} << QList<quint32>{0x2, 0x4} << QList<bool>{true, true}
        << QList<int>{32864, 32868};
    // Here 0x470 lacks 0x80: lifting all OFF would be enough, so the script item has no submenu
    // and carries its message id 34503 instead of a switch command.
    QTest::newRow("all OFF, scripts allowed by the flags")
        << 0x6u << WindowSecurity{true, 0x470} << QList<quint32>{0x2, 0x4} << QList<bool>{true, false}
        << QList<int>{32864, 34503};
    QTest::newRow("everything, in bit order") << 0x3Fu << WindowSecurity{false, 0x7F0}
                                              << QList<quint32>{0x1, 0x2, 0x4, 0x8, 0x10, 0x20}
                                              << QList<bool>{true, true, true, true, true, true}
                                              << QList<int>{34501, 32864, 32868, 32869, 32870, 32871};
    // 0x38 is Java, ActiveX run and ActiveX download. With 0x070 none of them is refused any more,
    // but the bits last until the page reloads, so the items remain as plain messages.
    QTest::newRow("allowed meanwhile, not yet reloaded")
        << 0x38u << WindowSecurity{false, 0x070} << QList<quint32>{0x8, 0x10, 0x20}
        << QList<bool>{false, false, false} << QList<int>{34504, 34505, 34506};
}

void tst_BlockedContent::menu()
{
    QFETCH(quint32, bits);
    QFETCH(WindowSecurity, security);
    QFETCH(QList<quint32>, itemBits);
    QFETCH(QList<bool>, submenus);
    QFETCH(QList<int>, commands);
    const QList<BlockedContentMenuItem> items = BuildBlockedContentMenu(BlockedContent(bits), security);
    QList<quint32> gotBits;
    QList<bool> gotSubmenus;
    QList<int> gotCommands;
    for (const BlockedContentMenuItem &item : items) {
        gotBits.append(item.bit);
        gotSubmenus.append(item.submenu);
        gotCommands.append(item.commandId);
        QVERIFY(!item.text.isEmpty());
        // The offer text heads the submenu's choice: present with a submenu, empty without one.
        QCOMPARE(item.offerText.isEmpty(), !item.submenu);
    }
    QCOMPARE(gotBits, itemBits);
    QCOMPARE(gotSubmenus, submenus);
    QCOMPARE(gotCommands, commands);
}

void tst_BlockedContent::menuTexts()
{
    // 0x23 = 0x1 | 0x2 | 0x20, and 0x470 refuses ActiveX download through 0x400, so all three
    // items have an offer.
    const QList<BlockedContentMenuItem> items =
        BuildBlockedContentMenu(BlockedContent(0x23), WindowSecurity{true, 0x470});
    // QCOMPARE leaves the function on a mismatch, which keeps the at() calls below within the
    // list.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items.at(0).text, u"ポップアップがブロックされました"_s);
    QCOMPARE(items.at(0).offerText, u"ポップアップを許可する"_s);
    QCOMPARE(items.at(1).text, u"セキュリティがすべてOFFになっています"_s);
    QCOMPARE(items.at(1).offerText, u"すべてOFFを解除する"_s);
    QCOMPARE(items.at(2).text, u"ActiveXのダウンロードがブロックされました"_s);
    QCOMPARE(items.at(2).offerText, u"ActiveXのダウンロードを許可する"_s);
    // Message ids follow the bit's position from 34501: 0x10 is position 4, hence 34505.
    QCOMPARE(BlockedMessageId(0x10), 34505);
    QCOMPARE(BlockedOfferedCommand(0x8), 32869);
    // 0x40 is past the last known bit and yields 0, not the next id.
    QCOMPARE(BlockedMessageId(0x40), 0);
}

QTEST_GUILESS_MAIN(tst_BlockedContent)
#include "tst_blockedcontent.moc"
