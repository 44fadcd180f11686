// The hosts whose certificate error the user chose to go past. The engine lets such a
// host through for the rest of the session; this list remembers the same choice, so
// that the program can tell such a page from one whose certificate is good.
#pragma once

#include <QObject>
#include <QSet>
#include <QUrl>

class QWebEngineCertificateError;

class CAcceptedCertificates : public QObject {
    Q_OBJECT
public:
    static CAcceptedCertificates* Instance();

    // The user's choice to go on despite error: the engine goes on, and the host is noted.
    void Accept(QWebEngineCertificateError error);
    // Notes the host of url only (for a choice the engine was told of by other means).
    void Add(const QUrl& url);
    bool IsAccepted(const QUrl& url) const;

signals:
    void accepted(const QString& strHost);

private:
    using QObject::QObject;

    QSet<QString> m_hosts;
};
