// Puts the child windows of a multi-document area where the placement rule says: each
// new one on the next step of the staircase, and all of them again on Window, Cascade,
// each at the size a new window gets.
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QRect>

class QMdiArea;
class QMdiSubWindow;
class QWidget;

class CChildPlacer : public QObject {
    Q_OBJECT
public:
    // pFrameWnd is the main window around pArea.
    CChildPlacer(QWidget* pFrameWnd, QMdiArea* pArea);

    // Places pChild, just added to the area, after the windows that are there already.
    void PlaceNew(QMdiSubWindow* pChild);
    // The staircase again, from the bottom window to the top one; minimised windows
    // stay where they are, maximised ones come back to normal first.
    void Cascade();

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    QSize ClientSize() const;
    int Step(QMdiSubWindow* pChild) const;
    void PlaceAgain();

    // Windows made before the main window first shows (the first browser window, the
    // windows of an automation client) are placed in an area that has no size yet.
    // They follow the area's size until a window is placed in the shown area or the
    // windows are cascaded, so that they get the size every later window gets; one the
    // user has moved or sized meanwhile is left where the user put it.
    struct Provisional {
        QPointer<QMdiSubWindow> pChild;
        int nIndex = 0;
        QRect rect;
    };

    QWidget* m_pFrameWnd;
    QPointer<QMdiArea> m_pArea;
    QList<Provisional> m_provisional;
};
