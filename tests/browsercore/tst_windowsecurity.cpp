/*
 * Checks the rules for a window's security, a pair of the all OFF state and a word of content
 * flags. New windows and pop-ups get their pair from stored settings or from the opener, commands
 * toggle single switches, and the result is turned into the policy handed to the engine. Flags
 * come in two senses: 0x10 images, 0x20 video and 0x40 sounds allow when set, while 0x80 scripts,
 * 0x100 Java, 0x200 ActiveX run and 0x400 ActiveX download refuse when set. All OFF overrides the
 * flags without changing them, so they apply again once it is lifted.
 */
#include "windowsecurity.h"

#include <QtTest>

Q_DECLARE_METATYPE(WindowSecurity)
Q_DECLARE_METATYPE(SecuritySwitch)
Q_DECLARE_METATYPE(EngineContentPolicy)

class tst_WindowSecurity : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newWindow_data();
    void newWindow();
    void popupInheritance_data();
    void popupInheritance();
    void toggleActiveWindowSwitch_data();
    void toggleActiveWindowSwitch();
    void deferredChangeWaitsForAllOff();
    void checkMarks_data();
    void checkMarks();
    void applyToAllLeavesEqualWindows();
    void newWindowCommands_data();
    void newWindowCommands();
    void applyToNewWindows();
    void enginePolicy_data();
    void enginePolicy();
    void commandLookup();
};

void tst_WindowSecurity::newWindow_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<quint32>("dlCtrl");
    QTest::addColumn<WindowSecurity>("expected");
    QTest::newRow("defaults") << 0x461u << 0x470u << WindowSecurity{false, 0x470};
    // 0x469 is 0x461 with 0x8 added, the bit that opens new windows with all OFF.
    QTest::newRow("state bit 0x8: all OFF") << 0x469u << 0x470u << WindowSecurity{true, 0x470};
    // 0x400 is added whatever the stored word says: 0x70 becomes 0x470. No stored value can open a
    // window with ActiveX download allowed.
    QTest::newRow("0x70 in the file: ActiveX download still refused")
        << 0x461u << 0x70u << WindowSecurity{false, 0x470};
    // Only 0x10 to 0x400 are taken over. 0xFFFF0003 has none of them, so the result is just the
    // added 0x400.
    QTest::newRow("foreign bits dropped") << 0x461u << 0xFFFF0003u << WindowSecurity{false, 0x400};
    QTest::newRow("scripts and Java off") << 0x461u << 0x5F0u << WindowSecurity{false, 0x5F0};
}

void tst_WindowSecurity::newWindow()
{
    QFETCH(quint32, state);
    QFETCH(quint32, dlCtrl);
    QFETCH(WindowSecurity, expected);
    QCOMPARE(NewWindowSecurity(state, dlCtrl), expected);
}

void tst_WindowSecurity::popupInheritance_data()
{
    QTest::addColumn<quint32>("state");
    QTest::addColumn<WindowSecurity>("expected");
    // Must stay equal to the opener passed to PopupSecurity in the test below.
    const WindowSecurity opener{true, 0x70};
    // 0x471 contains 0x10, so the pop-up copies the opener exactly; 0x400 is not added, and 0x70
    // stays 0x70.
    QTest::newRow("inherits with bit 0x10") << 0x471u << opener;
    // Without 0x10 the opener is ignored and the pair comes from the state word and the 0x4F0
    // passed below.
    QTest::newRow("new-window settings without it") << 0x461u << WindowSecurity{false, 0x4F0};
    QTest::newRow("new-window all OFF without it") << 0x469u << WindowSecurity{true, 0x4F0};
}

void tst_WindowSecurity::popupInheritance()
{
    QFETCH(quint32, state);
    QFETCH(WindowSecurity, expected);
    QCOMPARE(PopupSecurity(WindowSecurity{true, 0x70}, state, 0x4F0), expected);
    // This pair is fixed: it takes no settings and, unlike a new window's, lacks 0x400.
    QCOMPARE(WindowsUpdateSecurity(), (WindowSecurity{false, 0x70}));
}

