// CComCmd: default bindings, the stored "Key", "Command" and "Mouse" blocks
// (and damaged ones), the dispatch modes, display keys and menu texts.

#include "comcmd.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QSet>
#include <QTest>
#include <QtEndian>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(KeyDispatchMode)

namespace {

// The block form the settings file holds: upper-case hex of every byte, then
// the low 8 bits of the byte sum. Written out here so that the test checks
// the file format and not just our own reader.
QByteArray structValue(const QByteArray &bytes, int checksumDelta = 0)
{
    // Kept in a quint8 so the sum wraps at 256: bytes 01 FF add up to 0x100, the checksum is 00
    // and the value reads 01FF00.
    quint8 sum = 0;
    for (char b : bytes)
        sum = quint8(sum + quint8(b));
    // A small delta such as 1 or -3 gives intact bytes with a wrong checksum, which the damaged
    // rows need; the default 0 gives a valid value.
    sum = quint8(sum + checksumDelta);
    return bytes.toHex().toUpper() + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// The inverse of structValue(): size bytes take 2 * size digits plus two for the checksum, so 568
// bytes make 1138 characters. A wrong length or checksum gives nullopt. The checksum is accepted
// in upper or lower case.
std::optional<QByteArray> parseStructValue(const QByteArray &value, int size)
{
    if (value.size() != size * 2 + 2)
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(value.left(size * 2));
    quint8 sum = 0;
    for (char b : bytes)
        sum = quint8(sum + quint8(b));
    if (value.right(2).toUpper() != QByteArray::number(sum, 16).rightJustified(2, '0').toUpper())
        return std::nullopt;
    return bytes;
}

// The raw value of key in section of an INI text (first occurrence).
QByteArray rawValue(const QByteArray &ini, const QByteArray &section, const QByteArray &key)
{
    // Section and key must match to the letter; the value comes back without decoding. A missing
    // key and an empty value both give an empty array, which saveMouseWritesStoredForm() uses to
    // see that no Key block was written.
    bool inSection = false;
    for (QByteArray line : ini.split('\n')) {
        // Splitting at the line feed leaves the carriage return of each CRLF on the line; it must
        // go, or no header would equal '[' + section + ']' and values would end in it.
        line = line.trimmed();
        if (line.startsWith('[')) {
            inSection = line == '[' + section + ']';
            continue;
        }
        if (inSection && line.startsWith(QByteArray(key + '=')))
            return line.mid(key.size() + 1);
    }
    return {};
}

// Builds the data of a Command block, two bytes an entry whatever the host's byte order: 200
// entries give the 400 bytes the tests expect.
QByteArray le16Block(const QList<quint16> &values)
{
    QByteArray bytes(values.size() * 2, '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        qToLittleEndian<quint16>(values[i], bytes.data() + i * 2);
    return bytes;
}

QByteArray le32Block(const QList<quint32> &values)
{
    QByteArray bytes(values.size() * 4, '\0');
    for (qsizetype i = 0; i < values.size(); ++i)
        qToLittleEndian<quint32>(values[i], bytes.data() + i * 4);
    return bytes;
}

// Searches the slots for one with exactly this text, so that tests can name keys as Ctrl+W instead
// of by number. An unknown text gives -1, which is no slot to pass on to BindKey().
int slotOf(QStringView text)
{
    for (int slot = 0; slot < kKeySlotCount; ++slot) {
        if (CComCmd::SlotText(slot) == text.toString())
            return slot;
    }
    return -1;
}

KeyPress press(int key, Qt::KeyboardModifiers modifiers = {})
{
    return KeyPress{key, modifiers, 0};
}

// Positions in the storage order used below.
constexpr quint8 kPositionPrint = 7;    // 32784
// These numbers are places counted from 1, not offsets from the first id: place 49 holds 32830,
// though 32774 + 48 is 32822. The key and mouse blocks store such places instead of ids, and a
// Command block is indexed by place - 1.
constexpr quint8 kPositionRefresh = 49; // 32830
constexpr quint8 kPositionClose = 91;   // 32885
constexpr quint8 kPositionAddAll = 127; // 32852
// One of the four places without a command; a block that names it must have that entry ignored.
constexpr quint8 kPositionNone = 69;

// A settings file with a "Key" block, a "Command" block of count entries and
// an optional "Mouse" section.
QByteArray keySections(const QByteArray &keyBlock, const QByteArray &commandCount,
                       const QByteArray &commandBlock)
{
    return "[Key]\r\nState=" + structValue(keyBlock) + "\r\n[Command]\r\nCount=" + commandCount
        + "\r\nState=" + structValue(commandBlock) + "\r\n";
}

} // namespace

// Two tables run through these tests. The binding table has one byte for each key slot and holds a
// place number, 0 for unbound; the display key table goes the other way, from command to slot, and
// its stored entries hold slot + 1. Slots come in groups of 71 keys, one group for each
// combination of modifiers, so slot 3 is F4 and 3 + 71 is Ctrl+F4. Several slots may run one
// command, but a command has at most one display key, the one its menu text shows.
class tst_ComCmd : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void defaultBindings();
    void nothingStoredGivesDefaults();
    void loadKeyBlocks_data();
    void loadKeyBlocks();
    void loadMouseBlock_data();
    void loadMouseBlock();
    void saveWritesStoredForm();
    void saveMouseWritesStoredForm();
    void dispatchModes_data();
    void dispatchModes();
    void unboundF5DoesNothingInPage();
    void menuText_data();
    void menuText();
    void rebindingClearsDisplayKey();
    void actionCommandNames();
    void commandTexts();
    void storageOrderCoversCommands();
    void initInstanceUsesProfile();

private:
    std::unique_ptr<TestProfile> m_profile;
};

void tst_ComCmd::init()
{
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    // Comes after the new profile is in place, so that values cached from an earlier row are not
    // taken for those of the current file.
    PrivateProfile::clearCache();
}

void tst_ComCmd::defaultBindings()
{
    // One default binding. displayKey is false where the key runs the command but another key is
    // the one shown for it, as with Ctrl+W and Ctrl+F4 for 32885.
    struct Row
    {
        QStringView key;
        quint16 id;
        bool displayKey;
    };
    const Row expected[] = {
        {u"Ctrl+N", 32774, true},        {u"Ctrl+P", 32784, true},        {u"Alt+Z", 32789, true},
        {u"Alt+F4", 32790, true},        {u"Ctrl+F", 32799, true},        {u"F3", 32800, true},
        {u"Shift+F3", 32801, true},      {u"F2", 32802, true},            {u"Shift+F2", 32803, true},
        {u"Alt+F3", 32804, true},        {u"Alt+Shift+F3", 32805, true},  {u"Alt+F2", 32806, true},
        {u"Alt+B", 32818, true},         {u"Alt+D", 32819, true},         {u"Alt+S", 32820, true},
        {u"Alt+O", 32821, true},         {u"Alt+P", 32822, true},         {u"Alt+H", 32823, true},
        {u"Alt+←", 32824, true},         {u"Alt+→", 32825, true},         {u"Alt+↑", 32826, true},
        {u"Alt+Home", 32827, true},      {u"Esc", 32828, true},           {u"Shift+Esc", 32829, true},
        {u"F5", 32830, true},            {u"Shift+F5", 32831, true},      {u"Ctrl+F5", 32832, true},
        {u"Ctrl+Shift+F5", 32833, true}, {u"Ctrl+W", 32885, false},       {u"Ctrl+F4", 32885, true},
        {u"Ctrl+Shift+F4", 32886, true}, {u"Shift+F4", 32887, true},      {u"Alt+F6", 32888, true},
        {u"F6", 32889, true},            {u"Shift+F6", 32890, true},
    };

    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    // FillDefaults() must write every entry itself, zeros included. With the tables prefilled, an
    // entry it skipped would stay non-zero and be counted below.
    bindings.fill(0xFF);
    displayKeys.fill(0xFFFF);
    CComCmd::FillDefaults(bindings, displayKeys);

    int bound = 0;
    for (quint8 number : bindings)
        bound += number != 0;
    QCOMPARE(bound, int(std::size(expected)));
    int displayed = 0;
    for (quint16 key : displayKeys)
        displayed += key != 0;
    // 35 keys but 34 display keys, because Ctrl+W and Ctrl+F4 share one command.
    QCOMPARE(displayed, int(std::size(expected)) - 1);

    for (const Row &row : expected) {
        const int slot = slotOf(row.key);
        QVERIFY2(slot >= 0, qPrintable(row.key.toString()));
        QCOMPARE(CComCmd::BoundCommand(bindings, slot), row.id);
        if (row.displayKey)
            QCOMPARE(CComCmd::DisplayKeyOf(displayKeys, row.id), std::optional<int>(slot));
    }
}

void tst_ComCmd::nothingStoredGivesDefaults()
{
    // "Count" 0 counts as nothing stored, even with blocks present.
    QVERIFY(m_profile->writeProfileFile(u"Brambleway.ini"_s,
                                        keySections(QByteArray(568, '\0'), "0", QByteArray(400, '\0'))));
    // The stored blocks are all zero yet well formed. Had Load() used them, every key would be
    // unbound, so equality with FillDefaults() shows they were passed over. Mouse actions have no
    // defaults and stay 0.
    CComCmd cmd(m_profile->settingsFile());
    cmd.Load();
    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    CComCmd::FillDefaults(bindings, displayKeys);
    QVERIFY(cmd.Bindings() == bindings);
    QVERIFY(cmd.DisplayKeys() == displayKeys);
    for (int i = 0; i < kMouseActionCount; ++i)
        QCOMPARE(cmd.MouseAction(i), 0u);
}

void tst_ComCmd::loadKeyBlocks_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<int>>("boundSlots");  // slot, id pairs expected bound
    QTest::addColumn<QList<int>>("displayKeys"); // id, slot pairs expected shown
    QTest::addColumn<int>("boundCount");
    QTest::addColumn<int>("displayCount");

