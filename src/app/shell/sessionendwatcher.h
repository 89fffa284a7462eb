#pragma once

// Turns SIGTERM and SIGHUP (the desktop session or the system ending the
// program) into a signal on the user-interface thread. The handlers only
// write one byte into a socket pair; a socket notifier on the other end
// delivers it to the event loop, where it is safe to save and quit.

#include <QObject>

class QSocketNotifier;

class SessionEndWatcher final : public QObject
{
    Q_OBJECT

public:
    explicit SessionEndWatcher(QObject *parent = nullptr);
    ~SessionEndWatcher() override;

    // Installs the handlers; false when the socket pair or a handler cannot
    // be set up (the signals then keep their default action).
    bool Install();

Q_SIGNALS:
    void sessionEnding(int signalNumber);

private:
    void readSignal();

    QSocketNotifier *m_notifier = nullptr;
    bool m_installed = false;
};