void tst_WindowSecurity::toggleActiveWindowSwitch_data()
{
    QTest::addColumn<WindowSecurity>("before");
    QTest::addColumn<SecuritySwitch>("which");
    QTest::addColumn<WindowSecurity>("after");
    QTest::addColumn<bool>("reload");
    // A toggle flips one bit and leaves the others: 0x470 without 0x10 is 0x460.
    QTest::newRow("images off") << WindowSecurity{false, 0x470} << SecuritySwitch::Images
                                << WindowSecurity{false, 0x460} << true;
    QTest::newRow("scripts off") << WindowSecurity{false, 0x470} << SecuritySwitch::Scripts
                                 << WindowSecurity{false, 0x4F0} << true;
    // Allowing a "refuse" switch clears its bit, 0x470 to 0x070. A window already open can do
    // this, although a new one always starts with 0x400.
    QTest::newRow("ActiveX download on") << WindowSecurity{false, 0x470} << SecuritySwitch::ActiveXDownload
                                         << WindowSecurity{false, 0x070} << true;
    // The flag changes at once but the page is not reloaded: all OFF would still refuse the
    // images, so a reload would show nothing new.
    QTest::newRow("images under all OFF: waits") << WindowSecurity{true, 0x460} << SecuritySwitch::Images
                                                 << WindowSecurity{true, 0x470} << false;
    QTest::newRow("all OFF on") << WindowSecurity{false, 0x470} << SecuritySwitch::AllOff
                                << WindowSecurity{true, 0x470} << true;
    // Lifting all OFF leaves the flags at 0x470, and the reload puts them into effect.
    QTest::newRow("all OFF lifted") << WindowSecurity{true, 0x470} << SecuritySwitch::AllOff
                                    << WindowSecurity{false, 0x470} << true;
}

void tst_WindowSecurity::toggleActiveWindowSwitch()
{
    QFETCH(WindowSecurity, before);
    QFETCH(SecuritySwitch, which);
    QFETCH(WindowSecurity, after);
    QFETCH(bool, reload);
    const SwitchChange change = ToggleActiveWindowSwitch(before, which);
    QCOMPARE(change.security, after);
    QCOMPARE(change.reload, reload);
}

void tst_WindowSecurity::deferredChangeWaitsForAllOff()
{
    // Allowing images under all OFF changes the mark only; lifting all OFF
    // then reloads with images on.
    WindowSecurity window{true, 0x460};
    SwitchChange change = ToggleActiveWindowSwitch(window, SecuritySwitch::Images);
    QVERIFY(!change.reload);
    // The mark reads the flag alone, while IsContentAllowed also takes all OFF into account, so
    // the two differ here.
    QVERIFY(IsSwitchChecked(change.security, SecuritySwitch::Images));
    QVERIFY(!IsContentAllowed(change.security, SecuritySwitch::Images));
    // Goes on from change.security, not from window: the function returns a new pair, and window
    // still has images off.
    change = ToggleActiveWindowSwitch(change.security, SecuritySwitch::AllOff);
    QVERIFY(change.reload);
    QVERIFY(IsContentAllowed(change.security, SecuritySwitch::Images));
    QVERIFY(ContentPolicyFor(change.security).autoLoadImages);
}

// A checked mark means "allowed" for content switches, so it follows a set bit for images, sounds
// and video but a clear bit for scripts, Java and ActiveX. For all OFF it means the state is set.
void tst_WindowSecurity::checkMarks_data()
{
    QTest::addColumn<SecuritySwitch>("which");
    QTest::addColumn<WindowSecurity>("security");
    QTest::addColumn<bool>("checked");
    QTest::newRow("all OFF set") << SecuritySwitch::AllOff << WindowSecurity{true, 0x470} << true;
    QTest::newRow("all OFF clear") << SecuritySwitch::AllOff << WindowSecurity{false, 0x470} << false;
    QTest::newRow("images bit set") << SecuritySwitch::Images << WindowSecurity{false, 0x10} << true;
    // 0x30 is images and video without 0x40, which shows that sounds and video have separate bits.
    QTest::newRow("sounds bit clear") << SecuritySwitch::Sounds << WindowSecurity{false, 0x30} << false;
    QTest::newRow("video bit set") << SecuritySwitch::Video << WindowSecurity{false, 0x20} << true;
    QTest::newRow("scripts bit clear: allowed") << SecuritySwitch::Scripts << WindowSecurity{false, 0x470} << true;
    QTest::newRow("Java bit set: refused") << SecuritySwitch::Java << WindowSecurity{false, 0x570} << false;
    QTest::newRow("ActiveX run bit set") << SecuritySwitch::ActiveXRun << WindowSecurity{false, 0x670} << false;
    QTest::newRow("ActiveX download bit set") << SecuritySwitch::ActiveXDownload << WindowSecurity{false, 0x470} << false;
    // The mark follows the flags even while all OFF holds.
    QTest::newRow("scripts under all OFF") << SecuritySwitch::Scripts << WindowSecurity{true, 0x470} << true;
}

