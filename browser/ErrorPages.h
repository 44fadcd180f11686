// Lumo's own pages for a page that cannot be shown: a certificate the engine does not
// trust ("您的连接不是私密连接") and a page whose renderer died ("此网页出现问题").
// Everything taken from the page or the certificate is escaped.
#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

struct SCertificateFacts {
    QString strHost;
    QString strError;   // the error in words
    QString strSubject;
    QString strIssuer;
    QDateTime validFrom;
    QDateTime validUntil;
    QUrl backAction;
    QUrl proceedAction;  // empty where the engine forbids going on
};

QString CertificateErrorPage(const SCertificateFacts& facts);
QString CrashPage(const QString& strReason, const QUrl& reloadAction);

// The error in words for the engine's kind of certificate error (its enum's value) and
// its own description, which names errors this table does not.
QString CertificateErrorWords(int nType, const QString& strHost, const QString& strDescription);

enum class ERendererEnd { Crashed, Killed, Exited };
QString RendererEndWords(ERendererEnd end, int nExitCode);
