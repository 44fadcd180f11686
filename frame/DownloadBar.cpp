#include "frame/DownloadBar.h"

#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "browser/DownloadList.h"
#include "controls/HyperLink.h"
#include "frame/DownloadRow.h"
#include "platform/framework/WinApp.h"
#include "platform/shell/ShellOpen.h"
#include "res/StringTable.h"

namespace {
constexpr int kClearLine = 4;

void ShowOpenFailure(QWidget* pParent, const QString& strText)
{
    auto* pBox = new QMessageBox(QMessageBox::Warning, AfxGetApp() ? AfxGetApp()->AppTitle() : QString(), strText,
                                 QMessageBox::Ok, pParent);
    pBox->setObjectName(QStringLiteral("DownloadOpenFailed"));
    pBox->setAttribute(Qt::WA_DeleteOnClose);
    pBox->open();
}
}  // namespace

CDownloadBar::CDownloadBar(CDownloadList* pList, QWidget* pParent)
    : QDockWidget(ResourceString(IDS_DOWNLOADS_TITLE), pParent), m_pList(pList), m_pRowsLayout(new QVBoxLayout),
      m_pClear(new QPushButton(ResourceStringLine(IDS_DOWNLOAD_BUTTONS, kClearLine)))
{
    setObjectName(QStringLiteral("DownloadBar"));
    auto* pRows = new QWidget;
    m_pRowsLayout->setContentsMargins(0, 0, 0, 0);
    m_pRowsLayout->setSpacing(0);
    auto* pRowsOuter = new QVBoxLayout(pRows);
    pRowsOuter->setContentsMargins(0, 0, 0, 0);
    pRowsOuter->addLayout(m_pRowsLayout);
    pRowsOuter->addStretch(1);
    auto* pScroll = new QScrollArea;
    pScroll->setWidgetResizable(true);
    pScroll->setWidget(pRows);
    m_pClear->setObjectName(QStringLiteral("ClearList"));
    auto* pBody = new QWidget;
    auto* pLayout = new QVBoxLayout(pBody);
    pLayout->setContentsMargins(0, 0, 0, 4);
    pLayout->addWidget(pScroll, 1);
    pLayout->addWidget(m_pClear, 0, Qt::AlignRight);
    setWidget(pBody);
    connect(m_pClear, &QPushButton::clicked, this, [this] { m_pList->Clear(); });
    connect(pList, &CDownloadList::rowAdded, this, &CDownloadBar::OnRowAdded);
    connect(pList, &CDownloadList::rowChanged, this, &CDownloadBar::OnRowChanged);
    connect(pList, &CDownloadList::rowsReset, this, &CDownloadBar::Rebuild);
    Rebuild();
}

void CDownloadBar::Rebuild()
{
    qDeleteAll(m_rows);
    m_rows.clear();
    for (int i = 0; i < m_pList->Rows().size(); ++i)
        OnRowAdded(i);
}

void CDownloadBar::OnRowAdded(int nRow)
{
    auto* pRow = new CDownloadRow;
    m_rows.insert(nRow, pRow);
    // The newest at the top.
    m_pRowsLayout->insertWidget(int(m_rows.size()) - 1 - nRow, pRow);
    connect(pRow, &CDownloadRow::clicked, this, [this, pRow](int nButton) {
        const int nIndex = int(m_rows.indexOf(pRow));
        switch (nButton) {
        case CDownloadRow::Cancel: m_pList->Cancel(nIndex); break;
        case CDownloadRow::Open: Open(nIndex); break;
        case CDownloadRow::ShowInFolder: ShowInFolder(nIndex); break;
        case CDownloadRow::Retry: m_pList->Retry(nIndex); break;
        default: break;
        }
    });
    OnRowChanged(nRow);
}

void CDownloadBar::OnRowChanged(int nRow)
{
    if (nRow < 0 || nRow >= m_rows.size() || nRow >= m_pList->Rows().size())
        return;
    const CDownloadList::Row& row = m_pList->Rows().at(nRow);
    using State = CDownloadList::State;
    m_rows.at(nRow)->Display(row.Name(), CDownloadList::StatusText(row), row.nReceived, row.nTotal, row.state == State::Running,
                          row.state == State::Done, row.state == State::Failed || row.state == State::Cancelled);
    m_pClear->setEnabled(true);
}

// Through the desktop's opener, with the path as its one argument: no shell ever reads it.
void CDownloadBar::Open(int nRow)
{
    if (nRow < 0 || nRow >= m_pList->Rows().size())
        return;
    const QString strPath = m_pList->Rows().at(nRow).strPath;
    if (!QFileInfo::exists(strPath)) {
        ShowOpenFailure(this, ResourceString(IDS_DOWNLOAD_FILE_GONE).arg(strPath));
        return;
    }
    const UINT nCode = ShellExecute("open", strPath, SW_SHOW);
    if (!IsOpenSuccess(nCode))
        ShowOpenFailure(this, ResourceString(IDS_OPEN_FAILED).arg(strPath, CHyperLink::OpenErrorText(nCode)));
}

void CDownloadBar::ShowInFolder(int nRow)
{
    if (nRow < 0 || nRow >= m_pList->Rows().size())
        return;
    const QString strFolder = QFileInfo(m_pList->Rows().at(nRow).strPath).absolutePath();
    if (!QFileInfo(strFolder).isDir()) {
        ShowOpenFailure(this, ResourceString(IDS_DOWNLOAD_FILE_GONE).arg(strFolder));
        return;
    }
    const UINT nCode = ShellExecute("open", strFolder, SW_SHOW);
    if (!IsOpenSuccess(nCode))
        ShowOpenFailure(this, ResourceString(IDS_OPEN_FAILED).arg(strFolder, CHyperLink::OpenErrorText(nCode)));
}