void tst_WindowSecurity::checkMarks()
{
    QFETCH(SecuritySwitch, which);
    QFETCH(WindowSecurity, security);
    QFETCH(bool, checked);
    QCOMPARE(IsSwitchChecked(security, which), checked);
}

void tst_WindowSecurity::applyToAllLeavesEqualWindows()
{
    const WindowSecurity active{false, 0x4F0};
    // Index 1 differs in the flags (no 0x80), 2 in all OFF, and 4 in the missing 0x400. Indexes 0
    // and 3 equal the active window.
    const QList<WindowSecurity> windows{active, {false, 0x470}, {true, 0x4F0}, active, {false, 0x0F0}};
    // The result holds positions in the list, not windows. Equal ones are left out, so they need
    // not be touched.
    QCOMPARE(WindowsToApply(windows, active), (QList<int>{1, 2, 4}));
    QVERIFY(!SecurityNeedsApply(active, active));
    QVERIFY(WindowsToApply({}, active).isEmpty());
}

void tst_WindowSecurity::newWindowCommands_data()
{
    // Each row gives the settings expected after one toggle from state 0x461 and flags 0x470.
    QTest::addColumn<int>("command");
    QTest::addColumn<quint32>("state");
    QTest::addColumn<quint32>("dlCtrl");
    QTest::addColumn<bool>("checkedAfter");
    // All OFF for new windows lives in the state word: 0x461 | 0x8 = 0x469, with the flags
    // untouched.
    QTest::newRow("32854 all OFF") << 32854 << 0x469u << 0x470u << true;
    QTest::newRow("32855 images") << 32855 << 0x461u << 0x460u << false;
    QTest::newRow("32856 sounds") << 32856 << 0x461u << 0x430u << false;
    QTest::newRow("32857 video") << 32857 << 0x461u << 0x450u << false;
    // Setting 0x80 refuses scripts, so the mark goes off although a bit was added.
    QTest::newRow("32858 scripts") << 32858 << 0x461u << 0x4F0u << false;
    QTest::newRow("32859 Java") << 32859 << 0x461u << 0x570u << false;
    QTest::newRow("32860 ActiveX run") << 32860 << 0x461u << 0x670u << false;
    // The inheritance setting is in the state word too: 0x461 | 0x10 = 0x471.
    QTest::newRow("32861 pop-ups inherit") << 32861 << 0x471u << 0x470u << true;
}

void tst_WindowSecurity::newWindowCommands()
{
    QFETCH(int, command);
    QFETCH(quint32, state);
    QFETCH(quint32, dlCtrl);
    QFETCH(bool, checkedAfter);
    const NewWindowSettings before{0x461, 0x470};
    const std::optional<NewWindowSettings> after = ToggleNewWindowSetting(before, command);
    // Must come before the dereferences below; a failure returns from the test here.
    QVERIFY(after);
    QCOMPARE(*after, (NewWindowSettings{state, dlCtrl}));
    QCOMPARE(IsNewWindowSettingChecked(*after, command), std::optional<bool>(checkedAfter));
    // Toggling twice has to give back the starting settings, so a command may change nothing but
    // its own bit.
    QCOMPARE(ToggleNewWindowSetting(*after, command), std::optional<NewWindowSettings>(before));
}

void tst_WindowSecurity::applyToNewWindows()
{
    const NewWindowSettings settings{0x461 | 0x10, 0x470};
    // The pair is copied into the settings: all OFF adds 0x8 to 0x471, giving 0x479, and the flags
    // are replaced as a whole. The inheritance bit 0x10 belongs to no window and is kept.
    QCOMPARE(ApplyToNewWindows(settings, {true, 0x5F0}), (NewWindowSettings{0x479, 0x5F0}));
    // The reverse direction: 0x8 is removed and 0x10 stays. The flags are stored as 0x070;
    // NewWindowSecurity adds 0x400 when they are read.
    QCOMPARE(ApplyToNewWindows({0x479, 0x470}, {false, 0x070}), (NewWindowSettings{0x471, 0x070}));
    // 32861 is the last command for new windows. 32871 toggles ActiveX download in the active
    // window and has no counterpart here.
    QVERIFY(!ToggleNewWindowSetting(settings, 32862));
    QVERIFY(!ToggleNewWindowSetting(settings, 32871));
}

