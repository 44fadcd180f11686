#include "view/FindBar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QWebEngineFindTextResult>
#include <QWebEngineView>

#include "res/StringTable.h"

namespace {
QToolButton* Button(Qt::ArrowType arrow, const QString& strText, UINT nTip, QWidget* pParent)
{
    auto* pButton = new QToolButton(pParent);
    if (arrow != Qt::NoArrow)
        pButton->setArrowType(arrow);
    else
        pButton->setText(strText);
    pButton->setToolTip(ResourceString(nTip));
    // The tip without its key in brackets: "上一个", "下一个", "关闭".
    pButton->setAccessibleName(ResourceString(nTip).section(QStringLiteral(" ("), 0, 0));
    pButton->setAutoRaise(true);
    pButton->setFocusPolicy(Qt::NoFocus);
    return pButton;
}

bool IsEnter(const QKeyEvent* pKey)
{
    return pKey->key() == Qt::Key_Return || pKey->key() == Qt::Key_Enter;
}
}  // namespace

CFindBar::CFindBar(QWebEngineView* pBrowser, QWidget* pParent) : QWidget(pParent), m_pBrowser(pBrowser)
{
    setObjectName(QStringLiteral("FindBar"));
    // One row under the page; the page keeps all the height the row leaves.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* pLayout = new QHBoxLayout(this);
    pLayout->setContentsMargins(4, 2, 4, 2);
    pLayout->addWidget(new QLabel(ResourceString(IDS_FIND_LABEL), this));
    m_pField = new QLineEdit(this);
    m_pField->setObjectName(QStringLiteral("FindField"));
    m_pField->setAccessibleName(ResourceString(IDS_FIND_LABEL).remove(QLatin1Char(':')));
    m_pField->setMaximumWidth(260);
    pLayout->addWidget(m_pField);
    QToolButton* pPrevious = Button(Qt::UpArrow, QString(), IDS_FIND_PREVIOUS, this);
    QToolButton* pNext = Button(Qt::DownArrow, QString(), IDS_FIND_NEXT, this);
    pLayout->addWidget(pPrevious);
    pLayout->addWidget(pNext);
    m_pCount = new QLabel(this);
    m_pCount->setObjectName(QStringLiteral("FindCount"));
    pLayout->addWidget(m_pCount);
    pLayout->addStretch(1);
    QToolButton* pClose = Button(Qt::NoArrow, QStringLiteral("✕"), IDS_FIND_CLOSE, this);
    pLayout->addWidget(pClose);
    connect(pPrevious, &QToolButton::clicked, this, &CFindBar::FindPrevious);
    connect(pNext, &QToolButton::clicked, this, &CFindBar::FindNext);
    connect(pClose, &QToolButton::clicked, this, &CFindBar::Close);
    connect(m_pField, &QLineEdit::textChanged, this, [this](const QString& strText) { Find(strText, {}); });
    m_pField->installEventFilter(this);
    // A new page has matches of its own: the open bar finds its text there again.
    connect(m_pBrowser, &QWebEngineView::loadFinished, this, [this] {
        if (isVisible())
            Find(m_pField->text(), {});
    });
    hide();
}

void CFindBar::Open()
{
    const bool bWasOpen = isVisible();
    show();
    m_pField->setFocus(Qt::ShortcutFocusReason);
    m_pField->selectAll();
    if (!bWasOpen && !m_pField->text().isEmpty())
        Find(m_pField->text(), {});
}

// The text stays for the next time; the page loses its highlight at once.
void CFindBar::Close()
{
    const bool bHadFocus = m_pField->hasFocus();
    hide();
    Find(QString(), {});
    if (bHadFocus && m_pBrowser)
        m_pBrowser->setFocus(Qt::OtherFocusReason);
}

void CFindBar::FindNext()
{
    Find(m_pField->text(), {});
}

void CFindBar::FindPrevious()
{
    Find(m_pField->text(), QWebEnginePage::FindBackward);
}

QString CFindBar::CountText() const
{
    return m_pCount->text();
}

QString CFindBar::CountText(const QString& strSearched, int nActiveMatch, int nMatches)
{
    if (strSearched.isEmpty())
        return QString();
    if (nMatches <= 0)
        return ResourceString(IDS_FIND_NONE);
    return ResourceString(IDS_FIND_COUNT).arg(nActiveMatch).arg(nMatches);
}

// The engine goes on from the current match when asked for the same text again.
void CFindBar::Find(const QString& strText, QWebEnginePage::FindFlags flags)
{
    const quint64 nRequest = ++m_nRequest;
    if (strText.isEmpty())
        m_pCount->clear();
    if (!m_pBrowser)
        return;
    const QPointer<CFindBar> pSelf(this);
    m_pBrowser->page()->findText(strText, flags, [pSelf, nRequest, strText](const QWebEngineFindTextResult& result) {
        if (!pSelf || nRequest != pSelf->m_nRequest)
            return;
        pSelf->m_pCount->setText(CountText(strText, result.activeMatch(), result.numberOfMatches()));
    });
}

// Enter and Esc belong to the field while it has the focus, before any key of the window.
bool CFindBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched != m_pField)
        return QWidget::eventFilter(pWatched, pEvent);
    if (pEvent->type() != QEvent::ShortcutOverride && pEvent->type() != QEvent::KeyPress)
        return false;
    auto* pKey = static_cast<QKeyEvent*>(pEvent);
    const bool bOurs = IsEnter(pKey) || (pKey->key() == Qt::Key_Escape && pKey->modifiers() == Qt::NoModifier);
    if (!bOurs)
        return false;
    if (pEvent->type() == QEvent::ShortcutOverride) {
        pEvent->accept();
        return true;
    }
    if (pKey->key() == Qt::Key_Escape)
        Close();
    else if (pKey->modifiers() & Qt::ShiftModifier)
        FindPrevious();
    else
        FindNext();
    return true;
}
