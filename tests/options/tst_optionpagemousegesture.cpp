// The mouse gesture page over its own CComSystem and CComGesture: the
// direction pad's rules, registering a new gesture and replacing one,
// deleting, reset, and apply writing the "MouseGesture" section and the
// switch bit, after which a drawn gesture runs its new command; Cancel and
// an unchanged page write nothing.

#include "comcmd.h"
#include "commandids.h"
#include "comgesture.h"
#include "comsystem.h"
#include "failonwarnings.h"
#include "gesturelistmodel.h"
#include "gesturetracker.h"
#include "optionbits.h"
#include "optioncontext.h"
#include "optionmessagetest.h"
#include "optionpagemousegesture.h"
#include "privateprofile.h"
#include "testprofile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTreeView>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

const QString Section = u"MouseGesture"_s;

// Draws letters as straight 200-pixel strokes from (500, 500) through a
// tracker, the way the page view feeds it; the command the release asks for.
quint16 draw(CComGesture &gesture, const QString &letters, bool enabled)
{
    CGestureTracker tracker(gesture);
    QPoint point(500, 500);
    tracker.RightPress(point, enabled);
    for (QChar letter : letters) {
        const QPoint step = letter == u'U' ? QPoint(0, -10)
                          : letter == u'D' ? QPoint(0, 10)
                          : letter == u'L' ? QPoint(-10, 0)
                                           : QPoint(10, 0);
        for (int i = 0; i < 20; ++i) {
            point += step;
            tracker.Move(point, enabled);
        }
    }
    return tracker.RightRelease(enabled, true).command;
}

} // namespace

class tst_OptionPageMouseGesture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void pad_data();
    void pad();
    void sameDirectionWarns();
    void actionEnablesRegister_data();
    void actionEnablesRegister();
    void registerNew();
    void replace_data();
    void replace();
    void selectRowShowsIt();
    void remove_data();
    void remove();
    void reset();
    void apply_data();
    void apply();
    void smallLettersDroppedOnApply();
    void storedValuesOutOfRange();
    void switchShowsTheBit_data();
    void switchShowsTheBit();
    void sliderKeysMarkChanged_data();
    void sliderKeysMarkChanged();
    void prepareWithoutComponent();

private:
    void makePage();
    QPushButton *button(const QString &name) const { return m_page->findChild<QPushButton *>(name); }
    QLineEdit *field() const { return m_page->findChild<QLineEdit *>(u"gestureField"_s); }
    QComboBox *actions() const { return m_page->findChild<QComboBox *>(u"actionList"_s); }
    QSlider *slider() const { return m_page->findChild<QSlider *>(u"sensitivitySlider"_s); }
    QCheckBox *enabled() const { return m_page->findChild<QCheckBox *>(u"gestureEnabled"_s); }
    QTreeView *list() const { return m_page->findChild<QTreeView *>(u"gestureList"_s); }
    const CGestureListModel &model() const { return *m_page->gestureModel(); }
    // Clicks the direction buttons ("U", "L", "R", "D") and "B" for BS.
    void enter(const QString &keys);
    void chooseAction(int actionIndex); // -1: "（なし）"
    void selectRow(int row);
    bool answerBox(const QString &name, int result, QString *text = nullptr, QString *caption = nullptr);

    std::unique_ptr<TestProfile> m_profile;
    std::unique_ptr<CComSystem> m_system;
    std::unique_ptr<CComGesture> m_gestures;
    std::unique_ptr<COptionPageMouseGesture> m_page;
};

void tst_OptionPageMouseGesture::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    m_system = std::make_unique<CComSystem>(m_profile->settingsFile());
    m_system->Load();
    m_gestures = std::make_unique<CComGesture>(m_profile->settingsFile());
    m_gestures->Load(); // nothing stored: the six default gestures
    makePage();
}

