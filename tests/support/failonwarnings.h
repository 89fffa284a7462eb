#pragma once

// Makes every warning fail the running test function: a bad connect, a
// layout loop, a string argument missing, a warning of our own that nobody
// expected. Call it in init(); Qt forgets it after each test function. A
// test that expects a warning says so with QTest::ignoreMessage.
//
// Left out are the warnings that are no fault of the program: the offscreen
// platform's "This plugin does not support ..." for what it cannot do
// (raise, grab the keyboard, size hints), Qt's notification-area icon
// asking the offscreen platform for a signal only the X11 one has, and the
// engine's start on a
// platform without OpenGL ("No suitable graphics backend found", and
// "WebEngineContext used before QtWebEngineCore::initialize() or OpenGL
// context creation failed." although the share context is asked for).

#include <QRegularExpression>
#include <QTest>

inline void FailOnWarnings()
{
    static const QRegularExpression unexpected(
        QStringLiteral("^(?!This plugin does not support |No suitable graphics backend found"
                       "|QObject::connect: No such signal QPlatformNativeInterface::systemTrayWindowChanged"
                       "|WebEngineContext used before QtWebEngineCore::initialize\\(\\) or OpenGL context creation failed)"));
    QTest::failOnWarning(unexpected);
}
