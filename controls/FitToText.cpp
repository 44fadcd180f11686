#include "controls/FitToText.h"

#include "res/DialogResources.h"

QRect FitRectToText(const QRect& rect, const QSize& sizeText, DWORD dwStyle)
{
    int nLeft = rect.x();
    int nTop = rect.y();
    int nRight = rect.x() + rect.width();
    int nBottom = rect.y() + rect.height();

    if (dwStyle & SS_CENTERIMAGE) {
        const int nInset = (rect.height() - sizeText.height()) / 2;
        nTop += nInset;
        nBottom -= nInset;
    } else {
        nBottom = nTop + sizeText.height();
    }

    if (dwStyle & SS_CENTER) {
        const int nInset = (rect.width() - sizeText.width()) / 2;
        nLeft += nInset;
        nRight -= nInset;
    } else if (dwStyle & SS_RIGHT) {
        nLeft = nRight - sizeText.width();
    } else {
        nRight = nLeft + sizeText.width();
    }
    return QRect(nLeft, nTop, nRight - nLeft, nBottom - nTop);
}
