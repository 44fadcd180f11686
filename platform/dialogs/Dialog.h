// A modal dialog built from a dialog template: the window and its controls are made when
// the dialog runs, then the initialisation hook binds objects to controls through the
// data exchange. The OK button (command 1), Enter, Escape and the close box end it.
#pragma once

#include <QDialog>

#include "res/DialogResources.h"

class CStatic;
class CDialog;

// What the data exchange of one pass needs: the dialog, and which way the data goes.
struct CDataExchange {
    CDialog* m_pDlgWnd;
    bool m_bSaveAndValidate;
};

// Binds control nIDC to rControl on the first exchange: the object takes over the
// control's window, which runs its attach hook.
void DDX_Control(CDataExchange* pDX, int nIDC, CStatic& rControl);

class CDialog : public QDialog {
    Q_OBJECT
public:
    // The owner is chosen when the dialog runs: pParentWnd, else the application's main
    // window while it is on screen.
    explicit CDialog(UINT nIDTemplate, QWidget* pParentWnd = nullptr);
    ~CDialog() override;

    // Builds the dialog from its template, initialises it and runs it; IDOK or IDCANCEL,
    // -1 when the template is missing.
    int DoModal();

    // Control nID, once the dialog is built.
    QWidget* GetDlgItem(int nID) const;
    UINT TemplateId() const { return m_nIDTemplate; }
    // The dialog font's character size that the template's units were converted with.
    QSize BaseUnits() const { return m_baseUnits; }

    bool UpdateData(bool bSaveAndValidate = true);

protected:
    virtual void DoDataExchange(CDataExchange* pDX) { Q_UNUSED(pDX); }
    // True gives the focus to the first control that takes it.
    virtual bool OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();

    void reject() override;

private:
    bool CreateFromTemplate(const DialogResource& resource);
    QWidget* CreateItem(const DialogItemResource& item);

    UINT m_nIDTemplate;
    QWidget* m_pParentWnd;
    QSize m_baseUnits;
};
