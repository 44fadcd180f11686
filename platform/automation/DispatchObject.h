// A document's automation object on the session bus. Its interface has no methods and
// no properties: a client can hold it, and every call by name fails.
#pragma once

#include <QObject>
#include <QString>

class CDocument;

class CDispatchObject : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kInterface = "org.lumo.Browser.Document";

    explicit CDispatchObject(CDocument* pDocument);
    ~CDispatchObject() override;

    // Puts the object on the bus at strPath; it leaves the bus with the document.
    bool Register(const QString& strPath);
    const QString& Path() const { return m_strPath; }
    CDocument* Document() const { return m_pDocument; }

private:
    CDocument* m_pDocument;
    QString m_strPath;
};
