// One page of the options dialog. A page shows the stored values when it is loaded, and
// on Apply first checks every field it has, then writes: a page that finds a problem
// writes nothing and names the field, so the dialog can show why and where.
#pragma once

#include <QWidget>

#include "browser/OptionValues.h"
#include "res/Resource.h"

class COptionsPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    struct Problem {
        QString strText;            // empty when there is none
        QWidget* pField = nullptr;  // where the user puts it right
    };

    // What the user is told when the store refused a value or gave back another one;
    // no problem when the write went through.
    static Problem WriteProblem(const OptionWrite& write, const QString& strSetting, QWidget* pField);

    // Shows the stored values.
    virtual void Load() {}
    // The first field whose text the rules refuse.
    virtual Problem Check() { return {}; }
    // Writes the values; the first one the store refused or did not read back as written.
    virtual Problem Save() { return {}; }
};

// The label text nLine of string nID without its mnemonic and colon, for messages that
// name a setting as the user sees it.
QString PlainLabel(UINT nID, int nLine);
