#include "app/OptionsPermissionsPage.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "browser/PermissionStore.h"
#include "browser/PermissionText.h"
#include "res/StringTable.h"

namespace {
enum LabelLine { SiteLine, KindLine, AnswerLine, RevokeLine, EmptyLine, AllowLine, DenyLine };
constexpr int kKindRole = Qt::UserRole + 1;
}  // namespace

COptionsPermissionsPage::COptionsPermissionsPage(QWidget* pParent)
    : COptionsPage(pParent), m_pList(new QTreeWidget(this)),
      m_pRevoke(new QPushButton(ResourceStringLine(IDS_PERMISSION_LABELS, RevokeLine), this)),
      m_pEmpty(new QLabel(ResourceStringLine(IDS_PERMISSION_LABELS, EmptyLine), this))
{
    m_pList->setObjectName(QStringLiteral("Permissions"));
    m_pList->setRootIsDecorated(false);
    m_pList->setHeaderLabels({ResourceStringLine(IDS_PERMISSION_LABELS, SiteLine),
                              ResourceStringLine(IDS_PERMISSION_LABELS, KindLine),
                              ResourceStringLine(IDS_PERMISSION_LABELS, AnswerLine)});
    m_pList->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_pRevoke->setObjectName(QStringLiteral("Revoke"));
    m_pRevoke->setAutoDefault(false);
    m_pEmpty->setObjectName(QStringLiteral("NoPermissions"));
    auto* pLayout = new QVBoxLayout(this);
    pLayout->addWidget(m_pList, 1);
    pLayout->addWidget(m_pEmpty);
    pLayout->addWidget(m_pRevoke, 0, Qt::AlignLeft);
    connect(m_pRevoke, &QPushButton::clicked, this, &COptionsPermissionsPage::RevokeCurrent);
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this] { m_pRevoke->setEnabled(m_pList->currentItem()); });
}

void COptionsPermissionsPage::Load()
{
    m_pList->clear();
    for (const SRememberedPermission& permission : CPermissionStore::List()) {
        auto* pItem = new QTreeWidgetItem(m_pList, {permission.strOrigin, PermissionName(permission.kind),
                                                    ResourceStringLine(IDS_PERMISSION_LABELS, permission.bAllowed ? AllowLine : DenyLine)});
        pItem->setData(0, kKindRole, int(permission.kind));
    }
    m_pList->resizeColumnToContents(1);
    m_pList->resizeColumnToContents(2);
    m_pEmpty->setVisible(m_pList->topLevelItemCount() == 0);
    m_pRevoke->setEnabled(m_pList->currentItem());
}

void COptionsPermissionsPage::RevokeCurrent()
{
    QTreeWidgetItem* pItem = m_pList->currentItem();
    if (!pItem)
        return;
    CPermissionStore::Revoke(pItem->text(0), EPermission(pItem->data(0, kKindRole).toInt()));
    Load();
}
