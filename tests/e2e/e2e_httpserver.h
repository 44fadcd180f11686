// A small HTTP/1.0 server on 127.0.0.1 for end-to-end tests: it serves pages held in
// memory, one request per connection, and remembers the paths asked for and, for each
// request, its method and body. A held page gets only its first bytes (or nothing at
// all) until the test releases or breaks it. Started with a certificate and key, it
// speaks HTTPS.
#pragma once

#include <QFile>
#include <QHash>
#include <QSet>
#include <QPointer>
#include <QHostAddress>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <memory>

class E2eHttpServer : public QTcpServer {
public:
    struct Resource {
        QByteArray type;
        QByteArray body;
        QByteArray extraHeaders;  // complete header lines, each ending in \r\n
        qsizetype nDeclaredLength = -1;  // above the body's: the answer is cut short
        bool bHold = false;              // after a short answer the connection stays open
    };

    bool Start()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* pSocket = nextPendingConnection())
                Serve(pSocket);
        });
        return listen(QHostAddress::LocalHost, 0);
    }

    // HTTPS with the certificate and key of the PEM files given.
    bool StartTls(const QString& strCertificatePath, const QString& strKeyPath)
    {
        QFile certificate(strCertificatePath);
        QFile key(strKeyPath);
        if (!QSslSocket::supportsSsl() || !certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return false;
        m_certificate = QSslCertificate(&certificate, QSsl::Pem);
        m_key = QSslKey(&key, QSsl::Rsa, QSsl::Pem);
        if (m_certificate.isNull() || m_key.isNull())
            return false;
        m_bTls = true;
        return Start();
    }

    void Add(const QString& strPath, const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8",
             const QByteArray& extraHeaders = QByteArray())
    {
        m_resources.insert(strPath, Resource{type, body, extraHeaders});
    }

    // strPath answers with its headers and the first nSentFirst bytes of body (none with
    // -1, not even the headers), then waits for Release or Break.
    void AddHeld(const QString& strPath, const QByteArray& body, int nSentFirst,
                 const QByteArray& type = "text/html; charset=utf-8", const QByteArray& extraHeaders = QByteArray())
    {
        Add(strPath, body, type, extraHeaders);
        m_held.insert(strPath, nSentFirst);
    }
    // strPath answers with a redirect to strTarget.
    void AddRedirect(const QString& strPath, const QString& strTarget)
    {
        m_resources.insert(strPath, Resource{QByteArray(), QByteArray(), "Location: " + strTarget.toUtf8() + "\r\n"});
        m_redirects.insert(strPath);
    }
    // strPath answers "not found" from now on.
    void Remove(const QString& strPath) { m_resources.remove(strPath); }
    // Sends the rest of every held answer of strPath.
    void Release(const QString& strPath)
    {
        m_held.remove(strPath);
        for (const Waiting& waiting : m_waiting.take(strPath)) {
            if (waiting.pSocket) {
                waiting.pSocket->write(waiting.rest);
                waiting.pSocket->disconnectFromHost();
            }
        }
    }
    // Closes every held answer of strPath before its end.
    void Break(const QString& strPath)
    {
        m_held.remove(strPath);
        for (const Waiting& waiting : m_waiting.take(strPath)) {
            if (waiting.pSocket)
                waiting.pSocket->abort();
        }
    }
    bool IsHolding(const QString& strPath) const { return !m_waiting.value(strPath).isEmpty(); }
    // An answer that promises twice the bytes of body and sends only body: then it
    // hangs up, or with bHold it keeps the connection open and sends nothing more.
    void AddShortAnswer(const QString& strPath, const QByteArray& body, const QByteArray& type,
                        const QByteArray& extraHeaders, bool bHold)
    {
        m_resources.insert(strPath, Resource{type, body, extraHeaders, body.size() * 2, bHold});
    }

    QString Url(const QString& strPath, const QString& strHost = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("%1://%2:%3%4")
            .arg(m_bTls ? QStringLiteral("https") : QStringLiteral("http"), strHost)
            .arg(serverPort())
            .arg(strPath);
    }

    struct Request {
        QByteArray method;
        QString path;
        QByteArray body;
    };

    QStringList m_requests;
    QList<Request> m_requestLog;

protected:
    void incomingConnection(qintptr nDescriptor) override
    {
        if (!m_bTls) {
            QTcpServer::incomingConnection(nDescriptor);
            return;
        }
        auto* pSocket = new QSslSocket(this);
        if (!pSocket->setSocketDescriptor(nDescriptor)) {
            delete pSocket;
            return;
        }
        pSocket->setLocalCertificate(m_certificate);
        pSocket->setPrivateKey(m_key);
        pSocket->startServerEncryption();
        addPendingConnection(pSocket);
    }

private:
    void Serve(QTcpSocket* pSocket)
    {
        auto pBuffer = std::make_shared<QByteArray>();
        connect(pSocket, &QTcpSocket::readyRead, pSocket, [this, pSocket, pBuffer] {
            pBuffer->append(pSocket->readAll());
            const qsizetype nRequestEnd = pBuffer->indexOf("\r\n\r\n");
            if (nRequestEnd < 0)
                return;
            // A request with a body (a posted form) is whole once Content-Length bytes follow.
            qsizetype nBodyLength = 0;
            const QList<QByteArray> headerLines = pBuffer->left(nRequestEnd).split('\n');
            for (const QByteArray& line : headerLines) {
                if (line.toLower().startsWith("content-length:"))
                    nBodyLength = line.mid(15).trimmed().toLongLong();
            }
            if (pBuffer->size() < nRequestEnd + 4 + nBodyLength)
                return;
            const QList<QByteArray> requestLine = pBuffer->left(pBuffer->indexOf("\r\n")).split(' ');
            const QString strPath = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
            m_requests.append(strPath);
            m_requestLog.append(Request{requestLine.value(0), strPath, pBuffer->mid(nRequestEnd + 4, nBodyLength)});
            const QString strFile = strPath.section(QLatin1Char('?'), 0, 0);
            const auto it = m_resources.constFind(strFile);
            QByteArray response;
            if (it == m_resources.constEnd()) {
                const QByteArray body = "<html><head><title>Not found</title></head><body>not found</body></html>";
                response = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\n\r\n" + body;
            } else if (m_redirects.contains(strFile)) {
                response = "HTTP/1.0 302 Found\r\nContent-Length: 0\r\n" + it->extraHeaders + "\r\n";
            } else {
                const qsizetype nLength = it->nDeclaredLength >= 0 ? it->nDeclaredLength : it->body.size();
                // Nothing is kept between tests unless a resource says how it may be kept.
                const QByteArray caching = it->extraHeaders.toLower().contains("cache-control:")
                    ? QByteArray() : QByteArray("Cache-Control: no-store\r\n");
                response = "HTTP/1.0 200 OK\r\nContent-Type: " + it->type + "\r\nContent-Length: "
                    + QByteArray::number(nLength) + "\r\n" + caching + it->extraHeaders
                    + "\r\n" + it->body;
            }
            if (m_held.contains(strFile)) {
                const int nHeaderEnd = int(response.indexOf("\r\n\r\n")) + 4;
                const int nFirst = m_held.value(strFile);
                const int nSend = nFirst < 0 ? 0 : nHeaderEnd + nFirst;
                pSocket->write(response.left(nSend));
                m_waiting[strFile].append(Waiting{pSocket, response.mid(nSend)});
                return;
            }
            pSocket->write(response);
            if (it == m_resources.constEnd() || !it->bHold)
                pSocket->disconnectFromHost();
        });
        connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    }

    struct Waiting {
        QPointer<QTcpSocket> pSocket;
        QByteArray rest;
    };

    QHash<QString, Resource> m_resources;
    QSet<QString> m_redirects;
    bool m_bTls = false;
    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QString, int> m_held;
    QHash<QString, QList<Waiting>> m_waiting;
};
