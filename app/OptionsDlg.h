// "Lumo 选项": the settings a user can change without editing the store by hand. One
// dialog at a time, not modal, so the user can look at a page while changing things.
// OK and Apply check every page before writing any of them; what is written takes effect
// at once, because every reader asks the store when it needs the value.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QListWidget;
class QStackedWidget;
class COptionsPage;

class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    enum Page { General, Privacy, Downloads, Permissions, DefaultBrowser, PageCount };

    explicit COptionsDlg(QWidget* pParent = nullptr);

    // Shows the one dialog, made on first use, at page nPage; it is brought to the front
    // when it is already open.
    static COptionsDlg* Show(QWidget* pParent, Page nPage = General);
    static COptionsDlg* Current() { return s_pCurrent; }

    // Checks every page, then writes them; false (with the reason shown) when something
    // was refused.
    bool Apply();

    COptionsPage* PageAt(Page nPage) const { return m_pages.value(nPage); }
    void SetPage(Page nPage);
    QString ProblemText() const;

signals:
    void applied();

protected:
    void accept() override;

private:
    void ShowProblem(const QString& strText, QWidget* pField);

    static QPointer<COptionsDlg> s_pCurrent;
    QListWidget* m_pPageList;
    QStackedWidget* m_pStack;
    QLabel* m_pProblem;
    QList<COptionsPage*> m_pages;
};
