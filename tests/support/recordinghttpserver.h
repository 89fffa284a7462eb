#pragma once

// A small HTTP/1.1 server on 127.0.0.1 (a free port) for engine tests: it
// serves the paths a test registers and records every request it receives
// (method, path with query, headers, body), so that a test can check what
// reached the network. One request per connection (Connection: close).

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

struct RecordedRequest
{
    QByteArray method;
    QByteArray path; // with the query, as sent
    QList<QPair<QByteArray, QByteArray>> headers; // in the order sent
    QByteArray body;

    // The value of a header (case-insensitive name), empty when absent.
    QByteArray header(const QByteArray &name) const;
    bool hasHeader(const QByteArray &name) const;
};

class RecordingHttpServer final : public QObject
{
    Q_OBJECT

public:
    struct Response
    {
        QByteArray content;
        QByteArray contentType = "text/html; charset=utf-8";
        int delayMs = 0; // wait before answering
        QByteArray redirectTo; // non-empty: 302 with this Location
        int status = 200;
        QList<QPair<QByteArray, QByteArray>> headers; // more response headers
        bool omitContentLength = false; // the body ends when the connection closes
    };

    explicit RecordingHttpServer(QObject *parent = nullptr);
    ~RecordingHttpServer() override;

    bool start(); // listens on 127.0.0.1, port 0
    quint16 port() const;
    // http://127.0.0.1:<port><path>
    QUrl url(const QString &path) const;

    void setResponse(const QByteArray &path, const Response &response);
    void setHtml(const QByteArray &path, const QByteArray &html);
    // Unregistered paths get 404.

    const QList<RecordedRequest> &requests() const { return m_requests; }
    // Requests for one path (without the query).
    QList<RecordedRequest> requestsFor(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }

Q_SIGNALS:
    void requestReceived(const RecordedRequest &request);

private:
    void onNewConnection();
    void onReadyRead(QTcpSocket *socket);
    void answer(QTcpSocket *socket, const RecordedRequest &request);

    QTcpServer m_server;
    QHash<QByteArray, Response> m_responses;
    QList<RecordedRequest> m_requests;
    QHash<QTcpSocket *, QByteArray> m_buffers;
};
