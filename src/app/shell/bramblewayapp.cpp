#include "bramblewayapp.h"

#include "comfavicon.h"
#include "comimagelist.h"
#include "comsystem.h"
#include "downloadmanager.h"
#include "engineenvironment.h"
#include "engineprofile.h"
#include "exitconfirmation.h"
#include "fontsystemwarmup.h"
#include "mainframe.h"
#include "messagebox.h"
#include "preparedimages.h"
#include "privateprofile.h"
#include "privatedatacleanupdlg.h"
#include "profile.h"
#include "programicon.h"
#include "reportexception.h"
#include "sessionendwatcher.h"
#include "shelllog.h"
#include "singleinstance.h"
#include "standardiconcache.h"
#include "standardtoolbar.h"
#include "startuptrace.h"
#include "startpages.h"
#include "startupcomponents.h"
#include "statusindicators.h"
#include "stringtable.h"
#include "uifont.h"
#include "webexternal.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <exception>
#include <optional>

using namespace Qt::StringLiterals;

namespace {

// "Option"/"Main": what opens at start.

// The "Option"/"Main" word; 0 before the components have read the settings.
quint32 MainOptionWord()
{
    return CComSystem::Current().GetOption(OptionMain);
}

constexpr int HelpTextId = 38952;

// Writes the text to standard output; as with any command-line tool, output
// that could not be written (a full disk) makes the exit code 1.
int PrintInformation(const QByteArray &text)
{
    const bool written = std::fputs(text.constData(), stdout) >= 0 && std::fflush(stdout) == 0;
    return written ? 0 : 1;
}

// --help and --version answer on the terminal and end the program before
// anything else starts (no display needed).
std::optional<int> HandleInformationOptions(int argc, char **argv)
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return PrintInformation(QByteArrayLiteral("Brambleway " BW_VERSION_TEXT "\n"));
        if (std::strcmp(argv[i], "--help") == 0)
            return PrintInformation(LoadString(HelpTextId).toUtf8());
    }
    return std::nullopt;
}

} // namespace

CBramblewayApp::CBramblewayApp(int &argc, char **argv)
    : QApplication(argc, argv), m_components(StartupComponents())
{
    setApplicationName(u"Brambleway"_s);
    // No organisation: the per-user profile is ~/.local/share/Brambleway.
    setOrganizationName(QString());
    setApplicationVersion(QString::fromLatin1(BW_VERSION_TEXT));
    // Docks and task switchers find the menu entry (and its icon) by this
    // name; on Wayland it is the windows' application id.
    setDesktopFileName(QStringLiteral(BW_DESKTOP_FILE_NAME));
    // The main window may sit in the notification area with no window shown;
    // the program ends when the main window is gone, not with its last window.
    setQuitOnLastWindowClosed(false);
    setWindowIcon(ProgramIcon());
    setStyle(new CStandardIconCache(style()->name()));
    InstallJapaneseQtTexts();
}

void CBramblewayApp::UseJapaneseFont()
{
    // Chosen as late as possible: the font system is still being read in the
    // background (FontSystemWarmUp) until the first window needs a font.
    if (m_japaneseFont)
        return;
    m_japaneseFont = true;
    setFont(UiFont::ForJapaneseTexts(font()));
}

void CBramblewayApp::InstallJapaneseQtTexts()
{
    // The program speaks Japanese whatever the desktop's language, so Qt's
    // own texts (dialog buttons, file dialogs) are Japanese too.
    auto *translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Japanese, QLocale::Japan), u"qtbase"_s, u"_"_s,
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    else
        delete translator;
}

CBramblewayApp::~CBramblewayApp() = default;

CBramblewayApp *CBramblewayApp::instance()
{
    return qobject_cast<CBramblewayApp *>(QCoreApplication::instance());
}

int CBramblewayApp::main(int argc, char **argv)
{
    if (const std::optional<int> code = HandleInformationOptions(argc, argv))
        return *code;

    StartupTrace::Mark("main");
    const FontSystemWarmUp fonts;
    EngineEnvironment::prepare();
    EngineEnvironment::shareRendererProcesses();
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    int code = 0;
    {
        CBramblewayApp app(argc, argv);
        StartupTrace::Mark("application");
        if (app.InitInstance())
            code = app.Run();
        else if (!app.isSecondInstance())
            code = 1; // start-up failed; the message has been shown
        app.ExitInstance();
    }
    StartupTrace::Mark("application ended");
    return code;
}

