#include "enginetestenv.h"

#include "engineenvironment.h"
#include "engineprofile.h"

#include <QCoreApplication>
#include <QStandardPaths>

void EngineTestEnv::prepare()
{
    EngineEnvironment::prepare();
    EngineEnvironment::shareRendererProcesses();
    // As the program starts: the engine wants it before the QApplication.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QStandardPaths::setTestModeEnabled(true);
}

EngineTestEnv::EngineTestEnv()
    : m_profile(std::make_unique<TestProfile>())
{
}

EngineTestEnv::~EngineTestEnv()
{
    CEngineProfile::Release();
    // A profile released while a page was still alive goes with deleteLater.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
