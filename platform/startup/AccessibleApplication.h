// The program as assistive technologies see it at the top of its accessibility tree:
// its windows. Qt Quick's offscreen windows, in which each web view draws before the view
// shows it, are no windows of their own for the user; they appear inside their view, so
// they are left out here (a screen reader would otherwise list a nameless "Offscreen"
// frame per page beside the main window).
#pragma once

#include <QAccessibleObject>
#include <QObjectList>

class QWindow;

class CAccessibleApplication : public QAccessibleApplication {
public:
    // Before the QApplication exists: the toolkit then asks this class for the program's
    // interface. It is asked only when something wants the accessibility tree.
    static void Install();

    // Whether window is drawn into another window instead of being one on the screen.
    static bool IsOffscreen(QWindow* pWindow);

    int childCount() const override;
    int indexOfChild(const QAccessibleInterface* pChild) const override;
    QAccessibleInterface* child(int nIndex) const override;

private:
    static QObjectList Windows();
};