void tst_WindowSecurity::enginePolicy_data()
{
    QTest::addColumn<WindowSecurity>("security");
    QTest::addColumn<EngineContentPolicy>("policy");
    // Fields in order, as the rows show: images load, images blocked, sounds blocked, video
    // blocked, scripts run, Java blocked, ActiveX run blocked, ActiveX download blocked, and a
    // last one that goes false with ActiveX run.
    QTest::newRow("defaults") << WindowSecurity{false, 0x470}
                              << EngineContentPolicy{true, false, false, false, true, false, false, true, true};
    QTest::newRow("images off") << WindowSecurity{false, 0x460}
                                << EngineContentPolicy{false, true, false, false, true, false, false, true, true};
    // 0x430 lacks 0x40 and 0x450 below lacks 0x20. Each may set its own blocking field only, the
    // third or the fourth.
    QTest::newRow("sounds off, video on") << WindowSecurity{false, 0x430}
                                          << EngineContentPolicy{true, false, true, false, true, false, false, true, true};
    QTest::newRow("video off, sounds on") << WindowSecurity{false, 0x450}
                                          << EngineContentPolicy{true, false, false, true, true, false, false, true, true};
    QTest::newRow("scripts off") << WindowSecurity{false, 0x4F0}
                                 << EngineContentPolicy{true, false, false, false, false, false, false, true, true};
    QTest::newRow("Java off") << WindowSecurity{false, 0x570}
                              << EngineContentPolicy{true, false, false, false, true, true, false, true, true};
    // Refusing ActiveX run (0x200) changes two fields: the seventh becomes true and the ninth
    // false.
    QTest::newRow("ActiveX off") << WindowSecurity{false, 0x670}
                                 << EngineContentPolicy{true, false, false, false, true, false, true, true, false};
    QTest::newRow("everything allowed") << WindowSecurity{false, 0x070}
                                        << EngineContentPolicy{true, false, false, false, true, false, false, false, true};
    // With 0x070 the flags refuse nothing, so every refusal in this row comes from all OFF.
    QTest::newRow("all OFF over everything allowed")
        << WindowSecurity{true, 0x070} << EngineContentPolicy{false, true, true, true, false, true, true, true, false};
}

void tst_WindowSecurity::enginePolicy()
{
    QFETCH(WindowSecurity, security);
    QFETCH(EngineContentPolicy, policy);
    QCOMPARE(ContentPolicyFor(security), policy);
}

void tst_WindowSecurity::commandLookup()
{
    // Active window commands run from 32864 to 32871; the next number, like 0 below, must give no
    // switch rather than a neighbouring one.
    QCOMPARE(SwitchForActiveWindowCommand(32864), std::optional(SecuritySwitch::AllOff));
    QCOMPARE(SwitchForActiveWindowCommand(32871), std::optional(SecuritySwitch::ActiveXDownload));
    QVERIFY(!SwitchForActiveWindowCommand(32872));
    QVERIFY(!SwitchForNewWindowCommand(0));
    QCOMPARE(SwitchForNewWindowCommand(32857), std::optional(SecuritySwitch::Video));
    QCOMPARE(SwitchInfo(SecuritySwitch::Video).bit, DLCTL_VIDEOS);
    // Sounds come before video in the panes (8, then 9), although their bit 0x40 is higher than
    // video's 0x20.
    QCOMPARE(SwitchInfo(SecuritySwitch::Sounds).statusPane, 8);
    // Sounds and video must be told apart in the page: each has its own rule.
    QStringList selectors;
    for (const DomBlockRule &rule : DomBlockRules())
        selectors.append(QString::fromLatin1(rule.selector));
    // The order of the rules matters here: the first must name audio only, the second video only.
    // A selector naming both would block video when just sounds are off.
    QVERIFY(selectors.at(0).contains(QLatin1String("audio")) && !selectors.at(0).contains(QLatin1String("video")));
    QVERIFY(selectors.at(1).contains(QLatin1String("video")) && !selectors.at(1).contains(QLatin1String("audio")));
}

QTEST_GUILESS_MAIN(tst_WindowSecurity)
#include "tst_windowsecurity.moc"
