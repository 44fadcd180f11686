#include "app/OptionsDlg.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "app/OptionsDefaultBrowserPage.h"
#include "app/OptionsDownloadsPage.h"
#include "app/OptionsGeneralPage.h"
#include "app/OptionsPermissionsPage.h"
#include "app/OptionsPrivacyPage.h"
#include "res/StringTable.h"

QPointer<COptionsDlg> COptionsDlg::s_pCurrent;

COptionsDlg::COptionsDlg(QWidget* pParent)
    : QDialog(pParent), m_pPageList(new QListWidget(this)), m_pStack(new QStackedWidget(this)),
      m_pProblem(new QLabel(this))
{
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(ResourceString(IDS_OPTIONS_TITLE));
    setAttribute(Qt::WA_DeleteOnClose);
    m_pages = {new COptionsGeneralPage(this), new COptionsPrivacyPage(this), new COptionsDownloadsPage(this),
               new COptionsPermissionsPage(this), new COptionsDefaultBrowserPage(this)};
    const QStringList names = ResourceString(IDS_OPTIONS_PAGES).split(QLatin1Char('\n'));
    for (int i = 0; i < m_pages.size(); ++i) {
        m_pPageList->addItem(names.value(i));
        m_pStack->addWidget(m_pages.at(i));
        m_pages.at(i)->Load();
    }
    m_pPageList->setObjectName(QStringLiteral("Pages"));
    m_pPageList->setFixedWidth(m_pPageList->sizeHintForColumn(0) + 4 * fontMetrics().averageCharWidth());
    m_pProblem->setObjectName(QStringLiteral("Problem"));
    m_pProblem->setWordWrap(true);
    m_pProblem->setStyleSheet(QStringLiteral("color: #b00000;"));
    m_pProblem->hide();

    auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Apply, this);
    pButtons->button(QDialogButtonBox::Ok)->setText(ResourceString(IDS_PAGE_DIALOG_OK));
    pButtons->button(QDialogButtonBox::Cancel)->setText(ResourceString(IDS_PAGE_DIALOG_CANCEL));
    pButtons->button(QDialogButtonBox::Apply)->setText(QStringLiteral("应用(&A)"));
    connect(pButtons, &QDialogButtonBox::accepted, this, &COptionsDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &COptionsDlg::reject);
    connect(pButtons->button(QDialogButtonBox::Apply), &QPushButton::clicked, this, &COptionsDlg::Apply);
    connect(m_pPageList, &QListWidget::currentRowChanged, m_pStack, &QStackedWidget::setCurrentIndex);

    auto* pPages = new QHBoxLayout;
    pPages->addWidget(m_pPageList);
    pPages->addWidget(m_pStack, 1);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addLayout(pPages, 1);
    pLayout->addWidget(m_pProblem);
    pLayout->addWidget(pButtons);
    m_pPageList->setCurrentRow(0);
    // Wide enough for a long address without scrolling inside the field.
    resize(qMax(sizeHint().width(), 70 * fontMetrics().averageCharWidth()), sizeHint().height());
}

COptionsDlg* COptionsDlg::Show(QWidget* pParent, Page nPage)
{
    if (!s_pCurrent)
        s_pCurrent = new COptionsDlg(pParent);
    s_pCurrent->SetPage(nPage);
    s_pCurrent->show();
    s_pCurrent->raise();
    s_pCurrent->activateWindow();
    return s_pCurrent;
}

void COptionsDlg::SetPage(Page nPage)
{
    m_pPageList->setCurrentRow(int(nPage));
}

QString COptionsDlg::ProblemText() const
{
    return m_pProblem->isVisible() || !m_pProblem->isHidden() ? m_pProblem->text() : QString();
}

void COptionsDlg::ShowProblem(const QString& strText, QWidget* pField)
{
    m_pProblem->setText(strText);
    m_pProblem->setVisible(!strText.isEmpty());
    if (!pField)
        return;
    for (int i = 0; i < m_pages.size(); ++i) {
        if (m_pages.at(i)->isAncestorOf(pField))
            SetPage(Page(i));
    }
    pField->setFocus(Qt::OtherFocusReason);
}

bool COptionsDlg::Apply()
{
    // Nothing is written while any page holds a value the rules refuse.
    for (COptionsPage* pPage : std::as_const(m_pages)) {
        const COptionsPage::Problem problem = pPage->Check();
        if (!problem.strText.isEmpty()) {
            ShowProblem(problem.strText, problem.pField);
            return false;
        }
    }
    for (COptionsPage* pPage : std::as_const(m_pages)) {
        const COptionsPage::Problem problem = pPage->Save();
        if (!problem.strText.isEmpty()) {
            ShowProblem(problem.strText, problem.pField);
            return false;
        }
    }
    ShowProblem(QString(), nullptr);
    emit applied();
    return true;
}

void COptionsDlg::accept()
{
    if (Apply())
        QDialog::accept();
}