    // Six bytes are set. Places 49, 7 and 91 hold commands; 69 is empty, and 128 and 200 lie
    // beyond the last place, 127, so those three slots must load as unbound. That gives the bound
    // count of 3.
    QByteArray keys(568, '\0');
    keys[4] = char(kPositionRefresh);                 // F5
    keys[15 + 71 * 3] = char(kPositionPrint);         // Shift+... (a slot, however it came)
    keys[0] = char(kPositionNone);                    // position 69: no command
    keys[1] = char(128);                              // beyond the last place
    keys[2] = char(200);                              // out of range
    keys[3 + 71] = char(kPositionClose);              // Ctrl+F4
    QList<quint16> display(200, 0);
    // An entry holds slot + 1, so that 0 can mean no display key even though slot 0 exists: F5 is
    // slot 4 and stored as 5. The index is the place - 1. Of the four entries set here two belong
    // to no command and are dropped, leaving 2.
    display[kPositionRefresh - 1] = 4 + 1;
    display[kPositionClose - 1] = 3 + 71 + 1;
    display[kPositionNone - 1] = 7;                   // place without a command
    display[150] = 9;                                 // beyond place 127
    const QByteArray commands = le16Block(display);

    QTest::newRow("valid blocks, bad positions skipped")
        << keySections(keys, "200", commands) << QList<int>{4, 32830, 15 + 71 * 3, 32784, 3 + 71, 32885}
        << QList<int>{32830, 4, 32885, 3 + 71} << 3 << 2;

