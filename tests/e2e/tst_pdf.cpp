// PDFs on the real engine: one served to be shown opens in its window with the engine's
// own viewer, with no question where to save it; one sent as an attachment takes the
// download road, and a window opened only for it goes away, saved or not.
#include "browser/DownloadHandler.h"
#include "e2e_httpserver.h"
#include "e2e_lumofixture.h"
#include "support/LumoTestMain.h"

namespace {
// The page is put together by hand and carries no cross-reference table, so the objects can be
// edited without keeping byte offsets in step; a reader finds them by scanning.
QByteArray OnePagePdf()
{
    // /Length below is taken from this string's size, so the text can change without the two
    // drifting apart.
    const QByteArray stream = "BT /F1 24 Tf 72 700 Td (Lumo PDF) Tj ET";
    return "%PDF-1.4\n"
           "1 0 obj << /Type /Catalog /Pages 2 0 R >> endobj\n"
           "2 0 obj << /Type /Pages /Kids [3 0 R] /Count 1 >> endobj\n"
           "3 0 obj << /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] /Contents 4 0 R"
           " /Resources << /Font << /F1 5 0 R >> >> >> endobj\n"
           "4 0 obj << /Length " + QByteArray::number(stream.size()) + " >> stream\n" + stream + "\nendstream endobj\n"
           "5 0 obj << /Type /Font /Subtype /Type1 /BaseFont /Helvetica >> endobj\n"
           "trailer << /Root 1 0 R >>\n%%EOF\n";
}
}  // namespace

class TstPdf : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_fixture.Start());
        QVERIFY(m_server.Start());
        m_server.Add(QStringLiteral("/doc.pdf"), OnePagePdf(), "application/pdf");
        // The bytes are the same as for /doc.pdf; only this header differs, so any difference
        // between the cases comes from the disposition and not from the content.
        m_server.Add(QStringLiteral("/attached.pdf"), OnePagePdf(), "application/pdf",
                     "Content-Disposition: attachment; filename=\"attached.pdf\"\r\n");
        // The link's target is a new window, which then has nothing but the attachment to show.
        m_server.Add(QStringLiteral("/a.html"), "<!DOCTYPE html><html><head><title>Page A</title></head><body>"
                                                "<a id=\"doc\" href=\"/attached.pdf\" target=\"_blank\">PDF</a></body></html>");
    }

    void cleanup()
    {
        // The hook is static and the cases set lambdas that capture their locals by reference. It
        // is cleared after each case, before the windows close, so that no later download calls
        // into a case that has returned.
        CDownloadHandler::s_chooseSavePath = nullptr;
        m_fixture.CloseAll();
    }
    void cleanupTestCase() { m_fixture.Stop(); }

    void shownInItsWindow()
    {
        int nAsked = 0;
        // Counts the question and answers with an empty path, so a wrongly started download leaves
        // no file behind.
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString&) {
            ++nAsked;
            return QString();
        };
        CLumoView* pView = m_fixture.Open(m_server.Url(QStringLiteral("/doc.pdf")), false);
        QVERIFY(pView);
        QSignalSpy loaded(pView->Browser(), &QWebEngineView::loadFinished);
        QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
        // The first argument of loadFinished says whether the load succeeded.
        QVERIFY(loaded.first().first().toBool());
        QCOMPARE(pView->Browser()->url(), QUrl(m_server.Url(QStringLiteral("/doc.pdf"))));
        // One window means that the PDF's own window stayed and no second one was opened for the
        // viewer.
        QCOMPARE(theViewManager.GetCount(), 1);
        QCOMPARE(nAsked, 0);
    }

    void attachmentsAreDownloads_data()
    {
        QTest::addColumn<bool>("bSave");
        QTest::addColumn<bool>("bFromLink");
        QTest::newRow("saved, window of its own") << true << false;
        QTest::newRow("cancelled, window of its own") << false << false;
        QTest::newRow("cancelled, from a link") << false << true;
    }

    void attachmentsAreDownloads()
    {
        QFETCH(bool, bSave);
        QFETCH(bool, bFromLink);
        QTemporaryDir target;
        int nAsked = 0;
        CDownloadHandler::s_chooseSavePath = [&](QWidget*, const QString&, const QString& strSuggested) {
            ++nAsked;
            // Only the last part of the suggested name is used, so "attached.pdf" from the header
            // lands directly in the temporary folder, where the size check looks for it.
            return bSave ? target.filePath(QFileInfo(strSuggested).fileName()) : QString();
        };
        // The number of windows that must be left at the end: 0 when the attachment's window was
        // the only one, 1 when the page with the link has to stay.
        int nBefore = 0;
        if (bFromLink) {
            CLumoView* pPage = m_fixture.Open(m_server.Url(QStringLiteral("/a.html")));
            QVERIFY(pPage);
            nBefore = theViewManager.GetCount();
            QVERIFY(E2eLumoFixture::Click(pPage, QStringLiteral("doc")));
        } else {
            QVERIFY(m_fixture.Open(m_server.Url(QStringLiteral("/attached.pdf")), false));
        }
        // The question is awaited before the windows are counted: right after a click on the link
        // the count may still be 1, equal to nBefore, because the new window has yet to open.
        QTRY_COMPARE_WITH_TIMEOUT(nAsked, 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(theViewManager.GetCount(), nBefore, 20000);
        // The file may still be growing after the window has gone, so its size is polled, with a
        // new QFileInfo each time.
        if (bSave)
            QTRY_COMPARE_WITH_TIMEOUT(QFileInfo(target.filePath(QStringLiteral("attached.pdf"))).size(),
                                      qint64(OnePagePdf().size()), 20000);
        else
            QVERIFY(QDir(target.path()).isEmpty());
    }

private:
    E2eLumoFixture m_fixture;
    E2eHttpServer m_server;
};

LUMO_TEST_MAIN(TstPdf)
#include "tst_pdf.moc"
