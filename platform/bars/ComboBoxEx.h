// An editable drop-down box whose two user actions are told apart: Enter in the edit
// field, and an item picked from the dropped list. Neither Qt's own insertion of the
// typed text nor its matching of typed text against the items takes place: the owner
// decides what the list holds, and only the user changes the edit text.
#pragma once

#include <QComboBox>
#include <QRect>

#include "platform/bars/BarStyle.h"
#include "res/Resource.h"

class CComboBoxEx : public QComboBox {
    Q_OBJECT
public:
    CComboBoxEx();
    ~CComboBoxEx() override;

    // rect gives the width of the box and the height with its list dropped. False when
    // the box cannot be made.
    bool Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID);

    // Inserts an item with strText before nIndex; -1 appends. Returns its index, or -1.
    int InsertItem(int nIndex, const QString& strText);
    int GetCount() const { return count(); }
    QString GetItemText(int nIndex) const { return itemText(nIndex); }
    // The index of the item picked last, or -1.
    int GetCurSel() const { return m_nPicked; }
    // The whole text of the edit field.
    QString GetWindowText() const;

    // While the owner handles EditEnter or SelEndOk: the address the user entered (the
    // edit text, or the item picked); null at every other time. The browser view keeps the
    // typed-address history from it, as a platform browser keeps what its address bar
    // was given.
    static const QString* UserEntry() { return s_pUserEntry; }

    void showPopup() override;
    void hidePopup() override;

signals:
    // Enter was pressed in the edit field.
    void EditEnter();
    // An item was picked from the dropped list (the platform's select-end-OK).
    void SelEndOk();

protected:
    // Keys reach the edit field two ways: through the box, which holds the focus and
    // hands them on by a direct call that no event filter sees, and straight to the
    // field. Enter is caught on both.
    void keyPressEvent(QKeyEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void OnActivated(int nIndex);
    void EmitEditEnter();

    static const QString* s_pUserEntry;

    int m_nPicked = -1;
    bool m_bListDropped = false;
};