void tst_OptionPageMouseGesture::makePage()
{
    COptionContext context;
    context.system = m_system.get();
    context.gestures = m_gestures.get();
    m_page = std::make_unique<COptionPageMouseGesture>(u"マウスジェスチャー"_s, context);
    QVERIFY(m_page->prepare());
    m_page->resize(500, 500);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

void tst_OptionPageMouseGesture::cleanup()
{
    m_page.reset();
    m_gestures.reset();
    m_system.reset();
    m_profile.reset();
}

void tst_OptionPageMouseGesture::enter(const QString &keys)
{
    for (QChar key : keys) {
        const QString name = key == u'U' ? u"upButton"_s
                           : key == u'L' ? u"leftButton"_s
                           : key == u'R' ? u"rightButton"_s
                           : key == u'D' ? u"downButton"_s
                                         : u"backspaceButton"_s;
        button(name)->click();
    }
}

void tst_OptionPageMouseGesture::chooseAction(int actionIndex)
{
    actions()->setCurrentIndex(actionIndex + 1);
    Q_EMIT actions()->activated(actionIndex + 1);
}

void tst_OptionPageMouseGesture::selectRow(int row)
{
    list()->setCurrentIndex(model().index(row, 0));
}

bool tst_OptionPageMouseGesture::answerBox(const QString &name, int result, QString *text, QString *caption)
{
    QMessageBox *box = nullptr;
    if (!QTest::qWaitFor([&] { return (box = OptionMessageTest::find(m_page.get(), name)) != nullptr; }))
        return false;
    if (text)
        *text = box->text();
    if (caption)
        *caption = box->windowTitle();
    if (!OptionMessageTest::answer(box, result))
        return false;
    return QTest::qWaitFor([&] { return OptionMessageTest::find(m_page.get(), name) == nullptr; });
}

void tst_OptionPageMouseGesture::pad_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<bool>("registerEnabled");

    QTest::newRow("one arrow") << u"U"_s << u"↑"_s << true;
    QTest::newRow("four directions") << u"ULDR"_s << u"↑←↓→"_s << true;
    QTest::newRow("an eleventh arrow is ignored") << u"UDUDUDUDUDL"_s << u"↑↓↑↓↑↓↑↓↑↓"_s << true;
    QTest::newRow("BS removes the last arrow") << u"LRB"_s << u"←"_s << true;
    QTest::newRow("BS to empty disables 登録") << u"LRBB"_s << QString() << false;
    QTest::newRow("BS on an empty field") << u"B"_s << QString() << false;
    QTest::newRow("the same direction after BS") << u"LRBR"_s << u"←→"_s << true;
}

void tst_OptionPageMouseGesture::pad()
{
    QFETCH(QString, keys);
    QFETCH(QString, arrows);
    QFETCH(bool, registerEnabled);

    QVERIFY(!button(u"registerButton"_s)->isEnabled());
    enter(keys);
    QCOMPARE(field()->text(), arrows);
    QCOMPARE(button(u"registerButton"_s)->isEnabled(), registerEnabled);
    QVERIFY(!OptionMessageTest::find(m_page.get(), u"GestureDirectionMessage"_s));
    QVERIFY(!m_page->isChanged());
}

void tst_OptionPageMouseGesture::sameDirectionWarns()
{
    enter(u"UU"_s);
    QMessageBox *box = nullptr;
    QTRY_VERIFY((box = OptionMessageTest::find(m_page.get(), u"GestureDirectionMessage"_s)));
    QCOMPARE(box->text(), u"同一方向は入力できません"_s);
    QCOMPARE(box->windowTitle(), u"ジェスチャー入力エラー"_s);
    QCOMPARE(box->icon(), QMessageBox::Warning);
    QCOMPARE(field()->text(), u"↑"_s);
    QVERIFY(answerBox(u"GestureDirectionMessage"_s, IDOK));
    QCOMPARE(field()->text(), u"↑"_s);
}

void tst_OptionPageMouseGesture::actionEnablesRegister_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("registerEnabled");

    QTest::newRow("gesture and command") << u"UL"_s << 2 << true;
    QTest::newRow("gesture, （なし）") << u"UL"_s << -1 << false;
    QTest::newRow("no gesture, a command") << QString() << 2 << false;
}