    {
        // 199 entries call for 398 bytes, but the block has 400. The mismatch also discards the
        // sound Key block, and the tables end up empty instead of falling back to the defaults.
        QByteArray ini = "[Key]\r\nState=" + structValue(keys) + "\r\n[Command]\r\nCount=199\r\nState="
            + structValue(commands) + "\r\n";
        QTest::newRow("block of 200 read with Count 199") << ini << QList<int>{} << QList<int>{} << 0 << 0;
    }

    {
        QByteArray ini = "[Key]\r\nState=" + structValue(keys, 1) + "\r\n[Command]\r\nCount=200\r\nState="
            + structValue(commands) + "\r\n";
        QTest::newRow("wrong checksum in Key") << ini << QList<int>{} << QList<int>{} << 0 << 0;
    }
    {
        QByteArray ini = "[Key]\r\nState=" + structValue(keys) + "\r\n[Command]\r\nCount=200\r\nState="
            + structValue(commands, -3) + "\r\n";
        QTest::newRow("wrong checksum in Command") << ini << QList<int>{} << QList<int>{} << 0 << 0;
    }
    // structValue() sums the 567 bytes it gets, so the checksum is right and the length alone
    // causes the refusal.
    QTest::newRow("Key block one byte short")
        << keySections(keys.left(567), "200", commands) << QList<int>{} << QList<int>{} << 0 << 0;
    QTest::newRow("Key block missing")
        << QByteArray("[Command]\r\nCount=200\r\nState=" + structValue(commands) + "\r\n") << QList<int>{}
        << QList<int>{} << 0 << 0;
    // A count of 0 is the case that brings the defaults, here 35 bindings and 34 display keys,
    // although both blocks are valid.
    QTest::newRow("Count not a number (reads 0): defaults")
        << keySections(keys, "x", commands) << QList<int>{4, 32830, 54 + 71, 32885, 45 + 71, 32774}
        << QList<int>{32885, 3 + 71} << 35 << 34;
    // -1 is not 0, so this counts as stored but damaged: empty tables, not the defaults.
    QTest::newRow("Count negative")
        << keySections(keys, "-1", commands) << QList<int>{} << QList<int>{} << 0 << 0;
    QTest::newRow("Count huge")
        << keySections(keys, "4000000000", commands) << QList<int>{} << QList<int>{} << 0 << 0;

