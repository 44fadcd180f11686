#include "app/OptionsGeneralPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "browser/BrowserSettings.h"
#include "browser/OptionValues.h"
#include "browser/SettingRules.h"
#include "frame/MainFrm.h"
#include "platform/framework/WinApp.h"
#include "res/StringTable.h"

namespace {
enum Line { StartLine, HomeLine, SearchLine, SearchAddressLine, RestoreLine };

QString PresetAddress(int nPreset)
{
    return ResourceStringLine(IDS_SEARCH_PRESETS, nPreset).section(QLatin1Char('\t'), 1);
}

QString ProblemText(const SettingCheck& check, const QString& strSetting, const QString& strText)
{
    switch (check.problem) {
    case SettingProblem::NotAnAddress: return ResourceString(IDS_NOT_AN_ADDRESS).arg(strSetting, strText.trimmed());
    case SettingProblem::NotAPageAddress:
        return ResourceString(IDS_NOT_A_PAGE_ADDRESS).arg(strSetting, strText.trimmed());
    case SettingProblem::SearchNotAnAddress: return ResourceString(IDS_SEARCH_NOT_AN_ADDRESS).arg(strText.trimmed());
    default: return QString();
    }
}

}  // namespace

COptionsGeneralPage::COptionsGeneralPage(QWidget* pParent)
    : COptionsPage(pParent),
      m_pStart(new QLineEdit(this)),
      m_pHome(new QLineEdit(this)),
      m_pSearchPreset(new QComboBox(this)),
      m_pSearch(new QLineEdit(this)),
      m_pRestore(new QCheckBox(ResourceStringLine(IDS_OPTIONS_GENERAL, RestoreLine), this))
{
    m_pStart->setObjectName(QString::fromLatin1(COptionValues::kStartAddress));
    m_pHome->setObjectName(QString::fromLatin1(COptionValues::kHomePage));
    m_pSearch->setObjectName(QString::fromLatin1(COptionValues::kSearchPage));
    m_pSearchPreset->setObjectName(QStringLiteral("SearchPreset"));
    m_pRestore->setObjectName(QString::fromLatin1(COptionValues::kRestoreWindows));
    for (const QString& strPreset : ResourceString(IDS_SEARCH_PRESETS).split(QLatin1Char('\n')))
        m_pSearchPreset->addItem(strPreset.section(QLatin1Char('\t'), 0, 0));
    auto* pLayout = new QFormLayout(this);
    pLayout->addRow(ResourceStringLine(IDS_OPTIONS_GENERAL, StartLine), m_pStart);
    pLayout->addRow(ResourceStringLine(IDS_OPTIONS_GENERAL, HomeLine), m_pHome);
    pLayout->addRow(ResourceStringLine(IDS_OPTIONS_GENERAL, SearchLine), m_pSearchPreset);
    pLayout->addRow(ResourceStringLine(IDS_OPTIONS_GENERAL, SearchAddressLine), m_pSearch);
    auto* pHint = new QLabel(ResourceString(IDS_OPTIONS_DEFAULT_HINT), this);
    pHint->setWordWrap(true);
    pLayout->addRow(pHint);
    pLayout->addRow(m_pRestore);
    // Each field answers to the mnemonic of its label.
    for (int nRow = 0; nRow < 4; ++nRow) {
        if (auto* pLabel = qobject_cast<QLabel*>(pLayout->itemAt(nRow, QFormLayout::LabelRole)->widget()))
            pLabel->setBuddy(pLayout->itemAt(nRow, QFormLayout::FieldRole)->widget());
    }
    m_pStart->setPlaceholderText(CBrowserSettings::DefaultStartAddress());
    m_pHome->setPlaceholderText(CBrowserSettings::DefaultHomePage());
    m_pSearch->setPlaceholderText(CBrowserSettings::DefaultSearchPage());
    connect(m_pSearchPreset, qOverload<int>(&QComboBox::activated), this, &COptionsGeneralPage::OnPresetChosen);
}

