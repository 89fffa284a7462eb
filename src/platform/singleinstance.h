#pragma once

// One running instance per executable and user. The first instance holds a
// lock file in the user's private runtime folder for its whole life and, once
// its main window is up (MarkReady), listens on a local socket beside it. A
// later start finds the lock taken, connects to that socket and hands over:
// first "come back", then one message per address, the address as UTF-16.
// A first instance that is still starting has no socket yet, so a start in
// that moment hands nothing over.
//
// Wire format, per message: quint32 kind, quint32 byte count, that many bytes
// (UTF-16LE text with its terminating NUL; none for "come back"), all
// big-endian numbers. The receiver answers every message with one byte after
// it has passed the message on, so a hand-over returns only when the running
// instance has taken each address.
//
// Only the same user can connect: the runtime folder is the user's own (mode
// 0700), the socket is made with QLocalServer::UserAccessOption, and each peer
// is checked by its credentials (SO_PEERCRED) before anything is read.
//
// Threading: the object lives on the thread that made it; HandOver blocks.

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>

class QLocalServer;
class QLocalSocket;
class QLockFile;

class SingleInstance final : public QObject
{
    Q_OBJECT

public:
    enum class Start {
        First, // this process holds the lock
        Second, // another running process holds it
        Failed, // no usable runtime folder, or the lock file cannot be made
    };

    enum MessageKind : quint32 {
        ComeBackMessage = 40011,
        AddressMessage = 0x004A,
    };

    // channelName: the same for every copy of one executable run by one user
    // (see DefaultChannelName). runtimeFolder: where the lock and the socket
    // live; empty means QStandardPaths::RuntimeLocation.
    explicit SingleInstance(const QString &channelName, const QString &runtimeFolder = QString(),
                            QObject *parent = nullptr);
    ~SingleInstance() override;

    // The executable's file name without extension plus the user id.
    static QString DefaultChannelName();

    // Takes the lock (a lock left by a crashed process is taken over).
    Start Claim();

    // Second instance: asks the running instance to come back, then hands
    // over the addresses in order. False when no ready instance answered
    // within timeoutMs for a message (nothing more is sent then).
    bool HandOver(const QStringList &addresses, int timeoutMs = 5000);

    // First instance: from now on hand-overs are accepted.
    bool MarkReady();
    bool isReady() const;

    QString lockFilePath() const;
    QString socketPath() const;

Q_SIGNALS:
    void comeBackRequested();
    void addressHandedOver(const QString &address);

private:
    void acceptConnections();
    void readMessages(QLocalSocket *socket);
    bool sendMessage(QLocalSocket &socket, quint32 kind, const QByteArray &payload, int timeoutMs);

    QString m_channelName;
    QString m_runtimeFolder;
    std::unique_ptr<QLockFile> m_lock;
    QLocalServer *m_server = nullptr;
};