bool CBramblewayApp::ClaimSingleInstance()
{
    m_singleInstance = new SingleInstance(SingleInstance::DefaultChannelName(), QString(), this);
    switch (m_singleInstance->Claim()) {
    case SingleInstance::Start::First:
        return true;
    case SingleInstance::Start::Second:
        // A running instance that is still starting does not answer; then
        // nothing is handed over and this start ends without a word.
        if (!m_singleInstance->HandOver(m_commandLine.addresses()))
            qCInfo(lcShell) << "the running instance did not take the addresses";
        break;
    case SingleInstance::Start::Failed:
        break;
    }
    m_secondInstance = true;
    return false;
}

bool CBramblewayApp::InitInstance()
{
    m_commandLine.ParseArguments(arguments());
    if (!ClaimSingleInstance())
        return false;
    // The built-in artwork is drawn by helper threads meanwhile, mostly while
    // the engine starts: only by the start that shows a window (a later one
    // hands its addresses over and ends), and only once the application's
    // font, which a painter asks for, exists.
    CComImageList::PrepareBuiltInImages();
    CStandardToolBar::PrepareBuiltInImages();
    StatusIndicators::PrepareImages();

    // Failures of window-free code reach the user in a message box from now on.
    InstallExceptionMessageBox([this] { UseJapaneseFont(); });
    // The page-script object (window.external) lives as long as the program.
    CWebExternal::Instance();

    if (!ProfilePaths::SetInitPath()) {
        ShowStartupFailure(u"SetInitPath() Failed"_s);
        return false;
    }
    m_started = true;
    if (const std::optional<QString> failure = m_components.InitAll()) {
        ShowStartupFailure(*failure);
        return false;
    }
    StartupTrace::Mark("components");
    // The font first: the font system's reading is done before the engine
    // starts processes of its own.
    UseJapaneseFont();
    StartupTrace::Mark("font");
    // The engine's helper processes start in the background, while the main
    // window is made; a start without pages does not start them at all.
    if (OpensPagesAtStart())
        CEngineProfile::Get();
    if (!CreateMainFrame())
        return false;
    StartupTrace::Mark("main window");

    CMainFrame &frame = *m_mainFrame;
    OpenStartPages(frame);
    // As a hand-over from a later start would: each in a new window, exactly
    // as given, after the start pages; and like those, before the window shows.
    for (const QString &address : m_commandLine.addresses())
        frame.OpenGivenAddress(address);
    StartupTrace::Mark("pages opened");
    frame.ShowWithStoredPlacement();
    StartupTrace::Mark("shown");

    m_sessionEndWatcher = new SessionEndWatcher(this);
    connect(m_sessionEndWatcher, &SessionEndWatcher::sessionEnding, this, &CBramblewayApp::EndSession);
    if (!m_sessionEndWatcher->Install())
        qCWarning(lcShell) << "SIGTERM and SIGHUP keep their default action";

    // The last step: only now may later starts hand their addresses over.
    ConnectHandOver(frame);
    if (!m_singleInstance->MarkReady())
        qCWarning(lcShell) << "later starts cannot hand their addresses over";
    StartupTrace::Mark("ready");
    return true;
}

bool CBramblewayApp::CreateMainFrame()
{
    auto *frame = new CMainFrame;
    // Closing the main window (after the exit confirmation) ends the program.
    frame->setAttribute(Qt::WA_DeleteOnClose);
    if (!frame->Create()) {
        delete frame;
        return false;
    }
    m_mainFrame = frame;
    g_pMainFrame = frame;
    frame->setCloseConfirmation([this] { return SaveAllModified(); });
    // The download question at exit asks the main window's downloads.
    SetDownloadQuery(&DownloadInProgress);
    SetCleanupRunner([this](quint32 steps) { RunPrivateDataCleanup(steps, m_mainFrame.data()); });
    connect(frame, &QObject::destroyed, this, [] { QCoreApplication::quit(); });
    return true;
}

bool CBramblewayApp::OpensPagesAtStart() const
{
    return !m_commandLine.addresses().isEmpty() || (MainOptionWord() & (MainOption::StartWithBlankPage | MainOption::StartWithHomePages));
}

