#include "platform/framework/OpenFailures.h"

#include <QMessageBox>
#include <QPointer>

#include "platform/framework/WinApp.h"
#include "platform/dialogs/ModalWindows.h"
#include "res/StringTable.h"

namespace {
QStringList s_messages;
QPointer<QMessageBox> s_pBox;
}  // namespace

QMessageBox* COpenFailures::Box()
{
    return s_pBox;
}

QString COpenFailures::Text(const QStringList& messages, int nListed)
{
    const int nShown = qMin(int(messages.size()), qMax(1, nListed));
    QStringList lines = messages.mid(0, nShown);
    if (messages.size() > nShown)
        lines << ResourceString(IDS_OPEN_FAILURES_MORE).arg(messages.size() - nShown);
    return lines.join(QLatin1Char('\n'));
}

void COpenFailures::Report(const QString& strMessage)
{
    s_messages << strMessage;
    if (s_pBox) {
        s_pBox->setText(Text(s_messages));
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, AfxGetApp() ? AfxGetApp()->AppTitle() : QString(), Text(s_messages),
                    QMessageBox::Ok, AfxMessageBoxParent());
    box.setObjectName(QStringLiteral("AfxMessageBox"));
    box.setWindowFlags(kModalFrameFlags);
    s_pBox = &box;
    box.exec();
    s_pBox = nullptr;
    s_messages.clear();
}
