#include "platform/shell/CommandLineSplit.h"

namespace {
bool IsBlank(QChar ch)
{
    return ch == QLatin1Char(' ') || ch == QLatin1Char('\t');
}
}  // namespace

bool SplitCommandLine(const QString& strCommand, QStringList* pWords)
{
    QStringList words;
    QString strWord;
    bool bInWord = false;
    enum { Plain, Double, Single } state = Plain;
    const qsizetype nLength = strCommand.size();
    for (qsizetype i = 0; i < nLength; ++i) {
        const QChar ch = strCommand.at(i);
        switch (state) {
        case Plain:
            if (IsBlank(ch)) {
                if (bInWord)
                    words.append(strWord);
                strWord.clear();
                bInWord = false;
            } else if (ch == QLatin1Char('"')) {
                state = Double;
                bInWord = true;
            } else if (ch == QLatin1Char('\'')) {
                state = Single;
                bInWord = true;
            } else if (ch == QLatin1Char('\\')) {
                if (++i == nLength)
                    return false;
                strWord += strCommand.at(i);
                bInWord = true;
            } else {
                strWord += ch;
                bInWord = true;
            }
            break;
        case Double:
            if (ch == QLatin1Char('"')) {
                state = Plain;
            } else if (ch == QLatin1Char('\\') && i + 1 < nLength
                       && (strCommand.at(i + 1) == QLatin1Char('"') || strCommand.at(i + 1) == QLatin1Char('\\'))) {
                strWord += strCommand.at(++i);
            } else {
                strWord += ch;
            }
            break;
        case Single:
            if (ch == QLatin1Char('\''))
                state = Plain;
            else
                strWord += ch;
            break;
        }
    }
    if (state != Plain)
        return false;
    if (bInWord)
        words.append(strWord);
    *pWords = words;
    return true;
}