    // A shorter "Command" block is read as far as it goes.
    QTest::newRow("Count 91 covers close")
        << keySections(keys, "91", le16Block(display.mid(0, 91))) << QList<int>{4, 32830}
        << QList<int>{32830, 4, 32885, 3 + 71} << 3 << 2;
    // Close has place 91 and so index 90, the first one outside a block of 90. Its binding still
    // loads from the Key block and only its display key is lost: 3 bound, 1 shown.
    QTest::newRow("Count 90 stops before close")
        << keySections(keys, "90", le16Block(display.mid(0, 90))) << QList<int>{3 + 71, 32885}
        << QList<int>{32830, 4} << 3 << 1;

    // A display key is shown as stored, even one no slot of its command holds.
    QList<quint16> foreign(200, 0);
    foreign[kPositionPrint - 1] = 32 + 71 + 1; // Ctrl+A, bound to nothing
    QTest::newRow("display key not among bindings")
        << keySections(QByteArray(568, '\0'), "200", le16Block(foreign)) << QList<int>{}
        << QList<int>{32784, 32 + 71} << 0 << 1;
}

// The listed pairs show that the right entries arrived, the totals that nothing else did.
void tst_ComCmd::loadKeyBlocks()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<int>, boundSlots);
    QFETCH(QList<int>, displayKeys);
    QFETCH(int, boundCount);
    QFETCH(int, displayCount);

    QVERIFY(m_profile->writeProfileFile(u"Brambleway.ini"_s, ini));
    CComCmd cmd(m_profile->settingsFile());
    cmd.Load();

    int bound = 0;
    for (quint8 number : cmd.Bindings())
        bound += number != 0;
    QCOMPARE(bound, boundCount);
    for (qsizetype i = 0; i + 1 < boundSlots.size(); i += 2)
        QCOMPARE(CComCmd::BoundCommand(cmd.Bindings(), boundSlots[i]), quint16(boundSlots[i + 1]));

    int displayed = 0;
    for (quint16 key : cmd.DisplayKeys())
        displayed += key != 0;
    QCOMPARE(displayed, displayCount);
    for (qsizetype i = 0; i + 1 < displayKeys.size(); i += 2)
        QCOMPARE(cmd.DisplayKeySlot(displayKeys[i]), std::optional<int>(displayKeys[i + 1]));
}

void tst_ComCmd::loadMouseBlock_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QList<uint>>("slots");

    // Entries are place numbers, as in the Key block, but 32 bits wide. count is written as given,
    // so it may disagree with entries.
    auto mouse = [](const QByteArray &count, const QList<quint32> &entries, int checksumDelta = 0) -> QByteArray {
        return "[Mouse]\r\nCount=" + count + "\r\nState=" + structValue(le32Block(entries), checksumDelta) + "\r\n";
    };
    // 69 is an empty place, 200 is past the last and 0 means none, so the three in the middle load
    // as 0 while their neighbours are kept.
    QTest::newRow("five positions")
        << mouse("5", {kPositionClose, kPositionNone, 200, 0, kPositionAddAll})
        << QList<uint>{32885, 0, 0, 0, 32852};
    QTest::newRow("Count 3 fills three slots")
        << mouse("3", {kPositionRefresh, kPositionPrint, kPositionClose}) << QList<uint>{32830, 32784, 32885, 0, 0};
    QTest::newRow("Count 7 uses the first five")
        << mouse("7", {1, 2, 3, 4, 5, 6, 7}) << QList<uint>{32774, 32775, 32776, 32777, 32778};
    QTest::newRow("wrong checksum") << mouse("5", {1, 2, 3, 4, 5}, 1) << QList<uint>{0, 0, 0, 0, 0};
    // Four entries would be 16 bytes against the 20 stored; nothing is taken from the block, not
    // even the first four.
    QTest::newRow("Count does not match the block") << mouse("4", {1, 2, 3, 4, 5}) << QList<uint>{0, 0, 0, 0, 0};
    QTest::newRow("Count 0") << mouse("0", {1, 2, 3, 4, 5}) << QList<uint>{0, 0, 0, 0, 0};
    QTest::newRow("nothing stored") << QByteArray() << QList<uint>{0, 0, 0, 0, 0};
}

void tst_ComCmd::loadMouseBlock()
{
    QFETCH(QByteArray, ini);
    QFETCH(QList<uint>, slots);

    QVERIFY(m_profile->writeProfileFile(u"Brambleway.ini"_s, ini));
    CComCmd cmd(m_profile->settingsFile());
    cmd.Load();
    for (int i = 0; i < kMouseActionCount; ++i)
        QCOMPARE(cmd.MouseAction(i), slots[i]);
}

