#include "platform/web/DownloadHandler.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include "platform/framework/WinApp.h"
#include "platform/web/DownloadNames.h"
#include "res/StringTable.h"

CDownloadHandler::PathChooser CDownloadHandler::s_chooseSavePath;
QString CDownloadHandler::s_strLastFolder;

namespace {
QWidget* DialogParent(QWebEngineDownloadRequest* pDownload)
{
    if (QWebEnginePage* pPage = pDownload->page()) {
        if (QWebEngineView* pView = QWebEngineView::forPage(pPage))
            return pView->window();
    }
    return QApplication::activeWindow();
}
}  // namespace

CDownloadHandler::CDownloadHandler(QObject* pParent) : QObject(pParent) {}

CDownloadHandler* CDownloadHandler::Install(QWebEngineProfile* pProfile)
{
    static QPointer<CDownloadHandler> s_pHandler;
    if (!s_pHandler) {
        s_pHandler = new CDownloadHandler(pProfile);
        connect(pProfile, &QWebEngineProfile::downloadRequested, s_pHandler.data(),
                &CDownloadHandler::OnDownloadRequested);
    }
    return s_pHandler;
}

QString CDownloadHandler::ChooseSavePath(QWidget* pParent, const QString& strCaption, const QString& strSuggested)
{
    // The window may go while a dialog waits.
    const QPointer<QWidget> pGuardedParent(pParent);
    QString strProposal = strSuggested;
    for (;;) {
        // The replace question is ours, so it is asked once, the same way, whatever
        // dialog the desktop gives.
        const QString strPath = s_chooseSavePath
            ? s_chooseSavePath(pGuardedParent, strCaption, strProposal)
            : QFileDialog::getSaveFileName(pGuardedParent, strCaption, strProposal, QString(), nullptr,
                                           QFileDialog::DontConfirmOverwrite);
        if (strPath.isEmpty())
            return QString();
        const QFileInfo target(strPath);
        if ((!target.exists() && !target.isSymLink()) || ConfirmReplace(pGuardedParent, strPath)) {
            s_strLastFolder = target.absolutePath();
            return target.absoluteFilePath();
        }
        strProposal = strPath;
    }
}

QString CDownloadHandler::StartFolder()
{
    if (!s_strLastFolder.isEmpty() && QFileInfo(s_strLastFolder).isDir())
        return s_strLastFolder;
    return UserDownloadFolder();
}

bool CDownloadHandler::ConfirmReplace(QWidget* pParent, const QString& strPath)
{
    QMessageBox box(QMessageBox::Warning, AfxGetApp() ? AfxGetApp()->AppTitle() : QString(),
                    ResourceString(IDS_REPLACE_FILE).arg(QDir::toNativeSeparators(strPath)),
                    QMessageBox::Yes | QMessageBox::No, pParent);
    box.setObjectName(QStringLiteral("ConfirmReplace"));
    box.button(QMessageBox::Yes)->setText(ResourceString(IDS_REPLACE_YES));
    box.button(QMessageBox::No)->setText(ResourceString(IDS_REPLACE_NO));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void CDownloadHandler::ExpectPageSave(const QWebEnginePage* pPage, const QString& strPath)
{
    m_expectedSaves.insert(pPage, QFileInfo(strPath).absoluteFilePath());
}

void CDownloadHandler::OnDownloadRequested(QWebEngineDownloadRequest* pDownload)
{
    const QString strPath = TargetFor(pDownload);
    if (strPath.isEmpty()) {
        pDownload->cancel();
        return;
    }
    const QFileInfo target(strPath);
    const QString strOffered = QDir(pDownload->downloadDirectory()).filePath(pDownload->downloadFileName());
    if (QFileInfo(strOffered).absoluteFilePath() != target.absoluteFilePath()) {
        pDownload->setDownloadDirectory(target.absolutePath());
        pDownload->setDownloadFileName(target.fileName());
    }
    KeepOldFileUntilDone(pDownload, target.absoluteFilePath());
    pDownload->accept();
}

QString CDownloadHandler::TargetFor(QWebEngineDownloadRequest* pDownload)
{
    const QString strOffered = QDir(pDownload->downloadDirectory()).filePath(pDownload->downloadFileName());
    if (pDownload->isSavePageDownload()) {
        const QString strExpected = m_expectedSaves.take(pDownload->page());
        if (!strExpected.isEmpty() && QFileInfo(strOffered).absoluteFilePath() == strExpected)
            return strExpected;
    }
    // The engine offers a folder made from the server's name, "../" and all; only the
    // name's last part is the server's to suggest.
    const QString strName = ProposedDownloadName(
        {pDownload->suggestedFileName(), pDownload->downloadFileName(), pDownload->url().fileName()});
    return ChooseSavePath(DialogParent(pDownload), ResourceString(IDS_SAVE_AS_TITLE),
                          QDir(StartFolder()).filePath(strName));
}

// The engine writes the new file in place of the one the user agreed to replace; until
// it has written all of it the old file stays aside, and comes back when the download
// fails or leaves nothing, so a failed save never costs the user the file they had.
void CDownloadHandler::KeepOldFileUntilDone(QWebEngineDownloadRequest* pDownload, const QString& strPath)
{
    QString strBackup;
    if (QFileInfo::exists(strPath)) {
        // A name that nothing has yet, so no file of the user's is ever in the way.
        strBackup = strPath + QStringLiteral(".lumo-old");
        for (int n = 1; QFileInfo::exists(strBackup); ++n)
            strBackup = strPath + QStringLiteral(".lumo-old") + QString::number(n);
        if (!QFile::rename(strPath, strBackup))
            strBackup.clear();
    }
    connect(pDownload, &QWebEngineDownloadRequest::isFinishedChanged, this, [pDownload, strPath, strBackup] {
        if (!pDownload->isFinished())
            return;
        const bool bCompleted = pDownload->state() == QWebEngineDownloadRequest::DownloadCompleted;
        if (!strBackup.isEmpty()) {
            if (bCompleted && QFileInfo(strPath).size() > 0) {
                QFile::remove(strBackup);
            } else {
                QFile::remove(strPath);
                QFile::rename(strBackup, strPath);
            }
        }
        if (pDownload->state() == QWebEngineDownloadRequest::DownloadInterrupted)
            ReportFailure(pDownload, strPath);
    });
}

void CDownloadHandler::ReportFailure(QWebEngineDownloadRequest* pDownload, const QString& strPath)
{
    QString strReason = pDownload->interruptReasonString();
    if (strReason.isEmpty())
        strReason = ResourceString(IDS_DOWNLOAD_EMPTY);
    auto* pBox = new QMessageBox(QMessageBox::Warning, AfxGetApp() ? AfxGetApp()->AppTitle() : QString(),
                                 ResourceString(IDS_DOWNLOAD_FAILED).arg(QDir::toNativeSeparators(strPath), strReason),
                                 QMessageBox::Ok, DialogParent(pDownload));
    pBox->setObjectName(QStringLiteral("DownloadFailed"));
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the other windows keep loading while the notice waits.
    pBox->open();
}