void tst_OptionPageMouseGesture::actionEnablesRegister()
{
    QFETCH(QString, keys);
    QFETCH(int, action);
    QFETCH(bool, registerEnabled);

    enter(keys);
    chooseAction(action);
    QCOMPARE(button(u"registerButton"_s)->isEnabled(), registerEnabled);
    // A new gesture is added; without gesture or command 登録 does nothing.
    button(u"registerButton"_s)->click();
    QCOMPARE(model().rowCount(), registerEnabled ? 7 : 6);
}

void tst_OptionPageMouseGesture::registerNew()
{
    enter(u"LRL"_s);
    chooseAction(7); // "ホームページ"
    button(u"registerButton"_s)->click();
    QCOMPARE(model().rowCount(), 7);
    QCOMPARE(model().index(6, 0).data().toString(), u"←→←"_s);
    QCOMPARE(model().index(6, 1).data().toString(), u"ホームページ"_s);
    QVERIFY(m_page->isChanged());
    QVERIFY(!OptionMessageTest::find(m_page.get(), u"GestureReplaceQuestion"_s));
}

void tst_OptionPageMouseGesture::replace_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changed");

    QTest::newRow("yes") << int(IDYES) << u"閉じる"_s << true;
    QTest::newRow("no") << int(IDNO) << u"更新"_s << false;
}

void tst_OptionPageMouseGesture::replace()
{
    QFETCH(int, answer);
    QFETCH(QString, command);
    QFETCH(bool, changed);

    enter(u"LR"_s);
    chooseAction(0); // "閉じる"
    button(u"registerButton"_s)->click();
    QString text;
    QString caption;
    QVERIFY(answerBox(u"GestureReplaceQuestion"_s, answer, &text, &caption));
    QCOMPARE(text, u"ジェスチャー [←→] は既に登録されています\n置き換えますか？"_s);
    QCOMPARE(caption, u"ジェスチャー登録"_s);
    QCOMPARE(model().rowCount(), 6);
    QCOMPARE(model().index(4, 0).data().toString(), u"←→"_s);
    QCOMPARE(model().index(4, 1).data().toString(), command);
    QCOMPARE(m_page->isChanged(), changed);
}

void tst_OptionPageMouseGesture::selectRowShowsIt()
{
    selectRow(5); // RD: "アクティブを最背面に配置"
    QCOMPARE(field()->text(), u"→↓"_s);
    QCOMPARE(actions()->currentText(), u"アクティブを最背面に配置"_s);
    QVERIFY(button(u"registerButton"_s)->isEnabled());
    // The pad goes on from the row's gesture.
    enter(u"L"_s);
    QCOMPARE(field()->text(), u"→↓←"_s);
    QVERIFY(!m_page->isChanged());
}

void tst_OptionPageMouseGesture::remove_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("yes") << int(IDYES)
                         << QStringList{u"L\t4"_s, u"R\t5"_s, u"D\t0"_s, u"LR\t10"_s, u"RD\t3"_s};
    QTest::newRow("no") << int(IDNO) << CComGesture::DefaultEntries();
}

void tst_OptionPageMouseGesture::remove()
{
    QFETCH(int, answer);
    QFETCH(QStringList, entries);

    // Without a selected row nothing is asked.
    button(u"deleteButton"_s)->click();
    QTest::qWait(0);
    QVERIFY(!OptionMessageTest::find(m_page.get(), u"GestureDeleteQuestion"_s));

    selectRow(2); // U
    button(u"deleteButton"_s)->click();
    QString text;
    QString caption;
    QVERIFY(answerBox(u"GestureDeleteQuestion"_s, answer, &text, &caption));
    QCOMPARE(text, u"ジェスチャー [↑] を削除しますか？"_s);
    QCOMPARE(caption, u"ジェスチャー削除"_s);
    QCOMPARE(model().Entries(), entries);
    QCOMPARE(m_page->isChanged(), answer == IDYES);
}