void tst_ComCmd::saveWritesStoredForm()
{
    CComCmd cmd(m_profile->settingsFile());
    cmd.Load(); // defaults
    KeyBindingTable bindings = cmd.Bindings();
    DisplayKeyTable displayKeys = cmd.DisplayKeys();
    // A command bound through a slot that Windows would never produce still
    // saves and loads: the table is just bytes.
    CComCmd::BindKey(bindings, displayKeys, 70, Cmd::About);
    // BindKey() works on the caller's copies, so both tables have to be handed back before Save()
    // can write them.
    cmd.SetBindings(bindings);
    cmd.SetDisplayKeys(displayKeys);
    QVERIFY(cmd.Save(SaveKeys));

    PrivateProfile::clearCache();
    const QByteArray ini = m_profile->readProfileFile(u"Brambleway.ini"_s);
    QCOMPARE(rawValue(ini, "Command", "Count"), QByteArray("200"));
    const std::optional<QByteArray> keyBlock = parseStructValue(rawValue(ini, "Key", "State"), 568);
    QVERIFY(keyBlock);
    QCOMPARE(quint8(keyBlock->at(4)), kPositionRefresh);   // F5
    QCOMPARE(quint8(keyBlock->at(54 + 71)), kPositionClose); // Ctrl+W
    QCOMPARE(quint8(keyBlock->at(70)), quint8(101));       // 32896 About
    QCOMPARE(quint8(keyBlock->at(5)), quint8(95));         // F6: next window
    QCOMPARE(quint8(keyBlock->at(6)), quint8(0));          // F7: unbound
    const std::optional<QByteArray> commandBlock = parseStructValue(rawValue(ini, "Command", "State"), 400);
    QVERIFY(commandBlock);
    // Two bytes an entry: place 49 starts at byte 96 and holds 5, which is slot 4 + 1. Close, at
    // byte 180, holds 75 for Ctrl+F4, not the Ctrl+W it is also bound to.
    QCOMPARE(qFromLittleEndian<quint16>(commandBlock->constData() + (kPositionRefresh - 1) * 2), quint16(5));
    QCOMPARE(qFromLittleEndian<quint16>(commandBlock->constData() + (kPositionClose - 1) * 2), quint16(3 + 71 + 1));
    QCOMPARE(qFromLittleEndian<quint16>(commandBlock->constData() + (kPositionNone - 1) * 2), quint16(0));

    // A fresh object has only the file to go by, so equal tables mean that nothing was lost in the
    // stored form, the unusual slot 70 included.
    CComCmd reloaded(m_profile->settingsFile());
    reloaded.Load();
    QVERIFY(reloaded.Bindings() == bindings);
    QVERIFY(reloaded.DisplayKeys() == displayKeys);
}

void tst_ComCmd::saveMouseWritesStoredForm()
{
    CComCmd cmd(m_profile->settingsFile());
    cmd.SetMouseAction(MouseActionPageDoubleClick, Cmd::Close);
    cmd.SetMouseAction(MouseActionTabDoubleClick, Cmd::MaxCommand); // no place: saved as none
    cmd.SetMouseAction(MouseActionTabIconClick, Cmd::AddAllFavorites);
    // Slots run from 0 to 4. This call must change nothing; the block below still has five entries
    // and slot 0 alone holds close.
    cmd.SetMouseAction(5, Cmd::Close); // no such slot
    QVERIFY(cmd.Save(SaveMouse));

    PrivateProfile::clearCache();
    const QByteArray ini = m_profile->readProfileFile(u"Brambleway.ini"_s);
    QCOMPARE(rawValue(ini, "Mouse", "Count"), QByteArray("5"));
    const std::optional<QByteArray> block = parseStructValue(rawValue(ini, "Mouse", "State"), 20);
    QVERIFY(block);
    QCOMPARE(*block, le32Block({kPositionClose, 0, 0, 0, kPositionAddAll}));
    QVERIFY(rawValue(ini, "Key", "State").isEmpty()); // kind 1 writes only "Mouse"

    CComCmd reloaded(m_profile->settingsFile());
    reloaded.Load();
    QCOMPARE(reloaded.MouseAction(0), 32885u);
    QCOMPARE(reloaded.MouseAction(3), 0u);
    QCOMPARE(reloaded.MouseAction(4), 32852u);
}

