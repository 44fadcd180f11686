#include "platform/web/PagePrinter.h"

#include <QEventLoop>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "platform/framework/MDIFrameWnd.h"
#include "res/Resource.h"
#include "res/StringTable.h"

namespace {
void Say(QWebEngineView* pBrowser, const QString& strText, int nMs = 0)
{
    if (auto* pFrame = qobject_cast<CMDIFrameWnd*>(pBrowser->window()))
        pFrame->ShowNotice(strText, nMs);
}

constexpr int kDoneNoticeMs = 5000;
}  // namespace

bool CPagePrinter::WritesPdfFile(QPrinter* pPrinter)
{
    // The preview paints through an engine of its own, never a PDF one.
    return pPrinter->outputFormat() == QPrinter::PdfFormat && !pPrinter->outputFileName().isEmpty()
        && pPrinter->paintEngine() && pPrinter->paintEngine()->type() == QPaintEngine::Pdf;
}

// The preview asks for its pages and waits for them, while the engine lays the page out
// in its own time: a loop of its own waits for the engine's answer.
bool CPagePrinter::PrintNow(QWebEngineView* pBrowser, QPrinter* pPrinter)
{
    QEventLoop loop;
    bool bOk = false;
    const QPointer<QWebEngineView> pGuard(pBrowser);
    if (WritesPdfFile(pPrinter)) {
        const QString strPath = pPrinter->outputFileName();
        Say(pBrowser, ResourceString(IDS_PRINT_WRITING_PDF).arg(strPath));
        QObject::connect(pBrowser->page(), &QWebEnginePage::pdfPrintingFinished, &loop,
                         [&](const QString& strFile, bool bSuccess) {
                             if (strFile == strPath) {
                                 bOk = bSuccess;
                                 loop.quit();
                             }
                         });
        pBrowser->page()->printToPdf(strPath, pPrinter->pageLayout(), pPrinter->pageRanges());
    } else {
        QObject::connect(pBrowser, &QWebEngineView::printFinished, &loop, [&](bool bSuccess) {
            bOk = bSuccess;
            loop.quit();
        });
        pBrowser->print(pPrinter);
    }
    QObject::connect(pBrowser, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec();
    return bOk && pGuard;
}

bool CPagePrinter::PrintWithPreview(QWebEngineView* pBrowser, QPrinter* pPrinter, QWidget* pParent)
{
    QPrintPreviewDialog preview(pPrinter, pParent);
    preview.setObjectName(QStringLiteral("PrintPreview"));
    bool bPrinted = false;
    bool bOk = true;
    const QPointer<QWebEngineView> pGuard(pBrowser);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&](QPrinter* pTarget) {
        if (!pGuard)
            return;
        const bool bForReal = WritesPdfFile(pTarget) || pTarget->paintEngine()->type() != QPaintEngine::Picture;
        if (bForReal)
            Say(pBrowser, ResourceString(IDS_PRINT_PREPARING));
        const bool bDone = PrintNow(pBrowser, pTarget);
        if (bForReal && pGuard) {
            bPrinted = true;
            bOk = bOk && bDone;
            Say(pBrowser, ResourceString(bDone ? IDS_PRINT_DONE : IDS_PRINT_FAILED), kDoneNoticeMs);
        }
    });
    preview.exec();
    return bPrinted && bOk;
}
