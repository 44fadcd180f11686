#include "app/OptionsPrivacyPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "frame/MainFrm.h"
#include "platform/framework/WinApp.h"
#include "res/StringTable.h"

namespace {
enum LabelLine { GroupLine, RangeLine, ButtonLine, HintLine };
constexpr ClearKind kKinds[] = {ClearKind::History, ClearKind::TypedAddresses, ClearKind::Cookies,
                                ClearKind::Cache, ClearKind::Permissions, ClearKind::Downloads};
constexpr const char* kKindNames[] = {"ClearHistory", "ClearTyped", "ClearCookies", "ClearCache", "ClearPermissions",
                                      "ClearDownloads"};
}  // namespace

COptionsPrivacyPage::COptionsPrivacyPage(QWidget* pParent)
    : COptionsPage(pParent), m_pRange(new QComboBox(this)),
      m_pClear(new QPushButton(ResourceStringLine(IDS_CLEAR_LABELS, ButtonLine), this)), m_pResult(new QLabel(this))
{
    auto* pGroup = new QGroupBox(ResourceStringLine(IDS_CLEAR_LABELS, GroupLine), this);
    auto* pKinds = new QVBoxLayout;
    for (int i = 0; i < int(std::size(kKinds)); ++i) {
        m_apKinds[i] = new QCheckBox(ResourceStringLine(IDS_CLEAR_KINDS, i), pGroup);
        m_apKinds[i]->setObjectName(QString::fromLatin1(kKindNames[i]));
        // The usual choice: what shows where the user went, not what the user set up.
        m_apKinds[i]->setChecked(kKinds[i] == ClearKind::History || kKinds[i] == ClearKind::Cache);
        pKinds->addWidget(m_apKinds[i]);
    }
    m_pRange->setObjectName(QStringLiteral("ClearRange"));
    m_pRange->addItems(ResourceString(IDS_CLEAR_RANGES).split(QLatin1Char('\n')));
    m_pClear->setObjectName(QStringLiteral("ClearNow"));
    m_pClear->setAutoDefault(false);
    m_pResult->setObjectName(QStringLiteral("ClearResult"));
    m_pResult->setWordWrap(true);
    auto* pHint = new QLabel(ResourceStringLine(IDS_CLEAR_LABELS, HintLine), pGroup);
    pHint->setWordWrap(true);
    auto* pForm = new QFormLayout;
    pForm->addRow(ResourceStringLine(IDS_CLEAR_LABELS, RangeLine), m_pRange);
    if (auto* pLabel = qobject_cast<QLabel*>(pForm->itemAt(0, QFormLayout::LabelRole)->widget()))
        pLabel->setBuddy(m_pRange);
    auto* pGroupLayout = new QVBoxLayout(pGroup);
    pGroupLayout->addLayout(pForm);
    pGroupLayout->addLayout(pKinds);
    pGroupLayout->addWidget(pHint);
    pGroupLayout->addWidget(m_pClear, 0, Qt::AlignLeft);
    pGroupLayout->addWidget(m_pResult);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(pGroup);
    pLayout->addStretch(1);
    connect(m_pClear, &QPushButton::clicked, this, &COptionsPrivacyPage::ClearNow);
}

void COptionsPrivacyPage::ClearNow()
{
    QSet<ClearKind> kinds;
    for (int i = 0; i < int(std::size(kKinds)); ++i) {
        if (m_apKinds[i]->isChecked())
            kinds.insert(kKinds[i]);
    }
    const ClearReport report = CBrowsingDataCleaner::Clear(kinds, ClearRange(m_pRange->currentIndex()),
                                                           QDateTime::currentDateTime());
    // The address box's list is the running program's copy of the typed addresses.
    if (kinds.contains(ClearKind::TypedAddresses)) {
        if (auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd())) {
            CComboBoxEx& box = pFrame->AddressBox();
            const QString strText = box.currentText();
            while (box.count() > 0)
                box.removeItem(0);
            box.setEditText(strText);
        }
    }
    m_pResult->setText(ClearReportText(report));
}
