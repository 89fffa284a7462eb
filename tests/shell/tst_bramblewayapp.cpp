/*
 * Checks that an exception in an event handler ends the process, that quitting asks its questions
 * before it cleans up, and that the desktop and the windows get the program's name and icon.
 * main() has two modes: normally it runs the tests, but with the failing-mode variable set, as the
 * failure test does for a child copy of this program, it posts a failing and a healthy event and
 * runs the loop. The quit questions are answered by a timer from answerBoxes(), which notes in
 * m_seen what each box showed.
 */
#include "bramblewayapp.h"

#include "comsystem.h"
#include "failonwarnings.h"
#include "mainframe.h"
#include "messagebox.h"
#include "programicon.h"
#include "stringtable.h"
#include "testprofile.h"

#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// An object whose handler fails the way a component bug would.
class FailingReceiver final : public QObject
{
public:
    enum Failure { StandardException, AnythingElse, NoFailure };
    explicit FailingReceiver(Failure failure) : m_failure(failure) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (m_failure == StandardException)
            throw std::runtime_error("component failed");
        // An int has no common base with std::exception, so a handler for that type alone would
        // miss it.
        if (m_failure == AnythingElse)
            throw 42;
        return true;
    }

private:
    Failure m_failure;
};

// Runs a callback for its event.
class CallbackReceiver final : public QObject
{
public:
    explicit CallbackReceiver(std::function<void()> callback) : m_callback(std::move(callback)) {}

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        m_callback();
        return true;
    }

private:
    std::function<void()> m_callback;
};

constexpr char FailingModeVariable[] = "BW_TEST_FAILING_HANDLER";
constexpr char HealthyEventSeen[] = "healthy event delivered";

// What a message box showed, copied while it was open, because the box is gone when the test
// compares.
struct SeenBox
{
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int defaultResult = 0;
    QList<int> results; // of the buttons, in order
};

} // namespace

class tst_BramblewayApp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void failedHandlerEndsTheProcess_data();
    void failedHandlerEndsTheProcess();
    void exitConfirmation_data();
    void exitConfirmation();
    void namesItselfToTheDesktop();

private:
    // Answers the message boxes as they appear, in order.
    void answerBoxes(const QList<bool> &answers);

    std::unique_ptr<TestProfile> m_profile;
    QList<SeenBox> m_seen;
};

void tst_BramblewayApp::init()
{
    FailOnWarnings();
    m_profile = std::make_unique<TestProfile>();
    QVERIFY(m_profile->isValid());
    // The system object is set up after the profile is in place and ended before the profile goes.
    QVERIFY(CComSystem::InitInstance());
    m_seen.clear();
}

void tst_BramblewayApp::cleanup()
{
    CComSystem::ExitInstance();
    m_profile.reset();
}

void tst_BramblewayApp::failedHandlerEndsTheProcess_data()
{
    QTest::addColumn<int>("failure");
    QTest::newRow("standard exception") << int(FailingReceiver::StandardException);
    QTest::newRow("anything else thrown") << int(FailingReceiver::AnythingElse);
}

void tst_BramblewayApp::failedHandlerEndsTheProcess()
{
    // A failure no handler took must not leave a half-run event loop going
    // on: this program, started again in the failing mode (see main), ends
    // abnormally instead of reaching the event after the failing one.
    QFETCH(int, failure);
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(FailingModeVariable), QString::number(failure));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    QVERIFY(child.waitForFinished(60000));
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    QVERIFY2(!child.readAllStandardOutput().contains(HealthyEventSeen), "the loop went on after the failure");
}

// SaveAllModified() does not return while a box is open, but the box runs an event loop in which
// this timer still fires. Every 10 ms it looks for a message box and presses the button for the
// next answer.
void tst_BramblewayApp::answerBoxes(const QList<bool> &answers)
{
    auto pending = std::make_shared<QList<bool>>(answers);
    auto *timer = new QTimer(this);
    timer->setInterval(10);
    connect(timer, &QTimer::timeout, this, [this, pending, timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Between two boxes the timer keeps looking; when the answers are used up, it deletes
        // itself at its next tick.
        if (!box || pending->isEmpty()) {
            if (pending->isEmpty())
                timer->deleteLater();
            return;
        }
        SeenBox seen{box->text(), box->icon(), MessageBoxResultOf(*box, box->defaultButton()), {}};
        QAbstractButton *yes = nullptr;
        QAbstractButton *no = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            const int result = MessageBoxResultOf(*box, button);
            seen.results.append(result);
            (result == IDYES ? yes : no) = button;
        }
        m_seen.append(seen);
        QAbstractButton *answer = pending->takeFirst() ? yes : no;
        // A box without the wanted button is rejected, so that it cannot hold up the test.
        if (answer)
            answer->click();
        else
            box->reject();
    });
    timer->start();
}

