// "添加到收藏夹": the name of the new favourite (from the page's title) and where it
// goes (the Favorites folder's tree, with 新建文件夹), then 确定 writes NAME.url there,
// asking first before it replaces a favourite of the same name.
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

class CAddFavoriteDlg : public QDialog {
    Q_OBJECT
public:
    CAddFavoriteDlg(const QString& strFavorites, const QString& strTitle, const QString& strUrl, QWidget* pParent);

    QLineEdit* NameField() const { return m_pName; }
    QTreeWidget* Folders() const { return m_pFolders; }
    QPushButton* NewFolderButton() const { return m_pNewFolder; }
    // The folder chosen now.
    QString Folder() const;
    // Where the last 确定 wrote the favourite; empty before.
    QString WrittenPath() const { return m_strWritten; }

    // A new folder strName in the chosen one, chosen then; false when it cannot be made.
    bool MakeFolder(const QString& strName);

    void accept() override;

private:
    void AddFolders(QTreeWidgetItem* pItem, const QString& strPath, int nDepth);
    void OnNewFolder();

    QString m_strFavorites;
    QString m_strUrl;
    QString m_strWritten;
    QLineEdit* m_pName;
    QTreeWidget* m_pFolders;
    QPushButton* m_pNewFolder;
};
