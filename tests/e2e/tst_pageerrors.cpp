// Pages that cannot be shown, on the real engine: a self-signed certificate made by the
// test gets Lumo's own error page, with the host, the error in words and the
// certificate's facts; "返回" goes back, "继续前往" goes on for that host for this run and
// the site line says it is not secure. A renderer the test kills gets Lumo's crash page,
// and F5 or its button bring the page back.
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <csignal>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"
#include "view/SiteLine.h"

namespace {
// One page over TLS with a certificate of the test's own making.
class SelfSignedServer : public QTcpServer {
public:
    bool Start(const QString& strFolder)
    {
        const QString strKey = strFolder + QStringLiteral("/key.pem");
        const QString strCert = strFolder + QStringLiteral("/cert.pem");
        QProcess openssl;
        openssl.start(QStringLiteral("openssl"),
                      {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                       QStringLiteral("-nodes"), QStringLiteral("-keyout"), strKey, QStringLiteral("-out"), strCert,
                       QStringLiteral("-days"), QStringLiteral("2"), QStringLiteral("-subj"),
                       QStringLiteral("/CN=127.0.0.1/O=Lumo Test")});
        if (!openssl.waitForFinished(60000) || openssl.exitCode() != 0)
            return false;
        QFile keyFile(strKey);
        QFile certFile(strCert);
        if (!keyFile.open(QIODevice::ReadOnly) || !certFile.open(QIODevice::ReadOnly))
            return false;
        m_key = QSslKey(keyFile.readAll(), QSsl::Rsa);
        m_certificate = QSslCertificate(certFile.readAll());
        return !m_key.isNull() && !m_certificate.isNull() && listen(QHostAddress::LocalHost, 0);
    }
    QString Url() const { return QStringLiteral("https://127.0.0.1:%1/secret.html").arg(serverPort()); }

protected:
    void incomingConnection(qintptr nSocket) override
    {
        auto* pSocket = new QSslSocket(this);
        if (!pSocket->setSocketDescriptor(nSocket)) {
            delete pSocket;
            return;
        }
        pSocket->setLocalCertificate(m_certificate);
        pSocket->setPrivateKey(m_key);
        connect(pSocket, &QSslSocket::readyRead, pSocket, [pSocket] {
            if (!pSocket->readAll().contains("\r\n\r\n"))
                return;
            const QByteArray body = "<!DOCTYPE html><html><head><title>Secret</title></head><body>secret</body></html>";
            pSocket->write("HTTP/1.0 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number(body.size())
                           + "\r\n\r\n" + body);
            pSocket->disconnectFromHost();
        });
        connect(pSocket, &QSslSocket::disconnected, pSocket, &QObject::deleteLater);
        connect(pSocket, &QSslSocket::errorOccurred, pSocket, &QObject::deleteLater);
        pSocket->startServerEncryption();
    }

private:
    QSslKey m_key;
    QSslCertificate m_certificate;
};

QString Text(CLumoView* pView, const QString& strId)
{
    return E2eLumoFixture::Js(pView, QStringLiteral("(function(){ var e = document.getElementById('%1');"
                                                    " return e ? e.textContent : null; })()")
                                         .arg(strId))
        .toString();
}

QString Body(CLumoView* pView)
{
    return E2eLumoFixture::Js(pView, QStringLiteral("document.body.textContent")).toString();
}
}  // namespace

