#include "browser/DownloadHandler.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QFileInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QStringList>
#include <QWebEngineDownloadRequest>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

#include "platform/framework/WinApp.h"
#include "browser/BrowserSettings.h"
#include "browser/DownloadNames.h"
#include "browser/FreeFileName.h"
#include "browser/ReplacedFile.h"
#include "res/StringTable.h"

CDownloadHandler::PathChooser CDownloadHandler::s_chooseSavePath;
QString CDownloadHandler::s_strLastFolder;

namespace {
// What the engine adds to a download's name while it writes it.
constexpr const char* kEngineTemporarySuffix = ".download";

QWidget* DialogParent(QWebEngineDownloadRequest* pDownload)
{
    if (QWebEnginePage* pPage = pDownload->page()) {
        if (QWebEngineView* pView = QWebEngineView::forPage(pPage))
            return pView->window();
    }
    return QApplication::activeWindow();
}

// What the user is told when a download ends: why it failed, and where the old file
// waits when it could not be put back. Empty when there is nothing to tell.
QString FailureText(QWebEngineDownloadRequest* pDownload, const CReplacedFile& replaced, CReplacedFile::Outcome outcome)
{
    const QString strPath = QDir::toNativeSeparators(replaced.Path());
    QStringList lines;
    if (pDownload->state() == QWebEngineDownloadRequest::DownloadInterrupted) {
        QString strReason = pDownload->interruptReasonString();
        if (strReason.isEmpty())
            strReason = ResourceString(IDS_DOWNLOAD_EMPTY);
        lines << ResourceString(IDS_DOWNLOAD_FAILED).arg(strPath, strReason);
    }
    if (outcome == CReplacedFile::Outcome::NotRestored)
        lines << ResourceString(IDS_DOWNLOAD_NOT_RESTORED).arg(strPath, QDir::toNativeSeparators(replaced.BackupPath()));
    return lines.join(QLatin1Char('\n'));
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
        const QString strPath = s_chooseSavePath ? s_chooseSavePath(pGuardedParent, strCaption, strProposal)
                                                 : AskSavePath(pGuardedParent, strCaption, strProposal);
        if (strPath.isEmpty())
            return QString();
        const QFileInfo target(strPath);
        // The engine writes NAME.download first, and would follow a link there to
        // wherever it points; that name is no one's to take.
        const QString strTemporary = strPath + QLatin1String(kEngineTemporarySuffix);
        if (QFileInfo(strTemporary).isSymLink() || QFileInfo::exists(strTemporary)) {
            ShowNameTaken(pGuardedParent, strTemporary);
            strProposal = strPath;
            continue;
        }
        if ((!target.exists() && !target.isSymLink()) || ConfirmReplace(pGuardedParent, strPath)) {
            s_strLastFolder = target.absolutePath();
            return target.absoluteFilePath();
        }
        strProposal = strPath;
    }
}

