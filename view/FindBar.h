// The small bar at the bottom of a browser window that finds text in its page: it
// searches as the user types, Enter and Shift+Enter go to the next and the previous
// match, and Esc closes it and takes the highlight away.
#pragma once

#include <QWebEnginePage>
#include <QWidget>

class QLabel;
class QLineEdit;
class QWebEngineView;

class CFindBar : public QWidget {
    Q_OBJECT
public:
    CFindBar(QWebEngineView* pBrowser, QWidget* pParent);

    // Shows the bar with the focus in its field, the earlier text selected and found again.
    void Open();
    void Close();
    void FindNext();
    void FindPrevious();

    QLineEdit* Field() const { return m_pField; }
    QString CountText() const;

    // "2 / 5" for the second of five matches, "无匹配" when the text is nowhere, and
    // nothing while there is no text to find.
    static QString CountText(const QString& strSearched, int nActiveMatch, int nMatches);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void Find(const QString& strText, QWebEnginePage::FindFlags flags);

    QWebEngineView* m_pBrowser;
    QLineEdit* m_pField;
    QLabel* m_pCount;
    // Answers come back later; only the one to the latest question is shown.
    quint64 m_nRequest = 0;
};