int COptionsGeneralPage::PresetOf(const QString& strAddress) const
{
    const int nCustom = m_pSearchPreset->count() - 1;
    for (int i = 0; i < nCustom; ++i) {
        if (PresetAddress(i) == strAddress.trimmed())
            return i;
    }
    return nCustom;
}

void COptionsGeneralPage::OnPresetChosen(int nIndex)
{
    const bool bCustom = nIndex == m_pSearchPreset->count() - 1;
    if (!bCustom)
        m_pSearch->setText(PresetAddress(nIndex));
    m_pSearch->setReadOnly(!bCustom);
    if (bCustom)
        m_pSearch->setFocus(Qt::OtherFocusReason);
}

void COptionsGeneralPage::Load()
{
    m_pStart->setText(COptionValues::Text(COptionValues::kStartAddress));
    m_pHome->setText(COptionValues::Text(COptionValues::kHomePage));
    const QString strSearch = COptionValues::Text(COptionValues::kSearchPage);
    m_pSearch->setText(strSearch);
    m_pSearchPreset->setCurrentIndex(PresetOf(strSearch));
    m_pSearch->setReadOnly(m_pSearchPreset->currentIndex() != m_pSearchPreset->count() - 1);
    m_pRestore->setChecked(CBrowserSettings::RestoreWindows());
}

COptionsPage::Problem COptionsGeneralPage::Check()
{
    const struct {
        QLineEdit* pField;
        int nLine;
        SettingCheck (*check)(const QString&);
    } fields[] = {
        {m_pStart, StartLine, CheckPageAddress},
        {m_pHome, HomeLine, CheckPageAddress},
        {m_pSearch, SearchLine, CheckSearchAddress},
    };
    for (const auto& field : fields) {
        const SettingCheck check = field.check(field.pField->text());
        if (!check.Ok())
            return {ProblemText(check, PlainLabel(IDS_OPTIONS_GENERAL, field.nLine), field.pField->text()), field.pField};
    }
    return {};
}

COptionsPage::Problem COptionsGeneralPage::Save()
{
    const QString strOldStart = CBrowserSettings::StartAddress();
    const struct {
        QLineEdit* pField;
        int nLine;
        const char* pszName;
        SettingCheck (*check)(const QString&);
    } fields[] = {
        {m_pStart, StartLine, COptionValues::kStartAddress, CheckPageAddress},
        {m_pHome, HomeLine, COptionValues::kHomePage, CheckPageAddress},
        {m_pSearch, SearchLine, COptionValues::kSearchPage, CheckSearchAddress},
    };
    for (const auto& field : fields) {
        const SettingCheck check = field.check(field.pField->text());
        // Unchanged values are left as they are, in whatever form the file has them.
        if (check.strStored == COptionValues::Text(field.pszName))
            continue;
        const Problem problem = COptionsPage::WriteProblem(COptionValues::WriteText(field.pszName, check.strStored),
                                             PlainLabel(IDS_OPTIONS_GENERAL, field.nLine), field.pField);
        if (!problem.strText.isEmpty())
            return problem;
    }
    if (m_pRestore->isChecked() != CBrowserSettings::RestoreWindows()) {
        const Problem problem = COptionsPage::WriteProblem(COptionValues::WriteFlag(COptionValues::kRestoreWindows, m_pRestore->isChecked()),
                                             PlainLabel(IDS_OPTIONS_GENERAL, RestoreLine), m_pRestore);
        if (!problem.strText.isEmpty())
            return problem;
    }
    // The next new window starts at the new page, unless an address is already waiting.
    if (auto* pFrame = qobject_cast<CMainFrame*>(AfxGetMainWnd())) {
        if (pFrame->m_strNextURL == strOldStart)
            pFrame->m_strNextURL = CBrowserSettings::StartAddress();
    }
    return {};
}