// An expected 0 means no command for the key in that mode, even where a binding exists. In these
// rows a text field lets through the editing commands copy, undo and select all but nothing else,
// and a tool window takes bound keys except Esc.
void tst_ComCmd::dispatchModes_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<KeyDispatchMode>("mode");
    QTest::addColumn<int>("command");

    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    QTest::newRow("Esc in the main window") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << KeyDispatchMode::MainWindow << 32828;
    QTest::newRow("Shift+Esc in the main window") << int(Qt::Key_Escape) << Qt::KeyboardModifiers(Qt::ShiftModifier) << KeyDispatchMode::MainWindow << 32829;
    QTest::newRow("Esc in a text field") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << KeyDispatchMode::TextField << 0;
    QTest::newRow("Esc in a tool window") << int(Qt::Key_Escape) << Qt::KeyboardModifiers() << KeyDispatchMode::ToolWindow << 0;
    QTest::newRow("Ctrl+C in a text field") << int(Qt::Key_C) << ctrl << KeyDispatchMode::TextField << 32793;
    QTest::newRow("Ctrl+C in the main window") << int(Qt::Key_C) << ctrl << KeyDispatchMode::MainWindow << 32793;
    QTest::newRow("Ctrl+Z undo in a text field") << int(Qt::Key_Z) << ctrl << KeyDispatchMode::TextField << 32791;
    QTest::newRow("Ctrl+A select all in a text field") << int(Qt::Key_A) << ctrl << KeyDispatchMode::TextField << 32798;
    // Ctrl+Y is bound to Cmd::CopyTitle by the test, so the 0 comes from the mode and not from a
    // missing binding.
    QTest::newRow("Ctrl+Y copy title: not editing") << int(Qt::Key_Y) << ctrl << KeyDispatchMode::TextField << 0;
    QTest::newRow("Ctrl+W in a text field") << int(Qt::Key_W) << ctrl << KeyDispatchMode::TextField << 0;
    QTest::newRow("Ctrl+W in the main window") << int(Qt::Key_W) << ctrl << KeyDispatchMode::MainWindow << 32885;
    QTest::newRow("Ctrl+W in a tool window") << int(Qt::Key_W) << ctrl << KeyDispatchMode::ToolWindow << 32885;
    QTest::newRow("F3 in a tool window") << int(Qt::Key_F3) << Qt::KeyboardModifiers() << KeyDispatchMode::ToolWindow << 32800;
    QTest::newRow("plain letter") << int(Qt::Key_W) << Qt::KeyboardModifiers() << KeyDispatchMode::MainWindow << 0;
    QTest::newRow("unbound Ctrl+Q") << int(Qt::Key_Q) << ctrl << KeyDispatchMode::MainWindow << 0;
}

void tst_ComCmd::dispatchModes()
{
    QFETCH(int, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(KeyDispatchMode, mode);
    QFETCH(int, command);

    CComCmd cmd(m_profile->settingsFile());
    cmd.Load();
    KeyBindingTable bindings = cmd.Bindings();
    DisplayKeyTable displayKeys = cmd.DisplayKeys();
    // The defaults bind none of these four keys, so the text field rows would otherwise give 0 for
    // want of a binding.
    CComCmd::BindKey(bindings, displayKeys, slotOf(u"Ctrl+C"), Cmd::Copy);
    CComCmd::BindKey(bindings, displayKeys, slotOf(u"Ctrl+Z"), Cmd::Undo);
    CComCmd::BindKey(bindings, displayKeys, slotOf(u"Ctrl+A"), Cmd::SelectAll);
    CComCmd::BindKey(bindings, displayKeys, slotOf(u"Ctrl+Y"), Cmd::CopyTitle);
    cmd.SetBindings(bindings);

    QCOMPARE(int(cmd.CommandForKey(press(key, modifiers), mode)), command);
}

void tst_ComCmd::unboundF5DoesNothingInPage()
{
    CComCmd cmd(m_profile->settingsFile());
    cmd.Load();
    const KeyPress f5 = press(Qt::Key_F5);
    QCOMPARE(CComCmd::PageKeyRouting(f5), PageKeyRoute::BindingsOnly);
    QCOMPARE(cmd.CommandForKey(f5, KeyDispatchMode::MainWindow), quint16(Cmd::Refresh));

    KeyBindingTable bindings = cmd.Bindings();
    DisplayKeyTable displayKeys = cmd.DisplayKeys();
    // Slot 4 is F5, and id 0 unbinds it. As F5 was also the display key of refresh, BindKey()
    // clears that in the other table, which is why both are set.
    CComCmd::BindKey(bindings, displayKeys, 4, 0);
    cmd.SetBindings(bindings);
    cmd.SetDisplayKeys(displayKeys);
    // Still bindings-only, and no binding: the page never sees F5.
    QCOMPARE(CComCmd::PageKeyRouting(f5), PageKeyRoute::BindingsOnly);
    QCOMPARE(cmd.CommandForKey(f5, KeyDispatchMode::MainWindow), quint16(0));
    QVERIFY(!cmd.DisplayKeySlot(Cmd::Refresh));
}

void tst_ComCmd::menuText_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("itemText");
    QTest::addColumn<QString>("menuText");

    QTest::newRow("print") << 32784 << u"印刷(&P)..."_s << u"印刷(&P)...\tCtrl+P"_s;
    // The first tab ends the item text. Everything after it is replaced, here including a second
    // tab and what follows.
    QTest::newRow("old key text replaced") << 32784 << u"印刷(&P)...\tCtrl+X\tmore"_s << u"印刷(&P)...\tCtrl+P"_s;
    QTest::newRow("close shows Ctrl+F4, not Ctrl+W") << 32885 << u"閉じる(&C)"_s << u"閉じる(&C)\tCtrl+F4"_s;
    QTest::newRow("back") << 32824 << u"戻る(&B)"_s << u"戻る(&B)\tAlt+←"_s;
    QTest::newRow("no display key") << 32778 << u"名前を付けて保存(&A)...\tCtrl+S"_s << u"名前を付けて保存(&A)..."_s;
    QTest::newRow("command without a place") << 32898 << u"これより前をすべて閉じる"_s << u"これより前をすべて閉じる"_s;
}

