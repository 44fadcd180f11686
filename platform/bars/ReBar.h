// A rebar: a row of bands under the toolbar, each a label and a child window, with a
// gripper by which the user moves and sizes it. Each band is a tool bar of its own in the
// frame's top area, on a line below the toolbars that were there before; Qt lays the
// bands of one line side by side and gives the last one the rest of the line. A band's
// child fills its band and is never narrower than it was made; when the frame is too
// narrow for the bands of a row, the rest go on to the next row.
#pragma once

#include <QList>
#include <QObject>
#include <QPixmap>
#include <QPointer>

#include "platform/bars/BarStyle.h"
#include "res/Resource.h"

class QLabel;
class QMainWindow;
class QToolBar;
class QWidget;

class CReBar : public QObject {
    Q_OBJECT
public:
    CReBar();
    ~CReBar() override;

    // Opens the rebar's line in pParentWnd's top area; false when it cannot be made.
    bool Create(QMainWindow* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID);
    bool HasWindow() const { return m_pFrame != nullptr; }

    // Appends a band holding pBar, labelled strText. The band owns pBar from now on.
    bool AddBar(QWidget* pBar, const QString& strText, const QPixmap& bmp = QPixmap(),
                DWORD dwStyle = RBBS_GRIPPERALWAYS | RBBS_FIXEDBMP);

    int GetBandCount() const { return int(m_bands.size()); }
    QToolBar* GetBand(int nBand) const;
    QString GetBandText(int nBand) const;
    QWidget* GetBandChild(int nBand) const;

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    struct Band {
        QPointer<QToolBar> pBar;
        QPointer<QLabel> pLabel;
        QPointer<QWidget> pChild;
        DWORD dwStyle = 0;
    };

    QList<Band> BandsInOrder() const;
    // Puts the row breaks where the frame's width wants them.
    void WrapBands();
    void RestoreSqueezedBands();
    static int MinBandWidth(const Band& band);

    QMainWindow* m_pFrame = nullptr;
    DWORD m_dwStyle = 0;
    QList<Band> m_bands;
    bool m_bRestorePending = false;
};
