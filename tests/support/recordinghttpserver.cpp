/*
 * Accepts connections, gathers bytes per socket until a request is complete, records it and
 * answers from the table of registered paths. Data goes from onNewConnection through onReadyRead,
 * which parses and stores the request, to answer, which writes the reply and closes the
 * connection. Partial input lives in m_buffers, keyed by socket, until the request is whole or the
 * socket disconnects. Paths are recorded with their query but looked up without it.
 */
#include "recordinghttpserver.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

using namespace Qt::StringLiterals;

QByteArray RecordedRequest::header(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    }
    return QByteArray();
}

bool RecordedRequest::hasHeader(const QByteArray &name) const
{
    for (const auto &h : headers) {
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

RecordingHttpServer::RecordingHttpServer(QObject *parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &RecordingHttpServer::onNewConnection);
}

bool RecordingHttpServer::start()
{
    return m_server.listen(QHostAddress::LocalHost, 0);
}

quint16 RecordingHttpServer::port() const
{
    // This is 0 until start() has succeeded, so url() gives a usable address only after that.
    return m_server.serverPort();
}

QUrl RecordingHttpServer::url(const QString &path) const
{
    // The path is filled in last, so a percent escape in it is not taken for a place marker.
    return QUrl(u"http://127.0.0.1:%1%2"_s.arg(port()).arg(path));
}

void RecordingHttpServer::setResponse(const QByteArray &path, const Response &response)
{
    m_responses.insert(path, response);
}

void RecordingHttpServer::setHtml(const QByteArray &path, const QByteArray &html)
{
    Response response;
    response.content = html;
    setResponse(path, response);
}

QList<RecordedRequest> RecordingHttpServer::requestsFor(const QByteArray &path) const
{
    QList<RecordedRequest> result;
    for (const RecordedRequest &r : m_requests) {
        // A request for "/a?x=1" is cut at index 2 and so counts for "/a".
        const qsizetype query = r.path.indexOf('?');
        if ((query < 0 ? r.path : r.path.left(query)) == path)
            result.append(r);
    }
    return result;
}

RecordingHttpServer::~RecordingHttpServer()
{
    // The sockets are children of m_server, which is destroyed after
    // m_buffers: keep their disconnected() from reaching this object then.
    const QList<QTcpSocket *> sockets = m_server.findChildren<QTcpSocket *>();
    for (QTcpSocket *socket : sockets)
        socket->disconnect(this);
}

void RecordingHttpServer::onNewConnection()
{
    // One signal can stand for several waiting connections, so the queue is emptied here.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadyRead(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void RecordingHttpServer::onReadyRead(QTcpSocket *socket)
{
    // A request may arrive in pieces; this reference keeps what earlier calls have read.
    QByteArray &buffer = m_buffers[socket];
    buffer += socket->readAll();
    const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return;
    RecordedRequest request;
    const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype contentLength = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        // The split at the line feed leaves a carriage return at the end, which trimmed() takes
        // off.
        const QByteArray line = lines.at(i).trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
            contentLength = value.toLongLong();
    }
    const qsizetype bodyStart = headerEnd + 4;
    // With headerEnd at 40 the body starts at 44; a Content-Length of 10 then needs 54 bytes in
    // the buffer. Without that header the length is 0 and the request is complete at once.
    if (buffer.size() - bodyStart < contentLength)
        return; // wait for the rest of the body
    request.body = buffer.mid(bodyStart, contentLength);
    // This ends the life of what buffer refers to, so the body has to be copied out before it.
    m_buffers.remove(socket);
    disconnect(socket, &QTcpSocket::readyRead, this, nullptr);

    // Recording comes before the answer, so a test can see a request whose reply is still being
    // delayed.
    m_requests.append(request);
    Q_EMIT requestReceived(request);

    const qsizetype query = request.path.indexOf('?');
    // An unregistered path yields a default Response with no delay, and its 404 goes out at once.
    const Response response = m_responses.value(query < 0 ? request.path : request.path.left(query));
    if (response.delayMs > 0) {
        // The client may hang up during the delay; the socket is then deleted and the guard is
        // null when the timer fires.
        QPointer<QTcpSocket> guarded(socket);
        QTimer::singleShot(response.delayMs, this, [this, guarded, request] {
            if (guarded)
                answer(guarded, request);
        });
        return;
    }
    answer(socket, request);
}

void RecordingHttpServer::answer(QTcpSocket *socket, const RecordedRequest &request)
{
    const qsizetype query = request.path.indexOf('?');
    const QByteArray path = query < 0 ? request.path : request.path.left(query);
    QByteArray out;
    // The table is read again here, so a response replaced during the delay is the one sent.
    const auto it = m_responses.constFind(path);
    if (it == m_responses.constEnd()) {
        const QByteArray body = "not found";
        out = "HTTP/1.1 404 Not Found\r\nContent-Type: text/plain\r\nContent-Length: "
              + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    } else if (!it->redirectTo.isEmpty()) {
        out = "HTTP/1.1 302 Found\r\nLocation: " + it->redirectTo
              + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
    } else {
        out = "HTTP/1.1 " + QByteArray::number(it->status) + " OK\r\nContent-Type: " + it->contentType + "\r\n";
        if (!it->omitContentLength)
            out += "Content-Length: " + QByteArray::number(it->content.size()) + "\r\n";
        for (const auto &[name, value] : it->headers)
            out += name + ": " + value + "\r\n";
        out += "Cache-Control: no-store\r\nConnection: close\r\n\r\n" + it->content;
    }
    socket->write(out);
    // Qt sends the data still waiting to be written before it closes the connection.
    socket->disconnectFromHost();
}