void tst_ComCmd::menuText()
{
    QFETCH(int, id);
    QFETCH(QString, itemText);
    QFETCH(QString, menuText);
    CComCmd cmd(m_profile->settingsFile());
    cmd.Load();
    QCOMPARE(cmd.MenuTextWithKey(id, itemText), menuText);
}

void tst_ComCmd::rebindingClearsDisplayKey()
{
    KeyBindingTable bindings;
    DisplayKeyTable displayKeys;
    CComCmd::FillDefaults(bindings, displayKeys);
    const int ctrlW = slotOf(u"Ctrl+W");
    const int ctrlF4 = slotOf(u"Ctrl+F4");
    const int ctrlShiftF4 = slotOf(u"Ctrl+Shift+F4");
    // The list comes in slot order: Ctrl+F4 is slot 74 and Ctrl+W slot 125.
    QCOMPARE(CComCmd::SlotsBoundTo(bindings, Cmd::Close), (QList<int>{ctrlF4, ctrlW}));

    // Close's display key goes to close all: close loses it, keeps Ctrl+W,
    // and close all keeps its own display key.
    CComCmd::BindKey(bindings, displayKeys, ctrlF4, Cmd::CloseAll);
    QVERIFY(!CComCmd::DisplayKeyOf(displayKeys, Cmd::Close));
    QCOMPARE(CComCmd::SlotsBoundTo(bindings, Cmd::Close), QList<int>{ctrlW});
    QCOMPARE(CComCmd::DisplayKeyOf(displayKeys, Cmd::CloseAll), std::optional<int>(ctrlShiftF4));
    QCOMPARE(CComCmd::SlotsBoundTo(bindings, Cmd::CloseAll), (QList<int>{ctrlF4, ctrlShiftF4}));

    // Binding a slot that is nobody's display key touches no display key.
    const DisplayKeyTable before = displayKeys;
    CComCmd::BindKey(bindings, displayKeys, ctrlW, Cmd::Print);
    QVERIFY(displayKeys == before);
    QVERIFY(CComCmd::SlotsBoundTo(bindings, Cmd::Close).isEmpty());

    // Unbinding a display key clears it; the page may then pick another.
    const int ctrlP = slotOf(u"Ctrl+P");
    CComCmd::BindKey(bindings, displayKeys, ctrlP, 0);
    QVERIFY(!CComCmd::DisplayKeyOf(displayKeys, Cmd::Print));
    // Ctrl+W was bound to print above. Binding it did not make it the display key; that takes this
    // separate call, and nullopt in the same call clears the entry again.
    CComCmd::SetDisplayKey(displayKeys, Cmd::Print, ctrlW);
    QCOMPARE(CComCmd::DisplayKeyOf(displayKeys, Cmd::Print), std::optional<int>(ctrlW));
    CComCmd::SetDisplayKey(displayKeys, Cmd::Print, std::nullopt);
    QVERIFY(!CComCmd::DisplayKeyOf(displayKeys, Cmd::Print));

    // Ids without a number can be neither bound nor shown.
    CComCmd::BindKey(bindings, displayKeys, ctrlP, Cmd::CloseBefore);
    QCOMPARE(CComCmd::BoundCommand(bindings, ctrlP), quint16(0));
}