void tst_OptionPageMouseGesture::reset()
{
    m_gestures->SetEntries({u"UDU\t1"_s});
    m_gestures->SetSensitivity(120);
    makePage();
    QCOMPARE(model().rowCount(), 1);
    QCOMPARE(slider()->value(), 120);
    enter(u"LR"_s);
    chooseAction(3);

    button(u"resetButton"_s)->click();
    QString text;
    QString caption;
    QVERIFY(answerBox(u"OptionResetQuestion"_s, IDNO));
    QCOMPARE(model().rowCount(), 1);
    QVERIFY(!m_page->isChanged());

    button(u"resetButton"_s)->click();
    QVERIFY(answerBox(u"OptionResetQuestion"_s, IDYES, &text, &caption));
    QCOMPARE(text, u"マウスジェスチャーの設定を初期状態に戻しますか？"_s);
    QCOMPARE(caption, u"マウスジェスチャー"_s);
    QCOMPARE(model().Entries(), CComGesture::DefaultEntries());
    QCOMPARE(slider()->value(), 50);
    QCOMPARE(field()->text(), QString());
    QCOMPARE(actions()->currentText(), u"（なし）"_s);
    QVERIFY(!button(u"registerButton"_s)->isEnabled());
    QVERIFY(m_page->isChanged());
    // The component keeps its own until the page is applied.
    QCOMPARE(m_gestures->Entries(), QStringList{u"UDU\t1"_s});
}

void tst_OptionPageMouseGesture::apply_data()
{
    QTest::addColumn<bool>("applied");
    QTest::newRow("applied") << true;
    QTest::newRow("cancelled") << false;
}

void tst_OptionPageMouseGesture::apply()
{
    QFETCH(bool, applied);

    const QString file = m_profile->settingsFile();
    QVERIFY(enabled()->isChecked());
    QCOMPARE(draw(*m_gestures, u"LR"_s, true), quint16(Cmd::Refresh));

    slider()->setValue(120);
    enter(u"LRL"_s);
    chooseAction(7); // "ホームページ"
    button(u"registerButton"_s)->click();
    enter(u"BB"_s + u"R"_s);
    chooseAction(0); // "閉じる"
    button(u"registerButton"_s)->click();
    QVERIFY(answerBox(u"GestureReplaceQuestion"_s, IDYES)); // LR: close instead of refresh
    enabled()->setChecked(false);
    QVERIFY(m_page->isChanged());

    if (applied)
        QVERIFY(m_page->apply());
    else
        m_page.reset();

    if (!applied) {
        QVERIFY(!PrivateProfile::contains(file, Section));
        QCOMPARE(m_gestures->Entries(), CComGesture::DefaultEntries());
        QCOMPARE(m_gestures->Sensitivity(), 50);
        QVERIFY(!m_system->IsState(MainState::GesturesOff));
        QCOMPARE(draw(*m_gestures, u"LR"_s, true), quint16(Cmd::Refresh));
        return;
    }
    QCOMPARE(PrivateProfile::readString(file, Section, u"Count"_s), u"120"_s);
    QCOMPARE(PrivateProfile::readString(file, Section, u"Index"_s), u"7"_s);
    QCOMPARE(PrivateProfile::readString(file, Section, u"Index0004"_s), u"LR\t0"_s);
    QCOMPARE(PrivateProfile::readString(file, Section, u"Index0006"_s), u"LRL\t7"_s);
    QVERIFY(m_system->IsState(MainState::GesturesOff));
    QVERIFY((PrivateProfile::readUInt(file, u"MainFrame"_s, u"State"_s, 0) & MainState::GesturesOff) != 0);
    QVERIFY(!m_page->isChanged());

    // The recogniser uses the new gestures at once.
    QCOMPARE(draw(*m_gestures, u"LR"_s, true), quint16(Cmd::Close));
    QCOMPARE(draw(*m_gestures, u"LRL"_s, true), quint16(Cmd::Home));
    QCOMPARE(draw(*m_gestures, u"LR"_s, false), quint16(0));

    CComGesture reloaded(file);
    reloaded.Load();
    QCOMPARE(reloaded.Sensitivity(), 120);
    QCOMPARE(reloaded.Entries(), m_gestures->Entries());
}

