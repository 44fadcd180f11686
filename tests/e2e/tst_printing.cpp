// Printing on the real engine: the preview shows first, with the page count, and prints
// nothing by itself; printing to a PDF file then writes the engine's vector PDF. A
// twelve-page article with six pictures is timed and weighed against pictures of each
// page (the engine's own print() into the same PDF printer).
#include <QBuffer>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "platform/framework/WinApp.h"
#include "platform/web/PagePrinter.h"
#include "support/LumoTestMain.h"

namespace {
// A gradient whose colours depend on the seed, as PNG bytes, so that the six pictures differ from
// one another.
QByteArray Picture(int nSeed)
{
    QImage image(900, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 900, 600);
    gradient.setColorAt(0, QColor::fromHsv((nSeed * 50) % 360, 180, 230));
    // Hues run from 0 to 359, so the sum is wrapped: seed 5 starts at 250 and ends at 370, which
    // becomes 10.
    gradient.setColorAt(1, QColor::fromHsv((nSeed * 50 + 120) % 360, 200, 120));
    painter.fillRect(image.rect(), gradient);
    // The painter must be finished with the image before it is saved.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Six parts, each a heading, seven paragraphs of twelve sentences and a picture: 504 sentences in
// all, enough for several pages of real text.
QByteArray Article()
{
    QByteArray body;
    const QByteArray paragraph = "<p>" + QByteArray("Lumo prints this article as text and pictures, not as pictures of "
                                                    "pages. ").repeated(12) + "</p>";
    for (int nPart = 0; nPart < 6; ++nPart) {
        body += "<h2>Part " + QByteArray::number(nPart + 1) + "</h2>" + paragraph.repeated(7);
        // The addresses /p0.png to /p5.png are the ones initTestCase serves. The 900 by 600
        // pictures are shown at two thirds of their size.
        body += "<img src=\"/p" + QByteArray::number(nPart) + ".png\" width=\"600\" height=\"400\">";
    }
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Article</title></head><body>" + body
        + "</body></html>";
}
}  // namespace

class TstPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/article.html"), Article());
        for (int i = 0; i < 6; ++i)
            m_server.Add(QStringLiteral("/p%1.png").arg(i), Picture(i), "image/png");
        QVERIFY(m_folder.isValid());
    }

    void cleanupTestCase()
    {
        m_fixture.CloseAll();
        m_fixture.Stop();
    }

    // The preview first; the PDF only once the user prints from it; the engine's vector
    // PDF, against pictures of the pages written by the engine's print().
    void previewThenVectorPdf()
    {
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/article.html")));
        QVERIFY(pView);
        // Printing starts only when none of the pictures is still loading, so both PDFs are made
        // from the same page.
        QTRY_VERIFY_WITH_TIMEOUT(E2eLumoFixture::Js(pView, QStringLiteral("Array.from(document.images).every(i => i.complete)")).toBool(), 20000);
        // This is the application's own printer, so the settings made here are meant to reach the
        // preview, and they are put back at the end.
        QPrinter* pPrinter = AfxGetApp()->Printer();
        const QString strVector = m_folder.filePath(QStringLiteral("vector.pdf"));
        pPrinter->setOutputFormat(QPrinter::PdfFormat);
        pPrinter->setOutputFileName(strVector);

        int nPages = 0;
        bool bWrittenBeforePrint = false;
        qint64 nVectorMs = -1;
        QTimer user;
        // Plays the user. The preview is modal and OnFilePrint returns only after it closes, so
        // the dialog has to be driven from a timer that fires inside its event loop.
        connect(&user, &QTimer::timeout, this, [&] {
            auto* pDialog = qobject_cast<QPrintPreviewDialog*>(QApplication::activeModalWidget());
            auto* pWidget = pDialog ? pDialog->findChild<QPrintPreviewWidget*>() : nullptr;
            // Too early: the dialog is not there yet or its pages are not laid out. The timer
            // comes again in 50 ms.
            if (!pWidget || pWidget->pageCount() < 2)
                return;
            // Stopped before printing, so that a timeout during print() can't start a second
            // round.
            user.stop();
            nPages = pWidget->pageCount();
            // Looked up before print() is called; a file found here would have been written by the
            // preview alone.
            bWrittenBeforePrint = QFileInfo::exists(strVector);
            QElapsedTimer clock;
            clock.start();
            pWidget->print();
            nVectorMs = clock.elapsed();
            // Closing the dialog lets OnFilePrint return, and the checks after it can then read
            // the values taken here.
            pDialog->accept();
        });
        user.start(50);
        pView->OnFilePrint();
        // Also fails when the preview never came up with pages, as nPages then stays 0.
        QVERIFY2(nPages >= 5, qPrintable(QString::number(nPages)));
        QVERIFY(!bWrittenBeforePrint);
        QFile vector(strVector);
        QVERIFY(vector.open(QIODevice::ReadOnly));
        QVERIFY(vector.read(5) == "%PDF-");
        const qint64 nVectorBytes = vector.size();

        // Pictures of the pages, as before.
        const QString strRaster = m_folder.filePath(QStringLiteral("raster.pdf"));
        // The second PDF gets a name of its own, or it would overwrite the first.
        pPrinter->setOutputFileName(strRaster);
        // The engine prints asynchronously: print() returns before the file is done, and the
        // signal marks the end. The spy is there first so that the signal can't be missed, and the
        // printer must live until then.
        QSignalSpy printed(pView->Browser(), &QWebEngineView::printFinished);
        QElapsedTimer clock;
        clock.start();
        pView->Browser()->print(pPrinter);
        QVERIFY(printed.wait(180000));
        const qint64 nRasterMs = clock.elapsed();
        const qint64 nRasterBytes = QFileInfo(strRaster).size();
        qInfo("print to PDF: %d pages; vector %lld ms, %lld bytes; pictures of pages %lld ms, %lld bytes", nPages,
              nVectorMs, nVectorBytes, nRasterMs, nRasterBytes);
        // Fixed limits of five seconds and 2 MiB (2097152 bytes) for the vector PDF; the time of
        // the other print is only reported.
        QVERIFY2(nVectorMs <= 5000, qPrintable(QString::number(nVectorMs)));
        QVERIFY2(nVectorBytes <= 2 * 1024 * 1024, qPrintable(QString::number(nVectorBytes)));
        // Text kept as text must weigh less than pictures of the same pages.
        QVERIFY(nVectorBytes < nRasterBytes);
        // The printer is shared with the whole application, so it gets its native output back.
        pPrinter->setOutputFormat(QPrinter::NativeFormat);
        pPrinter->setOutputFileName(QString());
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
    // Holds both PDFs and deletes them with the test object.
    QTemporaryDir m_folder;
};

LUMO_TEST_MAIN(TstPrinting)
#include "tst_printing.moc"