void CBramblewayApp::OpenStartPages(CMainFrame &frame)
{
    const quint32 mainOption = MainOptionWord();
    if (mainOption & MainOption::StartWithBlankPage) {
        frame.OpenPage(u"about:blank"_s);
    } else if (mainOption & MainOption::StartWithHomePages) {
        frame.OpenNewWindowHome();
        // The window maximum refuses the ones that do not fit, one by one.
        for (const QString &page : SecondaryStartPages::Read(ProfilePaths::settingsFile()))
            frame.OpenPage(page);
    }
}

void CBramblewayApp::ConnectHandOver(CMainFrame &frame)
{
    connect(m_singleInstance, &SingleInstance::comeBackRequested, &frame, [] {
        if (g_pMainFrame)
            g_pMainFrame->ComeBack();
    });
    connect(m_singleInstance, &SingleInstance::addressHandedOver, &frame, [](const QString &address) {
        if (g_pMainFrame)
            g_pMainFrame->ReceiveAddressHandOver(address);
    });
}

int CBramblewayApp::Run()
{
    // No handler failure is caught here: Qt cannot go on with an event loop
    // that an exception has passed through, so a failure that no handler
    // took ends the process (std::terminate), with the throwing frame still
    // on the stack of the core dump. Expected failures are reported where
    // they happen (ReportException).
    return exec();
}

bool CBramblewayApp::SaveAllModified()
{
    m_pendingCleanupRequest = 0;
    if (m_sessionEnding)
        return false; // the state is saved and the program is already ending
    const quint32 mainOption = MainOptionWord();
    QWidget *owner = m_mainFrame.data();
    const auto ask = [this, owner](const ExitConfirmation::Question &question) {
        const unsigned style =
                MB_YESNO | MB_ICONQUESTION | (question.yesIsDefault ? MB_DEFBUTTON1 : MB_DEFBUTTON2);
        const int answer = ShowMessageBox(owner, question.text, OwnerCaption(nullptr), style);
        return answer == IDYES && !m_sessionEnding;
    };
    if (!ExitConfirmation::Confirm(mainOption, m_downloadQuery, ask))
        return false;

    if (const quint32 request = ExitConfirmation::CleanupRequest(mainOption)) {
        m_pendingCleanupRequest = request;
        if (m_cleanupRunner)
            m_cleanupRunner(request);
    }
    return !m_sessionEnding;
}

void CBramblewayApp::SetDownloadQuery(std::function<bool()> query)
{
    m_downloadQuery = std::move(query);
}

void CBramblewayApp::SetCleanupRunner(std::function<void(quint32)> runner)
{
    m_cleanupRunner = std::move(runner);
}

void CBramblewayApp::EndSession()
{
    // The session ends: no question, the window keeps what it holds, and the
    // loop ends normally so the components go down in order.
    if (m_sessionEnding)
        return;
    m_sessionEnding = true;
    StartupTrace::Mark("session ending");
    m_exitWrites = std::make_unique<PrivateProfile::WriteBatch>();
    if (g_pMainFrame)
        g_pMainFrame->SaveStateForSessionEnd();
    StartupTrace::Mark("state saved");
    QCoreApplication::exit(0);
}

int CBramblewayApp::ExitInstance()
{
    PreparedImages::Discard(); // a start that ended early did not take them
    if (m_secondInstance)
        return 0;
    if (!m_exitWrites)
        m_exitWrites = std::make_unique<PrivateProfile::WriteBatch>();
    StartupTrace::Mark("event loop left");
    // The main window and its bars use the components: they go first.
    delete m_mainFrame.data();
    StartupTrace::Mark("main window deleted");
    if (m_started) {
        CComFavicon::ExpireAtExit(); // reads the settings, which go first
        m_components.ExitAll();
    }
    StartupTrace::Mark("components ended");
    if (!m_exitWrites->end())
        qCWarning(lcShell) << "settings could not all be written at exit";
    m_exitWrites.reset();
    StartupTrace::Mark("settings written");
    if (m_started)
        CEngineProfile::Release();
    StartupTrace::Mark("engine profile released");
    // Nothing is written here: settings are written when they change, the
    // main window's state when it closes.
    return 0;
}

void CBramblewayApp::ShowStartupFailure(const QString &text)
{
    UseJapaneseFont();
    ShowMessageBox(nullptr, text, OwnerCaption(nullptr), MB_OK);
}