void tst_OptionPageMouseGesture::smallLettersDroppedOnApply()
{
    m_gestures->SetEntries({u"lr\t10"_s, u"U\t6"_s, u"D\t17"_s, u"R\t99"_s});
    makePage();
    QCOMPARE(model().rowCount(), 3);
    QCOMPARE(model().index(0, 0).data().toString(), QString());
    QCOMPARE(model().index(0, 1).data().toString(), u"更新"_s);
    // A row at the end of the list shows "（なし）" as its action.
    selectRow(2);
    QCOMPARE(actions()->currentText(), u"（なし）"_s);

    slider()->setValue(60);
    QVERIFY(m_page->apply());
    QCOMPARE(m_gestures->Entries(), (QStringList{u"U\t6"_s, u"D\t17"_s}));
    QCOMPARE(PrivateProfile::readString(m_profile->settingsFile(), Section, u"Index"_s), u"2"_s);
}

void tst_OptionPageMouseGesture::storedValuesOutOfRange()
{
    const QString file = m_profile->settingsFile();
    QVERIFY(PrivateProfile::writeString(file, Section, u"Count"_s, u"500"_s));
    QVERIFY(PrivateProfile::writeString(file, Section, u"Index"_s, u"0"_s));
    m_gestures->Load();
    makePage();
    QCOMPARE(slider()->value(), 180);
    QCOMPARE(model().rowCount(), 0);
    QVERIFY(!m_page->isChanged());
    QVERIFY(m_page->apply()); // unchanged: nothing written
    QCOMPARE(PrivateProfile::readString(file, Section, u"Count"_s), u"500"_s);
    QCOMPARE(m_gestures->Sensitivity(), 500);
}

void tst_OptionPageMouseGesture::switchShowsTheBit_data()
{
    QTest::addColumn<bool>("off");
    QTest::newRow("bit clear: on") << false;
    QTest::newRow("bit set: off") << true;
}

void tst_OptionPageMouseGesture::switchShowsTheBit()
{
    QFETCH(bool, off);

    m_system->SetState(MainState::GesturesOff, off, true);
    const quint32 others = m_system->GetState() & ~MainState::GesturesOff;
    makePage();
    QCOMPARE(enabled()->isChecked(), !off);
    QVERIFY(!m_page->isChanged());

    enabled()->click();
    QVERIFY(m_page->isChanged());
    QVERIFY(m_page->apply());
    QCOMPARE(m_system->IsState(MainState::GesturesOff), !off);
    const quint32 stored = PrivateProfile::readUInt(m_profile->settingsFile(), u"MainFrame"_s, u"State"_s, 0);
    QCOMPARE((stored & MainState::GesturesOff) != 0, !off);
    QCOMPARE(m_system->GetState() & ~MainState::GesturesOff, others);
}

void tst_OptionPageMouseGesture::sliderKeysMarkChanged_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("value");
    QTest::newRow("right") << int(Qt::Key_Right) << 51;
    QTest::newRow("left") << int(Qt::Key_Left) << 49;
}

void tst_OptionPageMouseGesture::sliderKeysMarkChanged()
{
    QFETCH(int, key);
    QFETCH(int, value);

    QCOMPARE(slider()->value(), 50);
    QTest::keyClick(slider(), Qt::Key(key));
    QCOMPARE(slider()->value(), value);
    QVERIFY(m_page->isChanged());
    QVERIFY(m_page->apply());
    QCOMPARE(PrivateProfile::readString(m_profile->settingsFile(), Section, u"Count"_s), QString::number(value));
}

void tst_OptionPageMouseGesture::prepareWithoutComponent()
{
    COptionPageMouseGesture page(u"マウスジェスチャー"_s, COptionContext{});
    QVERIFY(!page.prepare());
}

QTEST_MAIN(tst_OptionPageMouseGesture)
#include "tst_optionpagemousegesture.moc"
