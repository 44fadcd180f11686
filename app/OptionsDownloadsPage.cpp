#include "app/OptionsDownloadsPage.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "browser/OptionValues.h"
#include "browser/SettingRules.h"
#include "browser/DownloadNames.h"
#include "res/StringTable.h"

namespace {
enum Line { FolderLine, BrowseLine, AskLine };

}  // namespace

COptionsDownloadsPage::COptionsDownloadsPage(QWidget* pParent)
    : COptionsPage(pParent),
      m_pFolder(new QLineEdit(this)),
      m_pAsk(new QCheckBox(ResourceStringLine(IDS_OPTIONS_DOWNLOADS, AskLine), this))
{
    m_pFolder->setObjectName(QString::fromLatin1(COptionValues::kDownloadFolder));
    m_pAsk->setObjectName(QString::fromLatin1(COptionValues::kAskWhereToSave));
    auto* pBrowse = new QPushButton(ResourceStringLine(IDS_OPTIONS_DOWNLOADS, BrowseLine), this);
    pBrowse->setObjectName(QStringLiteral("Browse"));
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(m_pFolder, 1);
    pRow->addWidget(pBrowse);
    auto* pLayout = new QFormLayout(this);
    pLayout->addRow(ResourceStringLine(IDS_OPTIONS_DOWNLOADS, FolderLine), pRow);
    if (auto* pLabel = qobject_cast<QLabel*>(pLayout->itemAt(0, QFormLayout::LabelRole)->widget()))
        pLabel->setBuddy(m_pFolder);
    pLayout->addRow(m_pAsk);
    connect(pBrowse, &QPushButton::clicked, this, &COptionsDownloadsPage::OnBrowse);
}

void COptionsDownloadsPage::OnBrowse()
{
    const SettingCheck check = CheckDownloadFolder(m_pFolder->text());
    const QString strStart = check.Ok() && !check.strStored.isEmpty() ? check.strStored : UserDownloadFolder();
    const QString strFolder = QFileDialog::getExistingDirectory(this, ResourceString(IDS_OPTIONS_PICK_FOLDER), strStart);
    if (!strFolder.isEmpty())
        m_pFolder->setText(strFolder);
}

void COptionsDownloadsPage::Load()
{
    // The desktop's folder shows as the greyed hint; the field holds only a folder of the user's own.
    m_pFolder->setPlaceholderText(UserDownloadFolder());
    m_pFolder->setText(COptionValues::Text(COptionValues::kDownloadFolder));
    m_pAsk->setChecked(COptionValues::Flag(COptionValues::kAskWhereToSave, true));
}

COptionsPage::Problem COptionsDownloadsPage::Check()
{
    const QString strText = m_pFolder->text();
    const SettingCheck check = CheckDownloadFolder(strText);
    switch (check.problem) {
    case SettingProblem::FolderNotAbsolute: return {ResourceString(IDS_FOLDER_NOT_ABSOLUTE).arg(strText.trimmed()), m_pFolder};
    case SettingProblem::FolderHasControls: return {ResourceString(IDS_FOLDER_HAS_CONTROLS), m_pFolder};
    default: break;
    }
    if (check.strStored.isEmpty())
        return {};
    // A folder that is missing is made, as the desktop's download folder is; one that
    // cannot be made or written to is refused now rather than at the first download.
    const QFileInfo folder(check.strStored);
    if (!QDir().mkpath(check.strStored) || !folder.isDir() || !QFileInfo(check.strStored).isWritable())
        return {ResourceString(IDS_FOLDER_NOT_WRITABLE).arg(check.strStored), m_pFolder};
    return {};
}

COptionsPage::Problem COptionsDownloadsPage::Save()
{
    const SettingCheck check = CheckDownloadFolder(m_pFolder->text());
    if (check.strStored != COptionValues::Text(COptionValues::kDownloadFolder)) {
        const Problem problem = COptionsPage::WriteProblem(COptionValues::WriteText(COptionValues::kDownloadFolder, check.strStored),
                                             PlainLabel(IDS_OPTIONS_DOWNLOADS, FolderLine), m_pFolder);
        if (!problem.strText.isEmpty())
            return problem;
        m_pFolder->setText(check.strStored);
    }
    if (m_pAsk->isChecked() != COptionValues::Flag(COptionValues::kAskWhereToSave, true)) {
        return COptionsPage::WriteProblem(COptionValues::WriteFlag(COptionValues::kAskWhereToSave, m_pAsk->isChecked()),
                            PlainLabel(IDS_OPTIONS_DOWNLOADS, AskLine), m_pAsk);
    }
    return {};
}