void tst_ComCmd::actionCommandNames()
{
    const QStringList names = {
        u"閉じる"_s,   u"すべて閉じる"_s, u"アクティブ以外をすべて閉じる"_s, u"アクティブを最背面に配置"_s,
        u"前に戻る"_s, u"次に進む"_s,     u"上のフォルダーに移動"_s,         u"ホームページ"_s,
        u"中止"_s,     u"すべて中止"_s,   u"更新"_s,                         u"すべて更新"_s,
        u"ページロック"_s, u"自動更新を有効にする"_s, u"お気に入りに追加"_s, u"次のウィンドウ"_s,
        u"前のウィンドウ"_s,
    };
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(CComCmd::ActionCommandName(i), std::optional<QString>(names[i]));
    // There are 17 names in the list, at 0 to 16. Index 17 is a valid entry that has a name but
    // runs nothing; 18 and -1 lie outside and have no name at all.
    QCOMPARE(CComCmd::ActionCommand(17), quint16(0));
    QVERIFY(CComCmd::ActionCommandName(17));
    QVERIFY(!CComCmd::ActionCommandName(18));
    QVERIFY(!CComCmd::ActionCommandName(-1));
}

void tst_ComCmd::commandTexts()
{
    QCOMPARE(CComCmd::CommandPrompt(32784), u"このページを印刷する"_s);
    QCOMPARE(CComCmd::CommandTooltip(32784), u"印刷"_s);
    // Three-line texts: the tooltip is the second line, the name the last.
    QCOMPARE(CComCmd::CommandTooltip(32807), u"標準のツールバーの表示/非表示"_s);
    QCOMPARE(CComCmd::CommandName(32807), u"標準のツールバー"_s);
    QCOMPARE(CComCmd::CommandName(32898), u"これより前をすべて閉じる"_s);
    // Every command has its text.
    for (int id = 32774; id <= 32899; ++id)
        QVERIFY2(!CComCmd::CommandText(id).isEmpty(), qPrintable(QString::number(id)));
    QCOMPARE(CComCmd::CategoryOf(32774), 0);
    QCOMPARE(CComCmd::CategoryOf(32850), 2);
    QCOMPARE(CComCmd::CategoryOf(32896), 7);
    QCOMPARE(CComCmd::CategoryOf(32897), -1);
    QCOMPARE(CComCmd::Categories()[4].name, QStringView(u"セキュリティ"));
}

void tst_ComCmd::storageOrderCoversCommands()
{
    // Every bindable command has exactly one place, and the four empty places hold none.
    QSet<int> positions;
    // Going from id to place and back must return the same id, and the set drops repeated places,
    // so 123 members mean no two commands share one: 127 places less the 4 empty ones.
    for (int id = Cmd::First; id <= Cmd::LastBindable; ++id) {
        const int position = CComCmd::StoragePosition(id);
        QVERIFY(position >= 1 && position <= kStoragePlaces);
        QCOMPARE(int(CComCmd::CommandAtStoragePosition(position)), id);
        positions.insert(position);
    }
    QCOMPARE(positions.size(), 123);
    for (int empty : {69, 88, 103, 107})
        QCOMPARE(CComCmd::CommandAtStoragePosition(empty), quint16(0));
    QCOMPARE(CComCmd::StoragePosition(Cmd::MaxCommand), 0);
    // The order is not that of the ids: place 6 holds 32783, where counting on from 32774 would
    // give 32779, which sits at place 116. Stored blocks depend on it, so changing the order would
    // give saved keys other commands.
    QCOMPARE(CComCmd::CommandAtStoragePosition(6), quint16(32783));
    QCOMPARE(CComCmd::CommandAtStoragePosition(116), quint16(32779));
}

void tst_ComCmd::initInstanceUsesProfile()
{
    // The file has to exist before InitInstance(), which creates the shared object and loads it at
    // once; the path is not passed in but must turn out to be that of the current profile.
    QVERIFY(m_profile->writeProfileFile(u"Brambleway.ini"_s,
                                        "[Mouse]\r\nCount=5\r\nState=" + structValue(le32Block({kPositionClose, 0, 0, 0, 0})) + "\r\n"));
    QVERIFY(CComCmd::InitInstance());
    QVERIFY(g_pComCmd);
    QCOMPARE(g_pComCmd->settingsFile(), m_profile->settingsFile());
    QCOMPARE(g_pComCmd->MouseAction(0), 32885u);
    CComCmd::ExitInstance();
    QVERIFY(!g_pComCmd);
    CComCmd::ExitInstance(); // tolerated when absent
}

QTEST_GUILESS_MAIN(tst_ComCmd)
#include "tst_comcmd.moc"
