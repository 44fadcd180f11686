#include "platform/dialogs/Dialog.h"

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

#include "platform/dialogs/DialogUnits.h"
#include "platform/dialogs/ModalWindows.h"
#include "platform/dialogs/Static.h"
#include "platform/framework/MDIFrameWnd.h"
#include "platform/framework/WinApp.h"
#include "res/AppIcons.h"

namespace {
constexpr const char* kControlIdProperty = "lumoControlId";
constexpr int kIconSize = 32;  // a static icon takes the size of the icon, not its template's

// The template's place is counted from the owner's client area, which for a main window
// begins below its menu bar.
QPoint OwnerClientOrigin(QWidget* pOwner)
{
    if (!pOwner)
        return QPoint(0, 0);
    int nTop = 0;
    if (auto* pMainWindow = qobject_cast<QMainWindow*>(pOwner)) {
        if (QWidget* pMenu = pMainWindow->menuWidget(); pMenu && pMenu->isVisible())
            nTop = pMenu->geometry().bottom() + 1;
    }
    return pOwner->mapToGlobal(QPoint(0, nTop));
}
}  // namespace

void DDX_Control(CDataExchange* pDX, int nIDC, CStatic& rControl)
{
    if (rControl.IsWindow() || pDX->m_bSaveAndValidate)
        return;
    rControl.SubclassDlgItem(nIDC, pDX->m_pDlgWnd);
}

CDialog::CDialog(UINT nIDTemplate, QWidget* pParentWnd)
    : m_nIDTemplate(nIDTemplate), m_pParentWnd(pParentWnd)
{
}

CDialog::~CDialog() = default;

int CDialog::DoModal()
{
    const DialogResource* pResource = FindDialogResource(m_nIDTemplate);
    if (!pResource)
        return -1;
    QWidget* pOwner = m_pParentWnd;
    if (!pOwner) {
        CMDIFrameWnd* pMainWnd = AfxGetMainWnd();
        if (pMainWnd && pMainWnd->isVisible())
            pOwner = pMainWnd;
    }
    // A caption with the close box only: without the customise flag the window manager
    // would add minimise and maximise boxes that a modal frame does not have.
    setParent(pOwner, kModalFrameFlags);
    if (!CreateFromTemplate(*pResource))
        return -1;
    move(OwnerClientOrigin(pOwner) + MapDialogRect(QRect(pResource->x, pResource->y, 0, 0), m_baseUnits).topLeft());
    if (OnInitDialog()) {
        for (QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (pChild->focusPolicy() & Qt::TabFocus) {
                pChild->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    const int nResult = exec() == QDialog::Accepted ? int(IDOK) : int(IDCANCEL);
    // The dialog is the caller's object: the owner must not delete it.
    setParent(nullptr);
    return nResult;
}

bool CDialog::CreateFromTemplate(const DialogResource& resource)
{
    setWindowTitle(QString::fromUtf8(resource.pszCaption));
    setFont(DialogFont(resource.pszFaceName, resource.nPointSize));
    m_baseUnits = DialogBaseUnits(font());
    for (const DialogItemResource& item : resource.items) {
        if (!CreateItem(item))
            return false;
    }
    setFixedSize(MapDialogRect(QRect(0, 0, resource.cx, resource.cy), m_baseUnits).size());
    return true;
}

QWidget* CDialog::CreateItem(const DialogItemResource& item)
{
    const QRect rect = MapDialogRect(QRect(item.x, item.y, item.cx, item.cy), m_baseUnits);
    QWidget* pWidget = nullptr;
    if (item.kind == DialogItemKind::PushButton) {
        auto* pButton = new QPushButton(QString::fromUtf8(item.pszText), this);
        pButton->setAutoDefault(false);
        pButton->setDefault(item.dwStyle & BS_DEFPUSHBUTTON);
        pButton->setFocusPolicy((item.dwStyle & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
        const int nID = item.nID;
        connect(pButton, &QPushButton::clicked, this, [this, nID] {
            if (nID == int(IDOK))
                OnOK();
            else if (nID == int(IDCANCEL))
                OnCancel();
        });
        pButton->setGeometry(rect);
        pWidget = pButton;
    } else {
        auto* pLabel = new QLabel(this);
        pLabel->setTextFormat(Qt::PlainText);
        pLabel->setFocusPolicy(Qt::NoFocus);
        CStatic::ApplyStyle(pLabel, item.dwStyle);
        if ((item.dwStyle & SS_TYPEMASK) == SS_ICON) {
            pLabel->setPixmap(AppIcon(item.nIconID).pixmap(kIconSize, kIconSize));
            pLabel->setGeometry(QRect(rect.topLeft(), QSize(kIconSize, kIconSize)));
        } else {
            pLabel->setText(QString::fromUtf8(item.pszText));
            pLabel->setGeometry(rect);
        }
        pWidget = pLabel;
    }
    pWidget->setProperty(kControlIdProperty, item.nID);
    pWidget->show();
    return pWidget;
}

QWidget* CDialog::GetDlgItem(int nID) const
{
    for (QWidget* pChild : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QVariant id = pChild->property(kControlIdProperty);
        if (id.isValid() && id.toInt() == nID)
            return pChild;
    }
    return nullptr;
}

bool CDialog::UpdateData(bool bSaveAndValidate)
{
    CDataExchange dx{this, bSaveAndValidate};
    DoDataExchange(&dx);
    return true;
}

bool CDialog::OnInitDialog()
{
    UpdateData(false);
    return true;
}

void CDialog::OnOK()
{
    UpdateData(true);
    accept();
}

void CDialog::OnCancel()
{
    QDialog::reject();
}

// Escape and the close box come here.
void CDialog::reject()
{
    OnCancel();
}
