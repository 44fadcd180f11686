// The thin line at the top of a browser window that tells where its page comes from:
// a mark for the connection and the page's address with its host emphasised. It follows
// every change of the page's address; its text can be selected and copied but never
// edited (addresses are typed into the address box).
#pragma once

#include <QFrame>
#include <QUrl>

#include "browser/SiteLineParts.h"

class QHBoxLayout;
class QLabel;
class QToolButton;
class QWebEngineView;

class CSiteLine : public QFrame {
    Q_OBJECT
public:
    CSiteLine(QWebEngineView* pBrowser, QWidget* pParent);

    SiteMark Mark() const { return m_parts.mark; }
    // What the mark says in words: its text, or for the lock its accessible name.
    QString MarkText() const;
    // The address as the line shows it.
    QString Text() const { return m_parts.Text(); }
    QLabel* AddressLabel() const { return m_pAddress; }
    QLabel* MarkLabel() const { return m_pMark; }
    // Room at the line's end for buttons of others.
    QHBoxLayout* EndLayout() const { return m_pEnd; }
    // The offer to open once the window a script was refused: a button at the line's end,
    // until it is used or the page goes elsewhere. False when url is not offered (only
    // web addresses are).
    bool OfferBlockedWindow(const QUrl& url);
    // What the button does: url opens once, and only while it is still the offer.
    void OpenOfferedWindow(const QUrl& url);
    QToolButton* BlockedWindowButton() const { return m_pOpenBlocked; }

signals:
    void blockedWindowChosen(const QUrl& url);

protected:
    void changeEvent(QEvent* pEvent) override;

private:
    void Show(const QUrl& url);
    void ShowMark();
    void ShowAddress();

    QWebEngineView* m_pBrowser;
    QLabel* m_pMark;
    QLabel* m_pAddress;
    QHBoxLayout* m_pEnd;
    QToolButton* m_pOpenBlocked;
    QUrl m_blockedWindow;
    SiteLineParts m_parts;
};
