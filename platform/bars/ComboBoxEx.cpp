#include "platform/bars/ComboBoxEx.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "text/FaultInjection.h"

const QString* CComboBoxEx::s_pUserEntry = nullptr;

namespace {
// Sets the user's entry for the length of one report to the owner; reports may nest
// (a handler that runs an event loop), so the outer entry comes back afterwards.
class UserEntryScope {
public:
    UserEntryScope(const QString*& pEntry, const QString& strText) : m_pEntry(pEntry), m_pOuter(pEntry), m_strText(strText)
    {
        m_pEntry = &m_strText;
    }
    ~UserEntryScope() { m_pEntry = m_pOuter; }
    UserEntryScope(const UserEntryScope&) = delete;
    UserEntryScope& operator=(const UserEntryScope&) = delete;

private:
    const QString*& m_pEntry;
    const QString* m_pOuter;
    const QString m_strText;
};
}  // namespace

CComboBoxEx::CComboBoxEx() = default;

CComboBoxEx::~CComboBoxEx() = default;

bool CComboBoxEx::Create(DWORD dwStyle, const QRect& rect, QWidget* pParentWnd, UINT nID)
{
    if (!pParentWnd || CFaultInjection::ShouldFail(FaultPoint::ComboBoxCreate))
        return false;
    setParent(pParentWnd);
    setObjectName(QStringLiteral("ComboBoxEx%1").arg(nID));
    setEditable(dwStyle & CBS_DROPDOWN);
    // Qt would insert the typed text itself on Enter, complete it inline from the items
    // while the user types, and, when the edit loses the focus, make a matching item
    // current (changing the text's case and reporting a pick the user never made).
    setInsertPolicy(QComboBox::NoInsert);
    if (QLineEdit* pEdit = lineEdit()) {
        setCompleter(nullptr);
        disconnect(pEdit, &QLineEdit::editingFinished, this, nullptr);
        disconnect(pEdit, &QLineEdit::returnPressed, this, nullptr);
        pEdit->installEventFilter(this);
    }
    // The box is as wide as it was made, whatever its items hold; a rebar band it sits
    // in takes that as the least width and may give it more.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(0);
    resize(rect.width(), height());
    setMaxVisibleItems(qMax(1, (rect.height() - sizeHint().height()) / qMax(1, fontMetrics().height())));
    connect(this, &QComboBox::activated, this, &CComboBoxEx::OnActivated);
    setVisible(dwStyle & WS_VISIBLE);
    return true;
}

int CComboBoxEx::InsertItem(int nIndex, const QString& strText)
{
    if (nIndex < -1 || nIndex > count())
        return -1;
    const int nAt = nIndex == -1 ? count() : nIndex;
    // Inserting into an empty editable box would make the item current and copy its
    // text into the edit field.
    const QString strEdit = GetWindowText();
    insertItem(nAt, strText);
    if (lineEdit() && lineEdit()->text() != strEdit)
        lineEdit()->setText(strEdit);
    return nAt;
}

QString CComboBoxEx::GetWindowText() const
{
    return lineEdit() ? lineEdit()->text() : currentText();
}

void CComboBoxEx::showPopup()
{
    m_bListDropped = true;
    QComboBox::showPopup();
}

// The list closes before its pick is reported, so the pick must still find it dropped.
void CComboBoxEx::hidePopup()
{
    QComboBox::hidePopup();
    QTimer::singleShot(0, this, [this] { m_bListDropped = false; });
}

namespace {
bool IsEnter(const QKeyEvent* pEvent)
{
    return pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter;
}
}  // namespace

void CComboBoxEx::keyPressEvent(QKeyEvent* pEvent)
{
    if (lineEdit() && IsEnter(pEvent)) {
        pEvent->accept();
        EmitEditEnter();
        return;
    }
    QComboBox::keyPressEvent(pEvent);
}

bool CComboBoxEx::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == lineEdit() && pEvent->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(pEvent))) {
        EmitEditEnter();
        return true;
    }
    return QComboBox::eventFilter(pWatched, pEvent);
}

// Qt also reports arrow keys on the closed box as activation; only a pick from the
// dropped list counts.
void CComboBoxEx::OnActivated(int nIndex)
{
    if (!m_bListDropped)
        return;
    m_bListDropped = false;
    m_nPicked = nIndex;
    const UserEntryScope entry(s_pUserEntry, GetItemText(nIndex));
    emit SelEndOk();
}

void CComboBoxEx::EmitEditEnter()
{
    const UserEntryScope entry(s_pUserEntry, GetWindowText());
    emit EditEnter();
}
