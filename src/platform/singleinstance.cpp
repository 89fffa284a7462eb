/*
 * Lets one process per user and channel run as the first, and passes later starts' requests to it
 * over a local socket. Claim takes a lock file in a private folder; its winner calls MarkReady to
 * listen, while a process told Second calls HandOver. Each message is an eight-byte header, kind
 * then payload size, both big-endian, followed by the payload, and is answered with one byte. The
 * receiving side runs from socket signals and turns messages into Qt signals; the sending side
 * blocks with timeouts.
 */
#include "singleinstance.h"

#include "platformlog.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>
#include <QtEndian>

#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace {

constexpr int HeaderSize = 8;
// An address is one command-line argument; Linux caps those at 128 KiB.
constexpr quint32 MaxPayloadBytes = 256 * 1024;
constexpr char Acknowledge = '\x06';

// Passes only a folder owned by the effective user with no group or other bits: 0700 passes, 0750
// does not. Both the lock and the socket lie in it.
bool isPrivateFolder(const QString &folder)
{
    const QFileInfo info(folder);
    if (!info.isDir() || info.ownerId() != ::geteuid())
        return false;
    const auto foreign = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    return (info.permissions() & foreign) == 0;
}

// Asks the kernel who is at the other end of the socket, so the answer does not depend on anything
// the peer sends. A failed query counts as another user.
bool peerIsSameUser(qintptr descriptor)
{
    struct ucred credentials = {};
    socklen_t size = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return size == sizeof credentials && credentials.uid == ::geteuid();
}

QByteArray encodeAddress(const QString &address)
{
    // One unit more than the text, left zero as the closing NUL: "ab" becomes 61 00 62 00 00 00.
    QByteArray bytes((address.size() + 1) * 2, '\0');
    auto *out = reinterpret_cast<uchar *>(bytes.data());
    for (qsizetype i = 0; i < address.size(); ++i)
        qToLittleEndian<quint16>(address.at(i).unicode(), out + i * 2);
    return bytes;
}

QString decodeAddress(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size() / 2);
    const auto *in = reinterpret_cast<const uchar *>(bytes.constData());
    for (qsizetype i = 0; i + 1 < bytes.size(); i += 2) {
        const char16_t unit = qFromLittleEndian<quint16>(in + i);
        if (unit == 0)
            break; // the text ends at its NUL, as a copied string does
        text.append(QChar(unit));
    }
    return text;
}

} // namespace

SingleInstance::SingleInstance(const QString &channelName, const QString &runtimeFolder,
                               QObject *parent)
    : QObject(parent), m_channelName(channelName), m_runtimeFolder(runtimeFolder)
{
    // This can still come back empty; Claim then reports Failed.
    if (m_runtimeFolder.isEmpty())
        m_runtimeFolder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
}

SingleInstance::~SingleInstance()
{
    // The socket goes before the lock: a new first instance may remove a
    // socket file only while it holds the lock.
    if (m_server)
        m_server->close();
    m_lock.reset();
}

QString SingleInstance::DefaultChannelName()
{
    // Only the last suffix is dropped: my.app.bin run by user 1000 gives "my.app-1000".
    const QString program = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    return program % u'-' % QString::number(::geteuid());
}

QString SingleInstance::lockFilePath() const
{
    return m_runtimeFolder % u'/' % m_channelName % u".lock"_s;
}

QString SingleInstance::socketPath() const
{
    return m_runtimeFolder % u'/' % m_channelName % u".socket"_s;
}

SingleInstance::Start SingleInstance::Claim()
{
    if (m_runtimeFolder.isEmpty() || !isPrivateFolder(m_runtimeFolder)) {
        qCWarning(lcPlatform) << "runtime folder missing or not private:" << m_runtimeFolder;
        return Start::Failed;
    }
    auto lock = std::make_unique<QLockFile>(lockFilePath());
    // Held for the whole life of the program: never stale by age, only when
    // the process that wrote it has gone.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) {
        m_lock = std::move(lock);
        return Start::First;
    }
    // This error means another holder has the lock; other errors say nothing about a first
    // instance, so they end as Failed.
    if (lock->error() == QLockFile::LockFailedError)
        return Start::Second;
    qCWarning(lcPlatform) << "cannot create the lock file" << lockFilePath();
    return Start::Failed;
}