QString CDownloadHandler::AskSavePath(QWidget* pParent, const QString& strCaption, const QString& strProposal)
{
    QFileDialog dialog(pParent, strCaption);
    dialog.setObjectName(QStringLiteral("SaveDownload"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setViewMode(QFileDialog::Detail);
    dialog.selectFile(strProposal);
    // Qt's own dialog opens at a size that cuts its size and date columns ("32.…KiB");
    // the desktop's own dialog, where there is one, sizes itself.
    const int nChar = dialog.fontMetrics().averageCharWidth();
    dialog.resize(qMax(dialog.sizeHint().width(), 110 * nChar), qMax(dialog.sizeHint().height(), 34 * dialog.fontMetrics().height()));
    // The columns are made as wide as what they show once the folder is read.
    if (auto* pTree = dialog.findChild<QTreeView*>()) {
        if (auto* pModel = qobject_cast<QFileSystemModel*>(pTree->model())) {
            connect(pModel, &QFileSystemModel::directoryLoaded, pTree, [pTree] {
                for (int nColumn = 0; nColumn < pTree->header()->count(); ++nColumn)
                    pTree->resizeColumnToContents(nColumn);
            });
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

QString CDownloadHandler::StartFolder()
{
    if (!s_strLastFolder.isEmpty() && QFileInfo(s_strLastFolder).isDir())
        return s_strLastFolder;
    const QString strFolder = CBrowserSettings::DownloadFolder();
    // A folder of the user's choice that has gone is made again, as the desktop's is.
    QDir().mkpath(strFolder);
    return strFolder;
}

void CDownloadHandler::ExpectDownload(const QUrl& url, const QString& strPath)
{
    m_expectedDownloads.insert(url, QFileInfo(strPath).absoluteFilePath());
}

void CDownloadHandler::ShowNameTaken(QWidget* pParent, const QString& strTemporary)
{
    QMessageBox box(QMessageBox::Warning, AfxGetApp() ? AfxGetApp()->AppTitle() : QString(),
                    ResourceString(IDS_DOWNLOAD_TEMPORARY_TAKEN).arg(QDir::toNativeSeparators(strTemporary)),
                    QMessageBox::Ok, pParent);
    box.setObjectName(QStringLiteral("TemporaryNameTaken"));
    box.exec();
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

void CDownloadHandler::SavePage(QWidget* pWindow, QWebEnginePage* pPage)
{
    QString strName = pPage->title().trimmed();
    strName.replace(QLatin1Char('/'), QLatin1Char('_'));
    if (strName.isEmpty())
        strName = QStringLiteral("page");
    const QString strSuggested = QDir(StartFolder()).filePath(ProposedDownloadName({strName + QStringLiteral(".html")}));
    // The window, and with it the page, may go while the dialog waits.
    const QPointer<QWebEnginePage> pGuardedPage(pPage);
    const QString strPath = ChooseSavePath(pWindow, ResourceString(IDS_SAVE_AS_TITLE), strSuggested);
    if (strPath.isEmpty() || !pGuardedPage)
        return;
    Install(pPage->profile())->ExpectPageSave(pPage, strPath);
    pPage->save(strPath, QWebEngineDownloadRequest::CompleteHtmlSaveFormat);
}

void CDownloadHandler::ExpectPageSave(const QWebEnginePage* pPage, const QString& strPath)
{
    m_expectedSaves.insert(pPage, QFileInfo(strPath).absoluteFilePath());
}

void CDownloadHandler::OnDownloadRequested(QWebEngineDownloadRequest* pDownload)
{
    // A download that breaks off is started again by the engine, which offers it anew
    // under the same id; it goes where the user said the first time, and the old file
    // stays aside as it is (setting it aside again would put the broken part there).
    if (const auto it = m_saving.constFind(pDownload->id()); it != m_saving.constEnd()) {
        const std::shared_ptr<CReplacedFile> pReplaced = *it;
        SaveTo(pDownload, pReplaced->Path());
        WatchUntilDone(pDownload, pReplaced);
        pDownload->accept();
        Follow(pDownload);
        return;
    }
    emit requested(pDownload->page());
    const QString strPath = TargetFor(pDownload);
    if (strPath.isEmpty()) {
        pDownload->cancel();
        return;
    }
    const QString strTarget = QFileInfo(strPath).absoluteFilePath();
    SaveTo(pDownload, strTarget);
    KeepOldFileUntilDone(pDownload, strTarget);
    pDownload->accept();
    Follow(pDownload);
}

// A request offered again under an id takes the place of the one before it, which the
// engine tells nothing more.
void CDownloadHandler::Follow(QWebEngineDownloadRequest* pDownload)
{
    m_followed.insert(pDownload->id(), pDownload);
    auto report = [this, pDownload] { Report(pDownload); };
    connect(pDownload, &QWebEngineDownloadRequest::stateChanged, this, report);
    connect(pDownload, &QWebEngineDownloadRequest::isFinishedChanged, this, report);
    connect(pDownload, &QWebEngineDownloadRequest::receivedBytesChanged, this, report);
    Report(pDownload);
}

void CDownloadHandler::Report(QWebEngineDownloadRequest* pDownload)
{
    const quint32 nId = pDownload->id();
    if (m_followed.value(nId) != pDownload)
        return;
    const auto state = pDownload->state();
    if (state == QWebEngineDownloadRequest::DownloadInProgress && !m_started.contains(nId)) {
        m_started.insert(nId);
        emit started(pDownload);
    }
    // The state changes before the request counts itself finished.
    const bool bEnded = pDownload->isFinished() || state == QWebEngineDownloadRequest::DownloadCompleted
        || state == QWebEngineDownloadRequest::DownloadCancelled || state == QWebEngineDownloadRequest::DownloadInterrupted;
    if (!bEnded) {
        if (m_started.contains(nId))
            emit progress(pDownload);
        return;
    }
    m_followed.remove(nId);
    if (m_started.remove(nId))
        emit finished(pDownload, state == QWebEngineDownloadRequest::DownloadCompleted);
}

void CDownloadHandler::SaveTo(QWebEngineDownloadRequest* pDownload, const QString& strPath)
{
    const QFileInfo target(strPath);
    const QString strOffered = QDir(pDownload->downloadDirectory()).filePath(pDownload->downloadFileName());
    if (QFileInfo(strOffered).absoluteFilePath() != target.absoluteFilePath()) {
        pDownload->setDownloadDirectory(target.absolutePath());
        pDownload->setDownloadFileName(target.fileName());
    }
}

QString CDownloadHandler::TargetFor(QWebEngineDownloadRequest* pDownload)
{
    const QString strOffered = QDir(pDownload->downloadDirectory()).filePath(pDownload->downloadFileName());
    if (pDownload->isSavePageDownload()) {
        const QString strExpected = m_expectedSaves.take(pDownload->page());
        if (!strExpected.isEmpty() && QFileInfo(strOffered).absoluteFilePath() == strExpected)
            return strExpected;
    }
    // A download taken up again goes where the user said the first time.
    const QString strRetried = m_expectedDownloads.take(pDownload->url());
    if (!strRetried.isEmpty())
        return strRetried;
    // The engine offers a folder made from the server's name, "../" and all; only the
    // name's last part is the server's to suggest.
    const QString strName = ProposedDownloadName({NameFromRawHeaderBytes(pDownload->suggestedFileName()),
                                                  NameFromRawHeaderBytes(pDownload->downloadFileName()),
                                                  pDownload->url().fileName()});
    if (!CBrowserSettings::AskWhereToSave()) {
        const QString strFolder = StartFolder();
        return FreeFileName(strFolder, strName, [](const QString& strPath) {
            const QFileInfo file(strPath);
            return file.exists() || file.isSymLink();
        });
    }
    return ChooseSavePath(DialogParent(pDownload), ResourceString(IDS_SAVE_AS_TITLE),
                          QDir(StartFolder()).filePath(strName));
}

// The engine writes the new file in place of the one the user agreed to replace; until
// it has written all of it the old file stays aside, and comes back when the download
// fails or leaves nothing, so a failed save never costs the user the file they had.
void CDownloadHandler::KeepOldFileUntilDone(QWebEngineDownloadRequest* pDownload, const QString& strPath)
{
    auto pReplaced = std::make_shared<CReplacedFile>(strPath);
    m_saving.insert(pDownload->id(), pReplaced);
    WatchUntilDone(pDownload, pReplaced);
}

void CDownloadHandler::WatchUntilDone(QWebEngineDownloadRequest* pDownload, const std::shared_ptr<CReplacedFile>& pReplaced)
{
    // The window is looked up now: by the time the download ends its page may be gone,
    // and the engine's request then answers with a dangling page.
    const QPointer<QWidget> pParent = DialogParent(pDownload);
    // A download the engine gave up on is interrupted, not finished: it could still be
    // resumed, so the engine counts it finished only when it is dropped, which may be
    // when the program ends, long after the user has saved something else at the path.
    // The engine's own restarts keep it in progress, so interrupted is failed for good.
    auto settle = [this, pDownload, pReplaced, pParent] {
        const bool bEnded = pDownload->isFinished() || pDownload->state() == QWebEngineDownloadRequest::DownloadInterrupted;
        if (!bEnded || m_saving.value(pDownload->id()) != pReplaced)
            return;
        m_saving.remove(pDownload->id());
        const bool bCompleted = pDownload->state() == QWebEngineDownloadRequest::DownloadCompleted;
        const CReplacedFile::Outcome outcome = pReplaced->Finish(bCompleted);
        const QString strText = FailureText(pDownload, *pReplaced, outcome);
        if (!strText.isEmpty())
            ReportFailure(pParent, strText);
    };
    connect(pDownload, &QWebEngineDownloadRequest::isFinishedChanged, this, settle);
    connect(pDownload, &QWebEngineDownloadRequest::stateChanged, this, settle);
}

void CDownloadHandler::RecoverReplacedFiles(QWidget* pParent)
{
    QStringList lines;
    for (const CReplacedFile::Leftover& leftover : CReplacedFile::RecoverLeftovers()) {
        if (!leftover.bRestored)
            lines << ResourceString(IDS_DOWNLOAD_NOT_RESTORED)
                         .arg(QDir::toNativeSeparators(leftover.strPath), QDir::toNativeSeparators(leftover.strBackup));
    }
    if (!lines.isEmpty())
        ReportFailure(pParent, lines.join(QLatin1Char('\n')));
}

void CDownloadHandler::ReportFailure(QWidget* pParent, const QString& strText)
{
    // Downloads still running when the program ends are cancelled as it goes; there is
    // no one left to tell then.
    if (QCoreApplication::closingDown())
        return;
    auto* pBox = new QMessageBox(QMessageBox::Warning, AfxGetApp() ? AfxGetApp()->AppTitle() : QString(), strText,
                                 QMessageBox::Ok, pParent ? pParent : QApplication::activeWindow());
    pBox->setObjectName(QStringLiteral("DownloadFailed"));
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    // Not modal: the other windows keep loading while the notice waits.
    pBox->open();
}
