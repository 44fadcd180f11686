// A small HTTP/1.0 server on 127.0.0.1 for end-to-end tests: it serves pages held in
// memory, one request per connection, and remembers the paths asked for and, for each
// request, its method and body.
#pragma once

#include <QHash>
#include <QHostAddress>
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
    };

    bool Start()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* pSocket = nextPendingConnection())
                Serve(pSocket);
        });
        return listen(QHostAddress::LocalHost, 0);
    }

    void Add(const QString& strPath, const QByteArray& body, const QByteArray& type = "text/html; charset=utf-8",
             const QByteArray& extraHeaders = QByteArray())
    {
        m_resources.insert(strPath, Resource{type, body, extraHeaders});
    }

    QString Url(const QString& strPath, const QString& strHost = QStringLiteral("127.0.0.1")) const
    {
        return QStringLiteral("http://%1:%2%3").arg(strHost).arg(serverPort()).arg(strPath);
    }

    struct Request {
        QByteArray method;
        QString path;
        QByteArray body;
    };

    QStringList m_requests;
    QList<Request> m_requestLog;

private:
    void Serve(QTcpSocket* pSocket)
    {
        auto pBuffer = std::make_shared<QByteArray>();
        connect(pSocket, &QTcpSocket::readyRead, pSocket, [this, pSocket, pBuffer] {
            pBuffer->append(pSocket->readAll());
            const qsizetype nHeaderEnd = pBuffer->indexOf("\r\n\r\n");
            if (nHeaderEnd < 0)
                return;
            // A request with a body (a posted form) is whole once Content-Length bytes follow.
            qsizetype nBodyLength = 0;
            const QList<QByteArray> headerLines = pBuffer->left(nHeaderEnd).split('\n');
            for (const QByteArray& line : headerLines) {
                if (line.toLower().startsWith("content-length:"))
                    nBodyLength = line.mid(15).trimmed().toLongLong();
            }
            if (pBuffer->size() < nHeaderEnd + 4 + nBodyLength)
                return;
            const QList<QByteArray> requestLine = pBuffer->left(pBuffer->indexOf("\r\n")).split(' ');
            const QString strPath = requestLine.size() > 1 ? QString::fromLatin1(requestLine.at(1)) : QString();
            m_requests.append(strPath);
            m_requestLog.append(Request{requestLine.value(0), strPath, pBuffer->mid(nHeaderEnd + 4, nBodyLength)});
            const QString strFile = strPath.section(QLatin1Char('?'), 0, 0);
            const auto it = m_resources.constFind(strFile);
            QByteArray response;
            if (it == m_resources.constEnd()) {
                const QByteArray body = "<html><head><title>Not found</title></head><body>not found</body></html>";
                response = "HTTP/1.0 404 Not Found\r\nContent-Type: text/html\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\n\r\n" + body;
            } else {
                response = "HTTP/1.0 200 OK\r\nContent-Type: " + it->type + "\r\nContent-Length: "
                    + QByteArray::number(it->body.size()) + "\r\nCache-Control: no-store\r\n" + it->extraHeaders
                    + "\r\n" + it->body;
            }
            pSocket->write(response);
            pSocket->disconnectFromHost();
        });
        connect(pSocket, &QTcpSocket::disconnected, pSocket, &QObject::deleteLater);
    }

    QHash<QString, Resource> m_resources;
};
