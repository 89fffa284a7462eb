#pragma once

// The certificate of the current secure page. Qt WebEngine 6.4 hands a
// certificate to the program only with a certificate error, so the
// certificate of a page that loaded without one is fetched here: a TLS
// handshake of our own with the page's host and port (QSslSocket, the
// system's trust store), asynchronous, with a time limit. The dialog shows
// the chain and the fields of the site's certificate.
// User-interface thread only.

#include <QDialog>
#include <QList>
#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QString>
#include <QTimer>
#include <QUrl>

class QLabel;
class QListWidget;
class QSslSocket;

class CCertificateFetcher final : public QObject
{
    Q_OBJECT

public:
    static constexpr int TimeoutMs = 10000;
    explicit CCertificateFetcher(QObject *parent = nullptr);
    ~CCertificateFetcher() override;

    // Starts a handshake with the page's host (port 443 unless given).
    // False for an address that is not https.
    bool Fetch(const QUrl &page);

Q_SIGNALS:
    // Once per Fetch: the chain (site first; empty on failure) and the
    // verification problems found, if any.
    void finished(const QList<QSslCertificate> &chain, const QList<QSslError> &errors);

private:
    void finish();

    QSslSocket *m_socket = nullptr;
    QTimer m_timeout;
    QList<QSslCertificate> m_chain;
    QList<QSslError> m_errors;
    bool m_done = true;
};

class CCertificateDialog final : public QDialog
{
    Q_OBJECT

public:
    // Shows "fetching" until SetCertificates; deletes itself on close.
    explicit CCertificateDialog(const QUrl &page, QWidget *parent = nullptr);

    void SetCertificates(const QList<QSslCertificate> &chain, const QList<QSslError> &errors);
    // Fetches the page's certificate and shows the dialog (non-modal).
    static CCertificateDialog *ShowForPage(const QUrl &page, QWidget *parent);

    QString SummaryText() const; // what the dialog shows (tests)

private:
    void showCertificate(int index);

    QList<QSslCertificate> m_chain;
    QListWidget *m_path = nullptr;
    QLabel *m_details = nullptr;
    QLabel *m_problems = nullptr;
};
