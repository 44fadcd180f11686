// Whether the desktop opens web links in Lumo, asked of and told to the desktop's own
// tool (xdg-settings), started with an argument list and never waited on.
#pragma once

#include <QObject>
#include <QString>

class CDefaultBrowser : public QObject {
    Q_OBJECT
public:
    // The desktop entry Lumo installs.
    static constexpr const char* kDesktopEntry = "lumo.desktop";

    enum class State { Unknown, Lumo, Other, None };
    // The answer of "xdg-settings get default-web-browser": its exit status and output.
    static State StateFromAnswer(int nExitCode, const QString& strOutput);

    using QObject::QObject;
    // A question still out when the page goes is ended; its answer has no one to go to.
    ~CDefaultBrowser() override;

    // Asks the desktop; answered by stateKnown.
    void Query();
    // Makes Lumo the default; answered by madeDefault, then stateKnown.
    void MakeDefault();

signals:
    // strEntry: the desktop entry of the default browser, empty when there is none;
    // strProblem: why the desktop could not be asked.
    void stateKnown(CDefaultBrowser::State state, const QString& strEntry, const QString& strProblem);
    void madeDefault(bool bDone, const QString& strProblem);

private:
    void Run(const QStringList& arguments, const std::function<void(int, const QString&, const QString&)>& done);
};
