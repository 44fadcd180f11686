// Printing a page: a preview with its page count first, then the printer. To a PDF file
// the engine writes its own vector PDF, page by page as the page lays itself out for
// paper, instead of pictures of each page. What it is doing shows in the status bar.
#pragma once

class QPrinter;
class QWebEngineView;
class QWidget;

class CPagePrinter {
public:
    // Runs the preview for pBrowser's page on pPrinter; false when the user printed
    // nothing or printing failed.
    static bool PrintWithPreview(QWebEngineView* pBrowser, QPrinter* pPrinter, QWidget* pParent);
    // Prints pBrowser's page on pPrinter now and waits for the engine; a PDF file
    // printer gets the engine's vector PDF.
    static bool PrintNow(QWebEngineView* pBrowser, QPrinter* pPrinter);
    // A printer that writes a PDF file (and is no preview).
    static bool WritesPdfFile(QPrinter* pPrinter);
};