// 0x3E0 contains 0x40 and four more bits. The last row sets 0x40 alone: no question comes, even
// with a download running, and the cleanup is 0x2 instead of 0x7.
void tst_BramblewayApp::exitConfirmation_data()
{
    QTest::addColumn<quint32>("option");
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<quint32>("cleanup");

    // A no ends the questions: the second box never opens, the program does not close and no
    // cleanup runs.
    QTest::newRow("no to the download question") << quint32(0x3E0) << QList<bool>{false} << 1 << false
                                                 << quint32(0);
    QTest::newRow("no to the quit question") << quint32(0x3E0) << QList<bool>{true, false} << 2 << false
                                             << quint32(0);
    QTest::newRow("both yes, cleanup requested") << quint32(0x3E0) << QList<bool>{true, true} << 2 << true
                                                 << quint32(0x7);
    QTest::newRow("no questions, cookies only") << quint32(0x40) << QList<bool>{} << 0 << true << quint32(0x2);
}

void tst_BramblewayApp::exitConfirmation()
{
    QFETCH(quint32, option);
    QFETCH(QList<bool>, answers);
    QFETCH(int, boxes);
    QFETCH(bool, closes);
    QFETCH(quint32, cleanup);

    g_pComSystem->SetOption(OptionMain, option);
    CBramblewayApp *app = CBramblewayApp::instance();
    QVERIFY(app);
    app->SetDownloadQuery([] { return true; });
    // Stays 0 when the runner is not called, which is what the rows with a no expect.
    quint32 cleanupRun = 0;
    app->SetCleanupRunner([&](quint32 steps) { cleanupRun = steps; });

    answerBoxes(answers);
    QCOMPARE(app->SaveAllModified(), closes);
    QCOMPARE(m_seen.size(), boxes);
    QCOMPARE(cleanupRun, cleanup);
    QCOMPARE(app->pendingCleanupRequest(), cleanup);

    const QList<int> yesNo{IDYES, IDNO};
    if (boxes >= 1) {
        // The download question: Yes/No, question icon, No the default.
        QCOMPARE(m_seen[0].text, u"ファイルをダウンロード中です\n\nBramblewayを終了しますか？"_s);
        QCOMPARE(m_seen[0].icon, QMessageBox::Question);
        QCOMPARE(m_seen[0].results, yesNo);
        QCOMPARE(m_seen[0].defaultResult, int(IDNO));
    }
    if (boxes >= 2) {
        // The quit question: Yes the default.
        QCOMPARE(m_seen[1].text, u"Bramblewayを終了しますか？"_s);
        QCOMPARE(m_seen[1].icon, QMessageBox::Question);
        QCOMPARE(m_seen[1].results, yesNo);
        QCOMPARE(m_seen[1].defaultResult, int(IDYES));
    }
}

void tst_BramblewayApp::namesItselfToTheDesktop()
{
    // The desktop matches windows to the menu entry "brambleway.desktop" by
    // the desktop file name (Wayland) and by the window class, which Qt takes
    // from the application name (X11: StartupWMClass=Brambleway).
    QCOMPARE(QGuiApplication::desktopFileName(), u"brambleway"_s);
    QCOMPARE(QCoreApplication::applicationName(), u"Brambleway"_s);
    // Every window shows the program's icon.
    QWidget window;
    // The window sets no icon of its own, so this is the application's.
    const QIcon icon = window.windowIcon();
    QVERIFY(!icon.isNull());
    // QIcon cannot be compared directly, so both are drawn at 48 by 48 and compared as images.
    QCOMPARE(icon.pixmap(48, 48).toImage(), ProgramIcon().pixmap(48, 48).toImage());
}

int main(int argc, char **argv)
{
    // Asks whether the variable is set, not for its value: StandardException is passed as 0.
    if (qEnvironmentVariableIsSet(FailingModeVariable)) {
        // The failing mode: one failing handler, then a healthy one that
        // reports its event; the loop would end after it.
        CBramblewayApp app(argc, argv);
        FailingReceiver failing{FailingReceiver::Failure(qEnvironmentVariableIntValue(FailingModeVariable))};
        CallbackReceiver healthy([] {
            std::fputs(HealthyEventSeen, stdout);
            // Flushed at once, so the parent process sees the text even if this process ended
            // badly right after.
            std::fflush(stdout);
            QCoreApplication::quit();
        });
        // Posted events of equal priority are delivered in the order of posting, so the failing
        // one comes first. The queue owns and deletes the events.
        QCoreApplication::postEvent(&failing, new QEvent(QEvent::User));
        QCoreApplication::postEvent(&healthy, new QEvent(QEvent::User));
        return app.Run();
    }
    // The tests need the program's own application class, hence no QTEST_MAIN; it is created first
    // and outlives the test object.
    CBramblewayApp app(argc, argv);
    tst_BramblewayApp test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_bramblewayapp.moc"