class TstPageErrors : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/a.html"),
                     "<!DOCTYPE html><html><head><title>Page A</title></head><body>a</body></html>");
        QVERIFY(m_folder.isValid());
        QVERIFY(m_secure.Start(m_folder.path()));
    }

    void cleanup() { m_fixture.CloseAll(); }
    void cleanupTestCase() { m_fixture.Stop(); }

    // First refused: the error page says why, the way back leads back.
    void badCertificateIsRefused()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        OpenBadSite(pView);
        QCOMPARE(pView->Browser()->title(), QStringLiteral("您的连接不是私密连接"));
        const QString strBody = Body(pView);
        QVERIFY2(strBody.contains(QStringLiteral("127.0.0.1")), qPrintable(strBody));
        QCOMPARE(Text(pView, QStringLiteral("error")), QStringLiteral("此网站的证书不是由受信任的机构颁发的（可能是自签名证书）。"));
        const QString strDetails = Text(pView, QStringLiteral("details"));
        QVERIFY2(strDetails.startsWith(QStringLiteral("详细信息")), qPrintable(strDetails));
        QVERIFY2(strDetails.contains(QStringLiteral("Lumo Test")), qPrintable(strDetails));
        QVERIFY2(strDetails.contains(QString::number(QDate::currentDate().year())), qPrintable(strDetails));
        QCOMPARE(Text(pView, QStringLiteral("back")), QStringLiteral("返回"));
        QCOMPARE(Text(pView, QStringLiteral("proceed")), QStringLiteral("继续前往 127.0.0.1（不安全）"));
        QVERIFY(pView->SiteLine()->Mark() != SiteMark::Secure);

        QVERIFY(m_fixture.WaitForLoad(pView, [pView] { QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("back"))); }));
        QTRY_COMPARE(pView->Browser()->title(), QStringLiteral("Page A"));
        // Refused still: the way back did not go on.
        OpenBadSite(pView);
        QCOMPARE(pView->Browser()->title(), QStringLiteral("您的连接不是私密连接"));
    }

    // The page with the bad certificate is the window's page however it is reached:
    // typed while another page still loads, or by a redirect.
    void badCertificateReachedOtherwise_data()
    {
        QTest::addColumn<bool>("bByRedirect");
        QTest::newRow("while another page loads") << false;
        QTest::newRow("by a redirect") << true;
    }

    void badCertificateReachedOtherwise()
    {
        QFETCH(bool, bByRedirect);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        if (bByRedirect) {
            m_server.AddRedirect(QStringLiteral("/to-secret"), m_secure.Url());
            pView->Navigate2(m_server.Url(QStringLiteral("/to-secret")));
        } else {
            m_server.AddHeld(QStringLiteral("/slow.html"), "<html><title>Slow</title></html>", -1);
            pView->Navigate2(m_server.Url(QStringLiteral("/slow.html")));
            QTRY_VERIFY_WITH_TIMEOUT(m_server.IsHolding(QStringLiteral("/slow.html")), 20000);
            pView->Navigate2(m_secure.Url());
        }
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("您的连接不是私密连接"), 20000);
        QCOMPARE(Text(pView, QStringLiteral("proceed")), QStringLiteral("继续前往 127.0.0.1（不安全）"));
        m_server.Break(QStringLiteral("/slow.html"));
    }

    // Then gone on to: the page shows, marked not secure, and it stays so for the run.
    void goingOnForThisHost()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        OpenBadSite(pView);
        QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("proceed")));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("Secret"), 20000);
        QCOMPARE(pView->Browser()->url(), QUrl(m_secure.Url()));
        QTRY_COMPARE(pView->SiteLine()->Mark(), SiteMark::NotSecure);
        CLumoView* pSecond = m_fixture.Open(m_secure.Url());
        QVERIFY(pSecond);
        QTRY_COMPARE_WITH_TIMEOUT(pSecond->Browser()->title(), QStringLiteral("Secret"), 20000);
    }

    void crashedPage_data()
    {
        QTest::addColumn<bool>("bByKey");
        QTest::newRow("F5") << true;
        QTest::newRow("its button") << false;
    }

    void crashedPage()
    {
        QFETCH(bool, bByKey);
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
        QVERIFY(pView);
        const qint64 nPid = pView->Browser()->page()->renderProcessPid();
        QVERIFY(nPid > 0);
        QVERIFY(m_fixture.WaitForLoad(pView, [nPid] { ::kill(pid_t(nPid), SIGKILL); }));
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("此网页出现问题"), 20000);
        QCOMPARE(Text(pView, QStringLiteral("reason")), QStringLiteral("显示此网页的进程被终止了，可能是内存不足。"));
        QCOMPARE(Text(pView, QStringLiteral("reload")), QStringLiteral("重新加载"));
        if (bByKey) {
            pView->Browser()->setFocus();
            QTRY_VERIFY(pView->Browser()->focusProxy()->hasFocus());
            QTest::keyClick(pView->Browser()->focusProxy(), Qt::Key_F5);
        } else {
            QVERIFY(E2eLumoFixture::Click(pView, QStringLiteral("reload")));
        }
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("Page A"), 20000);
        QCOMPARE(pView->Browser()->url(), QUrl(m_server.Url(QStringLiteral("/a.html"))));
    }

private:
    void OpenBadSite(CLumoView* pView)
    {
        pView->Navigate2(m_secure.Url());
        QTRY_VERIFY_WITH_TIMEOUT(pView->Browser()->url().scheme() == QLatin1String("lumo"), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(pView->Browser()->title(), QStringLiteral("您的连接不是私密连接"), 20000);
        QTRY_VERIFY(!Text(pView, QStringLiteral("back")).isEmpty());
    }

    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    QTemporaryDir m_folder;
    SelfSignedServer m_secure;
};

LUMO_TEST_MAIN(TstPageErrors)
#include "tst_pageerrors.moc"
