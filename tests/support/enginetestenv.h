#pragma once

// What the main() of an engine test needs: the engine's start-up switches
// before the QApplication exists, the QStandardPaths test mode and one
// temporary profile for the whole run (the engine profile lives there), and
// the engine profile released when the test is done.
//
// Use BW_ENGINE_TEST_MAIN(tst_Class) in place of QTEST_MAIN.

#include "testprofile.h"

#include <QApplication>
#include <QTest>

#include <memory>

class EngineTestEnv final
{
public:
    // Before the QApplication: the engine switches the program uses, and test mode.
    static void prepare();
    // After the QApplication: the temporary profile (ProfilePaths point there).
    EngineTestEnv();
    ~EngineTestEnv(); // releases the engine profile, then removes the folder

    bool isValid() const { return m_profile->isValid(); }
    const TestProfile &profile() const { return *m_profile; }

private:
    std::unique_ptr<TestProfile> m_profile;
};

#define BW_ENGINE_TEST_MAIN(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        EngineTestEnv::prepare();                                                                  \
        QApplication app(argc, argv);                                                              \
        app.setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        EngineTestEnv env;                                                                         \
        if (!env.isValid())                                                                        \
            return 1;                                                                              \
        int result = 0;                                                                            \
        {                                                                                          \
            TestObject tc;                                                                         \
            QTEST_SET_MAIN_SOURCE_PATH                                                             \
            result = QTest::qExec(&tc, argc, argv);                                                \
        }                                                                                          \
        return result;                                                                             \
    }
