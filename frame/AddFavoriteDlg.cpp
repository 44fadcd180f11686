#include "frame/AddFavoriteDlg.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>

#include "browser/FavoriteFile.h"
#include "res/StringTable.h"

namespace {
constexpr int kPathRole = Qt::UserRole + 1;
// Deeper than anyone files favourites; a link back up must not make the tree endless.
constexpr int kMaxDepth = 16;
}  // namespace

CAddFavoriteDlg::CAddFavoriteDlg(const QString& strFavorites, const QString& strTitle, const QString& strUrl,
                                 QWidget* pParent)
    : QDialog(pParent), m_strFavorites(strFavorites), m_strUrl(strUrl)
{
    setWindowTitle(ResourceString(IDS_FAVORITE_ADD_TITLE));
    auto* pLayout = new QVBoxLayout(this);
    auto* pForm = new QFormLayout;
    m_pName = new QLineEdit(CFavoriteFile::NameFor(strTitle, QUrl(strUrl).host()), this);
    m_pName->selectAll();
    auto* pNameLabel = new QLabel(ResourceString(IDS_FAVORITE_NAME), this);
    pNameLabel->setBuddy(m_pName);
    pForm->addRow(pNameLabel, m_pName);
    pLayout->addLayout(pForm);
    auto* pFolderLabel = new QLabel(ResourceString(IDS_FAVORITE_FOLDER), this);
    m_pFolders = new QTreeWidget(this);
    m_pFolders->setHeaderHidden(true);
    pFolderLabel->setBuddy(m_pFolders);
    pLayout->addWidget(pFolderLabel);
    pLayout->addWidget(m_pFolders, 1);
    auto* pRoot = new QTreeWidgetItem(m_pFolders, {QFileInfo(strFavorites).fileName()});
    pRoot->setData(0, kPathRole, strFavorites);
    pRoot->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    AddFolders(pRoot, strFavorites, 0);
    pRoot->setExpanded(true);
    m_pFolders->setCurrentItem(pRoot);
    auto* pButtons = new QDialogButtonBox(this);
    m_pNewFolder = pButtons->addButton(ResourceString(IDS_FAVORITE_NEW_FOLDER), QDialogButtonBox::ActionRole);
    pButtons->addButton(ResourceString(IDS_FAVORITE_OK), QDialogButtonBox::AcceptRole)->setDefault(true);
    pButtons->addButton(ResourceString(IDS_FAVORITE_CANCEL), QDialogButtonBox::RejectRole);
    pLayout->addWidget(pButtons);
    connect(pButtons, &QDialogButtonBox::accepted, this, &CAddFavoriteDlg::accept);
    connect(pButtons, &QDialogButtonBox::rejected, this, &CAddFavoriteDlg::reject);
    connect(m_pNewFolder, &QPushButton::clicked, this, &CAddFavoriteDlg::OnNewFolder);
    resize(420, 360);
}

void CAddFavoriteDlg::AddFolders(QTreeWidgetItem* pItem, const QString& strPath, int nDepth)
{
    if (nDepth >= kMaxDepth)
        return;
    const QFileInfoList folders = QDir(strPath).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::LocaleAware);
    for (const QFileInfo& folder : folders) {
        if (folder.isSymLink())
            continue;
        auto* pChild = new QTreeWidgetItem(pItem, {folder.fileName()});
        pChild->setData(0, kPathRole, folder.filePath());
        pChild->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
        AddFolders(pChild, folder.filePath(), nDepth + 1);
    }
}

QString CAddFavoriteDlg::Folder() const
{
    const QTreeWidgetItem* pItem = m_pFolders->currentItem();
    return pItem ? pItem->data(0, kPathRole).toString() : m_strFavorites;
}

bool CAddFavoriteDlg::MakeFolder(const QString& strName)
{
    const QString strClean = CFavoriteFile::NameFor(strName, QString());
    QTreeWidgetItem* pParent = m_pFolders->currentItem() ? m_pFolders->currentItem() : m_pFolders->topLevelItem(0);
    const QString strPath = QDir(Folder()).filePath(strClean);
    if (strName.trimmed().isEmpty() || !QDir().mkpath(strPath))
        return false;
    auto* pChild = new QTreeWidgetItem(pParent, {strClean});
    pChild->setData(0, kPathRole, strPath);
    pChild->setIcon(0, style()->standardIcon(QStyle::SP_DirIcon));
    pParent->setExpanded(true);
    m_pFolders->setCurrentItem(pChild);
    return true;
}

void CAddFavoriteDlg::OnNewFolder()
{
    bool bOk = false;
    const QString strName = QInputDialog::getText(this, ResourceString(IDS_FAVORITE_NEW_FOLDER).remove(QStringLiteral("(&W)")),
                                                  ResourceString(IDS_FAVORITE_FOLDER_PROMPT), QLineEdit::Normal,
                                                  QStringLiteral("新建文件夹"), &bOk);
    if (bOk && !MakeFolder(strName))
        QApplication::beep();
}

void CAddFavoriteDlg::accept()
{
    const QString strName = CFavoriteFile::NameFor(m_pName->text(), QUrl(m_strUrl).host());
    const QString strFolder = Folder();
    const QString strPath = CFavoriteFile::PathFor(strFolder, strName);
    if (QFileInfo::exists(strPath)) {
        QMessageBox ask(QMessageBox::Question, windowTitle(), ResourceString(IDS_FAVORITE_EXISTS).arg(strName),
                        QMessageBox::NoButton, this);
        QPushButton* pReplace = ask.addButton(ResourceString(IDS_FAVORITE_REPLACE), QMessageBox::AcceptRole);
        ask.addButton(ResourceString(IDS_FAVORITE_CANCEL), QMessageBox::RejectRole);
        ask.exec();
        if (ask.clickedButton() != pReplace)
            return;
    }
    QString strError;
    if (!CFavoriteFile::Write(strFolder, strName, m_strUrl, &strError)) {
        QMessageBox::warning(this, windowTitle(), ResourceString(IDS_FAVORITE_NOT_SAVED).arg(strPath, strError));
        return;
    }
    m_strWritten = strPath;
    QDialog::accept();
}