bool SingleInstance::MarkReady()
{
    // A repeated call only reports the state. After a failed listen the server object stays, so
    // later calls return false without another attempt.
    if (m_server)
        return m_server->isListening();
    if (!m_lock || !m_lock->isLocked())
        return false;
    // A socket file left by a crashed first instance; we hold the lock, so it
    // is nobody's now.
    QLocalServer::removeServer(socketPath());
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
    if (!m_server->listen(socketPath())) {
        qCWarning(lcPlatform) << "cannot listen on" << socketPath() << m_server->errorString();
        return false;
    }
    return true;
}

bool SingleInstance::isReady() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::acceptConnections()
{
    // Several clients may be waiting behind one signal, so the queue is emptied.
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(socket->socketDescriptor())) {
            qCWarning(lcPlatform) << "refused a connection from another user";
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessages(socket); });
        // Bytes that arrived before readyRead was connected would bring no signal of their own, so
        // they are read here.
        readMessages(socket);
    }
}

void SingleInstance::readMessages(QLocalSocket *socket)
{
    // The state is tested again on each round because a slot run by the signals below may have
    // closed the socket.
    while (socket->state() == QLocalSocket::ConnectedState && socket->bytesAvailable() >= HeaderSize) {
        // Peeked, not read: when the payload is incomplete the header stays in the buffer and is
        // parsed again next time.
        const QByteArray header = socket->peek(HeaderSize);
        const auto *raw = reinterpret_cast<const uchar *>(header.constData());
        const quint32 kind = qFromBigEndian<quint32>(raw);
        const quint32 size = qFromBigEndian<quint32>(raw + 4);
        // Tested before waiting for the payload, so a huge size is never buffered for. An odd size
        // cannot be 16-bit units; zero is valid and is what a come-back message carries.
        if (size > MaxPayloadBytes || size % 2 != 0) {
            qCWarning(lcPlatform) << "dropped a malformed hand-over";
            socket->abort();
            return;
        }
        if (socket->bytesAvailable() < HeaderSize + qint64(size))
            return; // the rest comes with the next readyRead
        socket->skip(HeaderSize);
        const QByteArray payload = socket->read(size);

        switch (kind) {
        case ComeBackMessage:
            Q_EMIT comeBackRequested();
            break;
        case AddressMessage:
            Q_EMIT addressHandedOver(decodeAddress(payload));
            break;
        default:
            break; // a newer sender's message: answered, not used
        }
        // Sent after directly connected slots have returned, so a slow slot uses up the sender's
        // timeout.
        socket->write(&Acknowledge, 1);
        socket->flush();
    }
}

// Sends one message and blocks until its answer byte arrives. The timeout applies to each wait
// separately, so the whole call may take longer than timeoutMs.
bool SingleInstance::sendMessage(QLocalSocket &socket, quint32 kind, const QByteArray &payload,
                                 int timeoutMs)
{
    QByteArray message(HeaderSize, '\0');
    qToBigEndian<quint32>(kind, message.data());
    qToBigEndian<quint32>(quint32(payload.size()), message.data() + 4);
    message += payload;
    if (socket.write(message) != message.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
    }
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
    }
    char answer = 0;
    return socket.getChar(&answer) && answer == Acknowledge;
}

// The come-back request goes first, then the addresses in order, each acknowledged before the next
// is sent. A false result can therefore follow addresses that were already delivered.
bool SingleInstance::HandOver(const QStringList &addresses, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(timeoutMs))
        return false; // no instance, or one that is still starting
    if (!sendMessage(socket, ComeBackMessage, QByteArray(), timeoutMs))
        return false;
    for (const QString &address : addresses) {
        // The closing NUL counts too: 131071 units make exactly 262144 bytes and still fit. A
        // longer address is skipped, and the call can still return true.
        if (address.size() * 2 + 2 > qsizetype(MaxPayloadBytes)) {
            qCWarning(lcPlatform) << "address too long to hand over";
            continue;
        }
        if (!sendMessage(socket, AddressMessage, encodeAddress(address), timeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    return true;
}
